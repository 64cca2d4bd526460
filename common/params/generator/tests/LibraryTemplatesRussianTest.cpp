// The Russian library forms: the controls of the English form at the same places, each text in
// Russian; the group-number form names combo 240 "PowerCode" and shows every field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/params/generator/LibraryTemplates.h"
#include "platform/mfc/ui/DialogTemplate.h"

namespace {

bool HasCyrillic(const char* text) {
  // UTF-8 lead bytes 0xD0 and 0xD1 start the Cyrillic letters.
  for (const char* p = text; *p; ++p)
    if (static_cast<unsigned char>(*p) == 0xD0 || static_cast<unsigned char>(*p) == 0xD1) return true;
  return false;
}

TEST(LibraryTemplatesRussian, EveryTextIsRussianOnTheEnglishLayout) {
  RegisterLibraryTemplates();
  struct Row {
    UINT russian, english;
    const char* groupLabel;  // label of combo 240
  } const rows[] = {{IDD_PARAMLIB_RU, IDD_PARAMLIB_EN, "Ток"}, {IDD_PARAMLIB_KIMBEL_RU, IDD_PARAMLIB_EN, "PowerCode"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.russian);
    const kes::ui::DlgTemplate* ru = kes::ui::FindDialogTemplate(row.russian);
    const kes::ui::DlgTemplate* en = kes::ui::FindDialogTemplate(row.english);
    ASSERT_TRUE(ru && en);
    EXPECT_STREQ(ru->caption, "База данных по технологии обработки");
    ASSERT_EQ(ru->count, en->count);
    for (size_t i = 0; i < ru->count; ++i) {
      const kes::ui::DlgItemTemplate& r = ru->items[i];
      const kes::ui::DlgItemTemplate& e = en->items[i];
      EXPECT_EQ(r.id, e.id) << i;
      EXPECT_EQ(r.kind, e.kind) << i;
      EXPECT_EQ(r.style, e.style) << i;  // nothing hidden: every field shows
      EXPECT_EQ(r.x, e.x) << i;
      EXPECT_EQ(r.y, e.y) << i;
      if (r.caption == nullptr) continue;
      const bool groupLabel = i + 1 < ru->count && ru->items[i + 1].id == 240;
      if (groupLabel) {
        EXPECT_STREQ(r.caption, row.groupLabel);
      } else {
        EXPECT_TRUE(HasCyrillic(r.caption)) << i << " " << r.caption;
      }
    }
    // The voltage list in Russian, low first.
    for (size_t i = 0; i < ru->count; ++i)
      if (ru->items[i].id == 242) {
        EXPECT_STREQ(ru->items[i].items, "Низкое напряжение\nВысокое напряжение");
      }
  }
}

}  // namespace
