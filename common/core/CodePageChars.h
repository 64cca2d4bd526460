// A text in memory (UTF-8) as the characters of code page 936 (GBK), the form in which the font
// engine is asked for glyph outlines: one byte below 0x80, else a lead byte with its trail byte.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

struct CodePageChar {
  BYTE lead;
  BYTE trail;  // 0 for a single-byte character
};

// At most maxChars characters; a lead byte in last place is dropped.
std::vector<CodePageChar> SplitCodePageChars(std::string_view utf8, size_t maxChars);
