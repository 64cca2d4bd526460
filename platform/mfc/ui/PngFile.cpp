/*
 * Encodes a cairo surface as PNG into a string and then passes the finished bytes to the replacing
 * writer, so an encoding error returns before the path is touched.
 */
#include "platform/mfc/ui/PngFile.h"

#include <cerrno>

#include "platform/win/file_failures.h"
#include "platform/win/paths.h"
#include "platform/win/replace_file.h"

namespace kes::ui {

namespace {
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

bool WritePngFile(cairo_surface_t* surface, const std::string& path, std::string* why) {
  std::string bytes;
  const cairo_status_t st = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (why) *why = cairo_status_to_string(st);
    return false;
  }
  if (kes::WriteFileReplacing(kes::MapPath(path.c_str()), bytes)) return true;
  // errno is read straight after the failed write; a call put in between could change it.
  if (why) *why = kes::SaveFailureReason(path, errno);
  return false;
}

}  // namespace kes::ui
