// Fixed-width Windows types, handles, plain records and helper macros.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cassert>

typedef int32_t BOOL;
typedef int32_t INT;
// Fixed at 32 bits because long is 64 bits wide on 64-bit Unix systems, which would change record
// layouts and overflow behaviour.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef uint16_t WORD;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint8_t BYTE;
typedef uint8_t UCHAR;
typedef char CHAR;
typedef char TCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
// As a typedef rather than a keyword it cannot be combined with unsigned; ULONGLONG serves for
// that.
typedef int64_t __int64;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t ULONG_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
// Message parameters are pointer-sized, so a pointer cast into one is not cut on 64-bit builds.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD COLORREF;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef BOOL* LPBOOL;
typedef LONG* PLONG;

// Every handle type below is the same void*, so the compiler neither rejects a mixed-up handle nor
// tells overloads on them apart.
typedef void* HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HMENU;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HBITMAP;
typedef HANDLE HBRUSH;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HRGN;
typedef HANDLE HGDIOBJ;
typedef HANDLE HDC;
typedef HANDLE HKEY;
typedef HANDLE HGLOBAL;
typedef HANDLE HRSRC;
typedef HANDLE HACCEL;
typedef HINSTANCE HLOCAL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
// All bits set, hence different from nullptr: a null test does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define MAX_PATH 260
#define _MAX_PATH 260
#define CONST const
#define WINAPI
#define CALLBACK
#define APIENTRY
#define PASCAL
#define FAR
#define NEAR

// Literals stay narrow, matching TCHAR as char.
#define _T(x) x
#define _TEXT(x) x
#define TEXT(x) x

#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// The low word comes first: MAKELONG(0x5678, 0x1234) gives 0x12345678. The high word is shifted as
// an unsigned DWORD, so its top bit does not overflow a signed int.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// Red sits in the lowest byte: RGB(1, 2, 3) is 0x030201, and GetBValue shifts by 16 to get the 3
// back.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

typedef struct tagPOINT { LONG x; LONG y; } POINT, *LPPOINT;
typedef struct tagSIZE { LONG cx; LONG cy; } SIZE, *LPSIZE;
typedef struct tagRECT { LONG left; LONG top; LONG right; LONG bottom; } RECT, *LPRECT;
typedef const RECT* LPCRECT;
typedef struct tagPOINTS { SHORT x; SHORT y; } POINTS;

typedef struct _FILETIME { DWORD dwLowDateTime; DWORD dwHighDateTime; } FILETIME;
typedef struct _SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;
typedef union _LARGE_INTEGER {
  // LowPart overlays the low half of QuadPart only on a little-endian machine; there LowPart 0
  // with HighPart 1 reads as 0x100000000.
  struct { DWORD LowPart; LONG HighPart; };
  LONGLONG QuadPart;
} LARGE_INTEGER;

#ifndef ASSERT
// With NDEBUG the expression is not evaluated at all, so a call with side effects belongs in
// VERIFY, which runs it and drops the result.
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif

// Both arguments must have the same type, or deduction of T fails; on a tie the first is returned.
template <typename T> constexpr T kes_min(T a, T b) { return b < a ? b : a; }
template <typename T> constexpr T kes_max(T a, T b) { return a < b ? b : a; }
