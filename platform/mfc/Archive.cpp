// CArchive: buffering, plain values, strings and counts.
#include "platform/mfc/Archive.h"

#include <cstring>

#include "platform/win/codec.h"

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode) {
  (void)lpBuf;  // the archive keeps its own buffer
  // Raising the size before the cast also catches negative values, which would become huge as
  // unsigned.
  if (nBufSize < 128) nBufSize = 128;
  m_nBufSize = static_cast<UINT>(nBufSize);
  m_buf.reset(new BYTE[m_nBufSize]);
  // Loading starts with no valid bytes, so the first read goes to the file; storing may fill the
  // whole buffer.
  m_nBufMax = IsStoring() ? m_nBufSize : 0;
  if (pFile) m_strFileName = pFile->GetFilePath();
  // Entry 0 lets ReadObjectImpl resolve tag 0 to a null pointer without a special case, and keeps
  // the table's size in step with m_nMapCount, which starts at 1.
  m_loadArray.push_back({nullptr, false});
}

// With bNoFlushOnDelete, bytes still buffered are dropped. A caller that must learn of write
// errors has to call Close itself, because a CException raised here is swallowed rather than let
// out of a destructor.
CArchive::~CArchive() {
  if (m_bClosed || (m_nMode & bNoFlushOnDelete)) return;
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  }
}

void CArchive::Fail(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

// Called before a number is handed out. The limit keeps indexes clear of the dwBigClassTag bit,
// which tells classes from objects.
void CArchive::CheckCount() const {
  if (m_nMapCount >= nMaxMapCount) Fail(CArchiveException::badIndex);
}

CArchive& CArchive::Put(const void* p, UINT n) {
  if (!IsStoring()) Fail(CArchiveException::readOnly);
  // Flushing before the direct write below keeps the bytes in order. With a 4096-byte buffer
  // holding 4000, a 200-byte value is flushed around and copied to offset 0, while a 5000-byte
  // block goes straight to the file after the flush.
  if (m_nBufCur + n > m_nBufMax) Flush();
  if (n > m_nBufMax - m_nBufCur) {
    m_pFile->Write(p, n);
    return *this;
  }
  std::memcpy(&m_buf[m_nBufCur], p, n);
  m_nBufCur += n;
  return *this;
}

// Unread bytes move to the front and the file is read in behind them. With 3 bytes left and 8
// needed, the 3 go to offset 0 and reading continues at offset 3 until at least 8 are there, as
// one file read may return fewer than asked.
void CArchive::FillBuffer(UINT nNeeded) {
  UINT nLeft = m_nBufMax - m_nBufCur;
  if (nLeft >= nNeeded) return;
  if (nNeeded > m_nBufSize) {
    std::unique_ptr<BYTE[]> larger(new BYTE[nNeeded]);
    if (nLeft > 0) std::memcpy(larger.get(), &m_buf[m_nBufCur], nLeft);
    m_buf = std::move(larger);
    m_nBufSize = nNeeded;
    // The unread bytes already sit at the front of the new buffer, so the move below must start
    // from 0.
    m_nBufCur = 0;
  }
  if (nLeft > 0) std::memmove(&m_buf[0], &m_buf[m_nBufCur], nLeft);
  m_nBufCur = 0;
  m_nBufMax = nLeft;
  while (m_nBufMax < nNeeded) {
    UINT n = m_pFile ? m_pFile->Read(&m_buf[m_nBufMax], m_nBufSize - m_nBufMax) : 0;
    if (n == 0) Fail(CArchiveException::endOfFile);
    m_nBufMax += n;
  }
}

CArchive& CArchive::Get(void* p, UINT n) {
  if (!IsLoading()) Fail(CArchiveException::writeOnly);
  // Throws before anything is copied, so the target keeps its old value when the data ends early.
  FillBuffer(n);
  std::memcpy(p, &m_buf[m_nBufCur], n);
  m_nBufCur += n;
  return *this;
}

// Unlike Get, this returns a short count at the end of the data instead of throwing, so callers
// must compare it with what they asked for. It never enlarges the buffer, but empties and refills
// it as often as needed.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (!IsLoading()) Fail(CArchiveException::writeOnly);
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT nDone = 0;
  while (nDone < nMax) {
    if (m_nBufCur == m_nBufMax) {
      m_nBufCur = 0;
      m_nBufMax = m_pFile ? m_pFile->Read(&m_buf[0], m_nBufSize) : 0;
      if (m_nBufMax == 0) break;
    }
    UINT n = m_nBufMax - m_nBufCur;
    if (n > nMax - nDone) n = nMax - nDone;
    std::memcpy(out + nDone, &m_buf[m_nBufCur], n);
    m_nBufCur += n;
    nDone += n;
  }
  return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax) { Put(lpBuf, nMax); }

void CArchive::Flush() {
  if (IsStoring()) {
    if (m_nBufCur > 0 && m_pFile) m_pFile->Write(&m_buf[0], m_nBufCur);
    m_nBufCur = 0;
    m_nBufMax = m_nBufSize;
  } else if (m_nBufMax != m_nBufCur && m_pFile) {
    // Give back the bytes read ahead, so the file stands just after what was used.
    m_pFile->Seek(-static_cast<LONG>(m_nBufMax - m_nBufCur), CFile::current);
    // Marks the buffer empty, so the next read fetches the returned bytes from the file again.
    m_nBufCur = m_nBufMax = 0;
  }
}

void CArchive::Close() {
  if (m_bClosed) return;
  // Set before the flush, so that if Flush throws, the destructor does not try a second time. The
  // CFile is only let go here, not closed.
  m_bClosed = TRUE;
  Flush();
  m_pFile = nullptr;
}

// Drops buffered output unwritten and, when loading, does not move the file back over bytes read
// ahead.
void CArchive::Abort() {
  m_bClosed = TRUE;
  m_pFile = nullptr;
}

CArchive& CArchive::operator>>(bool& b) {
  BYTE by = 0;
  *this >> by;
  b = by != 0;
  return *this;
}

void CArchive::WriteCount(DWORD dwCount) {
  // 0xFFFF itself needs the long form, since that WORD is the escape: 65534 takes 2 bytes, 65535
  // takes 6.
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
  } else {
    *this << static_cast<WORD>(0xFFFF);
    *this << dwCount;
  }
}

DWORD CArchive::ReadCount() {
  WORD wCount;
  *this >> wCount;
  if (wCount != 0xFFFF) return wCount;
  DWORD dwCount;
  *this >> dwCount;
  return dwCount;
}

// Strings: the length of the GBK bytes, as a BYTE below 255, else 0xFF and a WORD below 0xFFFE,
// else 0xFF, 0xFFFF and a DWORD; then the bytes.
CArchive& CArchive::operator<<(const CString& s) {
  // The prefix counts converted bytes, so the conversion has to come first: two Chinese characters
  // are 6 bytes in UTF-8 but 4 in GBK.
  std::string disk = kes::Utf8ToGbk(std::string_view(s.GetString(), static_cast<size_t>(s.GetLength())));
  size_t n = disk.size();
  // A length of 300 is written as FF 2C 01. The WORD form stops below 0xFFFE because operator>>
  // takes that value as the UTF-16 mark.
  if (n < 255) {
    *this << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  }
  Write(disk.data(), static_cast<UINT>(n));
  return *this;
}

namespace {

// UTF-16LE code units to UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(const std::vector<uint16_t>& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); i++) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // For example D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      i++;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    kes::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

CArchive& CArchive::operator>>(CString& s) {
  // The length prefix; 0xFF 0xFFFE marks a UTF-16 string whose own length follows.
  bool bWide = false;
  // 64 bits wide, so that doubling a DWORD length for UTF-16 cannot wrap.
  uint64_t nLen = 0;
  for (;;) {
    BYTE bLen;
    *this >> bLen;
    if (bLen < 0xFF) {
      nLen = bLen;
      break;
    }
    WORD wLen;
    *this >> wLen;
    if (wLen == 0xFFFE) {
      // A second mark is refused, so the loop runs at most twice.
      if (bWide) Fail(CArchiveException::genericException);
      bWide = true;
      continue;
    }
    if (wLen < 0xFFFF) {
      nLen = wLen;
      break;
    }
    DWORD dwLen;
    *this >> dwLen;
    nLen = dwLen;
    break;
  }
  // Read in pieces so a corrupt length runs into the end of the data, not into memory.
  uint64_t nBytes = bWide ? nLen * 2 : nLen;
  std::string raw;
  char chunk[4096];
  while (raw.size() < nBytes) {
    UINT want = static_cast<UINT>(nBytes - raw.size() < sizeof chunk ? nBytes - raw.size() : sizeof chunk);
    if (Read(chunk, want) != want) Fail(CArchiveException::endOfFile);
    raw.append(chunk, want);
  }
  std::string text;
  if (bWide) {
    // Allocated only after all the bytes have arrived, so its size is bounded by data that really
    // exists.
    std::vector<uint16_t> units(static_cast<size_t>(nLen));
    std::memcpy(units.data(), raw.data(), raw.size());
    text = Utf16ToUtf8(units);
  } else {
    text = kes::DiskToUtf8(raw);
  }
  s.SetString(text.data(), static_cast<int>(text.size()));
  return *this;
}

// Adds no line end of its own: the caller's '\n' is what becomes "\r\n". A null pointer writes
// nothing.
void CArchive::WriteString(const char* lpsz) {
  if (lpsz == nullptr) return;
  std::string disk = kes::Utf8ToGbk(lpsz);
  std::string out;
  for (char c : disk) {
    if (c == '\n') out += '\r';
    out += c;
  }
  Write(out.data(), static_cast<UINT>(out.size()));
}

char* CArchive::ReadString(char* lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax == 0) return nullptr;
  std::string raw;
  char c;
  bool any = false;
  // Leaves room for the terminator: nMax 10 takes at most 9 bytes, and the rest of a longer line
  // stays for the next call.
  while (raw.size() + 1 < nMax && Read(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    raw += c;
  }
  if (!any) return nullptr;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  std::string text = kes::DiskToUtf8(raw);
  // Limited again because UTF-8 text can be longer than the GBK bytes it came from.
  size_t n = text.size() < nMax - 1 ? text.size() : nMax - 1;
  std::memcpy(lpsz, text.data(), n);
  lpsz[n] = 0;
  return lpsz;
}

BOOL CArchive::ReadString(CString& rString) {
  std::string raw;
  char c;
  bool any = false;
  while (Read(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    raw += c;
  }
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  std::string text = kes::DiskToUtf8(raw);
  rString.SetString(text.data(), static_cast<int>(text.size()));
  // An empty line gives TRUE and an empty string; FALSE means that no byte was left. A last line
  // without '\n' still counts.
  return any ? TRUE : FALSE;
}
