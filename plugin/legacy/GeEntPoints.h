// The first and last point of a planar kernel element in its direction of travel.
#pragma once
#include "plugin/geometry/GeEnt2d.h"

namespace legacy {
inline AcGePoint2d GeStartOf(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetStartPoint(x, y);
  return {x, y};
}
inline AcGePoint2d GeEndOf(CGeEnt2d* e) {
  double x = 0, y = 0;
  e->GetEndPoint(x, y);
  return {x, y};
}
}  // namespace legacy
