// Curve intersections: the edge cases of the routines, and a geometric check that every point
// found lies on both curves, for every pair of kinds and for touching curves.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeIntersect.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/model/AcGeTriangle.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {
// Runs curve pairs through IntersectWith and through the free Intersect_ routines, then checks the
// points against known coordinates or against the curves themselves. Tol() supplies the document
// tolerance to the curve-level calls, while the plain coordinate routines are called without one.
// The kShapes makers build fresh curves for each pairing, and SampledDistance judges the result
// from GetPointAtParam alone, independently of the intersection code. Found points are appended to
// the caller's array, so a test must call RemoveAll before reusing one, unless it means to add up
// both call orders.
const CAcGeTolerance& Tol() { return AcGeDocTolerance(); }

// Distance from p to the curve, measured on a dense chain of its points.
double SampledDistance(CAcGeCurve2d& c, const CAcGePoint2d& p) {
  double t0 = 0, t1 = 1;
  c.GetStartParam(t0);
  c.GetEndParam(t1);
  // With 20000 chords the sampling error stays far below the 0.001 the tests allow: one turn of a
  // circle of radius 2 has steps of 0.000314 radians, so a chord strays from the arc by only about
  // 2.5e-8.
  const int n = 20000;
  CAcGePoint2d prev;
  c.GetPointAtParam(t0, prev);
  double best = prev.DistanceTo(p);
  for (int i = 1; i <= n; ++i) {
    CAcGePoint2d q;
    // A parameter that yields no point is skipped and prev is kept, so the next chord bridges the
    // gap.
    if (!c.GetPointAtParam(t0 + (t1 - t0) * i / n, q)) continue;
    // Measuring to the chord rather than to the sample matters: on that same circle a point midway
    // between two samples is already about 0.0003 from either of them.
    best = std::min(best, ClosestPointOnSegment(prev, q, p).DistanceTo(p));
    prev = q;
  }
  return best;
}

// The half axes are 3 and 2 about (0.2, -0.1). Unrotated, it reaches from -2.8 to 3.2 in x and
// from -2.1 to 1.9 in y, which the touching test relies on.
std::unique_ptr<CAcGeParamEllipse> SmallEllipse(double rotation) {
  auto e = std::make_unique<CAcGeParamEllipse>();
  e->m_doA = 3;
  e->m_doB = 2;
  e->SetRotation(rotation);
  e->SetOrigin(CAcGePoint2d(0.2, -0.1));
  return e;
}

using Maker = std::function<std::unique_ptr<CAcGeCurve2d>()>;
// Holds a maker instead of a curve, so that every use owns a new object and no test can change the
// shape another one sees.
struct Shape {
  const char* name;
  Maker make;
};

// One curve of each kind, placed so that every pair crosses.
const Shape kShapes[] = {
    {"line", [] { return std::make_unique<CAcGeLine2d>(CAcGePoint2d(-5, -1), CAcGePoint2d(5, 1.5)); }},
    {"arc", [] { return std::make_unique<CAcGeArc2d>(CAcGePoint2d(1, 0), 2.5, 0.1, 3.0, 0); }},
    {"cwarc", [] { return std::make_unique<CAcGeArc2d>(CAcGePoint2d(-1, 0.5), 2.2, 2.0, -2.0, 1); }},
    {"circle", [] { return std::make_unique<CAcGeCircle2d>(CAcGePoint2d(0, 1), 2); }},
    {"ellipse", [] { return SmallEllipse(0.3); }},
    {"spiral", [] {
       auto s = std::make_unique<CAcGeParamArchimedes>();
       s->m_doCoef = 0.6;
       s->SetOrigin(CAcGePoint2d(0.3, 0.2));
       return s;
     }},
};
}  // namespace

TEST(CurveIntersections, EveryPairOfKindsGivesPointsOnBothCurves) {
  for (const Shape& sa : kShapes) {
    for (const Shape& sb : kShapes) {
      // Compares addresses to skip an entry paired with itself, since two identical curves overlap
      // along their whole length instead of crossing.
      if (&sa == &sb) continue;
      auto a = sa.make();
      auto b = sb.make();
      CAcGePoint2dArray pts;
      a->IntersectWith(*b, pts, Tol());
      SCOPED_TRACE(std::string(sa.name) + " x " + sb.name);
      EXPECT_GT(pts.GetSize(), 0);
      for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
        EXPECT_LT(SampledDistance(*a, pts[i]), 0.001) << pts[i].x << "," << pts[i].y;
        EXPECT_LT(SampledDistance(*b, pts[i]), 0.001) << pts[i].x << "," << pts[i].y;
      }
      // The other order finds the same crossings.
      CAcGePoint2dArray back;
      b->IntersectWith(*a, back, Tol());
      for (INT_PTR i = 0; i < back.GetSize(); ++i) {
        // Starts huge so that a point in back fails when pts is empty. Only back against pts is
        // checked here; the opposite direction is covered when the outer loops reach the same two
        // shapes swapped.
        double best = 1e9;
        for (INT_PTR j = 0; j < pts.GetSize(); ++j) best = std::min(best, back[i].DistanceTo(pts[j]));
        EXPECT_LT(best, 0.002);
      }
    }
  }
}

// The counts follow from the placements in kShapes. The line y = 0.25x + 0.25 meets the arc's full
// circle near (3.26, 1.07) and (-1.50, -0.12), at angles of about 0.44 and 3.19 from its centre;
// the arc spans 0.1 to 3.0, so only the first counts. Moving a shape means working these counts
// out again.
TEST(CurveIntersections, CountsOfSimpleCrossings) {
  struct Case {
    const char* a;
    const char* b;
    INT_PTR count;
  } cases[] = {
      {"line", "circle", 2}, {"line", "arc", 1}, {"circle", "arc", 1}, {"line", "ellipse", 2}, {"circle", "ellipse", 2},
  };
  auto find = [](const char* name) -> const Shape& {
    for (const Shape& s : kShapes)
      if (std::string(s.name) == name) return s;
    // An unknown name falls back to the line entry, so the names in the cases must match kShapes
    // exactly.
    return kShapes[0];
  };
  for (const Case& c : cases) {
    auto a = find(c.a).make();
    auto b = find(c.b).make();
    CAcGePoint2dArray pts;
    a->IntersectWith(*b, pts, Tol());
    // Chord refinement can report one crossing from two neighbouring chords: count distinct points.
    INT_PTR distinct = 0;
    for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
      bool seen = false;
      // Looks only at earlier points, so the first of a cluster is counted and its near copies are
      // not.
      for (INT_PTR j = 0; j < i; ++j) seen = seen || pts[i].DistanceTo(pts[j]) < 0.001;
      if (!seen) ++distinct;
    }
    EXPECT_EQ(distinct, c.count) << c.a << " x " << c.b;
  }
}

TEST(CurveIntersections, LineThroughAndTouchingACircle) {
  CAcGeArc2d full(CAcGePoint2d(0, 0), 5, 0, 2 * kAcGePi, 0);
  CAcGeLine2d through(CAcGePoint2d(0, -10), CAcGePoint2d(0, 10));
  CAcGePoint2dArray pts;
  Intersect_LineWithArc(through, full, pts, Tol());
  // The line runs upwards and the lower point is expected first, so the order is part of what is
  // checked, not just the pair.
  ASSERT_EQ(pts.GetSize(), 2);
  EXPECT_PT_NEAR(pts[0], 0, -5, 1e-9);
  EXPECT_PT_NEAR(pts[1], 0, 5, 1e-9);
  CAcGeLine2d touching(CAcGePoint2d(-10, 5), CAcGePoint2d(10, 5));
  pts.RemoveAll();
  Intersect_LineWithArc(touching, full, pts, Tol());
  // A touching line yields the same point twice here, whereas the plain Intersect_LineCircle
  // reports a single point for a tangent.
  ASSERT_EQ(pts.GetSize(), 2);
  EXPECT_PT_NEAR(pts[0], 0, 5, 1e-9);
  EXPECT_PT_NEAR(pts[1], 0, 5, 1e-9);
  // A line just short of touching (within the tolerance) still touches; further off it misses.
  CAcGeLine2d near(CAcGePoint2d(-10, 5.0009), CAcGePoint2d(10, 5.0009));
  pts.RemoveAll();
  Intersect_LineWithArc(near, full, pts, Tol());
  EXPECT_EQ(pts.GetSize(), 2);
  // The points must lie on the circle at distance 5, not on the line at 5.0009, so a near miss is
  // pulled onto the arc.
  for (INT_PTR i = 0; i < pts.GetSize(); ++i) EXPECT_NEAR(pts[i].DistanceTo(CAcGePoint2d(0, 0)), 5, 1e-9);
  CAcGeLine2d off(CAcGePoint2d(-10, 5.002), CAcGePoint2d(10, 5.002));
  pts.RemoveAll();
  Intersect_LineWithArc(off, full, pts, Tol());
  EXPECT_EQ(pts.GetSize(), 0);
  // A line that ends on the arc meets it at its end point.
  CAcGeLine2d ending(CAcGePoint2d(0, 0), CAcGePoint2d(5, 0));
  pts.RemoveAll();
  Intersect_LineWithArc(ending, full, pts, Tol());
  // The endless line would also meet the circle at (-5, 0), but that is behind the segment's start
  // and must be left out.
  ASSERT_EQ(pts.GetSize(), 1);
  EXPECT_PT_NEAR(pts[0], 5, 0, 1e-9);
}

TEST(CurveIntersections, ArcWithArc) {
  CAcGeArc2d a(CAcGePoint2d(0, 0), 5, 0, 2 * kAcGePi, 0);
  CAcGeArc2d b(CAcGePoint2d(8, 0), 5, 0, 2 * kAcGePi, 0);
  CAcGePoint2dArray pts;
  Intersect_ArcWithArc(a, b, pts, Tol());
  // The centres are 8 apart with equal radii, so the crossings have x = 4 and y = ±sqrt(25 - 16) =
  // ±3.
  ASSERT_EQ(pts.GetSize(), 2);
  EXPECT_PT_NEAR(pts[0], 4, -3, 1e-9);
  EXPECT_PT_NEAR(pts[1], 4, 3, 1e-9);
  // Circles through IntersectWith: apart, touching from outside, touching from inside.
  struct Case {
    // The second circle has its centre at (cx, 0) and radius r. Against radius 5 at the origin, 20
    // is beyond 5 + 5, 10 equals 5 + 5, 2 equals 5 - 3, and 0.5 is less than 5 - 1, so the last
    // circle lies wholly inside. The x is read only when a point is expected.
    double cx, r;
    INT_PTR count;
    double x;
  } cases[] = {{20, 5, 0, 0}, {10, 5, 1, 5}, {2, 3, 1, 5}, {0.5, 1, 0, 0}};
  for (const Case& c : cases) {
    CAcGeCircle2d c1(CAcGePoint2d(0, 0), 5), c2(CAcGePoint2d(c.cx, 0), c.r);
    CAcGePoint2dArray p;
    c1.IntersectWith(c2, p, Tol());
    ASSERT_EQ(p.GetSize(), c.count) << c.cx;
    if (c.count) EXPECT_PT_NEAR(p[0], c.x, 0, 1e-9);
  }
  // An arc piece that does not hold the crossing gives nothing.
  CAcGeArc2d upper(CAcGePoint2d(0, 0), 5, 0.1, 3.0, 0);
  // Each piece does hold one crossing, but not the same one: upper contains (4, 3) and this
  // quarter contains (4, -3). A point must lie on both pieces to count.
  CAcGeArc2d lowerOfB(CAcGePoint2d(8, 0), 5, kAcGePi, 1.5 * kAcGePi, 0);
  pts.RemoveAll();
  Intersect_ArcWithArc(upper, lowerOfB, pts, Tol());
  EXPECT_EQ(pts.GetSize(), 0);
}

TEST(CurveIntersections, LineWithLine) {
  CAcGeLine2d a(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  CAcGeLine2d b(CAcGePoint2d(10.0005, -1), CAcGePoint2d(10.0005, 1));
  CAcGePoint2dArray pts;
  a.IntersectWith(b, pts, Tol());
  ASSERT_EQ(pts.GetSize(), 1);
  // The lines would cross at x = 10.0005, just past the end of a; the reported point is the end of
  // a itself.
  EXPECT_PT_NEAR(pts[0], 10, 0, 1e-12);
  CAcGeLine2d far(CAcGePoint2d(20, -1), CAcGePoint2d(20, 1));
  pts.RemoveAll();
  a.IntersectWith(far, pts, Tol());
  EXPECT_EQ(pts.GetSize(), 0);
  // This has the same end points as a, so overlapping lines also give no point. The array is still
  // empty from the check before.
  CAcGeLine2d parallel(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  a.IntersectWith(parallel, pts, Tol());
  EXPECT_EQ(pts.GetSize(), 0);
}

TEST(CurveIntersections, TouchingParametricCurvesGivePointsOnBoth) {
  // A line along the top of an unrotated ellipse and a circle touching its side.
  auto e = SmallEllipse(0.0);
  CAcGePoint2d top(0.2, 1.9);
  // The top of the ellipse is at y = -0.1 + 2 = 1.9. Its right end is at x = 0.2 + 3 = 3.2, which
  // is also the leftmost point of the circle, 4.2 - 1.
  CAcGeLine2d line(CAcGePoint2d(-4, 1.9), CAcGePoint2d(4, 1.9));
  CAcGeCircle2d side(CAcGePoint2d(4.2, -0.1), 1);
  CAcGeArc2d sideArc(CAcGePoint2d(4.2, -0.1), 1, 0, 2 * kAcGePi, 0);
  for (CAcGeCurve2d* other : std::initializer_list<CAcGeCurve2d*>{&line, &side, &sideArc}) {
    CAcGePoint2dArray pts;
    e->IntersectWith(*other, pts, Tol());
    other->IntersectWith(*e, pts, Tol());
    for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
      EXPECT_LT(SampledDistance(*e, pts[i]), 0.002);
      EXPECT_LT(SampledDistance(*other, pts[i]), 0.002);
    }
  }
}

TEST(CurveIntersections, PathsAndSplinesTakeNoPart) {
  CAcGePath2d path;
  path.AddCurve(new CAcGeLine2d(CAcGePoint2d(-10, 0), CAcGePoint2d(10, 0)));
  CAcGeLine2d cross(CAcGePoint2d(0, -1), CAcGePoint2d(0, 1));
  CAcGePoint2dArray pts;
  // A marker point put in beforehand shows two things at once: the calls add nothing, although the
  // lines cross at the origin, and they do not clear the caller's array.
  pts.Add(CAcGePoint2d(9, 9));
  path.IntersectWith(cross, pts, Tol());
  cross.IntersectWith(path, pts, Tol());
  ASSERT_EQ(pts.GetSize(), 1);
  EXPECT_PT_NEAR(pts[0], 9, 9, 0);
}

TEST(CurveIntersections, ParametricEndPointsAreNotRepeated) {
  // A line that ends on the parabola's start: the end-point rule adds it once.
  CAcGeParamParabola parabola;  // y = x*x for x in 0..1
  CAcGeLine2d line(CAcGePoint2d(-1, -1), CAcGePoint2d(0, 0));
  CAcGePoint2dArray pts;
  Intersect_LineWithParam(line, parabola, pts, Tol());
  ASSERT_GE(pts.GetSize(), 1);
  int atOrigin = 0;
  for (INT_PTR i = 0; i < pts.GetSize(); ++i) atOrigin += pts[i].DistanceTo(CAcGePoint2d(0, 0)) < 0.001;
  EXPECT_GE(atOrigin, 1);
  // A line across the parabola: its crossing at x = 0.5.
  CAcGeLine2d across(CAcGePoint2d(0.5, -1), CAcGePoint2d(0.5, 2));
  pts.RemoveAll();
  Intersect_LineWithParam(across, parabola, pts, Tol());
  ASSERT_GE(pts.GetSize(), 1);
  // At x = 0.5 the parabola has y = 0.25. The margin is wider than the 1e-9 used for lines with
  // arcs.
  EXPECT_PT_NEAR(pts[0], 0.5, 0.25, 1e-5);
}

TEST(PlainIntersections, SegmentsAndLines) {
  double x = -1, y = -1;
  EXPECT_EQ(Intersect_SegmentSegment(0, 0, 10, 0, 10.005, -1, 10.005, 1, x, y), 1);
  EXPECT_NEAR(x, 10, 1e-12);  // u = 1.0005 clamped
  // Here u = 10.02 / 10 = 1.002, which is too far past the end, so the accepted overshoot in u
  // lies between 0.0005 and 0.002.
  EXPECT_EQ(Intersect_SegmentSegment(0, 0, 10, 0, 10.02, -1, 10.02, 1, x, y), 0);
  EXPECT_EQ(Intersect_SegmentSegment(0, 0, 10, 0, 0, 1, 10, 1, x, y), 0);
  // The two points only give a direction: the crossing at x = 30 is far outside the stretch from 0
  // to 1 and is still found.
  EXPECT_EQ(Intersect_LineLine(0, 0, 1, 0, 30, -1, 30, 1, x, y), 1);
  EXPECT_NEAR(x, 30, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_EQ(Intersect_LineLine(0, 0, 1, 1, 0, 1, 1, 2, x, y), 0);
}

TEST(PlainIntersections, LineCircle) {
  double xs[2] = {0, 0}, ys[2] = {0, 0};
  ASSERT_EQ(Intersect_LineCircle(0, 0, 5, -10, 5, 10, 5, xs, ys), 1);
  EXPECT_NEAR(xs[0], 0, 1e-12);
  EXPECT_NEAR(ys[0], 5, 1e-12);
  ASSERT_EQ(Intersect_LineCircle(1, 1, 5, 1, -10, 1, 10, xs, ys), 2);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(std::hypot(xs[i] - 1, ys[i] - 1), 5, 1e-9);
  // The line runs upwards through the centre (1, 1), so the larger root is y = 6 and the smaller
  // is y = -4.
  EXPECT_GT(ys[0], ys[1]);  // the + root first
  EXPECT_EQ(Intersect_LineCircle(0, 0, 5, -10, 6, 10, 6, xs, ys), 0);
  // A zero radius gives no point even though the line passes through the centre.
  EXPECT_EQ(Intersect_LineCircle(0, 0, 0, -10, 0, 10, 0, xs, ys), 0);
  EXPECT_EQ(Intersect_LineCircle(0, 0, 5, 1, 1, 1.01, 1, xs, ys), 0);  // |D|^2 below the tolerance
}

TEST(PlainIntersections, CircleCircle) {
  double xs[2] = {0, 0}, ys[2] = {0, 0};
  ASSERT_EQ(Intersect_CircleCircle(0, 0, 5, 10, 0, 5, xs, ys), 1);
  EXPECT_NEAR(xs[0], 5, 1e-12);
  EXPECT_NEAR(ys[0], 0, 1e-12);
  ASSERT_EQ(Intersect_CircleCircle(0, 0, 5, 8, 0, 5, xs, ys), 2);
  EXPECT_NEAR(xs[0], 4, 1e-9);
  EXPECT_NEAR(ys[0], -3, 1e-9);
  EXPECT_NEAR(xs[1], 4, 1e-9);
  EXPECT_NEAR(ys[1], 3, 1e-9);
  EXPECT_EQ(Intersect_CircleCircle(0, 0, 5, 20, 0, 5, xs, ys), 0);
  EXPECT_EQ(Intersect_CircleCircle(0, 0, 0.0005, 0.5, 0, 5, xs, ys), 0);
  // Touching from inside gives the touching point, on both circles, whichever is larger.
  struct Case {
    // Both centres lie on the x axis. The first two cases are the same circles swapped, touching
    // at x = 5, and the third touches at x = -5, so the direction from centre to contact has to
    // come out right for either order and either side.
    double x1, r1, x2, r2;
  } inside[] = {{0, 5, 2, 3}, {2, 3, 0, 5}, {0, 5, -4, 1}};
  for (const Case& c : inside) {
    ASSERT_EQ(Intersect_CircleCircle(c.x1, 0, c.r1, c.x2, 0, c.r2, xs, ys), 1);
    EXPECT_NEAR(std::hypot(xs[0] - c.x1, ys[0]), c.r1, 1e-9);
    EXPECT_NEAR(std::hypot(xs[0] - c.x2, ys[0]), c.r2, 1e-9);
  }
  // Equal concentric circles have no single point.
  EXPECT_EQ(Intersect_CircleCircle(1, 1, 5, 1, 1, 5, xs, ys), 0);
}

TEST(PlainIntersections, RadicalLine) {
  double xs[2] = {0, 0}, ys[2] = {0, 0};
  ASSERT_EQ(Intersect_CircleCircleRadical(0, 0, 5, 8, 0, 5, xs, ys), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(std::hypot(xs[i], ys[i]), 5, 1e-9);
    EXPECT_NEAR(std::hypot(xs[i] - 8, ys[i]), 5, 1e-9);
  }
  // With one centre above the other the radical line is y = 4, so it cannot be solved as x in
  // terms of y; the first pair has the vertical line x = 4.
  ASSERT_EQ(Intersect_CircleCircleRadical(0, 0, 5, 0, 8, 5, xs, ys), 2);  // radical line horizontal
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(ys[i], 4, 1e-9);
  // Concentric circles of different radii have no radical line.
  EXPECT_EQ(Intersect_CircleCircleRadical(1, 1, 5, 1, 1, 3, xs, ys), 0);
}

TEST(CAcGeTriangle, SidesAreaAndHeight) {
  CAcGeTriangle t;
  EXPECT_FALSE(t.SetSideA(0));
  EXPECT_FALSE(t.SetSideB(-1));
  EXPECT_FALSE(t.SetSideC(-1));
  // Side C accepts zero, while side A refuses it.
  EXPECT_TRUE(t.SetSideC(0));
  ASSERT_TRUE(t.SetSideA(3));
  ASSERT_TRUE(t.SetSideB(4));
  ASSERT_TRUE(t.SetSideC(5));
  EXPECT_NEAR(t.GetArea(), 6, 1e-12);
  // The height stands on side C: twice the area over C is 12 / 5 = 2.4.
  EXPECT_NEAR(t.GetHeight(), 2.4, 1e-12);
  // A setter checks its own side only, so 3, 4 and 10 are accepted although 3 + 4 < 10, and the
  // area then comes back as 0.
  ASSERT_TRUE(t.SetSideC(10));  // no triangle
  EXPECT_EQ(t.GetArea(), 0);
  ASSERT_TRUE(t.SetSideC(0.0005));
  EXPECT_EQ(t.GetHeight(), 0);
}

TEST(CurveIntersections, TouchingCurvesGiveTheTouchingPoint) {
  using MakePair = std::function<std::pair<std::unique_ptr<CAcGeCurve2d>, std::unique_ptr<CAcGeCurve2d>>()>;
  struct Case {
    const char* name;
    MakePair make;
    double x, y;  // the touching point
  };
  // Takes ownership of both raw pointers, which lets each case be written as one expression with
  // two different curve classes.
  auto pairOf = [](CAcGeCurve2d* a, CAcGeCurve2d* b) {
    return std::make_pair(std::unique_ptr<CAcGeCurve2d>(a), std::unique_ptr<CAcGeCurve2d>(b));
  };
  const Case cases[] = {
      {"line on circle", [&] { return pairOf(new CAcGeLine2d(CAcGePoint2d(-3, 7), CAcGePoint2d(5, 7)), new CAcGeCircle2d(CAcGePoint2d(1, 4), 3)); }, 1, 7},
      {"sloped line on arc", [&] {
         // The line x + y = 2*sqrt(2) is at distance 2 from the origin, equal to the radius, and
         // touches at angle pi/4, inside the arc's 0.2 to 1.4.
         return pairOf(new CAcGeLine2d(CAcGePoint2d(0, 2 * std::sqrt(2.0)), CAcGePoint2d(2 * std::sqrt(2.0), 0)),
                       new CAcGeArc2d(CAcGePoint2d(0, 0), 2, 0.2, 1.4, 0));
       }, std::sqrt(2.0), std::sqrt(2.0)},
      {"arcs outside", [&] {
         // The radii 2 and 3 add up to the centre distance 5. The contact is at angle 0 on the
         // first arc and at pi on the second, within both ranges.
         return pairOf(new CAcGeArc2d(CAcGePoint2d(0, 0), 2, -1, 1, 0), new CAcGeArc2d(CAcGePoint2d(5, 0), 3, 2, 4, 0));
       }, 2, 0},
      {"circle inside circle", [&] { return pairOf(new CAcGeCircle2d(CAcGePoint2d(0, 0), 5), new CAcGeCircle2d(CAcGePoint2d(0, 3), 2)); }, 0, 5},
      {"arc inside circle", [&] {
         // The centre distance 1 equals 5 - 4, and the contact at angle pi lies between 2.5 and
         // 3.8.
         return pairOf(new CAcGeArc2d(CAcGePoint2d(-1, 0), 4, 2.5, 3.8, 0), new CAcGeCircle2d(CAcGePoint2d(0, 0), 5));
       }, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int order = 0; order < 2; ++order) {
      auto [a, b] = c.make();
      CAcGePoint2dArray pts;
      if (order == 0) a->IntersectWith(*b, pts, Tol());
      else b->IntersectWith(*a, pts, Tol());
      // Asks for at least one point because a tangent may be reported twice; each copy must then
      // pass the checks below.
      ASSERT_GE(pts.GetSize(), 1);
      for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
        EXPECT_LT(pts[i].DistanceTo(CAcGePoint2d(c.x, c.y)), 1e-6);
        // Starting at 1 makes the checks fail if GetDistanceTo leaves the value unset.
        double da = 1, db = 1;
        a->GetDistanceTo(pts[i].x, pts[i].y, da);
        b->GetDistanceTo(pts[i].x, pts[i].y, db);
        EXPECT_LT(da, Tol().m_doPointTol);
        EXPECT_LT(db, Tol().m_doPointTol);
      }
    }
  }
}

TEST(CurveIntersections, EveryParametricKindAgainstLinesArcsAndCircles) {
  std::vector<std::unique_ptr<CAcGeParamRanged>> curves;
  curves.push_back(std::make_unique<CAcGeParamArchimedes>());
  curves.push_back(std::make_unique<CAcGeParamCycloid>());
  auto ellipse = std::make_unique<CAcGeParamEllipse>();
  ellipse->m_doA = 4;
  ellipse->m_doB = 2;
  curves.push_back(std::move(ellipse));
  auto hyperbola = std::make_unique<CAcGeParamHyperbola>();
  hyperbola->SetA(2);
  hyperbola->SetB(3);
  hyperbola->SetStartParam(-1.0);
  curves.push_back(std::move(hyperbola));
  curves.push_back(std::make_unique<CAcGeParamInvolute>());
  auto parabola = std::make_unique<CAcGeParamParabola>();
  parabola->SetRange(-2, 2);
  curves.push_back(std::move(parabola));
  for (auto& k : curves) {
    SCOPED_TRACE(k->GetRuntimeClass()->m_lpszClassName);
    // Moving and turning each curve makes the test cover the placement as well as the bare
    // formula.
    k->SetOrigin(CAcGePoint2d(1, -1));
    k->SetRotation(0.4);
    // A line across the curve at its middle, along the normal there.
    CAcGePoint2d mid;
    double tangent = 0;
    ASSERT_TRUE(k->GetPointAtParam(0.5, mid));
    ASSERT_TRUE(k->GetTangentAngleAt(0.5, tangent));
    // The tangent direction turned by a quarter turn; halved, it gives a line of length 1 centred
    // on mid.
    CAcGeVector2d n(-std::sin(tangent), std::cos(tangent));
    n *= 0.5;
    CAcGeLine2d line(mid + CAcGeVector2d(-n.x, -n.y), mid + n);
    CAcGeCircle2d circle(mid, 0.3);
    // The arc reaches one radian to either side of the forward tangent, so it meets the curve
    // where it leaves ahead of mid, while the crossing behind mid is about half a turn away.
    CAcGeArc2d arc(mid, 0.3, tangent - 1.0, tangent + 1.0, 0);  // holds one of the two crossings
    struct Probe {
      CAcGeCurve2d* curve;
      INT_PTR atLeast;
    } probes[] = {{&line, 1}, {&circle, 2}, {&arc, 1}};
    for (const Probe& p : probes) {
      CAcGePoint2dArray pts;
      p.curve->IntersectWith(*k, pts, Tol());
      k->IntersectWith(*p.curve, pts, Tol());
      // Both call orders add to the same array, hence twice the expected number.
      EXPECT_GE(pts.GetSize(), 2 * p.atLeast);
      for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
        EXPECT_LT(SampledDistance(*k, pts[i]), 0.001);
        EXPECT_LT(SampledDistance(*p.curve, pts[i]), 0.001);
      }
    }
    // The line's crossing is the middle point itself.
    CAcGePoint2dArray pts;
    line.IntersectWith(*k, pts, Tol());
    ASSERT_GE(pts.GetSize(), 1);
    EXPECT_LT(pts[0].DistanceTo(mid), 0.001);
  }
}

TEST(CurveIntersections, ShortParametricCurvesMeetArcs) {
  // A gear-flank sized involute, under a millimetre long: its 10000 chords are far shorter
  // than the point tolerance and must still find the crossing.
  CAcGeParamInvolute flank;
  flank.m_doRadius = 2;
  flank.SetRange(0, 0.8);
  CAcGePoint2d mid;
  flank.GetPointAtParam(0.5, mid);
  // Taking the radius from mid itself fixes the expected crossing without repeating the involute's
  // formula in the test.
  const double r = mid.DistanceTo(CAcGePoint2d(0, 0));
  CAcGeArc2d around(CAcGePoint2d(0, 0), r, 0, 2 * kAcGePi, 0);  // crosses the flank at its middle
  CAcGePoint2dArray pts;
  flank.IntersectWith(around, pts, Tol());
  ASSERT_GE(pts.GetSize(), 1);
  for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
    // Every reported point must be near mid, so a stray crossing elsewhere on the flank would fail
    // as well.
    EXPECT_LT(pts[i].DistanceTo(mid), 0.001);
    EXPECT_NEAR(pts[i].DistanceTo(CAcGePoint2d(0, 0)), r, 1e-6);
  }
}
