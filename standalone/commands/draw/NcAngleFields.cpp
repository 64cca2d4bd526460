#include "standalone/commands/draw/NcAngleFields.h"

namespace {
constexpr double kPi = 3.141592653589793;

// Reads one field into its value; on success the other value, computed from it, is written out.
void Follow(CWnd* pDialog, int fromId, double& from, int toId, double& to, double mul, double div) {
  CDataExchange in(pDialog, TRUE);
  DDX_Text(&in, fromId, from);
  if (in.m_bFailed) return;
  to = from * mul / div;
  CDataExchange out(pDialog, FALSE);
  DDX_Text(&out, toId, to);
}
}  // namespace

void NcAngleFromDegrees(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians) {
  Follow(pDialog, degreesId, degrees, radiansId, radians, kPi, 180.0);
}

void NcAngleFromRadians(CWnd* pDialog, int degreesId, int radiansId, double& degrees, double& radians) {
  Follow(pDialog, radiansId, radians, degreesId, degrees, 180.0, kPi);
}
