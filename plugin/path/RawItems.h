// Small helpers of the pass records: a value filed as one raw block of bytes, and a point moved by
// a transform in the plane z = 0 with its own z kept.
#pragma once
#include "platform/cad/cad.h"

template <typename T>
inline void PutRaw(AcDbDwgFiler* filer, const T& value) {
  filer->writeBytes(&value, sizeof(T));
}
template <typename T>
inline void GetRaw(AcDbDwgFiler* filer, T& value) {
  filer->readBytes(&value, sizeof(T));
}

// x and y transformed as the point (x, y, 0).
inline void TransformXYInPlane(double& x, double& y, const AcGeMatrix3d& xform) {
  AcGePoint3d p(x, y, 0.0);
  p.transformBy(xform);
  x = p.x;
  y = p.y;
}
