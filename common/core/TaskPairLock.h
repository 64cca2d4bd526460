// Held while a task file and its wait-point file are put in place, or read together, so that a
// reader never sees the task of one sender beside the wait points of another. Every sender of
// either program and every reader of the pair takes it for the same task file name.
#pragma once
#include "platform/mfc/mfc.h"

class CTaskPairLock {
 public:
  // Waits at most timeoutMs for senders in any process to let go.
  explicit CTaskPairLock(LPCTSTR taskFile, DWORD timeoutMs = 10000);
  ~CTaskPairLock();
  CTaskPairLock(const CTaskPairLock&) = delete;
  CTaskPairLock& operator=(const CTaskPairLock&) = delete;

  // FALSE when the wait ran out (or the lock could not be made).
  BOOL IsHeld() const { return m_bHeld; }

  // The name of the mutex of a task file: one per file, whatever the case or slashes.
  static CString MutexName(LPCTSTR taskFile);

 private:
  HANDLE m_hMutex = nullptr;
  BOOL m_bHeld = FALSE;
};
