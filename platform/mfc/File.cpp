// CFile over the Windows file functions.
#include "platform/mfc/File.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <utime.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/win/errors.h"
#include "platform/win/files.h"
#include "platform/win/handles.h"
#include "platform/win/paths.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The name after the last '\' or '/'.
CString NamePart(const CString& path) {
  // The scan also stops at a colon, so "C:a.txt" gives "a.txt". Without any separator i ends at -1
  // and Mid(0) returns the whole path; a path that ends in a separator gives an empty name.
  int i = path.GetLength() - 1;
  while (i >= 0 && path[i] != '\\' && path[i] != '/' && path[i] != ':') i--;
  return path.Mid(i + 1);
}

BOOL StatusFromStat(const struct stat& st, const char* fullName, CFileStatus& rStatus) {
  rStatus.m_ctime = CTime(static_cast<int64_t>(st.st_ctime));
  rStatus.m_mtime = CTime(static_cast<int64_t>(st.st_mtime));
  rStatus.m_atime = CTime(static_cast<int64_t>(st.st_atime));
  rStatus.m_size = static_cast<LONG>(st.st_size);
  BYTE attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= CFile::directory;
  // Only the owner's write bit decides; it is also the bit that SetStatus sets to make a file
  // writable again.
  if (!(st.st_mode & S_IWUSR)) attr |= CFile::readOnly;
  // Only a writable file that is not a directory gets here with attr still 0, so archive never
  // appears together with the other two.
  if (!S_ISDIR(st.st_mode) && attr == 0) attr = CFile::archive;
  rStatus.m_attribute = attr;
  rStatus.m_padding = 0;
  // A longer name is cut to MAX_PATH - 1 characters, and the next line supplies the terminator
  // strncpy may have left out.
  std::strncpy(rStatus.m_szFullName, fullName ? fullName : "", MAX_PATH - 1);
  rStatus.m_szFullName[MAX_PATH - 1] = 0;
  return TRUE;
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// Wraps a handle without owning it: the destructor leaves it open, though an explicit Close() or
// Abort() does close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// The exception on the stack only collects the details from Open. They are copied into a heap
// exception, since handlers free what they catch.
CFile::CFile(const char* lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
  // Abort and not Close, because Close can throw and a destructor must not.
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

// A handle still held is closed first, without reporting errors. On failure the result is FALSE,
// the object stays closed, and pError, when given, receives the system code, the cause and the
// name.
BOOL CFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != hFileNull) Abort();
  m_strFileName = lpszFileName;
  DWORD access = 0;
  switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
  }
  DWORD share = 0;
  // The flags say what others are denied, while Windows wants what they are allowed:
  // shareDenyWrite therefore becomes FILE_SHARE_READ.
  switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;  // shareCompat, shareExclusive
  }
  DWORD disposition = OPEN_EXISTING;
  // modeCreate alone empties an existing file; with modeNoTruncate the contents are kept. Without
  // modeCreate the file must exist, and modeNoTruncate has no effect.
  if (nOpenFlags & modeCreate) disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  HANDLE h = ::CreateFile(lpszFileName, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // Read at once, before another system call can replace the code.
    LONG err = static_cast<LONG>(::GetLastError());
    if (pError) {
      pError->m_lOsError = err;
      pError->m_cause = CFileException::OsErrorToException(err);
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

void CFile::ThrowLastError() const {
  CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

CString CFile::GetFileName() const { return NamePart(m_strFileName); }

// Cuts at the last dot only, so "a.tar.gz" gives "a.tar". A dot in first place does not count, and
// ".profile" stays whole.
CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  DWORD pos = ::SetFilePointer(m_hFile, lOff, nullptr, nFrom);
  if (pos == INVALID_SET_FILE_POINTER) {
    // Replaces the system's own code, so a failed seek is always reported as badSeek.
    SetLastError(ERROR_NEGATIVE_SEEK);
    ThrowLastError();
  }
  return static_cast<LONG>(pos);
}

DWORD CFile::GetPosition() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  // Moving by 0 bytes from the current place changes nothing and returns the position.
  DWORD pos = ::SetFilePointer(m_hFile, 0, nullptr, FILE_CURRENT);
  if (pos == INVALID_SET_FILE_POINTER) ThrowLastError();
  return pos;
}

DWORD CFile::GetLength() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(m_hFile, &size)) ThrowLastError();
  return static_cast<DWORD>(size.QuadPart);
}

// SetEndOfFile cuts or extends the file at the file pointer, so the pointer must move first. It
// stays at the new end afterwards.
void CFile::SetLength(DWORD dwNewLen) {
  Seek(static_cast<LONG>(dwNewLen), begin);
  if (!::SetEndOfFile(m_hFile)) ThrowLastError();
}

// Returns the number of bytes actually read; fewer than nCount, or 0 at the end of the file, is
// not an error. A count of 0 returns before the handle is checked, so it succeeds on a closed file
// too.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  DWORD nRead = 0;
  if (!::ReadFile(m_hFile, lpBuf, nCount, &nRead, nullptr)) ThrowLastError();
  return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  DWORD nWritten = 0;
  if (!::WriteFile(m_hFile, lpBuf, nCount, &nWritten, nullptr)) ThrowLastError();
  // A short write that the system did not report as an error is taken to mean a full disk.
  if (nWritten != nCount) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (!::FlushFileBuffers(m_hFile)) ThrowLastError();
}

// The handle is forgotten before any error is thrown, so the object counts as closed even then and
// the destructor does not close it a second time.
void CFile::Close() {
  BOOL bError = FALSE;
  if (m_hFile != hFileNull) bError = !::CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (bError) ThrowLastError();
}

void CFile::Abort() {
  // The cleanup after a failure: errno keeps the failure's reason for whoever tells it.
  const int err = errno;
  if (m_hFile != hFileNull) ::CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  errno = err;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  int fd = kes::FileDescriptorOf(m_hFile);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return FALSE;
  return StatusFromStat(st, m_strFileName, rStatus);
}

// The status carries the name as the caller gave it, not the mapped path used for stat.
BOOL CFile::GetStatus(const char* lpszFileName, CFileStatus& rStatus) {
  if (lpszFileName == nullptr) return FALSE;
  std::string path = kes::MapPath(lpszFileName);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return FALSE;
  return StatusFromStat(st, lpszFileName, rStatus);
}

void CFile::SetStatus(const char* lpszFileName, const CFileStatus& status) {
  std::string path = kes::MapPath(lpszFileName);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) CFileException::ThrowErrno(errno, lpszFileName);
  // A modification time of 0 leaves both file times as they are.
  if (status.m_mtime.GetTime() != 0) {
    struct timeval tv[2];
    // utimes sets both times at once, so a missing access time is filled with the file's current
    // one.
    tv[0].tv_sec = status.m_atime.GetTime() != 0 ? static_cast<time_t>(status.m_atime.GetTime()) : st.st_atime;
    tv[0].tv_usec = 0;
    tv[1].tv_sec = static_cast<time_t>(status.m_mtime.GetTime());
    tv[1].tv_usec = 0;
    if (utimes(path.c_str(), tv) != 0) CFileException::ThrowErrno(errno, lpszFileName);
  }
  // Keeps the permission bits and drops the file type. Setting readOnly removes write permission
  // for everyone, 0644 to 0444; clearing it gives write permission back to the owner only, so 0444
  // becomes 0644 and 0664 is not restored.
  mode_t mode = st.st_mode & 07777;
  mode_t want = (status.m_attribute & readOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  if (want != mode && chmod(path.c_str(), want) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}

// On failure the exception names the old file, even if the new name was the cause.
void CFile::Rename(const char* lpszOldName, const char* lpszNewName) {
  if (!::MoveFile(lpszOldName, lpszNewName))
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszOldName);
}

void CFile::Remove(const char* lpszFileName) {
  if (!::DeleteFile(lpszFileName))
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
}
