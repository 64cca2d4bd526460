// CStdioFile: lines, CR LF translation and the on-disk code page.
#include "platform/mfc/StdioFile.h"

#include <cstring>

#include "platform/win/codec.h"

// Adds line reading and text translation to CFile. In text mode the line functions turn CR LF and
// the disk code page into LF and UTF-8, and WriteString does the reverse; Read and Write translate
// line ends but not the code page. m_pending holds the converted rest of a line that did not fit
// the caller's buffer. The file position is already past that line, so both ReadString overloads
// use m_pending first, and reads, writes, seeks and closing discard it.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(const char* lpszFileName, UINT nOpenFlags) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

BOOL CStdioFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_pending.clear();
  // Text is the default, and typeBinary wins if both type flags are given.
  m_bText = (nOpenFlags & typeBinary) ? FALSE : TRUE;
  return CFile::Open(lpszFileName, nOpenFlags & ~UINT(typeText | typeBinary), pError);
}

bool CStdioFile::ReadRawLine(std::string& line) {
  line.clear();
  char buf[512];
  for (;;) {
    UINT n = CFile::Read(buf, sizeof buf);
    // A last line without LF still counts; false means that nothing was left to read.
    if (n == 0) return !line.empty();
    const void* nl = std::memchr(buf, '\n', n);
    if (nl != nullptr) {
      UINT used = static_cast<UINT>(static_cast<const char*>(nl) - buf) + 1;
      line.append(buf, used);
      // Steps back to the byte after the LF: with 512 bytes read and the LF at index 19, used is
      // 20 and the seek is -492.
      if (used < n) CFile::Seek(-static_cast<LONG>(n - used), current);
      return true;
    }
    line.append(buf, n);
  }
}

std::string CStdioFile::ToMemory(std::string raw) const {
  if (!m_bText) return raw;
  // Drops the CR just before the final LF, so "ab\r\n" becomes "ab\n"; a CR elsewhere stays.
  if (raw.size() >= 2 && raw[raw.size() - 1] == '\n' && raw[raw.size() - 2] == '\r') raw.erase(raw.size() - 2, 1);
  return kes::DiskToUtf8(raw);
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  if (!m_pending.empty()) {
    line.swap(m_pending);
  } else {
    std::string raw;
    if (!ReadRawLine(raw)) {
      rString.Empty();
      return FALSE;
    }
    line = ToMemory(std::move(raw));
  }
  // An empty line thus gives TRUE with an empty string, unlike the end of the file. In binary mode
  // the CR remains.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  rString.SetString(line.data(), static_cast<int>(line.size()));
  return TRUE;
}

char* CStdioFile::ReadString(char* lpsz, UINT nMax) {
  if (lpsz == nullptr || nMax == 0) return nullptr;
  if (m_pending.empty()) {
    std::string raw;
    if (!ReadRawLine(raw)) {
      *lpsz = 0;
      return nullptr;
    }
    m_pending = ToMemory(std::move(raw));
  }
  size_t n = m_pending.size();
  if (n > nMax - 1) {
    // One byte is kept for the terminator. If the first byte left behind is a continuation byte,
    // the cut moves back: with nMax 5 and "abc" before a three-byte character, n goes from 4 to 3.
    n = nMax - 1;
    // Keep whole UTF-8 characters together.
    while (n > 0 && (static_cast<unsigned char>(m_pending[n]) & 0xC0) == 0x80) n--;
    // The buffer cannot hold even one whole character, so it is split to let the caller advance.
    if (n == 0) n = nMax - 1;
  }
  std::memcpy(lpsz, m_pending.data(), n);
  lpsz[n] = 0;
  m_pending.erase(0, n);
  return lpsz;
}

void CStdioFile::WriteString(const char* lpsz) {
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  m_pending.clear();
  if (!m_bText) {
    CFile::Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
    return;
  }
  // Converted before Write adds the CRs; GBK trail bytes start at 0x40, so none can be mistaken
  // for an LF.
  std::string disk = kes::Utf8ToGbk(lpsz);
  Write(disk.data(), static_cast<UINT>(disk.size()));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  m_pending.clear();
  if (!m_bText) return CFile::Read(lpBuf, nCount);
  char* out = static_cast<char*>(lpBuf);
  UINT nOut = 0;
  char buf[512];
  while (nOut < nCount) {
    // A raw byte yields at most one output byte, so this limit keeps out within nCount. Dropped
    // CRs leave room that the next round fills.
    UINT want = nCount - nOut < sizeof buf ? nCount - nOut : static_cast<UINT>(sizeof buf);
    UINT n = CFile::Read(buf, want);
    if (n == 0) break;
    for (UINT i = 0; i < n; i++) {
      if (buf[i] == '\r') {
        if (i + 1 < n) {
          if (buf[i + 1] == '\n') continue;  // CR LF -> LF: the LF comes next
        } else {
          // The CR ends this chunk, so one more byte is read to see whether an LF follows. Any
          // other byte is handed back by the seek, and the CR is kept.
          char next = 0;
          if (CFile::Read(&next, 1) == 1) {
            if (next == '\n') {
              out[nOut++] = '\n';
              continue;
            }
            CFile::Seek(-1, current);
          }
        }
      }
      out[nOut++] = buf[i];
    }
  }
  return nOut;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  m_pending.clear();
  if (!m_bText) {
    CFile::Write(lpBuf, nCount);
    return;
  }
  const char* p = static_cast<const char*>(lpBuf);
  std::string disk;
  disk.reserve(nCount + nCount / 16);
  for (UINT i = 0; i < nCount; i++) {
    // "a\nb" goes out as four bytes, so the disk position can advance by more than nCount.
    if (p[i] == '\n') disk += '\r';
    disk += p[i];
  }
  CFile::Write(disk.data(), static_cast<UINT>(disk.size()));
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom) {
  // Offsets are disk bytes, and current counts from the end of the last line fetched, even if the
  // caller received just part of it.
  m_pending.clear();
  return CFile::Seek(lOff, nFrom);
}

void CStdioFile::Close() {
  m_pending.clear();
  CFile::Close();
}

void CStdioFile::Abort() {
  m_pending.clear();
  CFile::Abort();
}
