/*
 * Collects the gear entries, checks them and has CGearProfile turn them into an outline polyline.
 * Opening the dialog loads the stored settings into the members, fills the controls from them and
 * computes the first span. While the user types, Update_SpanLength rereads the controls and
 * rewrites the span field. The draw button reads, checks and stores the entries, derives whichever
 * of coefficients or diameters was not given, and may derive the shift from the span. The members
 * are the state shared by these steps, so a handler reads the controls before using them and
 * writes them back after changing one.
 */
#include "plugin/aids/DlgCmdDrawGear.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "plugin/aids/GearProfile.h"
#include "plugin/aids/GearTemplates.h"
#include "plugin/core/LangStrings.h"

namespace {
constexpr double kPi = 3.141592653589793;
// The spline gear dialog uses the same key names, so only the section name keeps the two sets of
// settings apart.
const char kSection[] = "CDlgCmdDrawGear";
// The largest coefficient or shift taken: far beyond any gear, well within what the profile's
// arithmetic holds at the largest module and tooth count.
constexpr double kCoefficientLimit = 1000.0;
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdDrawGear, CDialog)

CDlgCmdDrawGear::CDlgCmdDrawGear(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent),
      m_strGear_m("2"),
      m_nGear_z(10),
      m_doGear_x(0.0),
      m_nGear_z1(10),
      m_strGear_PressAngle("20"),
      m_strGear_hax("1"),
      m_strGear_cx("0.25"),
      m_nGear_WaiChiLun(1),
      m_doGear_ChiGen_R(0.0),
      m_doGear_ChiDing_R(0.0),
      m_nGear_Param2(0),
      m_doGear_ChiDing_Diameter(0.0),
      m_doGear_ChiGen_Diameter(0.0),
      m_nWK_k(3),
      m_bUseSpanLength(FALSE) {
  // The template must be registered before the window is created from nIDTemplate, which happens
  // when the dialog is opened.
  RegisterDrawGearTemplates();
}

void RegisterDrawGearTemplates() { RegisterGearDlgForm(g_formDrawGear); }

CDlgCmdDrawGear::~CDlgCmdDrawGear() = default;

// Typing in a combo box sends EDITCHANGE and picking from its list sends SELCHANGE, so both are
// mapped. Drawing hangs on button 3, which leaves button 1 to CDialog's own OK handling.
BEGIN_MESSAGE_MAP(CDlgCmdDrawGear, CDialog)
  ON_BN_CLICKED(3, OnDraw)
  ON_EN_CHANGE(232, Update_SpanLength)
  ON_EN_CHANGE(233, Update_SpanLength)
  ON_EN_CHANGE(361, Update_SpanLength)
  ON_CBN_EDITCHANGE(228, Update_SpanLength)
  ON_CBN_EDITCHANGE(229, Update_SpanLength)
  ON_CBN_SELCHANGE(228, OnSelChangeModule)
  ON_CBN_SELCHANGE(229, OnSelChangePressAngle)
END_MESSAGE_MAP()

void CDlgCmdDrawGear::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Writing an edit control sends its change notification at once. Without the flag,
  // Update_SpanLength would read half-filled controls back over members not yet written. The
  // former value is kept so that a nested exchange does not lower the flag of an outer one.
  const bool filling = !pDX->m_bSaveAndValidate;
  const bool wasFilling = m_bFillingControls;
  if (filling) m_bFillingControls = true;
  // The module, the pressure angle and the two coefficients are kept as their texts, but only
  // numbers pass: "5x" would be kept as typed and read as 5. Module and pressure angle have range
  // checks of their own; the coefficients and the shift reach the profile unchecked otherwise: a
  // number of any size would overflow its radii and draw an outline of no numbers.
  double number = 0.0;
  if (!filling) {
    // The value read into number is dropped; the call serves only to reject text that is not a
    // number.
    for (int id : {228, 229}) DDX_Text(pDX, id, number);
    for (int id : {230, 231}) {
      DDX_Text(pDX, id, number);
      DDV_MinMaxDouble(pDX, number, -kCoefficientLimit, kCoefficientLimit);
    }
  }
  DDX_CBString(pDX, 228, m_strGear_m);
  DDX_Text(pDX, 232, m_nGear_z);
  DDX_Text(pDX, 233, m_doGear_x);
  DDV_MinMaxDouble(pDX, m_doGear_x, -kCoefficientLimit, kCoefficientLimit);
  DDX_Text(pDX, 234, m_nGear_z1);
  DDX_CBString(pDX, 229, m_strGear_PressAngle);
  DDX_Text(pDX, 235, m_doGear_ChiGen_R);
  DDX_Text(pDX, 1035, m_doGear_ChiDing_R);
  // A radio group is stored as the position of the checked button: 226 gives 0 and 227 gives 1,
  // likewise 238 and 239 below.
  DDX_Radio(pDX, 226, m_nGear_WaiChiLun);
  DDX_Radio(pDX, 238, m_nGear_Param2);
  DDX_CBString(pDX, 230, m_strGear_hax);
  DDX_CBString(pDX, 231, m_strGear_cx);
  DDX_Text(pDX, 236, m_doGear_ChiDing_Diameter);
  DDX_Text(pDX, 237, m_doGear_ChiGen_Diameter);
  DDX_Text(pDX, 361, m_nWK_k);
  // The span field is bound as a control and has no value member, so its text is read and written
  // directly.
  DDX_Control(pDX, 362, m_editSpanLength);
  DDX_Check(pDX, 363, m_bUseSpanLength);
  DDX_Control(pDX, 228, m_cbModule);
  DDX_Control(pDX, 229, m_cbPressAngle);
  // A rejected entry leaves by exception and skips this line, but the flag is raised only when
  // filling, not when reading.
  m_bFillingControls = wasFilling;
}

BOOL CDlgCmdDrawGear::OnInitDialog() {
  // The base call binds the control members, so it comes first. The span needs its own call at the
  // end because notifications are ignored while the controls are filled.
  CDialog::OnInitDialog();
  Load_Settings();
  UpdateData(FALSE);
  Update_SpanLength();
  return TRUE;
}

// For m = 2, 20 degrees, z = 14, x = 0 and k = 3 the bracket is 7.853982 + 0.208661 and the span
// about 15.1528. One more tooth in k adds m·cos α·π, here about 5.904.
double CDlgCmdDrawGear::SpanLength(double m, double alphaDeg, int z, double x, int k) {
  const double a = alphaDeg * kPi / 180.0;
  return m * std::cos(a) * ((k - 0.5) * kPi + z * (std::tan(a) - a) + 2.0 * x * std::tan(a));
}

// Solves the span formula for x: with the values above, a span of 15.836852 gives 0.5. It divides
// by m·cos α and by tan α, so m must not be zero and the angle must lie between 0 and 90 degrees;
// OnDraw calls it only after Check_Params has passed.
double CDlgCmdDrawGear::ShiftForSpan(double w, double m, double alphaDeg, int z, int k) {
  const double a = alphaDeg * kPi / 180.0;
  return (w / (m * std::cos(a)) - (k - 0.5) * kPi - z * (std::tan(a) - a)) / (2.0 * std::tan(a));
}

void CDlgCmdDrawGear::Update_SpanLength() {
  // Notifications can arrive before the span field has been created, hence the test for the
  // control itself.
  if (m_bFillingControls || GetDlgItem(362) == nullptr) return;
  if (!UpdateData(TRUE)) {
    GetDlgItem(362)->SetWindowText("-------");
    return;
  }
  CString text;
  text.Format("%.6f", SpanLength(atof(m_strGear_m), atof(m_strGear_PressAngle), m_nGear_z, m_doGear_x, m_nWK_k));
  // This replaces whatever the span field holds, including a span typed by the user, so a span
  // meant to correct the gear has to be entered last.
  m_editSpanLength.SetWindowText(text);
}

void CDlgCmdDrawGear::OnSelChangeModule() {
  // All controls are read first, because UpdateData(FALSE) below rewrites them all and would
  // otherwise discard what was typed in the others.
  if (!UpdateData(TRUE)) return;
  const int sel = m_cbModule.GetCurSel();
  if (sel < 0) return;
  // When the selection notification arrives, the edit part still shows the old text, so the new
  // one is fetched from the list.
  m_cbModule.GetLBText(sel, m_strGear_m);
  UpdateData(FALSE);
  Update_SpanLength();
}

void CDlgCmdDrawGear::OnSelChangePressAngle() {
  if (!UpdateData(TRUE)) return;
  const int sel = m_cbPressAngle.GetCurSel();
  if (sel < 0) return;
  // This must follow UpdateData(TRUE), which puts the old angle text into the same member.
  m_cbPressAngle.GetLBText(sel, m_strGear_PressAngle);
  UpdateData(FALSE);
  Update_SpanLength();
}

// Works on the members alone, so the caller must have read the controls. It stops at the first
// entry that fails.
bool CDlgCmdDrawGear::Check_Params() {
  const double m = atof(m_strGear_m);
  if (!(m >= 0.05 && m <= 50.0)) {  // "nan" too
    AfxMessageBox(g_pLangStrings->m_strRangeGearModule, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (m_nGear_WaiChiLun != 0) {
    if (m_nGear_z < 5 || m_nGear_z > 2000) {
      AfxMessageBox(g_pLangStrings->m_strRangeExtGearTeeth, MB_OK | MB_ICONINFORMATION);
      return false;
    }
  } else if (m_nGear_z < 7 || m_nGear_z > 2000) {
    AfxMessageBox(g_pLangStrings->m_strErrGearTeethInternal, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const double alpha = atof(m_strGear_PressAngle);
  if (!(alpha >= 10.0 && alpha <= 45.0001)) {
    AfxMessageBox(g_pLangStrings->m_strRangePressureAngle, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (m_doGear_ChiDing_R < 0.0) {
    AfxMessageBox(g_pLangStrings->m_strErrTipRoundSmall, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The effective tooth count must lie between 1 and z: the entry is corrected and shown.
  if (m_nGear_z1 < 1 || m_nGear_z1 > m_nGear_z) {
    // With z = 14 an entry of 20 becomes 14 and nothing is drawn; the next press of the button
    // passes.
    m_nGear_z1 = m_nGear_z1 < 1 ? 1 : m_nGear_z;
    UpdateData(FALSE);
    return false;
  }
  return true;
}

void CDlgCmdDrawGear::OnDraw() {
  if (!UpdateData(TRUE)) return;
  if (!Check_Params()) return;
  // Stored before the derivations below, so the settings keep what the user entered rather than
  // the derived values.
  Save_Settings();
  const double m = atof(m_strGear_m);
  const double alpha = atof(m_strGear_PressAngle);
  if (m_nGear_Param2 != 0) {
    // With m = 2, z = 14 and diameters 32 and 23, hax is (16 - 14) / 2 = 1 and cx is (12 - 11.5) /
    // 2 = 0.25. The profile receives these coefficients rounded to three decimals, but the
    // diameters as entered.
    const double hax = (m_doGear_ChiDing_Diameter / m - m_nGear_z) * 0.5;
    const double cx = ((m_nGear_z - 2.0 * hax) - m_doGear_ChiGen_Diameter / m) * 0.5;
    m_strGear_hax.Format("%.3f", hax);
    m_strGear_cx.Format("%.3f", cx);
  } else {
    const double hax = atof(m_strGear_hax), cx = atof(m_strGear_cx);
    m_doGear_ChiDing_Diameter = m * (m_nGear_z + 2.0 * hax);
    m_doGear_ChiGen_Diameter = m * (m_nGear_z - 2.0 * hax - 2.0 * cx);
  }
  if (m_bUseSpanLength) {
    CString span;
    m_editSpanLength.GetWindowText(span);
    m_doGear_x = ShiftForSpan(atof(span), m, alpha, m_nGear_z, m_nWK_k);
  }
  CGearProfile gear(this);
  gear.m_doModule = m;
  gear.m_nTeeth = m_nGear_z;
  gear.m_doShift = m_doGear_x;
  gear.m_nValidTeeth = m_nGear_z1;
  gear.m_doPressAngle = alpha;
  gear.m_doAddendumCoef = atof(m_strGear_hax);
  gear.m_doClearanceCoef = atof(m_strGear_cx);
  gear.m_bExternal = m_nGear_WaiChiLun != 0;
  gear.m_doRootFilletR = m_doGear_ChiGen_R;
  gear.m_doTipFilletR = m_doGear_ChiDing_R;
  gear.m_nParamMode = m_nGear_Param2;
  gear.m_doTipDiameter = m_doGear_ChiDing_Diameter;
  gear.m_doRootDiameter = m_doGear_ChiGen_Diameter;
  if (!gear.Create()) return;
  AcDbPolyline* outline = gear.m_pOutline;
  // The pointer is taken out of the profile before the append, so gear no longer holds it when it
  // goes out of scope.
  gear.m_pOutline = nullptr;
  Gear_AppendToModelSpace(outline);
  CDialog::OnOK();
}

void CDlgCmdDrawGear::Load_Settings() {
  const CString file = GearIniFile();
  auto text = [](const char* key, const char* def) { return GearIniText(kSection, key, def); };
  auto integer = [&](const char* key, int def) { return static_cast<int>(GetPrivateProfileInt(kSection, key, def, file)); };
  m_strGear_m = text("m_strGear_m", "2.0");
  m_nGear_z = integer("m_nGear_z", 14);
  m_doGear_x = atof(text("m_doGear_x", "0"));
  m_nGear_z1 = integer("m_nGear_z1", 14);
  m_strGear_PressAngle = text("m_strGear_PressAngle", "20");
  m_doGear_ChiGen_R = atof(text("m_doGear_ChiGen_R", "0"));
  m_doGear_ChiDing_R = atof(text("m_doGear_ChiDing_R", "0"));
  m_nGear_WaiChiLun = integer("m_nGear_WaiChiLun", 0);
  m_nGear_Param2 = integer("m_nGear_Param2", 0);
  m_strGear_hax = text("m_strGear_hax", "1.0");
  m_strGear_cx = text("m_strGear_cx", "0.25");
  m_doGear_ChiDing_Diameter = atof(text("m_doGear_ChiDing_Diameter", "0"));
  m_doGear_ChiGen_Diameter = atof(text("m_doGear_ChiGen_Diameter", "0"));
  m_nWK_k = integer("m_nWK_k", 3);
  // A stored count of 1 or less becomes 2.
  if (m_nWK_k < 2) m_nWK_k = 2;
}

void CDlgCmdDrawGear::Save_Settings() {
  const CString file = GearIniFile();
  CString v;
  // The lambda captures v by reference and writes its current text, so v must be set before each
  // call. The keys must match those in Load_Settings.
  auto put = [&](const char* key) { WritePrivateProfileString(kSection, key, v, file); };
  v = m_strGear_m;                           put("m_strGear_m");
  v.Format("%d", m_nGear_z);                 put("m_nGear_z");
  v.Format("%f", m_doGear_x);                put("m_doGear_x");
  v.Format("%d", m_nGear_z1);                put("m_nGear_z1");
  v = m_strGear_PressAngle;                  put("m_strGear_PressAngle");
  v.Format("%f", m_doGear_ChiGen_R);         put("m_doGear_ChiGen_R");
  v.Format("%f", m_doGear_ChiDing_R);        put("m_doGear_ChiDing_R");
  v.Format("%d", m_nGear_WaiChiLun);         put("m_nGear_WaiChiLun");
  v.Format("%d", m_nGear_Param2);            put("m_nGear_Param2");
  v = m_strGear_hax;                         put("m_strGear_hax");
  v = m_strGear_cx;                          put("m_strGear_cx");
  v.Format("%f", m_doGear_ChiDing_Diameter); put("m_doGear_ChiDing_Diameter");
  v.Format("%f", m_doGear_ChiGen_Diameter);  put("m_doGear_ChiGen_Diameter");
  v.Format("%d", m_nWK_k);                   put("m_nWK_k");
}
