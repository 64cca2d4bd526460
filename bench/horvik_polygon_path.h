// The wire path of Horvik's path benchmarks: a closed polygon of n lines about 1 mm long round a
// circle (less `inset`), entered by a lead-in line from the wire hole 2 mm outside its first vertex.
#pragma once
#include <cmath>

#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/path/AcDbPath.h"

inline void MakePolygonPath(CAcDbPath& path, int n, double inset = 0.0) {
  CAcGePath2d& c = *path.GetGePath();
  const double R = n / (2.0 * M_PI) - inset;
  CAcGePoint2d at(R + 2.0, 0.0);
  for (int i = 0; i <= n; ++i) {
    const double a = 2.0 * M_PI * (i % n) / n;
    const CAcGePoint2d to(R * std::cos(a), R * std::sin(a));
    auto* line = new CAcGeLine2d(at, to);
    if (c.AddCurve(line) < 0) delete line;
    at = to;
  }
  c.SetClosed(TRUE);
}
