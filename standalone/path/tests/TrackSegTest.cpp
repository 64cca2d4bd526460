// Track segments: line end moves and trims, arc offsets, trims and angles, nearer-end answers in
// the direction of travel, intersections checked on both supports, bulges and three-point arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/path/NcTrackSeg.h"

namespace {

// The angles are stored as given, a0 below a1, and ccw picks just the direction of travel: a
// counter-clockwise arc starts at a0, a clockwise one at a1. The fields are written directly, so
// UpdateTangents has to come last; the offset test reads the start tangent it leaves behind.
CNcTrackArcSeg Arc(double cx, double cy, double r, double a0, double a1, int ccw) {
  CNcTrackArcSeg a;
  a.m_doCX = cx;
  a.m_doCY = cy;
  a.m_doRadius = r;
  a.m_doA0 = a0;
  a.m_doA1 = a1;
  a.m_bCCW = ccw;
  a.UpdateTangents();
  return a;
}

double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

}  // namespace

// ---- lines ----

TEST(TrackLineSeg, EndMovesCollapseOrKeepALength) {
  struct Case {
    const char* name;
    bool moveEnd;  // SetEndPoint, else SetStartPoint
    double x, y;
    // The length is signed along the original direction: moving the start to x = 13 with the end
    // at 10 gives -3, and a negative length marks the line collapsed. An end set exactly on the
    // start yields 0.0001 instead of 0 and does not collapse.
    double length;
    bool collapsed;
  };
  // The line runs from (0, 0) to (10, 0).
  const Case cases[] = {
      {"end shortened", true, 6, 0, 6, false},
      {"end set behind the start", true, -3, 0, -3, true},
      {"end set on the start", true, 0, 0, 0.0001, false},
      {"start moved forward", false, 4, 0, 6, false},
      {"start set beyond the end", false, 13, 0, -3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNcTrackLineSeg l(0, 0, 10, 0);
    if (c.moveEnd)
      l.SetEndPoint(c.x, c.y);
    else
      l.SetStartPoint(c.x, c.y);
    EXPECT_NEAR(l.GetLength(), c.length, 1e-12);
    EXPECT_EQ(l.m_bCollapsed, c.collapsed);
    EXPECT_EQ(l.CheckCollapsed(), c.collapsed);
    // A direction divided by a zero length would not be finite, which is what the case with both
    // ends on one point guards against.
    EXPECT_TRUE(std::isfinite(l.m_doDirX) && std::isfinite(l.m_doDirY));
  }
  // Once collapsed, it stays so.
  CNcTrackLineSeg l(0, 0, 10, 0);
  // This move gives length -1 and sets the flag; the next one puts the end back ahead of the
  // start, and the flag must survive it.
  l.SetEndPoint(-1, 0);
  l.SetEndPoint(5, 0);
  EXPECT_TRUE(l.CheckCollapsed());
}

TEST(TrackLineSeg, TrimsOffsetsAndPointTests) {
  // The direction is (0.6, 0.8), so trimming 1 moves the start to (1.6, 1.8), and trimming 1.5
  // moves the end to (3.1, 3.8), leaving 5 - 2.5 = 2.5.
  CNcTrackLineSeg l(1, 1, 4, 5);  // length 5
  l.TrimStart(1.0);
  l.TrimEnd(1.5);
  double x, y;
  l.GetStartPoint(x, y);
  EXPECT_NEAR(x, 1.6, 1e-12);
  EXPECT_NEAR(y, 1.8, 1e-12);
  EXPECT_NEAR(l.GetLength(), 2.5, 1e-12);
  // Offset to the right of the travel, by a distance kept between the supports.
  std::unique_ptr<CNcTrackSeg> off(l.CreateOffset(2.0, 0.5));
  double ox, oy;
  off->GetStartPoint(ox, oy);
  // The distance stays 2.0 although 0.5 was passed as second argument: a line has no radius for
  // that correction to change.
  EXPECT_NEAR(Dist(x, y, ox, oy), 2.0, 1e-12);
  EXPECT_NEAR((ox - x) * -l.m_doDirY + (oy - y) * l.m_doDirX, -2.0, 1e-12);  // negative: right side
  // This point is the trimmed start plus 2 along (0.6, 0.8), inside the 2.5 that remain. The next
  // one is 0.1 higher, which puts it 0.06 off the line.
  EXPECT_TRUE(l.IsPointOn(2.8, 3.4));
  EXPECT_FALSE(l.IsPointOn(2.8, 3.5));
  EXPECT_TRUE(l.IsNearerEnd(3.0, 3.8));
  EXPECT_TRUE(l.IsNearerStart(1.7, 1.9));
  // The bulge starts at 1 so that reading 0 afterwards proves the call wrote it.
  double vx, vy, b = 1;
  EXPECT_TRUE(l.GetForwardVertex(vx, vy, b));
  EXPECT_EQ(b, 0.0);
  // A line has no angles to set, so both setters refuse with false, where an arc's return true.
  EXPECT_FALSE(l.SetStartAngle(1.0));
  EXPECT_FALSE(l.SetEndAngle(1.0));
}

// ---- arcs ----

TEST(TrackArcSeg, OffsetsGrowOrShrinkTheRadiusByTravel) {
  struct Case {
    const char* name;
    int ccw;
    // d is positive to the right of travel, and dr is added to the radius. For the
    // counter-clockwise case with d = -0.5 and dr = 0.01 the radius is 5 - 0.5 + 0.01 = 4.51.
    double d, dr;
    double radius;  // 0: no segment
  };
  const Case cases[] = {
      {"right of a counter-clockwise arc: away from the centre", 1, 0.5, 0.0, 5.5},
      {"right of a clockwise arc: towards the centre", 0, 0.5, 0.0, 4.5},
      {"radius correction added", 1, -0.5, 0.01, 4.51},
      {"offset by r - 0.001 towards the centre: nothing", 1, -(5.0 - 0.001), 0.0, 0.0},
      {"offset by r - 0.002 towards the centre: radius 0.002", 0, 5.0 - 0.002, 0.0, 0.002},
      {"past the centre: nothing", 0, 6.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CNcTrackArcSeg a = Arc(0, 0, 5, 0.2, 1.5, c.ccw);
    std::unique_ptr<CNcTrackSeg> off(a.CreateOffset(c.d, c.dr));
    if (c.radius == 0.0) {
      EXPECT_EQ(off, nullptr);
      continue;
    }
    ASSERT_NE(off, nullptr);
    EXPECT_NEAR(static_cast<CNcTrackArcSeg*>(off.get())->m_doRadius, c.radius, 1e-12);
    // The start moved to the right of the start tangent by d (plus the correction).
    double sx, sy, ox, oy;
    a.GetStartPoint(sx, sy);
    off->GetStartPoint(ox, oy);
    // (tanY, -tanX) is the start tangent turned to the right, so this product measures how far the
    // start moved to that side.
    const double right = (ox - sx) * a.m_doStartTanY - (oy - sy) * a.m_doStartTanX;
    // Right of a clockwise arc is towards the centre, so a radius grown by dr moves the start to
    // the left and the correction changes sign.
    EXPECT_NEAR(right, c.d + (c.ccw ? c.dr : -c.dr), 1e-9);
  }
}

TEST(TrackArcSeg, NearerEndAndStartFollowTheTravelInBothSenses) {
  for (int ccw : {0, 1}) {
    SCOPED_TRACE(ccw);
    // The quarter runs between (1, 0) and (0, 1): clockwise travel ends at (1, 0),
    // counter-clockwise at (0, 1). The points tested below lie 0.1 outside or inside the circle,
    // so the answer must not depend on being on the arc.
    const CNcTrackArcSeg a = Arc(0, 0, 1, 0, kAcGePi / 2.0, ccw);
    double ex, ey, sx, sy;
    a.GetEndPoint(ex, ey);
    a.GetStartPoint(sx, sy);
    EXPECT_TRUE(a.IsNearerEnd(ex * 1.1, ey * 1.1));
    EXPECT_FALSE(a.IsNearerStart(ex * 1.1, ey * 1.1));
    EXPECT_TRUE(a.IsNearerStart(sx * 0.9, sy * 0.9));
    EXPECT_FALSE(a.IsNearerEnd(sx * 0.9, sy * 0.9));
  }
}

TEST(TrackArcSeg, TrimsRemoveArcLengthAtTheEndsOfTravel) {
  for (int ccw : {0, 1}) {
    SCOPED_TRACE(ccw);
    // Sweep 2 at radius 4 is length 8. Trimming 1 and 2 takes 0.25 and 0.5 radians:
    // counter-clockwise leaves 0.75 to 2.0, clockwise leaves 1.0 to 2.25.
    CNcTrackArcSeg a = Arc(2, 3, 4, 0.5, 2.5, ccw);
    double sx, sy, ex, ey;
    a.GetStartPoint(sx, sy);
    a.GetEndPoint(ex, ey);
    a.TrimStart(1.0);
    a.TrimEnd(2.0);
    EXPECT_NEAR(a.GetLength(), 8.0 - 3.0, 1e-9);
    double nx, ny, mx, my;
    a.GetStartPoint(nx, ny);
    a.GetEndPoint(mx, my);
    // Chords of the removed pieces: 2 r sin(s / 2r).
    EXPECT_NEAR(Dist(sx, sy, nx, ny), 8.0 * std::sin(1.0 / 8.0), 1e-9);
    EXPECT_NEAR(Dist(ex, ey, mx, my), 8.0 * std::sin(2.0 / 8.0), 1e-9);
    EXPECT_TRUE(a.IsPointOn(nx, ny) && a.IsPointOn(mx, my));
  }
}

TEST(TrackArcSeg, AnglesAndEndPointsKeepTheArcOrdered) {
  // A start set past the end is put back by CheckCollapsed.
  CNcTrackArcSeg a = Arc(0, 0, 1, 0.5, 1.0, 1);
  // SetStartPoint stores angle 2.0 as it is, above the end at 1.0. CheckCollapsed does more than
  // test: it takes a turn off the start, giving about -4.283, so call it after moving an end and
  // before relying on the order of the angles.
  a.SetStartPoint(std::cos(2.0), std::sin(2.0));
  EXPECT_GT(a.m_doA0, a.m_doA1);
  EXPECT_FALSE(a.CheckCollapsed());
  EXPECT_LE(a.m_doA0, a.m_doA1);
  EXPECT_NEAR(a.m_doA0, 2.0 - kAcGe2Pi, 1e-12);
  // Angle setters bring the angle within one turn of the middle.
  struct Case {
    int ccw;
    bool start;
    // The middle of 0.5 to 1.0 is 0.75, so 0.2 plus a turn comes back as 0.2, and 1.5 less a turn
    // as 1.5.
    double angle;
    double a0, a1;
  };
  const Case cases[] = {
      {1, true, 0.2 + kAcGe2Pi, 0.2, 1.0},
      {1, false, 1.5 - kAcGe2Pi, 0.5, 1.5},
      {0, true, 1.2, 0.5, 1.2},   // clockwise starts at a1
      {0, false, 0.1, 0.1, 1.0},  // and ends at a0
  };
  for (const Case& c : cases) {
    CNcTrackArcSeg b = Arc(0, 0, 1, 0.5, 1.0, c.ccw);
    EXPECT_TRUE(c.start ? b.SetStartAngle(c.angle) : b.SetEndAngle(c.angle));
    EXPECT_NEAR(b.m_doA0, c.a0, 1e-12);
    EXPECT_NEAR(b.m_doA1, c.a1, 1e-12);
  }
  // The sweep is a full radian, but at this radius the arc is just 1e-7 long, which counts as
  // collapsed.
  CNcTrackArcSeg tiny = Arc(0, 0, 1e-7, 0, 1, 1);
  EXPECT_TRUE(tiny.CheckCollapsed());
}

TEST(TrackArcSeg, BulgesOfTheTravel) {
  struct Case {
    const char* name;
    double a0, a1;
    int ccw;
    // The bulge is tan(sweep / 4), positive for counter-clockwise travel. Three quarters of a turn
    // clockwise gives -tan(3 pi / 8), about -2.414.
    double forward;
  };
  const Case cases[] = {
      {"counter-clockwise semicircle", 0, kAcGePi, 1, 1.0},
      {"clockwise semicircle", 0, kAcGePi, 0, -1.0},
      {"counter-clockwise quarter", 0.3, 0.3 + kAcGePi / 2, 1, std::tan(kAcGePi / 8)},
      {"clockwise three quarters", 0, 1.5 * kAcGePi, 0, -std::tan(3 * kAcGePi / 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CNcTrackArcSeg a = Arc(1, 1, 2, c.a0, c.a1, c.ccw);
    double x, y, b;
    ASSERT_TRUE(a.GetForwardVertex(x, y, b));
    EXPECT_NEAR(b, c.forward, 1e-12);
    double ex, ey;
    a.GetEndPoint(ex, ey);
    EXPECT_NEAR(Dist(x, y, ex, ey), 0.0, 1e-12);
    ASSERT_TRUE(a.GetBackwardVertex(x, y, b));
    // Walking the same arc backwards reverses its sense, so the bulge keeps its size and changes
    // sign.
    EXPECT_NEAR(b, -c.forward, 1e-12);
  }
  // A whole turn would need tan(pi / 2), which has no finite value, and its two ends coincide; the
  // call reports false.
  const CNcTrackArcSeg whole = Arc(0, 0, 1, 0, kAcGe2Pi, 1);
  double x, y, b;
  EXPECT_FALSE(whole.GetForwardVertex(x, y, b));
}

// ---- intersections ----

TEST(TrackSegIntersect, CountsAndPointsOnBothSupports) {
  struct Case {
    const char* name;
    std::function<CNcTrackSeg*()> a, b;
    // -1 stands for supports without a countable set of points: collinear lines, and circles with
    // one centre even when their radii differ. The order of the operands matters too: the line y =
    // 1 and the circle of radius 2 give 2 with the line first and 0 with the arc first.
    int count;
  };
  auto line = [](double x0, double y0, double x1, double y1) {
    // The coordinates are captured by value because the lambda runs long after line() has
    // returned.
    return [=] { return static_cast<CNcTrackSeg*>(new CNcTrackLineSeg(x0, y0, x1, y1)); };
  };
  auto arc = [](double cx, double cy, double r) {
    return [=] {
      // The arc spans just angles 0 to 1, yet the line y = 1 is expected to meet radius 2 twice,
      // at x = +-sqrt(3). The left point lies outside the span, so hits count on the full circle.
      auto* a = new CNcTrackArcSeg(Arc(cx, cy, r, 0, 1, 1));
      return static_cast<CNcTrackSeg*>(a);
    };
  };
  const Case cases[] = {
      {"crossing lines", line(0, 0, 1, 1), line(0, 2, 2, 0), 1},
      {"parallel lines apart", line(0, 0, 1, 0), line(0, 1, 1, 1), 0},
      {"collinear lines", line(0, 0, 1, 0), line(3, 0, 5, 0), -1},
      {"line through a circle", line(-5, 1, 5, 1), arc(0, 0, 2), 2},
      {"line touching a circle", line(-5, 2, 5, 2), arc(0, 0, 2), 1},
      {"line missing a circle", line(-5, 3, 5, 3), arc(0, 0, 2), 0},
      {"circles crossing", arc(0, 0, 2), arc(3, 0, 2), 2},
      {"circles touching outside", arc(0, 0, 2), arc(5, 0, 3), 1},
      {"circles touching inside", arc(0, 0, 5), arc(2, 0, 3), 1},
      {"concentric circles", arc(1, 1, 2), arc(1, 1, 3), -1},
      {"one circle twice", arc(1, 1, 2), arc(1, 1, 2), -1},
      {"circles apart", arc(0, 0, 1), arc(5, 0, 1), 0},
      {"arc against a line", arc(0, 0, 2), line(-5, 1, 5, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The factories return new objects, and these pointers take ownership of them.
    std::unique_ptr<CNcTrackSeg> a(c.a()), b(c.b());
    double x[2], y[2];
    const int n = a->IntersectWith(*b, x, y);
    EXPECT_EQ(n, c.count);
    // Every point lies on both supports: the full circle, or the infinite line.
    auto onSupport = [](const CNcTrackSeg& s, double px, double py) {
      if (s.m_nKind == kNcSegArc) {
        const auto& a = static_cast<const CNcTrackArcSeg&>(s);
        return std::fabs(Dist(px, py, a.m_doCX, a.m_doCY) - a.m_doRadius) < 1e-9;
      }
      const auto& l = static_cast<const CNcTrackLineSeg&>(s);
      // The cross product with the direction equals the distance from the line as long as that
      // direction has length 1.
      return std::fabs((px - l.m_doX) * l.m_doDirY - (py - l.m_doY) * l.m_doDirX) < 1e-9;
    };
    // For a count of 0 or -1 the loop does not run, so the unset coordinates are never read.
    for (int k = 0; k < n; ++k) {
      EXPECT_TRUE(onSupport(*a, x[k], y[k])) << k;
      EXPECT_TRUE(onSupport(*b, x[k], y[k])) << k;
    }
  }
}

TEST(TrackArcSeg, ThroughThreePoints) {
  struct Case {
    const char* name;
    // Start, middle and end point of the arc, as x and y pairs.
    double p[6];
    bool ok;
    int ccw;
  };
  const Case cases[] = {
      {"counter-clockwise", {2, 0, 0, 2, -2, 0}, true, 1},
      {"clockwise", {-2, 0, 0, 2, 2, 0}, true, 0},
      {"points in one line", {0, 0, 1, 1, 2, 2}, false, 0},
      {"first two too close", {0, 0, 0.00005, 0, 2, 2}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The odd values make a refusal visible: when SetThroughPoints returns false, the radius must
    // still be 9.
    CNcTrackArcSeg a = Arc(9, 9, 9, 0, 1, 1);
    EXPECT_EQ(a.SetThroughPoints(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]), c.ok);
    if (!c.ok) {
      EXPECT_EQ(a.m_doRadius, 9.0);
      continue;
    }
    EXPECT_EQ(a.m_bCCW, c.ccw);
    // The result is ignored; the call is made for the way it puts the angles in order.
    a.CheckCollapsed();
    double sx, sy, ex, ey;
    a.GetStartPoint(sx, sy);
    a.GetEndPoint(ex, ey);
    EXPECT_NEAR(Dist(sx, sy, c.p[0], c.p[1]), 0.0, 1e-9);
    EXPECT_NEAR(Dist(ex, ey, c.p[4], c.p[5]), 0.0, 1e-9);
    // The ends alone would also fit the other part of the circle; the middle point tells the two
    // apart.
    EXPECT_TRUE(a.IsPointOn(c.p[2], c.p[3]));
  }
}

TEST(TrackSeg, ClonesStartWithoutBridgesOrCollapse) {
  CNcTrackLineSeg l(0, 0, 1, 0);
  l.m_nId = 1003;
  // The bridge count and the collapse flag are set to non-default values so that their reset in
  // the clone shows, while the id has to carry over.
  l.m_startBridge.m_nCount = 2;
  l.m_bCollapsed = true;
  std::unique_ptr<CNcTrackSeg> c(l.Clone());
  EXPECT_EQ(c->m_nId, 1003);
  EXPECT_EQ(c->m_nKind, kNcSegLine);
  EXPECT_EQ(c->m_startBridge.m_nCount, 0);
  EXPECT_FALSE(c->m_bCollapsed);
  const CNcTrackArcSeg fresh;
  EXPECT_EQ(fresh.m_nKind, kNcSegArc);
  EXPECT_EQ(fresh.m_doRadius, 1.0);
  EXPECT_EQ(fresh.m_bCCW, 1);
}

TEST(TrackSeg, AddedToTheDrawingTenMillimetresToTheRight) {
  // AddToDrawing is given no database, so this one has to exist before the first call.
  CAcDbDatabase db;  // the current drawing
  CNcTrackLineSeg l(0, 0, 3, 4);
  l.AddToDrawing(1001);
  // The clockwise arc gets id 1002 and the counter-clockwise one 1003. The segments are
  // temporaries, gone before the drawing is examined.
  for (int ccw : {0, 1}) Arc(1, 2, 2, 0.5, 2.0, ccw).AddToDrawing(1002 + ccw);
  ASSERT_EQ(db.GetCount(), 3);
  auto* line = static_cast<CAcDbLine*>(db.FindById(1001));
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->GetStart().DistanceTo(CAcGePoint2d(10, 0)), 0.0, 1e-12);
  EXPECT_NEAR(line->GetEnd().DistanceTo(CAcGePoint2d(13, 4)), 0.0, 1e-12);
  for (int ccw : {0, 1}) {
    SCOPED_TRACE(ccw);
    const CNcTrackArcSeg seg = Arc(1, 2, 2, 0.5, 2.0, ccw);
    auto* arc = static_cast<CAcDbArc*>(db.FindById(1002 + ccw));
    ASSERT_NE(arc, nullptr);
    CAcGeArc2d ge = arc->GetGeArc();
    CAcGePoint2d s, e;
    ge.GetStartPoint(s);
    ge.GetEndPoint(e);
    double sx, sy, ex, ey;
    seg.GetStartPoint(sx, sy);
    seg.GetEndPoint(ex, ey);
    // Start is compared with start and end with end in both senses, so the drawn arc has to keep
    // the direction of travel as well as the shape.
    EXPECT_NEAR(s.DistanceTo(CAcGePoint2d(sx + 10, sy)), 0.0, 1e-9);
    EXPECT_NEAR(e.DistanceTo(CAcGePoint2d(ex + 10, ey)), 0.0, 1e-9);
  }
}
