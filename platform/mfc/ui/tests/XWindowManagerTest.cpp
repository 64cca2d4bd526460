// What a window manager has made known on the root window, read on a virtual display whose root
// carries the properties of each case: the desktop driver waits for a window's frame only from a
// manager that says it tells frames.
#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/ui/XWindowManager.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
#include <X11/Xatom.h>

namespace {

TEST(XWindowManagerTest, FramesAreWaitedForOnlyFromAManagerThatListsThem) {
  kes::testing::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const Window root = DefaultRootWindow(dpy);
  const Window check = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom checkAtom = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
  const Atom frames = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
  const Atom workArea = XInternAtom(dpy, "_NET_WORKAREA", False);
  const Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
  const struct {
    const char* name;
    bool manager;                    // the check window named on the root
    std::vector<Atom> listed;        // what _NET_SUPPORTED lists (none: the property is missing)
    bool hasList;
    bool runs, tellsFrames;
  } cases[] = {
      {"no manager", false, {}, false, false, false},
      {"a manager that lists nothing", true, {}, false, true, false},
      {"a manager that lists other things", true, {workArea, state}, true, true, false},
      {"a manager that lists the frame among others", true, {workArea, frames, state}, true, true, true},
      {"a list without a manager", false, {frames}, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XDeleteProperty(dpy, root, checkAtom);
    XDeleteProperty(dpy, root, supported);
    if (c.manager)
      XChangeProperty(dpy, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&check), 1);
    if (c.hasList) {
      std::vector<long> atoms(c.listed.begin(), c.listed.end());
      XChangeProperty(dpy, root, supported, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    }
    XSync(dpy, False);
    EXPECT_EQ(kes::ui::WindowManagerRuns(dpy), c.runs);
    EXPECT_EQ(kes::ui::WindowManagerTellsFrames(dpy), c.tellsFrames);
  }
  XCloseDisplay(dpy);
}

}  // namespace
