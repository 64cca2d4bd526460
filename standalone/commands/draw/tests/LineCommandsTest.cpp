// The drawing-command base through LINE, RECTANGLE, NSIDES and POINT: point input (clicks, snapped
// clicks, typed absolute, polar and relative points), cancel, the commit as undo steps, and the
// geometry each command stores.
#include "standalone/commands/draw/NcCmdArcs.h"
#include "standalone/commands/draw/NcCmdCircles.h"
#include "standalone/commands/draw/NcCmdLine.h"
#include "standalone/commands/draw/NcCmdRectangle.h"
#include "standalone/commands/draw/tests/DrawFixture.h"
#include "standalone/model/AcDbPoint.h"

namespace draw_test {
namespace {

class LineCommandsTest : public DrawFixture {};

TEST_F(LineCommandsTest, EscAfterTheSecondArcPointLeavesTheDrawingAlone) {
  Start<CNcCmdArc3P>();
  Click(0, 0);
  Click(1, 1);
  Esc();
  EXPECT_FALSE(Running());
  ASSERT_GE(view.lines.size(), 2u);
  EXPECT_EQ("<3P arc>Please input the third point:*Cancel*", view.lines[view.lines.size() - 2]);
  EXPECT_EQ("Command:", view.lines.back());
  EXPECT_TRUE(Entities().empty());
  EXPECT_EQ(0, view.undo.CanUndo());
}

TEST_F(LineCommandsTest, EverySegmentIsItsOwnUndoStep) {
  Start<CNcCmdLine>();
  EXPECT_EQ("<Line>Please input the first point:", LastLine());
  Click(0, 0);
  EXPECT_EQ("<Line>Please input the next point:", LastLine());
  Click(10, 0);
  Type("10,5");
  ASSERT_TRUE(Running());
  EXPECT_EQ("<Line>Please input the next point:", LastLine());
  auto lines = All<CAcDbLine>();
  ASSERT_EQ(2u, lines.size());
  ExpectPoint(CAcGePoint2d(0, 0), lines[0]->GetStart());
  ExpectPoint(CAcGePoint2d(10, 0), lines[0]->GetEnd());
  ExpectPoint(lines[0]->GetEnd(), lines[1]->GetStart(), "joined");
  ExpectPoint(CAcGePoint2d(10, 5), lines[1]->GetEnd());
  EXPECT_NE(lines[0]->m_nId, lines[1]->m_nId);
  EXPECT_EQ(47, lines[1]->m_nColor);
  // The base of snapping is the start of the segment under construction.
  double x = 0, y = 0;
  EXPECT_EQ(1, view.running->GetBasePoints(x, y));
  ExpectPoint(CAcGePoint2d(10, 5), CAcGePoint2d(x, y));
  // An empty answer cancels; the segments made stay.
  Type("");
  EXPECT_FALSE(Running());
  EXPECT_EQ(2u, Entities().size());
  view.undo.Undo();
  ASSERT_EQ(1u, All<CAcDbLine>().size());
  ExpectPoint(CAcGePoint2d(10, 0), All<CAcDbLine>()[0]->GetEnd());
  view.undo.Undo();
  EXPECT_TRUE(Entities().empty());
}

TEST_F(LineCommandsTest, EmptyAnswersAndTheRightButton) {
  // Right after the first point an empty answer cancels without any segment.
  Start<CNcCmdLine>();
  Click(3, 3);
  Type("");
  EXPECT_FALSE(Running());
  EXPECT_EQ("<Line>Please input the next point:*Cancel*", view.lines[view.lines.size() - 2]);
  EXPECT_TRUE(Entities().empty());
  // An empty first answer takes the last point, the one of the previous command.
  Start<CNcCmdLine>();
  Type("");
  Type("@4,0");
  auto lines = All<CAcDbLine>();
  ASSERT_EQ(1u, lines.size());
  ExpectPoint(CAcGePoint2d(3, 3), lines[0]->GetStart());
  ExpectPoint(CAcGePoint2d(7, 3), lines[0]->GetEnd());
  // The right button ends without "*Cancel*".
  view.running->OnRButtonDown(0, 0, 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ("Command:", view.lines.back());
  EXPECT_EQ(std::string::npos, view.lines[view.lines.size() - 2].find("*Cancel*"));
}

TEST_F(LineCommandsTest, TypedPointsAndTheirReference) {
  struct Case {
    const char* answer;
    CAcGePoint2d expected;
  } cases[] = {
      {"@10<90", CAcGePoint2d(5, 15)},   // polar from (5, 5)
      {"@1,-2", CAcGePoint2d(6, 13)},    // relative to the polar answer
      {"@2<180", CAcGePoint2d(4, 13)},
      {"-1.5,2", CAcGePoint2d(-1.5, 2)}, // absolute
      {"@0,0", CAcGePoint2d(-1.5, 2)},   // a segment of length 0 is made
  };
  Start<CNcCmdLine>();
  Type("5,5");
  for (const Case& c : cases) {
    Type(c.answer);
    ExpectPoint(c.expected, All<CAcDbLine>().back()->GetEnd(), c.answer);
    EXPECT_NEAR(c.expected.x, g_pNcSettings->m_doLastPointX, 1e-9) << c.answer;
    EXPECT_NEAR(c.expected.y, g_pNcSettings->m_doLastPointY, 1e-9) << c.answer;
  }
  // Answers that are no point are ignored; the step stays.
  size_t count = Entities().size();
  for (const char* junk : {"abc", "1,", "@5", "5<10"}) Type(junk);
  EXPECT_TRUE(Running());
  EXPECT_EQ(count, Entities().size());
}

TEST_F(LineCommandsTest, ASnappedClickTakesTheSnappedPointAndItsPixel) {
  auto* line = Start<CNcCmdLine>();
  view.snapped = 1;
  view.snap = CAcGePoint2d(2.123456789, -7.0000001);
  Click(2.5, -7.5);  // the mouse is elsewhere
  ExpectPoint(view.snap, line->startPoint);
  POINT px = Pixel(view.snap.x, view.snap.y);
  EXPECT_EQ(px.x, line->anchorPixel.x);
  EXPECT_EQ(px.y, line->anchorPixel.y);
  view.snapped = 0;
  Click(20, 0);
  ExpectPoint(view.snap, All<CAcDbLine>()[0]->GetStart());
  ExpectPoint(CAcGePoint2d(20, 0), All<CAcDbLine>()[0]->GetEnd());
  // The point-taking commands take the snapped point without moving their pixel.
  view.EndCommand();
  auto* rect = Start<CNcCmdRectangle>();
  view.snapped = 1;
  POINT mouse = Pixel(1, 1);
  rect->OnLButtonDown(0, mouse.x, mouse.y);
  ExpectPoint(view.snap, rect->firstCorner);
  EXPECT_EQ(mouse.x, rect->anchorPixel.x);
}

TEST_F(LineCommandsTest, RectangleSidesInOrderAsOneUndoStep) {
  Start<CNcCmdRectangle>();
  EXPECT_EQ("<Rectangle>Please input the coordinate of the the first corner point:", LastLine());
  Click(0, 0);
  Type("");  // ignored in the second step
  Move(3, 3);
  Type("10,5");
  EXPECT_FALSE(Running());
  auto sides = All<CAcDbLine>();
  ASSERT_EQ(4u, sides.size());
  const CAcGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
  double perimeter = 0;
  for (int i = 0; i < 4; ++i) {
    ExpectPoint(corners[i], sides[i]->GetStart(), "start");
    ExpectPoint(corners[i + 1], sides[i]->GetEnd(), "end");
    perimeter += sides[i]->GetStart().DistanceTo(sides[i]->GetEnd());
  }
  EXPECT_NEAR(30.0, perimeter, 1e-9);
  std::vector<INT> ids;
  for (auto* s : sides) ids.push_back(s->m_nId);
  view.undo.Undo();
  EXPECT_TRUE(Entities().empty());
  view.undo.Redo();
  auto back = All<CAcDbLine>();
  ASSERT_EQ(4u, back.size());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ids[i], back[i]->m_nId);
  // The right button cancels it.
  Start<CNcCmdRectangle>();
  Click(1, 1);
  view.running->OnRButtonDown(0, 0, 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ(4u, Entities().size());
}

TEST_F(LineCommandsTest, PolygonCountsChoicesAndVertices) {
  struct Case {
    const char* count;
    const char* inscribed;
    bool click;          // the radius by a click at (10, 0), else typed "10"
    std::vector<CAcGePoint2d> vertices;
  } cases[] = {
      {"4", "N", true, {{10, 10}, {-10, 10}, {-10, -10}, {10, -10}}},
      {"4", "Y", false, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}},
      {"", "", false, {}},  // a pentagon inscribed in the circle of radius 10
      {"3", "y", false, {}},
      {"48", "n", false, {}},
  };
  for (const Case& c : cases) {
    view.undo.Clear();
    view.db.RemoveAll();
    auto* cmd = Start<CNcCmdNSides>();
    EXPECT_EQ(0, cmd->GetTrackFlag()) << c.count;
    Type(c.count);
    Type(c.inscribed);
    EXPECT_EQ(1, view.running->GetTrackFlag());
    Type("0,0");
    if (c.click) Click(10, 0);
    else Type("10");
    EXPECT_FALSE(Running());
    auto edges = All<CAcDbLine>();
    int n = *c.count ? std::atoi(c.count) : 5;
    bool inscribed = !*c.inscribed || *c.inscribed == 'Y' || *c.inscribed == 'y';
    ASSERT_EQ((size_t)n, edges.size()) << c.count;
    const double vertexRadius = inscribed ? 10 : 10 / std::cos(kPi / n);
    for (int i = 0; i < n; ++i) {
      // Closed, every vertex on the circle, every side touching the inner circle.
      ExpectPoint(edges[i]->GetEnd(), edges[(i + 1) % n]->GetStart(), "closed");
      EXPECT_NEAR(vertexRadius, edges[i]->GetStart().DistanceTo(CAcGePoint2d(0, 0)), 1e-9);
      CAcGePoint2d mid((edges[i]->GetStart().x + edges[i]->GetEnd().x) / 2, (edges[i]->GetStart().y + edges[i]->GetEnd().y) / 2);
      EXPECT_NEAR(vertexRadius * std::cos(kPi / n), mid.DistanceTo(CAcGePoint2d(0, 0)), 1e-9);
      if (!c.vertices.empty()) ExpectPoint(c.vertices[i], edges[i]->GetStart(), c.count);
    }
  }
}

TEST_F(LineCommandsTest, PolygonRefusesCountsAndRadii) {
  Start<CNcCmdNSides>();
  for (const char* refused : {"2", "49"}) {
    size_t before = view.lines.size();
    Type(refused);
    EXPECT_EQ(before + 1, view.lines.size()) << refused;
    EXPECT_EQ("<Polygon>Please input number of sides n(48>n>3)<5>:", LastLine());
  }
  Type("x");  // not a number: ignored
  EXPECT_EQ(0, view.running->step);
  Type("6");
  Type("Q");  // neither Y nor N
  EXPECT_EQ(1, view.running->step);
  Type("Y");
  Type("");   // the last point as centre
  EXPECT_EQ("<Polygon>Please input radius of polygon:", LastLine());
  Type("0.05");
  EXPECT_EQ(std::vector<std::string>{"The radius must be more than or equal to 0.1!"}, driver.MessageBoxTexts());
  EXPECT_TRUE(Running());
  EXPECT_EQ(3, view.running->step);
  Type("0.1");
  EXPECT_FALSE(Running());
  EXPECT_EQ(6u, Entities().size());
}

TEST_F(LineCommandsTest, PointsOneUndoStepEach) {
  auto* cmd = Start<CNcCmdPoint>();
  double x = 9, y = 9;
  EXPECT_EQ(1, cmd->GetBasePoints(x, y));
  ExpectPoint(CAcGePoint2d(0, 0), CAcGePoint2d(x, y));
  Click(1, 2);
  Type("@1,1");
  Type("");  // ignored
  EXPECT_EQ("<Point>Please input the point:", LastLine());
  auto points = All<CAcDbPoint>();
  ASSERT_EQ(2u, points.size());
  ExpectPoint(CAcGePoint2d(1, 2), points[0]->GetPoint());
  ExpectPoint(CAcGePoint2d(2, 3), points[1]->GetPoint());
  EXPECT_EQ(1, cmd->GetBasePoints(x, y));
  ExpectPoint(CAcGePoint2d(2, 3), CAcGePoint2d(x, y));
  cmd->OnRButtonDown(0, 0, 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ("Command:", LastLine());
  view.undo.Undo();
  EXPECT_EQ(1u, Entities().size());
}

}  // namespace
}  // namespace draw_test

namespace draw_test {
namespace {

// The XOR rubber band on a small surface: each image is drawn once, erased by drawing it again.
class RubberBandTest : public DrawFixture {
protected:
  void SetUp() override {
    DrawFixture::SetUp();
    view.viewport.OnSize(RECT{0, 0, 64, 64});  // centre pixel (32, 32), 10 pixels a unit
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 64, 64));
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 64, 64, RGB(0, 0, 0));
  }
  void TearDown() override { dc.SelectObject(old); }
  bool Lit(double x, double y) {
    POINT p = Pixel(x, y);
    return dc.GetPixel(p) != RGB(0, 0, 0);
  }
  int LitCount() {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) n += dc.GetPixel(x, y) != RGB(0, 0, 0);
    return n;
  }
  CDC screen;
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

TEST_F(RubberBandTest, TheLineFollowsTheMouseAndLeavesNothingBehind) {
  auto* line = Start<CNcCmdLine>();
  Click(0, 0);
  Move(0, 2);
  line->DrawRubber(&dc);
  EXPECT_TRUE(Lit(0, 1));
  Move(2, 0);
  line->DrawRubber(&dc);  // the vertical line off, the horizontal one on
  EXPECT_FALSE(Lit(0, 1.5));
  EXPECT_TRUE(Lit(1, 0));
  const int afterMoves = LitCount();
  // A paint wiped the surface: the image is drawn again without erasing, and it is all there was.
  dc.FillSolidRect(0, 0, 64, 64, RGB(0, 0, 0));
  line->Draw(&dc);
  EXPECT_TRUE(Lit(1, 0));
  EXPECT_EQ(afterMoves, LitCount());
}

TEST_F(RubberBandTest, TheCirclePreviewIsErasedByTheNextOne) {
  auto* cmd = Start<CNcCmdCircle2P>();
  Click(-1, 0);
  Move(1, 0);  // the circle on (-1, 0)-(1, 0): radius 1 about the origin
  cmd->DrawRubber(&dc);
  EXPECT_TRUE(Lit(0, 1));
  Move(2, 0);  // radius 1.5 about (0.5, 0)
  cmd->DrawRubber(&dc);
  EXPECT_FALSE(Lit(0, 1));
  EXPECT_TRUE(Lit(0.5, 1.5));
  const int afterMoves = LitCount();
  dc.FillSolidRect(0, 0, 64, 64, RGB(0, 0, 0));
  cmd->Draw(&dc);
  EXPECT_EQ(afterMoves, LitCount());
}

}  // namespace
}  // namespace draw_test
