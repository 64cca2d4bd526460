// Text conversion between in-memory UTF-8 and the on-disk code page 936 (GBK, read as GB18030).
#pragma once
#include <string>
#include <string_view>

namespace kes {
// UTF-8 -> GBK bytes. Characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);
// GBK (GB18030) bytes -> UTF-8. Undecodable bytes become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsValidUtf8(std::string_view bytes);
// The length (1 to 4) of the well-formed UTF-8 character that starts at bytes[i]; 0 when none
// starts there (a stray byte, an overlong form, a surrogate, a value above U+10FFFF, a cut end).
size_t Utf8CharLength(std::string_view bytes, size_t i);
// The bytes with each one that starts no well-formed character replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);
// Text read from disk: valid UTF-8 is kept as it is, anything else is decoded as GBK.
std::string DiskToUtf8(std::string_view bytes);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);
}  // namespace kes
