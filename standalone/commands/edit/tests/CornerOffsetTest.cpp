// CHAMFER and FILLET of two lines (one undo step for the three changes, the failures that drop
// the second pick) and OFFSET of a line to the side pointed at.
#include <gtest/gtest.h>

#include <cmath>

#include "standalone/commands/edit/NcCmdCorner.h"
#include "standalone/commands/edit/NcCmdOffset.h"
#include "standalone/commands/edit/NcDlgChamfer.h"
#include "standalone/commands/edit/tests/EditFixture.h"

namespace {

using namespace edit_test;

// Drives the chamfer, fillet and offset commands through clicks and typed text, then checks the
// lines and arcs left in the drawing. Each test enters its entities with Enter, which leaves the
// undo list empty, starts a command, and clicks the picks in order. Success is read from the
// entity count and end points, and one Undo must empty the undo list again. Failure is read from
// the command's step and selection. The sizes come from the global settings, which both SetUp
// methods reset because some tests overwrite them.
class CornerCommands : public EditFixture {
protected:
  CAcDbLine* LineWithEnd(const CAcGePoint2d& end) {
    for (CAcDbLine* l : Lines())
      if (l->GetStart().DistanceTo(end) < 1e-9 || l->GetEnd().DistanceTo(end) < 1e-9) return l;
    return nullptr;
  }
  // The ends are compared in order, so a line lying in the right place but running the other way
  // does not count as found.
  void ExpectLine(const CAcGePoint2d& a, const CAcGePoint2d& b, const char* what) {
    bool found = false;
    for (CAcDbLine* l : Lines())
      if ((l->GetStart().DistanceTo(a) < 1e-9 && l->GetEnd().DistanceTo(b) < 1e-9)) found = true;
    EXPECT_TRUE(found) << what;
  }
  // The state after a refused second pick: the entity count is the same, there is nothing to undo,
  // and the command is still at step 1 with one entity selected, so the user can pick another
  // second line.
  void ExpectUnchangedAndWaiting(CNcSelectCommand* c, int count) {
    EXPECT_EQ(count, Count());
    EXPECT_FALSE(view.undo.CanUndo());
    EXPECT_EQ(1, c->step);
    EXPECT_EQ(1, c->selection.GetCount());
  }
  // The two chamfer distances differ, so a mix-up of the first and second line shows in the end
  // points. The base SetUp runs first.
  void SetUp() override {
    EditFixture::SetUp();
    g_pNcSettings->m_doChamferDist1 = 2;
    g_pNcSettings->m_doChamferDist2 = 3;
    g_pNcSettings->m_doFilletRadius = 2;
  }
  // Sets the text without moving the focus, so the field is never left as it would be when a user
  // types.
  void SetPanel(CNcCmdChamfer* c, int control, const char* text) { c->dialog->SetDlgItemText(control, text); }
};

// The lines meet at (0,0) only when the second is extended from (0,2). Distance 2 along the first
// gives (2,0) and distance 3 along the second gives (0,3), so the first line is trimmed and the
// second, which ends at 2, is cut back further.
TEST_F(CornerCommands, ChamferCutsBothLinesAndAddsTheJoiningLineInOneStep) {
  Enter({L(0, 0, 10, 0), L(0, 10, 0, 2)});
  auto* c = Start<CNcCmdChamfer>();
  ASSERT_NE(nullptr, c->dialog->GetSafeHwnd());
  Click(5, 0);
  Click(0, 6);
  ASSERT_EQ(3, Count());
  ExpectLine({2, 0}, {10, 0}, "first line from the chamfer on");
  ExpectLine({0, 10}, {0, 3}, "second line kept its direction");
  ExpectLine({2, 0}, {0, 3}, "the chamfer line");
  EXPECT_EQ(0, c->step);
  EXPECT_EQ(0, c->selection.GetCount());
  // Enter puts nothing on the undo list, so an empty list after a single Undo shows that both
  // trims and the new line were one step.
  view.undo.Undo();
  EXPECT_FALSE(view.undo.CanUndo());
  ASSERT_EQ(2, Count());
  ExpectLine({0, 0}, {10, 0}, "undone");
  ExpectLine({0, 10}, {0, 2}, "undone");
}

TEST_F(CornerCommands, ChamferPanelCancelEndsTheCommandAndAnUnfinishedPairChangesNothing) {
  Enter({L(0, 0, 10, 0), L(0, 10, 0, 2)});
  auto* c = Start<CNcCmdChamfer>();
  Click(5, 0);
  std::string why;
  ASSERT_TRUE(kes::ui::UserClick(c->dialog->GetDlgItem(IDCANCEL)->GetSafeHwnd(), &why)) << why;
  EXPECT_FALSE(Running());
  EXPECT_FALSE(view.undo.CanUndo());
  ExpectLine({0, 0}, {10, 0}, "first line as it was");
  // The first pick highlighted the line, and ending the command through the panel has to clear
  // that too.
  EXPECT_FALSE(Lines()[0]->IsHighlighted());
}

// The first line is 10 long. 12 does not fit and is refused, 10.0005 still passes by a small
// tolerance, and 0 is raised to 0.05. That is not the 0.1 which leaving the panel's field gives,
// because the field is not left here.
TEST_F(CornerCommands, ChamferDistancesAreCheckedAgainstTheLinesAndRaisedToTheMinimum) {
  struct Case {
    const char* d1;
    bool works;
    double cutAt;  // where the first line begins afterwards
  } cases[] = {{"12", false, 0}, {"10.0005", true, 10.0005}, {"0", true, 0.05}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.d1);
    view.db.RemoveAll();
    view.undo.Clear();
    Enter({L(0, 0, 10, 0), L(0, 10, 0, 2)});
    auto* c = Start<CNcCmdChamfer>();
    SetPanel(c, kNcChamferD1, k.d1);
    Click(5, 0);
    Click(0, 6);
    if (!k.works) {
      ExpectUnchangedAndWaiting(c, 2);
      Esc();
      continue;
    }
    ASSERT_EQ(3, Count());
    ExpectLine({k.cutAt, 0}, {0, 3}, "the chamfer line");
    // The raised distance must also stand in the panel's values, not just in the geometry.
    EXPECT_DOUBLE_EQ(k.cutAt, c->dialog->m_values.d1);
    Esc();
  }
}

// Neither line reaches the corner (0,0), both stop 1 short of it. With radius 2 the tangent points
// are (2,0) and (0,2) and the centre is (2,2), so each line loses 1 at its near end.
TEST_F(CornerCommands, FilletArcIsTangentToBothShortenedLines) {
  Enter({L(10, 0, 1, 0), L(0, 1, 0, 10)});
  Start<CNcCmdFillet>();
  Click(5, 0);
  Click(0, 5);
  ASSERT_EQ(3, Count());
  ExpectLine({10, 0}, {2, 0}, "first line");
  ExpectLine({0, 2}, {0, 10}, "second line");
  ASSERT_EQ(1u, All<CAcDbArc>().size());
  CAcGeArc2d arc = All<CAcDbArc>()[0]->GetGeArc();
  // The arc's middle lies on the diagonal towards the corner, at 2 - 2/sqrt(2) = 2 - sqrt(2),
  // about 0.586, in both x and y. An arc bulging the other way would miss it.
  const double r = 2, h = 2 - std::sqrt(2.0);
  EXPECT_NEAR(r, arc.GetRadius(), 1e-9);
  EXPECT_TRUE(OnArc(arc, CAcGePoint2d(h, h)));
  // The arc may run either way, so both pairings of its ends are accepted.
  const CAcGePoint2d ends[2] = {StartOf(&arc), EndOf(&arc)};
  EXPECT_TRUE((ends[0].DistanceTo({2, 0}) < 1e-9 && ends[1].DistanceTo({0, 2}) < 1e-9) ||
              (ends[1].DistanceTo({2, 0}) < 1e-9 && ends[0].DistanceTo({0, 2}) < 1e-9));
  // Tangent: the centre lies one radius from each line and its foot is the line's new end.
  for (CAcDbLine* l : Lines()) {
    EXPECT_NEAR(r, ToLine(arc.Center(), l->GetStart(), l->GetEnd()), 1e-9);
    const CAcGePoint2d foot = CAcGePoint2d::ProjectOnLine(arc.Center(), *l->GetGeCurve());
    EXPECT_TRUE(foot.DistanceTo(l->GetStart()) < 1e-9 || foot.DistanceTo(l->GetEnd()) < 1e-9);
  }
  view.undo.Undo();
  EXPECT_FALSE(view.undo.CanUndo());
  EXPECT_EQ(2, Count());
}

// With radius 20 the tangent points would be (20,0) and (0,20), while the lines end at 10.
// Parallel lines have no corner at all. Every case has to end with one pick held and nothing
// changed.
TEST_F(CornerCommands, FilletRefusesArcsParallelLinesAndTangentPointsBeyondTheLines) {
  struct Case {
    const char* name;
    CAcDbEntity* a;
    CAcDbEntity* b;
    CAcGePoint2d pickA, pickB;
    double radius;
  } cases[] = {
      {"an arc first", new CAcDbArc(CAcGePoint2d(0, 0), 5, 0, kPi / 2, 0), L(0, -1, 0, -10), {5, 0}, {0, -5}, 2},
      {"an arc second", L(0, -1, 0, -10), new CAcDbArc(CAcGePoint2d(0, 0), 5, 0, kPi / 2, 0), {0, -5}, {5, 0}, 2},
      {"parallel lines", L(0, 0, 10, 0), L(0, 3, 10, 3), {5, 0}, {5, 3}, 2},
      {"tangent points beyond the far ends", L(10, 0, 1, 0), L(0, 1, 0, 10), {5, 0}, {0, 5}, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    view.db.RemoveAll();
    view.undo.Clear();
    Enter({k.a, k.b});
    // Set before the command starts, since the fillet takes its radius from the settings unless
    // one is typed.
    g_pNcSettings->m_doFilletRadius = k.radius;
    auto* c = Start<CNcCmdFillet>();
    Click(k.pickA.x, k.pickA.y);
    Click(k.pickB.x, k.pickB.y);
    ExpectUnchangedAndWaiting(c, 2);
    Esc();
  }
}

// Typing r moves the command to step 2, where the next line is read as the radius, and a number
// returns it to step 0.
TEST_F(CornerCommands, FilletRadiusTypedAfterRIsStoredForTheNextFillet) {
  auto* c = Start<CNcCmdFillet>();
  Type("r");
  EXPECT_EQ(2, c->step);
  Type("2.5");
  EXPECT_EQ(0, c->step);
  EXPECT_DOUBLE_EQ(2.5, c->radius);
  EXPECT_DOUBLE_EQ(2.5, g_pNcSettings->m_doFilletRadius);
  EXPECT_NE(std::string::npos, LastLine().find("arc radius=2.5"));
}

class OffsetCommand : public EditFixture {
protected:
  void SetUp() override {
    EditFixture::SetUp();
    g_pNcSettings->m_doOffset = 10;
  }
};

// In this command step 1 waits for the line and step 2 for the side. The click only chooses the
// side: pointing 3 away still gives a copy 10 away.
TEST_F(OffsetCommand, TheCopyGoesToTheSidePointedAt) {
  struct Case {
    CAcGePoint2d side;
    double y;
  } cases[] = {{{50, 3}, 10}, {{50, -3}, -10}, {{50, 0}, 10}};  // on the line: the negative distance
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side.y);
    view.db.RemoveAll();
    view.undo.Clear();
    Enter({L(0, 0, 100, 0)});
    auto* c = Start<CNcCmdOffset>();
    Click(50, 0);
    EXPECT_EQ(2, c->step);
    Click(k.side.x, k.side.y);
    EXPECT_EQ(1, c->step);
    ASSERT_EQ(2, Count());
    // The source line was entered first, so the copy is the second line.
    CAcDbLine* made = Lines()[1];
    ExpectPoint(CAcGePoint2d(0, k.y), made->GetStart());
    ExpectPoint(CAcGePoint2d(100, k.y), made->GetEnd());
    EXPECT_NEAR(10.0, ToLine(made->GetStart(), {0, 0}, {100, 0}), 1e-9);
    EXPECT_NEAR(10.0, ToLine(made->GetEnd(), {0, 0}, {100, 0}), 1e-9);
    view.undo.Undo();
    EXPECT_FALSE(view.undo.CanUndo());
    EXPECT_EQ(1, Count());
    Esc();
  }
}

// Typing l goes back to step 0, which takes the distance. The blanks around the letter must not
// matter.
TEST_F(OffsetCommand, DistanceTypedAfterLIsStoredAndOnlyLinesArePicked) {
  Enter({new CAcDbCircle(CAcGePoint2d(0, 0), 5)});
  auto* c = Start<CNcCmdOffset>();
  Type(" l ");
  EXPECT_EQ(0, c->step);
  Type("2.5");
  EXPECT_EQ(1, c->step);
  EXPECT_DOUBLE_EQ(2.5, g_pNcSettings->m_doOffset);
  EXPECT_NE(std::string::npos, LastLine().find("L=2.5"));
  Click(5, 0);  // a circle is dropped
  EXPECT_EQ(1, c->step);
  EXPECT_EQ(0, c->selection.GetCount());
}

}  // namespace
