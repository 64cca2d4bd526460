// CString: storage, editing, searching and comparison.
#include "platform/mfc/CString.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/mfc/Exceptions.h"

namespace {

// The shared empty string: a header of length 0 and capacity 0 followed by the terminator.
struct NilString {
  // Both stay 0: code that writes text or a length first checks for this object or has no
  // characters to touch.
  int nDataLength = 0;
  int nAllocLength = 0;
  char text[8] = {0};
};
NilString g_nil;
char* NilText() { return g_nil.text; }

// Compares addresses, not contents: a string of length 0 that still owns a heap buffer is not nil.
bool IsNil(const char* p) { return p == g_nil.text; }

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

int SafeLen(const char* p) { return p ? static_cast<int>(std::strlen(p)) : 0; }

// strchr also finds the terminator of the set, so a zero character is ruled out first.
bool InSet(const char* set, char c) { return c != 0 && set && std::strchr(set, c) != nullptr; }

// Length of a UTF-8 character from its lead byte (1 for a stray byte).
int Utf8CharLen(unsigned char b) {
  // Tested from the highest lead bytes down, because each lower threshold would also accept the
  // longer forms.
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

// m_pchData points at this text just as it points at heap text, which starts right after its
// header, so the header must lie at the same distance in front of both.
static_assert(offsetof(NilString, text) == 8, "the header is two ints before the text");

CString::CString() : m_pchData(NilText()) {}

CString::CString(const CString& src) : m_pchData(NilText()) {
  AssignBytes(src.m_pchData, src.GetLength());
}

// Takes over the buffer without copying; src is left nil, so its destructor frees nothing.
CString::CString(CString&& src) noexcept : m_pchData(src.m_pchData) { src.m_pchData = NilText(); }

CString::CString(const char* psz) : m_pchData(NilText()) {
  uintptr_t v = reinterpret_cast<uintptr_t>(psz);
  // A pointer value below 65536 is a string resource number packed into a pointer, so it must not
  // be read as text.
  if (psz != nullptr && (v >> 16) == 0) {
    LoadString(static_cast<UINT>(v));
    return;
  }
  AssignBytes(psz, SafeLen(psz));
}

CString::CString(const char* pch, int nLength) : m_pchData(NilText()) {
  if (pch == nullptr || nLength < 0) nLength = 0;
  AssignBytes(pch, nLength);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<const char*>(psz)) {}

CString::CString(char ch, int nRepeat) : m_pchData(NilText()) {
  if (nRepeat > 0) {
    Reserve(nRepeat, 0);
    std::memset(m_pchData, ch, static_cast<size_t>(nRepeat));
    SetLengthInternal(nRepeat);
  }
}

CString::~CString() {
  // The allocation starts at the header, not at the text, and the shared nil object is not from
  // malloc.
  if (!IsNil(m_pchData)) std::free(Header());
}

CString& CString::operator=(const CString& src) {
  if (this != &src) AssignBytes(src.m_pchData, src.GetLength());
  return *this;
}

CString& CString::operator=(CString&& src) noexcept {
  // Without this test a self-move would free the buffer and then keep using it.
  if (this != &src) {
    if (!IsNil(m_pchData)) std::free(Header());
    m_pchData = src.m_pchData;
    src.m_pchData = NilText();
  }
  return *this;
}

CString& CString::operator=(const char* psz) {
  AssignBytes(psz, SafeLen(psz));
  return *this;
}

CString& CString::operator=(const unsigned char* psz) {
  return *this = reinterpret_cast<const char*>(psz);
}

CString& CString::operator=(char ch) {
  AssignBytes(&ch, 1);
  return *this;
}

// Ensures a private buffer for nLength characters plus the terminator, keeping the first nKeep
// characters. A sufficient buffer is left alone, including its length. Otherwise the new capacity
// is the largest of the request, one and a half times the old capacity, and 15: asking for 16 with
// a capacity of 15 gives 22. Pointers into the old text are invalid after a reallocation.
void CString::Reserve(int nLength, int nKeep) {
  if (nLength < 0) nLength = 0;
  // Nil is excluded explicitly, so even a request for 0 characters yields a writable buffer
  // instead of the shared text.
  if (!IsNil(m_pchData) && nLength <= Header()->nAllocLength) return;
  int nOld = IsNil(m_pchData) ? 0 : Header()->nAllocLength;
  int nAlloc = nLength;
  if (nOld > 0 && nAlloc < nOld + nOld / 2) nAlloc = nOld + nOld / 2;
  if (nAlloc < 15) nAlloc = 15;
  Data* p = static_cast<Data*>(std::malloc(sizeof(Data) + static_cast<size_t>(nAlloc) + 1));
  // Thrown before the old buffer is touched, so the string keeps its contents.
  if (p == nullptr) AfxThrowMemoryException();
  char* text = reinterpret_cast<char*>(p + 1);
  if (nKeep > 0) std::memcpy(text, m_pchData, static_cast<size_t>(nKeep));
  if (nKeep < 0) nKeep = 0;
  // The unused room is zeroed, so ReleaseBuffer(-1) after a partial write finds its end.
  std::memset(text + nKeep, 0, static_cast<size_t>(nAlloc - nKeep) + 1);
  // Only the kept part counts as text until the caller sets the final length.
  p->nDataLength = nKeep > 0 ? nKeep : 0;
  p->nAllocLength = nAlloc;
  if (!IsNil(m_pchData)) std::free(Header());
  m_pchData = text;
}

// Requires nLength to be within the capacity. The length and the terminator are written together
// here; the nil object is shared and must not be written.
void CString::SetLengthInternal(int nLength) {
  if (IsNil(m_pchData)) return;
  Header()->nDataLength = nLength;
  m_pchData[nLength] = 0;
}

void CString::AssignBytes(const char* p, int n) {
  if (n <= 0 || p == nullptr) {
    // The buffer is kept for reuse; Empty() is the call that releases it.
    if (!IsNil(m_pchData)) SetLengthInternal(0);
    return;
  }
  // The source may lie inside this string's own buffer.
  if (!IsNil(m_pchData) && p >= m_pchData && p <= m_pchData + GetAllocLength()) {
    // memmove, since the ranges can overlap. The source already lies in this buffer, so nothing is
    // allocated; Reserve could free the very bytes being copied.
    std::memmove(m_pchData, p, static_cast<size_t>(n));
    SetLengthInternal(n);
    return;
  }
  Reserve(n, 0);
  std::memcpy(m_pchData, p, static_cast<size_t>(n));
  SetLengthInternal(n);
}

void CString::Empty() {
  if (!IsNil(m_pchData)) std::free(Header());
  m_pchData = NilText();
}

char CString::GetAt(int nIndex) const {
  // The terminator (nIndex == GetLength()) may be read, as in the class library.
  if (nIndex < 0 || nIndex > GetLength()) AfxThrowInvalidArgException();
  return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
  // Stricter than GetAt: the terminator cannot be overwritten. A nil string has length 0, so it
  // throws for every index and the shared text stays untouched.
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  m_pchData[nIndex] = ch;
}

void CString::Append(const char* psz, int nLength) {
  if (psz == nullptr || nLength <= 0) return;
  int nOld = GetLength();
  if (!IsNil(m_pchData) && psz >= m_pchData && psz <= m_pchData + GetAllocLength()) {
    // The source is part of this string, as in s += s, and Reserve may free it. The copy lies
    // outside this buffer, so the nested call takes the normal path.
    CString copy(psz, nLength);
    Append(copy.m_pchData, nLength);
    return;
  }
  Reserve(nOld + nLength, nOld);
  std::memcpy(m_pchData + nOld, psz, static_cast<size_t>(nLength));
  SetLengthInternal(nOld + nLength);
}

CString& CString::operator+=(const CString& s) {
  Append(s.m_pchData, s.GetLength());
  return *this;
}
CString& CString::operator+=(const char* psz) {
  Append(psz, SafeLen(psz));
  return *this;
}
CString& CString::operator+=(char ch) {
  Append(&ch, 1);
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString r;
  // Room for both parts is taken at once, so the two appends need no reallocation.
  r.Preallocate(a.GetLength() + b.GetLength());
  r += a;
  r += b;
  return r;
}
CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

int CString::Compare(const char* psz) const { return std::strcmp(m_pchData, psz ? psz : ""); }

// Folds ASCII letters to lower case and compares unsigned bytes, so UTF-8 bytes from 0x80 up sort
// after ASCII. Folding down also decides the order around the letters: '_' (0x5F) comes before
// 'A', which compares as 0x61.
int CString::CompareNoCase(const char* psz) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_pchData);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
    unsigned char cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst)); }

CString CString::Mid(int nFirst, int nCount) const {
  int nLen = GetLength();
  if (nFirst < 0) nFirst = 0;
  if (nCount < 0) nCount = 0;
  // nFirst is limited before nCount, so the remaining length cannot be negative, and no sum of the
  // two arguments can overflow. Mid(3, 10) of "abcde" has 2 characters left and returns "de".
  if (nFirst > nLen) nFirst = nLen;
  if (nCount > nLen - nFirst) nCount = nLen - nFirst;
  if (nFirst == 0 && nCount == nLen) return *this;
  return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount >= GetLength()) return *this;
  return CString(m_pchData, nCount);
}

CString CString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  int nLen = GetLength();
  if (nCount >= nLen) return *this;
  return CString(m_pchData + nLen - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const {
  int n = static_cast<int>(std::strspn(m_pchData, pszCharSet ? pszCharSet : ""));
  return Left(n);
}

CString CString::SpanExcluding(const char* pszCharSet) const {
  int n = static_cast<int>(std::strcspn(m_pchData, pszCharSet ? pszCharSet : ""));
  return Left(n);
}

// Returns the next token from iStart and moves iStart past the delimiter that ended it. Runs of
// delimiters give no empty tokens: ",a,,b" split at ',' from 0 returns "a" with iStart 3, then "b"
// with iStart 6. The next call finds 6 beyond the length 5, sets iStart to -1 and returns an empty
// string.
CString CString::Tokenize(const char* pszTokens, int& iStart) const {
  int nLen = GetLength();
  if (iStart >= 0 && iStart < nLen) {
    // Without delimiters the rest is the token, and iStart is left where it was.
    if (pszTokens == nullptr || *pszTokens == 0) return CString(m_pchData + iStart);
    const char* place = m_pchData + iStart;
    int nSkip = static_cast<int>(std::strspn(place, pszTokens));
    if (iStart + nSkip < nLen) {
      int iFrom = iStart + nSkip;
      int nToken = static_cast<int>(std::strcspn(m_pchData + iFrom, pszTokens));
      iStart = iFrom + nToken + 1;
      return Mid(iFrom, nToken);
    }
  }
  iStart = -1;
  return CString();
}

CString& CString::MakeUpper() {
  for (int i = 0; i < GetLength(); i++) m_pchData[i] = AsciiUpper(m_pchData[i]);
  return *this;
}

CString& CString::MakeLower() {
  for (int i = 0; i < GetLength(); i++) m_pchData[i] = AsciiLower(m_pchData[i]);
  return *this;
}

// Reverses the order of characters, not bytes, so each UTF-8 sequence keeps its inner order. For
// the bytes 61 C3 A9, 61 goes to offset 2 and the pair C3 A9 to offset 0.
CString& CString::MakeReverse() {
  int nLen = GetLength();
  if (nLen < 2) return *this;
  std::string out(static_cast<size_t>(nLen), '\0');
  int i = 0;
  while (i < nLen) {
    int n = Utf8CharLen(static_cast<unsigned char>(m_pchData[i]));
    // A sequence cut off at the end of the text is shortened, which keeps both the read and the
    // target offset in range.
    if (i + n > nLen) n = nLen - i;
    std::memcpy(&out[static_cast<size_t>(nLen - i - n)], m_pchData + i, static_cast<size_t>(n));
    i += n;
  }
  std::memcpy(m_pchData, out.data(), static_cast<size_t>(nLen));
  return *this;
}

CString& CString::TrimRight() {
  int n = GetLength();
  while (n > 0 && IsAsciiSpace(m_pchData[n - 1])) n--;
  if (n != GetLength()) SetLengthInternal(n);
  return *this;
}
CString& CString::TrimRight(char chTarget) {
  int n = GetLength();
  while (n > 0 && m_pchData[n - 1] == chTarget) n--;
  if (n != GetLength()) SetLengthInternal(n);
  return *this;
}
CString& CString::TrimRight(const char* pszTargets) {
  int n = GetLength();
  while (n > 0 && InSet(pszTargets, m_pchData[n - 1])) n--;
  if (n != GetLength()) SetLengthInternal(n);
  return *this;
}
CString& CString::TrimLeft() {
  int n = 0;
  while (n < GetLength() && IsAsciiSpace(m_pchData[n])) n++;
  // The leading characters are counted first and removed by one move, not one move per character.
  if (n > 0) Delete(0, n);
  return *this;
}
CString& CString::TrimLeft(char chTarget) {
  int n = 0;
  while (n < GetLength() && m_pchData[n] == chTarget) n++;
  if (n > 0) Delete(0, n);
  return *this;
}
CString& CString::TrimLeft(const char* pszTargets) {
  int n = 0;
  while (n < GetLength() && InSet(pszTargets, m_pchData[n])) n++;
  if (n > 0) Delete(0, n);
  return *this;
}
// The right end goes first, so TrimLeft has fewer bytes to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

int CString::Replace(char chOld, char chNew) {
  int nCount = 0;
  if (chOld == chNew) return 0;
  for (int i = 0; i < GetLength(); i++) {
    if (m_pchData[i] == chOld) {
      m_pchData[i] = chNew;
      nCount++;
    }
  }
  return nCount;
}

// Replaces matches from left to right without overlap and does not search the inserted text again.
// Replacing "aa" by "b" in "aaa" finds one match at 0, continues at 2 and gives "ba". The result
// is built separately, so the scanned text stays unchanged until the end.
int CString::Replace(const char* pszOld, const char* pszNew) {
  int nOld = SafeLen(pszOld);
  // An empty search text would match without moving p forward, and the loop would not end.
  if (nOld == 0 || IsEmpty()) return 0;
  std::string from(pszOld, static_cast<size_t>(nOld));
  std::string to(pszNew ? pszNew : "");
  std::string out;
  int nCount = 0;
  const char* p = m_pchData;
  const char* end = m_pchData + GetLength();
  while (p < end) {
    const char* hit = std::strstr(p, from.c_str());
    if (hit == nullptr) break;
    out.append(p, static_cast<size_t>(hit - p));
    out += to;
    p = hit + nOld;
    nCount++;
  }
  if (nCount == 0) return 0;
  out.append(p, static_cast<size_t>(end - p));
  AssignBytes(out.data(), static_cast<int>(out.size()));
  return nCount;
}

// Compacts in place: j is the write position and does not overtake i. Removing '-' from "a-b-"
// ends with j at 2 and returns 2.
int CString::Remove(char chRemove) {
  int nLen = GetLength();
  int j = 0;
  for (int i = 0; i < nLen; i++) {
    if (m_pchData[i] != chRemove) m_pchData[j++] = m_pchData[i];
  }
  if (j != nLen) SetLengthInternal(j);
  return nLen - j;
}

int CString::Insert(int nIndex, char ch) {
  char s[2] = {ch, 0};
  // A zero character cannot be inserted this way, because the string overload measures its
  // argument up to the first zero.
  if (ch == 0) return GetLength();
  return Insert(nIndex, s);
}

int CString::Insert(int nIndex, const char* psz) {
  int nLen = GetLength();
  if (nIndex < 0) nIndex = 0;
  if (nIndex > nLen) nIndex = nLen;
  int nIns = SafeLen(psz);
  if (nIns == 0) return nLen;
  std::string ins(psz, static_cast<size_t>(nIns));  // psz may point into this string
  Reserve(nLen + nIns, nLen);
  // Opens the gap from the old tail, whose new place may overlap it. Inserting "XY" at 1 in "abcd"
  // moves 3 bytes from offset 1 to 3, giving "aXYbcd" and the returned length 6.
  std::memmove(m_pchData + nIndex + nIns, m_pchData + nIndex, static_cast<size_t>(nLen - nIndex));
  std::memcpy(m_pchData + nIndex, ins.data(), static_cast<size_t>(nIns));
  SetLengthInternal(nLen + nIns);
  return nLen + nIns;
}

int CString::Delete(int nIndex, int nCount) {
  int nLen = GetLength();
  if (nIndex < 0) nIndex = 0;
  if (nCount < 0) nCount = 0;
  if (nIndex >= nLen) return nLen;
  // Compared with what remains rather than by adding nIndex and nCount, which could overflow.
  if (nCount > nLen - nIndex) nCount = nLen - nIndex;
  if (nCount > 0) {
    // The terminator is not moved; SetLengthInternal writes a new one. Delete(1, 2) on "abcdef"
    // moves 3 bytes from offset 3 to 1 and leaves "adef".
    std::memmove(m_pchData + nIndex, m_pchData + nIndex + nCount,
                 static_cast<size_t>(nLen - nIndex - nCount));
    SetLengthInternal(nLen - nCount);
  }
  return GetLength();
}

int CString::Find(char ch, int nStart) const {
  if (nStart < 0) nStart = 0;
  if (nStart >= GetLength()) return -1;
  // The search covers exactly the stored length, so it passes over embedded zeros and does not
  // report the terminator.
  const void* p = std::memchr(m_pchData + nStart, ch, static_cast<size_t>(GetLength() - nStart));
  return p ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}

int CString::Find(const char* pszSub, int nStart) const {
  if (pszSub == nullptr) return -1;
  if (nStart < 0) nStart = 0;
  // Starting exactly at the end is allowed here, unlike in the character search: strstr then
  // begins at the terminator.
  if (nStart > GetLength()) return -1;
  const char* p = std::strstr(m_pchData + nStart, pszSub);
  return p ? static_cast<int>(p - m_pchData) : -1;
}

int CString::ReverseFind(char ch) const {
  for (int i = GetLength() - 1; i >= 0; i--)
    if (m_pchData[i] == ch) return i;
  return -1;
}

int CString::FindOneOf(const char* pszCharSet) const {
  if (pszCharSet == nullptr || *pszCharSet == 0) return -1;
  int n = static_cast<int>(std::strcspn(m_pchData, pszCharSet));
  // When no character matches, strcspn runs to the terminator and n equals the length.
  return n < GetLength() ? n : -1;
}

// Returns writable text with room for the requested length, or for the present text if that is
// longer. The stored length does not follow what the caller writes, so ReleaseBuffer must set it
// afterwards. The pointer lasts until the buffer is replaced or freed.
char* CString::GetBuffer(int nMinBufLength) {
  int nLen = GetLength();
  Reserve(nMinBufLength > nLen ? nMinBufLength : nLen, nLen);
  return m_pchData;
}

char* CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  GetBuffer(nNewLength);
  // The length is set at once, but characters beyond the old text are not filled in here; the
  // caller supplies them.
  SetLengthInternal(nNewLength);
  return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
  if (IsNil(m_pchData)) return;
  int nAlloc = GetAllocLength();
  if (nNewLength < 0) {
    // The search includes the terminator's slot after the last usable character, so text that
    // fills the whole capacity still finds its end.
    const void* z = std::memchr(m_pchData, 0, static_cast<size_t>(nAlloc) + 1);
    nNewLength = static_cast<int>(static_cast<const char*>(z) - m_pchData);
  }
  // A larger length would put the terminator outside the allocation.
  if (nNewLength > nAlloc) nNewLength = nAlloc;
  SetLengthInternal(nNewLength);
}

void CString::FreeExtra() {
  if (IsNil(m_pchData) || GetLength() == GetAllocLength()) return;
  if (IsEmpty()) {
    Empty();
    return;
  }
  // The copy is allocated for the present length, though Reserve's minimum of 15 still applies:
  // length 3 in a capacity of 100 ends with 15. Moving it back frees the large buffer.
  CString copy(m_pchData, GetLength());
  *this = std::move(copy);
}

// Keeps the text and only enlarges; a request within the present capacity changes nothing.
void CString::Preallocate(int nLength) { Reserve(nLength, GetLength()); }

void CString::Truncate(int nNewLength) {
  // Only shortens; a negative or larger length is ignored, and the capacity stays.
  if (nNewLength >= 0 && nNewLength < GetLength()) SetLengthInternal(nNewLength);
}

void CString::SetString(const char* psz, int nLength) {
  if (psz == nullptr || nLength < 0) nLength = 0;
  AssignBytes(psz, nLength);
}

// strcmp must not receive a null pointer, so one is replaced first.
static int CompareStrings(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }

bool operator==(const CString& a, const CString& b) {
  // Compares lengths first and then the bytes, so characters after an embedded zero count. The
  // operators built on CompareStrings stop at the first zero.
  return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), size_t(a.GetLength())) == 0;
}
bool operator==(const CString& a, const char* b) { return CompareStrings(a, b) == 0; }
bool operator==(const char* a, const CString& b) { return CompareStrings(a, b) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return CompareStrings(a, b) != 0; }
bool operator!=(const char* a, const CString& b) { return CompareStrings(a, b) != 0; }
bool operator<(const CString& a, const CString& b) { return CompareStrings(a, b) < 0; }
bool operator<(const CString& a, const char* b) { return CompareStrings(a, b) < 0; }
bool operator<(const char* a, const CString& b) { return CompareStrings(a, b) < 0; }
bool operator>(const CString& a, const CString& b) { return CompareStrings(a, b) > 0; }
bool operator>(const CString& a, const char* b) { return CompareStrings(a, b) > 0; }
bool operator>(const char* a, const CString& b) { return CompareStrings(a, b) > 0; }
bool operator<=(const CString& a, const CString& b) { return CompareStrings(a, b) <= 0; }
bool operator<=(const CString& a, const char* b) { return CompareStrings(a, b) <= 0; }
bool operator<=(const char* a, const CString& b) { return CompareStrings(a, b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return CompareStrings(a, b) >= 0; }
bool operator>=(const CString& a, const char* b) { return CompareStrings(a, b) >= 0; }
bool operator>=(const char* a, const CString& b) { return CompareStrings(a, b) >= 0; }
