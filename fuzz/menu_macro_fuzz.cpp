// Menu macros as a menu file gives them, and the file dialog's filter and name patterns: any text
// is taken; a macro's texts hold no separator and are no longer than the macro.
#include <cstdlib>
#include <string>

#include "platform/cad/ed/HostMenuBar.h"
#include "platform/mfc/ui/DesktopDialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t total = 0;
  for (const kes::ui::Input& in : kes::ed::MacroInputs(text)) {
    if (in.text.find_first_of(" ;") != std::string::npos) std::abort();
    total += in.text.size();
  }
  if (total > text.size()) std::abort();
  // The first line a name, the rest a pattern and a filter.
  const size_t cut = text.find('\n');
  const std::string name = text.substr(0, cut), rest = cut == std::string::npos ? std::string() : text.substr(cut + 1);
  kes::ui::MatchesPattern(name, rest);
  if (!kes::ui::MatchesPattern(name, name.find_first_of("*?") == std::string::npos ? name : "*")) std::abort();
  for (const kes::ui::FileType& t : kes::ui::ParseFileFilter(rest))
    for (const std::string& p : t.patterns) kes::ui::MatchesPattern(name, p);
  return 0;
}
