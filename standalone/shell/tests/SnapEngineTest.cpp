// The object snap on small drawings: which point is offered around the mouse, by which kind, and
// when nothing is; the marker it draws; polar rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/NcSettings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/shell/NcPolarTracker.h"
#include "standalone/shell/NcSnapEngine.h"

namespace {

// The tests build a tiny drawing in an in-memory database, convert a world point to the mouse
// pixel, call the snap engine and compare the kind, world point and marker pixel it leaves behind.
// A shared fixture owns the database, viewport and engine, and resets the global snap flags around
// each test. The engine keeps its result and its chosen mode between calls, so the order of
// SetMode, Snap and the checks matters. The last two tests leave the search aside: one sets the
// result fields by hand to examine the drawn marker, the other exercises angle rounding and the
// polar tracker.
constexpr double kPi = 3.14159265358979323846;

// A point at a distance and an angle (degrees) from another.
CAcGePoint2d At(const CAcGePoint2d& from, double dist, double degrees) {
  return CAcGePoint2d(from.x + dist * std::cos(degrees * kPi / 180), from.y + dist * std::sin(degrees * kPi / 180));
}

// Entities go straight into the database without any command or view. Tests change osnapOn and
// tracks directly, and the next Scene() carries the new values.
class SnapEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.SetViewport(&vp);  // scale 10: the 10-pixel aperture is 1 drawing unit
    // Every running kind starts on except nearest, which would offer a point on any curve close to
    // the mouse and so hide the kinds under test.
    for (int i = 0; i < kNcSnapFlagCount; i++) g_pNcSettings->m_bSnap[i] = i != kNcSnapNearest;
  }
  void TearDown() override {
    // The settings object is global, so flags changed by a test, as ClearSnapModes does, would
    // otherwise leak into the next one.
    for (int i = 0; i < kNcSnapFlagCount; i++) g_pNcSettings->m_bSnap[i] = i != kNcSnapNearest;
    // vp is declared after db and is therefore destroyed first; detaching it here keeps the
    // database from holding a pointer to a dead viewport.
    db.SetViewport(nullptr);
  }
  CAcDbLine* Line(CAcGePoint2d a, CAcGePoint2d b) {
    auto* e = new CAcDbLine(a, b);
    e->m_nId = db.NewId();
    db.Add(e);
    return e;
  }
  CAcDbCircle* Circle(CAcGePoint2d c, double r) {
    auto* e = new CAcDbCircle(c, r);
    e->m_nId = db.NewId();
    db.Add(e);
    return e;
  }
  CAcDbPoint* Node(CAcGePoint2d p) {
    auto* e = new CAcDbPoint(p);
    e->m_nId = db.NewId();
    db.Add(e);
    return e;
  }
  // The engine takes the mouse in whole pixels, so a world point loses up to a pixel, 0.1 unit at
  // this scale. Tests that rely on exact distances therefore measure from Grid(p), the point the
  // pixel really stands for.
  POINT Pixel(const CAcGePoint2d& p) const {
    POINT px{};
    vp.WorldToScreen(p, px);
    return px;
  }
  // The mouse's world point on the pixel grid.
  CAcGePoint2d Grid(const CAcGePoint2d& p) const { return vp.ScreenToWorld(Pixel(p)); }
  NcSnapScene Scene() { return NcSnapScene{&db, &vp, osnapOn, tracks}; }
  // Checks the result twice: as a world point to 1e-9, and as a marker position that must equal
  // the pixel of that same point.
  void ExpectFound(int kind, const CAcGePoint2d& p, const char* what) {
    EXPECT_EQ(kind, engine.foundKind) << what;
    double x = 0, y = 0;
    // A failed ASSERT leaves this helper only, not the calling test; it skips the comparisons of
    // coordinates that were never filled in.
    ASSERT_EQ(1, engine.GetSnapPoint(x, y)) << what;
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
    POINT px = Pixel(p);
    EXPECT_EQ(px.x, engine.markerX) << what;
    EXPECT_EQ(px.y, engine.markerY) << what;
  }
  // After a search without a result the marker is parked at (-100, 0), so a position left from an
  // earlier find fails here.
  void ExpectNothing(const char* what) {
    EXPECT_EQ(0, engine.foundKind) << what;
    double x = 0, y = 0;
    EXPECT_EQ(0, engine.GetSnapPoint(x, y)) << what;
    EXPECT_EQ(-100, engine.markerX) << what;
    EXPECT_EQ(0, engine.markerY) << what;
  }

  CAcDbDatabase db;
  CNcViewport vp;
  CNcSnapEngine engine;
  INT osnapOn = 1;
  INT tracks = 1;
};

TEST_F(SnapEngineTest, NothingWithoutTheSwitchOrATrackingCommand) {
  Circle(CAcGePoint2d(0, 0), 5);
  // About 0.45 from the circle's quadrant at (5, 0), well inside the one-unit aperture, so only
  // the two switches can prevent a find.
  const POINT mouse = Pixel(CAcGePoint2d(5.2, 0.4));
  struct Case { INT osnap, tracks; bool found; const char* what; } cases[] = {
      {1, 1, true, "on"}, {0, 1, false, "osnapOn 0"}, {1, 0, false, "track flag 0"}, {0, 0, false, "both off"}};
  for (const Case& c : cases) {
    osnapOn = c.osnap;
    tracks = c.tracks;
    // The same engine serves all cases; the first one finds a point, so the later ones also show
    // that an old result is wiped.
    engine.Snap(Scene(), mouse);
    if (c.found) EXPECT_NE(0, engine.foundKind) << c.what;
    else ExpectNothing(c.what);
  }
  EXPECT_EQ(0, engine.GetMode());
}

TEST_F(SnapEngineTest, CentreAgainstANearerLineEnd) {
  // The mouse is on the circle's edge at 45 degrees; a vertical line starts right of the mouse.
  struct Case {
    double radius, mouseOffset, endDistance;
    int kind;
    const char* what;
  } cases[] = {
      {5, 0.2, 0.5, kNcSnapKindEnd, "the end 10 times nearer wins"},
      {2, 0.2, 0.5, kNcSnapKindCenter, "the centre 4.4 times farther still wins"},
      {4, 0.0, 0.8, kNcSnapKindCenter, "five times nearer is not enough"},
      {4, 0.0, 0.7, kNcSnapKindEnd, "more than five times nearer"},
  };
  for (const Case& c : cases) {
    db.RemoveAll();
    const CAcGePoint2d centre(0, 0);
    // Before grid rounding the centre is radius + mouseOffset away. The ratios to the line end are
    // then 5.2 / 0.5 = 10.4, 2.2 / 0.5 = 4.4, 4 / 0.8 = 5 and 4 / 0.7 = 5.7; the end wins only
    // above five.
    const CAcGePoint2d mouse = Grid(At(centre, c.radius + c.mouseOffset, 45));
    Circle(centre, c.radius);
    const CAcGePoint2d end(mouse.x + c.endDistance, mouse.y);
    // The line starts level with the mouse, so the mouse's foot is exactly its end point. Starting
    // it higher would put the foot outside the segment and the line would drop out of the search.
    Line(end, CAcGePoint2d(end.x, end.y + 10));
    engine.Snap(Scene(), Pixel(mouse));
    ExpectFound(c.kind, c.kind == kNcSnapKindCenter ? centre : end, c.what);
  }
}

TEST_F(SnapEngineTest, IntersectionsNearestWithinTheAperture) {
  const CAcGePoint2d mouse = Grid(CAcGePoint2d(3, 2));
  // Its midpoint is 0.5 from the mouse, nearer than the intersection in the ten-pixel case, so
  // that case also shows an intersection taking precedence over a closer midpoint.
  CAcDbLine* a = Line(CAcGePoint2d(mouse.x - 0.5, mouse.y - 5), CAcGePoint2d(mouse.x - 0.5, mouse.y + 5));
  CAcDbIntersectTable& table = db.GetIntersectTable();
  struct Case {
    std::vector<CAcGePoint2d> points;
    int kind;
    CAcGePoint2d expected;
    const char* what;
  } cases[] = {
      {{At(mouse, 0.6, 10), At(mouse, 0.3, 200)}, kNcSnapKindIntersection, At(mouse, 0.3, 200), "the nearer of two"},
      {{At(mouse, 1.0, 90)}, kNcSnapKindIntersection, At(mouse, 1.0, 90), "ten pixels is inside"},
      // Eleven pixels away: not this step's; the search goes on to the line's end points.
      {{At(mouse, 1.1, 0)}, kNcSnapKindMid, CAcGePoint2d(mouse.x - 0.5, mouse.y), "eleven pixels is outside"},
  };
  for (const Case& c : cases) {
    table.RemoveAll();
    // The table is filled by hand, with no real crossing in the drawing: the second id belongs to
    // no entity in the database.
    for (const CAcGePoint2d& p : c.points) table.Add(a->m_nId, a->m_nId + 1, p.x, p.y, 0, kAcDbIntersectKind);
    engine.Snap(Scene(), Pixel(mouse));
    ExpectFound(c.kind, c.expected, c.what);
  }
  // One-shot intersection with none within the aperture offers nothing.
  engine.SetMode(kNcSnapKindIntersection);
  // The table still holds the last case's point at eleven pixels. The running search fell back to
  // the line's midpoint there; a one-shot kind must not.
  engine.Snap(Scene(), Pixel(mouse));
  ExpectNothing("one-shot intersection");
}

TEST_F(SnapEngineTest, OneShotKindsAndTheirBasePoint) {
  // The mouse sits between the line, 0.3 below it, and the bottom of the circle, 0.1 below it at
  // (2, 0.2), so both entities are in reach.
  const CAcGePoint2d mouse = Grid(CAcGePoint2d(2, 0.3));
  Line(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  Circle(CAcGePoint2d(2, 2), 1.8);
  // Lies 5.83 from the circle's centre, outside its radius of 1.8, so tangents from it exist. Its
  // foot on the line, (7, 0), is five units from the mouse: the aperture does not limit the
  // offered point.
  const CAcGePoint2d base(7, 5);
  struct Case {
    int mode;
    bool withBase;
    bool found;
    int kind;
    CAcGePoint2d expected;
    const char* what;
  } cases[] = {
      {kNcSnapKindPerpendicular, false, false, 0, {}, "perpendicular without a base"},
      {kNcSnapKindTangent, false, false, 0, {}, "tangent without a base"},
      {kNcSnapKindPerpendicular, true, true, kNcSnapKindPerpendicular, {7, 0}, "perpendicular foot from the base"},
      {kNcSnapKindNearest, false, true, kNcSnapKindNearest, {mouse.x, 0}, "nearest: the mouse's foot"},
      {kNcSnapKindEnd, false, true, kNcSnapKindEnd, {0, 0}, "end point only"},
      {kNcSnapKindMid, false, true, kNcSnapKindMid, {0.2, 2}, "the circle's half-way point is nearer than the line's"},
      {kNcSnapKindQuadrant, false, true, kNcSnapKindQuadrant, {2, 0.2}, "quadrant of the circle"},
      {kNcSnapKindNode, false, false, 0, {}, "no point entity"},
  };
  for (const Case& c : cases) {
    engine.SetMode(c.mode);
    if (c.withBase) engine.SnapFrom(Scene(), base, Pixel(mouse));
    else engine.Snap(Scene(), Pixel(mouse));
    if (c.found) ExpectFound(c.kind, c.expected, c.what);
    else ExpectNothing(c.what);
  }
  // Tangent from the base: the touching point nearest to the mouse, at a right angle to the base.
  engine.SetMode(kNcSnapKindTangent);
  engine.SnapFrom(Scene(), base, Pixel(mouse));
  ASSERT_EQ(kNcSnapKindTangent, engine.foundKind);
  const CAcGePoint2d t = engine.snapPoint, c(2, 2);
  EXPECT_NEAR(1.8, t.DistanceTo(c), 1e-9);
  // The dot product of the radius to t and the line from t to the base is zero when the two are
  // perpendicular.
  EXPECT_NEAR(0.0, (t.x - c.x) * (base.x - t.x) + (t.y - c.y) * (base.y - t.y), 1e-9);
  // A menu choice twice is the running mode again.
  engine.SetMode(0);
  // Toggling starts from mode 0: the first call sets the kind, the second call with the same kind
  // clears it.
  engine.ToggleMode(kNcSnapKindEnd);
  EXPECT_EQ(kNcSnapKindEnd, engine.GetMode());
  engine.ToggleMode(kNcSnapKindEnd);
  EXPECT_EQ(0, engine.GetMode());
}

TEST_F(SnapEngineTest, RunningFlagsCleared) {
  const CAcGePoint2d mouse = Grid(CAcGePoint2d(2, 0.3));
  Line(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  g_pNcSettings->ClearSnapModes();
  engine.Snap(Scene(), Pixel(mouse));
  ExpectNothing("None clears every running kind");
  engine.SetMode(kNcSnapKindEnd);
  engine.Snap(Scene(), Pixel(mouse));
  ExpectFound(kNcSnapKindEnd, CAcGePoint2d(0, 0), "a one-shot kind still works");
}

TEST_F(SnapEngineTest, OnlyTheFirstSixteenEntitiesCount) {
  const CAcGePoint2d mouse = Grid(CAcGePoint2d(-4, 3));
  // Sixteen points 0.5 away, then a seventeenth right under the mouse.
  for (int i = 0; i < kNcSnapMaxCandidates; ++i) Node(At(mouse, 0.5 + 0.01 * i, 20.0 * i));
  // At distance zero this one would win if it were examined; only its place in the database order
  // keeps it out.
  Node(mouse);
  engine.Snap(Scene(), Pixel(mouse));
  ExpectFound(kNcSnapKindNode, At(mouse, 0.5, 0), "the nearest of the first sixteen");
  // Drop one of the first: the seventeenth is looked at now.
  db.Remove(1);
  engine.Snap(Scene(), Pixel(mouse));
  ExpectFound(kNcSnapKindNode, mouse, "the seventeenth moved up");
}

TEST_F(SnapEngineTest, ALineEndBeyondTheFootIsNotOffered) {
  const CAcGePoint2d mouse = Grid(CAcGePoint2d(1, 1));
  // The end is 0.5 from the mouse, inside the aperture, yet the mouse's foot on the extended line
  // falls 0.5 before the segment starts.
  Line(CAcGePoint2d(mouse.x + 0.5, mouse.y), CAcGePoint2d(mouse.x + 10, mouse.y));
  engine.Snap(Scene(), Pixel(mouse));
  ExpectNothing("the foot lies outside the segment");
  // The same line, the mouse just above it: its nearer end is offered.
  const CAcGePoint2d above = Grid(CAcGePoint2d(mouse.x + 0.8, mouse.y + 0.3));
  engine.Snap(Scene(), Pixel(above));
  ExpectFound(kNcSnapKindEnd, CAcGePoint2d(mouse.x + 0.5, mouse.y), "now it is a candidate");
}

TEST_F(SnapEngineTest, MarkersAreDrawnInYellowAtTheFoundPixel) {
  CDC screen;
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 64, 64));
  CBitmap* old = dc.SelectObject(&bitmap);
  // Lit pixels inside the marker's box around (32, 32) and outside it.
  auto count = [&](bool inside) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        bool in = std::abs(x - 32) <= 8 && std::abs(y - 32) <= 8;
        if (in == inside && dc.GetPixel(x, y) != RGB(0, 0, 0)) ++n;
      }
    return n;
  };
  // Relies on the kind values being consecutive from end to nearest; a kind added between them
  // must draw a marker too.
  for (int kind = kNcSnapKindEnd; kind <= kNcSnapKindNearest; ++kind) {
    dc.FillSolidRect(0, 0, 64, 64, RGB(0, 0, 0));
    engine.foundKind = kind;
    engine.markerX = 32;
    engine.markerY = 32;
    engine.Draw(&dc);
    EXPECT_GT(count(true), 8) << kind;
    EXPECT_EQ(0, count(false)) << kind;
    // Yellow: red and green, no blue.
    COLORREF any = RGB(0, 0, 0);
    // Takes the first lit pixel in row order. If nothing were lit the colour checks would pass on
    // black, but the count above would already have failed.
    for (int y = 24; y <= 40 && any == RGB(0, 0, 0); ++y)
      for (int x = 24; x <= 40 && any == RGB(0, 0, 0); ++x) any = dc.GetPixel(x, y);
    EXPECT_EQ(0, GetBValue(any)) << kind;
    EXPECT_EQ(GetRValue(any), GetGValue(any)) << kind;
  }
  // The marker position is still (32, 32), so the kind alone decides that nothing is drawn.
  engine.foundKind = 0;
  dc.FillSolidRect(0, 0, 64, 64, RGB(0, 0, 0));
  engine.Draw(&dc);
  EXPECT_EQ(0, count(true));
  // The bitmap is destroyed before the device context, and GDI cannot delete a bitmap that is
  // still selected, so the old one goes back first.
  dc.SelectObject(old);
}

TEST_F(SnapEngineTest, PolarRounding) {
  // The result is not simply the nearest ray: 25 goes to 30 although 22.5 is closer, while 24 goes
  // to 22.5. 356 wraps round to 0, not 360, and 52.6, more than seven degrees from both 45 and 60,
  // is not tracked.
  struct Case { double degrees; int tracked; double rounded; } cases[] = {
      {0, 1, 0}, {4.9, 1, 0}, {14, 1, 15}, {24, 1, 22.5}, {25, 1, 30}, {41, 1, 45}, {67, 1, 67.5}, {356, 1, 0}, {52.6, 0, 0}};
  for (const Case& c : cases) {
    double r = -1;
    EXPECT_EQ(c.tracked, NcRoundPolarAngle(c.degrees, r)) << c.degrees;
    if (c.tracked) {
      EXPECT_NEAR(c.rounded, r, 1e-9) << c.degrees;
    }
  }
  // The tracker keeps the mouse's foot on the rounded ray, or a crossing with a curve near it.
  CNcPolarTracker tracker;
  Line(CAcGePoint2d(5, -5), CAcGePoint2d(5, 5));
  // The mouse is at about 3.6 degrees from the base, which rounds to 0. Its foot on that ray is
  // near (4.8, 0), but the vertical line crosses the ray at (5, 0), 0.2 away, and that crossing is
  // taken instead.
  tracker.Track(Scene(), CAcGePoint2d(0, 0), Pixel(CAcGePoint2d(4.8, 0.3)), 0);
  EXPECT_EQ(1, tracker.tracking);
  EXPECT_NEAR(0.0, tracker.angleDegrees, 1e-9);
  EXPECT_NEAR(5.0, tracker.trackPoint.x, 1e-9);
  EXPECT_NEAR(0.0, tracker.trackPoint.y, 1e-9);
  EXPECT_EQ(1, tracker.noSnapFound);
}

}  // namespace
