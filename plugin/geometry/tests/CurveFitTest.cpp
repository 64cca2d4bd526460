// Curve-to-polyline approximation: lines, arcs, circles, ellipses, splines, involutes, and the
// depth limit of the halving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <memory>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/geometry/CurveFit.h"
#include "plugin/geometry/tests/ContourTestUtil.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

struct Seg {
  AcGePoint2d p, q;
  double bulge;
};
std::vector<Seg> Segments(const AcDbPolyline& pl) {
  std::vector<Seg> v;
  for (unsigned i = 0; i + 1 < pl.numVerts(); ++i) {
    Seg s;
    pl.getPointAt(i, s.p);
    pl.getPointAt(i + 1, s.q);
    pl.getBulgeAt(i, s.bulge);
    v.push_back(s);
  }
  return v;
}
// The middle point of a bulged segment: the chord's middle moved by the sagitta, to the right of
// the chord for a counter-clockwise arc.
AcGePoint2d SegMid(const Seg& s) {
  const double c = s.p.distanceTo(s.q);
  const double ux = (s.q.x - s.p.x) / c, uy = (s.q.y - s.p.y) / c;
  const double h = s.bulge * c / 2;
  return AcGePoint2d((s.p.x + s.q.x) / 2 + uy * h, (s.p.y + s.q.y) / 2 - ux * h);
}

// A straight curve with wild first derivatives: intervals seldom fit an arc, and halving alone
// would never end.
class WildCurve : public AcDbCurve {
 public:
  Acad::ErrorStatus getStartParam(double& p) const override { p = 0.0; return Acad::eOk; }
  Acad::ErrorStatus getEndParam(double& p) const override { p = 1.0; return Acad::eOk; }
  Acad::ErrorStatus getStartPoint(AcGePoint3d& pt) const override { return getPointAtParam(0.0, pt); }
  Acad::ErrorStatus getPointAtParam(double t, AcGePoint3d& pt) const override {
    pt.set(t, 0.0, 0.0);
    return Acad::eOk;
  }
  Acad::ErrorStatus getFirstDeriv(double t, AcGeVector3d& d) const override {
    d.set(std::cos(7919.0 * t), std::sin(7919.0 * t), 0.0);
    return Acad::eOk;
  }
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& pt, AcGeVector3d& d) const override {
    return getFirstDeriv(pt.x, d);
  }
};

// Degree 3 spline with the given knots (control points on a wave).
std::unique_ptr<AcDbSpline> Spline(const std::vector<double>& k) {
  AcGeDoubleArray knots, weights;
  for (double v : k) knots.append(v);
  AcGePoint3dArray ctrl;
  const int n = (int)k.size() - 4;
  for (int i = 0; i < n; ++i) ctrl.append(AcGePoint3d(i, (i % 2) ? 1.0 : 0.0, 0.0));
  return std::make_unique<AcDbSpline>(3, false, false, false, ctrl, knots, weights);
}
}  // namespace

TEST(CurveFit, LineGivesFiveStraightVertices) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0));
  std::unique_ptr<AcDbPolyline> pl(Trans_CurveToPline(&line));
  ASSERT_NE(pl, nullptr);
  ASSERT_EQ(pl->numVerts(), 5u);
  for (unsigned i = 0; i < 5; ++i) {
    AcGePoint2d p;
    double b;
    pl->getPointAt(i, p);
    pl->getBulgeAt(i, b);
    EXPECT_NEAR(p.x, i, 1e-9);
    EXPECT_NEAR(p.y, i * 0.5, 1e-9);
    EXPECT_EQ(b, 0.0);
  }
  EXPECT_FALSE(pl->isClosed());
  EXPECT_EQ(Trans_CurveToPline(nullptr), nullptr);
}

TEST(CurveFit, ArcsAndCirclesGiveOneArcPerQuarter) {
  AcDbArc arc(AcGePoint3d(1, 2, 0), 3.0, 0.0, kPi);
  AcDbCircle circle(AcGePoint3d(-1, 0, 0), AcGeVector3d(0, 0, 1), 2.0);
  struct Case {
    AcDbCurve* c;
    double sweep;
    AcGePoint2d centre;
    double r;
  } cases[] = {{&arc, kPi, AcGePoint2d(1, 2), 3.0}, {&circle, 2 * kPi, AcGePoint2d(-1, 0), 2.0}};
  for (const Case& k : cases) {
    std::unique_ptr<AcDbPolyline> pl(Trans_CurveToPline(k.c));
    ASSERT_EQ(pl->numVerts(), 5u);
    for (const Seg& s : Segments(*pl)) {
      EXPECT_NEAR(s.bulge, std::tan(k.sweep / 16), 1e-9);
      EXPECT_NEAR(s.q.distanceTo(k.centre), k.r, 1e-9);
      EXPECT_NEAR(SegMid(s).distanceTo(k.centre), k.r, 1e-9);
    }
  }
}

TEST(CurveFit, FullEllipseEndsOnItsStartAndStaysOnTheCurve) {
  AcDbEllipse e(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0), 0.5, 0.0, 2 * kPi);
  std::unique_ptr<AcDbPolyline> pl(Trans_CurveToPline(&e));
  ASSERT_GT(pl->numVerts(), 8u);
  EXPECT_FALSE(pl->isClosed());
  AcGePoint2d first, last;
  pl->getPointAt(0, first);
  pl->getPointAt(pl->numVerts() - 1, last);
  EXPECT_NEAR(first.distanceTo(last), 0.0, 1e-9);
  auto offEllipse = [](const AcGePoint2d& p) {
    return std::fabs(std::hypot(p.x / 3.0, p.y / 1.5) - 1.0) * 1.5;  // roughly a distance
  };
  for (const Seg& s : Segments(*pl)) {
    EXPECT_LT(offEllipse(s.q), 1e-6);
    EXPECT_LT(offEllipse(SegMid(s)), 0.01);
  }
}

TEST(CurveFit, SplineKnotsThinAndThePiecesFitInTenStepsEach) {
  AcGeDoubleArray knots;
  for (double v : {0.0, 0.0, 0.0, 0.0, 0.5, 0.502, 1.0, 1.0, 1.0, 1.0}) knots.append(v);
  ThinSplineKnots(knots);
  ASSERT_EQ(knots.length(), 3);
  EXPECT_EQ(knots[0], 0.0);
  EXPECT_EQ(knots[1], 0.5);
  EXPECT_EQ(knots[2], 1.0);

  auto sp = Spline({0, 0, 0, 0, 0.5, 0.502, 1, 1, 1, 1});
  std::unique_ptr<AcDbPolyline> pl(Trans_SplineToPline(sp.get()));
  ASSERT_NE(pl, nullptr);
  // Ten fitted steps per piece at least, and the split point is a vertex.
  EXPECT_GE(pl->numVerts(), 21u);
  AcGePoint3d half;
  sp->getPointAtParam(0.5, half);
  bool found = false;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    found = found || p.distanceTo(AcGePoint2d(half.x, half.y)) < 1e-9;
    AcGePoint3d on;
    ASSERT_EQ(sp->getClosestPointTo(AcGePoint3d(p.x, p.y, 0), on), Acad::eOk);
    EXPECT_LT(on.distanceTo(AcGePoint3d(p.x, p.y, 0)), 1e-6);
  }
  EXPECT_TRUE(found);
  AcGePoint3d end;
  sp->getEndPoint(end);
  AcGePoint2d lastV;
  pl->getPointAt(pl->numVerts() - 1, lastV);
  EXPECT_NEAR(lastV.distanceTo(AcGePoint2d(end.x, end.y)), 0.0, 1e-9);
}

TEST(CurveFit, SplineWithoutInteriorKnotsIsFittedWhole) {
  auto sp = Spline({0, 0, 0, 0, 1, 1, 1, 1});
  std::unique_ptr<AcDbPolyline> pl(Trans_SplineToPline(sp.get()));
  ASSERT_NE(pl, nullptr);
  EXPECT_GE(pl->numVerts(), 11u);
  EXPECT_EQ(Trans_SplineToPline(nullptr), nullptr);
  AcDbSpline empty;
  EXPECT_EQ(Trans_SplineToPline(&empty), nullptr);
}

TEST(CurveFit, InvoluteArcsTurnWithTheSideOfTheParameter) {
  const double r = 2.0;
  AcDbPolyline pl;
  AcGePoint2d p0(r * (std::cos(-0.5) - 0.5 * std::sin(-0.5)), r * (std::sin(-0.5) + 0.5 * std::cos(-0.5)));
  pl.addVertexAt(0, p0);
  ASSERT_TRUE(Involute_ToPline(r, -0.5, 0.0, 0.0, &pl));
  ASSERT_GT(pl.numVerts(), 1u);
  for (const Seg& s : Segments(pl)) {
    EXPECT_GE(s.bulge, 0.0);
    // Every vertex lies on the involute: its distance from the centre is r·sqrt(1 + t²) for
    // some t in [-0.5, 0].
    const double rho = s.q.distanceTo(AcGePoint2d(0, 0));
    EXPECT_GE(rho, r - 1e-9);
    EXPECT_LE(rho, r * std::sqrt(1.25) + 1e-9);
  }
  AcGePoint2d last;
  pl.getPointAt(pl.numVerts() - 1, last);
  EXPECT_NEAR(last.distanceTo(AcGePoint2d(r, 0)), 0.0, 1e-9);

  AcDbPolyline none;
  EXPECT_FALSE(Involute_ToPline(r, -0.5, 0.5, 0.0, &none));
  EXPECT_FALSE(Involute_ToPline(0.0005, 0.0, 0.5, 0.0, &none));
  EXPECT_EQ(none.numVerts(), 0u);
}

TEST(CurveFit, InvoluteElementsJoinAndFollowTheCurve) {
  const double r = 5.0, angle = 0.3;
  offtest::Contour c;
  ASSERT_TRUE(Involute_ToEntList(r, 0.0, 1.2, angle, &c.list));
  ASSERT_GT(c.Count(), 0);
  auto items = c.Items();
  for (size_t i = 0; i + 1 < items.size(); ++i)
    EXPECT_NEAR(offtest::Dist(offtest::EndPt(items[i]), offtest::StartPt(items[i + 1])), 0.0, 1e-6);
  // The involute rotated by angle, unrolled: P(t) rotated; its points have polar radius
  // r·sqrt(1 + t²) and polar angle angle + t - atan(t).
  auto nearest = [&](const offtest::Pt& p) {
    double best = 1e9;
    for (int i = 0; i <= 2400; ++i) {
      const double t = 1.2 * i / 2400;
      const double a = angle + t - std::atan(t), rho = r * std::sqrt(1 + t * t);
      best = std::min(best, std::hypot(p.x - rho * std::cos(a), p.y - rho * std::sin(a)));
    }
    return best;
  };
  for (CGeEnt2d* e : items)
    for (const offtest::Pt& p : offtest::Samples(e, 4)) EXPECT_LT(nearest(p), 0.0015);
  offtest::Contour none;
  EXPECT_FALSE(Involute_ToEntList(r, -0.1, 0.1, 0.0, &none.list));
  EXPECT_EQ(none.Count(), 0);
}

TEST(CurveFit, HalvingStopsAtTheDepthLimitWithStraightSegments) {
  WildCurve wild;
  std::unique_ptr<AcDbPolyline> pl(Trans_CurveToPline(&wild));
  ASSERT_NE(pl, nullptr);
  ASSERT_GT(pl->numVerts(), 1u);
  // Four quarters of at most 2^16 leaves each; every vertex is a curve point, in curve order.
  EXPECT_LE(pl->numVerts(), 4u * (1u << kCurveFitMaxDepth) + 1);
  for (const Seg& s : Segments(*pl)) {
    EXPECT_NEAR(s.q.y, 0.0, 1e-12);
    EXPECT_GT(s.q.x, s.p.x);
  }
  AcGePoint2d last;
  pl->getPointAt(pl->numVerts() - 1, last);
  EXPECT_NEAR(last.x, 1.0, 0.0005);
}

namespace {
// The L-shaped outline whose splines follow it exactly.
const AcGePoint2d kL[7] = {{0, 0}, {40, 0}, {40, 10}, {15, 10}, {15, 30}, {0, 30}, {0, 0}};

double DistanceToL(const AcGePoint2d& p) {
  double best = 1e300;
  for (int i = 0; i < 6; ++i) {
    const AcGeVector2d e = kL[i + 1] - kL[i];
    const double t = std::clamp((p - kL[i]).dotProduct(e) / e.dotProduct(e), 0.0, 1.0);
    best = std::min(best, p.distanceTo(kL[i] + e * t));
  }
  return best;
}

// The L as a cubic: corners by control points given `repeats` times (the ends one time less) on
// uniform knots, or by knots given `repeats` times (each edge one span, its control points at the
// thirds; four times: each edge's own four, its ends shared with the next edge's); the knots
// scaled by `scale`.
std::unique_ptr<AcDbSpline> LSpline(bool knotCorners, double scale, int repeats) {
  AcGePoint3dArray ctrl;
  std::vector<double> k(4, 0.0);
  if (knotCorners) {
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < (repeats == 4 ? 4 : 3); ++j) {
        const AcGePoint2d p = kL[i] + (kL[i + 1] - kL[i]) * (j / 3.0);
        ctrl.append(AcGePoint3d(p.x, p.y, 0));
      }
    if (repeats == 3) ctrl.append(AcGePoint3d(0, 0, 0));
    for (int i = 1; i < 6; ++i) k.insert(k.end(), repeats, i);
  } else {
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < (i == 0 || i == 6 ? repeats - 1 : repeats); ++j) ctrl.append(AcGePoint3d(kL[i].x, kL[i].y, 0));
    for (int i = 1; i <= ctrl.length() - 4; ++i) k.push_back(i);
  }
  k.insert(k.end(), 4, k.back() + 1);
  AcGeDoubleArray knots, weights;
  for (double v : k) knots.append(v * scale);
  return std::make_unique<AcDbSpline>(3, false, false, false, ctrl, knots, weights);
}
}  // namespace

// A spline's corners, made by control points repeated as often as the degree or more or by knots
// of that multiplicity or more, are corners of its polyline: each run is one corner and one
// vertex, and every vertex and every segment's middle lies on the outline, however close the
// knots (thinning never loses a corner).
TEST(CurveFit, SplineCornersAreVerticesOfItsPolyline) {
  for (bool knotCorners : {false, true}) {
    for (int repeats : {3, 4}) {
      for (double scale : {1.0, 0.0002}) {
        SCOPED_TRACE(std::string(knotCorners ? "knots " : "control points ") + std::to_string(repeats) + " times scale " +
                     std::to_string(scale));
        auto sp = LSpline(knotCorners, scale, repeats);
        int degree = 0;
        bool rational, closed, periodic;
        AcGePoint3dArray ctrl;
        AcGeDoubleArray knots, weights;
        double t1, t2;
        ASSERT_EQ(sp->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, t1, t2), Acad::eOk);
        const std::vector<double> corners = SplineCorners(degree, ctrl, knots);
        ASSERT_EQ(corners.size(), 5u);
        for (int i = 0; i < 5; ++i) {
          AcGePoint3d at;
          sp->getPointAtParam(corners[i], at);
          EXPECT_LT(at.distanceTo(AcGePoint3d(kL[i + 1].x, kL[i + 1].y, 0)), 1e-9) << "corner " << i;
        }
        std::unique_ptr<AcDbPolyline> pl(Trans_SplineToPline(sp.get()));
        ASSERT_NE(pl, nullptr);
        double worst = 0.0;
        for (const Seg& s : Segments(*pl)) {
          worst = std::max({worst, DistanceToL(s.p), DistanceToL(s.q)});
          if (s.p.distanceTo(s.q) > 0) worst = std::max(worst, DistanceToL(SegMid(s)));
        }
        EXPECT_LT(worst, 1e-6);
        for (int i = 0; i < 7; ++i) {
          bool vertex = false;
          for (unsigned v = 0; v < pl->numVerts(); ++v) {
            AcGePoint2d p;
            pl->getPointAt(v, p);
            vertex = vertex || p.distanceTo(kL[i]) < 1e-9;
          }
          EXPECT_TRUE(vertex) << "corner " << kL[i].x << "," << kL[i].y;
        }
        // One vertex a corner: no segment of no length.
        for (const Seg& s : Segments(*pl)) EXPECT_GT(s.p.distanceTo(s.q), 1e-6) << "at " << s.p.x << "," << s.p.y;
      }
    }
  }
}

// A closed periodic cubic spline as CAD programs write it: its first three control points
// repeated at its end and uniform knots, so that its knot vector runs three knots beyond its
// parameter range at either end. Its polyline closes on its start and follows it all round.
TEST(CurveFit, ClosedPeriodicSplineFollowsItsCurveAllRound) {
  for (int n : {6, 8, 12}) {
    SCOPED_TRACE("control points " + std::to_string(n));
    AcGePoint3dArray ctrl;
    for (int i = 0; i < n + 3; ++i)
      ctrl.append(AcGePoint3d(20 * std::cos(2 * kPi * (i % n) / n), 12 * std::sin(2 * kPi * (i % n) / n), 0));
    AcGeDoubleArray knots, weights;
    for (int i = 0; i < n + 7; ++i) knots.append(i);
    AcDbSpline sp(3, false, true, true, ctrl, knots, weights);
    double ps = 0, pe = 0;
    ASSERT_EQ(sp.getStartParam(ps), Acad::eOk);
    ASSERT_EQ(sp.getEndParam(pe), Acad::eOk);
    std::unique_ptr<AcDbPolyline> pl(Trans_SplineToPline(&sp));
    ASSERT_NE(pl, nullptr);
    ASSERT_GT(pl->numVerts(), 8u);
    AcGePoint2d first, last;
    pl->getPointAt(0, first);
    pl->getPointAt(pl->numVerts() - 1, last);
    EXPECT_NEAR(first.distanceTo(last), 0.0, 1e-6);
    const std::vector<Seg> segs = Segments(*pl);
    // Every point of the curve lies on the polyline: near the chord of a segment, within its
    // sagitta.
    for (int k = 0; k <= 400; ++k) {
      AcGePoint3d c;
      ASSERT_EQ(sp.getPointAtParam(ps + (pe - ps) * k / 400, c), Acad::eOk);
      double best = 1e300;
      for (const Seg& s : segs) {
        const double vx = s.q.x - s.p.x, vy = s.q.y - s.p.y, l2 = vx * vx + vy * vy;
        const double t = std::clamp(((c.x - s.p.x) * vx + (c.y - s.p.y) * vy) / l2, 0.0, 1.0);
        const double sag = std::fabs(s.bulge) * std::sqrt(l2) / 2;
        best = std::min(best, std::hypot(c.x - s.p.x - t * vx, c.y - s.p.y - t * vy) - sag);
      }
      EXPECT_LT(best, 0.002) << "at parameter " << ps + (pe - ps) * k / 400;
    }
  }
}
