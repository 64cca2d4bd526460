#include "platform/cad/ed/HostScreen.h"

#include <algorithm>
#include <chrono>

#include "platform/cad/ed/HostToolbars.h"
#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/X11Driver.h"
// Last: the X headers' macros.
#include <X11/Xlib.h>

namespace kes::ed {
void FitHostWindowToScreen(kes::ui::X11Driver& desktop) {
  desktop.Pump(0);  // the main window is on the display
  unsigned long win = desktop.XWindowOf(adsw_acadMainWnd());
  if (win == 0) return;
  // A connection of its own, opened while the driver's is open (the server keeps the driver's).
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) return;
  Window root = 0;
  int x = 0, y = 0;
  unsigned int w = 0, h = 0, border = 0, depth = 0;
  const bool known = XGetGeometry(dpy, win, &root, &x, &y, &w, &h, &border, &depth);
  XCloseDisplay(dpy);
  if (!known) return;
  // The rows above and below the view (menu bar and command line) stay as they are; the window
  // with its frame takes the work area less the margin and the toolbar column.
  ViewState before = GetView();
  int rows = static_cast<int>(h) - before.height;
  int width = 0, height = 0;
  if (!desktop.FitToWorkArea(adsw_acadMainWnd(), kScreenMargin, HostToolbarColumn(), width, height)) return;
  // The driver lays the window out again when the server tells it the new size.
  const int viewWidth = width, viewHeight = height - rows;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < end) {
    ViewState v = GetView();
    if (v.width == viewWidth && v.height == viewHeight) break;
    desktop.Pump(50);
  }
  ZoomExtents();
  NoteRedraw();
  SyncHostToolbars();
}
}  // namespace kes::ed
