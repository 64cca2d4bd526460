/*
 * Two dialogs edit one pass record by the same route: OnInitDialog copies the record into members
 * and pushes them to the controls, and OnOK reads the controls back and only then writes the
 * record, so a cancelled or refused edit leaves it untouched. The opener must therefore fill
 * m_oTrackParam before the dialog runs. The first dialog can also blank its generator values for
 * idle run and bring them back. The second unpacks a packed word into list positions and repacks
 * it.
 */
#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"

#include <cstring>

#include "common/params/generator/CutEditTemplates.h"
#include "common/procdb/HFCodec.h"
#include "common/procdb/PowerCode.h"

namespace {
constexpr int kTrackingEdit = 1043, kSpeedEdit = 1044, kCodeEdit = 1045, kIdleCheck = 157;
}  // namespace

// ---- the 3-bit one-cut editor ----

BEGIN_MESSAGE_MAP(CDlgCmdEditPathA3BitEdit, CDialog)
  ON_BN_CLICKED(IDOK, OnOK)
  ON_BN_CLICKED(kIdleCheck, OnIdle)
END_MESSAGE_MAP()

CDlgCmdEditPathA3BitEdit::CDlgCmdEditPathA3BitEdit(UINT templateId, const CDialogSettings& settings, CWnd* pParent)
    : CDialog(templateId, pParent), m_dwOemSkin(settings.m_dwOemSkin) {
  RegisterCutEditTemplates();
}

UINT CDlgCmdEditPathA3BitEdit::TemplateFor(DWORD languageId, DWORD oemSkin) {
  if (oemSkin != 2) return IDD_3BITEDIT;
  return languageId == 1 ? IDD_3BITEDIT_SKIN2_CN : languageId == 3 ? IDD_3BITEDIT_SKIN2_RU : IDD_3BITEDIT_SKIN2_EN;
}

void CDlgCmdEditPathA3BitEdit::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 243, m_doOffset);
  DDX_Text(pDX, kTrackingEdit, m_dwVFSpeed);
  // Each range check follows the exchange of its own control, because MFC puts the focus back on
  // the control exchanged last when a check fails.
  DDV_MinMaxUInt(pDX, m_dwVFSpeed, 0, 255);
  DDX_Text(pDX, kSpeedEdit, m_doLimitSpeed);
  DDX_Text(pDX, kCodeEdit, m_dwSwitchCode);
  DDV_MinMaxUInt(pDX, m_dwSwitchCode, 0, 7);
  DDX_Control(pDX, kIdleCheck, m_btnIdle);
}

BOOL CDlgCmdEditPathA3BitEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  const CTrackParam& r = m_oTrackParam;
  m_doOffset = r.m_doOffset;
  m_dwVFSpeed = r.m_dwVFSpeed;
  m_doLimitSpeed = r.m_doLimitSpeed;
  m_dwSwitchCode = r.m_dwSwitchCode;
  // The saved copies must be filled before ApplyIdleState runs: its not-idle branch copies them
  // into the fields, so left at 0 they would blank the record's values on opening.
  m_dwSavedVFSpeed = m_dwVFSpeed;
  m_doSavedLimitSpeed = m_doLimitSpeed;
  m_dwSavedSwitchCode = m_dwSwitchCode;
  DWORD dryRun;
  // Any non-zero bits count as idle, so 5 in the record shows as ticked and OnOK writes it back as
  // 1.
  std::memcpy(&dryRun, &r.m_dwDryRun, sizeof dryRun);
  m_byIdle = dryRun != 0;
  if (m_dwOemSkin == 2 && m_dwVFSpeed > 255) m_dwVFSpeed = 255;
  m_btnIdle.ShowWindow(SW_HIDE);
  if (m_byShowIdle) {
    m_btnIdle.ShowWindow(SW_SHOW);
    ApplyIdleState();
  }
  UpdateData(FALSE);
  return TRUE;
}

// Must run once per change of m_byIdle: a second run while idle would save the zeros over the kept
// values. With tracking 40, ticking saves 40 and shows 0, and unticking copies 40 back.
void CDlgCmdEditPathA3BitEdit::ApplyIdleState() {
  if (m_byIdle) {
    m_dwSavedVFSpeed = m_dwVFSpeed;
    m_doSavedLimitSpeed = m_doLimitSpeed;
    m_dwSavedSwitchCode = m_dwSwitchCode;
    m_dwVFSpeed = 0;
    m_doLimitSpeed = 0.0;
    m_dwSwitchCode = 0;
  } else {
    m_dwVFSpeed = m_dwSavedVFSpeed;
    m_doLimitSpeed = m_doSavedLimitSpeed;
    m_dwSwitchCode = m_dwSavedSwitchCode;
  }
  UpdateData(FALSE);
  for (int id : {kTrackingEdit, kSpeedEdit, kCodeEdit})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!m_byIdle);
  // The tick is set from m_byIdle, so the box follows the state whatever the button does by itself
  // on a click.
  m_btnIdle.SetCheck(m_byIdle ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgCmdEditPathA3BitEdit::OnIdle() {
  m_byIdle = !m_byIdle;
  ApplyIdleState();
}

void CDlgCmdEditPathA3BitEdit::OnOK() {
  if (!UpdateData(TRUE)) return;
  CTrackParam& r = m_oTrackParam;
  r.m_doOffset = m_doOffset;
  // While idle, this and the next two values are the blanked zeros; the saved ones are not written
  // and go with the dialog.
  r.m_dwVFSpeed = m_dwVFSpeed;
  r.m_doLimitSpeed = m_doLimitSpeed;
  r.m_dwSwitchCode = m_dwSwitchCode;
  r.m_dwDryRun = m_byIdle ? 1 : 0;
  EndDialog(IDOK);
}

// ---- the power-code one-cut editor ----

BEGIN_MESSAGE_MAP(CDlgCmdEditPath_EditSub_V82, CDialog)
  ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

CDlgCmdEditPath_EditSub_V82::CDlgCmdEditPath_EditSub_V82(UINT templateId, CWnd* pParent)
    : CDialog(templateId, pParent) {
  RegisterCutEditTemplates();
}

UINT CDlgCmdEditPath_EditSub_V82::TemplateForLanguage(DWORD languageId) {
  return languageId == 1 ? IDD_EDITSUB_V82_CN : IDD_EDITSUB_V82_EN;
}

void CDlgCmdEditPath_EditSub_V82::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 216, m_doOffset);
  DDX_CBIndex(pDX, 287, m_nPon);
  DDX_CBIndex(pDX, 290, m_nPoff);
  DDX_CBIndex(pDX, 291, m_nIP);
  DDX_CBIndex(pDX, 292, m_nHeight);
  DDX_CBIndex(pDX, 293, m_nVF1);
  DDX_CBIndex(pDX, 295, m_nVF2);
  DDX_CBIndex(pDX, 294, m_nTension);
  DDX_CBIndex(pDX, 296, m_nWireSpeed);
  DDX_CBIndex(pDX, 400, m_nMA);
  DDX_Text(pDX, 217, m_doLimitSpeed);
}

BOOL CDlgCmdEditPath_EditSub_V82::OnInitDialog() {
  CDialog::OnInitDialog();
  const CTrackParam& r = m_oTrackParam;
  DWORD word;
  std::memcpy(&word, &r.m_dwBM0, sizeof word);
  m_doOffset = r.m_doOffset;
  m_nPon = int(PowerCode_GetPon(&word));
  m_nPoff = int(PowerCode_GetPoff(&word));
  m_nIP = int(PowerCode_GetIP(&word));
  m_nHeight = int(PowerCode_GetHeight(&word));
  m_nVF1 = int(PowerCode_GetVF1(&word));
  m_nVF2 = int(PowerCode_GetVF2(&word));
  m_nTension = int(PowerCode_GetTension(&word));
  m_nMA = int(PowerCode_GetMA(&word));
  m_nWireSpeed = int(r.m_dwSilkSpeed);
  m_doLimitSpeed = r.m_doLimitSpeed;
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdEditPath_EditSub_V82::OnOK() {
  if (!UpdateData(TRUE)) return;
  CTrackParam& r = m_oTrackParam;
  DWORD word;
  // Starting from the record's own word keeps the fields skipped below; starting from 0 would
  // clear them.
  std::memcpy(&word, &r.m_dwBM0, sizeof word);
  // A list left without a selection keeps its field.
  const struct {
    int pos;
    PowerCodeField field;
  } fields[] = {{m_nPon, kPowerCodePon},   {m_nPoff, kPowerCodePoff},       {m_nIP, kPowerCodeIP},
                {m_nHeight, kPowerCodeHeight}, {m_nVF1, kPowerCodeVF1},   {m_nVF2, kPowerCodeVF2},
                {m_nTension, kPowerCodeTension}, {m_nMA, kPowerCodeMA}};
  for (const auto& f : fields)
    if (f.pos >= 0) PowerCode_SetField(DWORD(f.pos), &word, f.field);
  r.m_doOffset = m_doOffset;
  std::memcpy(&r.m_dwBM0, &word, sizeof word);
  // A wire speed past the end of its list selects nothing and reads back as -1; without this test
  // it would be stored as 0xFFFFFFFF.
  if (m_nWireSpeed >= 0) r.m_dwSilkSpeed = DWORD(m_nWireSpeed);
  r.m_doLimitSpeed = m_doLimitSpeed;
  EndDialog(IDOK);
}
