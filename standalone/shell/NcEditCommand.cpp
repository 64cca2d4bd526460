#include "standalone/shell/NcEditCommand.h"

#include "standalone/shell/NcApp.h"

void CNcEditCommand::SetPrompt(const CString& text) { m_strPrompt = text; }

void CNcEditCommand::AppendToPrompt(const CString& text) {
  m_strPrompt += text;
  if (CNcApp* app = NcGetApp()) app->WriteLog(text);
}

BOOL CNcEditCommand::PopPrompt(CString& text) {
  if (m_stack.empty()) return FALSE;
  text = m_stack.back();
  m_stack.pop_back();
  return TRUE;
}

BOOL CNcEditCommand::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return FALSE;
  CNcApp* app = NcGetApp();
  if (!app) return FALSE;
  switch (pMsg->wParam) {
    case VK_RETURN:
    case VK_SPACE: {
      CString line;
      GetWindowText(line);
      SetWindowText("");
      app->OnCommandText(line);
      return TRUE;
    }
    case VK_ESCAPE:
      SetWindowText("");
      app->CancelCommand();
      return TRUE;
    default:
      return FALSE;
  }
}
