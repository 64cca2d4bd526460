// Pictures written as PNG files so that a reader finds the previous file or the whole new one:
// the picture is encoded in memory, then put in place by a rename. A failed write leaves the
// previous file as it was.
#pragma once
#include <cairo.h>

#include <string>

namespace kes::ui {

// Writes the surface to the file; false, with the reason in *why, when it could not.
bool WritePngFile(cairo_surface_t* surface, const std::string& path, std::string* why = nullptr);

}  // namespace kes::ui
