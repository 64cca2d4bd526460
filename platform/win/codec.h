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
// Text read from disk: valid UTF-8 is kept as it is, anything else is decoded as GBK.
std::string DiskToUtf8(std::string_view bytes);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);
}  // namespace kes
