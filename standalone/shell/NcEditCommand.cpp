#include "standalone/shell/NcEditCommand.h"

#include "standalone/model/NcLangStrings.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcView.h"

CRichEditCtrl* g_pNcHistoryCtrl = nullptr;

void NcAppendHistory(const CString& text) {
  CRichEditCtrl* history = g_pNcHistoryCtrl;
  if (!history || !::IsWindow(history->m_hWnd)) return;
  history->SetSel(-1, -1);
  history->ReplaceSel(text);
  history->PostMessage(WM_VSCROLL, SB_BOTTOM, 0);
}

BEGIN_MESSAGE_MAP(CNcEditCommand, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_PAINT()
  ON_WM_MOUSEWHEEL()
  ON_WM_KILLFOCUS()
  ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
  ON_CONTROL_REFLECT(EN_UPDATE, OnReflected)
END_MESSAGE_MAP()

CNcEditCommand::CNcEditCommand() {
  if (CNcApp* app = NcGetApp()) app->commandLine = this;
  SetPrompt(g_pNcLangStrings->Text(NcText::CommandPrompt));
}

CNcEditCommand::~CNcEditCommand() {
  if (CNcApp* app = NcGetApp(); app && app->commandLine == this) app->commandLine = nullptr;
}

void CNcEditCommand::SetPrompt(const CString& text) {
  prompt = text;
  if (!::IsWindow(m_hWnd)) return;
  SetWindowText("");
  CClientDC dc(this);
  promptShown = 0;
  if (dc.GetSafeHdc()) {
    CFont* old = dc.SelectObject(GetFont());
    int width = dc.GetTextExtent(prompt).cx;
    if (old) dc.SelectObject(old);
    SetMargins((UINT)width, HIWORD(GetMargins()));
    SetSel(0, 0);  // the caret right after the prompt
    promptShown = 1;
  }
  Invalidate(FALSE);
  // The field may take the keyboard focus only while keys are routed to it.
  if (g_nKeyRoutingOn) SetFocus();
}

void CNcEditCommand::AppendToPrompt(const CString& text) {
  SetPrompt(prompt + text);
  if (CNcApp* app = NcGetApp()) app->WriteLog(text);
}

void CNcEditCommand::SavePrompt() {
  promptStack.AddHead(prompt);
  NcAppendHistory(prompt);
}

void CNcEditCommand::RestorePrompt() {
  if (promptStack.IsEmpty()) return;
  SetPrompt(promptStack.RemoveHead());
}

void CNcEditCommand::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CNcApp* app = NcGetApp();
  // 1. Without a drawing on screen the key is swallowed.
  if (!app || !app->document || !app->document->viewport) return;
  // 2. The field takes the keys while key routing is on.
  if (g_nKeyRoutingOn) SetFocus();
  switch (nChar) {
    case VK_RETURN:
    case VK_SPACE: {
      CString line;
      GetWindowText(line);
      app->OnCommandText(line);
      return;
    }
    case VK_ESCAPE:
      app->CancelCommand();
      return;
    default:
      CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CNcEditCommand::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Enter has handed the line over on its key-down: its character adds no line break.
  if (nChar == '\r' || nChar == '\n') return;
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CNcEditCommand::OnChange() {
  // The character of a Space that handed the line over lands in the cleared field.
  CString text;
  GetWindowText(text);
  if (text == " ") SetWindowText("");
  Invalidate(FALSE);
}

void CNcEditCommand::OnReflected() { Invalidate(FALSE); }

void CNcEditCommand::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  Invalidate(FALSE);
}

void CNcEditCommand::OnPaint() {
  if (!promptShown) {
    SetPrompt(prompt);
    if (!promptShown) {
      ValidateRect(nullptr);
      return;
    }
  }
  // The field and its typed text as the edit draws them, then the prompt in the left margin.
  Default();
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc.TextOut(0, 2, prompt);
  if (old) dc.SelectObject(old);
}

BOOL CNcEditCommand::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  CNcApp* app = NcGetApp();
  if (app && app->view) app->view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, (WORD)zDelta), MAKELPARAM(pt.x, pt.y));
  return CEdit::OnMouseWheel(nFlags, zDelta, pt);
}
