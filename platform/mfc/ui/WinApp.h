// CWinApp (with the thread's message loop), the application accessors and small helpers.
#pragma once
#include "platform/mfc/ui/Wnd.h"

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return m_nExitCode; }
  // Runs the message loop until WM_QUIT, or until no posted message is left (headless runs are
  // driven by the UI driver, not by a message source of their own). Returns ExitInstance().
  virtual int Run();
  virtual BOOL OnIdle(LONG) { return FALSE; }
  // Offers a message to the windows from its target up to the main window, then to the app.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  CWnd* GetMainWnd() const { return m_pMainWnd; }

  void DoWaitCursor(int) {}
  void BeginWaitCursor() {}
  void EndWaitCursor() {}
  HICON LoadIcon(UINT) const { return nullptr; }
  HICON LoadStandardIcon(LPCTSTR) const { return nullptr; }
  HCURSOR LoadCursor(UINT) const { return nullptr; }
  HCURSOR LoadStandardCursor(LPCTSTR) const { return nullptr; }

  CWnd* m_pMainWnd = nullptr;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_lpCmdLine = "";
  HINSTANCE m_hInstance = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  int m_nExitCode = 0;

 private:
  CString m_strAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();

class CWaitCursor {
 public:
  CWaitCursor() {}
  void Restore() {}
};

#define IDC_ARROW ((LPCTSTR)(uintptr_t)32512)
#define IDC_WAIT ((LPCTSTR)(uintptr_t)32514)
#define IDC_CROSS ((LPCTSTR)(uintptr_t)32515)
inline HCURSOR SetCursor(HCURSOR) { return nullptr; }
inline HCURSOR LoadCursor(HINSTANCE, LPCTSTR) { return nullptr; }
