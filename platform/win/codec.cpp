// GBK <-> UTF-8 through iconv. Writing targets GBK (code page 936) so that the Windows programs
// sharing the files can read them; reading decodes GB18030, a superset of GBK.
#include "platform/win/codec.h"
#include "platform/win/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace kes {
namespace {

// One converter per direction and thread, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
  // Converts as much as possible; returns the iconv errno (0 when all input was consumed).
  int step(const char*& in, size_t& inLeft, std::string& out) {
    char buf[256];
    while (inLeft > 0) {
      char* o = buf;
      size_t oLeft = sizeof buf;
      size_t r = iconv(cd_, const_cast<char**>(&in), &inLeft, &o, &oLeft);
      out.append(buf, static_cast<size_t>(o - buf));
      if (r == static_cast<size_t>(-1) && errno != E2BIG) return errno;
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

// Length of the UTF-8 sequence starting with lead byte c (1 for a stray byte).
size_t Utf8SeqLen(unsigned char c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF8) return 4;
  return 1;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  // Plain ASCII is the same bytes in both: most text written (numbers, codes, DXF groups) needs
  // no conversion.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(utf8);
  thread_local Converter conv("GBK", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  if (!conv.ok()) {
    for (unsigned char c : utf8) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
  }
  conv.reset();
  const char* in = utf8.data();
  size_t left = utf8.size();
  while (left > 0) {
    if (conv.step(in, left, out) == 0) break;
    // A character GBK cannot hold, or malformed UTF-8: one '?' for the whole sequence.
    size_t skip = std::min(Utf8SeqLen(static_cast<unsigned char>(*in)), left);
    out.push_back('?');
    in += skip;
    left -= skip;
    conv.reset();
  }
  return out;
}

namespace {
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// True when a \U+XXXX unit starts at text[at], with its value in unit.
bool UnitAt(std::string_view text, size_t at, char32_t& unit) {
  if (at + 7 > text.size() || text[at] != '\\' || (text[at + 1] != 'U' && text[at + 1] != 'u') || text[at + 2] != '+')
    return false;
  unit = 0;
  for (size_t k = at + 3; k < at + 7; ++k) {
    const char c = text[k];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    unit = unit * 16 + static_cast<char32_t>(digit);
  }
  return true;
}

// True when some backslash of the text starts a \U+XXXX unit.
bool HasUnit(std::string_view text) {
  char32_t unit = 0;
  for (size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 1))
    if (UnitAt(text, at, unit)) return true;
  return false;
}

// The code point of a well-formed UTF-8 character of len bytes.
char32_t CodePointOf(std::string_view one) {
  const unsigned char lead = static_cast<unsigned char>(one[0]);
  if (one.size() == 1) return lead;
  char32_t c = lead & (0x7F >> one.size());
  for (size_t k = 1; k < one.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(one[k]) & 0x3F);
  return c;
}

void AppendUnit(std::string& out, unsigned value) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}
}  // namespace

std::string Utf8ToGbkEscaped(std::string_view utf8) {
  std::string gbk = Utf8ToGbk(utf8);
  // Kept as it is when it reads back as itself: plain ASCII, or what the code page holds whole
  // (a character GBK writes that GB18030 reads as another, as U+20AC, is not).
  if (!HasUnit(utf8) && (gbk == utf8 || GbkToUtf8(gbk) == utf8)) return gbk;
  gbk.clear();
  char32_t unit = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t len = Utf8CharLength(utf8, i);
    if (len == 0) {  // malformed: as Utf8ToGbk gives it
      const size_t skip = std::min(Utf8SeqLen(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
      gbk += Utf8ToGbk(utf8.substr(i, skip));
      i += skip;
      continue;
    }
    const std::string_view one = utf8.substr(i, len);
    i += len;
    if (one[0] == '\\' && UnitAt(utf8, i - 1, unit)) {  // a backslash that would read as a unit
      AppendUnit(gbk, '\\');
      continue;
    }
    const std::string mapped = Utf8ToGbk(one);
    if (GbkToUtf8(mapped) == one) {
      gbk += mapped;
      continue;
    }
    const char32_t c = CodePointOf(one);
    if (c > 0xFFFF) {
      AppendUnit(gbk, static_cast<unsigned>(0xD800 + ((c - 0x10000) >> 10)));
      AppendUnit(gbk, static_cast<unsigned>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      AppendUnit(gbk, static_cast<unsigned>(c));
    }
  }
  return gbk;
}

std::string UnescapeUnits(std::string_view text) {
  if (!HasUnit(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t unit = 0, low = 0;
    if (!UnitAt(text, i, unit)) {
      out += text[i++];
      continue;
    }
    if (unit >= 0xD800 && unit < 0xDC00 && UnitAt(text, i + 7, low) && low >= 0xDC00 && low < 0xE000) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      i += 14;
    } else if (unit >= 0xD800 && unit < 0xE000) {  // half a pair: no character
      AppendUtf8(out, 0xFFFD);
      i += 7;
    } else {
      AppendUtf8(out, unit);
      i += 7;
    }
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  thread_local Converter conv("UTF-8", "GB18030");
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  if (!conv.ok()) {
    for (unsigned char c : gbk) {
      if (c < 0x80) out.push_back(static_cast<char>(c));
      else out += kReplacement;
    }
    return out;
  }
  conv.reset();
  const char* in = gbk.data();
  size_t left = gbk.size();
  while (left > 0) {
    int err = conv.step(in, left, out);
    if (err == 0) break;
    out += kReplacement;
    if (err == EINVAL) break;  // truncated sequence at the end
    ++in;
    --left;
    conv.reset();
  }
  return out;
}

size_t Utf8CharLength(std::string_view bytes, size_t i) {
  if (i >= bytes.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(bytes[i]);
  if (c < 0x80) return 1;
  size_t len;
  uint32_t cp;
  if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
  else return 0;
  if (i + len > bytes.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(bytes[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
  if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = Utf8CharLength(bytes, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string ToValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = Utf8CharLength(bytes, i);
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(bytes.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::string DiskToUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return GbkToUtf8(bytes);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace kes
