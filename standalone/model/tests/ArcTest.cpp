// The circular arc: parameters, constructions, trims, tangents, box and the tilt fit.
#include <cmath>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {
const double kPi = kAcGePi;
// From (10, 0) to (0, 10) about the origin. Direction 0 takes the short way of 90 degrees,
// direction 1 the remaining 270.
CAcGeArc2d QuarterArc(INT direction) { return CAcGeArc2d(CAcGePoint2d(0, 0), 10, 0, kPi / 2, direction); }

// Every point of the arc lies at the radius from the centre, and the ends at the arc's angles.
void ExpectConsistent(CAcGeArc2d& arc) {
  // The step 0.125 is exact in binary, so the last round runs at exactly 1; a step such as 0.1
  // could miss the end.
  for (double t = 0; t <= 1.0; t += 0.125) {
    CAcGePoint2d p;
    // The assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(arc.GetPointAtParam(t, p));
    EXPECT_NEAR(p.DistanceTo(arc.Center()), arc.GetRadius(), 1e-9);
  }
}
}  // namespace

TEST(AcGeArc2d, CounterClockwiseQuarter) {
  CAcGeArc2d arc = QuarterArc(0);
  CAcGePoint2d p;
  arc.GetPointAtParam(0.5, p);
  EXPECT_PT_NEAR(p, 7.0710678, 7.0710678, 1e-6);
  // Expected parameters are angle over sweep: (-10, 0) lies at 180 degrees of a 90 degree arc, so
  // 2. The point just below the start is almost a full turn ahead, which would give nearly 4, yet
  // 0 is expected: a tiny shortfall counts as the start.
  struct Case {
    double x, y;
    bool ok;
    double t;
  } cases[] = {
      {0, 20, true, 1},        // only the direction from the centre counts
      {-10, 0, false, 2},      // beyond the end: fails with the ratio stored
      {10, -0.00005, true, 0}, // a hair before the start
      {10, 0, true, 0},
      {7, 7, true, 0.5},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a result that is not stored shows up.
    double t = -1;
    EXPECT_EQ(arc.GetParamAtPoint(CAcGePoint2d(c.x, c.y), t), c.ok ? 1 : 0);
    EXPECT_NEAR(t, c.t, 1e-9);
  }
  double len = 0;
  arc.GetLength(len);
  EXPECT_NEAR(len, 5 * kPi, 1e-12);
}

// The sweep is 270 degrees, so parameter 0.5 lies 135 degrees clockwise from (10, 0), on the
// diagonal of the third quadrant, and the length is 10 times 1.5 pi.
TEST(AcGeArc2d, ClockwiseSweepsTheOtherWay) {
  CAcGeArc2d arc = QuarterArc(1);
  double sweep = 0, len = 0;
  arc.GetSweepAngle(sweep);
  arc.GetLength(len);
  EXPECT_NEAR(sweep, 1.5 * kPi, 1e-12);
  EXPECT_NEAR(len, 15 * kPi, 1e-12);
  CAcGePoint2d p;
  arc.GetPointAtParam(0.5, p);
  EXPECT_PT_NEAR(p, -7.0710678, -7.0710678, 1e-6);
  double t = -1;
  EXPECT_TRUE(arc.GetParamAtPoint(p, t));
  EXPECT_NEAR(t, 0.5, 1e-9);
  ExpectConsistent(arc);
}

TEST(AcGeArc2d, SweepTable) {
  // Counter-clockwise the sweep is end minus start, clockwise start minus end, with 2 pi added
  // when negative. So 3 to 1 gives 2 pi - 2 counter-clockwise and 2 clockwise, 0 to 2 pi clockwise
  // gives 0, and equal angles give 0 either way.
  struct Case {
    double start, end;
    INT dir;
    double sweep;
  } cases[] = {
      {0, 2 * kPi, 0, 2 * kPi}, {0, 2 * kPi, 1, 0}, {1, 1, 0, 0}, {1, 1, 1, 0},
      {3, 1, 0, 2 * kPi - 2},   {3, 1, 1, 2},       {1, 3, 1, 2 * kPi - 2},
  };
  for (const Case& c : cases) {
    CAcGeArc2d arc(CAcGePoint2d(0, 0), 1, c.start, c.end, c.dir);
    double s = -1;
    arc.GetSweepAngle(s);
    EXPECT_NEAR(s, c.sweep, 1e-12);
  }
}

TEST(AcGeArc2d, ZeroSweepClockwiseFullTurn) {
  // Clockwise from 0 to 2 pi is -2 pi plus a full turn, thus no sweep: each parameter gives the
  // start point.
  CAcGeArc2d arc(CAcGePoint2d(0, 0), 10, 0, 2 * kPi, 1);
  double len = -1;
  arc.GetLength(len);
  EXPECT_EQ(len, 0);
  for (double t : {0.0, 0.3, 1.0}) {
    CAcGePoint2d p;
    arc.GetPointAtParam(t, p);
    EXPECT_PT_NEAR(p, 10, 0, 1e-12);
  }
  // No parameter for any distance: no division by the zero length.
  double t = -1;
  EXPECT_FALSE(arc.GetParamAtDist(0, t));
  EXPECT_FALSE(arc.GetParamAtDist(1, t));
  // The output is left alone when the length is zero, unlike a distance beyond the end of a real
  // arc, whose ratio is stored.
  EXPECT_EQ(t, -1);
  // Here the angles do sweep, and the length is zero through the radius alone.
  CAcGeArc2d zeroRadius(CAcGePoint2d(0, 0), 0, 0, 1, 0);
  EXPECT_FALSE(zeroRadius.GetParamAtDist(0, t));
  // An arc of equal angles holds only its start point; the box test does not divide by zero.
  CAcGeArc2d empty(CAcGePoint2d(0, 0), 5, 1, 1, 0);
  EXPECT_TRUE(empty.GetParamAtPoint(CAcGePoint2d(5 * std::cos(1.0), 5 * std::sin(1.0)), t));
  EXPECT_EQ(t, 0);
  EXPECT_FALSE(empty.GetParamAtPoint(CAcGePoint2d(-5, 0), t));
  CAcGeExtents2d box;
  empty.GetExtents(box);
  // One check for both NaN and infinity, whichever a division by zero would leave.
  EXPECT_TRUE(std::isfinite(box.m_doMaxX));
}

TEST(AcGeArc2d, ThreePointConstruction) {
  // The first two cases share their ends and differ in the middle point. Through (1, 1) the arc
  // goes from angle pi over the top to 0, which is clockwise; through (1, -1) it goes below,
  // counter-clockwise.
  struct Case {
    double sx, sy, mx, my, ex, ey;
    double cx, cy, r, start, end;
    INT dir;
  } cases[] = {
      {0, 0, 1, 1, 2, 0, 1, 0, 1, kPi, 0, 1},
      {0, 0, 1, -1, 2, 0, 1, 0, 1, kPi, 0, 0},
      {0, 0, 1, 0, 2, 0, 1, 0, 1, 0, 2 * kPi, 0},  // collinear: the full circle on the diameter
  };
  for (const Case& c : cases) {
    CAcGeArc2d arc(CAcGePoint2d(c.sx, c.sy), CAcGePoint2d(c.mx, c.my), CAcGePoint2d(c.ex, c.ey));
    EXPECT_PT_NEAR(arc.Center(), c.cx, c.cy, 1e-9);
    EXPECT_NEAR(arc.GetRadius(), c.r, 1e-9);
    EXPECT_NEAR(arc.GetStartAngle(), c.start, 1e-9);
    EXPECT_NEAR(arc.GetEndAngle(), c.end, 1e-9);
    EXPECT_EQ(arc.GetDirection(), c.dir);
  }
  // A general case: the arc passes through all three points, middle point in between.
  const CAcGePoint2d s(3, 1), m(-2, 4), e(-4, -1);
  CAcGeArc2d arc(s, m, e);
  CAcGePoint2d p0, p1;
  arc.GetStartPoint(p0);
  arc.GetEndPoint(p1);
  EXPECT_PT_NEAR(p0, 3, 1, 1e-9);
  EXPECT_PT_NEAR(p1, -4, -1, 1e-9);
  EXPECT_TRUE(arc.IsOnCurve(m));
  double t = -1;
  EXPECT_TRUE(arc.GetParamAtPoint(m, t));
  // Strictly between 0 and 1: the direction chosen really leads through the middle point rather
  // than round the other side.
  EXPECT_GT(t, 0);
  EXPECT_LT(t, 1);
}

TEST(AcGeArc2d, BulgeConstruction) {
  // A bulge of 1 is a half circle. Being positive it runs counter-clockwise, so from (0, 0) to (2,
  // 0) it passes below the chord, through (1, -1) and not (1, 1).
  CAcGeArc2d ccw(CAcGePoint2d(0, 0), CAcGePoint2d(2, 0), 1.0);
  EXPECT_EQ(ccw.GetDirection(), 0);
  EXPECT_PT_NEAR(ccw.Center(), 1, 0, 1e-9);
  EXPECT_NEAR(ccw.GetStartAngle(), kPi, 1e-9);
  EXPECT_NEAR(ccw.GetEndAngle(), 0, 1e-9);
  EXPECT_TRUE(ccw.IsOnCurve(CAcGePoint2d(1, -1)));
  EXPECT_FALSE(ccw.IsOnCurve(CAcGePoint2d(1, 1)));
  CAcGeArc2d cw;
  cw.SetFromStartEndBulge(CAcGePoint2d(0, 0), CAcGePoint2d(2, 0), -1.0);
  EXPECT_EQ(cw.GetDirection(), 1);
  EXPECT_TRUE(cw.IsOnCurve(CAcGePoint2d(1, 1)));
  // |bulge| is twice the height over the chord divided by the chord.
  CAcGeArc2d flat(CAcGePoint2d(0, 0), CAcGePoint2d(4, 0), 0.5);
  CAcGePoint2d mid;
  flat.GetPointAtParam(0.5, mid);
  EXPECT_PT_NEAR(mid, 2, -1, 1e-9);
  // A bulge of 0 is expected to give a full turn here, not a straight piece, so callers have to
  // handle straight segments themselves.
  CAcGeArc2d zero(CAcGePoint2d(0, 0), CAcGePoint2d(2, 0), 0.0);
  double sweep = 0;
  zero.GetSweepAngle(sweep);
  EXPECT_NEAR(sweep, 2 * kPi, 1e-12);
}

TEST(AcGeArc2d, StartCentreEnd) {
  CAcGeArc2d arc;
  // Start and centre are only 0.0005 apart. The call is refused and the radius of the fresh arc
  // remains 0.
  EXPECT_FALSE(arc.SetFromStartCenterEnd(CAcGePoint2d(1, 1), CAcGePoint2d(1.0005, 1), CAcGePoint2d(0, 0), 0));
  EXPECT_EQ(arc.GetRadius(), 0);
  // A radius of the point tolerance, drawn exactly, is kept wherever its numbers round it; none is
  // an arc.
  const struct {
    double sx, sy, cx, cy, ex, ey;
    bool kept;
  } radii[] = {
      {39.999, 0, 39.999, 0.001, 40, 0.001, true},       // a fillet at (40, 0)
      {40, 29.999, 39.999, 29.999, 39.999, 30, true},   // at (40, 30)
      {0.001, 30, 0.001, 29.999, 0, 29.999, true},      // at (0, 30)
      {0, 0.001, 0.001, 0.001, 0.001, 0, true},         // at (0, 0)
      {7, 7, 7, 7, 7, 7, false},                        // radius 0
      {5, 5, 5.0009, 5, 5.0009, 5.0009, false},         // under the tolerance
  };
  for (const auto& r : radii) {
    CAcGeArc2d a;
    EXPECT_EQ(a.SetFromStartCenterEnd(CAcGePoint2d(r.sx, r.sy), CAcGePoint2d(r.cx, r.cy), CAcGePoint2d(r.ex, r.ey), 0),
              r.kept ? 1 : 0)
        << r.sx << "," << r.sy;
    // A refused arc has no geometry to compare.
    if (!r.kept) continue;
    EXPECT_NEAR(a.GetRadius(), 0.001, 1e-12);
    CAcGePoint2d s, e;
    a.GetStartPoint(s);
    a.GetEndPoint(e);
    EXPECT_PT_NEAR(s, r.sx, r.sy, 1e-12);
    EXPECT_PT_NEAR(e, r.ex, r.ey, 1e-12);
  }
  // The end gives only a direction: the radius 5 comes from the start, so the end (0, 100) yields
  // the end point (0, 5).
  ASSERT_TRUE(arc.SetFromStartCenterEnd(CAcGePoint2d(5, 0), CAcGePoint2d(0, 0), CAcGePoint2d(0, 100), 0));
  EXPECT_EQ(arc.GetRadius(), 5);
  EXPECT_NEAR(arc.GetEndAngle(), kPi / 2, 1e-12);
  CAcGePoint2d e;
  arc.GetEndPoint(e);
  EXPECT_PT_NEAR(e, 0, 5, 1e-12);
}

TEST(AcGeArc2d, TrimStartOfFullTurnStaysFull) {
  CAcGeArc2d arc(CAcGePoint2d(0, 0), 10, 0, 2 * kPi, 0);
  ASSERT_TRUE(arc.TrimStartAt(0.25));
  // Start and end now lie at the same place, 90 degrees. Keeping the start a full turn lower, at
  // -3 pi / 2, preserves the sweep; with both at pi / 2 it would be 0.
  EXPECT_NEAR(arc.GetStartAngle(), kPi / 2 - 2 * kPi, 1e-12);
  EXPECT_NEAR(arc.GetEndAngle(), kPi / 2, 1e-12);
  double sweep = 0;
  arc.GetSweepAngle(sweep);
  EXPECT_NEAR(sweep, 2 * kPi, 1e-12);
  CAcGePoint2d s;
  arc.GetStartPoint(s);
  EXPECT_PT_NEAR(s, 0, 10, 1e-9);

  CAcGeArc2d cw(CAcGePoint2d(0, 0), 10, 0, 2 * kPi, 1);
  // A clockwise "full turn" sweeps nothing and stays where it is.
  ASSERT_TRUE(cw.TrimStartAt(0.25));
  EXPECT_NEAR(cw.GetEndAngle(), -2 * kPi, 1e-12);
}

TEST(AcGeArc2d, TrimsKeepTheRightPart) {
  for (INT dir : {0, 1}) {
    // The centre is off the origin, so a trim that forgot to add it would show.
    CAcGeArc2d arc(CAcGePoint2d(1, 2), 5, 0.3, 2.0, dir);
    CAcGePoint2d atQuarter, atHalf, s, e;
    arc.GetPointAtParam(0.25, atQuarter);
    arc.GetPointAtParam(0.5, atHalf);
    // Each trim works on a copy; arc stays whole as the reference for both.
    CAcGeArc2d endTrim(arc);
    ASSERT_TRUE(endTrim.TrimEndAt(0.5));
    endTrim.GetEndPoint(e);
    EXPECT_PT_NEAR(e, atHalf.x, atHalf.y, 1e-9);
    endTrim.GetStartPoint(s);
    CAcGePoint2d s0;
    arc.GetStartPoint(s0);
    EXPECT_PT_NEAR(s, s0.x, s0.y, 1e-9);
    CAcGeArc2d startTrim(arc);
    ASSERT_TRUE(startTrim.TrimStartAt(0.25));
    startTrim.GetStartPoint(s);
    EXPECT_PT_NEAR(s, atQuarter.x, atQuarter.y, 1e-9);
    double l0 = 0, l1 = 0;
    arc.GetLength(l0);
    startTrim.GetLength(l1);
    // Cutting a quarter off the start leaves three quarters of the length, in either direction.
    EXPECT_NEAR(l1, 0.75 * l0, 1e-9);
  }
}

TEST(AcGeArc2d, ReverseMirrorRotate) {
  CAcGeArc2d arc(CAcGePoint2d(1, 1), 2, 0.5, 2.5, 0);
  CAcGePoint2d s, e, rs, re;
  arc.GetStartPoint(s);
  arc.GetEndPoint(e);
  CAcGeArc2d rev(arc);
  ASSERT_TRUE(rev.Reverse());
  rev.GetStartPoint(rs);
  rev.GetEndPoint(re);
  // The curve stays the same: the ends change places and the direction flips, so it is run through
  // backwards.
  EXPECT_PT_NEAR(rs, e.x, e.y, 1e-12);
  EXPECT_PT_NEAR(re, s.x, s.y, 1e-12);
  EXPECT_EQ(rev.GetDirection(), 1);

  // Mirror: every point of the arc goes to its mirror image; start stays start.
  CAcGeLine2d axis(CAcGePoint2d(0, -3), CAcGePoint2d(4, 1));
  CAcGeArc2d mir(arc);
  mir.Mirror(axis);
  // A reflection turns the sense of rotation round. The axis is y = x - 3, which sends (x, y) to
  // (y + 3, x - 3), for example the centre (1, 1) to (4, -2).
  EXPECT_EQ(mir.GetDirection(), 1);
  for (double t : {0.0, 0.3, 0.7, 1.0}) {
    CAcGePoint2d p, q;
    arc.GetPointAtParam(t, p);
    p.Mirror(axis);
    mir.GetPointAtParam(t, q);
    EXPECT_PT_NEAR(q, p.x, p.y, 1e-9);
  }
  CAcGeArc2d rot(arc);
  // The arc takes the centre first and the angle second, the point below the other way round.
  rot.RotateBy(CAcGePoint2d(-1, 0), 1.0);
  for (double t : {0.0, 0.5, 1.0}) {
    CAcGePoint2d p, q;
    arc.GetPointAtParam(t, p);
    p.RotateBy(1.0, CAcGePoint2d(-1, 0));
    rot.GetPointAtParam(t, q);
    EXPECT_PT_NEAR(q, p.x, p.y, 1e-9);
  }
}

TEST(AcGeArc2d, DistancesAlongTheArc) {
  CAcGeArc2d arc = QuarterArc(0);
  double d = 0, t = 0;
  EXPECT_TRUE(arc.GetDistAtParam(0.5, d));
  EXPECT_NEAR(d, 2.5 * kPi, 1e-12);
  // Parameters past 1 are refused, though the circle goes on there.
  EXPECT_FALSE(arc.GetDistAtParam(1.1, d));
  EXPECT_TRUE(arc.GetParamAtDist(2.5 * kPi, t));
  EXPECT_NEAR(t, 0.5, 1e-12);
  EXPECT_FALSE(arc.GetParamAtDist(-1, t));
  EXPECT_FALSE(arc.GetParamAtDist(100, t));
  EXPECT_NEAR(t, 100 / (5 * kPi), 1e-12);  // stored though it failed
  CAcGePoint2d p;
  EXPECT_TRUE(arc.GetPointAtDist(5 * kPi, p));
  EXPECT_PT_NEAR(p, 0, 10, 1e-9);
  // The distance from the centre is ignored: (0, 3) lies in the direction of the end, so it gives
  // the full length.
  EXPECT_TRUE(arc.GetDistAtPoint(CAcGePoint2d(0, 3), d));
  EXPECT_NEAR(d, 5 * kPi, 1e-9);
  // This one lies at 225 degrees, outside the quarter.
  EXPECT_FALSE(arc.GetDistAtPoint(CAcGePoint2d(-3, -3), d));
}

TEST(AcGeArc2d, TangentPoints) {
  // The touching points lie acos(10 / 20) = 60 degrees either side of the x axis. Both are outside
  // this arc, which spans 0 to 1 radian, so the whole circle is what counts.
  CAcGeArc2d arc(CAcGePoint2d(0, 0), 10, 0, 1, 0);
  CAcGePoint2dArray pts;
  ASSERT_TRUE(arc.GetTangentPoints(CAcGePoint2d(20, 0), pts));
  ASSERT_EQ(pts.GetSize(), 2);
  EXPECT_PT_NEAR(pts[0], 5, -8.660254, 1e-6);
  EXPECT_PT_NEAR(pts[1], 5, 8.660254, 1e-6);
  for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
    // The radius to a touching point is perpendicular to the tangent from the outside point.
    const CAcGeVector2d radius = pts[i] - CAcGePoint2d(0, 0);
    const CAcGeVector2d tangent = CAcGePoint2d(20, 0) - pts[i];
    EXPECT_NEAR(radius.x * tangent.x + radius.y * tangent.y, 0, 1e-9);
  }
  // A point inside the circle has no tangent; the array keeps its two points.
  EXPECT_FALSE(arc.GetTangentPoints(CAcGePoint2d(5, 0), pts));
  EXPECT_EQ(pts.GetSize(), 2);
  // A point on the circle gives itself twice.
  ASSERT_TRUE(arc.GetTangentPoints(CAcGePoint2d(0, 10.0005), pts));
  ASSERT_EQ(pts.GetSize(), 4);
  EXPECT_PT_NEAR(pts[2], 0, 10, 1e-9);
  EXPECT_PT_NEAR(pts[3], 0, 10, 1e-9);
}

TEST(AcGeArc2d, ExtentsReachQuadrantPointsOnTheArc) {
  CAcGeArc2d half(CAcGePoint2d(0, 0), 10, 0, kPi, 0);
  CAcGeExtents2d b;
  half.GetExtents(b);
  // The ends both lie at y = 0, so the 10 can only come from the quadrant point at 90 degrees.
  EXPECT_NEAR(b.m_doMaxY, 10, 1e-12);
  EXPECT_NEAR(b.m_doMinY, 0, 1e-12);
  EXPECT_NEAR(b.m_doMinX, -10, 1e-12);
  CAcGeArc2d other(CAcGePoint2d(0, 0), 10, 0, kPi, 1);  // the lower half
  other.GetExtents(b);
  EXPECT_NEAR(b.m_doMinY, -10, 1e-12);
  EXPECT_NEAR(b.m_doMaxY, 0, 1e-12);
  CAcGePoint2dArray q;
  half.GetQuadrantPoints(q);
  // All four points of the circle are returned, including (0, -10), which the upper half does not
  // reach.
  ASSERT_EQ(q.GetSize(), 4);
  EXPECT_PT_NEAR(q[3], 0, -10, 1e-12);
  CAcGePoint2dArray grips;
  half.GetGripPoints(grips);
  ASSERT_EQ(grips.GetSize(), 3);
  // The middle grip is the point halfway along the arc, between its two ends.
  EXPECT_PT_NEAR(grips[1], 0, 10, 1e-12);
}

TEST(AcGeArc2d, AngleSetters) {
  CAcGeArc2d arc;
  // A fresh arc is clockwise, so code that fills one in has to set the direction it wants.
  EXPECT_EQ(arc.GetDirection(), 1);
  arc.SetStartAngle(-kPi / 2);
  EXPECT_NEAR(arc.GetStartAngle(), 1.5 * kPi, 1e-12);
  arc.SetEndAngle(2 * kPi);
  // Were 2 pi reduced to 0, a circle from 0 to 2 pi would lose its whole sweep.
  EXPECT_EQ(arc.GetEndAngle(), 2 * kPi);  // 2*pi itself stays
  arc.SetEndAngle(7 * kPi);
  // 7 pi less three full turns.
  EXPECT_NEAR(arc.GetEndAngle(), kPi, 1e-9);
  arc.SetDirection(5);
  // The setter stores the number unchecked, without reducing it to 0 or 1.
  EXPECT_EQ(arc.GetDirection(), 5);
  double t = 0;
  EXPECT_TRUE(CAcGeArc2d(CAcGePoint2d(0, 0), 1, 0, kPi, 0).GetParamAtAngle(kPi / 4, t));
  EXPECT_NEAR(t, 0.25, 1e-12);
  EXPECT_FALSE(CAcGeArc2d(CAcGePoint2d(0, 0), 1, 0, kPi, 0).GetParamAtAngle(1.5 * kPi, t));
  // The same angle that failed counter-clockwise lies halfway along the clockwise arc, which runs
  // from 0 down through 1.5 pi to pi.
  EXPECT_TRUE(CAcGeArc2d(CAcGePoint2d(0, 0), 1, 0, kPi, 1).GetParamAtAngle(1.5 * kPi, t));
  EXPECT_NEAR(t, 0.5, 1e-12);
}

TEST(AcGeArc2d, FitUnderTiltFollowsTheSqueezedArc) {
  for (bool aboutX : {true, false}) {
    // The tilts squeeze one coordinate by cos(w), about 0.96, 0.54 and 0.17, from nearly round to
    // a very flat ellipse.
    for (double w : {0.3, 1.0, 1.4}) {
      CAcGeArc2d arc(CAcGePoint2d(3, -2), 20, 0.2, 2.9, 0);
      CAcGeArc2dArray arcs;
      if (aboutX) arc.FitRotateByX(arcs, w);
      else arc.FitRotateByY(arcs, w);
      // Stops here on an empty result, because the first and last arcs are read below.
      ASSERT_GT(arcs.GetSize(), 0);
      const double f = std::cos(w);
      // The arcs chain from the squeezed start to the squeezed end.
      CAcGePoint2d s, e, first, last;
      arc.GetStartPoint(s);
      arc.GetEndPoint(e);
      arcs[0].GetStartPoint(first);
      arcs[arcs.GetSize() - 1].GetEndPoint(last);
      // A tilt about x shortens y, a tilt about y shortens x; the other coordinate has to stay.
      EXPECT_PT_NEAR(first, aboutX ? s.x : s.x * f, aboutX ? s.y * f : s.y, 1e-9);
      EXPECT_PT_NEAR(last, aboutX ? e.x : e.x * f, aboutX ? e.y * f : e.y, 1e-9);
      for (INT_PTR i = 0; i + 1 < arcs.GetSize(); ++i) {
        CAcGePoint2d a, b;
        arcs[i].GetEndPoint(a);
        arcs[i + 1].GetStartPoint(b);
        // Gaps are held far tighter than the shape: the pieces must join, even where they only
        // approximate the ellipse.
        EXPECT_LT(a.DistanceTo(b), 1e-9);
      }
      // Every squeezed point of the arc lies close to the chain.
      for (double t = 0; t <= 1.0; t += 0.01) {
        CAcGePoint2d p;
        arc.GetPointAtParam(t, p);
        const CAcGePoint2d q = aboutX ? CAcGePoint2d(p.x, p.y * f) : CAcGePoint2d(p.x * f, p.y);
        double best = 1e9;
        for (INT_PTR i = 0; i < arcs.GetSize(); ++i) {
          // Measured to the full circle of each piece, not to the piece itself, and the nearest of
          // them counts.
          best = std::min(best, std::fabs(arcs[i].Center().DistanceTo(q) - arcs[i].GetRadius()));
        }
        EXPECT_LT(best, 0.05);
      }
    }
  }
  // Flat on its side: the fit still ends.
  CAcGeArc2d arc(CAcGePoint2d(0, 0), 5, 0.5, 2.0, 0);
  CAcGeArc2dArray arcs;
  // The cosine is practically 0 and the ellipse collapses to a line, so only the end of the call
  // and a non-empty result are checked.
  arc.FitRotateByX(arcs, kPi / 2);
  EXPECT_GT(arcs.GetSize(), 0);
}
