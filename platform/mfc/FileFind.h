// CFileFind: lists the files that match a wildcard pattern (through FindFirstFile/FindNextFile).
#pragma once
#include "platform/mfc/CString.h"
#include "platform/mfc/CTime.h"
#include "platform/mfc/Object.h"
#include "platform/win/files.h"

class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
 public:
  CFileFind();
  ~CFileFind() override;

  // Starts a search ("*.*" when null); call FindNextFile before reading the first match.
  virtual BOOL FindFile(const char* pstrName = nullptr, DWORD dwUnused = 0);
  // Moves to the next match; FALSE when this was the last one (it can still be read).
  virtual BOOL FindNextFile();
  void Close();

  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFileURL() const { return "file://" + GetFilePath(); }
  virtual CString GetRoot() const { return m_strRoot; }

  BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
  BOOL GetLastWriteTime(CTime& refTime) const;
  BOOL GetCreationTime(CTime& refTime) const;
  BOOL GetLastAccessTime(CTime& refTime) const;

  BOOL MatchesMask(DWORD dwMask) const;
  virtual BOOL IsDots() const;
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsCompressed() const { return FALSE; }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }

 protected:
  WIN32_FIND_DATA m_found;
  WIN32_FIND_DATA m_next;
  BOOL m_bHaveFound = FALSE;
  BOOL m_bHaveNext = FALSE;
  HANDLE m_hContext = nullptr;
  CString m_strRoot;
};
