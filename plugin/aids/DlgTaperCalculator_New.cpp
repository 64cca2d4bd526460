/*
 * Corrects two taper test cones and averages their results. Both cones run through the same
 * functions, and a Cone table supplies the members, ini section and control ids in which they
 * differ. OnInitDialog loads the stored values, OnCalc computes both cones and then the means, and
 * OnApply stores the values and hands the means to ApplyTaperDefaults. Members, keys, control ids
 * and field kinds are matched by index alone, so their orders must agree.
 */
#include "plugin/aids/DlgTaperCalculator_New.h"

#include <cmath>

#include "plugin/aids/ConeCalc.h"

namespace {
using Dlg = CDlgTaperCalculator_New;

// The members of one cone, in the order of its keys.
struct Cone {
  const char* section;
  const char* suffix;
  // Entries 0 to 7 have a control on the dialog; 8 and 9 hold the corrected heights, which are
  // stored in the ini file but shown only through the means.
  double Dlg::*values[10];  // H1, H2, h, angle, D, up D, Yd, Yu, calc H1, calc H2
  int downDiameterId, upDiameterId;
};

const Cone kPos = {"DefaultConeCalc_Pos", "_Pos",
                   {&Dlg::m_doH1_Pos, &Dlg::m_doH2_Pos, &Dlg::m_doh_Pos, &Dlg::m_doAngle_Pos, &Dlg::m_doDownDiameter_Pos,
                    &Dlg::m_doUpDiameter_Pos, &Dlg::m_doYDownDiameter_Pos, &Dlg::m_doYUpDiameter_Pos,
                    &Dlg::m_doCalcH1_Pos, &Dlg::m_doCalcH2_Pos},
                   307, 308};
const Cone kNeg = {"DefaultConeCalc_Neg", "_Neg",
                   {&Dlg::m_doH1_Neg, &Dlg::m_doH2_Neg, &Dlg::m_doh_Neg, &Dlg::m_doAngle_Neg, &Dlg::m_doDownDiameter_Neg,
                    &Dlg::m_doUpDiameter_Neg, &Dlg::m_doYDownDiameter_Neg, &Dlg::m_doYUpDiameter_Neg,
                    &Dlg::m_doCalcH1_Neg, &Dlg::m_doCalcH2_Neg},
                   377, 378};
// Entry i names the value at values[i]; a changed order would load stored numbers into the wrong
// members.
const char* const kKeys[10] = {"doH1", "doH2", "doh", "doAngle", "doDownDiameter", "doUpDiameter", "doYDownDiameter",
                               "doYUpDiameter", "doCalcH1", "doCalcH2"};

// For kPos and i = 0 the key is m_ConeCalc_H_ByOneCone_doH1_Pos.
CString KeyOf(const Cone& c, int i) {
  CString strKey;
  strKey.Format("m_ConeCalc_H_ByOneCone_%s%s", kKeys[i], c.suffix);
  return strKey;
}

bool CalcCone(Dlg* dlg, const Cone& c) {
  if (!dlg->UpdateData(TRUE)) return false;
  auto v = [&](int i) -> double& { return dlg->*c.values[i]; };
  // Index 5, the top diameter, is left out because it is derived from the other inputs.
  const ConeMeasure m = {v(0), v(1), v(2), v(3), v(4), v(6), v(7)};
  const ConeCalcStatus status = CalcOneCone(m, &v(8), &v(9));
  ReportConeCalc(status);
  if (status != ConeCalcStatus::kOk) return false;
  dlg->UpdateData(FALSE);
  return true;
}

void ChangeDownDiameter(Dlg* dlg, const Cone& c) {
  if (!dlg->UpdateData(TRUE)) return;
  double& up = dlg->*c.values[5];
  // When no top diameter can be computed, the field keeps its text.
  if (!CalcUpDiameter(dlg->*c.values[4], dlg->*c.values[2], dlg->*c.values[3], &up)) return;
  CString strValue;
  strValue.Format("%f", up);
  // Writes this one control, since UpdateData(FALSE) would also rewrite the field being typed in.
  dlg->SetDlgItemText(c.upDiameterId, strValue);
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgTaperCalculator_New, CDialog)

BEGIN_MESSAGE_MAP(CDlgTaperCalculator_New, CDialog)
  ON_BN_CLICKED(3, OnCalc)
  ON_BN_CLICKED(365, OnApply)
  ON_EN_CHANGE(307, OnChangeDownDiameterPos)
  ON_EN_CHANGE(377, OnChangeDownDiameterNeg)
END_MESSAGE_MAP()

CDlgTaperCalculator_New::CDlgTaperCalculator_New(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplate_TaperCalculator();
}

void CDlgTaperCalculator_New::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Listed in the order of values[0] to values[7].
  const int posIds[8] = {304, 367, 305, 306, 307, 308, 309, 310};
  const int negIds[8] = {373, 374, 375, 376, 377, 378, 379, 1039};
  // The top diameters (the sixth value of each cone) are computed and shown only.
  const ConeField fields[8] = {ConeField::MeasuredElevation, ConeField::BasePlane, ConeField::Thickness,
                               ConeField::Angle,             ConeField::Diameter,  ConeField::Diameter,
                               ConeField::Diameter,          ConeField::Diameter};
  for (const Cone* c : {&kPos, &kNeg}) {
    const int* ids = c == &kPos ? posIds : negIds;
    for (int i = 0; i < 8; ++i) {
      if (i == 5) DDX_Text(pDX, ids[i], this->*c->values[i]);
      else DDX_ConeField(pDX, ids[i], this->*c->values[i], fields[i]);
    }
  }
  DDX_ConeField(pDX, 380, m_doResultH1, ConeField::Result);
  DDX_ConeField(pDX, 381, m_doResultH2, ConeField::Result);
}

BOOL CDlgTaperCalculator_New::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base class has already filled the controls from the zero members, so the loaded values
  // need the second exchange below.
  LoadFromIni();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgTaperCalculator_New::SetMeans() {
  // Corrected heights of 100.2 and 100.4 give 100.3.
  m_doResultH1 = (m_doCalcH1_Pos + m_doCalcH1_Neg) / 2;
  m_doResultH2 = (m_doCalcH2_Pos + m_doCalcH2_Neg) / 2;
}

void CDlgTaperCalculator_New::LoadFromIni() {
  const CString strFile = ConeCalcDataIni();
  for (const Cone* c : {&kPos, &kNeg})
    for (int i = 0; i < 10; ++i) this->*c->values[i] = ReadConeValue(strFile, c->section, KeyOf(*c, i), "0");
  // The means have no keys of their own and are formed again from the loaded results.
  SetMeans();
}

void CDlgTaperCalculator_New::SaveToIni() {
  const CString strFile = ConeCalcDataIni();
  for (const Cone* c : {&kPos, &kNeg})
    for (int i = 0; i < 10; ++i) WriteConeValue(strFile, c->section, KeyOf(*c, i), this->*c->values[i]);
}

bool CDlgTaperCalculator_New::CalcPositive() { return CalcCone(this, kPos); }
bool CDlgTaperCalculator_New::CalcNegative() { return CalcCone(this, kNeg); }

void CDlgTaperCalculator_New::OnCalc() {
  // Two separate calls, because joining them with && would skip the second cone when the first one
  // fails.
  const bool bPos = CalcPositive();
  const bool bNeg = CalcNegative();
  // A cone that stopped keeps older results: those do not enter the means.
  if (bPos && bNeg) SetMeans();
  UpdateData(FALSE);
}

void CDlgTaperCalculator_New::OnChangeDownDiameterPos() { ChangeDownDiameter(this, kPos); }
void CDlgTaperCalculator_New::OnChangeDownDiameterNeg() { ChangeDownDiameter(this, kNeg); }

void CDlgTaperCalculator_New::OnApply() {
  // Two results near zero count as not calculated, the state the members start in. One of them
  // above the limit is enough: 0.5 and 0 pass.
  if (std::fabs(m_doCalcH1_Pos) <= 0.0001 && std::fabs(m_doCalcH2_Pos) <= 0.0001) {
    AfxMessageBox("请首先计算正锥的标高与基面！");
    return;
  }
  if (std::fabs(m_doCalcH1_Neg) <= 0.0001 && std::fabs(m_doCalcH2_Neg) <= 0.0001) {
    AfxMessageBox("请首先计算倒锥的标高与基面！");
    return;
  }
  SaveToIni();
  ApplyTaperDefaults(&m_doResultH1, &m_doResultH2);
}
