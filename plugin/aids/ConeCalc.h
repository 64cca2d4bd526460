// The cone computation shared by the cone and taper calculators: from a test cone cut with the
// machine's elevation H1 and base plane H2 and measured in Y, the corrected H1 and H2. Also the
// files the calculators keep their values in and the taper-path defaults they apply.
#pragma once
#include "platform/mfc/mfc.h"

// One measured test cone; lengths in mm, the one-side angle in degrees (negative: widening upwards).
struct ConeMeasure {
  double doH1;
  double doH2;
  double doh;
  double doAngle;
  double doDownDiameter;
  double doYDownDiameter;
  double doYUpDiameter;
};

enum class ConeCalcStatus { kOk, kErrElevation, kErrConeAngle, kErrYDiameterThickness };

// Corrects H1 and H2 from the cone; on a refusal the results are left as they are.
ConeCalcStatus CalcOneCone(const ConeMeasure& m, double* pdoCalcH1, double* pdoCalcH2);
// Shows the string set's message of a refusal (nothing for kOk).
void ReportConeCalc(ConeCalcStatus status);
// The top diameter of a cone; false (with the cone-angle message) when |angle| < 0.1.
bool CalcUpDiameter(double doDownDiameter, double doh, double doAngle, double* pdoUpDiameter);

// VoskArx.INI in the module folder, and the one in the Plugin folder below the data folder.
CString ConeCalcModuleIni();
CString ConeCalcDataIni();
// A value of a calculator section: read with its default into 128 bytes and atof; written "%f".
double ReadConeValue(const CString& strFile, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault);
void WriteConeValue(const CString& strFile, LPCTSTR pszSection, LPCTSTR pszKey, double value);
// Writes the taper-path defaults m_zd_doH1 / m_zd_doH2 ("%.3f") of the module folder's file;
// a null pointer leaves that key alone.
void ApplyTaperDefaults(const double* pdoH1, const double* pdoH2);
