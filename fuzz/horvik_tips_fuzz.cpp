// tips.txt: any bytes, from any start position; every read ends and walking on never leaves the
// file.
#include <cstdint>
#include <string>

#include "standalone/shell/frame/NcTipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  long start = (long)((data[0] << 8) | data[1]);
  CNcTipReader reader(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  if (!reader.Seek(start)) __builtin_trap();
  CString tip;
  for (int i = 0; i < 8 && reader.NextTip(tip); ++i) {
    if (reader.Tell() < 0 || (size_t)reader.Tell() > size - 2) __builtin_trap();
  }
  return 0;
}
