// Worker threads: AfxBeginThread and CWinThread. A worker runs a plain function on a real thread;
// its handle is waitable (WaitForSingleObject) and signalled when the function has returned.
#pragma once
#include "platform/mfc/ui/Wnd.h"
#include "platform/win/files.h"
#include "platform/win/handles.h"

#ifndef CREATE_SUSPENDED
#define CREATE_SUSPENDED 0x00000004u
#endif
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2

typedef UINT (*AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread() = default;
  // Closes the thread's handle; the thread itself runs on to its end.
  ~CWinThread() override;
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // Lets a thread made with CREATE_SUSPENDED run; returns the previous suspend count (1), or 0
  // when it was running already.
  DWORD ResumeThread();
  // Priorities are recorded only: every worker runs at the system's normal priority.
  BOOL SetThreadPriority(int nPriority) { m_nPriority = nPriority; return TRUE; }
  int GetThreadPriority() const { return m_nPriority; }

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  // With TRUE (the default) the object deletes itself when the function returns; set it to FALSE
  // on a suspended thread to keep the object (and its handle) until the owner deletes it.
  BOOL m_bAutoDelete = TRUE;

 private:
  friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, LPSECURITY_ATTRIBUTES);
  int m_nPriority = THREAD_PRIORITY_NORMAL;
};

// Starts pfnThreadProc(pParam) on a new thread (suspended with CREATE_SUSPENDED). Null when no
// thread can be started.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
