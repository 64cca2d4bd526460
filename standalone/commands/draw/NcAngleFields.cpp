/*
 * Keeps two dialog fields showing one angle in degrees and radians. Both directions go through the
 * same read, convert and write-back step, which leaves the other field alone when the input or the
 * result is unusable.
 */
#include "standalone/commands/draw/NcAngleFields.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;

double Convert(double from, double mul, double div) {
  const double to = from * mul / div;
  // For 1e308 degrees the product with pi overflows, while dividing by 180 first gives about
  // 1.745e306.
  return std::isinf(to) && std::isfinite(from) ? from / div * mul : to;
}

// Reads one field into its value; when it parses and the other value, computed from it, is finite,
// that value is written out.
void Follow(CWnd* pDialog, int fromId, double& from, int toId, double& to, double mul, double div) {
  CDataExchange in(pDialog, TRUE);
  DDX_Text(&in, fromId, from);
  if (in.m_bFailed) return;
  const double converted = Convert(from, mul, div);
  if (!std::isfinite(converted)) return;
  to = converted;
  CDataExchange out(pDialog, FALSE);
  DDX_Text(&out, toId, to);
}
}  // namespace

double NcDegreesToRadians(double degrees) { return Convert(degrees, kPi, 180.0); }
double NcRadiansToDegrees(double radians) { return Convert(radians, 180.0, kPi); }

void NcAngleFromDegrees(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians) {
  Follow(pDialog, degreesId, degrees, radiansId, radians, kPi, 180.0);
}

void NcAngleFromRadians(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians) {
  Follow(pDialog, radiansId, radians, degreesId, degrees, 180.0, kPi);
}

void NcExchangeAngle(CDataExchange* pDX, int degreesId, int radiansId, double& degrees, double& radians) {
  DDX_Text(pDX, degreesId, degrees);
  DDX_Text(pDX, radiansId, radians);
  // Must directly follow the exchange of the radians field: on failure the framework returns the
  // focus to the last edit field exchanged.
  DDV_MinMaxDouble(pDX, radians, -kNcMaxRadians, kNcMaxRadians);
}
