// CStdioFile: line-oriented text files. In text mode (the default) lines end in CR LF on disk
// and text is GBK on disk, UTF-8 in memory (a file that is valid UTF-8 is read as it is); in
// binary mode (typeBinary) bytes pass unchanged.
#pragma once
#include <string>

#include "platform/mfc/File.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
 public:
  CStdioFile() = default;
  // Opens the file or throws CFileException.
  CStdioFile(const char* lpszFileName, UINT nOpenFlags);

  BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // The next line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);
  // Up to nMax-1 bytes of the next line, its '\n' kept (as fgets); null at the end of the file.
  virtual char* ReadString(char* lpsz, UINT nMax);
  virtual void WriteString(const char* lpsz);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  LONG Seek(LONG lOff, UINT nFrom) override;
  void Close() override;
  void Abort() override;

 protected:
  // The next line's disk bytes up to and including '\n' (fewer at the end); false at the end.
  bool ReadRawLine(std::string& line);
  // One disk line made into memory text: CR LF -> LF in text mode, GBK -> UTF-8.
  std::string ToMemory(std::string raw) const;

  BOOL m_bText = TRUE;
  std::string m_pending;  // rest of a line that ReadString(char*, n) could not hand out yet
};
