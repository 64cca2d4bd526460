/*
 * Turns the row tables of the gear dialogs into registered templates, one per language, and reads
 * text settings from the INI file the dialogs share.
 */
#include "plugin/aids/GearTemplates.h"

#include <deque>
#include <vector>

#include "plugin/core/LangStrings.h"

CString GearIniFile() {
  CString file;
  file.Format("%s\\VoskArx.INI", (LPCTSTR)g_pLangStrings->m_strArxPath);
  return file;
}

CString GearIniText(const char* section, const char* key, const char* def) {
  char buf[128];
  GetPrivateProfileString(section, key, def, buf, sizeof buf, GearIniFile());
  return CString(buf);
}

void RegisterGearDlgForm(const GearDlgForm& form) {
  // The registry keeps pointers to the items: they live as long as the module.
  static std::deque<std::vector<kes::ui::DlgItemTemplate>> s_items;
  for (int lang = 0; lang < 3; ++lang) {
    // An id already registered is skipped, so a repeated call adds nothing.
    if (kes::ui::FindDialogTemplate(form.id[lang]) != nullptr) continue;
    std::vector<kes::ui::DlgItemTemplate>& items = s_items.emplace_back();
    for (size_t i = 0; i < form.count; ++i) {
      const GearDlgRow& r = form.rows[i];
      const GearDlgRect& at = r.at[lang];
      items.push_back({r.id, r.kind, r.caption[lang], r.style, at.x, at.y, at.cx, at.cy, r.items});
    }
    // Registration waits until the rows are complete, because a growing vector may move the items
    // data() points to. A later emplace_back on the deque leaves earlier vectors in place.
    kes::ui::RegisterDialogTemplate(
        {form.id[lang], form.caption[lang], form.cx[lang], form.cy[lang], items.data(), items.size()});
  }
}
