// OUTLINE of chains of lines and arcs (corners joined, free ends left, failures, the chain left
// as it was), ROTATEBYX / ROTATEBYY, and PAN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "standalone/commands/edit/NcCmdOutline.h"
#include "standalone/commands/edit/NcCmdPan.h"
#include "standalone/commands/edit/NcCmdRotateByAxis.h"
#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/model/NcEntitySnapshot.h"

namespace {

using namespace edit_test;

std::string Bytes(const CAcDbEntity* e) {
  std::unique_ptr<CNcEntitySnapshot> s(e->MakeUndoSnapshot(1));
  return std::string(reinterpret_cast<const char*>(s->GetImage()), s->GetImageLength());
}

class OutlineCommand : public EditFixture {
protected:
  // OUTLINE with the distance, the pick and the side click; returns the new entities.
  std::vector<CAcDbEntity*> Outline(const char* distance, CAcGePoint2d pick, CAcGePoint2d side) {
    const std::vector<CAcDbEntity*> before = Entities();
    Start<CNcCmdOutline>();
    Type(distance);
    Click(pick.x, pick.y);
    Move(side.x, side.y);
    Click(side.x, side.y);
    std::vector<CAcDbEntity*> made;
    for (CAcDbEntity* e : Entities())
      if (std::find(before.begin(), before.end(), e) == before.end()) made.push_back(e);
    return made;
  }
  // The snapshots of every entity, to show the chain is left as it was.
  std::vector<std::string> Images() const {
    std::vector<std::string> out;
    for (CAcDbEntity* e : Entities()) out.push_back(Bytes(e));
    return out;
  }
};

TEST_F(OutlineCommand, RectangleGrowsByTheDistanceWithCornersMeetingExactly) {
  // Counter-clockwise, with the third edge drawn the other way round.
  Enter({L(0, 0, 10, 0), L(10, 0, 10, 5), L(0, 5, 10, 5), L(0, 5, 0, 0)});
  const std::vector<std::string> chain = Images();
  std::vector<CAcDbEntity*> made = Outline("2", {5, 0}, {5, -3});
  EXPECT_FALSE(Running());
  ASSERT_EQ(4u, made.size());
  std::vector<CAcDbLine*> lines;
  for (CAcDbEntity* e : made) lines.push_back(dynamic_cast<CAcDbLine*>(e));
  for (CAcDbLine* l : lines) ASSERT_NE(nullptr, l);
  // Each new edge lies 2 from one source edge, parallel to it, outside the rectangle.
  const CAcGePoint2d src[4][2] = {{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {0, 5}}, {{0, 5}, {0, 0}}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(2.0, ToLine(lines[i]->GetStart(), src[i][0], src[i][1]), 1e-9) << i;
    EXPECT_NEAR(2.0, ToLine(lines[i]->GetEnd(), src[i][0], src[i][1]), 1e-9) << i;
    // Closed: every end meets the next edge's start.
    EXPECT_LT(lines[i]->GetEnd().DistanceTo(lines[(i + 1) % 4]->GetStart()), 1e-9) << i;
  }
  const CAcGePoint2d corners[4] = {{12, -2}, {12, 7}, {-2, 7}, {-2, -2}};
  for (int i = 0; i < 4; ++i) ExpectPoint(corners[i], lines[i]->GetEnd());
  // The chain is left exactly as it was (also the edge drawn against the chain's direction).
  std::vector<std::string> now = Images();
  now.resize(chain.size());
  EXPECT_EQ(chain, now);
  view.undo.Undo();
  EXPECT_FALSE(view.undo.CanUndo());
  EXPECT_EQ(4, Count());
}

TEST_F(OutlineCommand, OpenLineAndArcChainJoinsTheJointAndLeavesTheFreeEnds) {
  // A line to (10,0), then a clockwise arc about (15,0) up to (15,5).
  Enter({L(0, 0, 10, 0), new CAcDbArc(CAcGePoint2d(15, 0), 5, kPi, kPi / 2, 1)});
  std::vector<CAcDbEntity*> made = Outline("1", {5, 0}, {5, -3});
  ASSERT_EQ(2u, made.size());
  auto* line = dynamic_cast<CAcDbLine*>(made[0]);
  auto* arc = dynamic_cast<CAcDbArc*>(made[1]);
  ASSERT_NE(nullptr, line);
  ASSERT_NE(nullptr, arc);
  CAcGeArc2d g = arc->GetGeArc();
  ExpectPoint(CAcGePoint2d(15, 0), g.Center());
  EXPECT_NEAR(4.0, g.GetRadius(), 1e-9);  // 1 away from the arc, on the line's side
  ExpectPoint(CAcGePoint2d(0, -1), line->GetStart(), "free start unjoined");
  ExpectPoint(CAcGePoint2d(15, 4), EndOf(&g), "free end unjoined");
  EXPECT_LT(line->GetEnd().DistanceTo(StartOf(&g)), 1e-9);
  EXPECT_NEAR(-1.0, line->GetEnd().y, 1e-9);
  EXPECT_NEAR(4.0, line->GetEnd().DistanceTo(g.Center()), 1e-9);
}

TEST_F(OutlineCommand, ChainsThatCannotBeOffsetShowTheMessageAndAddNothing) {
  struct Case {
    const char* name;
    std::vector<CAcDbEntity*> chain;
    CAcGePoint2d pick, side;
  } cases[] = {
      {"two collinear lines", {L(0, 0, 5, 0), L(5, 0, 10, 0)}, {2, 0}, {2, -3}},
      {"an arc offset inwards beyond its radius", {new CAcDbArc(CAcGePoint2d(0, 0), 1, 0, kPi / 2, 0)},
       {std::cos(kPi / 4), std::sin(kPi / 4)}, {0, 0}},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    view.db.RemoveAll();
    view.undo.Clear();
    for (CAcDbEntity* e : k.chain) Enter({e});
    const std::vector<std::string> before = Images();
    const size_t boxes = driver.MessageBoxTexts().size();
    EXPECT_TRUE(Outline("2", k.pick, k.side).empty());
    ASSERT_EQ(boxes + 1, driver.MessageBoxTexts().size());
    EXPECT_EQ("Invalid command!", driver.MessageBoxTexts().back());
    EXPECT_FALSE(Running());
    EXPECT_FALSE(view.undo.CanUndo());
    EXPECT_EQ(before, Images());
  }
}

TEST_F(OutlineCommand, AJunctionOfThreeCurvesEndsTheSearchAndCancellingLeavesTheChain) {
  // A tail into a triangle whose last edge is drawn the other way round: back at the junction the
  // first curve met is the triangle's first edge, already in the chain, and the search stops.
  Enter({L(0, 0, 10, 0), L(10, 0, 5, 8), L(0, 0, 5, 8), L(-10, 0, 0, 0)});
  const std::vector<std::string> before = Images();
  auto* c = Start<CNcCmdOutline>();
  Type("1");
  Click(-5, 0);
  ASSERT_EQ(2, c->step);
  EXPECT_EQ(4, c->selection.GetCount());
  EXPECT_EQ(0, c->closed);
  // The copies run one way: each starts where the one before ends.
  for (size_t i = 0; i + 1 < c->chain->copies.size(); ++i) {
    EXPECT_LT(EndOf(c->chain->copies[i].get()).DistanceTo(StartOf(c->chain->copies[i + 1].get())), 1e-9) << i;
  }
  Esc();
  EXPECT_FALSE(Running());
  EXPECT_EQ(before, Images());
}

class TiltCommands : public EditFixture {};

// How far p lies from the ellipse x^2/a^2 + y^2/b^2 = 1, measured along the ray from the centre.
double OffEllipse(const CAcGePoint2d& p, double a, double b) {
  const double k = std::sqrt(p.x * p.x / (a * a) + p.y * p.y / (b * b));
  return std::hypot(p.x, p.y) * std::fabs(1 - 1 / k);
}

TEST_F(TiltCommands, AboutXSqueezesYOfLinesAndFitsArcsToTheEllipse) {
  Enter({L(0, 10, 10, 10), new CAcDbArc(CAcGePoint2d(0, 0), 10, 0, kPi / 2, 0)});
  Start<CNcCmdRotateByX>();
  Click(5, 10);
  Click(10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4));
  RClick(0, 0);
  Type("60");
  EXPECT_FALSE(Running());
  ASSERT_EQ(1u, Lines().size());
  ExpectPoint(CAcGePoint2d(0, 5), Lines()[0]->GetStart());
  ExpectPoint(CAcGePoint2d(10, 5), Lines()[0]->GetEnd());
  std::vector<CAcDbArc*> arcs = All<CAcDbArc>();
  ASSERT_GE(arcs.size(), 2u);
  // A chain from (10,0) to (0,5), every sampled point within the fitting tolerance.
  ExpectPoint(CAcGePoint2d(10, 0), StartOf(arcs.front()->GetGeCurve()), "first start");
  EXPECT_LT(EndOf(arcs.back()->GetGeCurve()).DistanceTo(CAcGePoint2d(0, 5)), 1e-9);
  for (size_t i = 0; i < arcs.size(); ++i) {
    CAcGeArc2d g = arcs[i]->GetGeArc();
    if (i + 1 < arcs.size()) {
      EXPECT_LT(EndOf(&g).DistanceTo(StartOf(arcs[i + 1]->GetGeCurve())), 1e-9);
    }
    for (int s = 0; s <= 8; ++s) {
      CAcGePoint2d p;
      g.GetPointAtParam(s / 8.0, p);
      EXPECT_LT(OffEllipse(p, 10, 5), 0.01) << i << " " << s;
    }
  }
  view.undo.Undo();
  EXPECT_FALSE(view.undo.CanUndo());
  EXPECT_EQ(2, Count());
}

TEST_F(TiltCommands, AngleAnswersAndTheYCommand) {
  struct Case {
    const char* typed;
    int accepted;
    CAcGePoint2d start, end;
  } cases[] = {
      {"-30", 1, {10 * std::cos(kPi / 6), 0}, {10 * std::cos(kPi / 6), 10}},
      {"60", 1, {5, 0}, {5, 10}},
      {"60.5", 0, {10, 0}, {10, 10}},
      {"abc", 0, {10, 0}, {10, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    view.db.RemoveAll();
    view.undo.Clear();
    Enter({L(10, 0, 10, 10)});
    const size_t boxes = driver.MessageBoxTexts().size();
    auto* c = Start<CNcCmdRotateByY>();
    Click(10, 5);
    ASSERT_EQ(1, view.running->OnCommandText(""));  // any line, even empty, asks for the angle
    ASSERT_EQ(2, c->step);
    EXPECT_EQ(k.accepted, view.running->OnCommandText(k.typed));
    EXPECT_EQ(std::string(k.typed) == "60.5" ? boxes + 1 : boxes, driver.MessageBoxTexts().size());
    EXPECT_EQ(!k.accepted, Running());
    ExpectPoint(k.start, Lines()[0]->GetStart());
    ExpectPoint(k.end, Lines()[0]->GetEnd());
    Esc();
  }
}

TEST_F(TiltCommands, PathsAreNeverSelectedAndOtherKindsStay) {
  Enter({SquarePath(20, 20, 10), new CAcDbCircle(CAcGePoint2d(0, 0), 3), L(0, 10, 10, 10)});
  const INT circleId = All<CAcDbCircle>()[0]->m_nId;
  auto* c = Start<CNcCmdRotateByX>();
  Click(25, 20);  // on the path
  EXPECT_EQ(0, c->selection.GetCount());
  Esc();
  c = Start<CNcCmdRotateByX>();
  Box(-10, -10, 40, 40);  // everything inside
  EXPECT_EQ(2, c->selection.GetCount());
  RClick(0, 0);
  RClick(0, 0);  // a second right click does nothing
  EXPECT_EQ(2, c->step);
  Type("60");
  ASSERT_EQ(1u, All<CAcDbCircle>().size());
  EXPECT_EQ(circleId, All<CAcDbCircle>()[0]->m_nId);
  EXPECT_EQ(1u, All<CAcDbPath>().size());
  ASSERT_EQ(1u, Lines().size());
  ExpectPoint(CAcGePoint2d(0, 5), Lines()[0]->GetStart());
}

class PanCommand : public EditFixture {};

TEST_F(PanCommand, ADragMovesTheDrawingByThePixelsAtAnyZoomWithoutUndo) {
  Enter({L(0, 0, 10, 0)});
  for (double scale : {10.0, 0.37, 123.0}) {
    SCOPED_TRACE(scale);
    view.viewport.SetScale(scale);
    const CAcGePoint2d world(3, 4);
    POINT from{};
    view.viewport.WorldToScreen(world, from);
    Start<CNcCmdPan>();
    view.running->OnMouseMove(0, from.x + 50, from.y);  // no button: nothing moves
    POINT still{};
    view.viewport.WorldToScreen(world, still);
    EXPECT_EQ(from.x, still.x);
    view.running->OnLButtonDown(MK_LBUTTON, from.x, from.y);
    view.running->OnMouseMove(MK_LBUTTON, from.x + 40, from.y + 10);
    view.running->OnMouseMove(MK_LBUTTON, from.x + 100, from.y);
    view.running->OnLButtonUp(0, from.x + 100, from.y);
    POINT to{};
    view.viewport.WorldToScreen(world, to);
    EXPECT_EQ(from.x + 100, to.x);
    EXPECT_EQ(from.y, to.y);
    EXPECT_TRUE(Running());
    RClick(0, 0);
    EXPECT_FALSE(Running());
  }
  EXPECT_FALSE(view.undo.CanUndo());
}

}  // namespace
