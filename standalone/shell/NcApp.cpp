#include "standalone/shell/NcApp.h"

#include <cerrno>
#include <cstring>

#include "platform/mfc/ui/StandardTexts.h"
#include "platform/win/win32.h"
#include "standalone/framework/NcKeywordTable.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcProgramFolder.h"
#include "standalone/model/NcSettings.h"
#include "standalone/shell/NcCommandTable.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcEditCommand.h"
#include "standalone/shell/NcMainFrame.h"
#include "standalone/shell/NcSharedMemory.h"
#include "standalone/shell/NcView.h"
#include "standalone/shell/frame/NcAboutDlg.h"
#include "standalone/shell/frame/NcCommandTexts.h"
#include "standalone/shell/frame/NcTipDlg.h"

INT g_nKeyRoutingOn = 1;

namespace {
const UINT kDocTemplateId = 128;
const AFX_STRING_ROW kShellStrings[] = {
    {kDocTemplateId, "Horvik\n\nHorvik\nHorvik File (*.ncp)\n.ncp\nHorvik.Document\nHorvik Document"},
};
HINSTANCE ShellStringTable() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x4E43); }
// The fly-by and tooltip texts of the command ids and the status line's idle text.
const AFX_STRING_ROW kIdleText[] = {{AFX_IDS_IDLEMESSAGE, "就绪"}};
HINSTANCE FlyByStringTable() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x4E44); }
HINSTANCE IdleStringTable() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x4E45); }
}  // namespace

BEGIN_MESSAGE_MAP(CNcApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CNcApp* NcGetApp() { return dynamic_cast<CNcApp*>(AfxGetApp()); }

CString NcBuildTimeStamp() {
  // __DATE__ is "Mmm dd yyyy"; the weekday follows from the date (Sakamoto's rule).
  static const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const char* date = __DATE__;
  int month = (int)(std::strstr(kMonths, std::string(date, 3).c_str()) - kMonths) / 3;
  int day = std::atoi(date + 4), year = std::atoi(date + 7);
  int y = month < 2 ? year - 1 : year;
  int weekday = (y + y / 4 - y / 100 + y / 400 + kOffsets[month] + day) % 7;
  CString s;
  s.Format("%s %.3s %2d %s %d", kDays[weekday], date, day, __TIME__, year);
  return s;
}

CNcApp::CNcApp(const char* exePath) : CWinApp("Horvik"), m_strExePath(exePath ? exePath : "") {}

CNcApp::~CNcApp() {
  g_pNcSharedMemory->Release();
  kes::ui::SetStandardLanguage(kes::ui::StdLanguage::English);
  AfxUnregisterStringTable(ShellStringTable());
  AfxUnregisterStringTable(FlyByStringTable());
  AfxUnregisterStringTable(IdleStringTable());
}

BYTE* CNcApp::SharedMemory() const { return g_pNcSharedMemory->GetData(); }

BOOL CNcApp::InitInstance() {
  // 1-2. System family and control containers.
  isWin9x = 0;
  AfxEnableControlContainer();
  // 3. The shared memory of the send commands, zero-filled.
  if (!g_pNcSharedMemory->Create()) g_pNcSharedMemory->Open();
  // 4-5. The program folder and the folders under it; Settings is not created here.
  programFolder = m_strExePath.IsEmpty() ? GetProgramFolder() : NcProgramFolderOf(m_strExePath);
  settingsFolder.Format("%s\\Settings", (LPCTSTR)programFolder);
  tempFolder.Format("%s\\temp", (LPCTSTR)programFolder);
  workFolder.Format("%s\\Work", (LPCTSTR)programFolder);
  logFolder.Format("%s\\Log", (LPCTSTR)programFolder);
  CreateDirectory(tempFolder, nullptr);
  CreateDirectory(workFolder, nullptr);
  CreateDirectory(logFolder, nullptr);
  g_pNcSettings->m_strProgramFolder = programFolder;
  // The NC output settings, once the folders exist.
  outputSettings.Load(settingsFolder);
  // 6. The texts.
  g_pNcLangStrings->LoadFrom(programFolder);
  // The class library's and the system's own texts follow the program's language, as on a system
  // of that language.
  kes::ui::SetStandardLanguage(g_pNcLangStrings->m_dwLanguageID == 1 ? kes::ui::StdLanguage::Chinese
                                                                      : kes::ui::StdLanguage::English);
  // 8. The log and its banner.
  logFile.Format("%s\\CMD_20121221_101212.log", (LPCTSTR)logFolder);
  CString dashes('-', 65);
  WriteLog("\n ");
  WriteLog("\n" + dashes);
  WriteLog("\n---           " + g_pNcLangStrings->m_strVersion);
  CString line;
  line.Format("\n---           Date:   %s              -----", (LPCTSTR)NcBuildTimeStamp());
  WriteLog(line);
  line.Format("\n---           Path:   %s", (LPCTSTR)programFolder);
  WriteLog(line);
  WriteLog("\n" + dashes + "\n");
  // 10-11. Controls and the registry key of the settings.
  Enable3dControls();
  AfxInitRichEdit();
  SetRegistryKey("Brennic");
  LoadStdProfileSettings(4);
  g_pNcSettings->Load();
  // 13. The document template: document, main frame, view.
  AfxRegisterStringTable(ShellStringTable(), kShellStrings, std::size(kShellStrings));
  AfxRegisterStringTable(FlyByStringTable(), kNcFlyByTexts, kNcFlyByTextCount);
  AfxRegisterStringTable(IdleStringTable(), kIdleText, std::size(kIdleText));
  NcRegisterFrameBitmaps();
  NcRegisterFrameDialogs();
  AddDocTemplate(new CSingleDocTemplate(kDocTemplateId, RUNTIME_CLASS(CNcDoc), RUNTIME_CLASS(CNcMainFrame),
                                        viewClass ? viewClass : RUNTIME_CLASS(CNcView)));
  // 14. A file named on the command line, or a new drawing.
  EnableShellOpen();
  RegisterShellFileTypes(TRUE);
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  // 15. The menu of the language, the main window maximised.
  if (auto* frame = dynamic_cast<CNcMainFrame*>(m_pMainWnd)) frame->BuildMenu();
  if (m_pMainWnd) {
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->UpdateWindow();
  }
  SetPrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
  return TRUE;
}

int CNcApp::ExitInstance() {
  if (!settingsFolder.IsEmpty()) outputSettings.Save(settingsFolder);
  if (m_pszRegistryKey) g_pNcSettings->Save();
  g_pNcSharedMemory->Release();
  return CWinApp::ExitInstance();
}

BOOL CNcApp::PreTranslateMessage(MSG* pMsg) {
  if (commandLine && ::IsWindow(commandLine->m_hWnd) && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
      g_nKeyRoutingOn == 1) {
    pMsg->hwnd = commandLine->m_hWnd;
    if (commandLine->PreTranslateMessage(pMsg)) return TRUE;
  }
  return CWinApp::PreTranslateMessage(pMsg);
}

void CNcApp::SetPrompt(const CString& text) {
  m_strPrompt = text;
  if (commandLine) commandLine->SetPrompt(text);
  WriteLog(text);
}

void CNcApp::SavePrompt() {
  if (commandLine) commandLine->SavePrompt();
}

void CNcApp::RestorePrompt() {
  if (commandLine) commandLine->RestorePrompt();
}

const CString& CNcApp::GetPrompt() const { return commandLine ? commandLine->GetPrompt() : m_strPrompt; }

void CNcApp::OnCommandText(const CString& text) {
  // 1. The prompt again, which clears the typed text.
  if (commandLine) commandLine->RefreshPrompt();
  // 2-3. The running command takes every line; otherwise a keyword, or the last command again.
  if (view && view->currentCommand) {
    if (view->currentCommand->OnCommandText(text) == 0 && view->currentCommand && commandLine)
      commandLine->RefreshPrompt();
  } else if (view) {
    if (!text.IsEmpty()) ParseCmdLine(text);
    else if (view->lastCommandId != 0) view->OnCommandRange((UINT)view->lastCommandId);
  }
  // 4. The line in the log.
  WriteLog("EditCmdFinish:" + text + "\n");
}

void CNcApp::ParseCmdLine(const CString& text) {
  WriteLog("ParseCmdLine:" + text + "\n");
  CString word = text;
  word.Trim();
  word.MakeUpper();
  if (const NcKeywordRow* row = g_pNcKeywordTable->Find(word)) {
    if (view) view->OnCommandRange((UINT)row->id);
  } else if (commandLine) {
    commandLine->RefreshPrompt();
  }
}

void CNcApp::CancelCommand() {
  if (!view) return;
  if (view->currentCommand) {
    view->currentCommand->OnCancel();
    view->EndCommand();
  } else {
    view->idleSelect.Clear();
  }
  view->Invalidate(FALSE);
}

void CNcApp::WriteLog(const CString& text) {
  if (logFile.IsEmpty()) return;
  CStdioFile file;
  if (!file.Open(logFile, CFile::modeReadWrite | CFile::typeText) &&
      !file.Open(logFile, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText))
    return;
  // A log that cannot be written (a full disk) is skipped; the user hears of it once.
  try {
    file.SeekToEnd();
    file.WriteString(text);
    file.Flush();
    file.Close();
  } catch (CException* e) {
    const int err = errno;
    e->Delete();
    file.Abort();
    if (!m_bLogFailureSaid) {
      m_bLogFailureSaid = true;
      CString line;
      line.Format("\nThe log %s cannot be written (%s); the run goes on without it.\n", (LPCTSTR)logFile,
                  std::strerror(err));
      kes::ui::Driver().Print((LPCTSTR)line);
    }
    return;
  }
  NcAppendHistory(text);
  kes::ui::Driver().Print((LPCTSTR)text);
}

void CNcApp::OnAppAbout() {
  CNcAboutDlg dlg(g_pNcLangStrings->TemplateOf(kNcAboutDialogChinese, kNcAboutDialogEnglish),
                  g_pNcLangStrings->m_strVersion, NcBuildTimeStamp(), m_pMainWnd);
  dlg.DoModal();
}
