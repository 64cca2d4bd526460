// What a window manager on an X display has made known on the root window. Only the desktop
// driver and its tests include this (it pulls in the X headers).
#pragma once
#include <X11/Xlib.h>

namespace kes::ui {

// Whether a window manager runs (it names its check window on the root).
bool WindowManagerRuns(Display* dpy);
// Whether the running window manager says it tells a window's frame: _NET_FRAME_EXTENTS among
// what it lists as supported on the root (_NET_SUPPORTED). A manager that does not list it may
// never tell one.
bool WindowManagerTellsFrames(Display* dpy);

}  // namespace kes::ui
