// String and memory helpers system code calls: lstr*, _stricmp, MulDiv, ZeroMemory, ...
#pragma once
#include <cstring>

#include "platform/win/types.h"

int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
// Copies at most max-1 bytes and always terminates (max > 0).
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int max);
LPSTR lstrcat(LPSTR dst, LPCSTR src);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t n);
inline int stricmp(const char* a, const char* b) { return _stricmp(a, b); }
inline int strnicmp(const char* a, const char* b, size_t n) { return _strnicmp(a, b, n); }
char* _strupr(char* s);
char* _strlwr(char* s);
// Integer to text in the given base (2..36), as the C runtime's _itoa.
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(LONG value, char* buffer, int radix);

// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero;
// -1 when the denominator is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator);

#define ZeroMemory(dst, len) std::memset((dst), 0, (len))
#define FillMemory(dst, len, fill) std::memset((dst), (fill), (len))
#define CopyMemory(dst, src, len) std::memcpy((dst), (src), (len))
#define MoveMemory(dst, src, len) std::memmove((dst), (src), (len))

#ifndef MB_OK
#define MB_OK 0x00000000u
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#endif
// No sound here: always succeeds.
BOOL MessageBeep(UINT type);

inline constexpr auto& lstrlenA = lstrlen;
inline constexpr auto& lstrcpyA = lstrcpy;
inline constexpr auto& lstrcpynA = lstrcpyn;
inline constexpr auto& lstrcatA = lstrcat;
inline constexpr auto& lstrcmpA = lstrcmp;
inline constexpr auto& lstrcmpiA = lstrcmpi;
