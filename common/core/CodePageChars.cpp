/*
 * Converts the whole text to GBK, then cuts the bytes into one- and two-byte characters.
 */
#include "common/core/CodePageChars.h"

#include <string>

#include "platform/win/codec.h"

std::vector<CodePageChar> SplitCodePageChars(std::string_view utf8, size_t maxChars) {
  const std::string bytes = kes::Utf8ToGbk(utf8);
  std::vector<CodePageChar> out;
  for (size_t i = 0; i < bytes.size() && out.size() < maxChars; ++i) {
    const BYTE b = static_cast<BYTE>(bytes[i]);
    if (b < 0x80) {
      out.push_back({b, 0});
    } else if (i + 1 < bytes.size()) {
      out.push_back({b, static_cast<BYTE>(bytes[i + 1])});
      // Without this step a GBK trail byte, which may be below 0x80, would count as another
      // character.
      ++i;
    }
  }
  return out;
}
