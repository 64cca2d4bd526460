#include "platform/mfc/ui/XWindowManager.h"

#include <X11/Xatom.h>

namespace kes::ui {

bool WindowManagerRuns(Display* dpy) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool runs = XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                 False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
              data && count == 1;
  if (data) XFree(data);
  return runs;
}

}  // namespace kes::ui
