// Intersections: a table of cases with the counts and points expected, and every returned
// point checked to lie on both entities.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "plugin/legacy/EntIntersect2d.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

using namespace legtest;

namespace {

// How far a point lies from an entity taken as the intersection routine takes it.
using Dist = std::function<double(const CPoint2d&)>;
// The lambda owns a copy of the line and is mutable because DistanceTo stores the line's equation
// in the entity, which a const capture would not allow.
Dist OnInfiniteLine(CEntLine2d l) {
  return [l](const CPoint2d& p) mutable { return l.DistanceTo(p); };
}
Dist OnSegment(CEntLine2d l) {
  // Unlike the infinite line above, a point beyond either end is measured to that end, so a hit
  // outside the segment shows up as a distance.
  return [l](const CPoint2d& p) { return DistToSegment(p, l.m_ptStart, l.m_ptEnd); };
}
Dist OnCircle(CPoint2d c, double r) {
  return [c, r](const CPoint2d& p) { return std::fabs(p.DistanceTo(c) - r); };
}
// A point outside the arc's span gets 1e9, which fails the 1e-9 check. Inside the span the radius
// error is still measured, because IsPointOn accepts points up to a coarser tolerance.
Dist OnArc(const CEntArc2d& a) {
  return [a](const CPoint2d& p) { return a.IsPointOn(p) ? std::fabs(p.DistanceTo(a.m_ptCenter) - a.GetRadius()) : 1e9; };
}

// One row of the table: run writes up to two points and returns how many are real. Rows that
// expect no hit leave on1 and on2 empty, since these are called just for the points counted.
struct Case {
  std::string name;
  std::function<int(CPoint2d&, CPoint2d&)> run;
  int count;
  std::vector<CPoint2d> expected;
  Dist on1, on2;
};

// s75 is the x where y = 0.5 cuts the unit circle, sqrt(1 - 0.25), and s5 is the coordinate of its
// 45 degree point.
const double s75 = std::sqrt(0.75), s5 = std::sqrt(0.5);

// The lambdas capture by value because they run after this function has returned. The arcs sit in
// shared pointers, so each copied lambda keeps its arc alive.
std::vector<Case> Cases() {
  // As infinite lines seg1 and seg2 would meet at (2,0), but seg1 ends at x = 1, so the segment
  // routine has to answer 0.
  CEntLine2d y0(0, 0, 10, 0), x5(5, -1, 5, 1), par(10, 2, 0, 2), seg1(0, 0, 1, 0), seg2(2, -1, 2, 1);
  CEntLine2d x1(1, -3, 1, 3), yHalf(-3, 0.5, 3, 0.5), diag(-2, -2, 2, 2), far(-3, 5, 3, 5);
  CEntLine2d cross1(0, 0, 2, 2), cross2(0, 2, 2, 0);
  CEntCircle2d unit({0, 0}, 1), unitRight({1, 0}, 1), big({0, 0}, 5);
  std::shared_ptr<CEntArc2d> quarter(Arc({0, 0}, 1, 0, 90, ARC_CCW));
  // The line y = x cuts the circle at 45 and 225 degrees. This arc holds just the second, which
  // must then be returned in the first slot.
  std::shared_ptr<CEntArc2d> lower(Arc({0, 0}, 1, 180, 360, ARC_CCW));
  // This is the left half of the circle about (1,0). The full circles meet at (0.5, s75) and (0.5,
  // -s75); both lie on this half, but the lower one is outside the quarter arc, so one point
  // remains.
  std::shared_ptr<CEntArc2d> arcB(Arc({1, 0}, 1, 90, 270, ARC_CCW));
  return {
      {"lines y=0, x=5", [=](CPoint2d& p, CPoint2d&) mutable { return CEntIntersect2d().IntersectLines(p, y0, x5); },
       1, {{5, 0}}, OnInfiniteLine(y0), OnInfiniteLine(x5)},
      {"parallel lines, opposite directions",
       [=](CPoint2d& p, CPoint2d&) mutable { return CEntIntersect2d().IntersectLines(p, y0, par); }, 0, {{0, 0}}, {}, {}},
      {"segments that miss", [=](CPoint2d& p, CPoint2d&) mutable { return CEntIntersect2d().IntersectSegments(p, seg1, seg2); },
       0, {{0, 0}}, {}, {}},
      {"segments that cross", [=](CPoint2d& p, CPoint2d&) { return CEntIntersect2d().IntersectSegmentsCopy(p, cross1, cross2); },
       1, {{1, 1}}, OnSegment(cross1), OnSegment(cross2)},
      {"vertical tangent x=1", [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectLineCircle(p, q, unit, x1); },
       1, {{1, 0}, {0, 0}}, OnInfiniteLine(x1), OnCircle({0, 0}, 1)},
      {"horizontal tangent y=1",
       [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectLineCircle(p, q, unit, CEntLine2d(-2, 1, 2, 1)); },
       1, {{0, 1}, {0, 0}}, OnInfiniteLine(CEntLine2d(-2, 1, 2, 1)), OnCircle({0, 0}, 1)},
      {"line y=0.5 through the unit circle",
       [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectLineCircle(p, q, unit, yHalf); }, 2,
       {{s75, 0.5}, {-s75, 0.5}}, OnInfiniteLine(yHalf), OnCircle({0, 0}, 1)},
      {"line missing a circle", [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectLineCircle(p, q, unit, far); },
       0, {{0, 0}, {0, 0}}, {}, {}},
      {"two unit circles", [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectCircles(p, q, unit, unitRight); },
       2, {{0.5, s75}, {0.5, -s75}}, OnCircle({0, 0}, 1), OnCircle({1, 0}, 1)},
      {"nested circles", [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectCircles(p, q, unit, big); }, 0,
       {{0, 0}, {0, 0}}, {}, {}},
      {"quarter arc against y=x", [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectLineArc(p, q, *quarter, diag); },
       1, {{s5, s5}, {0, 0}}, OnInfiniteLine(diag), OnArc(*quarter)},
      {"lower half against y=x, second point kept",
       [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectLineArc(p, q, *lower, diag); }, 1,
       {{-s5, -s5}, {0, 0}}, OnInfiniteLine(diag), OnArc(*lower)},
      {"segment too short for the arc",
       [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectSegmentArcCopy(p, q, *quarter, CEntLine2d(0, 0, 0.5, 0.5)); },
       0, {{0, 0}, {0, 0}}, {}, {}},
      {"segment through the arc",
       [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectSegmentArcCopy(p, q, *quarter, cross1); }, 1,
       {{s5, s5}, {0, 0}}, OnSegment(cross1), OnArc(*quarter)},
      {"two arcs", [=](CPoint2d& p, CPoint2d& q) { return CEntIntersect2d().IntersectArcsCopy(p, q, *quarter, *arcB); }, 1,
       {{0.5, s75}, {0, 0}}, OnArc(*quarter), OnArc(*arcB)},
  };
}

TEST(LegacyIntersect, CaseTable) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The start value (9,9) matches no expected point, so an expected (0,0) proves that the
    // routine reset a slot it did not use.
    CPoint2d p1(9, 9), p2(9, 9);
    const int n = c.run(p1, p2);
    EXPECT_EQ(n, c.count);
    const CPoint2d got[2] = {p1, p2};
    // This runs over the expected points and not over n, so the slots left over after a miss or a
    // single hit are compared too where the row lists them.
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-9) << "point " << i;
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-9) << "point " << i;
    }
    // The loop must stop at n: with no hits on1 and on2 may be empty, and calling an empty
    // std::function throws.
    for (int i = 0; i < n; ++i) {
      EXPECT_LT(c.on1(got[i]), 1e-9) << "point " << i << " off the first entity";
      EXPECT_LT(c.on2(got[i]), 1e-9) << "point " << i << " off the second entity";
    }
  }
}

TEST(LegacyIntersect, ArcWithoutRadiusGetsItsMeanRadius) {
  std::unique_ptr<CEntArc2d> a(Arc({0, 0}, 2, 0, 90, ARC_CCW));
  // With the radius cleared, the routine has to work it out from the centre and the arc's ends,
  // and it writes the result, 2, back into the arc passed in.
  a->m_doRadius = 0;
  CPoint2d p, q;
  // The line y = 1 meets the circle of radius 2 at x = sqrt(3) and x = -sqrt(3). The second lies
  // at 150 degrees, outside the quarter, so the count is 1.
  EXPECT_EQ(CEntIntersect2d().IntersectLineArc(p, q, *a, CEntLine2d(-3, 1, 3, 1)), 1);
  EXPECT_NEAR(a->m_doRadius, 2.0, 1e-12);
  EXPECT_NEAR(p.DistanceTo({std::sqrt(3.0), 1}), 0, 1e-9);
}

}  // namespace
