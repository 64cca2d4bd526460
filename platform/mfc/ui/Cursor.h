// Cursors: monochrome cursors built from an AND mask and an XOR mask (as the view's own cursors
// are), and the cursor set last. Nothing is shown; the state can be read back.
#pragma once
#include <vector>
#include "platform/mfc/ui/winuser.h"

// Planes of width x height bits, rows WORD aligned; null when a size is not positive.
HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane);
BOOL DestroyCursor(HCURSOR hCursor);
// Returns the previous cursor.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

namespace kes::ui {
// A created cursor as its pixels: per pixel 0 black, 1 white, 2 transparent (screen), 3 inverted.
struct CursorImage {
  int width = 0, height = 0, xHot = 0, yHot = 0;
  std::vector<unsigned char> pixels;
};
// False for a handle that is not a created cursor.
bool GetCursorImage(HCURSOR hCursor, CursorImage& out);
}  // namespace kes::ui
