// The corners the excursion builders are checked on: a contour point P with the direction
// arriving there and the direction leaving it, and contour elements (lines or arcs) that meet
// at P with those directions.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "plugin/curvetools/tests/CurveTestUtil.h"

namespace curvetest {

struct CornerCase {
  const char* name;
  AcGePoint2d p;
  double a1, a2;  // polar angles of the arriving and the leaving direction
  bool arcs;      // the contour elements are arcs (else lines)
};

inline AcGeVector2d Dir(double a) { return AcGeVector2d(std::cos(a), std::sin(a)); }

// Straight point, right-angle turns both ways, a 20° spike, an oblique corner, and the same
// corners between arcs.
inline const std::vector<CornerCase>& Corners() {
  static const std::vector<CornerCase> cases = {
      {"straight", {0, 0}, 0.0, 0.0, false},
      {"left90", {0, 0}, 0.0, kPi / 2, false},
      {"right90", {0, 0}, 0.0, -kPi / 2, false},
      {"spike20", {1, -2}, 0.0, kPi - 20.0 * kPi / 180.0, false},
      {"oblique", {3, 2}, kPi / 6, 100.0 * kPi / 180.0, false},
      {"left90arcs", {0, 0}, 0.0, kPi / 2, true},
      {"right90arcs", {0, 0}, 0.0, -kPi / 2, true},
      {"spike20arcs", {1, -2}, -0.3, kPi - 20.0 * kPi / 180.0 - 0.3, true},
  };
  return cases;
}

// The incoming element ends at P along t1, the outgoing one starts at P along t2: lines of
// length 10, or arcs of radius 12 and a sweep of one radian (the incoming arc turning left,
// the outgoing one right).
inline CGeEnt2d* Incoming(const CornerCase& c) {
  const AcGeVector2d t = Dir(c.a1);
  if (!c.arcs) return CCurveHelper::NewLine2d(c.p - t * 10.0, c.p);
  const AcGePoint2d centre = c.p + AcGeVector2d(-t.y, t.x) * 12.0;
  const double end = std::atan2(c.p.y - centre.y, c.p.x - centre.x);
  return CCurveHelper::NewArc2d(centre, 12.0, end - 1.0, end, true);
}
inline CGeEnt2d* Outgoing(const CornerCase& c) {
  const AcGeVector2d t = Dir(c.a2);
  if (!c.arcs) return CCurveHelper::NewLine2d(c.p, c.p + t * 10.0);
  const AcGePoint2d centre = c.p + AcGeVector2d(t.y, -t.x) * 12.0;
  const double start = std::atan2(c.p.y - centre.y, c.p.x - centre.x);
  return CCurveHelper::NewArc2d(centre, 12.0, start - 1.0, start, false);
}

// Distance from a point to the infinite line through p along the unit direction t.
inline double DistToLine(const AcGePoint2d& q, const AcGePoint2d& p, const AcGeVector2d& t) {
  return std::fabs((q.x - p.x) * t.y - (q.y - p.y) * t.x);
}

}  // namespace curvetest
