// Well-formed UTF-8: what the codec takes as text, byte by byte.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kes {
// The length (1 to 4) of the well-formed UTF-8 character that starts at bytes[i]; 0 when none
// starts there (a stray byte, an overlong form, a surrogate, a value above U+10FFFF, a cut end).
size_t Utf8CharLength(std::string_view bytes, size_t i);
// The bytes with each one that starts no well-formed character replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);
}  // namespace kes
