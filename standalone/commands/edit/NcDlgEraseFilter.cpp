/*
 * Runs the erase panel's boxes as two exclusive choices, entity kinds or whole paths, by clearing
 * one side when the other is clicked. The choice is kept nowhere but in the boxes, where IsTicked
 * reads it. Del and Cancel pass straight to the command.
 */
#include "standalone/commands/edit/NcDlgEraseFilter.h"

#include "standalone/commands/edit/NcCmdErase.h"
#include "standalone/commands/edit/NcEditPanels.h"
#include "standalone/framework/NcPanelPlacement.h"
#include "standalone/model/NcAppIcon.h"
#include "standalone/model/NcLangStrings.h"

namespace {
// The ten entity-kind boxes (all but "Path").
const int kKindBoxes[] = {kNcErasePoint,      kNcEraseLine,       kNcEraseArc,     kNcEraseCircle,
                          kNcEraseParabola,   kNcEraseInvolute,   kNcEraseHyperbola, kNcEraseArchimedes,
                          kNcEraseCycloid,    kNcEraseEllipse};
}  // namespace

// OnKind is bound by id range, so a kind box renumbered outside both ranges would no longer clear
// "Path".
BEGIN_MESSAGE_MAP(CNcDlgEraseFilter, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, kNcErasePoint, kNcEraseArchimedes, OnKind)
  ON_CONTROL_RANGE(BN_CLICKED, kNcEraseCycloid, kNcEraseEllipse, OnKind)
  ON_BN_CLICKED(kNcErasePath, OnPath)
  ON_BN_CLICKED(kNcEraseAll, OnAll)
  ON_BN_CLICKED(kNcEraseDel, OnDel)
END_MESSAGE_MAP()

CNcDlgEraseFilter::CNcDlgEraseFilter(CNcCmdErase* pCommand, CWnd* pParent)
    : CDialog(g_pNcLangStrings->TemplateOf(kNcEraseTemplateZh, kNcEraseTemplateEn), pParent),
      command(pCommand) {
  NcRegisterEditPanels();
}

BOOL CNcDlgEraseFilter::OnInitDialog() {
  CDialog::OnInitDialog();
  NcSetAppIcon(this);
  for (int id : kKindBoxes) CheckDlgButton(id, BST_CHECKED);
  CheckDlgButton(kNcErasePath, BST_UNCHECKED);
  NcPlacePanelLowerRight(this, AfxGetMainWnd());
  return TRUE;
}

// CheckDlgButton sends no click message, so clearing here does not call OnPath in turn. Unticking
// the last kind leaves nothing ticked.
void CNcDlgEraseFilter::OnKind(UINT) { CheckDlgButton(kNcErasePath, BST_UNCHECKED); }

void CNcDlgEraseFilter::OnPath() {
  for (int id : kKindBoxes) CheckDlgButton(id, BST_UNCHECKED);
}

void CNcDlgEraseFilter::OnAll() {
  for (int id : kKindBoxes) CheckDlgButton(id, BST_CHECKED);
  CheckDlgButton(kNcErasePath, BST_UNCHECKED);
}

void CNcDlgEraseFilter::OnDel() {
  // Takes the same way as a right click in the drawing. It must stay the last statement.
  if (command) command->OnRButtonDown(0, 0, 0);  // may end the command, which deletes this panel
}

void CNcDlgEraseFilter::OnCancel() {
  ShowWindow(SW_HIDE);
  if (command) command->OnCancel();  // ends the command, which deletes this panel
}
