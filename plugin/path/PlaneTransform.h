// A point of a pass record moved by a transform in the plane z = 0, its own z kept.
#pragma once
#include "platform/cad/cad.h"

// x and y transformed as the point (x, y, 0).
inline void TransformXYInPlane(double& x, double& y, const AcGeMatrix3d& xform) {
  AcGePoint3d p(x, y, 0.0);
  p.transformBy(xform);
  x = p.x;
  y = p.y;
}
