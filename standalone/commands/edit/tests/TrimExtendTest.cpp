// TRIM at the intersection table's points (curves and circles, pieces that cut further) and
// EXTEND by dragging a line or arc end; every change one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "standalone/commands/edit/NcCmdExtend.h"
#include "standalone/commands/edit/NcCmdTrim.h"
#include "standalone/commands/edit/tests/EditFixture.h"

namespace {

using namespace edit_test;

class TrimCommand : public EditFixture {
protected:
  // Edges picked at the points, then the right click that starts the trimming.
  CNcCmdTrim* StartWithEdges(std::initializer_list<CAcGePoint2d> edgePicks) {
    auto* c = Start<CNcCmdTrim>();
    for (const CAcGePoint2d& p : edgePicks) Click(p.x, p.y);
    RClick(0, 0);
    return c;
  }
  // The lines of the drawing lying on y = 0, as (start x, end x), in drawing order.
  std::vector<std::pair<double, double>> OnXAxis() const {
    std::vector<std::pair<double, double>> out;
    for (CAcDbLine* l : Lines())
      if (l->GetStart().y == 0 && l->GetEnd().y == 0) out.emplace_back(l->GetStart().x, l->GetEnd().x);
    return out;
  }
  // The command ended (its selection names the pieces), then exactly one undo step: after it the
  // drawing has the given count again.
  void ExpectOneUndoStep(int countBefore) {
    Esc();
    ASSERT_TRUE(view.undo.CanUndo());
    view.undo.Undo();
    EXPECT_FALSE(view.undo.CanUndo());
    EXPECT_EQ(countBefore, Count());
  }
};

TEST_F(TrimCommand, LineBetweenEdgesKeepsThePiecesOutsideTheCutsAroundThePick) {
  struct Case {
    const char* name;
    double edgeX[2];  // vertical edges from y -5 to 5; NAN: none
    double pickX;
    std::vector<std::pair<double, double>> left;
  } cases[] = {
      {"between two edges", {3, 7}, 5, {{0, 3}, {7, 10}}},
      {"outside the edges", {3, 7}, 9, {{0, 7}}},
      {"before the edges", {3, 7}, 1, {{3, 10}}},
      {"an edge touching the end only", {10, NAN}, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.db.RemoveAll();
    view.undo.Clear();
    Enter({L(0, 0, 10, 0)});
    std::vector<CAcGePoint2d> picks;
    for (double x : c.edgeX) {
      if (std::isnan(x)) continue;
      Enter({L(x, -5, x, 5)});
      picks.emplace_back(x, 4);
    }
    const int before = Count();
    auto* trim = Start<CNcCmdTrim>();
    for (const CAcGePoint2d& p : picks) Click(p.x, p.y);
    RClick(0, 0);
    ASSERT_EQ(2, trim->step);
    Click(c.pickX, 0);
    auto pieces = OnXAxis();
    std::sort(pieces.begin(), pieces.end());
    ASSERT_EQ(c.left.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(c.left[i].first, pieces[i].first, 1e-9);
      EXPECT_NEAR(c.left[i].second, pieces[i].second, 1e-9);
    }
    ExpectOneUndoStep(before);
    ASSERT_EQ(1u, OnXAxis().size());
  }
}

TEST_F(TrimCommand, CircleKeepsTheArcOnTheOtherSideCounterClockwise) {
  Enter({new CAcDbCircle(CAcGePoint2d(0, 0), 5), L(-10, 0, 10, 0)});
  StartWithEdges({{-8, 0}});
  Click(0, 5);  // the upper half is cut away
  ASSERT_TRUE(All<CAcDbCircle>().empty());
  ASSERT_EQ(1u, All<CAcDbArc>().size());
  CAcGeArc2d arc = All<CAcDbArc>()[0]->GetGeArc();
  EXPECT_EQ(0, arc.GetDirection());
  EXPECT_NEAR(5.0, arc.GetRadius(), 1e-12);
  ExpectPoint(CAcGePoint2d(-5, 0), StartOf(&arc), "starts at the first crossing counter-clockwise of the pick");
  ExpectPoint(CAcGePoint2d(5, 0), EndOf(&arc));
  EXPECT_TRUE(OnArc(arc, CAcGePoint2d(0, -5)));
  EXPECT_FALSE(OnArc(arc, CAcGePoint2d(0, 5)));
  ExpectOneUndoStep(2);
  EXPECT_EQ(1u, All<CAcDbCircle>().size());
}

TEST_F(TrimCommand, APieceLeftCutsTheNextCurveWithoutBeingSelectedAgain) {
  Enter({L(0, 0, 10, 0), L(5, -5, 5, 5), L(2, -5, 2, 5)});
  auto* trim = StartWithEdges({{5, 4}});
  Click(8, 0);  // (0,0)-(5,0) is left and becomes an edge
  EXPECT_EQ(2, trim->selection.GetCount());
  Click(2, 3);  // the vertical at x = 2 is cut by that piece
  bool found = false;
  for (CAcDbLine* l : Lines())
    if (l->GetStart().x == 2 && l->GetEnd().x == 2) {
      found = true;
      ExpectPoint(CAcGePoint2d(2, -5), l->GetStart());
      ExpectPoint(CAcGePoint2d(2, 0), l->GetEnd());
    }
  EXPECT_TRUE(found);
  // Two picks, two steps.
  Esc();
  view.undo.Undo();
  view.undo.Undo();
  EXPECT_FALSE(view.undo.CanUndo());
}

TEST_F(TrimCommand, PicksThatFindNothingToCutChangeNothing) {
  Enter({L(0, 0, 10, 0), L(3, -5, 3, 5), L(20, 20, 30, 20)});
  StartWithEdges({{3, 4}});
  Click(25, 20);   // a curve the edges do not meet
  Click(50, 50);   // nothing at all
  EXPECT_FALSE(view.undo.CanUndo());
  EXPECT_EQ(3, Count());
  RClick(0, 0);  // ends the command
  EXPECT_FALSE(Running());
}

class ExtendCommand : public EditFixture {
protected:
  void Down(double x, double y) { Click(x, y); }
  void Up(double x, double y) {
    POINT p = Pixel(x, y);
    if (view.running) view.running->OnLButtonUp(0, p.x, p.y);
  }
  void DragTo(double x, double y, UINT flags = MK_LBUTTON) {
    POINT p = Pixel(x, y);
    if (view.running) view.running->OnMouseMove(flags, p.x, p.y);
  }
  // Picks the curve, presses near the end, drags (or just moves) and right-clicks.
  void Extend(CAcGePoint2d pick, CAcGePoint2d press, CAcGePoint2d to, UINT flags = MK_LBUTTON) {
    Start<CNcCmdExtend>();
    Down(pick.x, pick.y);
    Up(pick.x, pick.y);
    Down(press.x, press.y);
    DragTo(to.x, to.y, flags);
    Up(to.x, to.y);
    RClick(to.x, to.y);
  }
};

TEST_F(ExtendCommand, ALineEndSlidesAlongTheLine) {
  struct Case {
    const char* name;
    CAcGePoint2d press, to;
    UINT flags;
    CAcGePoint2d start, end;
  } cases[] = {
      {"lengthened", {9.8, 0}, {15, 3}, MK_LBUTTON, {0, 0}, {15, 0}},
      {"shortened", {9.8, 0}, {4, -2}, MK_LBUTTON, {0, 0}, {4, 0}},
      {"the start dragged", {0.2, 0}, {-3, 1}, MK_LBUTTON, {-3, 0}, {10, 0}},
      {"moved without the button", {9.8, 0}, {15, 3}, 0, {0, 0}, {10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.db.RemoveAll();
    view.undo.Clear();
    Enter({L(0, 0, 10, 0)});
    Extend({5, 0}, c.press, c.to, c.flags);
    EXPECT_FALSE(Running());
    ASSERT_EQ(1u, Lines().size());
    ExpectPoint(c.start, Lines()[0]->GetStart());
    ExpectPoint(c.end, Lines()[0]->GetEnd());
    view.undo.Undo();
    EXPECT_FALSE(view.undo.CanUndo());
    ExpectPoint(CAcGePoint2d(10, 0), Lines()[0]->GetEnd());
  }
}

TEST_F(ExtendCommand, AnArcEndSlidesAlongItsCircle) {
  Enter({new CAcDbArc(CAcGePoint2d(0, 0), 10, 0, kPi / 2, 0)});
  Extend({10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)}, {0.2, 9.9}, {-5, 5});
  ASSERT_EQ(1u, All<CAcDbArc>().size());
  CAcGeArc2d arc = All<CAcDbArc>()[0]->GetGeArc();
  EXPECT_NEAR(10.0, arc.GetRadius(), 1e-12);
  ExpectPoint(CAcGePoint2d(0, 0), arc.Center());
  ExpectPoint(CAcGePoint2d(10, 0), StartOf(&arc));
  ExpectPoint(CAcGePoint2d(-10 / std::sqrt(2.0), 10 / std::sqrt(2.0)), EndOf(&arc));
}

TEST_F(ExtendCommand, OnlyLinesAndArcsArePicked) {
  Enter({new CAcDbCircle(CAcGePoint2d(0, 0), 5)});
  auto* c = Start<CNcCmdExtend>();
  Click(5, 0);
  EXPECT_EQ(0, c->step);
  EXPECT_EQ(0, c->selection.GetCount());
  RClick(0, 0);
  EXPECT_FALSE(view.undo.CanUndo());
}

}  // namespace
