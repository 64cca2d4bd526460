/*
 * Builds one item table per language version from the shared rows, then registers a dialog
 * template that points into that table.
 */
#include "plugin/core/TriLangTemplates.h"

#include <deque>
#include <vector>

namespace aids {

void RegisterTriTemplates(const TriRow* rows, size_t nRows, const TriVersion* versions, size_t nVersions,
                          DWORD dialogStyle) {
  // Built tables stay for the program's life: the registry keeps pointers into them.
  static std::deque<std::vector<kes::ui::DlgItemTemplate>> s_tables;
  for (size_t v = 0; v < nVersions; ++v) {
    // A deque leaves its existing elements in place when it grows at the end, so tables registered
    // earlier keep their addresses.
    std::vector<kes::ui::DlgItemTemplate>& items = s_tables.emplace_back();
    const Lang lang = versions[v].lang;
    for (size_t i = 0; i < nRows; ++i) {
      const TriRow& r = rows[i];
      const char* caption = lang == kZh ? r.zh : lang == kEn ? r.en : r.ru;
      const DWORD style = lang == kEn && r.styleEn != 0 ? r.styleEn : r.style;
      items.push_back({r.id, r.kind, caption, style, 0, 0, 0, 0, nullptr});
    }
    // Taken after the last push_back, because a growing vector would move the items.
    kes::ui::DlgTemplate t{versions[v].id, versions[v].caption, 0, 0, items.data(), items.size()};
    t.style = dialogStyle;
    kes::ui::RegisterDialogTemplate(t);
  }
}

}  // namespace aids
