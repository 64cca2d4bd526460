// The straight segment and the free segment functions.
#include <cmath>
#include <memory>

#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {
// Checks the straight segment's parameters, distances, offsets, box and transforms, then the free
// functions for the closest point, the crossing of two lines and clipping to a screen box. Many
// cases use a fresh line of length 10 on the x axis, where x / 10 is the parameter and the size of
// y is the distance. Output arguments are often given a marker value first, which shows whether a
// failing call wrote to them.
CAcGeLine2d XAxis10() { return CAcGeLine2d(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0)); }
}  // namespace

TEST(AcGeLine2d, ParamAtPoint) {
  // The parameter is the distance from the start to the foot of the perpendicular, divided by the
  // length. For (5, 3) the foot is (5, 0), so t = 5 / 10 = 0.5, and y plays no part.
  struct Case {
    double x, y;
    bool ok;
    double t;
  } cases[] = {
      {5, 3, true, 0.5},
      {10.0005, 1, true, 1.00005},  // foot just beyond the end, within the tolerance
      {11, 0, false, 0},
      {-0.0005, 0, true, 0.00005},  // a distance ratio: never negative
      {0, -7, true, 0},
      {10, 2, true, 1},
  };
  for (const Case& c : cases) {
    CAcGeLine2d line = XAxis10();
    double t = -99;
    EXPECT_EQ(line.GetParamAtPoint(CAcGePoint2d(c.x, c.y), t), c.ok ? 1 : 0) << c.x << "," << c.y;
    if (c.ok) EXPECT_NEAR(t, c.t, 1e-9);
    else EXPECT_EQ(t, -99);
  }
  // A line shorter than the tolerance has no parameter for any point.
  CAcGeLine2d tiny(CAcGePoint2d(1, 1), CAcGePoint2d(1.0005, 1));
  double t = -1;
  // The point asked for is the line's own start, so the refusal comes from the length of 0.0005
  // and not from the point.
  EXPECT_FALSE(tiny.GetParamAtPoint(CAcGePoint2d(1, 1), t));
  EXPECT_EQ(t, -1);
}

TEST(AcGeLine2d, ParamAtPointOnSlopedLinesIsTheFoot) {
  // The direction is (6, 8) / 10 = (0.6, 0.8), so the left normal is (-0.8, 0.6). Three times that
  // normal moves a point 3 away without moving its foot.
  CAcGeLine2d line(CAcGePoint2d(1, 2), CAcGePoint2d(7, 10));  // length 10
  for (double s : {0.0, 0.1, 0.37, 0.5, 0.99}) {
    CAcGePoint2d on;
    ASSERT_TRUE(line.GetPointAtParam(s, on));
    // Step off the line along its normal: the parameter stays.
    const CAcGePoint2d off(on.x - 0.8 * 3, on.y + 0.6 * 3);
    double t = -1;
    ASSERT_TRUE(line.GetParamAtPoint(off, t));
    EXPECT_NEAR(t, s, 1e-9);
    double d = 0;
    ASSERT_TRUE(line.GetDistanceTo(off.x, off.y, d));
    EXPECT_NEAR(d, 3, 1e-9);
  }
}

TEST(AcGeLine2d, DistanceTo) {
  CAcGeLine2d line = XAxis10();
  double d = 0;
  EXPECT_TRUE(line.GetDistanceTo(5, 3, d));
  EXPECT_DOUBLE_EQ(d, 3);
  // Beyond the end: fails and stores twice the distance from the extension.
  EXPECT_FALSE(line.GetDistanceTo(12, 3, d));
  EXPECT_NEAR(d, 6, 1e-12);
}

TEST(AcGeLine2d, PointAtParamRange) {
  CAcGeLine2d line = XAxis10();
  CAcGePoint2d p(7, 7);
  // The range is lopsided: the smallest negative step tried here is refused, while the upper end
  // allows about 0.001 more. A parameter of 1.0005 is not clamped and gives x = 10.005.
  EXPECT_FALSE(line.GetPointAtParam(-0.0000001, p));
  EXPECT_PT_NEAR(p, 7, 7, 0);
  EXPECT_TRUE(line.GetPointAtParam(1.0005, p));
  EXPECT_PT_NEAR(p, 10.005, 0, 1e-12);
  EXPECT_FALSE(line.GetPointAtParam(1.0011, p));
}

TEST(AcGeLine2d, OffsetLiesToTheRight) {
  CAcGeLine2d line = XAxis10();
  CAcGeCurve2d* pOff = nullptr;
  ASSERT_TRUE(line.GetOffsetCurve(2, pOff));
  // The offset curve is a new object that the caller must delete.
  std::unique_ptr<CAcGeCurve2d> off(pOff);
  ASSERT_TRUE(off->IsKindOf(RUNTIME_CLASS(CAcGeLine2d)));
  CAcGePoint2d s, e;
  off->GetStartPoint(s);
  off->GetEndPoint(e);
  EXPECT_PT_NEAR(s, 0, -2, 1e-12);
  EXPECT_PT_NEAR(e, 10, -2, 1e-12);
  pOff = nullptr;
  // A distance below the 0.001 tolerance is refused, and so is a negative one, so the sign cannot
  // be used to ask for the left side. The pointer stays null in both cases.
  EXPECT_FALSE(line.GetOffsetCurve(0.0009, pOff));
  EXPECT_FALSE(line.GetOffsetCurve(-2, pOff));
  EXPECT_EQ(pOff, nullptr);
  // A sloped line: the offset is parallel and at the distance, on the right.
  CAcGeLine2d sloped(CAcGePoint2d(0, 0), CAcGePoint2d(3, 4));
  ASSERT_TRUE(sloped.GetOffsetCurve(5, pOff));
  std::unique_ptr<CAcGeCurve2d> off2(pOff);
  off2->GetStartPoint(s);
  // The direction is (0.6, 0.8) and its right normal (0.8, -0.6), so 5 times the normal moves the
  // start to (4, -3).
  EXPECT_PT_NEAR(s, 4, -3, 1e-12);
  EXPECT_LT(CrossProduct(sloped.GetDirection(), s - CAcGePoint2d(0, 0)), 0);
}

TEST(AcGeLine2d, ExtentsOfAxisParallelLinesAreThickened) {
  CAcGeLine2d v(CAcGePoint2d(5, 0), CAcGePoint2d(5, 10));
  CAcGeExtents2d b;
  v.GetExtents(b);
  EXPECT_DOUBLE_EQ(b.m_doMinX, 4.999);
  EXPECT_DOUBLE_EQ(b.m_doMaxX, 5.001);
  EXPECT_DOUBLE_EQ(b.m_doMinY, 0);
  EXPECT_DOUBLE_EQ(b.m_doMaxY, 10);
  CAcGeLine2d d(CAcGePoint2d(3, 4), CAcGePoint2d(-1, 2));
  // The box is reused on purpose: GetExtents must replace it. If it merged instead, the upper y of
  // 10 from the vertical line would survive.
  d.GetExtents(b);
  EXPECT_EQ(b.m_doMinX, -1);
  EXPECT_EQ(b.m_doMaxY, 4);
}

TEST(AcGeLine2d, TransformsTrimsReverseGrips) {
  CAcGeLine2d line = XAxis10();
  line.TranslateBy(CAcGeVector2d(1, 1));
  // The centre (1, 1) is now the line's start, so only the end moves: 1 + 10 * 2 = 21. The quarter
  // turn about the same point then sends the end to (1, 21).
  line.ScaleBy(1, 1, 2);
  EXPECT_PT_NEAR(line.EndPoint(), 21, 1, 1e-12);
  line.RotateBy(CAcGePoint2d(1, 1), kAcGePi / 2);
  EXPECT_PT_NEAR(line.EndPoint(), 1, 21, 1e-12);
  // The axis is 1 long, yet the line's end at y = 21 is mirrored too: the axis counts as an
  // endless line.
  CAcGeLine2d axis(CAcGePoint2d(0, 0), CAcGePoint2d(0, 1));
  line.Mirror(axis);
  EXPECT_PT_NEAR(line.StartPoint(), -1, 1, 1e-12);
  EXPECT_PT_NEAR(line.EndPoint(), -1, 21, 1e-12);

  CAcGeLine2d t = XAxis10();
  EXPECT_TRUE(t.TrimEndAt(0.5));
  // Trim parameters refer to the line as it is now. The first trim leaves 0 to 5, so 0.5 here
  // means x = 2.5; in the other order the result would be 5 to 7.5.
  EXPECT_TRUE(t.TrimStartAt(0.5));
  EXPECT_PT_NEAR(t.StartPoint(), 2.5, 0, 1e-12);
  EXPECT_PT_NEAR(t.EndPoint(), 5, 0, 1e-12);
  EXPECT_FALSE(t.TrimEndAt(-0.1));
  EXPECT_TRUE(t.Reverse());
  EXPECT_PT_NEAR(t.StartPoint(), 5, 0, 0);

  CAcGePoint2dArray grips;
  XAxis10().GetGripPoints(grips);
  ASSERT_EQ(grips.GetSize(), 3);
  EXPECT_PT_NEAR(grips[1], 5, 0, 0);
  EXPECT_PT_NEAR(grips[2], 10, 0, 0);

  CAcGeLine2d q = XAxis10();
  double v = 0;
  // A line refuses distance at a parameter and area, but it does report its length.
  EXPECT_FALSE(q.GetDistAtParam(0.5, v));
  EXPECT_FALSE(q.GetArea(v));
  EXPECT_EQ(q.GetSegmentCount(), 1);
  EXPECT_TRUE(q.GetLength(v));
  EXPECT_EQ(v, 10);
}

TEST(ClosestPointOnSegment, Cases) {
  // The foot is held to the segment. For (30, 0) the foot on the diagonal is (15, 15), beyond the
  // end, so the answer is (10, 10).
  struct Case {
    double ax, ay, bx, by, px, py, ex, ey;
  } cases[] = {
      {0, 0, 10, 10, 30, 0, 10, 10}, {0, 0, 10, 10, 4, 6, 5, 5}, {0, 0, 10, 10, -5, -1, 0, 0},
      {0, 0, 10, 0, 5, 0, 5, 0},     {2, 2, 2, 2, 5, 5, 2, 2},   // a degenerate segment answers its end
  };
  for (const Case& c : cases) {
    const CAcGePoint2d r = ClosestPointOnSegment(CAcGePoint2d(c.ax, c.ay), CAcGePoint2d(c.bx, c.by), CAcGePoint2d(c.px, c.py));
    EXPECT_PT_NEAR(r, c.ex, c.ey, 1e-12);
  }
}

TEST(Intersect_LineLineEx, PositionReports) {
  // The crossing is taken on the endless lines, and the result tells which segments contain it. A
  // segment that starts 0.0009 above the other still counts as touching, being within the
  // tolerance.
  struct Case {
    double b1x, b1y, b2x, b2y;
    int result;
    double x, y;
  } cases[] = {
      {5, -1, 5, 1, kLineLineOnBoth, 5, 0},
      {5, 1, 5, 2, kLineLineOnAOnly, 5, 0},
      {5, 0.0009, 5, 2, kLineLineOnBoth, 5, 0},
      {12, -1, 12, 1, kLineLineOnBOnly, 12, 0},
      {12, 1, 12, 2, kLineLineOnNeither, 12, 0},
      {0, 1, 10, 1, kLineLineParallel, 0, 0},
  };
  for (const Case& c : cases) {
    CAcGePoint2d p(-1, -1);
    const int r = Intersect_LineLineEx(XAxis10(), CAcGeLine2d(CAcGePoint2d(c.b1x, c.b1y), CAcGePoint2d(c.b2x, c.b2y)), p,
                                       AcGeDocTolerance());
    EXPECT_EQ(r, c.result);
    if (r != kLineLineParallel) EXPECT_PT_NEAR(p, c.x, c.y, 1e-9);
    else EXPECT_PT_NEAR(p, -1, -1, 0);
  }
  // Slopes that differ by 0.00005 count as parallel.
  CAcGePoint2d p;
  EXPECT_EQ(Intersect_LineLineEx(CAcGeLine2d(CAcGePoint2d(0, 0), CAcGePoint2d(10, 10)),
                                 CAcGeLine2d(CAcGePoint2d(0, 1), CAcGePoint2d(10, 11.0005)), p, AcGeDocTolerance()),
            kLineLineParallel);
  // Two sloped lines: the point lies on both.
  ASSERT_EQ(Intersect_LineLineEx(CAcGeLine2d(CAcGePoint2d(0, 0), CAcGePoint2d(4, 4)),
                                 CAcGeLine2d(CAcGePoint2d(0, 4), CAcGePoint2d(4, 0)), p, AcGeDocTolerance()),
            kLineLineOnBoth);
  EXPECT_PT_NEAR(p, 2, 2, 1e-12);
}

TEST(ClipScreenSegment, Cases) {
  // Ends outside the box move along the segment to its edge. From (-10, 0) to (20, 100) the line
  // reaches x = 0 after 10 of 30 steps, so y = 100 * 10 / 30 = 33.
  struct Case {
    LONG px, py, qx, qy;
    BOOL visible;
    LONG epx, epy, eqx, eqy;
  } cases[] = {
      {-50, 50, 50, 50, 1, 0, 50, 50, 50},
      {-10, -10, -5, 200, 0, 0, 0, 0, 0},
      {10, 10, 90, 90, 1, 10, 10, 90, 90},
      {-100, -100, 200, 200, 1, 0, 0, 100, 100},
      {50, -50, 50, 150, 1, 50, 0, 50, 100},
      {-10, 0, 20, 100, 1, 0, 33, 20, 100},  // increment 33.3 truncated toward zero
      {-10, 0, 10, 300, 0, 0, 0, 0, 0},     // passes above-left of the box
  };
  for (const Case& c : cases) {
    POINT p{c.px, c.py}, q{c.qx, c.qy};
    EXPECT_EQ(ClipScreenSegment(0, 100, 0, 100, p, q), c.visible);
    // The clipped ends are checked only when the segment is visible, so a caller should not draw p
    // and q after a zero result.
    if (c.visible) {
      EXPECT_EQ(p.x, c.epx);
      EXPECT_EQ(p.y, c.epy);
      EXPECT_EQ(q.x, c.eqx);
      EXPECT_EQ(q.y, c.eqy);
      for (const POINT& r : {p, q}) {
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x, 100);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y, 100);
      }
    }
  }
}
