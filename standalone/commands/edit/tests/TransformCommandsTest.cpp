// The selecting base (pick, window and crossing, the kept selection) and MOVE, COPY, ROTATE and
// MIRROR, checked by the coordinates of what they leave in the drawing and on the undo list.
#include <gtest/gtest.h>

#include <functional>

#include "platform/mfc/ui/Cursor.h"

#include "standalone/commands/edit/NcCmdRotateByAxis.h"
#include "standalone/commands/edit/NcCmdTransform.h"
#include "standalone/commands/edit/NcCmdTrim.h"
#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathNTimes.h"

namespace edit_test {
namespace {

class TransformCommands : public EditFixture {};

TEST_F(TransformCommands, EmptySpaceOpensABoxThatTheSecondClickCloses) {
  // A short line inside the box, a long one crossing it.
  Enter({L(1, 1, 3, 1), L(-10, 2, 20, 2)});
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    int selected;
  } cases[] = {
      {"left to right: what lies inside", 0, 0, 5, 5, 1},
      {"right to left: also what crosses", 5, 5, 0, 0, 2},
  };
  for (const Case& c : cases) {
    auto* cmd = Start<CNcCmdCopy>();
    Click(c.x1, c.y1);
    EXPECT_EQ(1, cmd->step) << c.name;  // nothing under the click: the box is open
    EXPECT_EQ(0, cmd->selection.GetCount()) << c.name;
    Move(c.x2, c.y2);
    Click(c.x2, c.y2);
    EXPECT_EQ(0, cmd->step) << c.name;
    ASSERT_EQ(c.selected, cmd->selection.GetCount()) << c.name;
    for (int i = 0; i < cmd->selection.GetCount(); ++i) EXPECT_TRUE(cmd->selection.GetAt(i)->IsHighlighted()) << c.name;
    Esc();
    for (CAcDbEntity* e : Entities()) EXPECT_FALSE(e->IsHighlighted()) << c.name;
  }
}

// Opening and closing the box, and the right click that ends the selection, hide the cursor until
// the mouse next moves (the view then shows the cursor of the new mode). Every command that selects
// this way starts in mode 8; the right click then hides the cursor in mode 2 where the command
// says so (trim keeps the cursor as it is).
TEST_F(TransformCommands, TheCursorHidesUntilTheMouseNextMoves) {
  struct Command {
    const char* name;
    std::function<CNcSelectCommand*()> start;
    bool rightClickHides;  // the right click that ends the selection hides the cursor, mode 2
  } commands[] = {
      {"copy", [&] { return Start<CNcCmdCopy>(); }, true},
      {"trim", [&] { return Start<CNcCmdTrim>(); }, false},
      {"tilt about X", [&] { return Start<CNcCmdRotateByX>(); }, true},
      {"tilt about Y", [&] { return Start<CNcCmdRotateByY>(); }, true},
  };
  const HCURSOR shown = LoadCursor(nullptr, IDC_ARROW);
  Enter({L(1, 1, 3, 1)});
  for (const Command& c : commands) {
    CNcSelectCommand* cmd = c.start();
    EXPECT_EQ(8, view.cursor) << c.name;
    struct Step {
      const char* what;
      std::function<void()> act;
      int mode;
    } steps[] = {
        {"the box opens", [&] { Click(0, 0); }, 2},
        {"the box closes", [&] { Move(5, 5); Click(5, 5); }, 9},
    };
    for (const Step& s : steps) {
      ::SetCursor(shown);
      s.act();
      EXPECT_EQ(nullptr, GetCursor()) << c.name << ": " << s.what;
      EXPECT_EQ(s.mode, view.cursor) << c.name << ": " << s.what;
    }
    ASSERT_EQ(1, cmd->selection.GetCount()) << c.name;
    ::SetCursor(shown);
    RClick(50, 50);
    EXPECT_EQ(2, cmd->step) << c.name << ": the selection ends";
    EXPECT_EQ(c.rightClickHides ? nullptr : shown, GetCursor()) << c.name << ": the selection ends";
    EXPECT_EQ(c.rightClickHides ? 2 : 9, view.cursor) << c.name << ": the selection ends";
    Esc();
    ::SetCursor(shown);
  }
}

TEST_F(TransformCommands, TheRubberBoxIsDottedFromRightToLeft) {
  // The box's top edge on a black picture: every pixel lit for a window, gaps for a crossing.
  struct Case {
    const char* name;
    int pressX, mouseX;
    bool gaps;
  } cases[] = {{"left to right", 100, 300, false}, {"right to left", 300, 100, true}};
  for (const Case& c : cases) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 400, 400);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 400, 400, RGB(0, 0, 0));
    auto* cmd = Start<CNcCmdCopy>();
    ClickPixel(POINT{c.pressX, 100});
    cmd->OnMouseMove(0, c.mouseX, 200);
    cmd->Draw(&dc);
    int lit = 0, dark = 0;
    for (int x = 120; x < 280; ++x) (dc.GetPixel(x, 100) == RGB(255, 255, 255) ? lit : dark)++;
    EXPECT_GT(lit, 20) << c.name;
    EXPECT_EQ(c.gaps, dark > 20) << c.name;
    Esc();
    dc.SelectObject(old);
  }
}

TEST_F(TransformCommands, AClickOnASelectedEntityAddsTheNextOneUnderIt) {
  Enter({L(0, 0, 10, 0), L(5, -5, 5, 5)});  // both pass through (5, 0)
  auto* cmd = Start<CNcCmdCopy>();
  Click(5, 0);
  EXPECT_EQ(1, cmd->selection.GetCount());
  Click(5, 0);
  EXPECT_EQ(2, cmd->selection.GetCount());
  EXPECT_EQ(0, cmd->step);
  Click(5, 0);  // none left under it: a box opens
  EXPECT_EQ(1, cmd->step);
  EXPECT_EQ(2, cmd->selection.GetCount());
}

TEST_F(TransformCommands, CopyLandsTenToTheRightAndRepeatsOnTheCopies) {
  Enter({L(0, 0, 4, 0)});
  Start<CNcCmdCopy>();
  Click(2, 0);
  RClick(50, 50);
  EXPECT_EQ("<Copy>Please select base point:", LastLine());
  Type("");  // base point (0, 0)
  Type("@10,0");
  EXPECT_EQ("<Copy>Please select base point:", LastLine());
  ASSERT_EQ(2u, Lines().size());
  ExpectPoint(CAcGePoint2d(10, 0), StartOf(Lines()[1]));
  ExpectPoint(CAcGePoint2d(14, 0), EndOf(Lines()[1]));
  // The copy is now the selection: copying again starts from it.
  Type("");
  Type("@10,0");
  ASSERT_EQ(3u, Lines().size());
  ExpectPoint(CAcGePoint2d(20, 0), StartOf(Lines()[2]));
  ExpectPoint(CAcGePoint2d(0, 0), StartOf(Lines()[0]));  // the original stays
  EXPECT_NE(Lines()[1]->m_nId, Lines()[2]->m_nId);
  // One undo step each.
  Esc();
  view.undo.Undo();
  EXPECT_EQ(2u, Lines().size());
  view.undo.Undo();
  EXPECT_EQ(1u, Lines().size());
  EXPECT_FALSE(view.undo.CanUndo());
}

TEST_F(TransformCommands, CancellingACopyAfterItsBasePointChangesNothing) {
  Enter({L(0, 0, 4, 0)});
  Start<CNcCmdCopy>();
  Click(2, 0);
  RClick(50, 50);
  Click(0, 0);
  Move(30, 30);
  Esc();
  EXPECT_FALSE(Running());
  ASSERT_EQ(1, Count());
  ExpectPoint(CAcGePoint2d(0, 0), StartOf(Lines()[0]));
  EXPECT_FALSE(Lines()[0]->IsHighlighted());
  EXPECT_FALSE(view.undo.CanUndo());
}

TEST_F(TransformCommands, MoveKeepsItsResultForTheNextMoveCopyRotateOrArray) {
  Enter({L(0, 0, 4, 0), L(0, 10, 4, 10)});
  CNcSelectionArray kept;
  StartKept<CNcCmdMove>(&kept);
  Click(2, 0);
  RClick(50, 50);
  EXPECT_EQ("<Move>Please select base point<0,0>:", LastLine());
  EXPECT_EQ(0, view.running->OnCommandText("not a point"));  // ignored
  EXPECT_EQ("<Move>Please select base point<0,0>:", LastLine());
  Type("");
  Type("5,5");
  ASSERT_EQ(1, kept.GetSize());
  auto* moved = dynamic_cast<CAcDbLine*>(view.db.FindById(kept[0]));
  ASSERT_NE(nullptr, moved);
  EXPECT_EQ(2, Count());
  ExpectPoint(CAcGePoint2d(5, 5), StartOf(moved));
  Esc();  // Esc leaves the kept selection
  ASSERT_EQ(1, kept.GetSize());
  auto* rotate = StartKept<CNcCmdRotate>(&kept);
  ASSERT_EQ(1, rotate->selection.GetCount());
  EXPECT_EQ(kept[0], rotate->selection.GetAt(0)->m_nId);
  EXPECT_TRUE(rotate->selection.GetAt(0)->IsHighlighted());
  RClick(50, 50);
  RClick(50, 50);  // a right click past the selection empties it and cancels
  EXPECT_FALSE(Running());
  EXPECT_EQ(0, kept.GetSize());
  EXPECT_EQ(0, StartKept<CNcCmdCopy>(&kept)->selection.GetCount());
}

TEST_F(TransformCommands, RotateByNinetyTurnsAQuarterCounterClockwise) {
  // Typed angle, and a click straight above the centre: the same result.
  for (bool typed : {true, false}) {
    view.db.RemoveAll();
    Enter({L(1, 0, 3, 0)});
    Start<CNcCmdRotate>();
    Click(2, 0);
    // A typed line ends the selection as the right click does.
    if (typed) Type("r");
    else RClick(50, 50);
    EXPECT_EQ("<Rotate>Please select the rotation center:", LastLine());
    Type("0,0");
    EXPECT_EQ("<Rotate>Please specify the rotation angle:", LastLine());
    if (typed) {
      Type("90");
    } else {
      Move(5, 5);
      Click(0, 7);
    }
    EXPECT_EQ("<Rotate>Please select the rotation center:", LastLine());
    ASSERT_EQ(1u, Lines().size());
    CAcDbLine* line = Lines()[0];
    ExpectPoint(CAcGePoint2d(0, 1), StartOf(line), typed ? "typed" : "clicked");
    ExpectPoint(CAcGePoint2d(0, 3), EndOf(line), typed ? "typed" : "clicked");
    Esc();
  }
}

TEST_F(TransformCommands, MirrorPutsEveryPointAtTheSameDistanceOnTheOtherSide) {
  Enter({L(1, 2, 4, 7)});
  Start<CNcCmdMirror>();
  Click(2.5, 4.5);
  RClick(50, 50);
  EXPECT_EQ("<Mirror>Please select the first point of mirror line:", LastLine());
  Click(0, 0);
  // Over the first point the preview stays unmirrored; a click there does nothing.
  Move(3, 1);
  Move(0, 0);
  Click(0, 0);
  EXPECT_TRUE(Running());
  Move(3, 1);
  Type("2,2");  // the line y = x
  EXPECT_FALSE(Running());
  auto lines = Lines();
  ASSERT_EQ(2u, lines.size());
  const CAcGePoint2d a(0, 0), b(2, 2);
  CAcGeLine2d axis(a, b);
  for (auto [original, image] : {std::pair{StartOf(lines[0]), StartOf(lines[1])}, std::pair{EndOf(lines[0]), EndOf(lines[1])}}) {
    // Equal distance to the axis, the midpoint on it, the joining segment perpendicular to it.
    CAcGePoint2d mid((original.x + image.x) / 2, (original.y + image.y) / 2);
    EXPECT_NEAR(mid.x, mid.y, 1e-9);
    EXPECT_NEAR(0.0, (image.x - original.x) * (b.x - a.x) + (image.y - original.y) * (b.y - a.y), 1e-9);
    EXPECT_GT(original.DistanceTo(image), 1.0);
  }
  ExpectPoint(CAcGePoint2d(2, 1), StartOf(lines[1]));
  view.undo.Undo();
  EXPECT_EQ(1, Count());
}

TEST_F(TransformCommands, MultiPassAndTaperPathsStayWhereTheyAre) {
  auto* taper = new CAcDbPath4AxisEx;
  auto* multi = new CAcDbPathNTimes;
  multi->m_ptStart = CAcGePoint2d(3, 3);
  Enter({L(0, 0, 1, 0), taper, multi});
  for (auto kind : {NcTransformKind::Move, NcTransformKind::Rotate}) {
    auto* cmd = new CNcCmdTransform(nullptr, &view, nullptr, kind);
    view.running = cmd;
    for (CAcDbEntity* e : Entities()) cmd->selection.Add(e);
    RClick(50, 50);
    Type("0,0");
    if (kind == NcTransformKind::Move) Type("10,0");
    else Type("90");
    Esc();
  }
  auto* line = Lines()[0];
  ExpectPoint(CAcGePoint2d(0, 10), StartOf(line));  // moved right, then turned
  auto* m = All<CAcDbPathNTimes>()[0];
  ExpectPoint(CAcGePoint2d(3, 3), m->m_ptStart);
  EXPECT_EQ(1u, All<CAcDbPath4AxisEx>().size());
}

}  // namespace
}  // namespace edit_test
