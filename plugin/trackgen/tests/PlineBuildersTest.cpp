// Polyline builders from host curves: bulges of appended arcs and polylines, and the recursive
// arc fitting with its depth limit.
#include "plugin/trackgen/PlineBuilders.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void StartAt(AcDbPolyline& pl, double x, double y) { pl.addVertexAt(0, AcGePoint2d(x, y), 0.0, -1, -1); }

double BulgeAt(const AcDbPolyline& pl, unsigned i) {
  double b = 0;
  pl.getBulgeAt(i, b);
  return b;
}

AcGePoint2d PointAt(const AcDbPolyline& pl, unsigned i) {
  AcGePoint2d p;
  pl.getPointAt(i, p);
  return p;
}

TEST(PlineBuilders, ArcBulgeBothWays) {
  AcDbArc arc(AcGePoint3d(1, 0, 0), 1.0, 0.0, kPi);  // (2,0) to (0,0) over the top
  AcDbPolyline fwd;
  StartAt(fwd, 2, 0);
  EXPECT_TRUE(AppendArcToPline(&fwd, &arc, true));
  ASSERT_EQ(fwd.numVerts(), 2u);
  EXPECT_LT(PointAt(fwd, 1).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  EXPECT_NEAR(BulgeAt(fwd, 0), 1.0, 1e-12);
  AcDbPolyline back;
  StartAt(back, 0, 0);
  EXPECT_TRUE(AppendArcToPline(&back, &arc, false));
  EXPECT_LT(PointAt(back, 1).distanceTo(AcGePoint2d(2, 0)), 1e-12);
  EXPECT_NEAR(BulgeAt(back, 0), -1.0, 1e-12);
  // A chord of 0.0004 appends nothing.
  AcDbArc tiny(AcGePoint3d(0, 0, 0), 1.0, 0.0, 0.0004);
  AcDbPolyline pl;
  StartAt(pl, 1, 0);
  EXPECT_TRUE(AppendArcToPline(&pl, &tiny, true));
  EXPECT_EQ(pl.numVerts(), 1u);
  EXPECT_FALSE(AppendArcToPline(&pl, nullptr, true));
  EXPECT_FALSE(AppendLineToPline(&pl, nullptr, true));
}

TEST(PlineBuilders, PolylineForwardAndBackward) {
  AcDbPolyline q;
  q.addVertexAt(0, AcGePoint2d(0, 0), 0.1, -1, -1);
  q.addVertexAt(1, AcGePoint2d(1, 0), 0.2, -1, -1);
  q.addVertexAt(2, AcGePoint2d(1, 1), 0.5, -1, -1);
  AcDbPolyline open;
  StartAt(open, 0, 0);
  EXPECT_TRUE(AppendPlineToPline(&open, &q, true));
  ASSERT_EQ(open.numVerts(), 3u);
  EXPECT_DOUBLE_EQ(BulgeAt(open, 0), 0.1);
  EXPECT_DOUBLE_EQ(BulgeAt(open, 1), 0.2);
  q.setClosed(true);
  AcDbPolyline closed;
  StartAt(closed, 0, 0);
  AppendPlineToPline(&closed, &q, true);
  ASSERT_EQ(closed.numVerts(), 4u);
  EXPECT_DOUBLE_EQ(BulgeAt(closed, 2), 0.5);
  EXPECT_LT(PointAt(closed, 3).distanceTo(AcGePoint2d(0, 0)), 1e-12);
  AcDbPolyline back;
  StartAt(back, 0, 0);
  AppendPlineToPline(&back, &q, false);
  ASSERT_EQ(back.numVerts(), 4u);
  EXPECT_LT(PointAt(back, 1).distanceTo(AcGePoint2d(1, 1)), 1e-12);
  EXPECT_DOUBLE_EQ(BulgeAt(back, 0), -0.5);
  EXPECT_DOUBLE_EQ(BulgeAt(back, 1), -0.2);
  EXPECT_DOUBLE_EQ(BulgeAt(back, 2), -0.1);
}

TEST(PlineBuilders, FittingCircleAndStraightSpan) {
  AcDbArc quarter(AcGePoint3d(0, 0, 0), 10.0, 0.0, kPi / 2);
  double s = 0, e = 0;
  quarter.getStartParam(s);
  quarter.getEndParam(e);
  AcDbPolyline pl;
  StartAt(pl, 10, 0);
  EXPECT_EQ(Trans_CurveToArcPline(&pl, &quarter, s, e), 1);
  ASSERT_EQ(pl.numVerts(), 2u);
  EXPECT_NEAR(BulgeAt(pl, 0), std::tan(kPi / 8), 1e-9);
  EXPECT_LT(PointAt(pl, 1).distanceTo(AcGePoint2d(0, 10)), 1e-9);
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0));
  line.getStartParam(s);
  line.getEndParam(e);
  AcDbPolyline pl2;
  StartAt(pl2, 0, 0);
  Trans_CurveToArcPline(&pl2, &line, s, e);
  ASSERT_EQ(pl2.numVerts(), 2u);
  EXPECT_DOUBLE_EQ(BulgeAt(pl2, 0), 0.0);
}

// A corner inside the interval: the fitted vertices stay on the curve and the fit ends at its end.
TEST(PlineBuilders, FittingOverCornerEndsAtCurveEnd) {
  AcDbPolyline corner;
  corner.addVertexAt(0, AcGePoint2d(0, 0), 0.0, -1, -1);
  corner.addVertexAt(1, AcGePoint2d(10, 0), 0.0, -1, -1);
  corner.addVertexAt(2, AcGePoint2d(10, 10), 0.0, -1, -1);
  AcDbPolyline out;
  StartAt(out, 0, 0);
  EXPECT_EQ(Trans_CurveToArcPline2(&out, &corner, 0.0, 1.7), 1);
  unsigned n = out.numVerts();
  EXPECT_GT(n, 2u);
  AcGePoint3d end;
  corner.getPointAtParam(1.7, end);
  EXPECT_LT(PointAt(out, n - 1).distanceTo(AcGePoint2d(end.x, end.y)), 1e-9);
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint2d p = PointAt(out, i);
    double dist = std::min(tgtest::SegDist(p, {0, 0}, {10, 0}), tgtest::SegDist(p, {10, 0}, {10, 10}));
    EXPECT_LT(dist, 1e-9) << i;
  }
}

// A curve that reports no tangent: no piece is taken as an arc; the fit is made of straight
// pieces on the curve.
class NoTangentArc : public AcDbArc {
 public:
  using AcDbArc::AcDbArc;
  Acad::ErrorStatus getFirstDeriv(double, AcGeVector3d& v) const override {
    v = AcGeVector3d(0, 0, 0);
    return Acad::eOk;
  }
};

TEST(PlineBuilders, FittingWithoutTangentsGivesStraightPieces) {
  NoTangentArc arc(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi / 2);
  double s = 0, e = 0;
  arc.getStartParam(s);
  arc.getEndParam(e);
  AcDbPolyline out;
  StartAt(out, 5, 0);
  EXPECT_EQ(Trans_CurveToArcPline2(&out, &arc, s, e), 1);
  unsigned n = out.numVerts();
  EXPECT_GT(n, 8u);
  EXPECT_LT(PointAt(out, n - 1).distanceTo(AcGePoint2d(0, 5)), 1e-9);
  for (unsigned i = 0; i < n; ++i) {
    EXPECT_NEAR(PointAt(out, i).distanceTo(AcGePoint2d(0, 0)), 5.0, 1e-9) << i;
    EXPECT_EQ(BulgeAt(out, i), 0.0);
  }
}

// A curve whose evaluation fails (no number comes back): no test of the fitting can ever pass, so
// without a depth limit it would halve until the stack runs out. It stops and appends nothing.
class FailingCurve : public AcDbArc {
 public:
  using AcDbArc::AcDbArc;
  Acad::ErrorStatus getPointAtParam(double, AcGePoint3d& p) const override {
    double nan = std::nan("");
    p = AcGePoint3d(nan, nan, 0);
    return Acad::eOk;
  }
};

TEST(PlineBuilders, FittingStopsAtDepthLimit) {
  FailingCurve curve(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi / 2);
  AcDbPolyline out;
  StartAt(out, 5, 0);
  EXPECT_EQ(Trans_CurveToArcPline(&out, &curve, 0.0, kPi / 2), 1);
  EXPECT_EQ(Trans_CurveToArcPline2(&out, &curve, 0.0, kPi / 2), 1);
  EXPECT_EQ(out.numVerts(), 1u);
}

}  // namespace
