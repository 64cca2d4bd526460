// Native glyph outlines in the stand-alone program: any bytes as an outline buffer are converted
// into segments within the record's fixed limits, or refused, never reading past the buffer or
// writing past the limits.
#include <cstdint>
#include <memory>
#include <vector>

#include "standalone/model/AcGeGlyphOutline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so reads past it are caught.
  std::vector<BYTE> buffer(data, data + size);
  auto glyph = std::make_unique<CAcGeGlyphOutline>();
  glyph->ConvertNative(buffer.data(), static_cast<DWORD>(buffer.size()));
  POINT a, b;
  for (int i = 0; glyph->GetSegment(i, a, b); ++i) {
  }
  int maxX, minX, maxY, minY;
  glyph->GetExtents(maxX, minX, maxY, minY);
  return 0;
}
