/*
 * Shows the version and build texts given at construction when the box opens.
 */
#include "standalone/shell/frame/NcAboutDlg.h"

BOOL CNcAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kNcAboutVersion, version_);
  SetDlgItemText(kNcAboutBuilt, built_);
  return TRUE;
}
