/*
 * Supplies Windows-style string helpers, number-to-text conversion and rounded scaling on top of
 * the C library. Text is handled as bytes ending in a zero, and the lstr functions check for null
 * before passing pointers on. Both integer conversions share one digit loop.
 */
#include "platform/win/winstr.h"

#include <strings.h>

#include <cctype>
#include <cstdint>

int lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
  if (!dst || !src) return nullptr;
  return std::strcpy(dst, src);
}

// max counts the terminator: copying "abcdef" with max 4 stores "abc".
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int max) {
  if (!dst || !src || max <= 0) return nullptr;
  size_t n = std::strlen(src);
  if (n > static_cast<size_t>(max - 1)) n = static_cast<size_t>(max - 1);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
  return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
  if (!dst || !src) return nullptr;
  return std::strcat(dst, src);
}

// Null compares as an empty string, and the result is reduced to -1, 0 or 1.
int lstrcmp(LPCSTR a, LPCSTR b) {
  int r = std::strcmp(a ? a : "", b ? b : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
  int r = strcasecmp(a ? a : "", b ? b : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Unlike lstrcmpi, the pointers go straight to the C library, so neither may be null.
int _stricmp(const char* a, const char* b) { return strcasecmp(a, b); }
int _strnicmp(const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); }

char* _strupr(char* s) {
  // The cast keeps bytes above 0x7F from reaching toupper as negative values, which is undefined.
  for (char* p = s; p && *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return s;
}

char* _strlwr(char* s) {
  for (char* p = s; p && *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return s;
}

namespace {
char* ToText(int64_t value, char* buffer, int radix, bool signedDecimal) {
  if (!buffer) return nullptr;
  if (radix < 2 || radix > 36) {
    buffer[0] = '\0';
    return buffer;
  }
  // Outside base 10 the C runtime writes the two's complement bits of the 32-bit value.
  bool negative = signedDecimal && radix == 10 && value < 0;
  // Negating in 64 bits keeps the lowest 32-bit value in range. In base 16, -255 becomes ffffff01.
  uint64_t u = negative ? static_cast<uint64_t>(-value) : static_cast<uint32_t>(value);
  char tmp[40];
  int n = 0;
  // Runs at least once so that zero yields "0"; digits arrive lowest first and are copied out
  // reversed.
  do {
    int d = static_cast<int>(u % static_cast<unsigned>(radix));
    tmp[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
    u /= static_cast<unsigned>(radix);
  } while (u);
  char* p = buffer;
  if (negative) *p++ = '-';
  while (n) *p++ = tmp[--n];
  *p = '\0';
  return buffer;
}
}  // namespace

char* _itoa(int value, char* buffer, int radix) { return ToText(value, buffer, radix, true); }
char* _ltoa(LONG value, char* buffer, int radix) { return ToText(value, buffer, radix, true); }

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(number) * numerator;
  // Adding half the divisor's size rounds ties away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3,
  // and -5 gives -3.
  int64_t half = (denominator < 0 ? -static_cast<int64_t>(denominator) : denominator) / 2;
  bool negative = (product < 0) != (denominator < 0);
  int64_t absProduct = product < 0 ? -product : product;
  int64_t absDen = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
  int64_t q = (absProduct + half) / absDen;
  if (negative) q = -q;
  // -1 marks overflow or a zero denominator, but is also a valid quotient.
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

BOOL MessageBeep(UINT) { return TRUE; }
