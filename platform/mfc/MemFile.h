// CMemFile: a file in memory whose buffer grows in whole steps of nGrowBytes, by half again at
// least. Writing past the end of a buffer that may not grow throws CMemoryException, as the class
// library does.
#pragma once
#include "platform/mfc/File.h"

class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Uses lpBuffer (from malloc when it may grow) as the file; see Attach.
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // With nGrowBytes 0 the file is the buffer's bytes (length nBufferSize) and cannot grow;
  // otherwise the file starts empty and the buffer grows with realloc.
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the buffer to the caller (free it with free()) and empties the file.
  BYTE* Detach();

  BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  LONG Seek(LONG lOff, UINT nFrom) override;
  void SetLength(DWORD dwNewLen) override;
  DWORD GetLength() const override { return static_cast<DWORD>(m_nFileSize); }
  DWORD GetPosition() const override { return static_cast<DWORD>(m_nPosition); }
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Abort() override { Close(); }
  void Flush() override {}
  void Close() override;

 protected:
  void GrowFile(size_t dwNewLen);

  UINT m_nGrowBytes;
  size_t m_nPosition = 0;
  size_t m_nBufferSize = 0;
  size_t m_nFileSize = 0;
  BYTE* m_lpBuffer = nullptr;
  BOOL m_bAutoDelete = TRUE;
};
