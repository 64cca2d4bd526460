/*
 * Lets the user pick a card or a task file and leaves the choice in public members for the caller.
 * A timer keeps refreshing captions and button states until a choice ends the dialog with IDOK.
 * Card buttons only set the number, while saving to a file also fills in the path and folder.
 * Editing names opens a second dialog and returns to this one.
 */
#include "standalone/cards/DlgSelectCard.h"

#include "common/cards/CardStatus.h"
#include "standalone/model/NcAppIcon.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/cards/DlgCardName.h"
#include "standalone/cards/NcCardNames.h"

namespace {
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMs = 100;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSelectCard, CDialog)
  ON_WM_TIMER()
  ON_BN_CLICKED(1032, OnCard1)
  ON_BN_CLICKED(1033, OnCard2)
  ON_BN_CLICKED(1034, OnCard3)
  ON_BN_CLICKED(1035, OnCard4)
  ON_BN_CLICKED(1036, OnCard5)
  ON_BN_CLICKED(1037, OnCard6)
  ON_BN_CLICKED(1016, OnCardDemo)
  ON_BN_CLICKED(1017, OnSaveFile)
  ON_BN_CLICKED(1046, OnEditName)
END_MESSAGE_MAP()

CDlgSelectCard::CDlgSelectCard(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate ? nIDTemplate : g_pNcLangStrings->TemplateOf(kNcSelectCardChinese, kNcSelectCardEnglish), pParent),
      m_nCard(-1) {
  NcRegisterCardDialogs();
}

BOOL CDlgSelectCard::OnInitDialog() {
  CDialog::OnInitDialog();
  NcSetAppIcon(this);
  UpdateCards();
  SetTimer(kPollTimer, kPollMs, nullptr);
  return TRUE;
}

void CDlgSelectCard::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kPollTimer) UpdateCards();
}

void CDlgSelectCard::UpdateCards() {
  // Starts at 0 so that the virtual card's button follows its status too.
  for (int n = 0; n <= 6; ++n) {
    ReadCardName(n);
    const CARDSTATUS status = CCardStatus::s_Status(n);
    if (CWnd* button = GetDlgItem(ButtonIdOf(n))) button->EnableWindow(status >= 2 && status <= 4);
  }
}

void CDlgSelectCard::ReadCardName(int n) {
  int id = 0;
  // On failure the button keeps the caption it already has.
  if (!NcReadCardIdentity(n, id)) return;
  // The virtual card keeps the caption of its template.
  if (n >= 1 && n <= 6) SetDlgItemText(1031 + n, NcCardNameOf(id, n));
}

void CDlgSelectCard::ChooseCard(int n) {
  m_nCard = n;
  EndDialog(IDOK);
}

// Only the part after the last backslash is searched, so a dot in a folder does not count:
// "C:\a.b\job" becomes "C:\a.b\job.tsk". Without a backslash, slash is -1 and Mid(0) takes the
// whole path.
CString NcTaskFileWithExtension(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return path.Mid(slash + 1).Find('.') < 0 ? path + ".tsk" : path;
}

CString NcFolderOf(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash >= 0 ? path.Left(slash) : CString();
}

void CDlgSelectCard::OnSaveFile() {
  // The default extension makes the overwrite question see the name that is written.
  CFileDialog dlg(FALSE, "tsk", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Brennic Task File (*.tsk)|*.tsk|All Files (*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK) return;
  m_strFile = NcTaskFileWithExtension(dlg.GetPathName());
  m_strFolder = NcFolderOf(m_strFile);
  // The constructor sets -1 as well, so after Cancel the number looks the same; only the IDOK
  // result tells that a file was chosen.
  m_nCard = -1;
  EndDialog(IDOK);
}

void CDlgSelectCard::OnEditName() {
  CDlgCardName dlg(g_pNcLangStrings->TemplateOf(kNcCardNameChinese, kNcCardNameEnglish), this);
  dlg.DoModal();
  // Shows the new names at once instead of at the next timer tick.
  for (int n = 0; n <= 6; ++n) ReadCardName(n);
}
