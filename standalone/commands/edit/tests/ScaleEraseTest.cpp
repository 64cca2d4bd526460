// SCALE and ERASE with their panels: the base point from the shapes, the factor's lower limit,
// the kind filter of the erase panel, and one undo step per erasing step.
#include <gtest/gtest.h>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/PictureSteps.h"
#include "standalone/commands/draw/tests/DialogInput.h"
#include "standalone/commands/edit/NcCmdErase.h"
#include "standalone/commands/edit/NcCmdScale.h"
#include "standalone/commands/edit/NcDlgEraseFilter.h"
#include "standalone/commands/edit/NcDlgScale.h"
#include "standalone/commands/edit/NcEditPanels.h"
#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/NcAppIcon.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathNTimes.h"

namespace edit_test {
namespace {

// Drives the SCALE and ERASE commands through their panels and checks the entities, prompts and
// undo list they leave. A test enters entities into the drawing, starts a command, picks with
// clicks or a box, then sets panel controls and presses OK, Del or Cancel. The fixtures reach the
// panel through view.running, so a panel can be used only while its command runs. SCALE ends with
// a successful OK, whereas ERASE stays running after each erasing step and ends on a right click
// with nothing selected.
class ScaleCommand : public EditFixture {
protected:
  // The cast is unchecked: call this only while a CNcCmdScale is the running command, so not after
  // an accepted OK or a Cancel.
  CNcDlgScale& Panel() { return *static_cast<CNcCmdScale*>(view.running)->dialog; }
  void Ok() { ClickControl(Panel(), IDOK); }
};

TEST_F(ScaleCommand, ShapeCentreOfALineIsItsMiddle) {
  Enter({L(0, 0, 10, 0)});
  Start<CNcCmdScale>();
  EXPECT_EQ("<Graphic ZoomIn、ZoomOut>", view.lines.front());
  EXPECT_FALSE(Panel().GetDlgItem(kNcScaleBaseX)->IsWindowEnabled());  // the shapes' centre is ticked
  Click(5, 0);
  SetControl(Panel(), kNcScaleFactor, "2");
  Ok();
  EXPECT_FALSE(Running());
  ASSERT_EQ(1u, Lines().size());
  // The base is the middle (5, 0), so x goes to 5 + 2 (x - 5): 0 becomes -5 and 10 becomes 15.
  ExpectPoint(CAcGePoint2d(-5, 0), StartOf(Lines()[0]));
  ExpectPoint(CAcGePoint2d(15, 0), EndOf(Lines()[0]));
  view.undo.Undo();
  ExpectPoint(CAcGePoint2d(0, 0), StartOf(Lines()[0]));
  ExpectPoint(CAcGePoint2d(10, 0), EndOf(Lines()[0]));
}

TEST_F(ScaleCommand, AboutTheOriginHalfEveryCoordinate) {
  Enter({L(2, 4, 6, 8), new CAcDbCircle(CAcGePoint2d(10, -4), 2)});
  Start<CNcCmdScale>();
  Box(-50, -50, 50, 50);
  RClick(0, 0);
  EXPECT_EQ("Command:", LastLine());
  // The box starts ticked, so this click unticks it and enables the base fields; it has to come
  // before the coordinates are typed.
  ClickControl(Panel(), kNcScaleOnShapes);
  EXPECT_TRUE(Panel().GetDlgItem(kNcScaleBaseX)->IsWindowEnabled());
  SetControl(Panel(), kNcScaleBaseX, "0");
  SetControl(Panel(), kNcScaleBaseY, "0");
  SetControl(Panel(), kNcScaleFactor, "0.5");
  Ok();
  ExpectPoint(CAcGePoint2d(1, 2), StartOf(Lines()[0]));
  ExpectPoint(CAcGePoint2d(3, 4), EndOf(Lines()[0]));
  auto* circle = All<CAcDbCircle>()[0];
  ExpectPoint(CAcGePoint2d(5, -2), circle->GetGeCircle().Center());
  // The radius scales with the factor too: 2 * 0.5 = 1.
  EXPECT_NEAR(1.0, circle->GetGeCircle().GetRadius(), 1e-12);
}

TEST_F(ScaleCommand, ShapeCentreOfACircleAndAnArc) {
  // The circle gives its centre (0, 0); the half arc over (10, 0) of radius 2 gives the mean of
  // (12, 0), (10, 2) and (8, 0). The base point is the mean of the two.
  Enter({new CAcDbCircle(CAcGePoint2d(0, 0), 1), new CAcDbArc(CAcGePoint2d(10, 0), 2, 0, 3.14159265358979323846, 0)});
  Start<CNcCmdScale>();
  Box(-50, -50, 50, 50);
  SetControl(Panel(), kNcScaleFactor, "2");
  Ok();
  // The arc's three points average to (10, 2/3); the mean of that and (0, 0) is (5, 1/3).
  const CAcGePoint2d base(5, 1.0 / 3);
  // Each point p goes to base + 2 (p - base).
  ExpectPoint(CAcGePoint2d(-base.x, -base.y), All<CAcDbCircle>()[0]->GetGeCircle().Center());
  // base + 2 (p - base) is 2p - base, so the arc's centre (10, 0) lands on (15, -1/3).
  ExpectPoint(CAcGePoint2d(2 * 10 - base.x, -base.y), All<CAcDbArc>()[0]->GetGeArc().Center());
  EXPECT_NEAR(4.0, All<CAcDbArc>()[0]->GetGeArc().GetRadius(), 1e-12);
}

TEST_F(ScaleCommand, FactorBelowTheLimitAndOkWithoutSelectionDoNothing) {
  Enter({L(0, 0, 10, 0)});
  kes::ui::TestDriver d;
  Start<CNcCmdScale>();
  Ok();  // nothing selected: the panel stays
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Panel().IsWindowVisible());
  Click(5, 0);
  SetControl(Panel(), kNcScaleFactor, "0.005");
  Ok();
  EXPECT_TRUE(Running());
  // The driver was there from before the first OK, so a count of 1 also shows that OK without a
  // selection raised no message.
  ASSERT_EQ(1u, d.MessageBoxTexts().size());
  EXPECT_EQ("Invalid Scale, Please input a new scale!(>=0.01)", d.MessageBoxTexts()[0]);
  ClickControl(Panel(), IDCANCEL);
  EXPECT_FALSE(Running());
  ExpectPoint(CAcGePoint2d(10, 0), EndOf(Lines()[0]));
  EXPECT_FALSE(view.undo.CanUndo());
}

// A factor that is no finite number counts as 0 (below the limit): the panel stays, nothing is
// scaled; a base point that is no finite number counts as 0 as well.
TEST_F(ScaleCommand, FactorsThatAreNoFiniteNumberAreRefusedAsBelowTheLimit) {
  Enter({L(0, 0, 10, 0)});
  kes::ui::TestDriver d;
  Start<CNcCmdScale>();
  Click(5, 0);
  for (const char* text : {"0.005", "nan", "-nan", "inf", "1e400", "abc", "NaN(0)"}) {
    SCOPED_TRACE(text);
    // The driver gathers texts over the whole loop, so each case is checked against the count just
    // before it.
    const size_t shown = d.MessageBoxTexts().size();
    SetControl(Panel(), kNcScaleFactor, text);
    Ok();
    EXPECT_TRUE(Running());
    ASSERT_EQ(shown + 1, d.MessageBoxTexts().size());
    EXPECT_EQ("Invalid Scale, Please input a new scale!(>=0.01)", d.MessageBoxTexts().back());
  }
  ClickControl(Panel(), IDCANCEL);
  EXPECT_FALSE(Running());
  ExpectPoint(CAcGePoint2d(10, 0), EndOf(Lines()[0]));
  EXPECT_FALSE(view.undo.CanUndo());
}

TEST_F(ScaleCommand, BasePointThatIsNoFiniteNumberCountsAsTheOrigin) {
  Enter({L(2, 4, 6, 8)});
  Start<CNcCmdScale>();
  Click(4, 6);
  ClickControl(Panel(), kNcScaleOnShapes);  // the base point typed
  SetControl(Panel(), kNcScaleBaseX, "nan");
  SetControl(Panel(), kNcScaleBaseY, "1e400");
  SetControl(Panel(), kNcScaleFactor, "0.5");
  Ok();
  EXPECT_FALSE(Running());
  // About the origin (2, 4) halves to (1, 2); about the shapes' centre (4, 6) it would be (3, 5),
  // so the result tells the two bases apart.
  ExpectPoint(CAcGePoint2d(1, 2), StartOf(Lines()[0]));
  ExpectPoint(CAcGePoint2d(3, 4), EndOf(Lines()[0]));
}

class EraseCommand : public EditFixture {
protected:
  // Also valid for a class derived from CNcCmdErase, such as the probe below, as long as it is the
  // running command.
  CNcDlgEraseFilter& Panel() { return *static_cast<CNcCmdErase*>(view.running)->dialog; }
  bool Ticked(int id) { return Panel().IsTicked(id) != 0; }
};

// The filter as the command applies it to every picked entity.
class EraseProbe : public CNcCmdErase {
public:
  using CNcCmdErase::Accepts;
  using CNcCmdErase::CNcCmdErase;
};

TEST_F(EraseCommand, ThePanelShowsTheApplicationIcon) {
  CWinApp app{"Horvik"};
  static const kes::ui::PictureStep kSteps[] = {{kes::ui::Draw::Disc, RGB(0, 0, 0), 7, 7, 5}};
  static const kes::ui::PictureStrip kIcon{kNcIconApp, 16, 16, RGB(255, 0, 255), kSteps, 1};
  // Registered before the command starts, so that the icon can be found when the panel is made.
  kes::ui::RegisterPictureIcon(kIcon);
  Start<CNcCmdErase>();
  // Without this check two null icons would compare equal below and the test would pass with no
  // icon at all.
  ASSERT_NE(app.LoadIcon(kNcIconApp), nullptr);
  EXPECT_EQ(Panel().GetIcon(TRUE), app.LoadIcon(kNcIconApp));
  EXPECT_EQ(Panel().GetIcon(FALSE), app.LoadIcon(kNcIconApp));
  ClickControl(Panel(), IDCANCEL);
}

TEST_F(EraseCommand, PathAndKindBoxesExcludeEachOther) {
  Start<CNcCmdErase>();
  EXPECT_EQ("<Delete>Please select object:", LastLine());
  EXPECT_TRUE(Ticked(kNcEraseLine));
  EXPECT_FALSE(Ticked(kNcErasePath));
  ClickControl(Panel(), kNcErasePath);
  // The loop relies on the ids of the kind boxes running without gaps from point to ellipse, with
  // path and line among them.
  for (int id = kNcErasePoint; id <= kNcEraseEllipse; ++id) EXPECT_EQ(id == kNcErasePath, Ticked(id)) << id;
  ClickControl(Panel(), kNcEraseLine);
  for (int id = kNcErasePoint; id <= kNcEraseEllipse; ++id) EXPECT_EQ(id == kNcEraseLine, Ticked(id)) << id;
  ClickControl(Panel(), kNcEraseAll);
  for (int id = kNcErasePoint; id <= kNcEraseEllipse; ++id) EXPECT_EQ(id != kNcErasePath, Ticked(id)) << id;
}

TEST_F(EraseCommand, WithOnlyThePathBoxABoxTakesOnlyPaths) {
  Enter({L(1, 1, 3, 1), SquarePath(5, 5, 2), new CAcDbPathNTimes, new CAcDbPath4AxisEx});
  // Built by hand instead of with Start to keep a typed pointer to the probe, whose Accepts is
  // public; setting view.running lets the panel and the box input reach it.
  auto* cmd = new EraseProbe(nullptr, &view);
  view.running = cmd;
  ClickControl(Panel(), kNcErasePath);
  // The box encloses both the line and the square path, so a count of 1 shows that the filter left
  // the line out.
  Box(0, 0, 20, 20);
  ASSERT_EQ(1, cmd->selection.GetCount());
  EXPECT_TRUE(cmd->selection.GetAt(0)->IsKindOf(RUNTIME_CLASS(CAcDbPath)));
  // Taper and multi-pass paths whatever the boxes; gears never.
  CAcDbPathNTimes multi;
  // These entities are never entered in the drawing; Accepts is asked about them directly.
  CAcDbPath4AxisEx taper;
  CAcDbGear gear;
  CAcDbLine line;
  ClickControl(Panel(), kNcEraseLine);  // the path box goes off
  EXPECT_EQ(1, cmd->Accepts(&multi));
  EXPECT_EQ(1, cmd->Accepts(&taper));
  EXPECT_EQ(0, cmd->Accepts(&gear));
  EXPECT_EQ(1, cmd->Accepts(&line));
  ClickControl(Panel(), kNcErasePath);
  EXPECT_EQ(0, cmd->Accepts(&line));
  EXPECT_EQ(1, cmd->Accepts(&multi));
  ClickControl(Panel(), kNcEraseAll);
  // Even with all the kind boxes ticked the gear is refused.
  EXPECT_EQ(0, cmd->Accepts(&gear));
}

TEST_F(EraseCommand, UndoAfterTwoStepsRestoresOnlyTheSecond) {
  Enter({L(0, 0, 1, 0), L(0, 5, 1, 5), L(0, 10, 1, 10)});
  Start<CNcCmdErase>();
  Click(0.5, 0);
  // With a line selected the right click erases it and returns to the selecting prompt; this is
  // the first undo step.
  RClick(50, 50);
  EXPECT_EQ("<Delete>Please select object:", LastLine());
  Click(0.5, 5);
  ClickControl(Panel(), kNcEraseDel);  // the panel's Del erases as the right click does
  EXPECT_TRUE(Running());
  ASSERT_EQ(1u, Lines().size());
  view.undo.Undo();
  auto lines = Lines();
  ASSERT_EQ(2u, lines.size());
  // The restored line comes back at the end of the drawing order, so the untouched line at y = 10
  // is now first. The line at y = 0 stays erased, as it belongs to the earlier step.
  ExpectPoint(CAcGePoint2d(0, 10), StartOf(lines[0]));
  ExpectPoint(CAcGePoint2d(0, 5), StartOf(lines[1]));
  // With nothing selected a right click ends the command.
  RClick(50, 50);
  EXPECT_FALSE(Running());
  bool cancelled = false;
  // The size is tested first because size() - 8 would wrap around on a shorter line and substr
  // would throw.
  for (const std::string& line : view.lines) cancelled |= line.size() >= 8 && line.substr(line.size() - 8) == "*Cancel*";
  EXPECT_TRUE(cancelled);
}

}  // namespace
}  // namespace edit_test
