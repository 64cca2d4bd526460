// CCmdUI: the state a command's update handler gives a menu item or toolbar button (enabled,
// checked, text). The framework asks the command targets in routing order before a menu opens and
// before a command is chosen; an id nobody updates stays enabled when some target handles the
// command and is disabled otherwise.
#pragma once
#include "platform/mfc/ui/Wnd.h"

class CMenu;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
  virtual void SetText(LPCTSTR lpszText);
  // Offers the update to the target (OnCmdMsg with CN_UPDATE_COMMAND_UI); when nobody handles
  // it and bDisableIfNoHndler is set, the item is enabled only when the target handles the command.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;      // the menu of the item, or null
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;      // a toolbar or other window, or null
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  // What the handlers said (the stand-in keeps it for menus, toolbars and the script driver).
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  BOOL m_bCheckChanged = FALSE;
  CString m_strText;
  BOOL m_bTextChanged = FALSE;
};

namespace kes::ui {
// The state of a command for a person about to choose it: the update handlers of the target are
// asked (as before a menu opens). Returns whether the command is enabled; *check gets the check.
bool QueryCommandState(CCmdTarget* target, UINT id, int* check = nullptr);
}  // namespace kes::ui
