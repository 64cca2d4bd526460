#include "plugin/core/SettingText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Skips the blanks and the plus sign that atof and atoi accept in front of a number.
const char* SkipToNumber(const char* p, bool& bNegative) {
  bNegative = false;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  if (*p == '+') {
    ++p;
  } else if (*p == '-') {
    bNegative = true;
    ++p;
  }
  return p;
}

bool ReadsBackEqual(const char* text, size_t len, double value) {
  double back = 0.0;
  auto res = std::from_chars(text, text + len, back);
  return res.ec == std::errc() && res.ptr == text + len && back == value;
}

}  // namespace

double SettingTextToDouble(const char* psz) {
  if (psz == nullptr) return 0.0;
  bool bNegative = false;
  const char* p = SkipToNumber(psz, bNegative);
  if (*p == '+' || *p == '-') return 0.0;  // a second sign: no number
  double value = 0.0;
  auto res = std::from_chars(p, p + std::strlen(p), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: atof gives infinity or a value next to zero.
    value = std::strtod(p, nullptr);
  } else if (res.ec != std::errc()) {
    return 0.0;
  }
  return bNegative ? -value : value;
}

int SettingTextToInt(const char* psz) {
  if (psz == nullptr) return 0;
  bool bNegative = false;
  const char* p = SkipToNumber(psz, bNegative);
  if (*p == '+' || *p == '-') return 0;  // a second sign: no number
  unsigned long long value = 0;
  auto res = std::from_chars(p, p + std::strlen(p), value);
  if (res.ec == std::errc::invalid_argument) return 0;
  // Out of range: the nearest int, as the Windows run-time library gives.
  if (res.ec == std::errc::result_out_of_range || value > 2147483648ull)
    return bNegative ? INT32_MIN : INT32_MAX;
  if (bNegative) return static_cast<int>(-static_cast<long long>(value));
  return value > static_cast<unsigned long long>(INT32_MAX) ? INT32_MAX : static_cast<int>(value);
}

CString FormatSettingDouble(double value) {
  char buf[400];
  // The Windows programs write "%f"; keep that form whenever it is exact.
  auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, 6);
  if (res.ec == std::errc() && res.ptr - buf < 100 && ReadsBackEqual(buf, res.ptr - buf, value))
    return CString(buf, static_cast<int>(res.ptr - buf));
  // The shortest plain decimal that reads back equal, unless it is too long for the
  // 128-byte buffer the settings are read with; then the shortest form with an exponent.
  res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed);
  if (res.ec == std::errc() && res.ptr - buf < 100) return CString(buf, static_cast<int>(res.ptr - buf));
  res = std::to_chars(buf, buf + sizeof(buf), value);
  return CString(buf, static_cast<int>(res.ptr - buf));
}

CString ReadProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile,
                        DWORD nBuffer) {
  std::vector<char> buf(nBuffer + 1, '\0');
  GetPrivateProfileString(lpszSection, lpszKey, lpszDefault, buf.data(), nBuffer, lpszFile);
  return CString(buf.data(), static_cast<int>(std::strlen(buf.data())));
}

CString ReadProfileTextWhole(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile) {
  // A value that reaches into the last bytes of the buffer may have been cut (a cut keeps whole
  // characters, so up to three bytes stay free): read it again with a larger buffer.
  for (DWORD nBuffer = 128;; nBuffer *= 2) {
    std::vector<char> buf(nBuffer + 1, '\0');
    DWORD n = GetPrivateProfileString(lpszSection, lpszKey, lpszDefault, buf.data(), nBuffer, lpszFile);
    if (n + 4 < nBuffer || nBuffer >= (1u << 24))
      return CString(buf.data(), static_cast<int>(std::strlen(buf.data())));
  }
}
