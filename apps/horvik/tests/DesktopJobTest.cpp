// Horvik's main job done on the desktop with the mouse and the keyboard alone, as a person does it:
// on a laptop-sized screen the maximised window shows everything; a drawing is opened through the
// file dialog, a line and a circle are drawn through the menus and clicks, undone and redone with
// the toolbar, saved under a new name and opened again.
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/mfc/ui/X11Driver.h"
#include "apps/horvik/tests/HorvikDesktop.h"
#include <X11/Xatom.h>
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/NcViewport.h"
#include "standalone/shell/NcDoc.h"

namespace fs = std::filesystem;
using horvik_desktop::Key;
using horvik_desktop::ReadAll;
using horvik_desktop::StartHorvik;
using horvik_desktop::Type;
using horvik_desktop::WaitForOutput;
using kes::testing::PointAt;
using kes::testing::PointAtDialog;
using kes::testing::PointAtMenu;
using kes::testing::RunSteps;
using kes::testing::WaitProgram;

namespace {

constexpr int kScreenWidth = 1366, kScreenHeight = 768;
// The main window's title ends in the program's name.
const char* const kMain = "Horvik$";

const std::vector<std::string> kClick = {"xdotool", "click", "1"};


// The step that waits until `count` pop-up menus are shown and moves the pointer to (x, y) in the
// newest (the uppermost: a sub-menu opens above its parent), which is named after an item whose
// text its owner draws, so only by its place.
std::vector<std::string> PointAtNewestMenu(int count, int x, int y) {
  const std::string list = "xdotool search --onlyvisible --classname '^menu$'";
  return {"sh", "-c",
          "until [ \"$(" + list + " | wc -l)\" -ge " + std::to_string(count) + " ]; do sleep 0.02; done; " +
              "xdotool mousemove --sync --window \"$(" + list + " | tail -n 1)\" " + std::to_string(x) + " " +
              std::to_string(y)};
}

// Whether a toolbar button shows its picture in full colour (enabled) rather than washed out with
// the button face: dark picture pixels inside the face at (left, top), 23 x 22 pixels.
bool ButtonLooksEnabled(Display* dpy, Window win, int left, int top) {
  XImage* img = XGetImage(dpy, win, left + 2, top + 2, 19, 18, AllPlanes, ZPixmap);
  if (!img) return false;
  int dark = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 19; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300) ++dark;
    }
  XDestroyImage(img);
  return dark >= 5;
}

bool WaitForButton(Display* dpy, Window win, int left, int top, bool enabled) {
  return kes::testing::WaitUntil([&] { return ButtonLooksEnabled(dpy, win, left, top) == enabled; },
                                 [] { usleep(30000); });
}

// Whether the bottom rows of the window show a whole status-bar pane: a row of its shadow-coloured
// top edge and, below it, a row of its light bottom edge, both inside the window.
bool StatusPaneWhollyShown(Display* dpy, Window win, int width, int height) {
  constexpr int kRows = 30, kRun = 40;
  XImage* img = XGetImage(dpy, win, 0, height - kRows, width, kRows, AllPlanes, ZPixmap);
  if (!img) return false;
  auto run = [&](int y, unsigned long colour, int from) {
    for (int x = from, n = 0; x < width; ++x) {
      n = (XGetPixel(img, x, y) & 0xFFFFFF) == colour ? n + 1 : 0;
      if (n >= kRun) return x - kRun + 1;
    }
    return -1;
  };
  bool shown = false;
  for (int top = 0; top < kRows && !shown; ++top) {
    int x = run(top, 0xA0A0A0, width / 2);
    if (x < 0) continue;
    for (int bottom = top + 12; bottom < kRows && !shown; ++bottom)
      shown = (XGetPixel(img, x + kRun / 2, bottom) & 0xFFFFFF) == 0xFFFFFF && run(bottom, 0xFFFFFF, x) == x;
  }
  XDestroyImage(img);
  return shown;
}

struct Drawing {
  std::vector<const CAcDbLine*> lines;
  std::vector<const CAcDbCircle*> circles;
  std::vector<CAcDbEntity*> all;
  CAcDbDatabase db;
};

void Load(const fs::path& path, Drawing& d) {
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead)) << path;
  CArchive ar(&file, CArchive::load);
  NcFileHeader header;
  ASSERT_EQ(sizeof(header), ar.Read(&header, sizeof(header)));
  ASSERT_STREQ("NCP", header.magic);
  CNcViewport vp;
  vp.Serialize(ar);
  d.db.Serialize(ar);
  ar.Close();
  const CAcDbEntityList& list = d.db.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* e = static_cast<CAcDbEntity*>(list.GetNext(pos));
    d.all.push_back(e);
    if (auto* l = dynamic_cast<const CAcDbLine*>(e)) d.lines.push_back(l);
    if (auto* c = dynamic_cast<const CAcDbCircle*>(e)) d.circles.push_back(c);
  }
}

}  // namespace

TEST(HorvikDesktopJobTest, OpenDrawUndoRedoSaveAsAndReopenWithMouseAndKeyboard) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_job_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const fs::path sample = dir / "sample.ncp", saved = dir / "job.ncp", out = dir / "out.txt";
  fs::copy_file(fs::path(KES_SOURCE_DIR) / "testdata/horvik/sample.ncp", sample);
  const std::string sampleBytes = ReadAll(sample);
  // Points of the view in window pixels, clear of the sample's entities where it opens.
  const int lineA[] = {150, 100}, lineB[] = {300, 160}, centre[] = {1150, 150}, rim[] = {1190, 150};
  // The standard toolbar's redo and undo button faces.
  const int redoButton[] = {97, 20}, undoButton[] = {120, 20};
  {
    kes::testing::XvfbServer xvfb("1366x768x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir);
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow(kMain, (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);

    // Maximised: the window covers the screen (the work area without a window manager), and the
    // status bar at its bottom is wholly shown.
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(dpy, id, &a), 0);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.width, kScreenWidth);
    EXPECT_EQ(a.height, kScreenHeight);
    EXPECT_TRUE(kes::testing::WaitUntil([&] { return StatusPaneWhollyShown(dpy, id, a.width, a.height); },
                                        [] { usleep(30000); }))
        << "no whole status-bar pane at the bottom of the window";

    // Open: the toolbar's open button, then the file name typed into the dialog's name field (it
    // has the focus when the dialog opens).
    ASSERT_TRUE(RunSteps({PointAt(kMain, 36, 30), kClick, PointAtDialog(20, 40), Type(sample.string()),
                     Key("Return")}));
    // The drawing is in: the title names it, the undo list is empty.
    ASSERT_NE(kes::testing::WaitForWindow("^sample\\.ncp - Horvik$", (dir / "ids.txt").string()), 0u)
        << "the title does not name the opened drawing";
    ASSERT_TRUE(WaitForButton(dpy, id, undoButton[0], undoButton[1], false));

    // A line by the Draw menu and two clicks; Esc ends the command.
    ASSERT_TRUE(RunSteps({PointAt(kMain, 88, 9), kClick, PointAtMenu("^绘图", 40, 31), kClick}));
    ASSERT_TRUE(WaitForOutput(out, "<直线>请输入第一点:")) << ReadAll(out);
    ASSERT_TRUE(RunSteps({PointAt(kMain, lineA[0], lineA[1]), kClick}));
    ASSERT_TRUE(WaitForOutput(out, "<直线>请输入下一点:"));
    ASSERT_TRUE(RunSteps({PointAt(kMain, lineB[0], lineB[1]), kClick}));
    ASSERT_TRUE(WaitForOutput(out, "<直线>请输入下一点:", 2));
    ASSERT_TRUE(RunSteps({Key("Escape")}));
    // The line can be undone: the toolbar's undo button follows the Edit menu's state.
    EXPECT_TRUE(WaitForButton(dpy, id, undoButton[0], undoButton[1], true)) << "the undo button stays disabled";

    // A circle by the Draw menu's circle sub-menu (it opens as the pointer rests on its item),
    // its centre and a point of its rim.
    ASSERT_TRUE(RunSteps({PointAt(kMain, 88, 9), kClick, PointAtMenu("^绘图", 40, 69), PointAtNewestMenu(2, 40, 11),
                     kClick}));
    ASSERT_TRUE(WaitForOutput(out, "<圆>请输入圆心:")) << ReadAll(out);
    ASSERT_TRUE(RunSteps({PointAt(kMain, centre[0], centre[1]), kClick}));
    ASSERT_TRUE(WaitForOutput(out, "<圆>请输入半径:"));
    ASSERT_TRUE(RunSteps({PointAt(kMain, rim[0], rim[1]), kClick}));

    // Undo takes the circle away (redo becomes possible), redo brings it back.
    ASSERT_TRUE(RunSteps({PointAt(kMain, undoButton[0] + 11, undoButton[1] + 10), kClick}));
    EXPECT_TRUE(WaitForButton(dpy, id, redoButton[0], redoButton[1], true)) << "the redo button stays disabled";
    ASSERT_TRUE(RunSteps({PointAt(kMain, redoButton[0] + 11, redoButton[1] + 10), kClick}));
    EXPECT_TRUE(WaitForButton(dpy, id, redoButton[0], redoButton[1], false)) << "redo did not run";

    // Save As under a new name: the name field has the focus and holds the drawing's name; End and
    // Shift+Home select the name, and the new name typed replaces it.
    ASSERT_TRUE(RunSteps({PointAt(kMain, 28, 9), kClick, PointAtMenu("^文件", 40, 126), kClick, PointAtDialog(20, 40),
                     Key("End"), Key("shift+Home"), Type(saved.filename().string()), Key("Return")}));
    ASSERT_TRUE(kes::testing::WaitUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; },
                                        [] { usleep(30000); }))
        << "nothing saved as " << saved;
    EXPECT_EQ(ReadAll(sample), sampleBytes) << "Save As wrote over the opened drawing";
    EXPECT_NE(kes::testing::WaitForWindow("^job\\.ncp - Horvik$", (dir / "ids.txt").string()), 0u)
        << "the title does not name the drawing by its new name";

    // Open the saved drawing again.
    ASSERT_TRUE(RunSteps({kes::testing::NoMenuShown(), PointAt(kMain, 36, 30), kClick, PointAtDialog(20, 40),
                     Type(saved.string()), Key("Return")}));
    ASSERT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
    EXPECT_EQ(ReadAll(out).find("无效"), std::string::npos) << "the saved drawing did not open";
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0) << "the reopened drawing was not left unchanged";
  }

  // The saved drawing is the sample with the line and the circle (drawn last, in that order).
  Drawing before, after;
  ASSERT_NO_FATAL_FAILURE(Load(sample, before));
  ASSERT_NO_FATAL_FAILURE(Load(saved, after));
  ASSERT_EQ(after.all.size(), before.all.size() + 2);
  ASSERT_EQ(after.lines.size(), before.lines.size() + 1);
  ASSERT_EQ(after.circles.size(), before.circles.size() + 1);
  const auto* line = dynamic_cast<const CAcDbLine*>(after.all[after.all.size() - 2]);
  const auto* circle = dynamic_cast<const CAcDbCircle*>(after.all.back());
  ASSERT_NE(line, nullptr);
  ASSERT_NE(circle, nullptr);
  // Geometry as clicked: the line's length and the circle's radius keep the ratio of their pixel
  // lengths (one scale for both), and the line runs down to the right as on the screen.
  const double linePx = std::hypot(lineB[0] - lineA[0], lineB[1] - lineA[1]);
  const double radiusPx = std::hypot(rim[0] - centre[0], rim[1] - centre[1]);
  const double length = line->GetStart().DistanceTo(line->GetEnd());
  ASSERT_GT(circle->GetGeCircle().GetRadius(), 0.0);
  EXPECT_NEAR(length / circle->GetGeCircle().GetRadius(), linePx / radiusPx, 0.05 * linePx / radiusPx);
  EXPECT_GT(line->GetEnd().x, line->GetStart().x);
  EXPECT_LT(line->GetEnd().y, line->GetStart().y);
  // The circle lies to the right of the line, as clicked.
  EXPECT_GT(circle->GetGeCircle().Center().x, line->GetEnd().x);
  fs::remove_all(dir);
}

// Where a panel keeps part of the screen (the root's _NET_WORKAREA), the maximised window covers
// the rest; the window tells window managers its process and shows the application icon.
TEST(HorvikDesktopJobTest, TheMaximisedWindowCoversTheWorkAreaAndCarriesItsPidAndIcon) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_area_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    kes::testing::XvfbServer xvfb("1366x768x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    // A panel of 30 pixels along the top and one of 40 along the bottom.
    long area[] = {0, 30, kScreenWidth, kScreenHeight - 70};
    XChangeProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(area), 4);
    XSync(dpy, False);
    pid_t horvik = StartHorvik(dir);
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow(kMain, (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(dpy, id, &a), 0);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 30);
    EXPECT_EQ(a.width, kScreenWidth);
    EXPECT_EQ(a.height, kScreenHeight - 70);
    EXPECT_TRUE(kes::testing::WaitUntil([&] { return StatusPaneWhollyShown(dpy, id, a.width, a.height); },
                                        [] { usleep(30000); }));
    auto cardinals = [&](const char* name) {
      std::vector<long> v;
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, id, XInternAtom(dpy, name, False), 0, 1 << 16, False, XA_CARDINAL, &type, &format,
                             &count, &after, &data) == Success &&
          data && format == 32)
        v.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
      if (data) XFree(data);
      return v;
    };
    EXPECT_EQ(cardinals("_NET_WM_PID"), std::vector<long>{horvik});
    // The icon: width, height and that many pixels, not all of them transparent.
    std::vector<long> icon = cardinals("_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u);
    EXPECT_GT(icon[0], 0);
    ASSERT_EQ(icon.size(), static_cast<size_t>(2 + icon[0] * icon[1]));
    EXPECT_TRUE(std::any_of(icon.begin() + 2, icon.end(), [](long p) { return ((p >> 24) & 0xFF) != 0; }));
    // Maximised, as a window manager is asked to keep it.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(dpy, id, XInternAtom(dpy, "_NET_WM_STATE", False), 0, 16, False, XA_ATOM, &type,
                                 &format, &count, &after, &data),
              Success);
    std::vector<Atom> states(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    for (const char* s : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
      EXPECT_NE(std::find(states.begin(), states.end(), XInternAtom(dpy, s, False)), states.end()) << s;
    // Resized (as a window manager does), the frame lays out again: the status bar stays whole.
    XResizeWindow(dpy, id, 1000, 600);
    XSync(dpy, False);
    EXPECT_TRUE(kes::testing::WaitUntil([&] { return StatusPaneWhollyShown(dpy, id, 1000, 600); },
                                        [] { usleep(30000); }))
        << "the status bar did not follow the window's new size";
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}

// Resting the pointer on a toolbar button shows its tooltip near the pointer after the delay; the
// status line shows the button's fly-by text meanwhile and its idle text again once the pointer
// leaves the button.
TEST(HorvikDesktopJobTest, AToolbarButtonShowsItsTooltipAfterTheDelay) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_tip_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    kes::testing::XvfbServer xvfb("1366x768x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir);
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow(kMain, (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(dpy, id, &a), 0);
    // The status line's message (the bottom rows of the window's left quarter) once the frame is
    // laid out: the idle text.
    ASSERT_TRUE(kes::testing::WaitUntil([&] { return StatusPaneWhollyShown(dpy, id, a.width, a.height); },
                                        [] { usleep(20000); }))
        << "no whole status-bar pane at the bottom of the window";
    auto statusLine = [&] {
      std::vector<unsigned long> px;
      if (XImage* img = XGetImage(dpy, id, 0, a.height - 20, a.width / 4, 20, AllPlanes, ZPixmap)) {
        for (int y = 0; y < 20; ++y)
          for (int x = 0; x < a.width / 4; ++x) px.push_back(XGetPixel(img, x, y) & 0xFFFFFF);
        XDestroyImage(img);
      }
      return px;
    };
    const std::vector<unsigned long> idle = statusLine();
    // The undo button ("后悔", its fly-by text the same): its tooltip is a window named with its
    // text and showing it, below right of the pointer, not before the pointer has rested there for
    // the delay.
    const auto arrived = kes::testing::MovePointerTo(dpy, id, 131, 30);
    EXPECT_TRUE(kes::testing::WaitUntil([&] { return statusLine() != idle; }, [] { usleep(20000); }))
        << "the status line did not show the button's fly-by text";
    unsigned long tip = kes::testing::WaitForWindow("^tooltip$", (dir / "tip.txt").string(), "--classname");
    ASSERT_NE(tip, 0u) << "no tooltip came";
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - arrived).count(),
              kes::ui::X11Driver::kTooltipDelayMs)
        << "the tooltip came before the delay";
    const std::vector<unsigned long> flyBy = statusLine();
    XTextProperty tp{};
    ASSERT_NE(XGetWMName(dpy, tip, &tp), 0);
    char** list = nullptr;
    int n = 0;
    ASSERT_GE(Xutf8TextPropertyToTextList(dpy, &tp, &list, &n), Success);
    ASSERT_GE(n, 1);
    EXPECT_STREQ(list[0], "后悔");
    XFreeStringList(list);
    XFree(tp.value);
    double differs = 1;
    EXPECT_TRUE(kes::testing::WaitUntil(
        [&] { return (differs = kes::testing::TooltipTextDiffers(dpy, tip, "后悔")) < 0.1; }, [] { usleep(20000); }))
        << "the tooltip does not show its text: " << differs << " of the text's strokes differ";
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, tip, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    EXPECT_GT(x, 131);
    EXPECT_GT(y, 30);
    EXPECT_LT(y, 80);
    // Off the toolbar the tooltip goes, and the status line shows its idle text again.
    ASSERT_TRUE(RunSteps({PointAt(kMain, 600, 300)}));
    EXPECT_TRUE(horvik_desktop::WaitUntilNoneShown("tooltip"));
    EXPECT_TRUE(kes::testing::WaitUntil([&] { return statusLine() == idle; }, [] { usleep(20000); }))
        << "the status line did not return to its idle text";
    EXPECT_TRUE(flyBy != idle);
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}
