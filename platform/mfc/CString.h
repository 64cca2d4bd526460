// CString: a growable UTF-8 byte string with the class library's interface.
//
// The object is standard-layout and holds exactly one data member, the pointer to its text, so
// its size is that of a pointer. The length and capacity live in a small header just before the
// text. Each CString owns its buffer (no sharing), so GetBuffer never affects another string.
//
// Passing a CString through "..." : CString::Format/AppendFormat/FormatMessage and the other
// formatting functions of this stand-in are variadic templates and accept a CString for %s
// directly. A plain C varargs function (sprintf, a hand-written "...") cannot: the C++ ABI on
// Linux passes a class with a destructor by hidden reference. Pass (LPCTSTR)str or
// str.GetString() there, or forward the arguments through KesFormatArg (see below).
#pragma once
#include <cstdarg>
#include <cstddef>
#include <type_traits>
#include "platform/mfc/AfxBase.h"

class CString;

// One formatting argument, taken by value from a call of a variadic formatting template. The
// conversion in the format string decides how it is printed; a mismatch is converted rather than
// misread (an integer for %f prints as a number, a missing argument prints as 0 or "").
struct KesFormatArg {
  enum Kind : uint8_t { kNone, kSigned, kUnsigned, kDouble, kString, kPointer };
  Kind kind = kNone;
  union {
    int64_t i;
    uint64_t u;
    double d;
    const char* s;
    const void* p;
  };
  KesFormatArg() : i(0) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
  KesFormatArg(T v) : kind(kSigned), i(v) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T>, int> = 0>
  KesFormatArg(T v) : kind(kUnsigned), u(v) {}
  template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
  KesFormatArg(T v) : kind(kSigned), i(static_cast<int64_t>(v)) {}
  template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  KesFormatArg(T v) : kind(kDouble), d(static_cast<double>(v)) {}
  KesFormatArg(const char* v) : kind(kString), s(v) {}
  KesFormatArg(char* v) : kind(kString), s(v) {}
  KesFormatArg(const unsigned char* v) : kind(kString), s(reinterpret_cast<const char*>(v)) {}
  KesFormatArg(unsigned char* v) : kind(kString), s(reinterpret_cast<const char*>(v)) {}
  KesFormatArg(const CString& v);
  KesFormatArg(std::nullptr_t) : kind(kPointer), p(nullptr) {}
  template <typename T, std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char> &&
                                              !std::is_same_v<std::remove_cv_t<T>, unsigned char>,
                                          int> = 0>
  KesFormatArg(T* v) : kind(kPointer), p(reinterpret_cast<const void*>(v)) {}
};

// printf-style formatting with the Windows length modifiers (%I64d, %I32d, %ld as 32 bits,
// %lf). %n writes nothing. Formats from an argument array (the variadic templates) or from a va_list (FormatV).
void KesFormatArgs(CString& out, const char* fmt, const KesFormatArg* args, size_t nArgs);
void KesFormatList(CString& out, const char* fmt, va_list args);

class CString {
 public:
  CString();
  CString(const CString& src);
  CString(CString&& src) noexcept;
  CString(const char* psz);  // a MAKEINTRESOURCE id loads that string from the string table
  CString(const char* pch, int nLength);
  CString(const unsigned char* psz);
  CString(char ch, int nRepeat = 1);
  ~CString();

  CString& operator=(const CString& src);
  CString& operator=(CString&& src) noexcept;
  CString& operator=(const char* psz);
  CString& operator=(const unsigned char* psz);
  CString& operator=(char ch);

  // Attributes and element access.
  int GetLength() const { return Header()->nDataLength; }
  int GetAllocLength() const { return Header()->nAllocLength; }
  BOOL IsEmpty() const { return GetLength() == 0; }
  void Empty();
  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  template <typename I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  char operator[](I nIndex) const { return GetAt(static_cast<int>(nIndex)); }
  operator const char*() const { return m_pchData; }
  const char* GetString() const { return m_pchData; }

  // Concatenation.
  CString& operator+=(const CString& s);
  CString& operator+=(const char* psz);
  CString& operator+=(char ch);
  void Append(const char* psz, int nLength);
  void Append(const CString& s) { *this += s; }
  void Append(const char* psz) { *this += psz; }
  void AppendChar(char ch) { *this += ch; }
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  // Comparison: byte order (strcmp); NoCase folds ASCII letters only.
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;
  int Collate(const char* psz) const { return Compare(psz); }
  int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }

  // Extraction; out-of-range counts and starts are clamped.
  CString Mid(int nFirst, int nCount) const;
  CString Mid(int nFirst) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const char* pszCharSet) const;
  CString SpanExcluding(const char* pszCharSet) const;
  CString Tokenize(const char* pszTokens, int& iStart) const;

  // Changing case and order. Case changes touch ASCII letters only, so UTF-8 text stays intact;
  // MakeReverse reverses whole UTF-8 characters.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Trimming (whitespace, one character or any character of a set).
  CString& Trim();
  CString& Trim(char chTarget);
  CString& Trim(const char* pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(const char* pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(const char* pszTargets);

  // Editing; each returns a count or the new length as the class library does.
  int Replace(char chOld, char chNew);
  int Replace(const char* pszOld, const char* pszNew);
  int Remove(char chRemove);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, const char* psz);
  int Delete(int nIndex, int nCount = 1);

  // Searching; -1 when not found or when nStart lies beyond the end.
  int Find(char ch, int nStart = 0) const;
  int Find(const char* pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* pszCharSet) const;

  // Formatting (printf conversions, see KesFormatArg for the argument rules).
  template <typename... A>
  void Format(const char* pszFormat, const A&... args) {
    const KesFormatArg list[] = {KesFormatArg(), KesFormatArg(args)...};
    KesFormatArgs(*this, pszFormat, list + 1, sizeof...(args));
  }
  template <typename... A>
  void Format(UINT nFormatID, const A&... args) {
    CString fmt;
    fmt.LoadString(nFormatID);
    Format(fmt.GetString(), args...);
  }
  template <typename... A>
  void AppendFormat(const char* pszFormat, const A&... args) {
    CString s;
    s.Format(pszFormat, args...);
    *this += s;
  }
  void FormatV(const char* pszFormat, va_list args);
  void AppendFormatV(const char* pszFormat, va_list args);
  // Message formatting with %1..%99 inserts (each a string, or %n!fmt! with a printf conversion).
  template <typename... A>
  void FormatMessage(const char* pszFormat, const A&... args) {
    const KesFormatArg list[] = {KesFormatArg(), KesFormatArg(args)...};
    FormatMessageArgs(pszFormat, list + 1, sizeof...(args));
  }
  template <typename... A>
  void FormatMessage(UINT nFormatID, const A&... args) {
    CString fmt;
    fmt.LoadString(nFormatID);
    FormatMessage(fmt.GetString(), args...);
  }
  void FormatMessageArgs(const char* pszFormat, const KesFormatArg* args, size_t nArgs);

  // The string of this id from the current resource module's string table (FALSE if none).
  BOOL LoadString(UINT nID);

  // Direct buffer access. GetBuffer gives room for at least nMinBufLength bytes plus the
  // terminator; ReleaseBuffer(-1) takes the length up to the first NUL.
  char* GetBuffer(int nMinBufLength);
  char* GetBuffer() { return GetBuffer(0); }
  char* GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
  void FreeExtra();
  void Preallocate(int nLength);
  void Truncate(int nNewLength);
  char* LockBuffer() { return GetBuffer(0); }
  void UnlockBuffer() {}
  void SetString(const char* psz, int nLength);
  void SetString(const char* psz) { *this = psz; }

  // Code-page conversions of the OEM set: identical in memory (UTF-8) here.
  void AnsiToOem() {}
  void OemToAnsi() {}

 private:
  struct Data {
    int nDataLength;
    int nAllocLength;
  };
  Data* Header() const { return reinterpret_cast<Data*>(m_pchData) - 1; }
  // Makes room for nLength bytes (keeping the first nKeep bytes), then sets the length.
  void Reserve(int nLength, int nKeep);
  void SetLengthInternal(int nLength);
  void AssignBytes(const char* p, int n);

  char* m_pchData;
};

static_assert(std::is_standard_layout_v<CString>, "CString stays standard-layout");
static_assert(sizeof(CString) == sizeof(char*), "CString holds just the pointer to its text");

inline KesFormatArg::KesFormatArg(const CString& v) : kind(kString), s(v.GetString()) {}

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);

typedef CString CStringA;

// Replaces "%1" in the string of id nIDS (or the text given) with lpsz1, "%2" with lpsz2.
void AfxFormatString1(CString& rString, UINT nIDS, const char* lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, const char* lpsz1, const char* lpsz2);
void AfxFormatStrings(CString& rString, const char* lpszFormat, const char* const* rglpsz, int nString);

// String tables: each module registers its rows under its instance handle; LoadString looks in
// the current resource handle's table first, then in every other registered table.
struct AFX_STRING_ROW {
  UINT id;
  const char* text;
};
void AfxRegisterStringTable(HINSTANCE hInst, const AFX_STRING_ROW* rows, size_t n);
void AfxUnregisterStringTable(HINSTANCE hInst);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInst);
// The text of a string id, or nullptr when no table holds it.
const char* AfxFindStringResource(UINT nID);

// Debug output through OutputDebugString (printf-style text, CString arguments accepted).
void AfxTraceText(const char* lpszText);
template <typename... A>
void AfxTrace(const char* lpszFormat, const A&... args) {
  CString s;
  s.Format(lpszFormat, args...);
  AfxTraceText(s);
}
#define TRACE AfxTrace
#define TRACE0(s) AfxTrace("%s", s)
#define TRACE1(s, a) AfxTrace(s, a)
#define TRACE2(s, a, b) AfxTrace(s, a, b)
#define TRACE3(s, a, b, c) AfxTrace(s, a, b, c)
