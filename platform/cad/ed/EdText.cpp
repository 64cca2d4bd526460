/*
 * Case-blind comparison, trimming and wildcard matching for names typed at the command line, plus
 * a bounded copy into C buffers. WildMatch splits a pattern list at its commas and hands each part
 * to MatchOne, which works through pattern and text together by recursion.
 */
#include "platform/cad/ed/EdText.h"

#include <cctype>
#include <cstring>

namespace kes::ed {

std::string Upper(std::string_view s) {
  std::string r(s);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

namespace {
bool MatchOne(std::string_view p, std::string_view t) {
  if (p.empty()) return t.empty();
  char pc = p[0];
  if (pc == '*') {
    // Tries every length for the run, from nothing to the whole rest: for "A*1" against "AB1", the
    // '*' first takes nothing and fails, then takes "B" and succeeds.
    for (size_t i = 0; i <= t.size(); ++i)
      if (MatchOne(p.substr(1), t.substr(i))) return true;
    return false;
  }
  if (t.empty()) return false;
  unsigned char tc = static_cast<unsigned char>(t[0]);
  bool ok;
  switch (pc) {
    case '?': ok = true; break;
    case '#': ok = std::isdigit(tc) != 0; break;
    case '@': ok = std::isalpha(tc) != 0; break;
    case '.': ok = std::isalnum(tc) == 0; break;
    default: ok = std::toupper(static_cast<unsigned char>(pc)) == std::toupper(tc);
  }
  return ok && MatchOne(p.substr(1), t.substr(1));
}
}  // namespace

bool WildMatch(std::string_view pattern, std::string_view text) {
  size_t start = 0;
  // One matching part is enough. With "~A*,AB" the text "AB" fails the negated first part but
  // matches the second.
  while (start <= pattern.size()) {
    size_t comma = pattern.find(',', start);
    std::string_view one = pattern.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    bool negate = !one.empty() && one[0] == '~';
    if (negate) one.remove_prefix(1);
    if (MatchOne(one, text) != negate) return true;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return false;
}

void CopyHostString(char* dest, const std::string& text) {
  if (dest == nullptr) return;
  // A longer text is cut at the limit, so dest needs room for 133 bytes with the terminator.
  size_t n = text.size() < kHostStringMax ? text.size() : kHostStringMax;
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
}

}  // namespace kes::ed
