/*
 * Makes the cursor shapes in memory, picks one by mode, and keeps the mouse position in pixels and
 * world units. LoadCursors has to run before ApplyCursor, which would otherwise hand SetCursor a
 * null handle and hide the pointer. SetMode only stores the number; the shape changes at the next
 * ApplyCursor. The ortho rule at the end keeps no state and changes the caller's pixel in place.
 */
#include "standalone/shell/NcViewCursor.h"

#include <cstdlib>
#include <cstring>

#include "standalone/model/NcViewport.h"

namespace {
// The icon shapes: a 32 x 32 cross with a pick box of the given half size (0: none) and arms of
// the given half length.
HCURSOR MakeIcon(int arm, int box) {
  // One bit per pixel, so a row of 32 pixels takes 4 bytes.
  constexpr int kSize = 32, kMid = 16, kStride = 4;
  unsigned char andPlane[kSize * kStride], xorPlane[kSize * kStride];
  // AND bits of 1 with XOR bits of 0 leave the screen as it is: the icon starts fully transparent.
  std::memset(andPlane, 0xFF, sizeof andPlane);
  std::memset(xorPlane, 0, sizeof xorPlane);
  auto set = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    // AND 0 with XOR 1 gives a white pixel. The leftmost pixel is the high bit: (16, 16) is byte
    // 16 * 4 + 2 = 66, mask 0x80.
    andPlane[y * kStride + x / 8] &= (unsigned char)~(0x80 >> (x % 8));
    xorPlane[y * kStride + x / 8] |= (unsigned char)(0x80 >> (x % 8));
  };
  for (int d = -arm; d <= arm; ++d) set(kMid + d, kMid), set(kMid, kMid + d);
  // A box of 3 outlines the square from 13 to 19 around the hot spot at 16.
  for (int d = -box; box > 0 && d <= box; ++d)
    set(kMid + d, kMid - box), set(kMid + d, kMid + box), set(kMid - box, kMid + d), set(kMid + box, kMid + d);
  return CreateCursor(nullptr, kMid, kMid, kSize, kSize, andPlane, xorPlane);
}
}  // namespace

CNcViewCursor::~CNcViewCursor() {
  // Starts after the arrow, which is a shared system cursor and must not be destroyed.
  for (int i = kIcon170; i < kCursorCount; ++i)
    if (cursors[i]) DestroyCursor(cursors[i]);
}

void CNcViewCursor::LoadCursors() {
  // The arrow's handle doubles as the loaded mark; a second run would overwrite the made cursors
  // and leak them.
  if (cursors[kArrow]) return;
  cursors[kArrow] = LoadCursor(nullptr, IDC_ARROW);
  cursors[kIcon170] = MakeIcon(15, 3);  // picking: a cross with a pick box
  cursors[kIcon172] = MakeIcon(6, 0);
  cursors[kIcon189] = MakeIcon(15, 6);
  cursors[kIcon190] = MakeIcon(10, 0);
  cursors[kIcon193] = MakeIcon(3, 3);
  cursors[kIcon194] = MakeIcon(15, 0);  // the drawing cross
}

int CNcViewCursor::SetMode(int newMode) {
  int previous = mode;
  mode = newMode;
  return previous;
}

void CNcViewCursor::ApplyCursor() {
  Slot slot;
  switch (mode) {
    case 0: slot = kArrow; break;
    case 1: slot = kIcon172; break;
    case 2: slot = kIcon193; break;
    case 3: slot = kIcon194; break;
    case 5: slot = kIcon189; break;
    case 6: slot = kIcon190; break;
    case 8: case 9: case 10: slot = kIcon170; break;
    default: return;
  }
  SetCursor(cursors[slot]);
}

void CNcViewCursor::TrackMouse(const CNcViewport* pViewport, const POINT& at) {
  if (!pViewport) return;
  pixel = at;
  world = pViewport->ScreenToWorld(at);
}

void CNcOrthoConstraint::Apply(int orthoOn, const CNcViewport& viewport, const CAcGePoint2d& base, POINT& mouse) const {
  if (orthoOn != 1) return;
  POINT b{};
  viewport.WorldToScreen(base, b);
  // A tie goes to the vertical line. With the base at (100, 100), the mouse at (130, 90) is 30
  // across and 10 up, so it moves to (130, 100).
  if (std::abs(mouse.y - b.y) >= std::abs(mouse.x - b.x)) mouse.x = b.x;
  else mouse.y = b.y;
}
