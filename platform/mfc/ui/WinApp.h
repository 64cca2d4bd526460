// CWinApp (with the thread's message loop), the application accessors and small helpers.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/mfc/ui/Cursor.h"
#include "platform/mfc/ui/Wnd.h"

class CCommandLineInfo;
class CDocTemplate;
class CDocument;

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

  // ---- Documents ----
  void AddDocTemplate(CDocTemplate* pTemplate);  // owned by the application from then on
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnAppExit();
  // The program's arguments (kes::ui::SetCommandLineArgs): the first one not starting with '-'
  // or '/' is the file to open.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // New document or the named file; FALSE when that fails.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  void EnableShellOpen() {}
  void RegisterShellFileTypes(BOOL = FALSE) {}
  void LoadStdProfileSettings(UINT nMaxMRU = 4) { m_nMaxMRU = nMaxMRU; }
  BOOL Enable3dControls() { return TRUE; }

  // ---- Profile: the registry under HKEY_CURRENT_USER\Software\<key>\<app name> after
  // SetRegistryKey, otherwise the INI file m_pszProfileName ----
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

  void DoWaitCursor(int) {}
  void BeginWaitCursor() {}
  void EndWaitCursor() {}
  // The icon resource registered for the id (RegisterPictureIcon), or null.
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCTSTR) const { return nullptr; }
  HCURSOR LoadCursor(UINT) const { return nullptr; }
  // The system's cursor of that id (IDC_ARROW ...).
  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

  CWnd* m_pMainWnd = nullptr;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_lpCmdLine = "";
  HINSTANCE m_hInstance = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  int m_nExitCode = 0;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strAppName;
  CString m_strRegistryKey;
  CString m_strProfileName;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  UINT m_nMaxMRU = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
inline void AfxEnableControlContainer() {}
inline BOOL AfxInitRichEdit() { return TRUE; }

namespace kes::ui {
// The program's arguments after its name, as CWinApp::ParseCommandLine sees them.
void SetCommandLineArgs(std::vector<std::string> args);
}  // namespace kes::ui

class CWaitCursor {
 public:
  CWaitCursor() {}
  void Restore() {}
};

#define IDC_ARROW ((LPCTSTR)(uintptr_t)32512)
#define IDC_WAIT ((LPCTSTR)(uintptr_t)32514)
#define IDC_CROSS ((LPCTSTR)(uintptr_t)32515)
#define IDC_SIZEWE ((LPCTSTR)(uintptr_t)32644)
#define IDC_SIZENS ((LPCTSTR)(uintptr_t)32645)
// With a null instance: the system's cursor of that id, one shared handle per id (never destroyed);
// null for an id the system does not have or with an instance (programs have no cursor resources).
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
