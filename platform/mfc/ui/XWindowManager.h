// What a window manager on an X display has made known on the root window. Only the desktop
// driver and its tests include this (it pulls in the X headers).
#pragma once
#include <X11/Xlib.h>

namespace kes::ui {

// Whether a window manager runs (it names its check window on the root).
bool WindowManagerRuns(Display* dpy);

}  // namespace kes::ui
