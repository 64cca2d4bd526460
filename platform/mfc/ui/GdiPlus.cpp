/*
 * Loads PNG pictures into cairo surfaces and paints parts of them, scaled, onto the cairo context
 * behind an HDC. A file name in either character type goes to one loader, which leaves either a
 * surface and Ok or no surface and an error status. Size queries and drawing go by that surface.
 * The start-up and shutdown calls keep no state.
 */
#include "platform/mfc/ui/GdiPlus.h"

#include <cairo.h>

#include <cwchar>

#include "platform/win/codec.h"
#include "platform/win/paths.h"

namespace Gdiplus {

Image::Image(const char* filename, BOOL) {
  if (filename) Load(filename);
  else m_status = InvalidParameter;
}

Image::Image(const wchar_t* filename, BOOL) {
  if (!filename) {
    m_status = InvalidParameter;
    return;
  }
  // Wide names hold code points: rebuild the UTF-8 name.
  std::string utf8;
  for (const wchar_t* p = filename; *p; ++p) {
    kes::AppendUtf8(utf8, static_cast<char32_t>(*p));
  }
  Load(utf8);
}

void Image::Load(const std::string& path) {
  // cairo reports failure through an error surface, not a null pointer, so the status decides, and
  // the error surface too has to be destroyed.
  cairo_surface_t* s = cairo_image_surface_create_from_png(kes::MapPath(path).c_str());
  const cairo_status_t status = cairo_surface_status(s);
  if (status == CAIRO_STATUS_SUCCESS) {
    m_surface = s;
    m_status = Ok;
    return;
  }
  // cairo reports a file that is not a readable PNG as a read or a memory failure.
  m_status = status == CAIRO_STATUS_FILE_NOT_FOUND ? FileNotFound : UnknownImageFormat;
  cairo_surface_destroy(s);
}

Image::~Image() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

UINT Image::GetWidth() const { return m_surface ? static_cast<UINT>(cairo_image_surface_get_width(m_surface)) : 0; }
UINT Image::GetHeight() const { return m_surface ? static_cast<UINT>(cairo_image_surface_get_height(m_surface)) : 0; }

Graphics::Graphics(HDC hdc) : m_dc(hdc ? CDC::FromHandle(hdc) : nullptr) {}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit) {
  if (!m_dc || !image || srcwidth <= 0 || srcheight <= 0 || dest.Width <= 0 || dest.Height <= 0)
    return InvalidParameter;
  if (!image->Surface()) return image->GetLastStatus();
  cairo_t* cr = m_dc->GetCairo();
  if (!cr) return InvalidParameter;
  cairo_save(cr);
  cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
  // Without the clip, the parts of the image outside the source rectangle would be painted around
  // the destination.
  cairo_clip(cr);
  cairo_translate(cr, dest.X, dest.Y);
  cairo_scale(cr, static_cast<double>(dest.Width) / srcwidth, static_cast<double>(dest.Height) / srcheight);
  // The offset is in source pixels because the scale is already set. With srcx 10, dest.X 100 and
  // a scale of 2, image column 10 lands at (10 - 10) * 2 + 100 = 100.
  cairo_set_source_surface(cr, image->Surface(), -srcx, -srcy);
  cairo_paint(cr);
  cairo_restore(cr);
  return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image) return InvalidParameter;
  const INT w = static_cast<INT>(image->GetWidth()), h = static_cast<INT>(image->GetHeight());
  return DrawImage(image, Rect(x, y, w, h), 0, 0, w, h, UnitPixel);
}

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput*, void*) {
  if (token) *token = 1;
  return Ok;
}
void GdiplusShutdown(ULONG_PTR) {}

}  // namespace Gdiplus
