/*
 * Shows the SCALE command's base point, factor and centre option, and hands edited values back
 * only when OK accepts them. Validation, the selection check, storing and OnDone follow in that
 * order, as OnDone ends the panel's life.
 */
#include "standalone/commands/edit/NcDlgScale.h"

#include "standalone/commands/edit/NcCmdScale.h"
#include "standalone/commands/edit/NcEditPanels.h"
#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcPanelPlacement.h"
#include "standalone/model/NcLangStrings.h"

BEGIN_MESSAGE_MAP(CNcDlgScale, CDialog)
  ON_BN_CLICKED(kNcScaleOnShapes, OnShapesClicked)
END_MESSAGE_MAP()

CNcDlgScale::CNcDlgScale(CNcCmdScale* pCommand, CWnd* pParent)
    : CDialog(g_pNcLangStrings->TemplateOf(kNcScaleTemplateZh, kNcScaleTemplateEn), pParent),
      command(pCommand) {
  NcRegisterEditPanels();
}

BOOL CNcDlgScale::OnInitDialog() {
  CDialog::OnInitDialog();
  CString s;
  const int fields[] = {kNcScaleBaseX, kNcScaleBaseY, kNcScaleFactor};
  const double values[] = {command->baseX, command->baseY, command->factor};
  for (int i = 0; i < 3; ++i) {
    // OK reads this text back, so an untouched factor of 0.33333 is stored as 0.333.
    s.Format("%.3f", values[i]);
    SetDlgItemText(fields[i], s);
  }
  CheckDlgButton(kNcScaleOnShapes, command->centreOnShapes ? BST_CHECKED : BST_UNCHECKED);
  // Called by hand, since setting the box from code sends no click.
  OnShapesClicked();
  NcPlacePanelLowerRight(this, AfxGetMainWnd());
  SetFocus();
  // FALSE keeps the dialog manager from moving the focus set just above.
  return FALSE;
}

void CNcDlgScale::ReadControls(double& x, double& y, double& factor, int& onShapes) const {
  CString s;
  double* out[] = {&x, &y, &factor};
  const int fields[] = {kNcScaleBaseX, kNcScaleBaseY, kNcScaleFactor};
  for (int i = 0; i < 3; ++i) {
    GetDlgItemText(fields[i], s);
    *out[i] = DecimalOrZero(s);  // no number, "nan", "inf" or an overflow: 0
  }
  onShapes = IsDlgButtonChecked(kNcScaleOnShapes) == BST_CHECKED ? 1 : 0;
}

void CNcDlgScale::OnShapesClicked() {
  const BOOL free = IsDlgButtonChecked(kNcScaleOnShapes) != BST_CHECKED;
  // Greyed base fields keep their text and are still read on OK.
  for (int id : {kNcScaleBaseX, kNcScaleBaseY})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(free);
}

void CNcDlgScale::OnOK() {
  double x = 0, y = 0, factor = 0;
  int onShapes = 0;
  ReadControls(x, y, factor, onShapes);
  // Catches text that is no number too, as it reads as 0, and negative factors. The base fields
  // have no such check: "abc" there means 0.
  if (factor < 0.01) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::InvalidScale) + "(>=0.01)", MB_OK);
    return;
  }
  if (!command->PrepareWork()) return;  // nothing selected: the panel stays
  ShowWindow(SW_HIDE);
  // The command must hold the new values before OnDone runs.
  command->baseX = x;
  command->baseY = y;
  command->factor = factor;
  command->centreOnShapes = onShapes;
  command->OnDone();  // ends the command, which deletes this panel
}

void CNcDlgScale::OnCancel() {
  ShowWindow(SW_HIDE);
  command->OnCancel();  // ends the command, which deletes this panel
}
