// A window's picture as the screen shows it, for code and tests that look at drawn pixels.
#pragma once
#include "platform/mfc/ui/Dc.h"

namespace kes::ui {
// The window with its shown children as the screen shows them, non-client areas included, after
// painting what needs it (a new picture the caller destroys; null for no window).
cairo_surface_t* ComposeWindowPicture(HWND hwnd);
// A pixel of a picture; CLR_INVALID outside it.
COLORREF SurfacePixel(cairo_surface_t* surface, int x, int y);
}  // namespace kes::ui
