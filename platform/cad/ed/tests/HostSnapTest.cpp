// Running object snaps: which point a click near curves takes, that a snapped point lies on its
// curve to the last bit, and how OSMODE, F3's toggle and APERTURE govern them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcGeMatrix3d.h"
#include "platform/cad/ed/HostSnap.h"
#include "platform/cad/ed/HostTracking.h"
#include "platform/cad/ed/HostView.h"
#include "platform/cad/ed/tests/EdFixture.h"

namespace {
using kes::ed::Snap;
using kes::ed::SnapKind;

class HostSnapTest : public EdFixture {
 protected:
  void SetUp() override {
    EdFixture::SetUp();
    // A 40 x 30 rectangle (closed polyline) from the origin, a circle in it, a line crossing
    // its left edge at (0, 10) and an arc.
    auto* rect = new AcDbPolyline();
    const double corners[4][2] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    for (unsigned i = 0; i < 4; ++i) rect->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
    rect->setClosed(true);
    rectId = Add(rect);
    // A polyline with an arc segment: a half circle about (100, 0), radius 5, from (95, 0).
    auto* bow = new AcDbPolyline();
    bow->addVertexAt(0, AcGePoint2d(95, 0), -1.0);
    bow->addVertexAt(1, AcGePoint2d(105, 0));
    Add(bow);
    circleId = AddCircle(20, 15, 5);
    lineId = AddLine(-10, 10, 12, 10);
    Add(new AcDbArc(AcGePoint3d(70, 15, 0), 10, 0, M_PI));
  }
  static void SetOsmode(int v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<int16_t>(v);
    ASSERT_EQ(acedSetVar("OSMODE", &rb), RTNORM);
  }
  // The distance of a point from a curve of the drawing.
  static double OffCurve(AcDbObjectId id, double x, double y) {
    AcDbCurve* c = nullptr;
    if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) return 1e9;
    AcGePoint3d on;
    c->getClosestPointTo(AcGePoint3d(x, y, 0), on);
    c->close();
    return std::hypot(on.x - x, on.y - y);
  }
  AcDbObjectId rectId, circleId, lineId;
};

TEST_F(HostSnapTest, TheNearestSpecialPointWinsElseTheNearestPointOnACurve) {
  struct Case {
    double x, y;
    SnapKind kind;
    double sx, sy;
  } cases[] = {
      {0.3, -0.2, SnapKind::kEnd, 0, 0},           // a corner of the rectangle
      {39.6, 29.5, SnapKind::kEnd, 40, 30},        // another
      {11.6, 10.3, SnapKind::kEnd, 12, 10},        // the line's end
      {20.2, 0.3, SnapKind::kMid, 20, 0},          // the middle of an edge
      {1.3, 9.6, SnapKind::kMid, 1, 10},           // the middle of the line
      {20.4, 15.3, SnapKind::kCenter, 20, 15},     // the circle's centre
      {69.5, 15.5, SnapKind::kCenter, 70, 15},     // the arc's
      {100.3, 0.4, SnapKind::kCenter, 100, 0},     // a polyline's arc segment's
      {0.2, 10.3, SnapKind::kIntersection, 0, 10}, // line and edge, nearer than the line's middle
  };
  for (const Case& c : cases) {
    Snap s = kes::ed::FindSnap(c.x, c.y, 1.0);
    EXPECT_STREQ(kes::ed::SnapName(s.kind), kes::ed::SnapName(c.kind)) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(s.x, c.sx) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(s.y, c.sy) << c.x << "," << c.y;
  }
  // Nothing within the aperture: no snap.
  EXPECT_EQ(kes::ed::FindSnap(7.3, 5, 1.0).kind, SnapKind::kNone);
  EXPECT_EQ(kes::ed::FindSnap(7.3, 1.5, 1.0).kind, SnapKind::kNone);
  // Near a curve away from its special points: the curve's own closest point, on it exactly.
  struct Near {
    double x, y;
    AcDbObjectId id;
  } nears[] = {{7.3, 0.4, rectId}, {40.6, 21.7, rectId}, {25.6, 15.3, circleId}, {17.1, 19.4, circleId}, {-7.7, 9.2, lineId}};
  for (const Near& n : nears) {
    Snap s = kes::ed::FindSnap(n.x, n.y, 1.0);
    ASSERT_EQ(s.kind, SnapKind::kNearest) << n.x << "," << n.y;
    EXPECT_LE(std::hypot(s.x - n.x, s.y - n.y), 1.0);
    EXPECT_LE(OffCurve(n.id, s.x, s.y), 1e-12) << n.x << "," << n.y;
    // The text a click hands over gives back the same point.
    double px = 0, py = 0, pz = 0;
    ASSERT_TRUE(kes::ui::ParsePoint(kes::ed::SnapText(s), px, py, pz));
    EXPECT_EQ(px, s.x);
    EXPECT_EQ(py, s.y);
  }
  // On the circle: at its radius from the centre.
  Snap c = kes::ed::FindSnap(25.6, 15.3, 1.0);
  EXPECT_NEAR(std::hypot(c.x - 20, c.y - 15), 5.0, 1e-12);
}

TEST_F(HostSnapTest, OsmodeChoosesTheKindsAndTheToggleTurnsThemOff) {
  SetOsmode(kes::ed::kSnapNearest);  // only nearest: the corner is passed by, its edge taken
  Snap s = kes::ed::FindSnap(0.3, -0.2, 1.0);
  EXPECT_EQ(s.kind, SnapKind::kNearest);
  EXPECT_EQ(s.y, 0.0) << "on the bottom edge exactly";
  SetOsmode(kes::ed::kSnapCenter);  // only centres: nothing on the edge
  EXPECT_EQ(kes::ed::FindSnap(7.3, 0.4, 1.0).kind, SnapKind::kNone);
  EXPECT_EQ(kes::ed::FindSnap(20.4, 15.3, 1.0).kind, SnapKind::kCenter);
  SetOsmode(0);
  EXPECT_FALSE(kes::ed::SnapsOn());
  EXPECT_EQ(kes::ed::FindSnap(0.3, -0.2, 1.0).kind, SnapKind::kNone);
  // F3 flips the off bit, keeping the kinds.
  SetOsmode(kes::ed::kSnapEnd | kes::ed::kSnapNearest);
  ASSERT_TRUE(kes::ed::SnapsOn());
  kes::ed::ToggleSnaps();
  EXPECT_FALSE(kes::ed::SnapsOn());
  EXPECT_EQ(kes::ed::GetSysVarInt("OSMODE"), kes::ed::kSnapEnd | kes::ed::kSnapNearest | kes::ed::kSnapsOff);
  EXPECT_EQ(kes::ed::FindSnap(0.3, -0.2, 1.0).kind, SnapKind::kNone);
  kes::ed::ToggleSnaps();
  EXPECT_EQ(kes::ed::FindSnap(0.3, -0.2, 1.0).kind, SnapKind::kEnd);
  EXPECT_NE(Output().find("<Osnap off>"), std::string::npos);
  EXPECT_NE(Output().find("<Osnap on>"), std::string::npos);
}

// A click snaps only while a point is asked, within APERTURE pixels.
TEST_F(HostSnapTest, AClickSnapsAtAPointPromptWithinTheAperture) {
  // The fixture's view: 1000 pixels show 100 units, a tenth a pixel; (0, 0) is pixel (0, 1000).
  auto pixel = [](double x, double y) {
    ads_point w = {x, y, 0};
    CPoint p;
    acedCoordFromWorldToPixel(0, w, p);
    return p;
  };
  CPoint nearCorner = pixel(0.6, 0.6);  // 6 pixels off both edges, 8.5 off the corner
  EXPECT_EQ(kes::ed::ClickText(nearCorner.x, nearCorner.y), kes::ed::PickText(nearCorner.x, nearCorner.y)) << "no prompt";
  kes::ed::Tracking point;
  point.kind = kes::ed::TrackKind::kPoint;
  point.snaps = true;
  {
    kes::ed::TrackingScope asking(point);
    EXPECT_EQ(kes::ed::ClickText(nearCorner.x, nearCorner.y), "0,0");
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = 5;  // an aperture of 5 pixels: neither the corner nor the edges are in it
    ASSERT_EQ(acedSetVar("APERTURE", &rb), RTNORM);
    EXPECT_EQ(kes::ed::FindSnapAtPixel(nearCorner.x, nearCorner.y).kind, SnapKind::kNone);
    CPoint far = pixel(7.3, 2);  // 20 pixels off the edge
    EXPECT_EQ(kes::ed::ClickText(far.x, far.y), "7.3,2");
  }
  // Selecting objects: the pick box takes the point as it is.
  kes::ed::Tracking pick;
  pick.kind = kes::ed::TrackKind::kPickBox;
  kes::ed::TrackingScope selecting(pick);
  CPoint onEdge = pixel(7.3, 0.2);
  EXPECT_EQ(kes::ed::ClickText(onEdge.x, onEdge.y), "7.3,0.2");
}
// The same rules on a busy drawing: a long zigzag outline, a fan of lines crossing at one point,
// an ellipse and lines with undefined ends. What lies near the cursor decides, wherever it is in
// the drawing, and no snap is ever an undefined point.
TEST_F(HostSnapTest, ABusyDrawingSnapsByTheSameRules) {
  // A zigzag of 2 001 vertices: (200 + i, 0) for even i, (200 + i, 2) for odd i.
  auto* zigzag = new AcDbPolyline();
  for (unsigned i = 0; i <= 2000; ++i) zigzag->addVertexAt(i, AcGePoint2d(200.0 + i, (i % 2) * 2.0));
  AcDbObjectId zigzagId = Add(zigzag);
  // 60 lines through (400, 400), each from 10 before it to 20 after it (their middles lie off it).
  for (int k = 0; k < 60; ++k) {
    double a = k * M_PI / 60;
    AddLine(400 - 10 * std::cos(a), 400 - 10 * std::sin(a), 400 + 20 * std::cos(a), 400 + 20 * std::sin(a));
  }
  Add(new AcDbEllipse(AcGePoint3d(150, 50, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.5));
  AddLine(NAN, NAN, NAN, NAN);
  AddLine(300, 300, NAN, 301);
  AddLine(INFINITY, 0, 310, 310);
  struct Case {
    double x, y;
    SnapKind kind;
    double sx, sy;
  } cases[] = {
      {1200.1, 0.2, SnapKind::kEnd, 1200, 0},        // a vertex in the middle of the zigzag
      {2199.8, 0.1, SnapKind::kEnd, 2200, 0},        // its last vertex
      {1199.4, 1.1, SnapKind::kMid, 1199.5, 1},      // the middle of a segment far along it
      {150.2, 50.1, SnapKind::kCenter, 150, 50},     // the ellipse's centre
      {400.1, 400.2, SnapKind::kIntersection, 400, 400},  // where the fan crosses
      {0.3, -0.2, SnapKind::kEnd, 0, 0},             // the small drawing's cases still hold
      {0.2, 10.3, SnapKind::kIntersection, 0, 10},
  };
  for (const Case& c : cases) {
    Snap s = kes::ed::FindSnap(c.x, c.y, 0.5);
    EXPECT_STREQ(kes::ed::SnapName(s.kind), kes::ed::SnapName(c.kind)) << c.x << "," << c.y;
    EXPECT_NEAR(s.x, c.sx, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(s.y, c.sy, 1e-9) << c.x << "," << c.y;
  }
  // Near the zigzag between its special points: a point on it.
  Snap s = kes::ed::FindSnap(1500.3, 0.62, 0.2);
  ASSERT_EQ(s.kind, SnapKind::kNearest);
  EXPECT_LE(OffCurve(zigzagId, s.x, s.y), 1e-12);
  // Away from every curve, and about the lines with undefined ends: nothing, never "nan".
  for (auto [x, y] : {std::pair{500.0, 500.0}, {300.2, 300.1}, {305.0, 305.0}, {-50.0, -50.0}}) {
    Snap far = kes::ed::FindSnap(x, y, 0.5);
    EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.y)) << x << "," << y << ": " << kes::ed::SnapText(far);
    if (x != 300.2 && x != 305.0) {
      EXPECT_EQ(far.kind, SnapKind::kNone) << x << "," << y << ": " << kes::ed::SnapText(far);
    }
  }
  // The drawing changes: the next query sees it.
  AcDbObjectId moved = AddLine(600, 600, 610, 600);
  EXPECT_EQ(kes::ed::FindSnap(610.1, 600.1, 0.5).kind, SnapKind::kEnd);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, moved, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  EXPECT_EQ(kes::ed::FindSnap(610.1, 600.1, 0.5).kind, SnapKind::kNone);
}

// The index follows each change of the drawing as a whole rebuild would see it: after every edit
// the snaps over a grid of cursor points are those of an index built afresh from the drawing.
TEST_F(HostSnapTest, TheIndexFollowsEveryChangeAsAFreshBuildSeesIt) {
  const auto probe = [] {
    std::vector<Snap> out;
    for (double x = -12; x <= 112; x += 1.7)
      for (double y = -6; y <= 33; y += 1.3) out.push_back(kes::ed::FindSnap(x, y, 1.0));
    return out;
  };
  // Another drawing in between: the next query builds the index whole.
  const auto fresh = [&] {
    {
      AcDbDatabase other;
      acdbHostApplicationServices()->setWorkingDatabase(&other);
      kes::ed::FindSnap(0, 0, 1.0);
    }
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    return probe();
  };
  const auto write = [](AcDbObjectId id, const std::function<void(AcDbEntity*)>& change) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite, true), Acad::eOk);
    change(e);
    e->close();
  };
  AcDbObjectId added;
  const struct {
    const char* what;
    std::function<void()> edit;
  } edits[] = {
      {"a line added", [&] { added = AddLine(30, 5, 50, 25); }},
      {"the circle moved", [&] { write(circleId, [](AcDbEntity* e) { e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(3, 2, 0))); }); }},
      {"the line erased", [&] { write(lineId, [](AcDbEntity* e) { e->erase(); }); }},
      {"the line back", [&] { write(lineId, [](AcDbEntity* e) { e->erase(false); }); }},
      {"a corner of the rectangle moved", [&] {
         write(rectId, [](AcDbEntity* e) { AcDbPolyline::cast(e)->setPointAt(2, AcGePoint2d(44, 33)); });
       }},
      {"the circle opened and left as it was", [&] { write(circleId, [](AcDbEntity*) {}); }},
      {"the added line erased, another added", [&] {
         write(added, [](AcDbEntity* e) { e->erase(); });
         AddLine(60, 0, 60, 30);
       }},
      {"the circle's radius changed", [&] { write(circleId, [](AcDbEntity* e) { AcDbCircle::cast(e)->setRadius(9); }); }},
  };
  probe();  // the index as the fixture's drawing is
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    e.edit();
    const std::vector<Snap> kept = probe(), built = fresh();
    ASSERT_EQ(kept.size(), built.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].kind, built[i].kind) << i;
      EXPECT_EQ(kes::ed::SnapText(kept[i]), kes::ed::SnapText(built[i])) << i;
    }
  }
}

// Curves past what can be measured offer no point that is not theirs: a line from -1e300 to 1e300
// (along an axis and across the quadrant) snaps only to its true points, a circle whose radius is
// no number offers nothing, not even its centre.
TEST_F(HostSnapTest, CurvesPastMeasureOfferOnlyTheirTruePoints) {
  AcDbObjectId flat = AddLine(-1e300, 200, 1e300, 200);
  AcDbObjectId slant = AddLine(-1e300, -1e300 + 300, 1e300, 1e300 + 300);
  Add(new AcDbCircle(AcGePoint3d(500, 500, 0), AcGeVector3d::kZAxis, NAN));
  for (double dx : {-0.45, -0.2, 0.0, 0.13, 0.36, 0.44}) {
    for (double dy : {-0.3, 0.0, 0.21}) {
      // About the middle of each line: its middle, or a point on it.
      for (auto [line, cx, cy] : {std::tuple{flat, 0.0, 200.0}, {slant, 0.0, 300.0}}) {
        Snap s = kes::ed::FindSnap(cx + dx, cy + dy, 0.5);
        if (s.kind == SnapKind::kNone) continue;
        EXPECT_LE(std::hypot(s.x - cx - dx, s.y - cy - dy), 0.5) << dx << "," << dy;
        // On the line: its own y, or its own offset between y and x.
        EXPECT_NEAR(line == flat ? s.y : s.y - s.x, cy, 1e-9) << kes::ed::SnapText(s);
        if (s.kind == SnapKind::kMid) {
          EXPECT_NEAR(s.x, cx, 1e-9) << kes::ed::SnapText(s);
        }
      }
      Snap s = kes::ed::FindSnap(500 + dx, 500 + dy, 0.5);
      EXPECT_EQ(s.kind, SnapKind::kNone) << dx << "," << dy << ": " << kes::ed::SnapText(s);
    }
  }
}
}  // namespace
