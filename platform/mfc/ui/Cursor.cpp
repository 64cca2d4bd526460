/*
 * Keeps monochrome cursors as pixel images in a process-wide map and remembers the handle set
 * last. CreateCursor merges the two bit planes into one code per pixel and files the image under
 * its own address, which becomes the handle; GetCursorImage finds it again by that handle.
 * LoadCursor draws the masks of a few system ids and sends them through the same CreateCursor, so
 * both kinds read back alike. SetCursor swaps the remembered handle without looking it up in the
 * map.
 */
#include "platform/mfc/ui/Cursor.h"

#include "platform/mfc/ui/WinApp.h"

#include <map>
#include <memory>

namespace {
std::map<HCURSOR, std::unique_ptr<kes::ui::CursorImage>>& Cursors() {
  static std::map<HCURSOR, std::unique_ptr<kes::ui::CursorImage>> c;
  return c;
}
HCURSOR g_current = nullptr;
}  // namespace

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane) {
  if (nWidth <= 0 || nHeight <= 0 || !pvANDPlane || !pvXORPlane) return nullptr;
  auto img = std::make_unique<kes::ui::CursorImage>();
  img->width = nWidth;
  img->height = nHeight;
  img->xHot = xHotSpot;
  img->yHot = yHotSpot;
  // Rounds a row up to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
  int stride = ((nWidth + 15) / 16) * 2;
  // The leftmost pixel is the highest bit: x = 10 reads byte 1 of its row, shifted right by 5.
  auto bit = [&](const void* plane, int x, int y) {
    return (static_cast<const unsigned char*>(plane)[y * stride + x / 8] >> (7 - x % 8)) & 1;
  };
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x)
      img->pixels.push_back((unsigned char)(bit(pvANDPlane, x, y) << 1 | bit(pvXORPlane, x, y)));
  // The address is taken before the move empties img. The map then owns the image, whose heap
  // address stays the same as the map grows.
  HCURSOR h = reinterpret_cast<HCURSOR>(img.get());
  Cursors()[h] = std::move(img);
  return h;
}

BOOL DestroyCursor(HCURSOR hCursor) {
  // Otherwise GetCursor would go on returning the address of a freed image.
  if (g_current == hCursor) g_current = nullptr;
  return Cursors().erase(hCursor) ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR previous = g_current;
  g_current = hCursor;
  return previous;
}

HCURSOR GetCursor() { return g_current; }

namespace kes::ui {
bool GetCursorImage(HCURSOR hCursor, CursorImage& out) {
  auto it = Cursors().find(hCursor);
  if (it == Cursors().end()) return false;
  out = *it->second;
  return true;
}
}  // namespace kes::ui

namespace {
// A system cursor: a 16 x 16 outline of its own per id (an arrow, an hourglass box, a cross, the
// two sizing arrows).
HCURSOR MakeSystemCursor(uintptr_t id) {
  unsigned char andPlane[32], xorPlane[32];
  // AND 1 with XOR 0 reads as transparent, so the picture starts empty; set() turns single pixels
  // to AND 0, XOR 1, which is white.
  for (int i = 0; i < 32; ++i) andPlane[i] = 0xFF, xorPlane[i] = 0;
  auto set = [&](int x, int y) {
    andPlane[y * 2 + x / 8] &= (unsigned char)~(0x80 >> (x % 8));
    xorPlane[y * 2 + x / 8] |= (unsigned char)(0x80 >> (x % 8));
  };
  int xHot = 0, yHot = 0;
  for (int i = 0; i < 16; ++i) {
    switch (id) {
      case 32512:  // arrow: the diagonal and the two edges of its head
        set(i, i);
        if (i < 10) set(0, i), set(i, 0);
        break;
      case 32644:  // west-east: a horizontal line with its two ends marked
        set(i, 8);
        if (i > 4 && i < 12) set(0, i), set(15, i);
        xHot = yHot = 8;
        break;
      case 32645:  // north-south: the same turned
        set(8, i);
        if (i > 4 && i < 12) set(i, 0), set(i, 15);
        xHot = yHot = 8;
        break;
      case 32514:  // wait: a box
        set(i, 0), set(i, 15), set(0, i), set(15, i);
        xHot = yHot = 8;
        break;
      default:  // cross
        set(i, 8), set(8, i);
        xHot = yHot = 8;
        break;
    }
  }
  return CreateCursor(nullptr, xHot, yHot, 16, 16, andPlane, xorPlane);
}
}  // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName) {
  const uintptr_t id = reinterpret_cast<uintptr_t>(lpCursorName);
  if (hInstance != nullptr || (id != 32512 && id != 32514 && id != 32515 && id != 32644 && id != 32645)) return nullptr;
  static std::map<uintptr_t, HCURSOR> s_system;
  // A new slot starts null, so the cursor is drawn at the first request and the same handle is
  // returned afterwards.
  HCURSOR& h = s_system[id];
  if (!h) h = MakeSystemCursor(id);
  return h;
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
