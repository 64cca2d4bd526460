/*
 * Reads the spline gear entries, brings them within bounds and passes them to CGearSplineProfile,
 * whose outline goes to model space. Load_Settings fills both the members and the controls when
 * the dialog opens. Pressing OK runs Check_Params, then Save_Settings, then the profile; a failure
 * at any of these checks or in the profile leaves the dialog open. The members mirror the
 * controls, and both Check_Params and Save_Settings refresh them from there.
 */
#include "plugin/aids/DlgCmdDrawGearSpline.h"

#include <cstdlib>

#include "platform/win/win32.h"
#include "plugin/aids/GearSplineProfile.h"
#include "plugin/aids/GearTemplates.h"

namespace {
const char kSection[] = "CDlgCmdDrawGearSpline";
}  // namespace

IMPLEMENT_DYNAMIC(CDlgCmdDrawGearSpline, CDialog)

CDlgCmdDrawGearSpline::CDlgCmdDrawGearSpline(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  // Registered here so that the template exists by the time the dialog is opened.
  RegisterDrawGearSplineTemplates();
}

void RegisterDrawGearSplineTemplates() { RegisterGearDlgForm(g_formDrawGearSpline); }

CDlgCmdDrawGearSpline::~CDlgCmdDrawGearSpline() = default;

// Button 1 is the standard OK button, so this entry takes the place of CDialog's handling; OnDraw
// calls CDialog::OnOK itself once an outline has been appended.
BEGIN_MESSAGE_MAP(CDlgCmdDrawGearSpline, CDialog)
  ON_BN_CLICKED(1, OnDraw)
END_MESSAGE_MAP()

void CDlgCmdDrawGearSpline::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 232, m_nGear_z);
  DDV_MinMaxInt(pDX, m_nGear_z, 5, 1000);
  DDX_Text(pDX, 234, m_nGear_z1);
  DDV_MinMaxInt(pDX, m_nGear_z1, 1, 1000);
  // Module and pressure angle are kept as their texts, but only numbers pass ("5x" would be
  // kept as typed and read as 5); their ranges are checked before drawing.
  double number = 0.0;
  if (pDX->m_bSaveAndValidate)
    for (int id : {228, 229}) DDX_Text(pDX, id, number);
  DDX_CBString(pDX, 228, m_strGear_m);
  DDX_CBString(pDX, 229, m_strGear_PressAngle);
  DDX_Text(pDX, 236, m_doGear_ChiDing_Diameter);
  DDV_MinMaxDouble(pDX, m_doGear_ChiDing_Diameter, 1.0, 3000.0);
  DDX_Text(pDX, 237, m_doGear_ChiGen_Diameter);
  DDV_MinMaxDouble(pDX, m_doGear_ChiGen_Diameter, 1.0, 3000.0);
  DDX_Text(pDX, 235, m_doGear_ChiGen_R);
  DDX_Text(pDX, 1035, m_doGear_ChiDing_R);
}

BOOL CDlgCmdDrawGearSpline::OnInitDialog() {
  CDialog::OnInitDialog();
  // Load_Settings fills the controls itself, so it has to follow the base call and no UpdateData
  // is needed here.
  Load_Settings();
  return TRUE;
}

bool CDlgCmdDrawGearSpline::Check_Params() {
  if (!UpdateData(TRUE)) return false;
  // The first entry out of bounds is corrected and shown; the user presses OK again.
  bool corrected = true;
  const double m = atof(m_strGear_m);
  const double alpha = atof(m_strGear_PressAngle);
  // The chain changes one entry per press: with a module of 0 and an angle of 50, the first press
  // sets 0.1, the second sets 45 and the third can draw.
  if (!(m >= 0.1)) m_strGear_m = "0.1";  // "nan" too
  else if (m > 100.0) m_strGear_m = "100";
  else if (m_nGear_z < 5) m_nGear_z = 5;
  else if (m_nGear_z > 1000) m_nGear_z = 1000;
  else if (m_nGear_z1 < 1) m_nGear_z1 = 1;
  else if (m_nGear_z1 > m_nGear_z) m_nGear_z1 = m_nGear_z;
  else if (!(alpha >= 14.0)) m_strGear_PressAngle = "14";
  else if (alpha > 45.0) m_strGear_PressAngle = "45";
  else corrected = false;
  if (corrected) {
    UpdateData(FALSE);
    return false;
  }
  // The fillet radii have no range check in the data exchange; a negative one is refused here and
  // left as typed.
  return m_doGear_ChiDing_Diameter >= 1.0 && m_doGear_ChiGen_Diameter >= 1.0 && m_doGear_ChiGen_R >= 0.0 &&
         m_doGear_ChiDing_R >= 0.0;
}

void CDlgCmdDrawGearSpline::OnDraw() {
  if (!Check_Params()) return;
  // Settings are stored before the profile is built, so the entries are kept even when no outline
  // results.
  Save_Settings();
  CGearSplineProfile spline;
  spline.m_doModule = atof(m_strGear_m);
  spline.m_nTeeth = m_nGear_z;
  spline.m_nValidTeeth = m_nGear_z1;
  spline.m_doPressAngle = atof(m_strGear_PressAngle);
  spline.m_doTipDiameter = m_doGear_ChiDing_Diameter;
  spline.m_doRootDiameter = m_doGear_ChiGen_Diameter;
  spline.m_doRootFilletR = m_doGear_ChiGen_R;
  spline.m_doTipFilletR = m_doGear_ChiDing_R;
  if (spline.Create() && spline.m_pOutline != nullptr) {
    AcDbPolyline* outline = spline.m_pOutline;
    // Cleared before the append, so that the profile and the drawing do not both hold the
    // polyline.
    spline.m_pOutline = nullptr;
    Gear_AppendToModelSpace(outline);
    CDialog::OnOK();
  }
}

void CDlgCmdDrawGearSpline::Load_Settings() {
  const CString file = GearIniFile();
  auto text = [](const char* key, const char* def) { return GearIniText(kSection, key, def); };
  m_strGear_m = text("m_strGear_m", "2.0");
  m_nGear_z = static_cast<int>(GetPrivateProfileInt(kSection, "m_nGear_z", 14, file));
  m_nGear_z1 = static_cast<int>(GetPrivateProfileInt(kSection, "m_nGear_z1", 14, file));
  m_strGear_PressAngle = text("m_strGear_PressAngle", "20");
  // Without stored settings both diameters start at 0, below the minimum of 1.0, so the user has
  // to enter them before anything is drawn.
  m_doGear_ChiDing_Diameter = atof(text("m_doGear_ChiDing_Diameter", "0"));
  m_doGear_ChiGen_Diameter = atof(text("m_doGear_ChiGen_Diameter", "0"));
  m_doGear_ChiGen_R = atof(text("m_doGear_ChiGen_R", "0"));
  m_doGear_ChiDing_R = atof(text("m_doGear_ChiDing_R", "0"));
  UpdateData(FALSE);
}

void CDlgCmdDrawGearSpline::Save_Settings() {
  // Rereads the controls and stores nothing if an entry is rejected.
  if (!UpdateData(TRUE)) return;
  const CString file = GearIniFile();
  CString v;
  // Writes the text v holds at the moment of the call, so each line below sets v first.
  auto put = [&](const char* key) { WritePrivateProfileString(kSection, key, v, file); };
  v = m_strGear_m;                           put("m_strGear_m");
  v.Format("%d", m_nGear_z);                 put("m_nGear_z");
  v.Format("%d", m_nGear_z1);                put("m_nGear_z1");
  v = m_strGear_PressAngle;                  put("m_strGear_PressAngle");
  v.Format("%f", m_doGear_ChiDing_Diameter); put("m_doGear_ChiDing_Diameter");
  v.Format("%f", m_doGear_ChiGen_Diameter);  put("m_doGear_ChiGen_Diameter");
  v.Format("%f", m_doGear_ChiGen_R);         put("m_doGear_ChiGen_R");
  v.Format("%f", m_doGear_ChiDing_R);        put("m_doGear_ChiDing_R");
}
