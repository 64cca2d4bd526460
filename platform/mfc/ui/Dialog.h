// CDialog (modal through the UI driver, modeless), message boxes and the file dialog.
#pragma once
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/Wnd.h"

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPCTSTR)(uintptr_t)((WORD)(i)))
#endif

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Creates the dialog and its controls from the template, runs OnInitDialog, hands the dialog
  // to the UI driver and returns the id that ended it (-1 when the template does not exist).
  virtual INT_PTR DoModal();
  // Modeless: creates the dialog (visible when its template says so).
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int nResult);

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;

  UINT GetTemplateID() const { return m_nIDTemplate; }
  bool IsEnded() const { return m_bEnded; }
  int GetModalResult() const { return m_nModalResult; }

  UINT m_nIDHelp = 0;
  LPCTSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
  BOOL CreateFromTemplate(HWND hParent);
  static void FocusDlgItem(CWnd* pWndCtrl);

  UINT m_nIDTemplate = 0;
  int m_nModalResult = -1;
  bool m_bEnded = false;
  bool m_bModal = false;
};

// Message boxes go to the UI driver. The caption of AfxMessageBox is the application's name.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_CREATEPROMPT 0x00002000u
#define OFN_NOREADONLYRETURN 0x00008000u
#define OFN_EXPLORER 0x00080000u
#define OFN_ENABLESIZING 0x00800000u

typedef struct tagOFN {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
} OPENFILENAME, *LPOPENFILENAME;

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0);
  // Asks the UI driver for a path: IDOK with the path, or IDCANCEL.
  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  BOOL GetReadOnlyPref() const { return FALSE; }

  OPENFILENAME m_ofn{};

 private:
  BOOL m_bOpenFileDialog;
  CString m_strDefExt;
  CString m_strFilter;
  CString m_strInitialName;
  CString m_strPath;
  char m_szFileName[MAX_PATH] = {};
};
