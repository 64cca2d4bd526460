// Contour picking: chaining through the drawing from the entry point, closure, branches, dead
// ends, undo, keywords and compensation values, the automatic choice of the stand-alone picker.
#include <algorithm>
#include <array>
#include <cmath>

#include "plugin/curvetools/PickJigContour.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/geometry/GeEnt2d.h"

namespace {

using PickJig = PickJigFixture;

struct ChainCase {
  const char* name;
  void (*draw)(PickJig&);
  std::vector<const char*> script;  // threading point, entry point, picks ...
  bool ok;
  bool closed;
  int curves;
  double length;  // of the chained contour
  AcGePoint3d chainEnd;
};

void DrawRectangle(PickJig& f) { f.Rectangle(); }
void DrawHouse(PickJig& f) {  // a square with an arc roof
  f.AddLine(0, 0, 20, 0);
  f.AddLine(20, 0, 20, 10);
  f.Add(new AcDbArc(AcGePoint3d(10, 10, 0), 10, 0.0, M_PI));
  f.AddLine(0, 10, 0, 0);
}
void DrawCircle(PickJig& f) { f.AddCircle(50, 50, 10); }
void DrawBranch(PickJig& f) {  // a path that forks at (20,0)
  f.AddLine(0, 0, 20, 0);
  f.AddLine(20, 0, 40, 10);
  f.AddLine(20, 0, 40, -10);
}
void DrawOpen(PickJig& f) {  // an open zig-zag ending in free space
  f.AddLine(0, 0, 10, 0);
  f.AddLine(10, 0, 10, 10);
  f.AddLine(10, 10, 20, 10);
}

TEST_F(PickJig, ChainingTable) {
  const ChainCase cases[] = {
      // Entered at a vertex: one pick chains the line, the arc and the rest back to the vertex.
      {"closed at a vertex", DrawHouse, {"5,-5", "0,0", "5,0.1"}, true, true, 4, 40 + 10 * M_PI, {0, 0, 0}},
      // Entered mid-line: the two halves; the contour comes back to the cut piece.
      {"entry mid-line", DrawRectangle, {"20,-5", "20,0", "10,0"}, true, true, 5, 120, {20, 0, 0}},
      // A circle closes at once as three arcs from the entry point.
      {"circle", DrawCircle, {"50,30", "50,40", "60,40"}, true, true, 3, 20 * M_PI, {50, 40, 0}},
      // A fork stops the chain; the next pick chooses the lower way, Enter ends it open.
      {"branch", DrawBranch, {"-5,0", "0,0", "10,0", "40,-11", "", ""}, true, false, 2, 20 + std::hypot(20, 10),
       {40, -10, 0}},
      // A dead end stops the chain; Enter ends it open.
      {"dead end", DrawOpen, {"-5,0", "0,0", "5,0", "", ""}, true, false, 3, 30, {20, 10, 0}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.draw(*this);
    const size_t before = ModelSpaceCount();
    for (const char* line : c.script) driver->Push(line);
    CCurveSearch jig(nullptr, PickOptions::ForCommand());
    bool closed = false;
    const bool ok = jig.PickChain(closed);
    ASSERT_EQ(c.ok, ok);
    EXPECT_EQ(c.closed, closed);
    EXPECT_EQ(c.curves, jig.Path()->GetCurveCount());
    EXPECT_NEAR(c.length, ExpectConnected(*jig.Path()), 1e-6);
    auto chain = Chain(*jig.Path());
    ASSERT_FALSE(chain.empty());
    EXPECT_LT(chain.front().first.distanceTo(jig.m_ptCutIn), 1e-9);
    EXPECT_LT(chain.back().second.distanceTo(c.chainEnd), 1e-6);
    // The pick changed nothing in the drawing.
    EXPECT_EQ(before, ModelSpaceCount());
  }
}

TEST_F(PickJig, UndoTakesBackOneCurveAndEmptyChainAsksForTheEntryAgain) {
  DrawOpen(*this);
  // Dead end after three curves; U twice leaves one curve, a third U empties the chain and the
  // entry point is asked again.
  Script({"-5,0", "0,0", "5,0", "U", "U", "U", "10,10", "15,10", "", ""});
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  bool closed = true;
  ASSERT_TRUE(jig.PickChain(closed));
  EXPECT_FALSE(closed);
  // Restarted at (10,10): only the last line, chained towards (20,10).
  ASSERT_EQ(1, jig.Path()->GetCurveCount());
  auto chain = Chain(*jig.Path());
  EXPECT_LT(chain[0].first.distanceTo(AcGePoint3d(10, 10, 0)), 1e-9);
  EXPECT_LT(chain[0].second.distanceTo(AcGePoint3d(20, 10, 0)), 1e-9);
  const auto& prompts = driver->Prompts();
  EXPECT_EQ(2, std::count(prompts.begin(), prompts.end(), std::string("\n请输入切入点坐标:")));
}

TEST_F(PickJig, KeywordsAndCompensationValues) {
  Rectangle();
  Script({"20,-5", "20,0", " l ", "abc", "12.5", "50mm", "5", "250", " 150 ", "n", "x", "R", "", "10,0"});
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  bool closed = false;
  ASSERT_TRUE(jig.PickChain(closed));
  EXPECT_TRUE(closed);
  EXPECT_EQ(2, jig.m_nOffsetType);
  EXPECT_EQ(100, jig.m_nOffsetValue);  // the command only checks the value
  const std::string out = Output();
  const char* expected[] = {"*左补偿*", "*无效的补偿值*", "*补偿值必须在10和200之间*", "*无补偿*", "*无效的加工方向*",
                            "*右补偿*"};
  size_t at = 0;
  for (const char* text : expected) {
    size_t found = out.find(text, at);
    ASSERT_NE(found, std::string::npos) << text;
    at = found;
  }
  EXPECT_EQ(3u, [&] {
    size_t n = 0;
    for (size_t p = out.find("*无效的补偿值*"); p != std::string::npos; p = out.find("*无效的补偿值*", p + 1)) ++n;
    return n;
  }());
  // The value prompt shows the kept value.
  const auto& prompts = driver->Prompts();
  EXPECT_NE(std::find(prompts.begin(), prompts.end(), std::string("\n补偿值<100>:")), prompts.end());
}

TEST_F(PickJig, StandAlonePickerKeepsTheValue) {
  Rectangle();
  Script({"20,-5", "20,0", "L", "50", "10,0"});
  CCurveSearch jig;
  bool closed = false;
  ASSERT_TRUE(jig.PickChain(closed));
  EXPECT_EQ(50, jig.m_nOffsetValue);
  EXPECT_EQ(1, jig.m_nOffsetType);
}

TEST_F(PickJig, EnterAndTextRepeatThePointPromptsAndAnInvalidEntryIsSaid) {
  Rectangle();
  Script({"", "20,-5", "hello", "70,70", "20,0", "10,0"});
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  bool closed = false;
  ASSERT_TRUE(jig.PickChain(closed));
  EXPECT_NE(Output().find("*无效切入点*"), std::string::npos);
  EXPECT_EQ(AcGePoint3d(20, -5, 0), jig.m_ptStart);
  // LASTPOINT follows the threading point.
  resbuf rb{};
  ASSERT_EQ(RTNORM, acedGetVar("LASTPOINT", &rb));
  EXPECT_DOUBLE_EQ(20, rb.resval.rpoint[0]);
  EXPECT_DOUBLE_EQ(-5, rb.resval.rpoint[1]);
}

TEST_F(PickJig, EscAtEachPromptCancelsAndRestoresOsmode) {
  Rectangle();
  resbuf os{};
  os.restype = RTSHORT;
  os.resval.rint = 37;
  ASSERT_EQ(RTNORM, acedSetVar("OSMODE", &os));
  const std::vector<std::vector<const char*>> scripts = {
      {"<esc>"}, {"20,-5", "<esc>"}, {"20,-5", "20,0", "<esc>"}, {"20,-5", "20,0", "L", "<esc>"}};
  for (const auto& s : scripts) {
    for (const char* l : s) driver->Push(l);
    CCurveSearch jig(nullptr, PickOptions::ForCommand());
    bool closed = false;
    EXPECT_FALSE(jig.PickChain(closed));
    resbuf now{};
    ASSERT_EQ(RTNORM, acedGetVar("OSMODE", &now));
    EXPECT_EQ(37, now.resval.rint);
  }
  EXPECT_EQ(4u, ModelSpaceCount());
}

TEST_F(PickJig, PickContourClosesClockwiseWithoutInput) {
  Rectangle();
  // Threading point below: the half towards the lower left corner is chosen by itself.
  Script({"20,-5", "20,0"});
  CCurveSearch jig;
  bool closed = false;
  double sx = 1, sy = 1, ex = 1, ey = 1;
  CGeEnt2dList list;
  ASSERT_TRUE(jig.PickContour(true, &closed, &sx, &sy, &ex, &ey, &list));
  EXPECT_TRUE(closed);
  EXPECT_EQ(5, list.GetCount());
  EXPECT_TRUE(CCurveSearch::IsClockwise(&list));
  EXPECT_DOUBLE_EQ(20, ex);
  EXPECT_DOUBLE_EQ(-5, ey);
  auto chain = Chain(*jig.Path());
  EXPECT_LT(chain[0].second.distanceTo(AcGePoint3d(0, 0, 0)), 1e-9);  // went left first
  for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
}

TEST_F(PickJig, PickContourInsideStillHandsBackClockwise) {
  Rectangle();
  Script({"20,5", "20,0"});
  CCurveSearch jig;
  bool closed = false;
  CGeEnt2dList list;
  ASSERT_TRUE(jig.PickContour(true, &closed, nullptr, nullptr, nullptr, nullptr, &list));
  EXPECT_TRUE(closed);
  EXPECT_TRUE(CCurveSearch::IsClockwise(&list));
  auto chain = Chain(*jig.Path());
  EXPECT_LT(chain[0].second.distanceTo(AcGePoint3d(40, 0, 0)), 1e-9);  // went right first
  for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
}

TEST_F(PickJig, OpenContourExitPointEnterIsTheThreadingPoint) {
  DrawOpen(*this);
  Script({"0.000001,-5", "0,0", "5,0", "", ""});
  CCurveSearch jig;
  bool closed = true;
  double sx = 1, sy = 1, ex = 1, ey = 1;
  CGeEnt2dList list;
  ASSERT_TRUE(jig.PickContour(true, &closed, &sx, &sy, &ex, &ey, &list));
  EXPECT_FALSE(closed);
  EXPECT_EQ(0.0, sx);  // snapped
  EXPECT_EQ(0.0, ex);
  EXPECT_DOUBLE_EQ(-5, ey);
  EXPECT_EQ(jig.Path()->m_ptEnd, jig.m_ptStart);
  EXPECT_EQ(3, list.GetCount());
  for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
}

TEST_F(PickJig, CandidateDirectionsAtTheEntryAndAlongTheChain) {
  Rectangle();
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  jig.m_ptCutIn = AcGePoint3d(20, 0, 0);
  ASSERT_EQ(2, jig.SearchCandidatesAtCutIn());
  AcGeVector3d v;
  AcGePoint3d base;
  ASSERT_TRUE(jig.GetCandidateDirection(0, v, base));
  EXPECT_EQ(AcGePoint3d(20, 0, 0), base);
  EXPECT_LT(v.x, 0);  // first piece leads left
  ASSERT_TRUE(jig.GetCandidateDirection(1, v, base));
  EXPECT_GT(v.x, 0);
  EXPECT_FALSE(jig.GetCandidateDirection(2, v, base));
  // Nearest direction to the cursor; a tie keeps the earlier candidate.
  jig.m_ptCur = AcGePoint3d(30, 1, 0);
  jig.SelectCandidateByCursor();
  EXPECT_EQ(1, jig.m_nSel);
  jig.m_ptCur = AcGePoint3d(20, 5, 0);
  jig.SelectCandidateByCursor();
  EXPECT_EQ(0, jig.m_nSel);
  std::vector<PickArrow> arrows;
  int sel = -1;
  jig.ComputeArrows(arrows, sel);
  ASSERT_EQ(2u, arrows.size());
  EXPECT_EQ(0, sel);
  // The head's corners lie square to the shaft, symmetric about it.
  const AcGeVector3d shaft = arrows[1].tip - arrows[1].base;
  const AcGeVector3d across = arrows[1].wing1 - arrows[1].wing2;
  EXPECT_NEAR(0.0, shaft.dotProduct(across), 1e-9);
  EXPECT_NEAR(shaft.length() * 0.4, across.length(), 1e-9);
}

}  // namespace

namespace {

TEST_F(PickJigFixture, ClosingCurveIsCutAtTheEntryEvenAfterACandidateOffIt) {
  // A tail leaves the lower right corner and is drawn first, so at that corner it is the first
  // candidate and the entry point does not lie on it; the bottom edge after it must still be
  // cut back to the entry point so that the contour closes there.
  AddLine(40, 0, 50, -10);
  Rectangle();
  Script({"20,-5", "20,0", "10,0", "30,0"});
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  bool closed = false;
  ASSERT_TRUE(jig.PickChain(closed));
  EXPECT_TRUE(closed);
  EXPECT_EQ(5, jig.Path()->GetCurveCount());
  EXPECT_NEAR(120.0, ExpectConnected(*jig.Path()), 1e-6);
  auto chain = Chain(*jig.Path());
  EXPECT_LT(chain.back().second.distanceTo(AcGePoint3d(20, 0, 0)), 1e-9);
}

// A rectangle with a stick from inside to its corner, entered at the stick's free end: at the
// corner the automatic choice keeps to the rectangle, so the chain goes round and round without
// coming back to the entry point. It stops once longer than the drawing and asks; Enter ends it.
TEST_F(PickJig, ChainingThatGoesRoundStopsAndAsks) {
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    TearDown();
    SetUp();
    AddLine(10, 10, 0, 0);
    Rectangle();
    Script({"11,10", "10,10", "5,5", "", ""});
    CCurveSearch jig;
    bool closed = true;
    CGeEnt2dList list;
    ASSERT_TRUE(jig.PickContour(clockwise, &closed, nullptr, nullptr, nullptr, nullptr, &list));
    EXPECT_FALSE(closed);
    EXPECT_LE(jig.Path()->GetCurveCount(), 5 + 2 + 1);
    EXPECT_GT(jig.Path()->GetCurveCount(), 5);
    ExpectConnected(*jig.Path());
    for (POSITION p = list.GetHeadPosition(); p;) delete list.GetNext(p);
  }
}
}  // namespace

namespace {

// An entry point up to the tolerance off a curve is taken as its nearest point on the curve
// (at a spline's kink, the kink), so both ways away from it have a direction and they run
// opposite; a point farther off finds no curve.
TEST_F(PickJig, AnEntryPointOffTheCurveIsTakenOntoIt) {
  AddCircle(70, 70, 15);
  AddLine(0, 0, 40, 0);
  AcGePoint3dArray ctrl;
  for (auto xy : {std::pair{10.0, 50.0}, {6.0, 52.0}, {3.0, 53.0}, {2.0, 56.0}, {0.0, 60.0}})
    ctrl.append(AcGePoint3d(xy.first, xy.second, 0));
  AcGeDoubleArray knots, none;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 2.0, 2.0, 2.0}) knots.append(k);
  Add(new AcDbSpline(2, false, false, false, ctrl, knots, none));
  struct Case {
    const char* name;
    AcGePoint3d picked, taken;
    int candidates;
    double cosBetween;  // of the two directions away from the entry point
  } cases[] = {
      {"on the circle", {70, 85, 0}, {70, 85, 0}, 2, -1.0},
      {"1e-5 outside the circle", {70, 85.00001, 0}, {70, 85, 0}, 2, -1.0},
      {"0.0049 inside the circle", {70, 84.9951, 0}, {70, 85, 0}, 2, -1.0},
      {"1e-5 off the line", {20, 0.00001, 0}, {20, 0, 0}, 2, -1.0},
      {"0.004 off the line", {20, -0.004, 0}, {20, 0, 0}, 2, -1.0},
      {"0.0003 from the spline's kink", {3.0003, 53.0002, 0}, {3, 53, 0}, 2, -0.6},
      {"0.006 off the line", {20, 0.006, 0}, {20, 0.006, 0}, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurveSearch jig(nullptr, PickOptions::ForCommand());
    jig.m_ptCutIn = c.picked;  // as the entry prompt takes it
    jig.Path()->SetPtCutIn(c.picked);
    ASSERT_EQ(c.candidates, jig.SearchCandidatesAtCutIn());
    EXPECT_LT(jig.m_ptCutIn.distanceTo(c.taken), 1e-9);
    EXPECT_EQ(jig.m_ptCutIn, jig.Path()->m_ptCutIn);
    if (c.candidates == 0) continue;
    AcGeVector3d v0, v1;
    AcGePoint3d b0, b1;
    ASSERT_TRUE(jig.GetCandidateDirection(0, v0, b0));
    ASSERT_TRUE(jig.GetCandidateDirection(1, v1, b1));
    EXPECT_LT(b0.distanceTo(c.taken), 1e-9);
    EXPECT_NEAR(c.cosBetween, v0.normal().dotProduct(v1.normal()), 0.001);
  }
}

}  // namespace

namespace {

// An edge drawn as two lines over each other is walked once. The right edge of the 40 x 30 plate
// drawn twice (once each way): asked at (40, 0), the click up takes one of them; at (40, 30) the
// other leads back down and is no way on, so the walk goes on along the top without asking and
// closes at the entry. The bottom edge drawn as (0,0)-(20.003,0) and (20,0)-(40,0), entered at
// (20, 0): the chain starts at the nearer end of the first piece, 3 um off the entry, and its
// last line is made to end there, so the chain closes exactly. A 10 x 10 square entered at its
// corner (0, 0), where a line too short to show an arrow is drawn between the bottom and the left
// edge: the click up still takes the left edge. The same square with its bottom edge drawn again
// as (0,0)-(9.997,0), entered at that piece's end 3 um before the corner (10, 0) and walked on
// with a click past the corner: the right edge, whose end is that near the entry, is the way on
// (the ways back along the bottom point away from the click), and the chain goes round from the
// corner. The plate's bottom edge with a piece 4.6 um long drawn over it (drawn first), entered
// at that piece's end (20, 0): the piece, whose ends meet only because it is that short, is no
// closed contour and leads nowhere away from the entry; the click to the right takes the bottom
// edge and the chain goes round from (40, 0).
TEST_F(PickJig, OverlappingPiecesAreWalkedOnceAndCloseExactly) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 4>> lines;
    std::vector<const char*> script;
    double length;
    AcGePoint3d firstTo;  // where the first curve of the chain ends
  };
  const Case cases[] = {
      {"duplicate edge",
       {{0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 40, 0}, {40, 30, 0, 30}, {0, 30, 0, 0}},
       {"20,-5", "20,0", "30,0", "40,10"},
       140,
       {40, 0, 0}},
      {"entry where pieces overlap by 3 um",
       {{0, 0, 20.003, 0}, {20, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}},
       {"20,-5", "20,0", "10,0"},
       140,
       {0, 0, 0}},
      {"short line among the candidates",
       {{0, 0, 10, 0}, {0, 0, 0, -0.0015}, {0, 0, 0, 10}, {0, 10, 10, 10}, {10, 10, 10, 0}},
       {"-5,-5", "0,0", "0,5"},
       40,
       {0, 10, 0}},
      {"entry 3 um before a corner",
       {{0, 0, 10, 0}, {0, 0, 9.997, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}},
       {"9.997,-1", "9.997,0", "10.047,0", "5,0.1"},
       40,
       {10, 10, 0}},
      {"entry at the end of a 4.6 um piece inside the edge",
       {{20.0046, 0, 20, 0}, {0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}},
       {"20,-5", "20,0", "30,0"},
       140,
       {40, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const auto& l : c.lines) AddLine(l[0], l[1], l[2], l[3]);
    for (const char* line : c.script) driver->Push(line);
    CCurveSearch jig(nullptr, PickOptions::ForCommand());
    bool closed = false;
    ASSERT_TRUE(jig.PickChain(closed)) << Output();
    EXPECT_TRUE(closed);
    EXPECT_NEAR(c.length, ExpectConnected(*jig.Path()), 1e-6);
    const auto chain = Chain(*jig.Path());
    ASSERT_FALSE(chain.empty());
    EXPECT_LT(chain.front().second.distanceTo(c.firstTo), 1e-9);
    EXPECT_LT(chain.back().second.distanceTo(chain.front().first), 1e-9);
  }
}

// The plate drawn as a polyline from (0,0) round to (0,30), its left edge as a line, and its top
// edge drawn again as a line from (0,30) to (40,30). Entered at (20,0) and walked right with one
// click: at (0,30) the line over the polyline's last edge leads back along it, and the left edge
// is the one way on; the chain closes without a second question.
TEST_F(PickJig, ALineDrawnOverAPolylinesLastEdgeIsNoWayOn) {
  auto* plate = new AcDbPolyline();
  const AcGePoint2d corners[] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
  for (unsigned int k = 0; k < 4; ++k) plate->addVertexAt(k, corners[k]);
  Add(plate);
  AddLine(0, 30, 0, 0);
  AddLine(0, 30, 40, 30);
  for (const char* line : {"20,-5", "20,0", "30,0"}) driver->Push(line);
  CCurveSearch jig(nullptr, PickOptions::ForCommand());
  bool closed = false;
  ASSERT_TRUE(jig.PickChain(closed)) << Output();
  EXPECT_TRUE(closed) << Output();
  EXPECT_NEAR(140, ExpectConnected(*jig.Path()), 1e-6);
}

}  // namespace
