// Exceptions: life-time tracking, causes, messages, the AfxThrow functions.
#include "platform/mfc/Exceptions.h"

#include "platform/win/errors.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {
// Built on first use, so an exception created while another file's statics are being initialised
// still finds a working mutex.
std::mutex& LiveMutex() {
  static std::mutex m;
  return m;
}
// Never freed: exceptions may end during static destruction.
std::unordered_set<const CException*>& LiveSet() {
  static auto* s = new std::unordered_set<const CException*>;
  return *s;
}

// The copy stops at nMaxError - 1 characters and the last byte is set by hand, because strncpy
// adds no terminator when the text fills the space. With nMaxError 4, "Out of memory." becomes
// "Out" and the result is still TRUE. strncpy also zero-fills the rest, so the buffer must really
// hold nMaxError bytes.
BOOL CopyMessage(const char* text, char* lpszError, UINT nMaxError) {
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  std::strncpy(lpszError, text, nMaxError - 1);
  lpszError[nMaxError - 1] = 0;
  return TRUE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

CException::CException() : CException(TRUE) {}

// Records the address for AfxIsLiveException. An object on the stack that may have Delete() called
// on it must pass FALSE here, or Delete() would free memory that is not on the heap.
CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  LiveSet().insert(this);
}

// Taking the address out is what stops AfxCatchGuard from freeing an exception that its CATCH
// block already deleted.
CException::~CException() {
  std::lock_guard<std::mutex> lock(LiveMutex());
  LiveSet().erase(this);
}

// Looks up the address only and never dereferences e, so a pointer to an exception that is already
// gone may be passed.
BOOL AfxIsLiveException(const CException* e) {
  std::lock_guard<std::mutex> lock(LiveMutex());
  return LiveSet().count(e) != 0;
}

// The object may no longer exist after this call, so the caller must not touch it again.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// The base class has no text. It still empties the buffer and clears the help context, so a caller
// who ignores the FALSE does not show old contents.
BOOL CException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError) *lpszError = 0;
  return FALSE;
}

BOOL CMemoryException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("Out of memory.", lpszError, nMaxError);
}

CFileException::CFileException(int cause, LONG lOsError, const char* lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

// Several system codes fold into one cause: an existing file, for instance, counts as
// accessDenied. The exact code survives only in m_lOsError. Codes not listed become
// genericException.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: case ERROR_FILE_EXISTS: case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case 16 /* ERROR_CURRENT_DIRECTORY */: case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_IO_DEVICE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL: case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

// Zero is kept apart so that "no error" stays 0, which OsErrorToException maps to none.
LONG CFileException::ErrnoToOsError(int nErrno) {
  return nErrno == 0 ? 0 : static_cast<LONG>(kes::ErrorFromErrno(nErrno));
}

// Goes by way of the Windows code, so the cause and the m_lOsError that ThrowErrno reports agree.
int CFileException::ErrnoToException(int nErrno) { return OsErrorToException(ErrnoToOsError(nErrno)); }

// Must not return, so a code of 0 throws as well, with cause none and the text "No error
// occurred."
void CFileException::ThrowOsError(LONG lOsError, const char* lpszFileName) {
  if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
  AfxThrowFileException(none, lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, const char* lpszFileName) {
  AfxThrowFileException(ErrnoToException(nErrno), ErrnoToOsError(nErrno), lpszFileName);
}

BOOL CFileException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) {
  // Indexed by the cause enum of CFileException, from none (0) to endOfFile (14); a new cause
  // needs its text at the same position. diskFull, for example, is 13.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while accessing %1.",
      "%1 was not found.",
      "%1 contains an incorrect path.",
      "%1 could not be opened because there are too many open files.",
      "Access to %1 was denied.",
      "An incorrect file handle was associated with %1.",
      "%1 could not be removed because it is the current directory.",
      "%1 could not be created because the directory is full.",
      "Seek failed on %1.",
      "A hardware I/O error was reported while accessing %1.",
      "A sharing violation occurred while accessing %1.",
      "A locking violation occurred while accessing %1.",
      "Disk full while accessing %1.",
      "An attempt was made to access %1 past its end.",
  };
  if (pnHelpContext) *pnHelpContext = 0;
  // m_cause is a public int and may hold anything; a value outside the table falls back to entry
  // 1, the general text.
  int i = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
  CString text;
  // Points into m_strFileName, so that string must stay unchanged until the text has been
  // formatted. The address of name then serves as a list of one string, for %1.
  const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString();
  AfxFormatStrings(text, kTexts[i], &name, 1);
  return CopyMessage(text, lpszError, nMaxError);
}

CArchiveException::CArchiveException(int cause, const char* lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) {
  // Indexed by the cause enum of CArchiveException, whose numbering differs from that of
  // CFileException: endOfFile is 3 here and 14 there.
  static const char* const kTexts[] = {
      "No error occurred.",
      "An unexpected error occurred while accessing %1.",
      "An attempt was made to write to %1 while it was open for reading.",
      "An attempt was made to access %1 past its end.",
      "An attempt was made to read from %1 while it was open for writing.",
      "%1 has a bad format.",
      "%1 contained an unexpected object.",
      "%1 contains an incorrect schema.",
      "The archive buffer of %1 is full.",
  };
  if (pnHelpContext) *pnHelpContext = 0;
  int i = (m_cause >= 0 && m_cause <= bufferFull) ? m_cause : genericException;
  CString text;
  const char* name = m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString();
  AfxFormatStrings(text, kTexts[i], &name, 1);
  return CopyMessage(text, lpszError, nMaxError);
}

// These functions throw heap objects built with auto-delete on, so a handler frees them with
// Delete(), as AfxCatchGuard does.
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowFileException(int cause, LONG lOsError, const char* lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
void AfxThrowArchiveException(int cause, const char* lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
