// Text conversion between in-memory UTF-8 and the on-disk code page 936 (GBK, read as GB18030).
#pragma once
#include <string>
#include <string_view>

namespace kes {
// UTF-8 -> GBK bytes. Characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);
// UTF-8 -> GBK bytes that keep every character: one GBK cannot hold (or holds in bytes that read
// back as another) is written \U+XXXX, its UTF-16 units in hex (two for one beyond U+FFFF), as
// drawing files write such characters, and a backslash that would read as the start of such a unit
// is itself written \U+005C. Text GBK holds whole, holding no such backslash, comes as Utf8ToGbk
// gives it.
std::string Utf8ToGbkEscaped(std::string_view utf8);
// A text (UTF-8) with its \U+XXXX units (U or u, hex digits of either case) turned back into their
// characters, a pair of UTF-16 surrogates into one, half a pair into U+FFFD; any other backslash
// stays as it is. UnescapeUnits(GbkToUtf8(Utf8ToGbkEscaped(t))) is t for well-formed t.
std::string UnescapeUnits(std::string_view text);
// GBK (GB18030) bytes -> UTF-8. Undecodable bytes become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsValidUtf8(std::string_view bytes);
// Text read from disk: valid UTF-8 is kept as it is, anything else is decoded as GBK.
std::string DiskToUtf8(std::string_view bytes);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);
}  // namespace kes
