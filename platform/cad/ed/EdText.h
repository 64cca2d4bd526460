// Small text helpers of the host's command line (internal to the stand-in).
#pragma once
#include <string>
#include <string_view>

namespace kes::ed {
std::string Upper(std::string_view s);
std::string Trim(std::string_view s);
bool EqualNoCase(std::string_view a, std::string_view b);
// Wildcard match as in selection filters: '*' any run, '?' one character, '#' a digit,
// '@' a letter, '.' a non-alphanumeric, '~' at the start negates; ',' separates patterns.
// Compared without regard to case.
bool WildMatch(std::string_view pattern, std::string_view text);
// Copies text into a caller's buffer of the host's string size (at most 132 characters).
void CopyHostString(char* dest, const std::string& text);
constexpr size_t kHostStringMax = 132;
}  // namespace kes::ed
