// A file written under a temporary name beside its final one and put in place by Commit, so that
// a reader finds the previous file or the whole new one, never a part, and a failed write leaves
// the previous file as it was.
#pragma once
#include <functional>
#include <string>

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
  bool Committed() const { return m_bCommitted; }
  // With backup, the previous file is first kept as "<file>.bak" (a whole copy put in place by a
  // rename, replacing an older backup); then the new file is renamed over the previous one.
  // FALSE leaves the previous file as it was, and the failure is reported; a read-only previous
  // file is never replaced (nor backed up), its reason "the file is read-only".
  BOOL Commit(bool backup);
  // Tells that the file could not be saved: one line naming the file and the reason (the errno
  // value), counted so that a command-line run fails. Said once however often it is called, so a
  // writer's failure path may call it whether or not Commit already did.
  void ReportFailure(int err);
  void ReportFailure();
  // The reason reported ("" before a failure was).
  const std::string& Reason() const { return m_reason; }

 private:
  BOOL PutInPlace(bool backup);

  CString m_file, m_temp;
  bool m_bCommitted = false;
  bool m_bReported = false;
  std::string m_reason;
};

// Creates the file under its temporary name, lets write fill it (1 on success), flushes and
// closes it and puts it in place (with backup as Commit). FALSE, with the previous file as it
// was, when the file cannot be created, write returns 0 or the file cannot be written or flushed.
// A failure of the disk is reported (ReportFailure); write returning 0 on its own is the writer's
// to tell.
BOOL WriteReplacingFile(LPCTSTR fileName, bool backup, const std::function<int(CFile&)>& write);
