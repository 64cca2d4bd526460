/*
 * Fills the report list from the constant column and row tables once, when the dialog opens, and
 * then loads the picture.
 */
#include "standalone/shell/frame/NcProcessParamTable.h"

#include "standalone/shell/frame/NcDecorations.h"

BOOL CNcDlgProcessParamTable::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!list.SubclassDlgItem(kNcParamTableList, this)) return TRUE;
  for (int c = 0; c < 10; ++c)
    list.InsertColumn(c, kNcParamTableColumns[c].heading, LVCFMT_LEFT, kNcParamTableColumns[c].width);
  for (const NcParamTableRow& row : kNcParamTableRows) {
    // Inserting at index 0 pushes earlier rows down, so the cells set next also address row 0.
    list.InsertItem(0, row.cells[0]);
    for (int c = 1; c < 10; ++c) list.SetItemText(0, c, row.cells[c]);
  }
  if (auto* pic = dynamic_cast<CStatic*>(GetDlgItem(kNcParamTablePicture)); pic && picture.LoadBitmap(kNcBitmapParamTable))
    pic->SetBitmap(picture);
  return TRUE;
}
