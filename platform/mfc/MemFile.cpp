// CMemFile: a growing byte buffer behind the CFile interface.
#include "platform/mfc/MemFile.h"

#include <cstdlib>
#include <cstring>

#include "platform/win/errors.h"

// Keeps the file's bytes in one heap or caller-supplied block. m_nFileSize is the logical length
// and stays within m_nBufferSize, the allocated size, while m_nPosition may lie beyond both after
// a Seek. Write and SetLength call GrowFile before they touch the bytes, so a failed growth leaves
// contents, length and position as they were. m_bAutoDelete decides whether Close frees the block.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Close();
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  m_nGrowBytes = nGrowBytes;
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
  BYTE* p = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  // A later Write starts a new block that belongs to this object, so Close must free it.
  m_bAutoDelete = TRUE;
  return p;
}

BOOL CMemFile::Open(const char*, UINT, CFileException* pError) {
  if (pError) {
    pError->m_cause = CFileException::genericException;
    pError->m_lOsError = ERROR_NOT_SUPPORTED;
  }
  return FALSE;
}

void CMemFile::GrowFile(size_t dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  // Also keeps the rounding below from dividing by zero.
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // At least the next step, and never less than half again the buffer: a file written record by
  // record then costs a few copies of itself, not one per step.
  size_t nNew = m_nBufferSize + m_nBufferSize / 2;
  if (nNew < dwNewLen) nNew = dwNewLen;
  // Rounds up to a whole step: with steps of 1024 and a full 1024-byte buffer, a request for 1025
  // gives 1536, then 2048.
  nNew = (nNew + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
  // The result goes to p first because a failed realloc leaves the old block valid and still owned
  // through m_lpBuffer.
  BYTE* p = static_cast<BYTE*>(std::realloc(m_lpBuffer, nNew));
  if (p == nullptr) AfxThrowMemoryException();
  m_lpBuffer = p;
  m_nBufferSize = nNew;
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom) {
  // Any nFrom other than begin or current counts from the end. The sum is made in 64 bits so that
  // it cannot wrap before the range checks.
  int64_t base = nFrom == begin ? 0 : (nFrom == current ? int64_t(m_nPosition) : int64_t(m_nFileSize));
  int64_t pos = base + lOff;
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
  if (pos > INT32_MAX) AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
  m_nPosition = static_cast<size_t>(pos);
  return static_cast<LONG>(pos);
}

void CMemFile::SetLength(DWORD dwNewLen) {
  if (dwNewLen > m_nBufferSize) GrowFile(dwNewLen);
  // Bytes beyond the old length may be left over from a longer file or fresh from realloc, so they
  // are cleared.
  if (dwNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
  if (dwNewLen < m_nPosition) m_nPosition = dwNewLen;
  m_nFileSize = dwNewLen;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // A position past the end reads nothing; without this test the subtraction below would wrap.
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  size_t n = m_nFileSize - m_nPosition;
  if (n > nCount) n = nCount;
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  size_t end = m_nPosition + nCount;
  if (end > m_nBufferSize) GrowFile(end);
  // Fills the gap left by a Seek past the end: length 10, position 15 and 5 bytes written give
  // zeros at 10 to 14 and length 20.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  if (end > m_nFileSize) m_nFileSize = end;
}

void CMemFile::Close() {
  if (m_lpBuffer && m_bAutoDelete) std::free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}
