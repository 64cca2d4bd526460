#include <gtest/gtest.h>

#include <string>

#include "plugin/core/StdStringConv.h"

namespace {

// Short and long texts (the long one beyond any inline buffer), Chinese included, and a text
// with an embedded zero byte, which keeps its length.
TEST(StdStringConv, RoundTripKeepsEveryByte) {
  std::string longText;
  for (int i = 0; i < 100; i++) longText += "硬质合金-";
  const std::string texts[] = {"", "CR12", "45钢 ", longText, std::string("a\0b", 3)};
  for (const std::string& t : texts) {
    CString str;
    CStringFromStdString(t, str);
    EXPECT_EQ(str.GetLength(), static_cast<int>(t.size()));
    EXPECT_EQ(StdStringFromCString(str), t);
  }
}

}  // namespace
