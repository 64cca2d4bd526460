// CNcApp: the application object. Start-up prepares the folders, the shared memory, the texts and
// the log, builds the document template and opens the drawing; during the run it carries prompts,
// typed lines and Esc between the command line, the view and the running command.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/path/NcOutputSettings.h"

class CNcDoc;
class CNcEditCommand;
class CNcView;

// Key messages go to the command line while this is 1; commands with a dialog of their own turn
// it off for their lifetime.
extern INT g_nKeyRoutingOn;

class CNcApp : public CWinApp {
public:
  // exePath: the executable's path in Windows form (tests); null: the running executable.
  explicit CNcApp(const char* exePath = nullptr);
  ~CNcApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void SetPrompt(const CString& text);
  // The command line's current prompt.
  const CString& GetPrompt() const;
  void SavePrompt();
  void RestorePrompt();
  // A line entered on the command line: to the running command, or a keyword; an empty line
  // repeats the last command.
  void OnCommandText(const CString& text);
  // A line typed with no command running: the command of its keyword, or the prompt again.
  void ParseCmdLine(const CString& text);
  // Esc: the running command's OnCancel and the end of it, or the idle highlight cleared.
  void CancelCommand();
  // Appends to the log file; only what reached the file is shown in the history. A write that
  // fails is skipped, told once on the command line.
  void WriteLog(const CString& text);
  // The shared memory's bytes (null when it could be neither created nor opened).
  BYTE* SharedMemory() const;

  INT isWin9x = 0;
  CString programFolder;
  CString settingsFolder;
  CString tempFolder;
  CString workFolder;
  CString logFolder;
  CString logFile;
  CNcView* view = nullptr;
  CNcDoc* document = nullptr;
  CNcEditCommand* commandLine = nullptr;
  // The ISO templates of settings.ini: loaded at start-up, saved at exit.
  CNcOutputSettings outputSettings;
  // The view class the document template creates (a test may put a derived class here).
  CRuntimeClass* viewClass = nullptr;

protected:
  // Command 57664: the modal about box of the program's language.
  afx_msg void OnAppAbout();
  DECLARE_MESSAGE_MAP()

private:
  CString m_strExePath;
  CString m_strPrompt;
  bool m_bLogFailureSaid = false;  // a failed log write was told on the command line
};

// The application object (null outside a run).
CNcApp* NcGetApp();
// The build's time stamp in the form "Wed May  4 11:39:13 2016".
CString NcBuildTimeStamp();
