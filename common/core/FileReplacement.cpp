#include "common/core/FileReplacement.h"

#include <errno.h>

#include "platform/win/file_failures.h"
#include "platform/win/replace_file.h"
#include "platform/win/win32.h"

CFileReplacement::CFileReplacement(LPCTSTR file) : m_file(file) {
  kes::RemoveStaleTemporaries(kes::MapPath(file));
  m_temp.Format("%s.~%lu", file, static_cast<unsigned long>(GetCurrentProcessId()));
}

CFileReplacement::~CFileReplacement() {
  // Removing the temporary file is cleanup: errno keeps the reason of the failure before it.
  const int err = errno;
  if (!m_bCommitted) DeleteFile(m_temp);
  errno = err;
}

BOOL CFileReplacement::PutInPlace(bool backup) {
  // A read-only file is kept, as the attribute asks: the new file would replace it by name.
  if (kes::IsReadOnlyFile(kes::MapPath(static_cast<LPCTSTR>(m_file)))) {
    errno = EACCES;
    return FALSE;
  }
  if (backup && GetFileAttributes(m_file) != INVALID_FILE_ATTRIBUTES) {
    int err = 0;
    {
      CFileReplacement bak(m_file + ".bak");
      if (!CopyFile(m_file, bak.TempName(), FALSE) || !bak.PutInPlace(false)) err = errno != 0 ? errno : EIO;
    }
    if (err != 0) {
      errno = err;
      return FALSE;
    }
  }
  if (!MoveFileEx(m_temp, m_file, MOVEFILE_REPLACE_EXISTING)) return FALSE;
  m_bCommitted = true;
  return TRUE;
}

BOOL CFileReplacement::Commit(bool backup) {
  if (PutInPlace(backup)) return TRUE;
  ReportFailure();
  return FALSE;
}

void CFileReplacement::ReportFailure(int err) {
  if (m_bReported) return;
  m_bReported = true;
  m_reason = kes::SaveFailureReason((LPCTSTR)m_file, err);
  kes::ReportFailedSave((LPCTSTR)m_file, m_reason);
}

void CFileReplacement::ReportFailure() { ReportFailure(errno); }

namespace {
// The temporary file, remembering the first write that failed and why: a writer may catch the
// exception and only return 0.
class CWatchedFile : public CFile {
 public:
  void Write(const void* lpBuf, UINT nCount) override {
    try {
      CFile::Write(lpBuf, nCount);
    } catch (CException*) {
      Failed(errno);
      throw;
    }
  }
  void Failed(int err) {
    if (m_nError == 0) m_nError = err != 0 ? err : EIO;
  }
  int Error() const { return m_nError; }

 private:
  int m_nError = 0;
};
}  // namespace

BOOL WriteReplacingFile(LPCTSTR fileName, bool backup, const std::function<int(CFile&)>& write) {
  CFileReplacement replacement(fileName);
  CWatchedFile file;
  if (!file.Open(replacement.TempName(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
    replacement.ReportFailure();
    return FALSE;
  }
  int written = 0;
  try {
    written = write(file);
    if (written) file.Flush();
  } catch (CException* e) {
    e->Delete();
    file.Failed(errno);
    written = 0;
  }
  try {
    file.Close();
  } catch (CException* e) {
    e->Delete();
    file.Failed(errno);
  }
  if (file.Error() != 0) {
    replacement.ReportFailure(file.Error());
    return FALSE;
  }
  return written && replacement.Commit(backup);
}
