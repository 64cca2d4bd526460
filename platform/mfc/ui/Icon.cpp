/*
 * Keeps icons as ARGB32 cairo images in one table keyed by handle. An icon is built from a colour
 * bitmap and an optional mask, from part of a bitmap with one colour left out, or from another
 * icon; each way fills an image of its own, so the source may go afterwards. Drawing and the size
 * and pixel queries look the handle up and fail when it is not in the table. Removing the entry
 * frees the image.
 */
#include "platform/mfc/ui/Icon.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/mfc/ui/GdiData.h"

namespace {
struct Icon {
  cairo_surface_t* image = nullptr;  // ARGB32, transparent where the mask was white
  ~Icon() {
    if (image) cairo_surface_destroy(image);
  }
};
// Built on first use, so icons can be made even while static objects of other files are being set
// up.
std::map<HICON, std::unique_ptr<Icon>>& Icons() {
  static std::map<HICON, std::unique_ptr<Icon>> m;
  return m;
}
// Handles are counted up, not taken from addresses, so a destroyed icon's handle is not given to a
// later one and is simply not found.
uintptr_t g_nextIcon = 0x1C0000;

// The table keeps ownership: the pointer is good until DestroyIcon removes the entry.
Icon* Find(HICON h) {
  auto it = Icons().find(h);
  return it == Icons().end() ? nullptr : it->second.get();
}

// The stride is in bytes, so the row is found before the cast to 32-bit pixels. The caller flushes
// the surface first and keeps x and y inside it.
uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x];
}
}  // namespace

HICON CreateIconIndirect(PICONINFO info) {
  if (!info) return nullptr;
  kes::ui::GdiData* color = kes::ui::Gdi(info->hbmColor);
  if (!color || !color->bitmap) return nullptr;
  kes::ui::GdiData* mask = info->hbmMask ? kes::ui::Gdi(info->hbmMask) : nullptr;
  // The pixels are read straight from memory below, so cairo must first finish any drawing still
  // pending on the surface.
  cairo_surface_flush(color->bitmap);
  if (mask && mask->bitmap) cairo_surface_flush(mask->bitmap);
  int w = cairo_image_surface_get_width(color->bitmap), h = cairo_image_surface_get_height(color->bitmap);
  auto icon = std::make_unique<Icon>();
  icon->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(icon->image);
  unsigned char* out = cairo_image_surface_get_data(icon->image);
  int stride = cairo_image_surface_get_stride(icon->image);
  // Without a mask these stay 0, so the bounds test in the loop fails before the mask is touched.
  // Pixels beyond a smaller mask come out opaque.
  int mw = mask && mask->bitmap ? cairo_image_surface_get_width(mask->bitmap) : 0;
  int mh = mask && mask->bitmap ? cairo_image_surface_get_height(mask->bitmap) : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t rgb = PixelAt(color->bitmap, x, y) & 0xFFFFFFu;
      bool transparent = x < mw && y < mh && (PixelAt(mask->bitmap, x, y) & 0xFFFFFFu) == 0xFFFFFFu;
      // Alpha is either 0 or 255, so the colour needs no multiplying: 0x123456 is stored as
      // 0xFF123456, or as 0 under a white mask pixel.
      reinterpret_cast<uint32_t*>(out + y * stride)[x] = transparent ? 0u : (0xFF000000u | rgb);
    }
  // Tells cairo that the pixels were changed behind its back, so it drops anything it had cached.
  cairo_surface_mark_dirty(icon->image);
  HICON handle = reinterpret_cast<HICON>(g_nextIcon++);
  Icons()[handle] = std::move(icon);
  return handle;
}

// The erase count is 0 or 1, so destroying the same handle twice returns FALSE the second time.
BOOL DestroyIcon(HICON hIcon) { return Icons().erase(hIcon) ? TRUE : FALSE; }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH, UINT) {
  Icon* icon = Find(hIcon);
  CDC* dc = CDC::FromHandle(hdc);
  if (!icon || !dc || !dc->GetCairo()) return FALSE;
  int w = cairo_image_surface_get_width(icon->image), h = cairo_image_surface_get_height(icon->image);
  if (cx <= 0) cx = w;
  if (cy <= 0) cy = h;
  CRect d(x, y, x + cx, y + cy);
  dc->LPtoDP(&d);
  cairo_t* cr = dc->GetCairo();
  cairo_save(cr);
  // The rectangle is already in device units; a transform left on the context would be applied on
  // top of that.
  cairo_identity_matrix(cr);
  cairo_translate(cr, d.left, d.top);
  cairo_scale(cr, (double)d.Width() / w, (double)d.Height() / h);
  cairo_set_source_surface(cr, icon->image, 0, 0);
  // Nearest-pixel scaling keeps edges hard, where smoothing would blend opaque pixels with
  // transparent neighbours.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
  return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) { return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }

bool kes::ui::GetIconSize(HICON hIcon, int& width, int& height) {
  Icon* icon = Find(hIcon);
  if (!icon) return false;
  width = cairo_image_surface_get_width(icon->image);
  height = cairo_image_surface_get_height(icon->image);
  return true;
}

bool kes::ui::GetIconPixels(HICON hIcon, int& width, int& height, std::vector<uint32_t>& argb) {
  Icon* icon = Find(hIcon);
  if (!icon) return false;
  cairo_surface_flush(icon->image);
  width = cairo_image_surface_get_width(icon->image);
  height = cairo_image_surface_get_height(icon->image);
  argb.assign(static_cast<size_t>(width) * height, 0);
  const unsigned char* data = cairo_image_surface_get_data(icon->image);
  const int stride = cairo_image_surface_get_stride(icon->image);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Cairo keeps the colour multiplied by alpha; the pixels go out straight.
      uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
      uint32_t a = p >> 24;
      // Undoes the multiplication, rounding to nearest: alpha 128 with a stored 64 gives (64 * 255
      // + 64) / 128 = 128. Alpha 0 is answered first, as it would divide by zero.
      auto un = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      argb[static_cast<size_t>(y) * width + x] =
          (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  return true;
}

HICON CopyIcon(HICON hIcon) {
  Icon* icon = Find(hIcon);
  if (!icon) return nullptr;
  int w = cairo_image_surface_get_width(icon->image), h = cairo_image_surface_get_height(icon->image);
  auto copy = std::make_unique<Icon>();
  copy->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(copy->image);
  // SOURCE replaces the pixels together with their alpha instead of blending them over the new
  // image.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, icon->image, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  HICON handle = reinterpret_cast<HICON>(g_nextIcon++);
  Icons()[handle] = std::move(copy);
  return handle;
}

HICON kes::ui::IconFromBitmapPart(HBITMAP bitmap, int x, int y, int w, int h, COLORREF transparent) {
  kes::ui::GdiData* color = kes::ui::Gdi(bitmap);
  if (!color || !color->bitmap || w <= 0 || h <= 0 || x < 0 || y < 0) return nullptr;
  cairo_surface_flush(color->bitmap);
  if (x + w > cairo_image_surface_get_width(color->bitmap) || y + h > cairo_image_surface_get_height(color->bitmap))
    return nullptr;
  // A COLORREF holds red in its low byte, the cairo pixel holds blue there, so the channels are
  // reordered: RGB(255, 0, 128) is 0x8000FF as a COLORREF and 0xFF0080 here.
  const uint32_t key = (uint32_t)GetRValue(transparent) << 16 | (uint32_t)GetGValue(transparent) << 8 | GetBValue(transparent);
  auto icon = std::make_unique<Icon>();
  icon->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(icon->image);
  unsigned char* out = cairo_image_surface_get_data(icon->image);
  int stride = cairo_image_surface_get_stride(icon->image);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      uint32_t rgb = PixelAt(color->bitmap, x + i, y + j) & 0xFFFFFFu;
      // The match is exact: a shade one step away from the key stays opaque.
      reinterpret_cast<uint32_t*>(out + j * stride)[i] = rgb == key ? 0u : (0xFF000000u | rgb);
    }
  cairo_surface_mark_dirty(icon->image);
  HICON handle = reinterpret_cast<HICON>(g_nextIcon++);
  Icons()[handle] = std::move(icon);
  return handle;
}
