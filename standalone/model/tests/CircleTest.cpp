// The full circle.
#include <cmath>
#include <memory>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/tests/GeomTestUtil.h"

// Builds full circles, moves them and asks them for points, parameters, distances and measures,
// comparing the answers with values worked out by hand. The parameter runs from 0 to 1
// counterclockwise from the start angle, so that angle decides where the start point, the end
// point and parameter 0 lie. Every test makes its own circles, and the tests share no state.
TEST(AcGeCircle2d, ThreePointAndDiameterConstructions) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, cx, cy, r;
  } cases[] = {
      {0, 0, 1, 1, 2, 0, 1, 0, 1},
      {0, 0, 1, 0, 3, 0, 1.5, 0, 1.5},  // collinear: p1-p3 as diameter
      {5, 0, 0, 5, -5, 0, 0, 0, 5},
  };
  for (const Case& c : cases) {
    CAcGeCircle2d circle(CAcGePoint2d(c.x1, c.y1), CAcGePoint2d(c.x2, c.y2), CAcGePoint2d(c.x3, c.y3));
    EXPECT_PT_NEAR(circle.Center(), c.cx, c.cy, 1e-9);
    EXPECT_NEAR(circle.GetRadius(), c.r, 1e-9);
    EXPECT_EQ(circle.GetStartAngle(), 0);
  }
  CAcGeCircle2d d(CAcGePoint2d(0, 0), CAcGePoint2d(4, 0));
  EXPECT_PT_NEAR(d.Center(), 2, 0, 0);
  EXPECT_EQ(d.GetRadius(), 2);
}

TEST(AcGeCircle2d, RotateKeepsTheStartAngle) {
  CAcGeCircle2d circle(CAcGePoint2d(10, 0), 1);
  // The centre goes from (10, 0) to (0, 10) but the start angle stays 0, so parameter 0 is at (0 +
  // 1, 10). Had the angle turned too, it would be at (0, 11).
  circle.RotateBy(CAcGePoint2d(0, 0), kAcGePi / 2);
  EXPECT_PT_NEAR(circle.Center(), 0, 10, 1e-12);
  CAcGePoint2d p;
  circle.GetPointAtParam(0, p);
  EXPECT_PT_NEAR(p, 1, 10, 1e-12);
}

TEST(AcGeCircle2d, MirrorResetsTheStartAngle) {
  CAcGeCircle2d circle(CAcGePoint2d(3, 1), 2);
  // A start angle other than 0 is needed, or the reset could not be seen.
  circle.SetStartAngle(1.2);
  CAcGeLine2d axis(CAcGePoint2d(0, 0), CAcGePoint2d(0, 1));
  circle.Mirror(axis);
  EXPECT_EQ(circle.GetStartAngle(), 0);
  EXPECT_PT_NEAR(circle.Center(), -3, 1, 1e-12);
}

TEST(AcGeCircle2d, ParametersAndEnds) {
  CAcGeCircle2d circle(CAcGePoint2d(1, 1), 2);
  circle.SetStartAngle(kAcGePi / 2);
  CAcGePoint2d s, e;
  circle.GetStartPoint(s);
  circle.GetEndPoint(e);
  EXPECT_PT_NEAR(s, 1, 3, 1e-12);
  EXPECT_PT_NEAR(e, s.x, s.y, 0);
  double t = -1;
  ASSERT_TRUE(circle.GetParamAtPoint(s, t));
  EXPECT_NEAR(t, 0, 1e-12);  // never 1
  // The point may lie off the circle, as its direction from the centre counts: that is pi, so t =
  // (pi - pi / 2) / (2 pi) = 0.25.
  ASSERT_TRUE(circle.GetParamAtPoint(CAcGePoint2d(-5, 1), t));
  EXPECT_NEAR(t, 0.25, 1e-12);
  CAcGePoint2d p;
  circle.GetPointAtParam(1.7, p);  // clamped
  EXPECT_PT_NEAR(p, 1, 3, 1e-12);
  double d = 0;
  // The distance is to the curve and has no sign: the centre is 2 away from it, and (7, 1) is 6 -
  // 2 = 4 away.
  ASSERT_TRUE(circle.GetDistanceTo(1, 1, d));
  EXPECT_NEAR(d, 2, 1e-12);
  ASSERT_TRUE(circle.GetDistanceTo(7, 1, d));
  EXPECT_NEAR(d, 4, 1e-12);
}

TEST(AcGeCircle2d, MeasuresGripsQuadrantsAndArc) {
  CAcGeCircle2d circle(CAcGePoint2d(1, 2), 3);
  double a = 0, l = 0;
  EXPECT_TRUE(circle.GetArea(a));
  EXPECT_TRUE(circle.GetLength(l));
  EXPECT_NEAR(a, 9 * kAcGePi, 1e-12);
  EXPECT_NEAR(l, 6 * kAcGePi, 1e-12);
  CAcGePoint2dArray g;
  circle.GetGripPoints(g);
  ASSERT_EQ(g.GetSize(), 4);
  EXPECT_PT_NEAR(g[0], -2, 2, 0);
  EXPECT_PT_NEAR(g[1], 1, -1, 0);
  EXPECT_PT_NEAR(g[2], 4, 2, 0);
  EXPECT_PT_NEAR(g[3], 1, 5, 0);
  CAcGePoint2dArray q;
  circle.GetQuadrantPoints(q);
  ASSERT_EQ(q.GetSize(), 4);
  EXPECT_PT_NEAR(q[0], 4, 2, 1e-12);
  EXPECT_PT_NEAR(q[1], 1, 5, 1e-12);
  // The caller owns the new arc. Its end angle stays 2 pi and is not folded to 0, which keeps the
  // sweep a full turn.
  std::unique_ptr<CAcGeArc2d> arc(circle.ToArc());
  EXPECT_EQ(arc->GetDirection(), 0);
  EXPECT_EQ(arc->GetEndAngle(), 2 * kAcGePi);
  double sweep = 0;
  arc->GetSweepAngle(sweep);
  EXPECT_NEAR(sweep, 2 * kAcGePi, 1e-12);
  CAcGeExtents2d b;
  circle.GetExtents(b);
  EXPECT_EQ(b.m_doMinX, -2);
  EXPECT_EQ(b.m_doMaxY, 5);
  EXPECT_TRUE(circle.IsClosed());
  EXPECT_TRUE(circle.TrimEndAt(0.5));
  EXPECT_TRUE(circle.Reverse());
  EXPECT_EQ(circle.GetRadius(), 3);
  double v = 0;
  EXPECT_FALSE(circle.GetDistAtParam(0.5, v));
  CAcGeCurve2d* pOff = nullptr;
  EXPECT_FALSE(circle.GetOffsetCurve(1, pOff));
}

TEST(AcGeCircle2d, TangentPointsLikeTheArc) {
  CAcGeCircle2d circle(CAcGePoint2d(0, 0), 10);
  CAcGePoint2dArray pts;
  // The tangent points lie at the angle whose cosine is 10 / 20, so 60 degrees to either side: (5,
  // -8.66) comes first, then its mirror image.
  ASSERT_TRUE(circle.GetTangentPoints(CAcGePoint2d(20, 0), pts));
  ASSERT_EQ(pts.GetSize(), 2);
  EXPECT_PT_NEAR(pts[0], 5, -8.660254, 1e-6);
  EXPECT_FALSE(circle.GetTangentPoints(CAcGePoint2d(0, 1), pts));
}
