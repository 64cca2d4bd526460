// Numbers in settings files: read as the C conversions read them, doubles written exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugin/core/SettingText.h"

namespace {

struct DoubleCase {
  const char* text;
  double value;
};

const DoubleCase kDoubles[] = {
    {"0.0005", 0.0005}, {"  12.5mm", 12.5}, {"-3", -3.0},  {"+4.25", 4.25}, {"1e-3", 0.001},
    {"", 0.0},          {"abc", 0.0},       {",5", 0.0},   {"--1", 0.0},    {".5", 0.5},
    {"160.0", 160.0},   {"7.", 7.0},        {"\t2", 2.0},
};

TEST(SettingText, DoublesReadLikeAtof) {
  for (const auto& c : kDoubles) EXPECT_EQ(SettingTextToDouble(c.text), c.value) << c.text;
}

struct IntCase {
  const char* text;
  int value;
};

const IntCase kInts[] = {
    {"12", 12}, {" -7", -7}, {"+3", 3}, {"2.9", 2}, {"", 0}, {"x1", 0},
    {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"-2147483648", -2147483647 - 1},
};

TEST(SettingText, IntsReadLikeAtoi) {
  for (const auto& c : kInts) EXPECT_EQ(SettingTextToInt(c.text), c.value) << c.text;
}

// Every double comes back equal through its written text; exact six-decimal values keep the
// form the Windows programs write, and the text is a plain decimal where that fits a setting.
TEST(SettingText, DoublesWrittenReadBackEqual) {
  const double values[] = {0.0,    0.0000004, 1e-12,      2.0943951023931953, 0.5,     160.0,
                           -0.25,  15.5,      1.0 / 3.0,  123456789.123,      1e-300,  1e300,
                           5e-324, -0.0,      0.015,      std::numeric_limits<double>::max()};
  for (double v : values) {
    CString text = FormatSettingDouble(v);
    SCOPED_TRACE((LPCTSTR)text);
    EXPECT_EQ(SettingTextToDouble(text), v);
    EXPECT_LT(text.GetLength(), 128);  // fits the buffer the settings are read with
    if (std::fabs(v) >= 1e-30 && std::fabs(v) < 1e30) {
      EXPECT_EQ(text.Find('e'), -1);
    }
  }
  EXPECT_STREQ(FormatSettingDouble(0.5), "0.500000");
  EXPECT_STREQ(FormatSettingDouble(160.0), "160.000000");
  EXPECT_STREQ(FormatSettingDouble(0.0000004), "0.0000004");
  EXPECT_STREQ(FormatSettingDouble(1.0 / 3.0), "0.3333333333333333");
}

}  // namespace
