// cadhost under a window manager (openbox) on a laptop's screen: the main window with the frame
// the manager puts round it lies wholly on the screen, its bottom edge included.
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

TEST(WindowManagerFitTest, UnderOpenboxTheFramedMainWindowLiesWhollyOnTheScreen) {
  const fs::path dir = fs::temp_directory_path() / ("cadhost_openbox_" + std::to_string(getpid()));
  fs::create_directories(dir);
  kes::testing::XvfbServer xvfb("1366x768x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  pid_t wm = Start({"openbox"}, dir / "openbox.txt");
  ASSERT_GT(wm, 0) << "openbox cannot be started (scripts/setup installs it)";
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  ASSERT_TRUE(kes::testing::WaitUntil([&] { return kes::ui::WindowManagerRuns(dpy); }, [] { usleep(20000); })) << "openbox did not come up";

  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
  pid_t host = Start({HostCopy(), plate}, dir / "out.txt");
  ASSERT_GT(host, 0);
  unsigned long id = kes::testing::WaitForWindow("cadhost$", (dir / "ids.txt").string());
  ASSERT_NE(id, 0u) << "the window did not appear";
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

  // Closed once the program waits at its command line (a busy machine may still be starting it).
  EXPECT_TRUE(kes::testing::WaitUntil(
      [&] {
        std::ifstream in(dir / "out.txt", std::ios::binary);
        const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return out.find("Command: ") != std::string::npos;
      },
      [] { usleep(20000); }))
      << "no command prompt";
  kes::testing::RequestClose(dpy, id);
  XCloseDisplay(dpy);
  // The end is not what this test is about: a busy or instrumented run is given time to end.
  EXPECT_EQ(WaitProgram(host, 3 * kes::testing::kPatienceMs), 0);
  kill(wm, SIGTERM);
  WaitProgram(wm, kes::testing::kPatienceMs);
  fs::remove_all(dir);
}

}  // namespace
