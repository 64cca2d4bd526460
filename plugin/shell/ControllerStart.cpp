// _VoskQuorlan: starts the machine-control program from the controller folder.
#include "plugin/core/LangStrings.h"
#include "plugin/shell/CommandFrame.h"
#include "plugin/shell/CommandHandlers.h"

namespace {
// The program is named on its own and quoted in the command line, so a folder with blanks in
// its name cannot split it into other programs or arguments.
bool StartProgram(const CString& strProgram) {
  const DWORD dwAttr = GetFileAttributes(strProgram);
  if (dwAttr == INVALID_FILE_ATTRIBUTES || (dwAttr & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  CString strCmdLine;
  strCmdLine.Format(_T("\"%s\""), (LPCTSTR)strProgram);
  STARTUPINFO si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION pi{};
  if (!CreateProcess(strProgram, strCmdLine.GetBuffer(strCmdLine.GetLength()), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    strCmdLine.ReleaseBuffer();
    return false;
  }
  strCmdLine.ReleaseBuffer();
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}
}  // namespace

void cmdVoskQuorlan() {
  CCommandFrame frame(cmdVoskQuorlan);
  if (!frame.Ready()) return;
  CString strProgram;
  strProgram.Format(_T("%s\\Quorlan.exe"), (LPCTSTR)g_pLangStrings->m_strExePath);
  if (StartProgram(strProgram)) {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr) pMain->ShowWindow(SW_MINIMIZE);
  } else {
    CString strMsg;
    strMsg.Format(_T("启动控制程序失败!\n%s"), (LPCTSTR)strProgram);
    AfxMessageBox(strMsg, MB_OK);
  }
  frame.End();
}
