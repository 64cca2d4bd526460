// The contour of the taper path benchmarks: a closed, counter-clockwise regular polygon of n lines
// round the origin, radius 100, started and ended at (100, 0).
#pragma once
#include <cmath>

#include "platform/cad/AcDbLine.h"
#include "plugin/path/AcDbPath.h"

inline void Polygon(CAcDbPath& path, int n) {
  const double step = 2.0 * 3.14159265358979323846 / n;
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d a(100.0 * std::cos(i * step), 100.0 * std::sin(i * step), 0.0);
    const AcGePoint3d b(100.0 * std::cos((i + 1) * step), 100.0 * std::sin((i + 1) * step), 0.0);
    path.AddCurve(new AcDbLine(a, b), true);
  }
  path.m_ptStart = path.m_ptEnd = AcGePoint3d(100.0, 0.0, 0.0);
}
