// Text as code-page characters: single bytes, double-byte Chinese, the character limit and what
// the code page cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/CodePageChars.h"

namespace {

TEST(CodePageCharsTest, SplitsIntoSingleAndDoubleByteCharacters) {
  const struct {
    const char* utf8;
    size_t max;
    std::vector<std::pair<int, int>> want;
  } cases[] = {
      {"", 10, {}},
      {"Ab 1", 10, {{'A', 0}, {'b', 0}, {' ', 0}, {'1', 0}}},
      {"中a线", 10, {{0xD6, 0xD0}, {'a', 0}, {0xCF, 0xDF}}},
      {"中a线", 2, {{0xD6, 0xD0}, {'a', 0}}},  // at most max characters
      {"x\xF0\x9F\x99\x82", 10, {{'x', 0}, {'?', 0}}},  // not in the code page
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (const CodePageChar& ch : SplitCodePageChars(c.utf8, c.max)) got.push_back({ch.lead, ch.trail});
    EXPECT_EQ(c.want, got) << c.utf8;
  }
}

}  // namespace
