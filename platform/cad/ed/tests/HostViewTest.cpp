// The drawing view: zoom about a pixel and pan keep the right world point under the cursor;
// on a virtual display the wheel and a click reach the view as a user's would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/cad/ed/HostView.h"
#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/XvfbServer.h"

namespace {

AcGePoint2d WorldAt(int x, int y) {
  ads_point p;
  acedCoordFromPixelToWorld(CPoint(x, y), p);
  return {p[0], p[1]};
}

class HostViewTest : public EdFixture {};

TEST_F(HostViewTest, ZoomKeepsThePointUnderTheCursor) {
  struct Case {
    int x, y, delta;
  };
  const Case cases[] = {{500, 500, 120}, {0, 0, 120}, {999, 250, -120}, {123, 877, 360}, {700, 100, -240}};
  for (const Case& c : cases) {
    kes::ed::SetViewCenter(50, 50, 100);
    AcGePoint2d before = WorldAt(c.x, c.y);
    kes::ed::ZoomAboutPixel(c.x, c.y, c.delta);
    AcGePoint2d after = WorldAt(c.x, c.y);
    EXPECT_LT(before.distanceTo(after), 1e-9) << c.x << "," << c.y << " " << c.delta;
    // A notch in shows 1.25 times less; out, 1.25 times more.
    EXPECT_NEAR(kes::ed::GetView().viewHeight, 100 * std::pow(1.25, -c.delta / 120.0), 1e-9);
  }
}

TEST_F(HostViewTest, PanMovesTheDrawingWithTheCursor) {
  struct Case {
    int dx, dy;
  };
  for (const Case& c : {Case{10, 0}, Case{0, -25}, Case{-300, 140}}) {
    kes::ed::SetViewCenter(50, 50, 100);
    AcGePoint2d grabbed = WorldAt(400, 300);
    kes::ed::PanByPixels(c.dx, c.dy);
    EXPECT_LT(grabbed.distanceTo(WorldAt(400 + c.dx, 300 + c.dy)), 1e-9) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(kes::ed::GetView().viewHeight, 100);
  }
}

TEST_F(HostViewTest, APickIsTheWorldPointUnderThePixelWithoutRoundingNoise) {
  kes::ed::SetViewSize(1024, 768);
  kes::ed::SetViewCenter(25, 15, 76.8);  // a tenth a pixel
  struct Case {
    int x, y;
    const char* text;
  };
  for (const Case& c : {Case{262, 434, "0,10"}, Case{212, 334, "-5,20"}, Case{237, 334, "-2.5,20"}, Case{512, 384, "25,15"},
                        Case{513, 383, "25.1,15.1"}})
    EXPECT_EQ(kes::ed::PickText(c.x, c.y), c.text);
  // Any view: the pick is the point under the pixel to far less than a pixel.
  kes::ed::SetViewCenter(-3.3, 7.7, 12.345);
  for (int x : {0, 17, 511, 1023}) {
    double px = 0, py = 0, pz = 0;
    ASSERT_TRUE(kes::ui::ParsePoint(kes::ed::PickText(x, 100), px, py, pz));
    EXPECT_LT(WorldAt(x, 100).distanceTo(AcGePoint2d(px, py)), kes::ed::PixelSize() * 1e-5) << x;
  }
  kes::ed::SetViewSize(1000, 1000);
}

TEST_F(HostViewTest, OnTheDesktopTheWheelZoomsAboutTheCursorAndAClickPicks) {
  kes::testing::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  kes::ui::X11Driver desktop;
  ASSERT_TRUE(desktop.Ok());
  desktop.SetDeadline(kes::testing::kPatienceMs);
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&desktop);
  // A smaller view, so the window fits the virtual screen.
  kes::ed::SetViewSize(800, 600);
  kes::ed::SetViewCenter(50, 50, 100);
  desktop.SetMainWindow(adsw_acadMainWnd());
  const int x = 300, y = 200;
  AcGePoint2d under = WorldAt(x, y);

  // One notch in at (x, y), then a click there, then a typed line to end.
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("^cadhost$", x, y), {"xdotool", "click", "4", "click", "1"}});
  ASSERT_GT(user, 0);
  kes::ui::Input pick = desktop.NextInput("\nSpecify a point: ");
  EXPECT_EQ(kes::testing::WaitProgram(user, kes::testing::kPatienceMs), 0);
  EXPECT_NEAR(kes::ed::GetView().viewHeight, 100 / 1.25, 1e-9);
  EXPECT_LT(under.distanceTo(WorldAt(x, y)), 1e-9);
  // The pick is the world point under the cursor, which the zoom kept.
  ASSERT_EQ(pick.kind, kes::ui::InputKind::Text);
  double px = 0, py = 0, pz = 0;
  ASSERT_TRUE(kes::ui::ParsePoint(pick.text, px, py, pz)) << pick.text;
  EXPECT_LT(under.distanceTo(AcGePoint2d(px, py)), 1e-6) << pick.text;

  kes::ui::SetDriver(previous);
  kes::ed::SetViewSize(1000, 1000);
}

}  // namespace
