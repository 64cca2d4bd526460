/*
 * Checks the functions that intersect lines, segments, circles and arcs. Tables hold the expected
 * count for each configuration, and the points returned are often tested for lying on both
 * partners instead of being compared with fixed coordinates. A count is 0, 1 or 2; 10000 marks
 * partners on the same line or circle, and -1 comes from IntersectWith for a partner it does not
 * handle. Many output points start at values such as (7, 7), so that a slot left unwritten makes
 * the test fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/Intersection.h"
#include "plugin/geometry/tests/GeTestUtil.h"

using getest::Arc;
using getest::kPi;
using getest::Line;

namespace {

// A bare circle on which a returned point must lie.
struct Circ {
  double cx, cy, r;
};

// The slack is needed for near tangency: a circle of radius 2.99995 whose centre is 3 from a line
// still yields a point, which cannot lie exactly on both.
bool OnCircle(const AcGePoint2d& p, const Circ& c) { return getest::OffCircle(p.x, p.y, c.cx, c.cy, c.r) <= 1e-4; }

// Every point that a result reports lies on both partners (their own point-on test, or the
// bare circle within the tangency tolerance); the unused slots are (0, 0).
void ExpectPointsOn(int n, const AcGePoint2d& p1, const AcGePoint2d& p2, const std::function<bool(const AcGePoint2d&)>& onA,
                    const std::function<bool(const AcGePoint2d&)>& onB) {
  // A count of 10000 matches none of the four blocks, so a caller that wants the slots checked for
  // coincident partners has to pass 0 instead.
  if (n >= 1 && n <= 2) {
    EXPECT_TRUE(onA(p1)) << p1.x << "," << p1.y;
    EXPECT_TRUE(onB(p1)) << p1.x << "," << p1.y;
  }
  if (n == 2) {
    EXPECT_TRUE(onA(p2)) << p2.x << "," << p2.y;
    EXPECT_TRUE(onB(p2)) << p2.x << "," << p2.y;
  }
  if (n < 2) {
    EXPECT_EQ(p2.x, 0.0);
    EXPECT_EQ(p2.y, 0.0);
  }
  if (n == 0) {
    EXPECT_EQ(p1.x, 0.0);
    EXPECT_EQ(p1.y, 0.0);
  }
}

// The lambda keeps the raw pointer, so the element must outlive the check.
auto OnEnt(CGeEnt2d* e) {
  return [e](const AcGePoint2d& p) { return e->IsPtOnEnt(p.x, p.y); };
}
auto OnCirc(Circ c) {
  return [c](const AcGePoint2d& p) { return OnCircle(p, c); };
}
// Distance from the infinite line of a line element.
auto OnCarrier(CGeLine2d* l) {
  // The perpendicular distance ignores the ends of the element, which suits results for the
  // unbounded line that may lie beyond them.
  return [l](const AcGePoint2d& p) { return l->GetDistToLine(p.x, p.y) <= 1e-6; };
}

}  // namespace

TEST(Intersection, LineLine) {
  struct Case {
    const char* name;
    double a[4], b[4];
    int infinite, segments;
    double px, py;
  };
  // The column infinite is for unbounded lines, segments for bounded ones. Collinear partners give
  // 10000 in the first; in the second they give 1 and the middle of the shared stretch: 0 to 10
  // and 5 to 15 share 5 to 10, hence x = 7.5. If they share just an end, that end is the result,
  // and if they are apart the count is 0.
  const Case cases[] = {
      {"crossing inside", {0, 0, 10, 0}, {5, -5, 5, 5}, 1, 1, 5, 0},
      {"crossing outside one", {0, 0, 10, 0}, {15, -5, 15, 5}, 1, 0, 0, 0},
      {"touching at an end", {0, 0, 10, 0}, {10, 0, 10, 5}, 1, 1, 10, 0},
      {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, 0, 0, 0, 0},
      {"overlap", {0, 0, 10, 0}, {5, 0, 15, 0}, 10000, 1, 7.5, 0},
      {"end to end", {0, 0, 10, 0}, {10, 0, 20, 0}, 10000, 1, 10, 0},
      {"one line apart", {0, 0, 10, 0}, {20, 0, 30, 0}, 10000, 0, 0, 0},
      {"inside the other", {0, 0, 10, 0}, {2, 0, 4, 0}, 10000, 1, 3, 0},
      {"opposite directions", {0, 0, 10, 0}, {15, 0, 5, 0}, 10000, 1, 7.5, 0},
      {"vertical overlap", {1, 0, 1, 10}, {1, 5, 1, 15}, 10000, 1, 1, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Line(c.a[0], c.a[1], c.a[2], c.a[3]);
    auto b = Line(c.b[0], c.b[1], c.b[2], c.b[3]);
    AcGePoint2d p(9, 9);
    EXPECT_EQ(Intersection_LineLine_Ent(p, a.get(), b.get()), c.infinite);
    if (c.infinite == 1) {
      EXPECT_NEAR(a->GetDistToLine(p.x, p.y), 0, 1e-9);
      EXPECT_NEAR(b->GetDistToLine(p.x, p.y), 0, 1e-9);
    } else {
      // Parallel and coincident lines have no single crossing, so the 9 set above must have been
      // replaced by 0.
      EXPECT_EQ(p.x, 0.0);
    }
    p.set(9, 9);
    ASSERT_EQ(Intersection_LineSegLineSeg(p, a.get(), b.get()), c.segments);
    // px and py are 0 in the rows with count 0, so these lines also check that the point was
    // cleared.
    EXPECT_NEAR(p.x, c.px, 1e-9);
    EXPECT_NEAR(p.y, c.py, 1e-9);
    if (c.segments == 1) {
      EXPECT_TRUE(a->IsPtOnEnt(p.x, p.y));
      EXPECT_TRUE(b->IsPtOnEnt(p.x, p.y));
    }
  }
}

TEST(Intersection, CircleLineABC) {
  struct Case {
    const char* name;
    double cx, cy, r, a, b, c;
    int n;
  };
  // The line is a*x + b*y + c = 0, so 1, 0, -3 is x = 3. Radius 2.99995 misses it by 0.00005 and
  // still counts as tangent. In the slanted tangent the distance 2 / sqrt(2) equals the radius
  // only up to rounding, so tangency needs a tolerance there too.
  const Case cases[] = {
      {"vertical tangent", 0, 0, 3, 1, 0, -3, 1},
      {"vertical tangent within 0.0001", 0, 0, 2.99995, 1, 0, -3, 1},
      {"vertical secant", 1, 2, 3, 1, 0, -2, 2},
      {"vertical miss", 0, 0, 3, 1, 0, -4, 0},
      {"horizontal tangent from below", 2, 1, 1, 0, 1, 0, 1},
      {"slanted secant", 0, 0, 5, 1, -1, 1, 2},
      {"slanted tangent", 0, 0, std::sqrt(2.0), 1, 1, -2, 1},
      {"slanted miss", 0, 0, 1, 1, 1, -2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AcGePoint2d p1(7, 7), p2(7, 7);
    int n = Intersection_CircleLineABC(p1, p2, AcGePoint2d(k.cx, k.cy), k.r, k.a, k.b, k.c);
    ASSERT_EQ(n, k.n);
    // (a, b) need not have length 1, so the residual is divided by its length to become a
    // distance.
    const double norm = std::hypot(k.a, k.b);
    auto onLine = [&](const AcGePoint2d& p) { return std::fabs(k.a * p.x + k.b * p.y + k.c) / norm <= 1e-4; };
    ExpectPointsOn(n, p1, p2, onLine, OnCirc({k.cx, k.cy, k.r}));
  }
  AcGePoint2d p1, p2;
  ASSERT_EQ(Intersection_CircleLineABC(p1, p2, AcGePoint2d(0, 0), 3, 1, 0, -3), 1);
  EXPECT_EQ(p1.x, 3);
  EXPECT_EQ(p1.y, 0);
  // No line at all: nothing, and no division by zero.
  EXPECT_EQ(Intersection_CircleLineABC(p1, p2, AcGePoint2d(0, 0), 3, 0, 0, 1), 0);
}

TEST(Intersection, CircleCircle) {
  struct Case {
    const char* name;
    Circ a, b;
    int n;
  };
  // Circles touch where the centre distance equals the sum or the difference of the radii: 3 = 1 +
  // 2 outside, 1 = 2 - 1 inside. Touching inside is listed in both orders because the formula must
  // not depend on which circle is larger. With a common centre, radii 5e-6 apart count as the same
  // circle, 1e-5 apart do not.
  const Case cases[] = {
      {"two points", {0, 0, 1}, {1, 0, 1}, 2},
      {"touching outside", {0, 0, 1}, {3, 0, 2}, 1},
      {"touching inside, first larger", {0, 0, 2}, {1, 0, 1}, 1},
      {"touching inside, second larger", {1, 0, 1}, {0, 0, 2}, 1},
      {"apart", {0, 0, 1}, {5, 0, 1}, 0},
      {"nested", {0, 0, 2}, {0.1, 0, 0.5}, 0},
      {"same circle", {1, 1, 2}, {1, 1, 2.000005}, 10000},
      {"concentric", {1, 1, 2}, {1, 1, 2.00001}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AcGePoint2d p1(7, 7), p2(7, 7);
    int n = Intersection_CircleCircle(p1, p2, AcGePoint2d(k.a.cx, k.a.cy), k.a.r, AcGePoint2d(k.b.cx, k.b.cy), k.b.r);
    ASSERT_EQ(n, k.n);
    // Coincident circles have no particular point to report, so 10000 is checked like 0 and both
    // slots must be (0, 0).
    ExpectPointsOn(n == 10000 ? 0 : n, p1, p2, OnCirc(k.a), OnCirc(k.b));
  }
  AcGePoint2d p1, p2;
  Intersection_CircleCircle(p1, p2, AcGePoint2d(1, 0), 1, AcGePoint2d(0, 0), 2);
  // With the smaller circle first, the contact lies on the side away from the other centre.
  // Stepping from (1, 0) towards that centre instead would give (0, 0).
  EXPECT_NEAR(p1.x, 2, 1e-9);
  EXPECT_NEAR(p1.y, 0, 1e-9);
}

// Every pair of kinds, including tangency from inside and outside; every point on both partners.
TEST(Intersection, ElementPairs) {
  // Lines and arcs.
  auto quarter = Arc(0, 0, 2, 0, kPi / 2, 1);        // (2,0) to (0,2)
  auto across = Line(-3, 1, 3, 1);                   // meets the circle twice, the arc once
  auto tangentTop = Line(-3, 2, 3, 2);               // tangent at (0, 2), the arc's end
  auto miss = Line(-3, 3, 3, 3);
  auto shortSeg = Line(-3, 1, 0, 1);                 // the circle's point (-1.73, 1) only
  struct Case {
    const char* name;
    CGeEnt2d* arc;
    CGeEnt2d* line;
    int arcLine, arcLineSeg;
  };
  // ArcLine respects the ends of the arc but not those of the line; ArcLineSeg respects both. At y
  // = 1 the circle of radius 2 is met at x = -1.73 and 1.73, and only the second is on the
  // quarter. The short segment stops at x = 0, so its row reads 1 and 0.
  const Case cases[] = {
      {"secant", quarter.get(), across.get(), 1, 1},
      {"tangent", quarter.get(), tangentTop.get(), 1, 1},
      {"miss", quarter.get(), miss.get(), 0, 0},
      {"segment off the arc", quarter.get(), shortSeg.get(), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint2d p1(7, 7), p2(7, 7);
    int n = Intersection_ArcLine(p1, p2, c.arc, c.line);
    EXPECT_EQ(n, c.arcLine);
    ExpectPointsOn(n, p1, p2, OnEnt(c.arc), OnCarrier(static_cast<CGeLine2d*>(c.line)));
    // The points still hold the first call's result; in the last row (1.73, 1) has to be cleared
    // to (0, 0).
    n = Intersection_ArcLineSeg(p1, p2, c.arc, c.line);
    EXPECT_EQ(n, c.arcLineSeg);
    ExpectPointsOn(n, p1, p2, OnEnt(c.arc), OnEnt(c.line));
  }
  // Circle and line segment.
  {
    AcGePoint2d p1, p2;
    EXPECT_EQ(Intersection_CircleLine(p1, p2, AcGePoint2d(0, 0), 2, across.get()), 2);
    int n = Intersection_CircleLineSeg(p1, p2, AcGePoint2d(0, 0), 2, shortSeg.get());
    EXPECT_EQ(n, 1);
    ExpectPointsOn(n, p1, p2, OnCirc({0, 0, 2}), OnEnt(shortSeg.get()));
    EXPECT_NEAR(p1.x, -std::sqrt(3.0), 1e-9);
  }
  // Circle and arc, arc and arc: outside and inside tangency, either one the larger.
  struct ArcCase {
    const char* name;
    Circ circle;
    double a2cx, a2r, a2a1, a2a2;
    int n;
    double gap;  // where the whole-circle arc below leaves its small gap, away from the points
  };
  // In the first two rows the circles cross at (0.5, 0.87) and (0.5, -0.87), at plus and minus 60
  // degrees on the arc. Limits of -pi/2 to pi/2 keep both, 0 to pi/2 keeps just the upper one.
  const ArcCase arcCases[] = {
      {"two points, both on the arc", {1, 0, 1}, 0, 1, -kPi / 2, kPi / 2, 2, 0},
      {"two points, one on the arc", {1, 0, 1}, 0, 1, 0, kPi / 2, 1, 0},
      {"touch outside on the arc", {3, 0, 2}, 0, 1, -0.5, 0.5, 1, 0},
      {"touch outside off the arc", {3, 0, 2}, 0, 1, 1, 2, 0, 0},
      {"touch inside, circle larger", {0, 0, 2}, 1, 1, -0.5, 0.5, 1, kPi},
      {"touch inside, arc larger", {1, 0, 1}, 0, 2, -0.5, 0.5, 1, kPi},
      {"same circle", {0, 0, 1}, 0, 1, 0, 1, 10000, 0},
  };
  for (const ArcCase& c : arcCases) {
    SCOPED_TRACE(c.name);
    auto arc = Arc(c.a2cx, 0, c.a2r, c.a2a1, c.a2a2, 1);
    AcGePoint2d p1(7, 7), p2(7, 7);
    int n = Intersection_CircleArc(p1, p2, AcGePoint2d(c.circle.cx, c.circle.cy), c.circle.r, arc.get());
    EXPECT_EQ(n, c.n);
    if (n != 10000) ExpectPointsOn(n, p1, p2, OnCirc(c.circle), OnEnt(arc.get()));
    // Two arcs of one circle report the middle of their shared stretch with count 1 instead of
    // 10000, so this row cannot be repeated as an arc pair; ArcsOfOneCircle tests that case.
    if (n == 10000) continue;
    // The same as two arcs: the first one covers its whole circle but a small gap.
    auto first = Arc(c.circle.cx, c.circle.cy, c.circle.r, c.gap + 0.01, c.gap + 2 * kPi - 0.01, 1);
    p1.set(7, 7);
    p2.set(7, 7);
    // The gap is 0.02 wide and must stay clear of the contact points. Touching inside happens at
    // (2, 0), at angle 0 seen from the first centre, so those rows open the arc at pi; elsewhere 0
    // is free.
    int m = Intersection_ArcArc(p1, p2, first.get(), arc.get());
    EXPECT_EQ(m, c.n);
    ExpectPointsOn(m, p1, p2, OnEnt(first.get()), OnEnt(arc.get()));
  }
}

TEST(Intersection, ArcsOfOneCircle) {
  struct Case {
    const char* name;
    double a1, a2, b1, b2;
    int n;
    double angle;  // of the reported point
  };
  // The reported point is the middle of the common range: 0 to pi/2 and pi/4 to 3*pi/4 share pi/4
  // to pi/2, whose middle is 3*pi/8. Arcs that share just an end report that end.
  const Case cases[] = {
      {"overlap", 0, kPi / 2, kPi / 4, 3 * kPi / 4, 1, kPi * 3 / 8},
      {"end to start", 0, kPi / 2, kPi / 2, kPi, 1, kPi / 2},
      {"apart", 0, kPi / 4, kPi, 1.25 * kPi, 0, 0},
      {"one inside the other", 0, kPi, kPi / 4, kPi / 2, 1, kPi * 3 / 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Arc(1, 1, 2, c.a1, c.a2, 1);
    auto b = Arc(1, 1, 2, c.b1, c.b2, 1);
    AcGePoint2d p1(7, 7), p2(7, 7);
    ASSERT_EQ(Intersection_ArcArc(p1, p2, a.get(), b.get()), c.n);
    EXPECT_EQ(p2.x, 0.0);
    if (c.n == 1) {
      EXPECT_NEAR(p1.x, 1 + 2 * std::cos(c.angle), 1e-9);
      EXPECT_NEAR(p1.y, 1 + 2 * std::sin(c.angle), 1e-9);
      EXPECT_TRUE(a->IsPtOnEnt(p1.x, p1.y));
      EXPECT_TRUE(b->IsPtOnEnt(p1.x, p1.y));
    } else {
      EXPECT_EQ(p1.x, 0.0);
    }
  }
  // Coordinates within 1e-7 of zero come back as exactly zero.
  auto a = Arc(0, 0, 1, 0, kPi, 1);
  auto b = Arc(0, 0, 1, kPi / 2 - 0.1, kPi / 2 + 0.1, 1);
  AcGePoint2d p1, p2;
  ASSERT_EQ(Intersection_ArcArc(p1, p2, a.get(), b.get()), 1);
  // The shared stretch is centred on pi/2, where the computed cosine is a tiny nonzero number, so
  // the exact comparison depends on the snapping to zero.
  EXPECT_EQ(p1.x, 0.0);
  EXPECT_NEAR(p1.y, 1, 1e-12);
}

TEST(Intersection, DispatchByKind) {
  auto l = Line(0, 0, 10, 0);
  auto m = Line(5, -1, 5, 1);
  auto a = Arc(5, 0, 1, 0, kPi, 1);
  auto b = Arc(6, 0, 1, 0, kPi, 1);
  CGeCircle2d c;
  double x[2], y[2];
  EXPECT_EQ(l->IntersectWith(m.get(), x, y), 1);
  // The line y = 0 runs through both ends of the half circle, (4, 0) and (6, 0), and ends count as
  // hits.
  EXPECT_EQ(l->IntersectWith(a.get(), x, y), 2);
  EXPECT_EQ(a->IntersectWith(b.get(), x, y), 2);
  // The same pair gave 2 when the line was asked, so 0 from the arc does not mean that they miss
  // each other.
  EXPECT_EQ(a->IntersectWith(l.get(), x, y), 0);  // line partners are asked of the line
  EXPECT_EQ(a->IntersectWith(&c, x, y), -1);
  EXPECT_EQ(l->IntersectWith(nullptr, x, y), -1);
}

// A line without direction (from two equal points) gives no crossing and no NaN.
TEST(Intersection, ZeroLengthLines) {
  auto p = Line(5, 5, 5, 5);
  auto l = Line(0, 0, 10, 0);
  auto v = Line(3, -1, 3, 1);
  AcGePoint2d q(1, 1), q2;
  for (CGeLine2d* other : {l.get(), v.get()}) {
    int n = Intersection_LineLine_Ent(q, p.get(), other);
    // Without a direction the line may pass as parallel or as coincident, so both answers are
    // accepted; what matters is that no division by a zero length reaches q.
    EXPECT_TRUE(n == 0 || n == 10000);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  }
  // The degenerate line sits on the circle's centre, where a distance of 0 would look like a
  // secant; the count must still be 0.
  int n = Intersection_CircleLine(q, q2, AcGePoint2d(5, 5), 1, p.get());
  EXPECT_EQ(n, 0);
}
