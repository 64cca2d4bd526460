// What the drawing view shows besides the drawing and when: it paints again when a command ends
// and when the drawing changed, a command's transient graphics stay through every repaint until
// the prompt that showed them ends, and the objects picked at "Select objects:" show highlighted
// until the selection ends. A command that changed nothing leaves the drawing unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/cad/AcGi.h"
#include "platform/cad/ed/HostDocument.h"
#include "platform/cad/ed/HostTransients.h"
#include "platform/cad/ed/tests/DesktopHost.h"
#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
// Last: the X headers' macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kW = 800, kH = 600;  // the view of DesktopHost: (50, 50) in the middle, 6 pixels a unit

CPoint PixelOf(double x, double y) {
  ads_point w = {x, y, 0};
  CPoint p;
  acedCoordFromWorldToPixel(0, w, p);
  return p;
}

// The view's pixels as the display shows them (the frame's window from its top left).
class Screen {
 public:
  explicit Screen(kes::ui::X11Driver& desktop) : desktop_(desktop), dpy_(XOpenDisplay(nullptr)) {}
  ~Screen() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  bool Ok() const { return dpy_ != nullptr; }
  std::vector<uint32_t> Grab() {
    std::vector<uint32_t> px;
    Window win = desktop_.XWindowOf(adsw_acadMainWnd());
    XImage* img = win ? XGetImage(dpy_, win, 0, 0, kW, kH, AllPlanes, ZPixmap) : nullptr;
    if (!img) return px;
    px.reserve(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF);
    XDestroyImage(img);
    return px;
  }
  // Pumps the program's events until the pixels pass the test (at most kPatienceMs); the last ones.
  template <class F>
  std::vector<uint32_t> WaitFor(F done) {
    std::vector<uint32_t> px;
    kes::testing::WaitUntil([&] { px = Grab(); return !px.empty() && done(px); }, [&] { desktop_.Pump(20); });
    return px;
  }
  // The view painted again now, as View -> Redraw does.
  std::vector<uint32_t> Repainted() {
    acedGetAcadDwgView()->Invalidate(FALSE);
    acedGetAcadDwgView()->UpdateWindow();
    desktop_.Pump(0);
    return Grab();
  }

 private:
  kes::ui::X11Driver& desktop_;
  Display* dpy_;
};

uint32_t At(const std::vector<uint32_t>& px, CPoint p) { return px[static_cast<size_t>(p.y) * kW + p.x]; }
bool Dark(uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 150; }
bool Red(uint32_t c) { return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80; }
bool Blue(uint32_t c) { return c == 0x0000FF; }
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

class HostTransientsTest : public EdFixture {
 protected:
  void TearDown() override {
    acedRegCmds->removeGroup("KES_VIEW_TESTS");
    kes::ed::ClearAllTransients();
    EdFixture::TearDown();
  }
};

AcDbObjectId g_made;
void MakeALine() {
  AcDbLine* line = new AcDbLine(AcGePoint3d(30, 40, 0), AcGePoint3d(70, 40, 0));
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete line;
    return;
  }
  ms->appendAcDbEntity(g_made, line);
  line->close();
  ms->close();
}

// After a command that drew a line ends, the view shows it at once: the pixels are those a
// forced repaint gives.
TEST_F(HostTransientsTest, OnTheDesktopTheViewShowsWhatACommandMadeWhenItEnds) {
  AddLine(30, 60, 70, 60);
  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  Screen screen(host.desktop);
  ASSERT_TRUE(screen.Ok());
  const CPoint shown = PixelOf(50, 60), made = PixelOf(50, 40);
  // The view painted the drawing as it was.
  std::vector<uint32_t> before = screen.WaitFor([&](const auto& px) { return !Dark(At(px, shown)); });
  ASSERT_FALSE(Dark(At(before, shown))) << "the view never painted";
  ASSERT_TRUE(Dark(At(before, made)));
  ASSERT_EQ(acedRegCmds->addCommand("KES_VIEW_TESTS", "MAKELINE", "MAKELINE", ACRX_CMD_MODAL, MakeALine), Acad::eOk);
  ASSERT_TRUE(kes::ed::RunCommand("MAKELINE"));
  std::vector<uint32_t> after = screen.WaitFor([&](const auto& px) { return !Dark(At(px, made)); });
  EXPECT_FALSE(Dark(At(after, made))) << "the line the command made is not on the screen";
  EXPECT_EQ(Differing(after, screen.Repainted()), 0u) << "the screen differs from a forced repaint";
}

// A command's arrows and a label painted in pixels on the transient layer: on the screen, through
// repaints, until the prompt that showed them ends; the objects picked for a selection
// highlighted meanwhile.
TEST_F(HostTransientsTest, OnTheDesktopTransientGraphicsLastThroughRepaintsUntilThePromptEnds) {
  AcDbObjectId picked = AddLine(20, 30, 80, 30);
  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  Screen screen(host.desktop);
  ASSERT_TRUE(screen.Ok());
  const CPoint onLine = PixelOf(50, 30), arrow = PixelOf(40, 70), label = PixelOf(60, 20);
  std::vector<uint32_t> plain = screen.WaitFor([&](const auto& px) { return !Dark(At(px, onLine)); });
  ASSERT_FALSE(Dark(At(plain, onLine))) << "the view never painted";
  {
    kes::ed::TransientScope prompt;
    KesGiPrimitive head;
    head.kind = KesGiPrimitive::kPolygon;
    head.color = 1;  // red
    head.points = {AcGePoint3d(35, 65, 0), AcGePoint3d(45, 70, 0), AcGePoint3d(35, 75, 0), AcGePoint3d(35, 65, 0)};
    kes::ed::ShowTransient({head});
    kes::ed::ShowTransientPainter([](CDC& dc) {
      const CPoint at = PixelOf(60, 20);  // where the view shows the point at this repaint
      dc.FillSolidRect(at.x - 4, at.y - 4, 9, 9, RGB(0, 0, 255));
    });
    kes::ed::HighlightPicked(picked);
    std::vector<uint32_t> shown =
        screen.WaitFor([&](const auto& px) { return Red(At(px, arrow)) && Blue(At(px, label)); });
    EXPECT_TRUE(Red(At(shown, arrow))) << "the arrow is not on the screen";
    EXPECT_TRUE(Blue(At(shown, label))) << "the label is not on the screen";
    EXPECT_GT(Differing(shown, plain), 200u) << "the picked line does not show highlighted";
    // The cursor crosses the view and the view paints again: still there.
    std::vector<uint32_t> again = screen.Repainted();
    EXPECT_TRUE(Red(At(again, arrow))) << "a repaint wiped the arrow";
    EXPECT_TRUE(Blue(At(again, label))) << "a repaint wiped the label";
    EXPECT_EQ(Differing(again, shown), 0u);
  }
  std::vector<uint32_t> after = screen.WaitFor([&](const auto& px) { return Differing(px, plain) == 0; });
  EXPECT_EQ(Differing(after, plain), 0u) << "the prompt ended and its graphics stayed";
}

// An entity a command highlights shows on the screen as a picked object does, through repaints,
// from its highlight until it is unhighlighted: the highlight and its end each paint the view
// again by themselves, with nothing else asking for a repaint.
TEST_F(HostTransientsTest, OnTheDesktopAHighlightedEntityShowsAsAPickedOneUntilUnhighlighted) {
  AcDbObjectId line = AddLine(20, 30, 80, 30);
  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  Screen screen(host.desktop);
  ASSERT_TRUE(screen.Ok());
  const CPoint onLine = PixelOf(50, 30);
  std::vector<uint32_t> plain = screen.WaitFor([&](const auto& px) { return !Dark(At(px, onLine)); });
  ASSERT_FALSE(Dark(At(plain, onLine))) << "the view never painted";
  std::vector<uint32_t> picked;
  {
    kes::ed::TransientScope prompt;
    kes::ed::HighlightPicked(line);
    picked = screen.WaitFor([&](const auto& px) { return Differing(px, plain) > 200; });
  }
  ASSERT_GT(Differing(picked, plain), 200u) << "a picked line does not show";
  screen.WaitFor([&](const auto& px) { return Differing(px, plain) == 0; });
  auto setHighlight = [&](bool on) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, line, AcDb::kForRead), Acad::eOk);
    const int redraws = kes::ed::RedrawCount();
    if (on) e->highlight();
    else e->unhighlight();
    EXPECT_GT(kes::ed::RedrawCount(), redraws) << "the view was not told";
    // Once more as it is: nothing to paint again.
    const int again = kes::ed::RedrawCount();
    if (on) e->highlight();
    else e->unhighlight();
    EXPECT_EQ(kes::ed::RedrawCount(), again);
    e->close();
  };
  setHighlight(true);
  std::vector<uint32_t> shown = screen.WaitFor([&](const auto& px) { return Differing(px, plain) > 200; });
  EXPECT_EQ(Differing(shown, picked), 0u) << "the highlighted line does not show as a picked one";
  EXPECT_EQ(Differing(screen.Repainted(), shown), 0u) << "a repaint lost the highlight";
  setHighlight(false);
  std::vector<uint32_t> after = screen.WaitFor([&](const auto& px) { return Differing(px, plain) == 0; });
  EXPECT_EQ(Differing(after, plain), 0u) << "the line stayed highlighted";
}

// A driver that notes, at each prompt, which objects show highlighted.
class WatchingDriver : public kes::ui::TestDriver {
 public:
  kes::ui::Input NextInput(const std::string& prompt) override {
    seen.push_back(kes::ed::HighlightedObjects());
    return kes::ui::TestDriver::NextInput(prompt);
  }
  std::vector<std::vector<AcDbObjectId>> seen;
};

TEST_F(HostTransientsTest, ObjectsPickedAtSelectObjectsShowHighlightedUntilTheSelectionEnds) {
  AcDbObjectId line = AddLine(0, 0, 10, 0);
  AcDbObjectId circle = AddCircle(50, 50, 5);
  WatchingDriver watching;
  for (const char* line : {"5,0", "55,50", ""}) watching.Push(line);
  kes::ui::UiDriver* before = kes::ui::SetDriver(&watching);
  ads_name ss;
  int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  kes::ui::SetDriver(before);
  ASSERT_EQ(rc, RTNORM);
  acedSSFree(ss);
  ASSERT_EQ(watching.seen.size(), 3u);
  EXPECT_TRUE(watching.seen[0].empty());
  EXPECT_EQ(watching.seen[1], std::vector<AcDbObjectId>{line});
  EXPECT_EQ(watching.seen[2], (std::vector<AcDbObjectId>{line, circle}));
  EXPECT_TRUE(kes::ed::HighlightedObjects().empty()) << "the selection ended";
  // The next selection highlights the same line again, once however often it is picked.
  watching.seen.clear();
  for (const char* line : {"5,0", "5,0", ""}) watching.Push(line);
  before = kes::ui::SetDriver(&watching);
  rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  kes::ui::SetDriver(before);
  ASSERT_EQ(rc, RTNORM);
  acedSSFree(ss);
  ASSERT_EQ(watching.seen.size(), 3u);
  EXPECT_EQ(watching.seen[1], std::vector<AcDbObjectId>{line});
  EXPECT_EQ(watching.seen[2], std::vector<AcDbObjectId>{line});
}

// Commands run from the command line: one that opens an object for write and leaves it as it
// was, one that adds an object and erases it again, and one that moves a line's end.
AcDbObjectId g_line;
void TouchOnly() {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, g_line, AcDb::kForWrite) == Acad::eOk) e->close();
}
void AddAndTakeBack() {
  MakeALine();
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, g_made, AcDb::kForWrite) == Acad::eOk) {
    e->erase();
    e->close();
  }
}
void MoveTheEnd() {
  AcDbLine* l = nullptr;
  if (acdbOpenObject(l, g_line, AcDb::kForWrite) == Acad::eOk) {
    l->setEndPoint(AcGePoint3d(11, 0, 0));
    l->close();
  }
}

TEST_F(HostTransientsTest, ACommandThatChangedNothingLeavesTheDrawingUnchanged) {
  g_line = AddLine(0, 0, 10, 0);
  kes::ed::MarkDrawingSaved();
  struct Case {
    const char* name;
    AcRxFunctionPtr fn;
    bool changes;
  } cases[] = {{"TOUCHONLY", TouchOnly, false}, {"ADDANDTAKEBACK", AddAndTakeBack, false}, {"MOVETHEEND", MoveTheEnd, true}};
  for (const Case& c : cases) {
    ASSERT_EQ(acedRegCmds->addCommand("KES_VIEW_TESTS", c.name, c.name, ACRX_CMD_MODAL, c.fn), Acad::eOk);
    ASSERT_TRUE(kes::ed::RunCommand(c.name));
    EXPECT_EQ(kes::ed::DrawingChanged(), c.changes) << c.name;
  }
}

}  // namespace
