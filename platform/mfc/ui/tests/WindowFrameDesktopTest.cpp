// A dialog on a display without a window manager stands in a frame with its caption, drawn by the
// desktop driver; where a window manager runs, the driver leaves the frame to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/tests/DesktopFixture.h"
// Last: the X headers' macros.
#include "platform/mfc/ui/XWindowFrame.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

// The test opens the same dialog twice on a real X display, first with no sign of a window manager
// and then with the root window property that announces one. It finds the dialog's X window
// through the driver and asks the server for its parent: a frame of the driver's in the first
// pass, the root in the second. For the frame it also checks the geometry and reads the caption's
// pixels. A second display connection of its own does the asking, so XSync calls separate the
// steps.
const DlgItemTemplate kItems[] = {
    {-1, DlgItemKind::Label, "请先指定偏移方向!", 0, 10, 10, 100, 10, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "确定", WS_TABSTOP, 40, 30, 50, 14, nullptr},
};
const DlgTemplate kDialog = {9461, "Framed box", 130, 52, kItems, std::size(kItems)};

class WindowFrameDesktopTest : public DesktopFixture {
 protected:
  WindowFrameDesktopTest() : DesktopFixture(kDialog) {}
};

// Returns 0 when the query fails. The child list is not needed, but Xlib allocates it and the
// caller has to free it.
Window ParentOf(Display* dpy, Window win) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, win, &root, &parent, &children, &count)) return 0;
  if (children) XFree(children);
  return parent;
}

TEST_F(WindowFrameDesktopTest, WithoutAWindowManagerADialogStandsInAFrameWithItsCaption) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const Window root = DefaultRootWindow(dpy);
  for (bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "a window manager runs" : "no window manager");
    Window check = 0;
    if (manager) {  // a window manager names its check window on the root
      check = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
      XChangeProperty(dpy, root, XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&check), 1);
      // Makes the server take in the property before the dialog is created and the driver decides
      // about a frame.
      XSync(dpy, False);
    }
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(9461, nullptr));
    dlg.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // its frame wholly on the screen
    dlg.ShowWindow(SW_SHOW);
    Window win = 0;
    // The X window may not exist right after ShowWindow, so messages are pumped until the driver
    // can name it.
    ASSERT_TRUE(PumpUntil([&] { return (win = driver.XWindowOf(dlg.m_hWnd)) != 0; }));
    XSync(dpy, False);
    const Window parent = ParentOf(dpy, win);
    XWindowAttributes a{}, f{};
    ASSERT_TRUE(XGetWindowAttributes(dpy, win, &a));
    if (manager) {
      EXPECT_EQ(parent, root) << "the driver framed a window the window manager frames";
    } else {
      ASSERT_NE(parent, root) << "the dialog has no frame";
      ASSERT_TRUE(XGetWindowAttributes(dpy, parent, &f));
      EXPECT_EQ(f.map_state, IsViewable);
      // A window's position is relative to its parent, so these are the offsets inside the frame:
      // the border on the left, border plus caption on top.
      EXPECT_EQ(a.x, kes::ui::kFrameBorder);
      EXPECT_EQ(a.y, kes::ui::kFrameBorder + kes::ui::kFrameCaption);
      EXPECT_EQ(f.width, a.width + 2 * kes::ui::kFrameBorder);
      EXPECT_EQ(f.height, a.height + 2 * kes::ui::kFrameBorder + kes::ui::kFrameCaption);
      // The caption: a coloured band with the caption's white text on it.
      XImage* img = XGetImage(dpy, parent, 0, 0, f.width, kes::ui::kFrameCaption, AllPlanes, ZPixmap);
      ASSERT_NE(img, nullptr);
      long band = 0, text = 0;
      for (int y = 0; y < kes::ui::kFrameCaption; ++y)
        for (int x = 0; x < f.width; ++x) {
          const uint32_t c = static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF;
          // Counts pixels with strong blue and little red. White has red 0xFF, so text pixels are
          // not counted as band.
          band += (c & 0xFF) > 0x80 && ((c >> 16) & 0xFF) < 0x40;
          text += c == 0xFFFFFF;
        }
      XDestroyImage(img);
      // More than half of the caption's area has to be band colour, which leaves room for the text
      // and the edges.
      EXPECT_GT(band, f.width * kes::ui::kFrameCaption / 2);
      EXPECT_GT(text, 20) << "the caption shows no text";
    }
    // The dialog goes before the property does, so the window manager's presence does not change
    // during its life.
    dlg.DestroyWindow();
    driver.Pump(0);
    if (check) {
      // The property sits on the shared root window and would otherwise still announce a manager
      // to later tests.
      XDeleteProperty(dpy, root, XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False));
      XDestroyWindow(dpy, check);
      XSync(dpy, False);
    }
  }
  XCloseDisplay(dpy);
}

}  // namespace
