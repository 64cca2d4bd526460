#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/cad/KesCurveKernel.h"
#include "platform/cad/cad.h"

namespace {

// A closed quadratic spline round the square (0,0)-(4,4), its control points the corners.
std::unique_ptr<AcDbSpline> ClosedQuadraticSquare() {
  AcGePoint3dArray corners;
  for (auto xy : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 4.0}, {0.0, 4.0}, {0.0, 0.0}})
    corners.append(AcGePoint3d(xy.first, xy.second, 0));
  AcGeDoubleArray knots, none;
  for (double k : {0.0, 0.0, 0.0, 1.0, 2.0, 3.0, 3.0, 3.0}) knots.append(k);
  return std::make_unique<AcDbSpline>(2, false, true, false, corners, knots, none);
}
constexpr double kPi = AcGe::kPi;

double lengthOf(const AcDbCurve& c) {
  double e, d;
  c.getEndParam(e);
  c.getDistAtParam(e, d);
  return d;
}

// Length by many chords, independent of the curve's own integration.
double chordLength(const AcDbCurve& c, int n = 200000) {
  double s, e, len = 0;
  c.getStartParam(s);
  c.getEndParam(e);
  AcGePoint3d prev, p;
  c.getPointAtParam(s, prev);
  for (int i = 1; i <= n; ++i) {
    c.getPointAtParam(s + (e - s) * i / n, p);
    len += p.distanceTo(prev);
    prev = p;
  }
  return len;
}

struct Pieces {
  AcDbVoidPtrArray items;
  ~Pieces() {
    for (void* p : items) delete static_cast<AcDbCurve*>(p);
  }
  AcDbCurve* at(int i) const { return static_cast<AcDbCurve*>(items[i]); }
};

TEST(Ellipse, AngleParameterAndLength) {
  AcDbEllipse e(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
  EXPECT_TRUE(e.isClosed());
  struct { double t, x, y; } rows[] = {{0, 5, 1}, {kPi / 2, 1, 3}, {kPi, -3, 1}, {1.5 * kPi, 1, -1}};
  for (auto& r : rows) {
    AcGePoint3d p;
    ASSERT_EQ(e.getPointAtParam(r.t, p), Acad::eOk);
    EXPECT_NEAR(p.x, r.x, 1e-12);
    EXPECT_NEAR(p.y, r.y, 1e-12);
    double t;
    ASSERT_EQ(e.getParamAtPoint(p, t), Acad::eOk);
    EXPECT_NEAR(t, r.t, 1e-9);
  }
  double total = lengthOf(e);
  EXPECT_NEAR(total, chordLength(e), 1e-6);
  double quarter;
  e.getDistAtParam(kPi / 2, quarter);
  EXPECT_NEAR(quarter, total / 4, 1e-9);
  double t;
  ASSERT_EQ(e.getParamAtDist(total / 2, t), Acad::eOk);
  EXPECT_NEAR(t, kPi, 1e-9);
  double area;
  e.getArea(area);
  EXPECT_NEAR(area, 8 * kPi, 1e-9);

  AcGeDoubleArray params;
  params.append(kPi / 2);
  params.append(kPi);
  Pieces pieces;
  ASSERT_EQ(e.getSplitCurves(params, pieces.items), Acad::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  EXPECT_NEAR(lengthOf(*pieces.at(0)) + lengthOf(*pieces.at(1)), total, 1e-9);
  EXPECT_NEAR(lengthOf(*pieces.at(0)), total / 4, 1e-9);

  // A start angle is a geometric angle: 45 degrees lies on the ray y = x from the centre.
  AcDbEllipse arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, kPi / 4, kPi);
  AcGePoint3d s;
  arc.getStartPoint(s);
  EXPECT_NEAR(s.x, s.y, 1e-12);
  EXPECT_NEAR(arc.startAngle(), kPi / 4, 1e-12);
}

TEST(Spline, KnotParameterAndRationalCircle) {
  // A quadratic Bezier: the midpoint of the parameter range is (1,1).
  AcGePoint3dArray ctrl;
  ctrl.append(AcGePoint3d(0, 0, 0));
  ctrl.append(AcGePoint3d(1, 2, 0));
  ctrl.append(AcGePoint3d(2, 0, 0));
  AcGeDoubleArray knots, none;
  for (double k : {0.0, 0.0, 0.0, 2.0, 2.0, 2.0}) knots.append(k);
  AcDbSpline bez(2, false, false, false, ctrl, knots, none);
  double s, e;
  bez.getStartParam(s);
  bez.getEndParam(e);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(e, 2.0);
  AcGePoint3d p;
  bez.getPointAtParam(1.0, p);
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  AcGeVector3d d;
  bez.getFirstDeriv(0.0, d);
  EXPECT_NEAR(d.x, 1, 1e-12);  // 2 (P1 - P0) over a range of 2
  EXPECT_NEAR(d.y, 2, 1e-12);

  // A quarter circle as a rational quadratic: every point at radius 1.
  AcGePoint3dArray q;
  q.append(AcGePoint3d(1, 0, 0));
  q.append(AcGePoint3d(1, 1, 0));
  q.append(AcGePoint3d(0, 1, 0));
  AcGeDoubleArray qk, w;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) qk.append(k);
  for (double v : {1.0, std::sqrt(0.5), 1.0}) w.append(v);
  AcDbSpline quarter(2, true, false, false, q, qk, w);
  for (int i = 0; i <= 10; ++i) {
    quarter.getPointAtParam(i / 10.0, p);
    EXPECT_NEAR(p.asVector().length(), 1.0, 1e-12);
  }
  EXPECT_NEAR(lengthOf(quarter), kPi / 2, 1e-9);

  AcGeDoubleArray at;
  at.append(0.3);
  Pieces pieces;
  ASSERT_EQ(quarter.getSplitCurves(at, pieces.items), Acad::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  EXPECT_NEAR(lengthOf(*pieces.at(0)) + lengthOf(*pieces.at(1)), kPi / 2, 1e-9);
  AcGePoint3d end0, start1, mid;
  pieces.at(0)->getEndPoint(end0);
  pieces.at(1)->getStartPoint(start1);
  quarter.getPointAtParam(0.3, mid);
  EXPECT_NEAR(end0.distanceTo(mid), 0, 1e-12);
  EXPECT_NEAR(start1.distanceTo(mid), 0, 1e-12);
  double ps, pe;
  pieces.at(1)->getStartParam(ps);
  pieces.at(1)->getEndParam(pe);
  for (int i = 0; i <= 10; ++i) {
    pieces.at(1)->getPointAtParam(ps + (pe - ps) * i / 10, p);
    EXPECT_NEAR(p.asVector().length(), 1.0, 1e-12);
  }

  int degree;
  bool rational, closed, periodic;
  AcGePoint3dArray c2;
  AcGeDoubleArray k2, w2;
  double t1, t2;
  ASSERT_EQ(quarter.getNurbsData(degree, rational, closed, periodic, c2, k2, w2, t1, t2), Acad::eOk);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(closed);
  EXPECT_EQ(c2.length(), 3);
  EXPECT_EQ(k2.length(), 6);
  EXPECT_EQ(w2.length(), 3);

  // Inconsistent data is refused.
  AcGeDoubleArray shortKnots;
  shortKnots.append(0);
  AcDbSpline bad;
  EXPECT_EQ(bad.setNurbsData(2, false, false, false, ctrl, shortKnots, none), Acad::eInvalidInput);
}

TEST(Spline, SplitsAtInteriorKnotsAndRoundAClosedCurve) {
  // A cubic of two spans; split at its interior knot each piece keeps the original points.
  AcGePoint3dArray ctrl;
  for (auto xy : {std::pair{0.0, 0.0}, {1.0, 3.0}, {3.0, 3.0}, {4.0, 0.0}, {6.0, 2.0}})
    ctrl.append(AcGePoint3d(xy.first, xy.second, 0));
  AcGeDoubleArray knots, none;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0}) knots.append(k);
  AcDbSpline sp(3, false, false, false, ctrl, knots, none);
  AcGeDoubleArray at;
  at.append(1.0);
  Pieces pieces;
  ASSERT_EQ(sp.getSplitCurves(at, pieces.items), Acad::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  for (int k = 0; k <= 10; ++k) {
    AcGePoint3d a, b;
    sp.getPointAtParam(k / 10.0, a);
    pieces.at(0)->getPointAtParam(k / 10.0, b);
    EXPECT_LT(a.distanceTo(b), 1e-12);
    sp.getPointAtParam(1 + k / 10.0, a);
    pieces.at(1)->getPointAtParam(1 + k / 10.0, b);
    EXPECT_LT(a.distanceTo(b), 1e-12);
  }
  EXPECT_NEAR(lengthOf(*pieces.at(0)) + lengthOf(*pieces.at(1)), lengthOf(sp), 1e-9);

  // A closed quadratic loop split at two parameters: the second piece runs round the start.
  const std::unique_ptr<AcDbSpline> loop = ClosedQuadraticSquare();
  AcDbSpline& closed = *loop;
  EXPECT_TRUE(closed.isClosed());
  AcGeDoubleArray two;
  two.append(0.5);
  two.append(2.5);
  Pieces halves;
  ASSERT_EQ(closed.getSplitCurves(two, halves.items), Acad::eOk);
  ASSERT_EQ(halves.items.length(), 2);
  EXPECT_NEAR(lengthOf(*halves.at(0)) + lengthOf(*halves.at(1)), lengthOf(closed), 1e-9);
  AcGePoint3d s0, e1, start;
  halves.at(1)->getEndPoint(e1);
  halves.at(0)->getStartPoint(s0);
  EXPECT_LT(s0.distanceTo(e1), 1e-12);
  closed.getStartPoint(start);
  double t;
  EXPECT_EQ(halves.at(1)->getParamAtPoint(start, t), Acad::eOk);
}

TEST(Spline, APointAtAKinkIsAtItsKnotAndSplitsThereCleanly) {
  // A quadratic with a double interior knot: it turns at its middle control point K, (3,3).
  AcGePoint3dArray ctrl;
  for (auto xy : {std::pair{10.0, 0.0}, {6.0, 2.0}, {3.0, 3.0}, {2.0, 6.0}, {0.0, 10.0}})
    ctrl.append(AcGePoint3d(xy.first, xy.second, 0));
  AcGeDoubleArray knots, none;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 2.0, 2.0, 2.0}) knots.append(k);
  AcDbSpline sp(2, false, false, false, ctrl, knots, none);
  // The kink and points within the on-curve tolerance of it are at the knot exactly; a point
  // farther along a branch keeps its own parameter.
  struct Case {
    AcGePoint3d p;
    bool atKnot;
  } cases[] = {{{3, 3, 0}, true}, {{3.0000004, 2.9999997, 0}, true}, {{3 - 0.001 / std::sqrt(10.0), 3 + 0.003 / std::sqrt(10.0), 0}, false}};
  for (const Case& c : cases) {
    double t = 0.0;
    ASSERT_EQ(sp.getParamAtPoint(c.p, t), Acad::eOk) << c.p.x;
    if (c.atKnot) EXPECT_EQ(t, 1.0) << c.p.x;
    else EXPECT_GT(t, 1.0 + 1e-6) << c.p.x;
  }
  // Split there, each piece is one branch: no sliver of the other branch at its end, so the
  // tangents at the kink are the branches' own.
  double t = 0.0;
  ASSERT_EQ(sp.getParamAtPoint(AcGePoint3d(3, 3, 0), t), Acad::eOk);
  AcGeDoubleArray at;
  at.append(t);
  Pieces pieces;
  ASSERT_EQ(sp.getSplitCurves(at, pieces.items), Acad::eOk);
  ASSERT_EQ(pieces.items.length(), 2);
  double s1 = 0.0, e0 = 0.0;
  pieces.at(0)->getEndParam(e0);
  pieces.at(1)->getStartParam(s1);
  AcGeVector3d in, out;
  pieces.at(0)->getFirstDeriv(e0, in);
  pieces.at(1)->getFirstDeriv(s1, out);
  EXPECT_LT(in.normal().crossProduct(AcGeVector3d(-3, 1, 0).normal()).length(), 1e-12);
  EXPECT_LT(out.normal().crossProduct(AcGeVector3d(-1, 3, 0).normal()).length(), 1e-12);

  // The start of a closed spline, where its two end knots meet, is at the start parameter.
  const std::unique_ptr<AcDbSpline> loop = ClosedQuadraticSquare();
  AcDbSpline& closed = *loop;
  ASSERT_TRUE(closed.isClosed());
  ASSERT_EQ(closed.getParamAtPoint(AcGePoint3d(0, 0, 0), t), Acad::eOk);
  EXPECT_EQ(t, 0.0);
}

TEST(Spline, FitPointsAreInterpolated) {
  AcGePoint3dArray fit;
  for (double x : {0.0, 1.0, 3.0, 4.0, 7.0}) fit.append(AcGePoint3d(x, std::sin(x), 0));
  AcDbSpline sp(fit);
  EXPECT_TRUE(sp.hasFitData());
  EXPECT_EQ(sp.degree(), 3);
  for (const AcGePoint3d& f : fit) {
    double t;
    EXPECT_EQ(sp.getParamAtPoint(f, t), Acad::eOk);
  }
  // Intersection with a line through the middle, refined onto the curve.
  AcDbLine l(AcGePoint3d(2, -5, 0), AcGePoint3d(2, 5, 0));
  AcGePoint3dArray hits;
  sp.intersectWith(&l, AcDb::kOnBothOperands, hits);
  ASSERT_EQ(hits.length(), 1);
  EXPECT_NEAR(hits[0].x, 2, 1e-9);
  AcGePoint3d on;
  sp.getClosestPointTo(hits[0], on);
  EXPECT_NEAR(on.distanceTo(hits[0]), 0, 1e-9);
}
// A spline is checked when it is set, not at every point: a long one measures as the chord
// points of its pieces, within the box of its control points, reversed and moved alike; one that
// was never set gives no points.
TEST(Spline, ALongSplineMeasuresAsItsChordPoints) {
  constexpr int kPoints = 3000;
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  for (int i = 0; i < kPoints; ++i) ctrl.append(AcGePoint3d(i * 0.01, std::sin(i * 0.1), 0));
  for (int k = 0; k < kPoints + 4; ++k) knots.append(std::min(std::max(k - 3, 0), kPoints - 3));
  AcDbSpline sp(3, false, false, false, ctrl, knots, weights);
  auto expectChordExtents = [](const AcDbSpline& s) {
    AcDbExtents ext;
    ASSERT_EQ(s.getGeomExtents(ext), Acad::eOk);
    std::vector<KesPiece> pieces;
    s.kesPieces(pieces, false, false);
    ASSERT_FALSE(pieces.empty());
    AcDbExtents want;
    kesAddPieceExtents(pieces, want);
    EXPECT_LT(ext.minPoint().distanceTo(want.minPoint()), 1e-12);
    EXPECT_LT(ext.maxPoint().distanceTo(want.maxPoint()), 1e-12);
  };
  expectChordExtents(sp);
  AcDbExtents ext;
  sp.getGeomExtents(ext);
  EXPECT_NEAR(ext.minPoint().x, 0.0, 1e-12);
  EXPECT_NEAR(ext.maxPoint().x, (kPoints - 1) * 0.01, 1e-12);
  EXPECT_LE(ext.maxPoint().y, 1.0);
  EXPECT_GT(ext.maxPoint().y, 0.9);
  EXPECT_GE(ext.minPoint().y, -1.0);
  ASSERT_EQ(sp.reverseCurve(), Acad::eOk);
  ASSERT_EQ(sp.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  expectChordExtents(sp);
  AcGePoint3d start;
  ASSERT_EQ(sp.getStartPoint(start), Acad::eOk);
  EXPECT_LT(start.distanceTo(AcGePoint3d(5 + (kPoints - 1) * 0.01, std::sin((kPoints - 1) * 0.1), 0)), 1e-9);

  AcDbSpline never;
  AcGePoint3d p;
  EXPECT_EQ(never.getGeomExtents(ext), Acad::eInvalidExtents);
  EXPECT_EQ(never.getPointAtParam(0.0, p), Acad::eDegenerateGeometry);
}
}  // namespace

namespace {

// The square (0,0)-(10,0)-(10,10)-(0,10) as a spline of Bezier spans, one an edge, its knots of
// the degree's multiplicity at the corners: the curve is the square itself, starting and ending
// at (0,0).
AcDbSpline SquareOfSpans(int degree) {
  const std::pair<double, double> corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, none;
  for (int k = 0; k <= degree; ++k) knots.append(0);
  for (int e = 0; e < 4; ++e) {
    const auto& a = corners[e];
    const auto& b = corners[(e + 1) % 4];
    for (int k = 0; k < degree; ++k) {
      const double t = static_cast<double>(k) / degree;
      ctrl.append(AcGePoint3d(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second), 0));
    }
    for (int k = 0; k < (e == 3 ? degree + 1 : degree); ++k) knots.append(e + 1);
  }
  ctrl.append(AcGePoint3d(0, 0, 0));
  return AcDbSpline(degree, false, false, false, ctrl, knots, none);
}

// The distance from p to the square's outline, worked out on its own.
double SquareDistance(const AcGePoint3d& p) {
  const double dx = std::max({0.0 - p.x, 0.0, p.x - 10}), dy = std::max({0.0 - p.y, 0.0, p.y - 10});
  if (dx > 0 || dy > 0) return std::hypot(dx, dy);
  return std::min({p.x, 10 - p.x, p.y, 10 - p.y});
}

}  // namespace

// Points beside the spline square, near its seam (where the curve's start and end meet) and its
// corners, on it and 0.4 um either side: the closest point found lies on the square and is as
// far from the point as the square is, not the seam's end a few hundredths off.
TEST(Spline, TheClosestPointOfASplinePolygonIsFoundBesideItsSeamAndCorners) {
  const double h = 4e-7;
  const AcGePoint3d points[] = {
      {0, 0.06, 0},   {-h, 0.06, 0},  {h, 0.06, 0},  {0, 0.1, 0},     {0.06, 0, 0},    {0.06, -h, 0},
      {0.06, h, 0},   {0, 0.003, 0},  {0.003, 0, 0}, {0, 9.94, 0},    {h, 9.94, 0},    {10, 0.06, 0},
      {9.94, 0, 0},   {10 + h, 0.06, 0}, {0, 0, 0},  {-h, -h, 0},     {0, 5, 0},       {0.2, 0.03, 0},
  };
  for (int degree : {2, 3}) {
    const AcDbSpline sp = SquareOfSpans(degree);
    for (const AcGePoint3d& p : points) {
      SCOPED_TRACE("degree " + std::to_string(degree) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
      AcGePoint3d on;
      ASSERT_EQ(sp.getClosestPointTo(p, on, false), Acad::eOk);
      EXPECT_LT(SquareDistance(on), 1e-9) << on.x << ", " << on.y;
      EXPECT_NEAR(on.distanceTo(p), SquareDistance(p), 1e-9) << on.x << ", " << on.y;
      // A point on the curve or within its tolerance has a parameter there.
      double t = 0;
      if (SquareDistance(p) <= kKesOnCurveTol) EXPECT_EQ(sp.getParamAtPoint(p, t), Acad::eOk);
    }
  }
}

// Points on a long spline and 0.002 off it along its normal, all along it: the point found
// is the one the point was made from, and a point on the curve has a parameter there, however
// many spans the spline has.
TEST(Spline, TheClosestPointOfALongSplineIsFoundAllAlongIt) {
  for (int count : {40, 3000, 20000}) {
    AcGePoint3dArray ctrl;
    AcGeDoubleArray knots, none;
    for (int i = 0; i < count; ++i) ctrl.append(AcGePoint3d(i * 0.01, std::sin(i * 0.1), 0));
    for (int k = 0; k < count + 4; ++k) knots.append(std::min(std::max(k - 3, 0), count - 3));
    const AcDbSpline sp(3, false, false, false, ctrl, knots, none);
    double s = 0, e = 0;
    sp.getStartParam(s);
    sp.getEndParam(e);
    constexpr int kProbes = 97;
    for (int k = 0; k <= kProbes; ++k) {
      const double t = s + (e - s) * (k + 0.37) / (kProbes + 1);
      SCOPED_TRACE(std::to_string(count) + " control points, t " + std::to_string(t));
      AcGePoint3d at;
      AcGeVector3d d;
      ASSERT_EQ(sp.getPointAtParam(t, at), Acad::eOk);
      sp.getFirstDeriv(t, d);
      const AcGeVector3d n = AcGeVector3d(-d.y, d.x, 0).normal();
      double found = 0;
      ASSERT_EQ(sp.getParamAtPoint(at, found), Acad::eOk);
      EXPECT_NEAR(found, t, 1e-6);
      for (double side : {-0.002, 0.002}) {
        const AcGePoint3d off = at + n * side;
        AcGePoint3d on;
        ASSERT_EQ(sp.getClosestPointTo(off, on, false), Acad::eOk);
        EXPECT_LT(on.distanceTo(at), 1e-6) << on.x << ", " << on.y;
      }
    }
  }
}
