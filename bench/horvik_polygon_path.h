// The wire paths of Horvik's path benchmarks: a closed polygon of n lines about 1 mm long round a
// circle (less `inset`), entered by a lead-in line from the wire hole 2 mm outside its first vertex;
// or a gear of n members about 5 mm long (a quarter of n teeth, each a flank up, a tip arc, a flank
// down and a root arc, where lines meet arcs at every member's end). With tipBulge, each tip arc
// bulges that much beyond the tip circle in its middle: a small arc (about 7 mm at 1.5) that the
// flanks meet at a corner. With notch, each root arc has a notch that wide and 0.5 deep cut square
// into its middle.
#pragma once
#include <algorithm>
#include <cmath>

#include "standalone/model/AcGeArc2d.h"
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

inline void MakeGearPath(CAcGePath2d& c, int n, double tipBulge = 0.0, double notch = 0.0) {
  const int teeth = std::max(2, n / 4);
  const double root = teeth * 20 / (2.0 * M_PI), tip = root + 5.0, pitch = 2.0 * M_PI / teeth;
  auto at = [](double r, double a) { return CAcGePoint2d(r * std::cos(a), r * std::sin(a)); };
  CAcGePoint2d from = at(root + 0.5, -0.5 * pitch);
  auto add = [&](CAcGeCurve2d* curve, const CAcGePoint2d& to) {
    if (c.AddCurve(curve) < 0) delete curve;
    from = to;
  };
  const CAcGePoint2d start = at(root, -0.3 * pitch);
  add(new CAcGeLine2d(from, start), start);
  for (int k = 0; k < teeth; ++k) {
    const double m = k * pitch;
    const CAcGePoint2d up = at(tip, m - 0.2 * pitch), down = at(tip, m + 0.2 * pitch);
    const CAcGePoint2d back = at(root, m + 0.3 * pitch), next = k + 1 < teeth ? at(root, m + 0.7 * pitch) : start;
    add(new CAcGeLine2d(from, up), up);
    add(new CAcGeArc2d(up, at(tip + tipBulge, m), down), down);
    add(new CAcGeLine2d(from, back), back);
    if (notch > 0) {
      // The root arc to the notch's first wall, down it, across its floor, up the other wall, on
      // along the arc.
      const double half = std::asin(notch / 2 / root), mid = m + 0.5 * pitch;
      const CAcGePoint2d in = at(root, mid - half), out = at(root, mid + half);
      const CAcGePoint2d floorIn = at(std::hypot(root * std::cos(half) - 0.5, notch / 2), mid - std::atan2(notch / 2, root * std::cos(half) - 0.5));
      const CAcGePoint2d floorOut = at(std::hypot(root * std::cos(half) - 0.5, notch / 2), mid + std::atan2(notch / 2, root * std::cos(half) - 0.5));
      add(new CAcGeArc2d(back, at(root, (m + 0.3 * pitch + mid - half) / 2), in), in);
      add(new CAcGeLine2d(from, floorIn), floorIn);
      add(new CAcGeLine2d(from, floorOut), floorOut);
      add(new CAcGeLine2d(from, out), out);
      add(new CAcGeArc2d(out, at(root, (mid + half + m + 0.7 * pitch) / 2), next), next);
      continue;
    }
    add(new CAcGeArc2d(back, at(root, m + 0.5 * pitch), next), next);
  }
  c.SetClosed(TRUE);
}
inline void MakeGearPath(CAcDbPath& path, int n, double tipBulge = 0.0, double notch = 0.0) {
  MakeGearPath(*path.GetGePath(), n, tipBulge, notch);
}
