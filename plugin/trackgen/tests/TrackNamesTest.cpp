// Pass labels: GBK bytes per language, the 31-byte limit and out-of-range indexes.
#include <cstring>

#include "plugin/trackgen/TrackNames.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using tgtest::SettingsGuard;

// One expected label. The index counts passes from 0, so index 0 is the first pass, and index 7,
// the last used, is the eighth.
struct LabelCase {
  int language;
  int kind;  // 0 times, 1 tab, 2 back, 3 repair, 4 interim, 5 partial edit
  int index;
  const char* utf8;
};

// Languages 0 and 5 expect the Chinese texts that language 1 gives, and languages 3 and 4 expect
// the English "Interim", so the table also pins these shared texts.
const LabelCase kLabelCases[] = {
    {1, 0, 0, "第1刀"},
    {0, 0, 7, "第8刀"},
    {5, 1, 2, "第3刀(台阶)"},
    {1, 2, 0, "退刀"},
    {1, 3, 0, "修刀第1刀"},
    {1, 4, 3, "过渡轨迹"},
    {1, 5, 1, "局部修刀: 第2刀"},
    {2, 0, 1, "Second"},
    {2, 1, 6, "Seventh (stair)"},
    {2, 2, 0, "Back"},
    {2, 3, 7, "Repaire Eighth (stair)"},
    {2, 5, 0, "PartialEdit: First"},
    {3, 0, 4, "Проход 5"},
    {3, 1, 0, "Проход 1 (ступень)"},
    {3, 2, 0, "Отвод"},
    {3, 3, 1, "Проход 2 (ступень)"},
    {3, 4, 0, "Interim"},
    {3, 5, 2, "Проход 3"},
    {4, 0, 2, "3. kesim"},
    {4, 1, 7, "8. kesim (uc genislik)"},
    {4, 2, 0, "kesim iadesi"},
    {4, 4, 0, "Interim"},
};

// Kind 2 ignores the index, and kind 5 goes through the default branch with the flag on.
void Write(int kind, char* dest, int index) {
  switch (kind) {
    case 0: GetTrackName_Times(dest, index); break;
    case 1: GetTrackName_TaiJie(dest, index); break;
    case 2: GetTrackName_Back(dest); break;
    case 3: GetTrackName_RepaireTaiJie(dest, index); break;
    case 4: GetTrackName_Interim(dest, index); break;
    default: GetTrackName_PartialEdit(dest, index, true); break;
  }
}

// The field starts full of 'x', so a byte the writer skips shows up. For "Back", bytes 0 to 3 hold
// the text, 4 to 30 must be zero and byte 31 must still be 'x'.
TEST(TrackNames, GbkBytesPerLanguage) {
  SettingsGuard guard;
  for (const LabelCase& c : kLabelCases) {
    g_pGlobalParam->m_dwLanguageID = c.language;
    char field[32];
    std::memset(field, 'x', sizeof field);
    Write(c.kind, field, c.index);
    std::string expected = kes::Utf8ToGbk(c.utf8);
    // Fatal, since a longer text would make the comparison below take in byte 31, which belongs to
    // the guard.
    ASSERT_LE(expected.size(), 31u);
    EXPECT_EQ(std::string(field, expected.size()), expected) << c.utf8;
    for (size_t i = expected.size(); i < 31; ++i) EXPECT_EQ(field[i], 0) << c.utf8 << " byte " << i;
    EXPECT_EQ(field[31], 'x') << "byte 32 is never written: " << c.utf8;
  }
}

// In GBK a Cyrillic letter takes two bytes: 12 + 1 for the first word and its space, 1 for the
// digit, 17 for the bracketed part with its space, 31 in all.
TEST(TrackNames, RussianTabLabelFillsExactly31Bytes) {
  SettingsGuard guard;
  g_pGlobalParam->m_dwLanguageID = 3;
  for (int i = 0; i < 8; ++i) {
    char field[32];
    std::memset(field, 'x', sizeof field);
    GetTrackName_TaiJie(field, i);
    // A full label has no terminator, so readers must bound the length themselves, as the
    // comparison below does with 31.
    EXPECT_EQ(std::memchr(field, 0, 31), nullptr) << "no terminator within 31 bytes";
    EXPECT_EQ(field[31], 'x');
    EXPECT_EQ(std::string(field, 31), kes::Utf8ToGbk("Проход " + std::to_string(i + 1) + " (ступень)"));
  }
}

// The indexes just outside 0 to 7; all 32 bytes must survive the four calls.
TEST(TrackNames, IndexOutOfRangeLeavesFieldAlone) {
  SettingsGuard guard;
  g_pGlobalParam->m_dwLanguageID = 2;
  for (int index : {-1, 8}) {
    char field[32];
    std::memset(field, 'q', sizeof field);
    GetTrackName_Times(field, index);
    GetTrackName_TaiJie(field, index);
    GetTrackName_RepaireTaiJie(field, index);
    GetTrackName_PartialEdit(field, index, true);
    for (char ch : field) EXPECT_EQ(ch, 'q');
  }
}

// With the flag off the "PartialEdit: " prefix is dropped.
TEST(TrackNames, PartialEditFlagOffIsThePassLabel) {
  SettingsGuard guard;
  g_pGlobalParam->m_dwLanguageID = 2;
  char field[32] = {};
  GetTrackName_PartialEdit(field, 2, false);
  EXPECT_STREQ(field, "Third");
}

}  // namespace
