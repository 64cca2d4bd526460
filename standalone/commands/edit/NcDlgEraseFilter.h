// The erase panel: which kinds of entity the ERASE command may pick, "All", "&Del" (erase what is
// selected) and Cancel (end the command).
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcCmdErase;

class CNcDlgEraseFilter : public CDialog {
public:
  // The template of the current language; the command is not owned.
  CNcDlgEraseFilter(CNcCmdErase* pCommand, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  // The panel closes, then the command is cancelled.
  void OnCancel() override;
  // Whether the box of this control id is ticked.
  int IsTicked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; }

  CNcCmdErase* command;

protected:
  void OnKind(UINT id);
  void OnPath();
  void OnAll();
  void OnDel();
  DECLARE_MESSAGE_MAP()
};
