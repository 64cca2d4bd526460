// cadhost under a window manager (openbox) on a laptop's screen: the main window with the frame
// the manager puts round it lies wholly on the screen, its bottom edge included; a click on the
// module's toolbar leaves the keyboard with the program's windows.
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "apps/cadhost/tests/HostCopy.h"
#include "platform/mfc/ui/XWindowManager.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"
#include <X11/Xatom.h>

namespace fs = std::filesystem;
using kes::testing::SpawnProgram;
using kes::testing::WaitProgram;

namespace {

pid_t Start(const std::vector<std::string>& args, const fs::path& log) {
  return kes::testing::SpawnLogged(args, log.string());
}

// The outermost window that holds `win` (the manager's frame; the window itself without one),
// as a rectangle on the screen.
XRectangle OuterRect(Display* dpy, Window win) {
  Window root = DefaultRootWindow(dpy), at = win;
  for (;;) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, at, &r, &parent, &children, &n)) break;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    at = parent;
  }
  XWindowAttributes a{};
  XGetWindowAttributes(dpy, at, &a);
  Window child = 0;
  int x = 0, y = 0;
  XTranslateCoordinates(dpy, at, root, 0, 0, &x, &y, &child);
  return XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(a.width),
                    static_cast<unsigned short>(a.height)};
}

// The window the manager names as the active one (_NET_ACTIVE_WINDOW), 0 when none.
Window ActiveWindow(Display* dpy) {
  Window active = 0;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count == 1)
    active = static_cast<Window>(reinterpret_cast<const long*>(data)[0]);
  if (data) XFree(data);
  return active;
}

// A laptop's screen with openbox running and cadhost started on the demo plate; ended by the test
// through Finish.
class WindowManagerFitTest : public ::testing::Test {
 protected:
  void StartIn(const std::string& name) {
    dir = fs::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    wm = Start({"openbox"}, dir / "openbox.txt");
    ASSERT_GT(wm, 0) << "openbox cannot be started (scripts/setup installs it)";
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    ASSERT_TRUE(kes::testing::WaitUntil([&] { return kes::ui::WindowManagerRuns(dpy); }, [] { usleep(20000); }))
        << "openbox did not come up";
    const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
    host = Start({HostCopy(), plate}, dir / "out.txt");
    ASSERT_GT(host, 0);
    id = kes::testing::WaitForWindow("cadhost$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
  }
  // Waits until the program waits at its command line (a busy machine may still be starting it).
  bool CommandPromptShows() {
    return kes::testing::WaitUntil(
        [&] {
          std::ifstream in(dir / "out.txt", std::ios::binary);
          const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          return out.find("Command: ") != std::string::npos;
        },
        [] { usleep(20000); });
  }
  // Closes the window; the end is not what these tests are about: a busy or instrumented run is
  // given time to end.
  void Finish() {
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(host, 3 * kes::testing::kPatienceMs), 0);
    kill(wm, SIGTERM);
    WaitProgram(wm, kes::testing::kPatienceMs);
    fs::remove_all(dir);
  }

  kes::testing::XvfbServer xvfb{"1366x768x24"};
  fs::path dir;
  pid_t wm = -1, host = -1;
  Display* dpy = nullptr;
  unsigned long id = 0;
};

TEST_F(WindowManagerFitTest, UnderOpenboxTheFramedMainWindowLiesWhollyOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartIn("cadhost_openbox"));
  // The program fits its window once it is up: the frame comes to lie inside the screen.
  XRectangle outer{};
  auto inside = [&] {
    outer = OuterRect(dpy, id);
    return outer.x >= 0 && outer.y >= 0 && outer.x + outer.width <= 1366 && outer.y + outer.height <= 768 &&
           outer.height > 600;
  };
  EXPECT_TRUE(kes::testing::WaitUntil(inside, [] { usleep(20000); }))
      << "the framed window lies at " << outer.x << "," << outer.y << " size " << outer.width << " x " << outer.height;
  // The frame is the manager's (taller than the window itself).
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(dpy, id, &a));
  EXPECT_GT(outer.height, a.height);

  // Closed once the program waits at its command line.
  EXPECT_TRUE(CommandPromptShows()) << "no command prompt";
  Finish();
}

// The work area the window manager keeps on the root (_NET_WORKAREA), else the screen.
XRectangle WorkAreaOf(Display* dpy) {
  XRectangle r{0, 0, static_cast<unsigned short>(DisplayWidth(dpy, DefaultScreen(dpy))),
               static_cast<unsigned short>(DisplayHeight(dpy, DefaultScreen(dpy)))};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count >= 4) {
    const auto* v = reinterpret_cast<const long*>(data);
    r = XRectangle{static_cast<short>(v[0]), static_cast<short>(v[1]), static_cast<unsigned short>(v[2]),
                   static_cast<unsigned short>(v[3])};
  }
  if (data) XFree(data);
  return r;
}

bool Inside(const XRectangle& r, const XRectangle& area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width && r.y + r.height <= area.y + area.height;
}

std::string Named(const XRectangle& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " size " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

// Maximised by the user under openbox, the window leaves no room beside it: the module's toolbar
// comes to lie wholly inside the work area (over the window's right edge), and the tooltip of its
// last button ("锥度加工轨迹3位编码", the longest) lies wholly inside it too.
TEST_F(WindowManagerFitTest, MaximisedUnderOpenboxTheToolbarAndItsLastTooltipStayInTheWorkArea) {
  ASSERT_NO_FATAL_FAILURE(StartIn("cadhost_openbox_bars"));
  const unsigned long bar = kes::testing::WaitForWindow("^线切割$", (dir / "bar.txt").string());
  ASSERT_NE(bar, 0u) << "the toolbar did not appear";
  EXPECT_TRUE(CommandPromptShows()) << "no command prompt";

  // Maximised as the title bar's button does it: the manager is asked through _NET_WM_STATE.
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = id;
  ev.xclient.message_type = XInternAtom(dpy, "_NET_WM_STATE", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = 1;  // add
  ev.xclient.data.l[1] = static_cast<long>(XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  ev.xclient.data.l[2] = static_cast<long>(XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  ev.xclient.data.l[3] = 1;  // asked by an application
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(dpy);
  const XRectangle area = WorkAreaOf(dpy);
  XRectangle main{}, tools{};
  EXPECT_TRUE(kes::testing::WaitUntil(
      [&] {
        main = OuterRect(dpy, id);
        return main.width == area.width;
      },
      [] { usleep(20000); }))
      << "the window was not maximised: " << Named(main);
  EXPECT_TRUE(kes::testing::WaitUntil(
      [&] {
        tools = OuterRect(dpy, bar);
        return Inside(tools, area);
      },
      [] { usleep(20000); }))
      << "the toolbar lies at " << Named(tools) << " in the work area " << Named(area);

  // The pointer rests on the last button (seven of 24 pixels after a pad of 2).
  ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("^线切割$", 2 + 6 * 24 + 12, 14)}));
  const unsigned long tip = kes::testing::WaitForWindow("^锥度加工轨迹3位编码$", (dir / "tip.txt").string());
  ASSERT_NE(tip, 0u) << "no tooltip";
  XRectangle tipAt{};
  EXPECT_TRUE(kes::testing::WaitUntil(
      [&] {
        tipAt = OuterRect(dpy, tip);
        return Inside(tipAt, area);
      },
      [] { usleep(20000); }))
      << "the tooltip lies at " << Named(tipAt) << " in the work area " << Named(area);

  Finish();
}

// The toolbar's first button clicked (生成加工轨迹): its dialog comes with the keyboard, Enter takes
// it, and the coordinates typed next answer the command's prompt; the manager never names the
// toolbar as the active window.
TEST_F(WindowManagerFitTest, UnderOpenboxKeysTypedAfterADialogFromTheToolbarAnswerThePrompt) {
  ASSERT_NO_FATAL_FAILURE(StartIn("cadhost_openbox_keys"));
  const unsigned long bar = kes::testing::WaitForWindow("^线切割$", (dir / "bar.txt").string());
  ASSERT_NE(bar, 0u) << "the toolbar did not appear";
  EXPECT_TRUE(CommandPromptShows()) << "no command prompt";
  auto output = [&] {
    std::ifstream in(dir / "out.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  auto shows = [&](const std::string& what) {
    return kes::testing::WaitUntil([&] { return output().find(what) != std::string::npos; }, [] { usleep(20000); });
  };
  // A click as a user makes it: the pointer on the button (the toolbar is not given the keyboard).
  ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAtMenu("^线切割$", 14, 14), {"xdotool", "click", "1"}}));
  const unsigned long dialog = kes::testing::WaitForWindow("^dialog$", (dir / "dialog.txt").string(), "--classname");
  ASSERT_NE(dialog, 0u) << "no dialog came\n" << output();
  ASSERT_TRUE(kes::testing::WaitForInputFocus(dpy, dialog)) << "the dialog did not take the keyboard";
  ASSERT_TRUE(kes::testing::RunSteps({{"xdotool", "key", "Return"}}));
  ASSERT_TRUE(shows("请输入穿丝点坐标")) << output();
  ASSERT_TRUE(kes::testing::RunSteps({{"xdotool", "type", "--delay", "20", "--", "-5,20"}, {"xdotool", "key", "Return"}}));
  EXPECT_TRUE(shows("请输入切入点坐标")) << "the typed point did not reach the prompt\n" << output();
  EXPECT_NE(ActiveWindow(dpy), bar) << "the toolbar is the active window";
  ASSERT_TRUE(kes::testing::RunSteps({{"xdotool", "key", "Escape"}}));
  Finish();
}

}  // namespace
