/*
 * Shows six rows of card number, identity and name, and stores the edited names. Opening fills
 * each row from the card's identity; OK reads the identities again and writes each name under the
 * one found then. Both passes skip or blank cards whose identity cannot be read.
 */
#include "standalone/cards/DlgCardName.h"

#include "standalone/model/NcLangStrings.h"
#include "standalone/cards/DlgSelectCard.h"
#include "standalone/cards/NcCardNames.h"

namespace {
// Not consecutive, so row 5 is 1038 and row 6 is 1052, just below the first label's 1053.
constexpr int kEditIds[6] = {1031, 1032, 1033, 1034, 1038, 1052};
}

CDlgCardName::CDlgCardName(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate ? nIDTemplate
                          : g_pNcLangStrings->TemplateOf(kNcCardNameChinese, kNcCardNameEnglish),
              pParent) {
  NcRegisterCardDialogs();
}

// n must be 1 to 6; it is not checked here.
int CDlgCardName::EditIdOf(int n) { return kEditIds[n - 1]; }

BOOL CDlgCardName::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int n = 1; n <= 6; ++n) {
    CString label;
    int id = 0;
    const bool present = NcReadCardIdentity(n, id);
    if (present) {
      label.Format("%d                  %d    ", n, id);
      SetDlgItemText(EditIdOf(n), NcCardNameOf(id, n));
    } else {
      label.Format("%d                  _________    ", n);
      SetDlgItemText(EditIdOf(n), "");
    }
    SetDlgItemText(LabelIdOf(n), label);
    if (CWnd* edit = GetDlgItem(EditIdOf(n))) edit->EnableWindow(present);
  }
  return TRUE;
}

void CDlgCardName::OnOK() {
  for (int n = 1; n <= 6; ++n) {
    int id = 0;
    if (!NcReadCardIdentity(n, id)) continue;
    CString name;
    GetDlgItemText(EditIdOf(n), name);
    NcWriteCardName(id, name);
  }
  CDialog::OnOK();
}
