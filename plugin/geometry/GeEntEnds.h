// The start and end point of an element as plane points.
#pragma once
#include "plugin/geometry/GeEnt2d.h"

inline AcGePoint2d EntStartPoint(CGeEnt2d* e) {
  double x, y;
  e->GetStartPoint(x, y);
  return AcGePoint2d(x, y);
}
inline AcGePoint2d EntEndPoint(CGeEnt2d* e) {
  double x, y;
  e->GetEndPoint(x, y);
  return AcGePoint2d(x, y);
}
