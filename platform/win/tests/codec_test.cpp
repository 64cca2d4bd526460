#include "platform/win/win32.h"

#include <gtest/gtest.h>

namespace {

// "中文" in GBK is D6 D0 CE C4; Cyrillic "Пуск" is A7 B1 A7 E5 A7 E3 A7 DC.
struct CodecCase {
  const char* utf8;
  const char* gbk;
};
const CodecCase kCases[] = {
    {"", ""},
    {"plain ASCII 123 ;=[]", "plain ASCII 123 ;=[]"},
    {"  0\r\nLINE\r\n\t\x01\x7F", "  0\r\nLINE\r\n\t\x01\x7F"},
    {"中文", "\xD6\xD0\xCE\xC4"},
    {"Пуск", "\xA7\xB1\xA7\xE5\xA7\xE3\xA7\xDC"},
    {"补偿=L左", "\xB2\xB9\xB3\xA5=L\xD7\xF3"},
};

TEST(Codec, RoundTripsChineseRussianAndAscii) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(kes::Utf8ToGbk(c.utf8), c.gbk);
    EXPECT_EQ(kes::GbkToUtf8(c.gbk), c.utf8);
  }
}

TEST(Codec, CharactersOutsideGbkBecomeOneQuestionMarkEach) {
  // An emoji and a Thai letter are not in GBK; the text around them is kept.
  EXPECT_EQ(kes::Utf8ToGbk("a\xF0\x9F\x98\x80" "b\xE0\xB8\x81" "c"), "a?b?c");
  // Malformed UTF-8 input does not stop the conversion.
  EXPECT_EQ(kes::Utf8ToGbk("x\xFFy"), "x?y");
}

TEST(Codec, UndecodableBytesBecomeReplacementCharacter) {
  // 0xFF is never a GB18030 lead byte; a lone lead byte at the end is truncated.
  EXPECT_EQ(kes::GbkToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(kes::GbkToUtf8("ab\xD6"), "ab\xEF\xBF\xBD");
}

TEST(Codec, Utf8Validation) {
  EXPECT_TRUE(kes::IsValidUtf8(""));
  EXPECT_TRUE(kes::IsValidUtf8("abc"));
  EXPECT_TRUE(kes::IsValidUtf8("中文 Пуск"));
  EXPECT_FALSE(kes::IsValidUtf8("\xD6\xD0\xCE\xC4"));  // GBK bytes of 中文
  EXPECT_FALSE(kes::IsValidUtf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(kes::IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(kes::IsValidUtf8("\xE4\xB8"));          // truncated
}

TEST(Codec, DiskTextAcceptsUtf8AndGbk) {
  EXPECT_EQ(kes::DiskToUtf8("中文"), "中文");
  EXPECT_EQ(kes::DiskToUtf8("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(kes::DiskToUtf8("[CN_Language]\r\n"), "[CN_Language]\r\n");
}

// Text kept whole through the code page: what GBK holds comes as its bytes, as Utf8ToGbk gives
// them; what it cannot hold (or not so that it reads back) as \U+XXXX units (a pair for a character beyond the basic plane); a
// backslash that would read as a unit as \U+005C. Read back (the code page, then the units), every
// text is itself.
TEST(Codec, EscapedTextKeepsEveryCharacter) {
  const struct {
    const char* utf8;
    const char* gbk;
  } cases[] = {
      {"", ""},
      {"plain ASCII ?", "plain ASCII ?"},
      {"中文 Пуск", "\xD6\xD0\xCE\xC4 \xA7\xB1\xA7\xE5\xA7\xE3\xA7\xDC"},
      {"Ωμέγα", "\xA6\xB8\xA6\xCC\\U+03AD\xA6\xC3\xA6\xC1"},
      {"a\xF0\x9F\x98\x80" "b", "a\\U+D83D\\U+DE00b"},
      {"\xE2\x82\xAC 5", "\\U+20AC 5"},  // the euro sign: GBK's byte for it reads back as no character
      {"\\U+0041 and \\u+00e9", "\\U+005CU+0041 and \\U+005Cu+00e9"},
      {"C:\\path\\U+ \\U+12 \\U0041", "C:\\path\\U+ \\U+12 \\U0041"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(kes::Utf8ToGbkEscaped(c.utf8), c.gbk);
    EXPECT_EQ(kes::UnescapeUnits(kes::GbkToUtf8(c.gbk)), c.utf8);
  }
  // Files written before, with "?" for what was lost, read as they were.
  EXPECT_EQ(kes::UnescapeUnits(kes::GbkToUtf8("\xA6\xB8\xA6\xCC?\xA6\xC3\xA6\xC1")), "Ωμ?γα");
}

}  // namespace
