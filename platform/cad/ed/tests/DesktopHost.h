// cadhost's windows on a virtual display for a test: the display, the desktop driver made current
// and an 800 x 600 view (it fits the screen) about (50, 50), 100 high; all given back at the end.
#pragma once
#include <iosfwd>
#include <string>

#include "platform/cad/ed/HostWindows.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/XvfbServer.h"

struct DesktopHost {
  explicit DesktopHost(std::ostream* echo = nullptr) : desktop(echo) {
    desktop.SetDeadline(kes::testing::kPatienceMs);  // a user that never comes must not hang the suite
    previous = kes::ui::SetDriver(&desktop);
    kes::ed::SetViewSize(800, 600);
    kes::ed::SetViewCenter(50, 50, 100);
    desktop.SetMainWindow(adsw_acadMainWnd());
  }
  ~DesktopHost() {
    kes::ui::SetDriver(previous);
    kes::ed::SetViewSize(1000, 1000);
  }
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;
  bool Ok() const { return xvfb.Ok() && desktop.Ok(); }
  std::string Why() const { return xvfb.Ok() ? "the display cannot be opened" : xvfb.Why(); }

  kes::testing::XvfbServer xvfb;  // first: the driver opens its display
  kes::ui::X11Driver desktop;
  kes::ui::UiDriver* previous = nullptr;
};
