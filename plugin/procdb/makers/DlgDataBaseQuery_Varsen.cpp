/*
 * Lets the user edit the search criteria for an expert database and keeps them in an INI file
 * between uses. Two tables tie INI keys to members, and loading and saving loop over them; the
 * decimal table also drives the exchange with the edit fields. On opening, the file fills the
 * members and these fill the controls; OK runs the other way and saves before closing. Get_Query
 * only repackages the members, so it reflects the user's input once OK has read the controls.
 */
#include "plugin/procdb/makers/DlgDataBaseQuery_Varsen.h"

#include "plugin/core/LangStrings.h"
#include "plugin/core/SettingText.h"
#include "plugin/procdb/makers/ExpertLists.h"
#include "plugin/procdb/makers/VarsenTemplates.h"

namespace {
constexpr const char* kSection = "DataBaseQuery_Varsen";
// Must match the number of entries FillCombo_Material adds, since OnInitDialog uses it to judge a
// stored index.
constexpr int kMaterials = 8;

// The keys and their members, integers first.
struct IntKey {
  // The pointer to member lets one loop reach a different field of the dialog in each pass.
  const char* key;
  int CDlgDataBaseQuery_Varsen::*member;
};
const IntKey kIntKeys[] = {
    {"m_nIsNeiKong", &CDlgDataBaseQuery_Varsen::m_nIsNeiKong},
    {"m_bIgnoreNeiKong", &CDlgDataBaseQuery_Varsen::m_bIgnoreNeiKong},
    {"m_bIgnoreMaterial", &CDlgDataBaseQuery_Varsen::m_bIgnoreMaterial},
    {"m_bIgnoreHeight", &CDlgDataBaseQuery_Varsen::m_bIgnoreHeight},
    {"m_bIgnoreEfficiency", &CDlgDataBaseQuery_Varsen::m_bIgnoreEfficiency},
    {"m_bIgnoreRoughness", &CDlgDataBaseQuery_Varsen::m_bIgnoreRoughness},
};
struct DoubleKey {
  const char* key;
  double CDlgDataBaseQuery_Varsen::*member;
  int control;
};
const DoubleKey kDoubleKeys[] = {
    {"m_doHeightMin", &CDlgDataBaseQuery_Varsen::m_doHeightMin, 1081},
    {"m_doHeightMax", &CDlgDataBaseQuery_Varsen::m_doHeightMax, 1082},
    {"m_doEfficiencyMin", &CDlgDataBaseQuery_Varsen::m_doEfficiencyMin, 1083},
    {"m_doEfficiencyMax", &CDlgDataBaseQuery_Varsen::m_doEfficiencyMax, 1084},
    {"m_doRoughnessMin", &CDlgDataBaseQuery_Varsen::m_doRoughnessMin, 1035},
    {"m_doRoughnessMax", &CDlgDataBaseQuery_Varsen::m_doRoughnessMax, 1036},
};
}  // namespace

CDlgDataBaseQuery_Varsen::CDlgDataBaseQuery_Varsen(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  // Runs in the constructor, so it comes before the window is created from the template.
  RegisterVarsenTemplates();
}

CString CDlgDataBaseQuery_Varsen::SettingsFile() { return g_pLangStrings->m_strDataPath + "\\Plugin\\VoskArx.INI"; }

void CDlgDataBaseQuery_Varsen::Load_QuerySettings() {
  const CString file = SettingsFile();
  // A missing key reads as 0, so without a file no criterion is ignored and the ranges are 0 to 0.
  for (const IntKey& k : kIntKeys) this->*k.member = GetPrivateProfileInt(kSection, k.key, 0, file);
  // Handled apart from the table because the member is a DWORD and IntKey points to int.
  m_dwM = static_cast<DWORD>(GetPrivateProfileInt(kSection, "m_dwM", 0, file));
  // Read whole: the six-decimal text of a large bound runs past any fixed buffer.
  for (const DoubleKey& k : kDoubleKeys)
    this->*k.member = SettingTextToDouble(ReadProfileTextWhole(kSection, k.key, "0", file));
}

void CDlgDataBaseQuery_Varsen::Save_QuerySettings() {
  const CString file = SettingsFile();
  CString text;
  for (const IntKey& k : kIntKeys) {
    text.Format("%d", this->*k.member);
    WritePrivateProfileString(kSection, k.key, text, file);
  }
  text.Format("%d", static_cast<int>(m_dwM));
  WritePrivateProfileString(kSection, "m_dwM", text, file);
  for (const DoubleKey& k : kDoubleKeys) WritePrivateProfileString(kSection, k.key, FormatSettingDouble(this->*k.member), file);
}

// The ranges are copied even when their ignore flag is set; the flag travels beside them.
tagQytQuery CDlgDataBaseQuery_Varsen::Get_Query() const {
  tagQytQuery q;
  q.m_bIgnoreMaterial = m_bIgnoreMaterial != 0;
  q.m_nMaterial = static_cast<int>(m_dwM);
  q.m_bIgnoreInner = m_bIgnoreNeiKong != 0;
  q.m_nContourKind = m_nIsNeiKong;
  q.m_bIgnoreThickness = m_bIgnoreHeight != 0;
  q.m_doThicknessMin = m_doHeightMin;
  q.m_doThicknessMax = m_doHeightMax;
  q.m_bIgnoreEfficiency = m_bIgnoreEfficiency != 0;
  q.m_doEfficiencyMin = m_doEfficiencyMin;
  q.m_doEfficiencyMax = m_doEfficiencyMax;
  q.m_bIgnoreRoughness = m_bIgnoreRoughness != 0;
  q.m_doRoughnessMin = m_doRoughnessMin;
  q.m_doRoughnessMax = m_doRoughnessMax;
  return q;
}

void CDlgDataBaseQuery_Varsen::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 350, m_cbMaterial);
  DDX_Radio(pDX, 352, m_nIsNeiKong);
  // Text that is not a number makes this exchange fail, and UpdateData(TRUE) then returns FALSE.
  for (const DoubleKey& k : kDoubleKeys) DDX_Text(pDX, k.control, this->*k.member);
  DDX_Check(pDX, 1089, m_bIgnoreNeiKong);
  DDX_Check(pDX, 1085, m_bIgnoreMaterial);
  DDX_Check(pDX, 1086, m_bIgnoreHeight);
  DDX_Check(pDX, 1087, m_bIgnoreEfficiency);
  DDX_Check(pDX, 1088, m_bIgnoreRoughness);
}

BOOL CDlgDataBaseQuery_Varsen::OnInitDialog() {
  // The base call attaches m_cbMaterial to its control, so the combo can be filled only
  // afterwards. It also shows the members as they were before loading, which is why
  // UpdateData(FALSE) follows below.
  CDialog::OnInitDialog();
  Load_QuerySettings();
  m_cbMaterial.ResetContent();
  FillCombo_Material(m_cbMaterial);
  // A stored index of 8 or more selects the first material.
  m_cbMaterial.SetCurSel(m_dwM < DWORD(kMaterials) ? int(m_dwM) : 0);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgDataBaseQuery_Varsen::OnOK() {
  // After a failed exchange the dialog stays open and nothing is saved.
  if (!UpdateData(TRUE)) return;
  // DoDataExchange attaches the combo but does not transfer its selection, so it is fetched here.
  m_dwM = static_cast<DWORD>(m_cbMaterial.GetCurSel());
  Save_QuerySettings();
  EndDialog(IDOK);
}
