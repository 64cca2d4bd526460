// Native glyph outlines: any bytes as an outline buffer are flattened into segments or stop at the
// first polygon or record that does not fit, never reading past the buffer.
#include <cstdint>
#include <vector>

#include "plugin/aids/GlyphOutline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so reads past it are caught.
  std::vector<BYTE> buffer(data, data + size);
  CGlyphOutline glyph;
  glyph.ParseNative(buffer.data(), static_cast<DWORD>(buffer.size()));
  int a[2], b[2];
  for (int i = 0; glyph.GetSegment(i, a, b); ++i) {
  }
  return 0;
}
