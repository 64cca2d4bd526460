// The pixels of a rendered PNG file, for tests that check a drawing by its pixels.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/mfc/ui/ui.h"

// The pixels of a PNG file, read back as the picture a person would see.
class Picture {
public:
  explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface_); }
  // Red, green, blue of a pixel.
  COLORREF At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    uint32_t v;
    std::memcpy(&v, data + y * stride + x * 4, 4);
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

private:
  cairo_surface_t* surface_;
};
