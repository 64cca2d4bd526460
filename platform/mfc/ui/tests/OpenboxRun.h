// For tests of the habits a window manager brings: openbox on the test's display, started once
// the display is up and stopped with this object; and the order it stacks its windows in.
// Include after every header of the window model (the X headers' macros).
#pragma once
#include <signal.h>

#include <string>
#include <vector>

#include "platform/mfc/ui/XWindowManager.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kes::testing {

class OpenboxRun {
 public:
  // openbox on the display that DISPLAY names, its output going to logPath; Ok once it runs.
  explicit OpenboxRun(const std::string& logPath) {
    pid_ = SpawnLogged({"openbox"}, logPath);
    dpy_ = XOpenDisplay(nullptr);
    ok_ = pid_ > 0 && dpy_ && WaitUntil([&] { return kes::ui::WindowManagerRuns(dpy_); }, [] { usleep(20000); });
  }
  ~OpenboxRun() {
    if (dpy_) XCloseDisplay(dpy_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      WaitProgram(pid_, kPatienceMs);
    }
  }
  OpenboxRun(const OpenboxRun&) = delete;
  OpenboxRun& operator=(const OpenboxRun&) = delete;

  bool Ok() const { return ok_; }
  Display* Dpy() const { return dpy_; }

  // The managed windows from the bottom of the stack to its top (_NET_CLIENT_LIST_STACKING).
  std::vector<Window> Stacking() const {
    std::vector<Window> out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), XInternAtom(dpy_, "_NET_CLIENT_LIST_STACKING", False), 0, 1024,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
      for (unsigned long i = 0; i < count; ++i) out.push_back(static_cast<Window>(reinterpret_cast<const long*>(data)[i]));
    if (data) XFree(data);
    return out;
  }
 private:
  pid_t pid_ = -1;
  Display* dpy_ = nullptr;
  bool ok_ = false;
};

}  // namespace kes::testing
