/*
 * Finds out about the window manager by reading properties of the root window. Nothing is cached,
 * so each call asks the server anew and follows a manager that starts or quits. The question about
 * frames first makes sure that a manager runs, then searches its list of supported atoms.
 */
#include "platform/mfc/ui/XWindowManager.h"

#include <X11/Xatom.h>

namespace kes::ui {

bool WindowManagerRuns(Display* dpy) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property still returns Success, so the item count decides.
  bool runs = XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                 False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
              data && count == 1;
  if (data) XFree(data);
  return runs;
}

bool WindowManagerTellsFrames(Display* dpy) {
  if (!WindowManagerRuns(dpy)) return false;
  const Atom wanted = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool tells = false;
  // The list is read whole: a manager lists a few hundred atoms at most.
  if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTED", False), 0, 4096, False,
                         XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data && type == XA_ATOM && format == 32) {
    // Xlib delivers format 32 items as longs, even where those have 64 bits, so they are read as
    // Atom and not as 32-bit integers.
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !tells; ++i) tells = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return tells;
}

}  // namespace kes::ui
