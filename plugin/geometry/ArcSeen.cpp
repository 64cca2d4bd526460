#include "plugin/geometry/ArcSeen.h"

#include <cmath>

#include "plugin/geometry/GeTol.h"

namespace kesgeo {

bool ArcSeenAngles(const AcDbArc& arc, double& start, double& end) {
  start = arc.startAngle();
  end = arc.endAngle();
  if (!(std::fabs(arc.normal().z + 1.0) < 1e-6)) return false;
  // Mirrored in x: an angle a of the arc's own plane stands at pi - a seen from above, in [0, 2pi).
  const auto mirror = [](double a) { return a > kPi ? 3.0 * kPi - a : kPi - a; };
  const double ownStart = start;
  start = mirror(end);
  end = mirror(ownStart);
  return true;
}

}  // namespace kesgeo
