// Toolbar button bitmaps from any bytes: a picture within the size a button takes, or none.
#include <cairo.h>

#include <cstdlib>
#include <string>

#include "platform/cad/ed/HostToolbars.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cairo_surface_t* s = kes::ed::ReadToolbarBitmap(std::string(reinterpret_cast<const char*>(data), size));
  if (!s) return 0;
  if (cairo_image_surface_get_width(s) > 256 || cairo_image_surface_get_height(s) > 256) std::abort();
  cairo_surface_destroy(s);
  return 0;
}
