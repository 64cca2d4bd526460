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
  KesDxfGroupList list;
  int line = 0;
  std::string why;
  if (!kesReadDxfGroups(text, list, line, why)) {
    if (line < 1 || static_cast<size_t>(line) > size + 1 || why.empty()) std::abort();
    return 0;
  }
  for (size_t i = 0; i < list.groups.size(); ++i) {
    const KesDxfReadGroup& g = list.groups[i];
    if (i > 0 && g.line <= list.groups[i - 1].line) std::abort();
    KesDxfGroup full;
    list.get(i, full);  // a text lies within the text, a point's y and z within the list
    if (full.code != g.code || full.line != g.line) std::abort();
  }
  // The groups in full are the same groups.
  std::vector<KesDxfGroup> groups;
  if (!kesReadDxfGroups(text, groups, line, why) || groups.size() != list.groups.size()) std::abort();
  return 0;
}
