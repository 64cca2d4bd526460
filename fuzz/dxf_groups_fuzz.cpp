// The DXF group reader alone: any text gives groups or a damaged line within the text; the groups
// keep the order of their lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/DxfGroups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<KesDxfGroup> groups;
  int line = 0;
  std::string why;
  if (!kesReadDxfGroups(text, groups, line, why)) {
    if (line < 1 || static_cast<size_t>(line) > size + 1 || why.empty()) std::abort();
    return 0;
  }
  for (size_t i = 1; i < groups.size(); ++i)
    if (groups[i].line <= groups[i - 1].line) std::abort();
  return 0;
}
