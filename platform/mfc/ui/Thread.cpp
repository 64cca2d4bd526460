/*
 * Runs a plain function on a detached std::thread and gives it a waitable handle. Thread and
 * handle share one ThreadState through shared_ptr, so either may outlive the other, and closing
 * the handle doesn't stop the thread. The new thread waits until started is set, at creation or by
 * ResumeThread, then runs the function and sets done, which wakes those waiting on the handle.
 */
#include "platform/mfc/ui/Thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
// What the thread and its handle share: the start gate and the end signal.
struct ThreadState {
  std::mutex mutex;
  std::condition_variable cv;
  bool started = false;
  bool done = false;
};

class ThreadObject : public kes::KernelObject {
 public:
  explicit ThreadObject(std::shared_ptr<ThreadState> s) : state(std::move(s)) {}
  DWORD Wait(DWORD milliseconds) override {
    std::unique_lock<std::mutex> lock(state->mutex);
    auto done = [this] { return state->done; };
    // INFINITE is 0xFFFFFFFF and as a count of milliseconds would end after some 49 days, so it
    // gets a wait without a limit.
    if (milliseconds == INFINITE) {
      state->cv.wait(lock, done);
      return WAIT_OBJECT_0;
    }
    // Gives the value of done when the wait ends, so a timeout of 0 is a plain poll.
    return state->cv.wait_for(lock, std::chrono::milliseconds(milliseconds), done) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  }
  std::shared_ptr<ThreadState> state;
};

std::shared_ptr<ThreadState> StateOf(HANDLE h) {
  auto obj = kes::FindHandleAs<ThreadObject>(h);
  return obj ? obj->state : nullptr;
}

DWORD g_nextThreadId = 1;
}  // namespace

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
  m_hThread = nullptr;
}

DWORD CWinThread::ResumeThread() {
  auto state = StateOf(m_hThread);
  if (!state) return (DWORD)-1;
  std::lock_guard<std::mutex> lock(state->mutex);
  if (state->started) return 0;
  state->started = true;
  state->cv.notify_all();
  return 1;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES) {
  if (!pfnThreadProc) return nullptr;
  auto state = std::make_shared<ThreadState>();
  state->started = (dwCreateFlags & CREATE_SUSPENDED) == 0;
  auto* thread = new CWinThread;
  thread->m_nPriority = nPriority;
  thread->m_hThread = kes::AddHandle(std::make_shared<ThreadObject>(state));
  thread->m_nThreadID = __atomic_fetch_add(&g_nextThreadId, 1, __ATOMIC_RELAXED);
  try {
    std::thread([state, thread, pfnThreadProc, pParam] {
      {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->cv.wait(lock, [&] { return state->started; });
      }
      pfnThreadProc(pParam);
      // Read before the end is signalled: afterwards the owner may delete the object.
      if (thread->m_bAutoDelete) delete thread;
      // done is set under the lock, so a waiter between its test and its sleep can't miss the
      // wake-up.
      std::lock_guard<std::mutex> lock(state->mutex);
      state->done = true;
      state->cv.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // No thread took the object over; its destructor also closes the handle.
    delete thread;
    return nullptr;
  }
  return thread;
}
