// CCmdUI.
#include "platform/mfc/ui/CmdUI.h"

#include "platform/mfc/ui/Menu.h"

void CCmdUI::Enable(BOOL bOn) {
  m_bEnabled = bOn ? TRUE : FALSE;
  m_bEnableChanged = TRUE;
  if (m_pMenu) m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
  if (m_pOther) m_pOther->EnableWindow(bOn);
}

void CCmdUI::SetCheck(int nCheck) {
  m_nCheck = nCheck;
  m_bCheckChanged = TRUE;
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nID, MF_BYCOMMAND | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCTSTR lpszText) {
  m_strText = lpszText ? lpszText : "";
  m_bTextChanged = TRUE;
  if (m_pMenu) m_pMenu->ModifyMenu(m_nID, MF_BYCOMMAND | MF_STRING, m_nID, m_strText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget) return FALSE;
  // Cleared first so that it shows afterwards whether this target's handler called Enable; a
  // handler that sets only the check or the text leaves it FALSE, and the fallback still runs.
  m_bEnableChanged = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    // Nobody said: enabled exactly when some target handles the command itself.
    Enable(pTarget->OnCmdMsg(m_nID, (int)CN_COMMAND, nullptr, reinterpret_cast<void*>(1)));
  }
  return handled;
}

namespace kes::ui {
bool QueryCommandState(CCmdTarget* target, UINT id, int* check) {
  CCmdUI ui;
  ui.m_nID = id;
  // The local object has no menu and no window, so the answers stay in its fields. With a null
  // target DoUpdate returns at once and the defaults stand: enabled, check 0.
  ui.DoUpdate(target, TRUE);
  if (check) *check = ui.m_nCheck;
  return ui.m_bEnabled != FALSE;
}
}  // namespace kes::ui
