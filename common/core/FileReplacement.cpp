#include "common/core/FileReplacement.h"

#include "platform/win/replace_file.h"
#include "platform/win/win32.h"

CFileReplacement::CFileReplacement(LPCTSTR file) : m_file(file) {
  kes::RemoveStaleTemporaries(kes::MapPath(file));
  m_temp.Format("%s.~%lu", file, static_cast<unsigned long>(GetCurrentProcessId()));
}

CFileReplacement::~CFileReplacement() {
  if (!m_bCommitted) DeleteFile(m_temp);
}

BOOL CFileReplacement::Commit(bool backup) {
  if (backup && GetFileAttributes(m_file) != INVALID_FILE_ATTRIBUTES) {
    CFileReplacement bak(m_file + ".bak");
    if (!CopyFile(m_file, bak.TempName(), FALSE) || !bak.Commit(false)) return FALSE;
  }
  if (!MoveFileEx(m_temp, m_file, MOVEFILE_REPLACE_EXISTING)) return FALSE;
  m_bCommitted = true;
  return TRUE;
}

BOOL WriteReplacingFile(LPCTSTR fileName, bool backup, const std::function<int(CFile&)>& write) {
  CFileReplacement replacement(fileName);
  CFile file;
  if (!file.Open(replacement.TempName(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) return FALSE;
  int written = write(file);
  try {
    if (written) file.Flush();
  } catch (CException* e) {
    e->Delete();
    written = 0;
  }
  file.Close();
  return written && replacement.Commit(backup);
}
