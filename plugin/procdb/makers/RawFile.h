// CRawFile: one buffered binary file stream, closed by the destructor. Reads and writes move
// whole blocks and say whether the whole block moved.
#pragma once
#include <cstdio>
#include <string>

#include "platform/win/types.h"

class CRawFile {
 public:
  CRawFile() = default;
  ~CRawFile();
  CRawFile(const CRawFile&) = delete;
  CRawFile& operator=(const CRawFile&) = delete;

  // Opens the (Windows-style) path with a stdio mode such as "rb+" or "wb".
  bool Open(const std::string& path, const char* mode);
  void Close();
  bool Is_Open() const { return m_pFile != nullptr; }
  // TRUE only when all length bytes were transferred.
  bool Read(void* buffer, size_t length);
  bool Write(const void* buffer, size_t length);
  // 0 on success, as fseek; non-zero when closed.
  int Seek(long offset, int origin);
  long Tell() const;
  // Length of the file when it was opened (0 when closed).
  long Size() const { return m_pFile ? m_lSize : 0; }
  // Bytes from the position to the end of the file.
  long Remaining() const { return Size() - Tell(); }
  // Closes the stream and reports whether everything written reached the file.
  bool Close_Checked();

 private:
  FILE* m_pFile = nullptr;
  long m_lSize = 0;
};
