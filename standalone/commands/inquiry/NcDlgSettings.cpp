/*
 * Edits the global settings through two dialogs that work on copies. Each constructor loads
 * members from m_settings, DoDataExchange moves them to and from the controls, and OnOK writes
 * them back once the exchange has succeeded. Cancel therefore leaves the settings as they were.
 * The language of the text table picks the template.
 */
#include "standalone/commands/inquiry/NcDlgSettings.h"

#include <cmath>

#include "standalone/model/NcLangStrings.h"

namespace {
bool Chinese() { return g_pNcLangStrings->m_dwLanguageID == 1; }
}  // namespace

BEGIN_MESSAGE_MAP(CNcDlgSettings, CDialog)
  ON_BN_CLICKED(kNcSetUnitMM, OnUnit)
  ON_BN_CLICKED(kNcSetUnitInch, OnUnit)
END_MESSAGE_MAP()

CNcDlgSettings::CNcDlgSettings(CWnd* pParent, CNcSettings* pSettings)
    : CDialog((NcRegisterSettingsDialogs(), Chinese() ? kNcSettingsDialogZh : kNcSettingsDialogEn), pParent),
      m_bSaveDefault(0), m_settings(pSettings ? *pSettings : *g_pNcSettings) {
  m_doWireOffset = m_settings.m_doWireOffset;
  m_doFilletRadius = m_settings.m_doFilletRadius;
  m_doChamferDist1 = m_settings.m_doChamferDist1;
  m_doChamferDist2 = m_settings.m_doChamferDist2;
  // The radio index runs the other way from the flag: metric is 1 in the settings but 0 here, the
  // first button.
  m_nUnit = m_settings.m_bUnitIsMM ? 0 : 1;
}

void CNcDlgSettings::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNcSetWireOffset, m_doWireOffset);
  DDX_Text(pDX, kNcSetFilletRadius, m_doFilletRadius);
  DDX_Text(pDX, kNcSetChamfer1, m_doChamferDist1);
  DDX_Text(pDX, kNcSetChamfer2, m_doChamferDist2);
  // Yields the position within the radio group that starts at the mm button: 0 for mm, 1 for inch.
  DDX_Radio(pDX, kNcSetUnitMM, m_nUnit);
  DDX_Check(pDX, kNcSetSaveDefault, m_bSaveDefault);
}

void CNcDlgSettings::OnUnit() {
  // Kept because UpdateData overwrites m_nUnit with the newly clicked button.
  const int before = m_nUnit;
  if (!UpdateData(TRUE)) {
    m_nUnit = before;
    return;
  }
  // Clicking the button that is already selected asks nothing.
  if (m_nUnit == before) return;
  const NcText question = m_nUnit == 0 ? NcText::NoticeToMetric : NcText::NoticeToInch;
  if (AfxMessageBox(g_pNcLangStrings->Text(question), MB_YESNO | MB_ICONQUESTION) == IDYES) return;
  m_nUnit = before;
  // Only the radio pair is written back, so the text in the edit fields stays as typed.
  CDataExchange out(this, FALSE);
  DDX_Radio(&out, kNcSetUnitMM, m_nUnit);
}

void CNcDlgSettings::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Too small an offset keeps the dialog open and stores nothing: 0.6 would come back as 0 and
  // -2.7 as -2, if below the minimum.
  if (m_doWireOffset < kNcMinWireOffset) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::CompensationMin), MB_OK | MB_ICONQUESTION);
    // Shown back as its whole-number part (a negative value stays negative).
    m_doWireOffset = std::trunc(m_doWireOffset);
    CDataExchange out(this, FALSE);
    DDX_Text(&out, kNcSetWireOffset, m_doWireOffset);
    return;
  }
  m_settings.m_doWireOffset = m_doWireOffset;
  m_settings.m_doFilletRadius = m_doFilletRadius;
  m_settings.m_doChamferDist1 = m_doChamferDist1;
  m_settings.m_doChamferDist2 = m_doChamferDist2;
  m_settings.m_bUnitIsMM = m_nUnit == 0 ? 1 : 0;
  // Runs after m_bUnitIsMM is set above, so the unit saved is the one just chosen.
  if (m_bSaveDefault) m_settings.SaveUnit();
  m_settings.Save();
  EndDialog(IDOK);
}

// ---- object snap ----

const NcOSnapRow kNcOSnapRows[kNcSnapFlagCount] = {
    {1030, kNcSnapEnd},          {1031, kNcSnapMid},      {1036, kNcSnapIntersection},
    {1037, kNcSnapPerpendicular}, {1038, kNcSnapNode},     {1032, kNcSnapCenter},
    {1033, kNcSnapQuadrant},     {1034, kNcSnapTangent},  {1035, kNcSnapNearest},
};

// The comma operator registers the templates before the base class receives the id, as in
// CNcDlgSettings.
CNcDlgOSnap::CNcDlgOSnap(CWnd* pParent, CNcSettings* pSettings)
    : CDialog((NcRegisterSettingsDialogs(), Chinese() ? kNcOSnapDialogZh : kNcOSnapDialogEn), pParent),
      m_settings(pSettings ? *pSettings : *g_pNcSettings) {
  for (int i = 0; i < kNcSnapFlagCount; ++i) m_bFlag[i] = m_settings.m_bSnap[i];
}

void CNcDlgOSnap::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Rows follow the dialog's layout, not the flag order, so the flag in each row selects the array
  // entry.
  for (const NcOSnapRow& row : kNcOSnapRows) DDX_Check(pDX, row.controlId, m_bFlag[row.flag]);
}

void CNcDlgOSnap::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Any nonzero check state is stored as 1.
  for (int i = 0; i < kNcSnapFlagCount; ++i) m_settings.m_bSnap[i] = m_bFlag[i] ? 1 : 0;
  EndDialog(IDOK);
}
