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

// The kinds of the calculators' number fields and their ranges: the guide-wheel distances of the
// taper path (the one-cone computation refuses an elevation below 1 mm with its own message), the
// workpiece's thickness, the taper path's angle (|angle| below 0.1 is the computation's own
// message), an angle whose tangent the page divides by (a right angle is the page's own message),
// the measured diameters, and results of any size whose "%f" text stays within the 128 characters
// the files are read with. (The top diameter is computed and shown only.)
enum class ConeField { Elevation, MeasuredElevation, BasePlane, Thickness, Angle, TangentAngle, Diameter, Result };
// A field's number exchanged as a double, refused beyond its range with the range message.
void DDX_ConeField(CDataExchange* pDX, int nIDC, double& value, ConeField field);

// VoskArx.INI in the module folder, and the one in the Plugin folder below the data folder.
CString ConeCalcModuleIni();
CString ConeCalcDataIni();
// A value of a calculator section: read with its default into 128 bytes and atof; written "%f".
double ReadConeValue(const CString& strFile, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault);
void WriteConeValue(const CString& strFile, LPCTSTR pszSection, LPCTSTR pszKey, double value);
// Writes the taper-path defaults m_zd_doH1 / m_zd_doH2 ("%.3f") of the module folder's file;
// a null pointer leaves that key alone.
void ApplyTaperDefaults(const double* pdoH1, const double* pdoH2);
