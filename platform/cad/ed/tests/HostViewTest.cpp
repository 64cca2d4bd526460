// The drawing view: zoom about a pixel and pan keep the right world point under the cursor;
// on a virtual display the wheel and a click reach the view as a user's would.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/AcGi.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/HostSnap.h"
#include "platform/cad/ed/HostTracking.h"
#include "platform/cad/ed/HostView.h"
#include "platform/cad/ed/tests/DesktopHost.h"
#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
// Last: the X headers' macros.
#include <X11/Xlib.h>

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
  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  kes::ui::X11Driver& desktop = host.desktop;
  const int x = 300, y = 200;
  AcGePoint2d under = WorldAt(x, y);

  // One notch in at (x, y), then a click there, then a typed line to end.
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", x, y), {"xdotool", "click", "4", "click", "1"}});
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
}

// At a point prompt a click beside a line lands on it; F3 and a click on the status text turn
// the running snaps off and on.
TEST_F(HostViewTest, OnTheDesktopAClickSnapsAndF3AndTheStatusTextToggleTheSnaps) {
  AddLine(0, 50, 100, 50);
  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  kes::ui::X11Driver& desktop = host.desktop;
  // The view: 6 pixels a unit about (50, 50) in 800 x 600; the line is row 300.
  kes::ed::Tracking point;
  point.kind = kes::ed::TrackKind::kPoint;
  point.snaps = true;
  {
    kes::ed::TrackingScope asking(point);
    pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 280, 302), {"xdotool", "click", "1"}});
    ASSERT_GT(user, 0);
    kes::ui::Input pick = desktop.NextInput("\nSpecify a point: ");
    EXPECT_EQ(kes::testing::WaitProgram(user, kes::testing::kPatienceMs), 0);
    double px = 0, py = 0, pz = 0;
    ASSERT_TRUE(kes::ui::ParsePoint(pick.text, px, py, pz)) << pick.text;
    EXPECT_EQ(py, 50.0) << pick.text;
    EXPECT_NEAR(px, 30.0, 1e-9) << pick.text;
  }
  const int osmode = kes::ed::GetSysVarInt("OSMODE");
  ASSERT_TRUE(kes::ed::SnapsOn());
  auto pumpUntil = [&](bool on) {
    return kes::testing::WaitUntil([&] { return kes::ed::SnapsOn() == on; }, [&] { desktop.Pump(20); });
  };
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 500, 100), {"xdotool", "key", "F3"}});
  EXPECT_TRUE(pumpUntil(false)) << "F3";
  EXPECT_EQ(kes::testing::WaitProgram(user, kes::testing::kPatienceMs), 0);
  EXPECT_EQ(kes::ed::GetSysVarInt("OSMODE"), osmode | kes::ed::kSnapsOff);
  CRect status = kes::ed::SnapStatusRect();
  user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", status.CenterPoint().x, status.CenterPoint().y),
                                   {"xdotool", "click", "1"}});
  EXPECT_TRUE(pumpUntil(true)) << "the status text";
  EXPECT_EQ(kes::testing::WaitProgram(user, kes::testing::kPatienceMs), 0);
  EXPECT_EQ(kes::ed::GetSysVarInt("OSMODE"), osmode);
}

// Drawn on a dark picture of the view's size (one unit a pixel, world (0, 0) at pixel (100, 50)):
// the pixels that must be lit and those that must stay dark.
TEST_F(HostViewTest, TheCursorCarriesTheCrossRubberLineCornerAndPickBox) {
  kes::ed::SetViewSize(200, 100);
  kes::ed::SetViewCenter(0, 0, 100);
  KesGiPrimitive diagonal;
  diagonal.points = {AcGePoint3d(-80, -40, 0), AcGePoint3d(80, 40, 0)};
  const std::vector<KesGiPrimitive> preview = {diagonal};
  struct Px {
    int x, y;
  };
  struct Case {
    const char* what;
    kes::ed::TrackKind kind;
    double baseX, baseY;
    bool withPreview;
    int cursorX, cursorY;
    std::vector<Px> lit, dark;
  };
  const Case cases[] = {
      {"point", kes::ed::TrackKind::kPoint, 0, 0, false, 100, 50, {{110, 50}, {100, 40}, {88, 50}}, {{110, 40}, {100, 70}}},
      // From the base at pixel (50, 50) to the cursor: the middle of the line is lit.
      {"rubber line", kes::ed::TrackKind::kRubberLine, -50, 0, false, 150, 90, {{100, 70}, {50, 50}, {140, 90}}, {{100, 60}, {60, 70}}},
      // The rectangle from the base corner (pixel (50, 30)) to the cursor: its sides, not inside.
      {"corner", kes::ed::TrackKind::kCorner, -50, 20, false, 150, 80, {{100, 30}, {100, 80}, {50, 55}, {150, 40}}, {{100, 55}, {75, 45}}},
      // The pick box (PICKBOX 3 pixels each side) without a cross.
      {"pick box", kes::ed::TrackKind::kPickBox, 0, 0, false, 100, 50, {{103, 50}, {100, 47}, {97, 53}}, {{100, 50}, {110, 50}, {100, 60}}},
      // A jig's preview drawn where the view shows it: the diagonal through the middle.
      {"preview", kes::ed::TrackKind::kPoint, 0, 0, true, 20, 20, {{100, 50}, {140, 30}}, {{100, 60}, {60, 30}}},
  };
  for (const Case& c : cases) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
      kes::ed::Tracking t;
      t.kind = c.kind;
      t.baseX = c.baseX;
      t.baseY = c.baseY;
      if (c.withPreview) t.preview = &preview;
      kes::ed::TrackingScope scope(t);
      kes::ed::DrawTracking(cr, c.cursorX, c.cursorY);
    }
    EXPECT_EQ(kes::ed::CurrentTracking().kind, kes::ed::TrackKind::kNone) << c.what;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto bright = [&](Px p) {
      uint32_t v = *reinterpret_cast<const uint32_t*>(data + p.y * stride + p.x * 4);
      return ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) > 300;
    };
    for (Px p : c.lit) EXPECT_TRUE(bright(p)) << c.what << " " << p.x << "," << p.y;
    for (Px p : c.dark) EXPECT_FALSE(bright(p)) << c.what << " " << p.x << "," << p.y;
    cairo_surface_destroy(surface);
  }
  kes::ed::SetViewSize(1000, 1000);
}

TEST_F(HostViewTest, OnTheDesktopResizingTheWindowKeepsTheScaleAndTheCentre) {
  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  kes::ui::X11Driver& desktop = host.desktop;
  const double pixel = kes::ed::PixelSize();
  desktop.Pump(0);
  Window win = desktop.XWindowOf(adsw_acadMainWnd());
  ASSERT_NE(win, 0u);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  XWindowAttributes a{};
  ASSERT_NE(XGetWindowAttributes(dpy, win, &a), 0);
  const int below = a.height - 600;
  XResizeWindow(dpy, win, 700, 500 + below);
  XSync(dpy, False);
  kes::testing::WaitUntil([] { return kes::ed::GetView().width == 700; }, [&] { desktop.Pump(20); });
  XCloseDisplay(dpy);
  kes::ed::ViewState v = kes::ed::GetView();
  EXPECT_EQ(v.width, 700);
  EXPECT_EQ(v.height, 500);
  EXPECT_NEAR(kes::ed::PixelSize(), pixel, 1e-12);
  EXPECT_LT(WorldAt(350, 250).distanceTo(AcGePoint2d(50, 50)), pixel);  // the middle stays
  CRect view;
  acedGetAcadDwgView()->GetWindowRect(&view);
  EXPECT_EQ(view.Width(), 700);
}

// Asks for one point by dragging, and keeps every point the drag sampled. The first sample near
// `mark` creates the file `seen`, for a user who waits until the drag has taken that point.
class SamplingJig : public AcEdJig {
 public:
  SamplingJig() : m_line(new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0))) {}
  ~SamplingJig() override { delete m_line; }
  DragStatus sampler() override {
    AcGePoint3d p;
    DragStatus s = acquirePoint(p);
    if (s == kNormal) {
      samples.push_back(p);
      if (!seen.empty() && AcGePoint2d(p.x, p.y).distanceTo(mark) < 1e-6) std::ofstream(seen) << "taken";
    }
    return s;
  }
  std::string seen;
  AcGePoint2d mark;
  bool update() override {
    m_line->setEndPoint(samples.back());
    return true;
  }
  AcDbEntity* entity() const override { return m_line; }
  std::vector<AcGePoint3d> samples;
  AcDbLine* m_line;
};

TEST_F(HostViewTest, OnTheDesktopAJigFollowsTheCursorAndThePromptShowsOnce) {
  std::ostringstream echo;
  DesktopHost host(&echo);
  ASSERT_TRUE(host.Ok()) << host.Why();
  // The pointer rests at one pixel until the drag has taken it, then goes to another and clicks
  // there.
  SamplingJig jig;
  jig.seen = (std::filesystem::temp_directory_path() / ("kes_jig_" + std::to_string(getpid()))).string();
  jig.mark = WorldAt(300, 200);
  std::filesystem::remove(jig.seen);
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 300, 200),
                                         {"sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.02; done", jig.seen},
                                         kes::testing::PointAt("cadhost$", 420, 260), {"xdotool", "click", "1"}});
  ASSERT_GT(user, 0);
  jig.setDispPrompt("\nTo point: ");
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(kes::testing::WaitProgram(user, kes::testing::kPatienceMs), 0);
  std::filesystem::remove(jig.seen);
  ASSERT_GE(jig.samples.size(), 2u) << "the motion was not sampled";
  auto sampledNear = [&](AcGePoint2d want) {
    for (const AcGePoint3d& p : jig.samples)
      if (AcGePoint2d(p.x, p.y).distanceTo(want) < 1e-6) return true;
    return false;
  };
  EXPECT_TRUE(sampledNear(WorldAt(300, 200)));
  const AcGePoint3d& last = jig.samples.back();
  EXPECT_LT(AcGePoint2d(last.x, last.y).distanceTo(WorldAt(420, 260)), 1e-6);
  // The preview is the line to the last point.
  ASSERT_EQ(jig.kesPreview().size(), 1u);
  EXPECT_EQ(jig.kesPreview()[0].points.back(), last);
  // However often the cursor moved, the prompt was written once.
  const std::string out = echo.str();
  EXPECT_EQ(out.find("To point: "), out.rfind("To point: ")) << out;
}

}  // namespace
