// The host's toolbars on the desktop: each toolbar of the automation model that has buttons is a
// small window of its own beside the main window, its buttons drawn with their bitmaps (the
// button's name where the bitmap cannot be read); a click on a button runs its macro on the
// command line as a menu item does.
#pragma once
#include <string>

#include "platform/win/types.h"

typedef struct _cairo_surface cairo_surface_t;

class CDC;

namespace kes::ed {
// Resting on a button shows its tooltip after this delay.
constexpr unsigned kToolbarTipDelayMs = 500;
// A tooltip's picture: the help text on light yellow in a dark frame, width x height pixels.
void DrawToolbarTip(CDC* dc, int width, int height, const char* text);
// Pixels of a toolbar button (square) and of a separator's width.
constexpr int kToolbarButton = 24;
constexpr int kToolbarSeparator = 8;
// A button bitmap from the bytes of a BMP file (uncompressed, 1, 4, 8, 24 or 32 bits a pixel,
// at most 256 x 256), or nullptr when the bytes are not one. The caller destroys the surface.
cairo_surface_t* ReadToolbarBitmap(const std::string& bytes);
// Brings the toolbar windows up to date with the automation model (made, changed or gone); the
// desktop's menu bar calls it whenever it is drawn.
void SyncHostToolbars();
// Pixels the toolbar windows take at the right of the main window (0 without toolbars).
int HostToolbarColumn();
// The toolbar windows there are now (for tests), and the one of a toolbar name.
int HostToolbarCount();
HWND HostToolbarWindow(const std::string& name);
}  // namespace kes::ed
