/*
 * Runs the modal choice of a send target and hands the answer back through public members. Opening
 * the dialog fills the card buttons, starts a repeating timer that polls the cards, and reads back
 * the last jump speed. Each target button then ends in ChooseCard or ChooseFile, which pass the
 * controls through ReadAndCheck before the dialog closes. RefreshCardButtons and ChooseOutputFile
 * take a plain window, so another dialog with the same control ids can use them.
 */
#include "plugin/send/DlgSelectCard.h"

#include <cstdio>
#include <cstdlib>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "common/cards/CardStatus.h"
#include "common/cards/ZqCard.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;
constexpr const char* kSection = "CDlgSelectCard";

}  // namespace

CString CardDisplayName(int i) {
  CZqCard card;
  if (!card.Open(i)) return CString();
  const DWORD key = CardIdentityKey(card);
  card.Close();
  char keyText[16];
  // The INI key is the identity key in upper-case hex without padding: 0x1A2B is looked up as
  // "1A2B". A DWORD gives at most eight digits, so the buffer is long enough.
  std::snprintf(keyText, sizeof keyText, "%X", key);
  CString fallback;
  fallback.Format(g_pLangStrings->m_strFmtCardNo, i);
  char name[256] = {};
  GetPrivateProfileString("CardName", keyText, fallback, name, sizeof name,
                          g_pLangStrings->m_strDataPath + "\\Quorlan.INI");
  return CString(name);
}

BEGIN_MESSAGE_MAP(CDlgSelectCard, CDialog)
  ON_WM_TIMER()
  ON_BN_CLICKED(200, OnCard1)
  ON_BN_CLICKED(201, OnCard2)
  ON_BN_CLICKED(202, OnCard3)
  ON_BN_CLICKED(203, OnCard4)
  ON_BN_CLICKED(204, OnCard5)
  ON_BN_CLICKED(205, OnCard6)
  ON_BN_CLICKED(210, OnCardDemo)
  ON_BN_CLICKED(209, OnEditCardName)
  ON_BN_CLICKED(211, OnSaveTsk)
  ON_BN_CLICKED(212, OnSave3B)
END_MESSAGE_MAP()

CDlgSelectCard::CDlgSelectCard(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nCard(-1), m_bMode(0), m_bNoPauseAtTiaoBu(0), m_doLimitSpeed(0.0) {
  RegisterSelectCardTemplates();
}

void CDlgSelectCard::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_MERGE, m_bMode);
  DDX_Check(pDX, IDC_NO_PAUSE, m_bNoPauseAtTiaoBu);
  // The exchange attaches each button object on its first run only; later UpdateData calls leave
  // it attached.
  for (int i = 0; i < 7; ++i) DDX_Control(pDX, ButtonIdOf(i), m_btnCard[i]);
  DDX_Text(pDX, IDC_JUMP_SPEED, m_doLimitSpeed);
}

BOOL CDlgSelectCard::OnInitDialog() {
  CDialog::OnInitDialog();
  RefreshCards();
  SetTimer(kRefreshTimer, kRefreshMs, nullptr);
  // The check boxes always open cleared; only the jump speed is read back.
  m_bMode = 0;
  m_bNoPauseAtTiaoBu = 0;
  char speed[64] = {};
  GetPrivateProfileString(kSection, "m_doLimitSpeed", "0.0", speed, sizeof speed, GetVoskArxIniPath());
  // Text that is no number gives 0.0. A value outside the range is not caught here but in
  // ReadAndCheck, once a target is chosen.
  m_doLimitSpeed = std::atof(speed);
  // The base OnInitDialog has already shown the constructor values, so the loaded speed appears
  // only through this second exchange.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgSelectCard::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRefreshTimer) RefreshCards();
}

void CDlgSelectCard::RefreshCards() { RefreshCardButtons(this); }

void RefreshCardButtons(CWnd* dlg) {
  for (int i = 0; i <= 6; ++i) {
    CWnd* button = dlg->GetDlgItem(CDlgSelectCard::ButtonIdOf(i));
    if (!button) continue;
    if (i > 0) {
      const CString name = CardDisplayName(i);
      if (!name.IsEmpty()) button->SetWindowText(name);
    }
    const CARDSTATUS status = CCardStatus::s_Status(i);
    button->EnableWindow(status == 2 || status == 3 || status == 4);
  }
}

bool CDlgSelectCard::ReadAndCheck() {
  if (!UpdateData(TRUE)) return false;
  // Both ends are accepted: 0 and 1000 pass, 1000.5 keeps the dialog open.
  if (m_doLimitSpeed < 0.0 || m_doLimitSpeed > 1000.0) {
    AfxMessageBox("跳步线速度的范围: 0 ～ 1000");
    return false;
  }
  return true;
}

void CDlgSelectCard::SaveSettings() const {
  const CString ini = GetVoskArxIniPath();
  CString value;
  value.Format("%d", m_bMode);
  WritePrivateProfileString(kSection, "m_bMode", value, ini);
  value.Format("%d", m_bNoPauseAtTiaoBu);
  WritePrivateProfileString(kSection, "m_bNoPauseAtTiaoBu", value, ini);
  value.Format("%f", m_doLimitSpeed);
  WritePrivateProfileString(kSection, "m_doLimitSpeed", value, ini);
}

void CDlgSelectCard::ChooseCard(int n) {
  m_nCard = n;
  if (!ReadAndCheck()) return;
  if (n <= 3) SaveSettings();  // cards 4, 5 and 6 keep the settings as they are
  EndDialog(IDOK);
}

bool ChooseOutputFile(CWnd* parent, LPCTSTR filter, LPCTSTR ext, CString& file, CString& folder) {
  CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent);
  if (dlg.DoModal() != IDOK) return false;
  file = dlg.GetPathName();
  const int slash = file.ReverseFind('\\');
  // Only the part after the last backslash is searched, so a dot in a folder name does not count:
  // "C:\a.b\part" gets the extension, "C:\a.b\part.v2" stays as typed. Without a backslash the
  // search starts at index 0.
  if (file.Mid(slash + 1).Find('.') < 0) file += ext;
  folder = slash >= 0 ? file.Left(slash) : CString();
  return true;
}

void CDlgSelectCard::ChooseFile(int n, LPCTSTR filter, LPCTSTR ext) {
  // Cancelling the file choice returns to this dialog with the target members unchanged.
  if (!ChooseOutputFile(this, filter, ext, m_strFile, m_strFolder)) return;
  m_nCard = n;
  if (!ReadAndCheck()) return;
  EndDialog(IDOK);
}

void CDlgSelectCard::OnEditCardName() {
  CDlgCardName dlg(g_pGlobalParam->m_dwLanguageID == 2 ? IDD_CARD_NAME_EN : IDD_CARD_NAME_CN, this);
  dlg.DoModal();
  RefreshCards();
}
