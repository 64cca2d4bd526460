// The host's main window on the desktop takes the screen it is shown on: with the frame a window
// manager gives it, it fills the work area less a margin (and less the column of floating toolbars
// at its right), and the drawing is shown to its extents in the view laid out so.
#pragma once

namespace kes::ui {
class X11Driver;
}

namespace kes::ed {
// Pixels left free at each edge of the screen.
constexpr int kScreenMargin = 24;
// Sizes the desktop's main window (menu bar, view, command line) to the work area; the view is
// laid out again and zoomed to the drawing's extents. Waits (a few seconds at most) until the
// window has its new size.
void FitHostWindowToScreen(kes::ui::X11Driver& desktop);
}  // namespace kes::ed
