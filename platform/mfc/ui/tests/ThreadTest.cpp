// Worker threads: start, suspension, waiting on the handle, the object's own deletion.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/mfc/mfc.h"

namespace {

// A worker function counts its start in a shared Gate and then polls the gate's flag until the
// test opens it. That lets the tests tell a thread that has not started from one that is running
// and one that has ended. One test keeps the thread object and checks its handle; the other leaves
// deletion to the thread.
struct Gate {
  std::atomic<int> runs{0};
  std::atomic<bool> release{false};
};

UINT CountAndWait(LPVOID p) {
  auto* g = static_cast<Gate*>(p);
  ++g->runs;
  while (!g->release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}

TEST(ThreadTest, SuspendedWorkerWaitsForResumeAndItsHandleSignalsTheEnd) {
  Gate gate;
  CWinThread* t = AfxBeginThread(CountAndWait, &gate, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(nullptr, t);
  // Without this the object would delete itself at the end, and its handle could not be checked
  // afterwards.
  t->m_bAutoDelete = FALSE;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(0, gate.runs.load());  // suspended: not started
  // The result is the suspend count before the call.
  EXPECT_EQ(1u, t->ResumeThread());
  EXPECT_EQ(0u, t->ResumeThread());  // running already
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(t->m_hThread, 20));
  gate.release = true;
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t->m_hThread, INFINITE));
  EXPECT_EQ(1, gate.runs.load());
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t->m_hThread, 0));  // stays signalled
  HANDLE h = t->m_hThread;
  delete t;
  EXPECT_EQ(WAIT_FAILED, WaitForSingleObject(h, 0));  // the handle went with the object
}

TEST(ThreadTest, RunningWorkerDeletesItselfAndNullFunctionStartsNothing) {
  Gate gate;
  // The gate is open beforehand, so the worker ends by itself and t must not be used after the
  // null check.
  gate.release = true;
  CWinThread* t = AfxBeginThread(CountAndWait, &gate);
  ASSERT_NE(nullptr, t);
  for (int i = 0; i < 2000 && gate.runs.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(1, gate.runs.load());
  EXPECT_EQ(nullptr, AfxBeginThread(nullptr, nullptr));
}

}  // namespace
