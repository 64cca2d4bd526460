// The command base on a view that records what the command asks of it.
#include <gtest/gtest.h>

#include "standalone/framework/NcCommand.h"
#include "standalone/framework/tests/FakeCommandView.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"

namespace {

class CommandTest : public ::testing::Test {
protected:
  // The tests compare command line texts literally, such as *Cancel* and Command:, so the language
  // table must hold the English strings before each test body runs.
  void SetUp() override { g_pNcLangStrings->FillEnglish(); }
  CFakeView view;
};

TEST_F(CommandTest, ConstructionLeavesEverythingAtRest) {
  CNcCommand cmd(nullptr, &view);
  EXPECT_EQ(0, cmd.step);
  EXPECT_EQ(0, cmd.GetTrackFlag());
  EXPECT_EQ(kNcDefaultCursorMode, cmd.savedCursorMode);
  // Both start at 1 so that the zero checked below must have been written by GetBasePoints,
  // although it reports no points.
  double x = 1, y = 1;
  EXPECT_EQ(0, cmd.GetBasePoints(x, y));
  EXPECT_EQ(0.0, x);
  EXPECT_EQ(0, cmd.IsSelfDrawing());
  EXPECT_EQ(1, cmd.OnMouseWheel(0, 120, 0, 0));
  EXPECT_EQ(0, cmd.OnCommandText("1,2"));
  EXPECT_TRUE(view.lines.empty());  // the base shows no prompt
  cmd.SetLastPoint(CAcGePoint2d(3, 4));
  EXPECT_EQ(3.0, cmd.GetLastPoint().x);
  EXPECT_EQ(4.0, cmd.GetLastPoint().y);
}

TEST_F(CommandTest, CancelAppendsTheMarkThenTheEndShowsCommand) {
  // The command has to come from new and sit in running, because ending it reaches EndCommand,
  // which deletes it and clears the pointer. Nothing may use the object after OnCancel.
  view.running = new CNcCommand(nullptr, &view);
  // SetCursorMode hands back the mode it replaces, here the default, and the cancel must restore
  // that one instead of 2.
  view.running->savedCursorMode = view.SetCursorMode(2);
  view.running->step = 2;
  EXPECT_EQ(0, view.running->OnCancel());
  EXPECT_EQ(nullptr, view.running);
  EXPECT_EQ((std::vector<std::string>{"append *Cancel*", "line Command:"}), view.lines);
  EXPECT_EQ(kNcDefaultCursorMode, view.cursor);
  EXPECT_EQ(1, view.invalidated);
}

TEST_F(CommandTest, DoneEndsWithoutTheMarkAndLeavesTheDefaultCursor) {
  view.running = new CNcCommand(nullptr, &view);
  view.cursor = 5;  // whatever the view had: a command that never set a mode gives back 3
  EXPECT_EQ(0, view.running->OnDone());
  EXPECT_EQ((std::vector<std::string>{"line Command:"}), view.lines);
  EXPECT_EQ(kNcDefaultCursorMode, view.cursor);
}

TEST_F(CommandTest, ViewTransformsGoThroughTheViewport) {
  CNcCommand cmd(nullptr, &view);
  CAcGePoint2d p(12.5, -3);
  POINT px = cmd.WorldToView(p);
  CAcGePoint2d back = cmd.ViewToWorld(px);
  // A POINT holds whole pixels, so the way back may miss by half a pixel, 0.05 units at scale 10.
  EXPECT_NEAR(p.x, back.x, 0.5 / view.viewport.GetScale());
  EXPECT_NEAR(p.y, back.y, 0.5 / view.viewport.GetScale());
  EXPECT_EQ(100, cmd.LengthToPixels(10));  // scale 10 after construction
}

}  // namespace
