// A file written under a temporary name beside its final one and put in place by Commit, so that
// a reader finds the previous file or the whole new one, never a part, and a failed write leaves
// the previous file as it was.
#pragma once
#include <functional>

#include "platform/mfc/mfc.h"

class CFileReplacement {
 public:
  explicit CFileReplacement(LPCTSTR file);
  // Until committed, the temporary file is removed (its CFile must be closed by then).
  ~CFileReplacement();
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;

  LPCTSTR TempName() const { return m_temp; }
  LPCTSTR FileName() const { return m_file; }
  // With backup, the previous file is first kept as "<file>.bak" (a whole copy put in place by a
  // rename, replacing an older backup); then the new file is renamed over the previous one.
  // FALSE leaves the previous file as it was.
  BOOL Commit(bool backup);

 private:
  CString m_file, m_temp;
  bool m_bCommitted = false;
};

// Creates the file under its temporary name, lets write fill it (1 on success), flushes and
// closes it and puts it in place (with backup as Commit). FALSE, with the previous file as it
// was, when the file cannot be created, write returns 0 or the file cannot be flushed.
BOOL WriteReplacingFile(LPCTSTR fileName, bool backup, const std::function<int(CFile&)>& write);
