// The class library's exceptions. They are thrown as pointers (throw new CFileException...) and
// freed with e->Delete(); the TRY/CATCH macros map onto C++ try/catch.
#pragma once
#include <exception>

#include "platform/mfc/CString.h"
#include "platform/mfc/Object.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException();
  explicit CException(BOOL bAutoDelete);
  ~CException() override;
  // Frees a heap exception; a stack (non-auto-delete) exception is left alone.
  void Delete();
  // The message text for this exception; FALSE when there is none.
  virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr);

  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;
  BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;
};

class CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  CInvalidArgException() = default;
};

class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    generic = genericException
  };
  explicit CFileException(int cause = none, LONG lOsError = -1, const char* lpszArchiveName = nullptr);

  // Throws for a Windows error code or an errno value.
  [[noreturn]] static void ThrowOsError(LONG lOsError, const char* lpszFileName = nullptr);
  [[noreturn]] static void ThrowErrno(int nErrno, const char* lpszFileName = nullptr);
  static int OsErrorToException(LONG lOsError);
  static int ErrnoToException(int nErrno);
  // The Windows error code (ERROR_FILE_NOT_FOUND ...) closest to an errno value.
  static LONG ErrnoToOsError(int nErrno);

  BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
    bufferFull,
    generic = genericException
  };
  explicit CArchiveException(int cause = none, const char* lpszArchiveName = nullptr);
  BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, const char* lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* lpszArchiveName = nullptr);

// True while the exception object at this address exists (used by the CATCH macros so an
// exception deleted inside the block is not freed twice).
BOOL AfxIsLiveException(const CException* e);

// Frees the caught exception when its CATCH block ends, unless the block throws (THROW_LAST,
// THROW or any other throw leaves it to the next handler).
class AfxCatchGuard {
 public:
  explicit AfxCatchGuard(CException* e) : m_e(e), m_nUncaught(std::uncaught_exceptions()) {}
  ~AfxCatchGuard() {
    if (std::uncaught_exceptions() <= m_nUncaught && AfxIsLiveException(m_e)) m_e->Delete();
  }
  AfxCatchGuard(const AfxCatchGuard&) = delete;
  AfxCatchGuard& operator=(const AfxCatchGuard&) = delete;

 private:
  CException* m_e;
  int m_nUncaught;
};

#define TRY try
#define CATCH(class_name, e) \
  catch (class_name * e) {   \
    AfxCatchGuard _afxCatchGuard(e);
#define AND_CATCH(class_name, e) \
  }                              \
  catch (class_name * e) {       \
    AfxCatchGuard _afxCatchGuard(e);
#define END_CATCH }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL }
#define END_TRY }
#define THROW(e) throw e
#define THROW_LAST() throw
