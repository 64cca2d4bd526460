/*
 * Turns a measured test cone into corrected guide distances and carries the numbers between dialog
 * fields, INI files and the taper defaults. CalcOneCone shows nothing itself: it returns a status,
 * which the caller hands to ReportConeCalc for the message. CalcUpDiameter, in contrast, reports
 * its own refusal.
 */
#include "plugin/aids/ConeCalc.h"

#include <cmath>
#include <cstdlib>

#include "plugin/core/LangStrings.h"

namespace {
constexpr double kPi = 3.141592653589793;
}

ConeCalcStatus CalcOneCone(const ConeMeasure& m, double* pdoCalcH1, double* pdoCalcH2) {
  if (m.doH1 < 1.0) return ConeCalcStatus::kErrElevation;
  if (std::fabs(m.doAngle) < 0.1) return ConeCalcStatus::kErrConeAngle;
  const double t = std::tan(m.doAngle * kPi / 180.0);
  double a = t * m.doH1;
  double beta;
  // The sign of the angle picks which end is subtracted from which, so a cone that really leans as
  // the angle says gives a positive beta. With angle 3, H1 220, H2 60, h 40, a bottom diameter of
  // 10 and measured diameters of 10.2 below and 6 above, tan(beta) is 0.0525, which gives H1 of
  // about 219.6 and H2 of about 58.0.
  if (a < 0) {
    beta = std::atan2((m.doYUpDiameter - m.doYDownDiameter) * 0.5, m.doh);
    a = -a;
  } else {
    beta = std::atan2((m.doYDownDiameter - m.doYUpDiameter) * 0.5, m.doh);
  }
  // Equal measured diameters give a beta of 0, whose tangent is the divisor of both results.
  if (std::fabs(beta) < 1e-6) return ConeCalcStatus::kErrYDiameterThickness;
  const double tb = std::tan(beta);
  *pdoCalcH1 = a / tb;
  const double lower = t * m.doH2 + m.doDownDiameter * 0.5;
  *pdoCalcH2 = m.doAngle > 0 ? (lower - m.doYDownDiameter * 0.5) / tb : (m.doYDownDiameter * 0.5 - lower) / tb;
  return ConeCalcStatus::kOk;
}

void DDX_ConeField(CDataExchange* pDX, int nIDC, double& value, ConeField field) {
  static const struct {
    double lo, hi;
    bool checkBelow;  // false: below lo is the computation's own message
  } kRanges[] = {
      {1.0, 2000.0, true},         // Elevation
      {1.0, 2000.0, false},        // MeasuredElevation
      {0.0, 500.0, true},          // BasePlane
      {0.0, 1000.0, true},         // Thickness
      {-60.0, 60.0, true},         // Angle
      {-90.0, 90.0, true},         // TangentAngle
      {0.0, 1000.0, true},         // Diameter
      {-1.0e100, 1.0e100, true},   // Result
  };
  // The enum value is the row number, so kRanges and ConeField must keep the same order.
  const auto& r = kRanges[static_cast<int>(field)];
  DDX_Text(pDX, nIDC, value);
  // The check has to follow its own DDX_Text directly: on failure MFC returns the focus to the
  // control exchanged last.
  if (value > r.hi || (r.checkBelow && value < r.lo)) DDV_MinMaxDouble(pDX, value, r.lo, r.hi);
}

void ReportConeCalc(ConeCalcStatus status) {
  switch (status) {
    case ConeCalcStatus::kOk: return;
    case ConeCalcStatus::kErrElevation: AfxMessageBox(g_pLangStrings->m_strErrElevation); return;
    case ConeCalcStatus::kErrConeAngle: AfxMessageBox(g_pLangStrings->m_strErrConeAngle); return;
    case ConeCalcStatus::kErrYDiameterThickness: AfxMessageBox(g_pLangStrings->m_strErrYDiameterThickness); return;
  }
}

// A positive angle narrows the cone upwards: 10 mm at the bottom, h 40 and angle 3 give about
// 5.81, angle -3 about 14.19.
bool CalcUpDiameter(double doDownDiameter, double doh, double doAngle, double* pdoUpDiameter) {
  if (std::fabs(doAngle) < 0.1) {
    ReportConeCalc(ConeCalcStatus::kErrConeAngle);
    return false;
  }
  *pdoUpDiameter = doDownDiameter + 2.0 * doh * std::tan(-doAngle * kPi / 180.0);
  return true;
}

CString ConeCalcModuleIni() {
  CString strFile;
  strFile.Format("%s\\VoskArx.INI", (LPCTSTR)g_pLangStrings->m_strArxPath);
  return strFile;
}

CString ConeCalcDataIni() { return g_pLangStrings->m_strDataPath + "\\Plugin\\VoskArx.INI"; }

double ReadConeValue(const CString& strFile, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault) {
  // The longest text the Result range allows, -1e100 written with "%f", takes 109 characters plus
  // the terminating null.
  char szBuf[128];
  GetPrivateProfileStringA(pszSection, pszKey, pszDefault, szBuf, sizeof(szBuf), strFile);
  return atof(szBuf);
}

void WriteConeValue(const CString& strFile, LPCTSTR pszSection, LPCTSTR pszKey, double value) {
  CString strValue;
  strValue.Format("%f", value);
  WritePrivateProfileStringA(pszSection, pszKey, strValue, strFile);
}

void ApplyTaperDefaults(const double* pdoH1, const double* pdoH2) {
  const CString strFile = ConeCalcModuleIni();
  CString strValue;
  if (pdoH1 != nullptr) {
    strValue.Format("%.3f", *pdoH1);
    WritePrivateProfileStringA("DefaultHFParam4Axis", "m_zd_doH1", strValue, strFile);
  }
  if (pdoH2 != nullptr) {
    strValue.Format("%.3f", *pdoH2);
    WritePrivateProfileStringA("DefaultHFParam4Axis", "m_zd_doH2", strValue, strFile);
  }
}
