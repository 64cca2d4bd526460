/*
 * Implements the calculator pages, which follow one cycle: OnInitDialog loads the values from the
 * INI file and shows them, OnCalc reads the fields, computes and shows the results, and OnApply
 * saves the values and writes the results as taper defaults. Key tables tie each stored value to
 * its member, so loading and saving cannot drift apart. The members are the shared state between
 * these steps, and the fields are copied to and from them by UpdateData. The two-cone page takes
 * no part in this cycle.
 */
#include "plugin/aids/DlgCmdConeCalcPages.h"

#include <cmath>
#include <iterator>

#include "plugin/aids/ConeCalc.h"

namespace {
constexpr double kPi = 3.141592653589793;
// The pages share this one section, so each key carries its page's name to keep equal member names
// apart.
constexpr char kSection[] = "DefaultConeCalc";

// A value of a page and its key in [DefaultConeCalc].
template <class Page>
struct PageKey {
  const char* key;
  double Page::*member;
  const char* def;
};

// The page type and the table length are deduced from the arguments. Every member in the table is
// overwritten: a key missing from the file yields its default text, not the value the member had
// before.
template <class Page, size_t N>
void LoadKeys(Page* page, const PageKey<Page> (&keys)[N]) {
  const CString strFile = ConeCalcModuleIni();
  for (const auto& k : keys) page->*k.member = ReadConeValue(strFile, kSection, k.key, k.def);
}

// Writes the whole table, results included, so the next session opens with the last results on
// show.
template <class Page, size_t N>
void SaveKeys(const Page* page, const PageKey<Page> (&keys)[N]) {
  const CString strFile = ConeCalcModuleIni();
  for (const auto& k : keys) WriteConeValue(strFile, kSection, k.key, page->*k.member);
}

using OneCone = CDlgCmdConeCalc_H_ByOneCone;
// The name field m_strName has no row, so it is not kept between sessions. To store a further
// value, add a row here; loading and saving both pick it up.
const PageKey<OneCone> kOneConeKeys[] = {
    {"m_ConeCalc_H_ByOneCone_doH1", &OneCone::m_doH1, "0"},
    {"m_ConeCalc_H_ByOneCone_doH2", &OneCone::m_doH2, "0"},
    {"m_ConeCalc_H_ByOneCone_doh", &OneCone::m_doh, "0"},
    {"m_ConeCalc_H_ByOneCone_doAngle", &OneCone::m_doAngle, "0"},
    {"m_ConeCalc_H_ByOneCone_doDownDiameter", &OneCone::m_doDownDiameter, "0"},
    {"m_ConeCalc_H_ByOneCone_doUpDiameter", &OneCone::m_doUpDiameter, "0"},
    {"m_ConeCalc_H_ByOneCone_doYDownDiameter", &OneCone::m_doYDownDiameter, "0"},
    {"m_ConeCalc_H_ByOneCone_doYUpDiameter", &OneCone::m_doYUpDiameter, "0"},
    {"m_ConeCalc_H_ByOneCone_doCalcH1", &OneCone::m_doCalcH1, "0"},
    {"m_ConeCalc_H_ByOneCone_doCalcH2", &OneCone::m_doCalcH2, "0"},
};

using ByOneCone = CDlgCmdConeCalc_H1orH2_ByOneCone;
// The defaults repeat the initial values in the class. The elevation and the base-plane page use
// these same keys: each reads them once when created, and the one applied last decides what both
// show next time.
const PageKey<ByOneCone> kByOneConeKeys[] = {
    {"m_ConeCalc_H1orH2_ByOneCone_doH1", &ByOneCone::m_doH1, "220"},
    {"m_ConeCalc_H1orH2_ByOneCone_doH2", &ByOneCone::m_doH2, "60"},
    {"m_ConeCalc_H1orH2_ByOneCone_doAngle", &ByOneCone::m_doAngle, "3"},
    {"m_ConeCalc_H1orH2_ByOneCone_doDownDiameter", &ByOneCone::m_doDownDiameter, "10.0"},
    {"m_ConeCalc_H1orH2_ByOneCone_doYDownDiameter", &ByOneCone::m_doYDownDiameter, "10.2"},
    {"m_ConeCalc_H1orH2_ByOneCone_doCalcH1", &ByOneCone::m_doCalcH1, "0.0"},
    {"m_ConeCalc_H1orH2_ByOneCone_doCalcH2", &ByOneCone::m_doCalcH2, "0.0"},
};

using TwoAngle = CDlgCmdConeCalc_H1_ByTwoAngle;
const PageKey<TwoAngle> kTwoAngleKeys[] = {
    {"m_ConeCalc_H1_ByTwoAngle_doH1", &TwoAngle::m_doH1, "300"},
    {"m_ConeCalc_H1_ByTwoAngle_doAngleA", &TwoAngle::m_doAngleA, "6"},
    {"m_ConeCalc_H1_ByTwoAngle_doAngleB", &TwoAngle::m_doAngleB, "6.1"},
    {"m_ConeCalc_H1_ByTwoAngle_doCalcH1", &TwoAngle::m_doCalcH1, "0.0"},
};

// Does nothing under the host, whose constructor has normally registered the set; it lets a page
// be constructed without the host. It must run before Create, which needs the template.
void EnsureTemplates(UINT nIDTemplate) {
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_ConeCalc();
}
}  // namespace

// ---- one cone ----

IMPLEMENT_DYNAMIC(CDlgCmdConeCalc_H_ByOneCone, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdConeCalc_H_ByOneCone, CDialog)
  ON_BN_CLICKED(1, OnCalc)
  ON_BN_CLICKED(365, OnApply)
  ON_EN_CHANGE(370, OnChangeDownDiameter)
END_MESSAGE_MAP()

CDlgCmdConeCalc_H_ByOneCone::CDlgCmdConeCalc_H_ByOneCone(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {
  EnsureTemplates(nIDTemplate);
}

void CDlgCmdConeCalc_H_ByOneCone::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_ConeField(pDX, 366, m_doH1, ConeField::MeasuredElevation);
  DDX_ConeField(pDX, 367, m_doH2, ConeField::BasePlane);
  DDX_ConeField(pDX, 368, m_doh, ConeField::Thickness);
  DDX_ConeField(pDX, 369, m_doAngle, ConeField::Angle);
  DDX_ConeField(pDX, 370, m_doDownDiameter, ConeField::Diameter);
  // Field 371 is bound twice: as a number for the full exchange, and as a control so that
  // OnChangeDownDiameter can rewrite it alone. It has no range check, being computed rather than
  // typed.
  DDX_Text(pDX, 371, m_doUpDiameter);
  DDX_Control(pDX, 371, m_editUpDiameter);
  DDX_ConeField(pDX, 372, m_doYDownDiameter, ConeField::Diameter);
  DDX_ConeField(pDX, 1038, m_doYUpDiameter, ConeField::Diameter);
  DDX_Text(pDX, 373, m_strName);
  DDX_ConeField(pDX, 374, m_doCalcH1, ConeField::Result);
  DDX_ConeField(pDX, 375, m_doCalcH2, ConeField::Result);
}

BOOL CDlgCmdConeCalc_H_ByOneCone::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadFromIni();
  // The base call has already shown the members as they were before loading, so the fields need a
  // second pass.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdConeCalc_H_ByOneCone::LoadFromIni() { LoadKeys(this, kOneConeKeys); }
void CDlgCmdConeCalc_H_ByOneCone::SaveToIni() { SaveKeys(this, kOneConeKeys); }

// Button 1 is IDOK. Having a handler here keeps CDialog's own OnOK from ending the dialog when the
// user calculates.
void CDlgCmdConeCalc_H_ByOneCone::OnCalc() {
  if (!UpdateData(TRUE)) return;
  // The values are matched by position, so their order must follow the fields of ConeMeasure.
  const ConeMeasure m = {m_doH1, m_doH2, m_doh, m_doAngle, m_doDownDiameter, m_doYDownDiameter, m_doYUpDiameter};
  const ConeCalcStatus status = CalcOneCone(m, &m_doCalcH1, &m_doCalcH2);
  // On a refusal the members still hold the earlier results, and the fields are left as they
  // stand.
  if (status != ConeCalcStatus::kOk) {
    ReportConeCalc(status);
    return;
  }
  UpdateData(FALSE);
}

// Runs on each change of the bottom diameter, with the thickness and angle read along with it. An
// edit of those two fields alone does not start it.
void CDlgCmdConeCalc_H_ByOneCone::OnChangeDownDiameter() {
  if (!UpdateData(TRUE)) return;
  if (!CalcUpDiameter(m_doDownDiameter, m_doh, m_doAngle, &m_doUpDiameter)) return;
  CString strValue;
  strValue.Format("%f", m_doUpDiameter);
  // Writes just the one control: UpdateData(FALSE) would also rewrite the field the user is typing
  // in.
  m_editUpDiameter.SetWindowText(strValue);
}

void CDlgCmdConeCalc_H_ByOneCone::OnApply() {
  // Results near zero in both places mean nothing has been calculated. One larger value is enough
  // to go on, and it may also come from the INI file, as results are stored too.
  if (std::fabs(m_doCalcH1) <= 0.0001 && std::fabs(m_doCalcH2) <= 0.0001) {
    AfxMessageBox("请首先计算标高与基面！");
    return;
  }
  SaveToIni();
  ApplyTaperDefaults(&m_doCalcH1, &m_doCalcH2);
}

// ---- elevation / base plane ----

IMPLEMENT_DYNAMIC(CDlgCmdConeCalc_H1orH2_ByOneCone, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdConeCalc_H1orH2_ByOneCone, CDialog)
  ON_BN_CLICKED(1, OnCalc)
  ON_BN_CLICKED(365, OnApply)
  ON_BN_CLICKED(1089, OnSeparator)
END_MESSAGE_MAP()

CDlgCmdConeCalc_H1orH2_ByOneCone::CDlgCmdConeCalc_H1orH2_ByOneCone(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {
  EnsureTemplates(nIDTemplate);
}

void CDlgCmdConeCalc_H1orH2_ByOneCone::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_ConeField(pDX, 366, m_doH1, ConeField::Elevation);
  DDX_ConeField(pDX, 367, m_doH2, ConeField::BasePlane);
  DDX_ConeField(pDX, 369, m_doAngle, ConeField::Angle);
  DDX_ConeField(pDX, 370, m_doDownDiameter, ConeField::Diameter);
  DDX_ConeField(pDX, 372, m_doYDownDiameter, ConeField::Diameter);
  // Both results are exchanged in either mode; the hidden field keeps working as storage for its
  // number.
  DDX_ConeField(pDX, 374, m_doCalcH1, ConeField::Result);
  DDX_ConeField(pDX, 375, m_doCalcH2, ConeField::Result);
  DDX_Control(pDX, 382, m_staticCalcH1);
  DDX_Control(pDX, 374, m_editCalcH1);
  DDX_Control(pDX, 383, m_staticCalcH2);
  DDX_Control(pDX, 375, m_editCalcH2);
}

BOOL CDlgCmdConeCalc_H1orH2_ByOneCone::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadFromIni();
  UpdateData(FALSE);
  // The mode decides which result is shown.
  CStatic& label = m_nMode == 1 ? m_staticCalcH2 : m_staticCalcH1;
  CEdit& edit = m_nMode == 1 ? m_editCalcH2 : m_editCalcH1;
  // These are the pair to hide: mode 1 hides H2 and leaves H1, mode 0 the reverse.
  label.ShowWindow(SW_HIDE);
  edit.ShowWindow(SW_HIDE);
  return TRUE;
}

void CDlgCmdConeCalc_H1orH2_ByOneCone::LoadFromIni() { LoadKeys(this, kByOneConeKeys); }
void CDlgCmdConeCalc_H1orH2_ByOneCone::SaveToIni() { SaveKeys(this, kByOneConeKeys); }

// Both results are computed whatever the mode. With the default values e is 0.1 and e / t about
// 1.908, so H2 becomes 60 - 1.908 = 58.092 and H1 becomes 220 + 7.226 = 227.226. That H1 equals
// the old H1 * H2 divided by the new H2.
void CDlgCmdConeCalc_H1orH2_ByOneCone::OnCalc() {
  if (!UpdateData(TRUE)) return;
  // The field accepts angles up to 60 either way, but this formula runs only from 0.05 to 45;
  // outside that it ends without a message and the results stay. The lower bound also keeps t away
  // from 0.
  if (std::fabs(m_doAngle) < 0.05 || std::fabs(m_doAngle) > 45) return;
  const double e = (m_doYDownDiameter - m_doDownDiameter) * 0.5;
  const double t = std::tan(m_doAngle * kPi / 180.0);
  // Kept in a local until it is checked, so a refusal does not touch m_doCalcH2.
  const double doCalcH2 = m_doH2 - e / t;
  // A corrected base plane of 0 leaves no elevation to correct: refuse instead of dividing by it.
  if (std::fabs(doCalcH2) < 1e-9) {
    ReportConeCalc(ConeCalcStatus::kErrElevation);
    return;
  }
  m_doCalcH2 = doCalcH2;
  // Uses the corrected base plane, so it has to come after the assignment above.
  m_doCalcH1 = (e * m_doH1 / m_doCalcH2) / t + m_doH1;
  UpdateData(FALSE);
}

void CDlgCmdConeCalc_H1orH2_ByOneCone::OnApply() {
  SaveToIni();
  // The null pointer protects the other taper default, which belongs to the page running in the
  // other mode.
  if (m_nMode == 1)
    ApplyTaperDefaults(&m_doCalcH1, nullptr);
  else
    ApplyTaperDefaults(nullptr, &m_doCalcH2);
}

// Picture 1089 has an entry in the message map, but a click on it changes nothing.
void CDlgCmdConeCalc_H1orH2_ByOneCone::OnSeparator() {}

// ---- two angles ----

IMPLEMENT_DYNAMIC(CDlgCmdConeCalc_H1_ByTwoAngle, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdConeCalc_H1_ByTwoAngle, CDialog)
  ON_BN_CLICKED(1, OnCalc)
  ON_BN_CLICKED(365, OnApply)
END_MESSAGE_MAP()

CDlgCmdConeCalc_H1_ByTwoAngle::CDlgCmdConeCalc_H1_ByTwoAngle(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {
  EnsureTemplates(nIDTemplate);
}

void CDlgCmdConeCalc_H1_ByTwoAngle::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_ConeField(pDX, 366, m_doH1, ConeField::Elevation);
  DDX_ConeField(pDX, 384, m_doAngleA, ConeField::TangentAngle);
  // The actual angle sits in field 368, the number the one-cone page uses for the thickness;
  // control ids need to be unique only within one page.
  DDX_ConeField(pDX, 368, m_doAngleB, ConeField::TangentAngle);
  DDX_ConeField(pDX, 374, m_doCalcH1, ConeField::Result);
}

BOOL CDlgCmdConeCalc_H1_ByTwoAngle::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadFromIni();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCmdConeCalc_H1_ByTwoAngle::LoadFromIni() { LoadKeys(this, kTwoAngleKeys); }
void CDlgCmdConeCalc_H1_ByTwoAngle::SaveToIni() { SaveKeys(this, kTwoAngleKeys); }

void CDlgCmdConeCalc_H1_ByTwoAngle::OnCalc() {
  if (!UpdateData(TRUE)) return;
  // An actual angle of 0 or 90 degrees has no usable tangent: refuse with the angle message.
  const double tb = std::tan(m_doAngleB * kPi / 180.0);
  const double cb = std::cos(m_doAngleB * kPi / 180.0);
  // Two tests are needed: at 0 degrees the tangent vanishes, while at 90 rounding gives a huge
  // finite tangent and only the cosine shows the problem.
  if (std::fabs(tb) < 1e-9 || std::fabs(cb) < 1e-9) {
    ReportConeCalc(ConeCalcStatus::kErrConeAngle);
    return;
  }
  // With H1 300, a set angle of 6 and an actual angle of 6.1, the ratio of the tangents is about
  // 0.9835 and H1 becomes about 295.05.
  m_doCalcH1 = std::tan(m_doAngleA * kPi / 180.0) / tb * m_doH1;
  UpdateData(FALSE);
}

void CDlgCmdConeCalc_H1_ByTwoAngle::OnApply() {
  SaveToIni();
  // This page computes no base plane, so the H2 default is left alone.
  ApplyTaperDefaults(&m_doCalcH1, nullptr);
}

// ---- two cones: laid out, never shown, does nothing ----

IMPLEMENT_DYNAMIC(CDlgCmdConeCalc_H_ByTwoCone, CDialog)

BEGIN_MESSAGE_MAP(CDlgCmdConeCalc_H_ByTwoCone, CDialog)
  ON_BN_CLICKED(1, OnCalc)
  ON_BN_CLICKED(365, OnApply)
END_MESSAGE_MAP()

CDlgCmdConeCalc_H_ByTwoCone::CDlgCmdConeCalc_H_ByTwoCone(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent) {
  EnsureTemplates(nIDTemplate);
}

void CDlgCmdConeCalc_H_ByTwoCone::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
// Even empty, this handler matters: without it button 1 would reach CDialog's OnOK and end the
// page.
void CDlgCmdConeCalc_H_ByTwoCone::OnCalc() {}
void CDlgCmdConeCalc_H_ByTwoCone::OnApply() {}
