/*
 * Lets the user choose how arcs are offset and keeps those choices, with the cross-check settings,
 * in an INI section. Two pairs of flags stand for radio choices: a click handler sets both flags
 * of its pair, then an Update method brings check marks and enabled controls into line. The two
 * thresholds travel separately, through DoDataExchange. Loading and saving touch only the members,
 * so values must be loaded before the dialog opens to appear in it.
 */
#include "plugin/params/dialogs/DlgOffset.h"

#include <cstdlib>

#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/TaperParamTemplates.h"

namespace {
constexpr const char* kSection = "DefaultOffsetParam";

// The full path matters: the profile functions look for a bare file name in the Windows directory.
CString OffsetIni() { return g_pLangStrings->m_strArxPath + "\\VoskArx.INI"; }

// The INI keys in file order with the member and its default (bools only).
struct FlagKey {
  const char* key;
  // A pointer to member lets loading and saving walk the same table, so a new flag needs one row
  // here.
  bool CDlgOffset::*member;
  int fallback;
};
const FlagKey kFlagKeys[] = {
    {"m_bArcOffset_SameAngle", &CDlgOffset::m_bArcOffset_SameAngle, 1},
    {"m_bArcOffset_SameRadius", &CDlgOffset::m_bArcOffset_SameRadius, 0},
    {"m_bArcOffset_Radius_All", &CDlgOffset::m_bArcOffset_Radius_All, 1},
    {"m_bArcOffset_Radius_Part", &CDlgOffset::m_bArcOffset_Radius_Part, 0},
    {"m_bCrossCheck", &CDlgOffset::m_bCrossCheck, 1},
    {"m_bCrossCheck_Deal_Delete", &CDlgOffset::m_bCrossCheck_Deal_Delete, 1},
    {"m_bCrossCheck_Deal_ToPoint", &CDlgOffset::m_bCrossCheck_Deal_ToPoint, 0},
    {"m_bCrossCheck_Deal_ByNum", &CDlgOffset::m_bCrossCheck_Deal_ByNum, 1},
    {"m_bCrossCheck_Deal_ByLength", &CDlgOffset::m_bCrossCheck_Deal_ByLength, 0},
    {"m_bCrossCheck_All", &CDlgOffset::m_bCrossCheck_All, 1},
    {"m_bCrossCheck_BreakByFirstIntersection", &CDlgOffset::m_bCrossCheck_BreakByFirstIntersection, 0},
};

// A missing key reads as 0.01, but text that is not a number gives 0, and "0,5" also gives 0
// because atof stops at the comma.
double ReadDouble(const char* key, const CString& file) {
  char text[128] = {};
  GetPrivateProfileString(kSection, key, "0.01", text, sizeof text, file);
  return std::atof(text);
}
// With "%f" six decimals survive: 0.0123456 is stored as 0.012346.
void WriteText(const char* key, const char* format, double value, const CString& file) {
  CString text;
  text.Format(format, value);
  WritePrivateProfileString(kSection, key, text, file);
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgOffset, CDialog)
  ON_BN_CLICKED(100, OnSameAngle)
  ON_BN_CLICKED(101, OnSameRadius)
  ON_BN_CLICKED(103, OnRadiusAll)
  ON_BN_CLICKED(104, OnRadiusPart)
END_MESSAGE_MAP()

CDlgOffset::CDlgOffset(CWnd* pParent) : CDialog(IDD_OFFSET_SETTINGS, pParent) { RegisterTaperParamTemplates(); }

// The flags are not exchanged here, so UpdateData neither reads nor changes the radio choices.
void CDlgOffset::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 100, m_btnSameAngle);
  DDX_Control(pDX, 101, m_btnSameRadius);
  DDX_Control(pDX, 103, m_btnRadiusAll);
  DDX_Control(pDX, 104, m_btnRadiusPart);
  DDX_Text(pDX, 111, m_doThreshold_Delete);
  DDX_Text(pDX, 112, m_doThreshold_SameRadius);
}

BOOL CDlgOffset::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateData(FALSE);
  SetWindowPos(nullptr, 0, 0, 531, 240, SWP_NOMOVE | SWP_NOZORDER);
  // This must run before UpdateArcOffsetControls. With same angle and Radius_Part set, it enables
  // edit 112 and the next call disables it again; in reverse order 112 would stay enabled.
  UpdateRadiusOffsetControls();
  UpdateArcOffsetControls();
  return TRUE;
}

void CDlgOffset::UpdateArcOffsetControls() {
  if (m_bArcOffset_SameAngle == m_bArcOffset_SameRadius) return;
  const bool sameRadius = m_bArcOffset_SameRadius;
  m_btnSameAngle.SetCheck(sameRadius ? BST_UNCHECKED : BST_CHECKED);
  m_btnSameRadius.SetCheck(sameRadius ? BST_CHECKED : BST_UNCHECKED);
  m_btnRadiusAll.EnableWindow(sameRadius);
  m_btnRadiusPart.EnableWindow(sameRadius);
  GetDlgItem(111)->EnableWindow(!sameRadius);
  // With Radius_All chosen, UpdateRadiusOffsetControls has already disabled 112, so it is left
  // alone.
  if (m_bArcOffset_Radius_Part) GetDlgItem(112)->EnableWindow(sameRadius);
}

void CDlgOffset::UpdateRadiusOffsetControls() {
  if (m_bArcOffset_Radius_All == m_bArcOffset_Radius_Part) return;
  const bool part = m_bArcOffset_Radius_Part;
  m_btnRadiusAll.SetCheck(part ? BST_UNCHECKED : BST_CHECKED);
  m_btnRadiusPart.SetCheck(part ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(112)->EnableWindow(part);
}

// The members change at the click, not at OK, so a cancelled dialog still holds the new flags.
void CDlgOffset::OnSameAngle() {
  m_bArcOffset_SameAngle = true;
  m_bArcOffset_SameRadius = false;
  UpdateArcOffsetControls();
}

void CDlgOffset::OnSameRadius() {
  m_bArcOffset_SameAngle = false;
  m_bArcOffset_SameRadius = true;
  UpdateArcOffsetControls();
}

void CDlgOffset::OnRadiusAll() {
  m_bArcOffset_Radius_All = true;
  m_bArcOffset_Radius_Part = false;
  UpdateRadiusOffsetControls();
}

void CDlgOffset::OnRadiusPart() {
  m_bArcOffset_Radius_All = false;
  m_bArcOffset_Radius_Part = true;
  UpdateRadiusOffsetControls();
}

void CDlgOffset::OnOK() {
  // Text that does not parse as a number makes UpdateData fail, and the dialog stays open.
  if (!UpdateData(TRUE)) return;
  CDialog::OnOK();
}

void CDlgOffset::LoadDefaultParam() {
  const CString file = OffsetIni();
  // Only the value 1 counts as true; a 2 in the file loads as false.
  for (const FlagKey& k : kFlagKeys) this->*k.member = GetPrivateProfileInt(kSection, k.key, k.fallback, file) == 1;
  m_doThreshold_Delete = ReadDouble("m_doThreshold_Delete", file);
  m_doThreshold_SameRadius = ReadDouble("m_doThreshold_SameRadius", file);
  m_nCrossCheck_Num = int(GetPrivateProfileInt(kSection, "m_nCrossCheck_Num", 5, file));
}

void CDlgOffset::SaveDefaultParam() {
  const CString file = OffsetIni();
  for (const FlagKey& k : kFlagKeys) WritePrivateProfileString(kSection, k.key, this->*k.member ? "1" : "0", file);
  WriteText("m_doThreshold_Delete", "%f", m_doThreshold_Delete, file);
  WriteText("m_doThreshold_SameRadius", "%f", m_doThreshold_SameRadius, file);
  CString count;
  count.Format("%d", m_nCrossCheck_Num);
  WritePrivateProfileString(kSection, "m_nCrossCheck_Num", count, file);
}
