// ZOOM and VIEWAREA: the window that is too small, the scale and centre of a tall window, and the
// area of the first path in drawing order under a click.
#include <gtest/gtest.h>

#include "standalone/commands/edit/tests/EditFixture.h"
#include "standalone/commands/inquiry/NcCmdViewArea.h"
#include "standalone/commands/inquiry/NcCmdZoom.h"

namespace edit_test {
namespace {

class ViewCommands : public EditFixture {
protected:
  void Press(int x, int y) { ClickPixel(POINT{x, y}); }
};

TEST_F(ViewCommands, ZoomIgnoresACornerTooNearTheFirst) {
  auto* zoom = Start<CNcCmdZoom>();
  EXPECT_EQ(0, zoom->GetTrackFlag());
  EXPECT_EQ("<ZoomIn>Please input the first angle:", LastLine());
  Press(100, 100);
  EXPECT_EQ("<ZoomIn>Please input the second angle:", LastLine());
  Press(102, 300);  // 2 pixels to the right
  EXPECT_EQ(2, zoom->step);
  EXPECT_EQ(10.0, view.viewport.GetScale());
  Press(300, 102);
  EXPECT_EQ(2, zoom->step);
  Type("");  // an empty line ends it with "*Cancel*"
  EXPECT_FALSE(Running());
}

TEST_F(ViewCommands, ATallWindowFillsTheViewByItsHeight) {
  // The view is 1280 pixels square at scale 10 around (0, 0).
  const CAcGePoint2d top = view.viewport.ScreenToWorld(POINT{100, 100});
  const CAcGePoint2d bottom = view.viewport.ScreenToWorld(POINT{140, 420});
  Start<CNcCmdZoom>();
  Press(100, 100);
  Press(140, 420);
  EXPECT_EQ(1, view.running ? view.running->step : 0);
  EXPECT_DOUBLE_EQ(40.0, view.viewport.GetScale());  // 10 * 1280 / 320
  // The window's centre is the view's centre; its top and bottom are the view's.
  POINT a{}, b{};
  view.viewport.WorldToScreen(top, a);
  view.viewport.WorldToScreen(bottom, b);
  EXPECT_EQ(0, a.y);
  EXPECT_EQ(1280, b.y);
  EXPECT_EQ(640, (a.x + b.x) / 2);
  RClick(0, 0);  // a right click ends it quietly
  EXPECT_FALSE(Running());
  for (const std::string& line : view.lines) EXPECT_EQ(std::string::npos, line.find("*Cancel*"));
}

TEST_F(ViewCommands, AreaOfTheFirstPathUnderTheClick) {
  // Two squares share the bottom edge from (0, 0) to (10, 0); a line runs apart.
  Enter({SquarePath(0, 0, 10), SquarePath(0, 0, 20), L(0, -5, 10, -5)});
  kes::ui::TestDriver d;
  Start<CNcCmdViewArea>();
  EXPECT_EQ("<Calc Area>Please select path:", LastLine());
  Click(5, 0);
  Click(5, -5);  // a line: nothing
  Click(15, 0);  // only the second square
  ASSERT_EQ(2u, d.MessageBoxTexts().size());
  EXPECT_EQ("Area of the path : 100.000(mm2)", d.MessageBoxTexts()[0]);
  EXPECT_EQ("Area of the path : 400.000(mm2)", d.MessageBoxTexts()[1]);
  for (CAcDbEntity* e : Entities()) EXPECT_FALSE(e->IsHighlighted());
  EXPECT_TRUE(Running());
  RClick(0, 0);
  EXPECT_FALSE(Running());
}

}  // namespace
}  // namespace edit_test
