#include "platform/mfc/ui/Cursor.h"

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
  int stride = ((nWidth + 15) / 16) * 2;
  auto bit = [&](const void* plane, int x, int y) {
    return (static_cast<const unsigned char*>(plane)[y * stride + x / 8] >> (7 - x % 8)) & 1;
  };
  for (int y = 0; y < nHeight; ++y)
    for (int x = 0; x < nWidth; ++x)
      img->pixels.push_back((unsigned char)(bit(pvANDPlane, x, y) << 1 | bit(pvXORPlane, x, y)));
  HCURSOR h = reinterpret_cast<HCURSOR>(img.get());
  Cursors()[h] = std::move(img);
  return h;
}

BOOL DestroyCursor(HCURSOR hCursor) {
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
