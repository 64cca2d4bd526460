// CFile: binary file access through the Windows file functions (paths mapped as they do, share
// modes honoured within the process). Failures throw CFileException, except Open, which reports
// through its CFileException* argument.
#pragma once
#include "platform/mfc/CString.h"
#include "platform/mfc/CTime.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/Object.h"

struct CFileStatus {
  CTime m_ctime;        // creation (status change) time
  CTime m_mtime;        // last modification
  CTime m_atime;        // last access
  LONG m_size;          // bytes
  BYTE m_attribute;     // CFile::Attribute bits
  BYTE m_padding;
  char m_szFullName[MAX_PATH];
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  explicit CFile(HANDLE hFile);
  // Opens the file or throws CFileException.
  CFile(const char* lpszFileName, UINT nOpenFlags);
  ~CFile() override;

  // Share flags: shareCompat and shareExclusive deny every other open, shareDenyWrite other
  // writers, shareDenyRead other readers, shareDenyNone nothing.
  virtual BOOL Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual void SetFilePath(const char* lpszNewName) { m_strFileName = lpszNewName; }

  virtual LONG Seek(LONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
  virtual void SetLength(DWORD dwNewLen);
  virtual DWORD GetLength() const;
  virtual DWORD GetPosition() const;

  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);

  virtual void LockRange(DWORD dwPos, DWORD dwCount) { (void)dwPos; (void)dwCount; }
  virtual void UnlockRange(DWORD dwPos, DWORD dwCount) { (void)dwPos; (void)dwCount; }
  virtual void Abort();
  virtual void Flush();
  virtual void Close();

  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL GetStatus(const char* lpszFileName, CFileStatus& rStatus);
  // Sets the modification time and the read-only attribute (size and creation are left alone).
  static void SetStatus(const char* lpszFileName, const CFileStatus& status);
  // Fails (throws) when the target exists, as on Windows.
  static void Rename(const char* lpszOldName, const char* lpszNewName);
  static void Remove(const char* lpszFileName);

  operator HANDLE() const { return m_hFile; }

  HANDLE m_hFile;

 protected:
  // Throws the CFileException for the thread's last error.
  [[noreturn]] void ThrowLastError() const;

  BOOL m_bCloseOnDelete;
  CString m_strFileName;
};
