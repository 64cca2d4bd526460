/*
 * Checks named file mappings, events and mutexes through the Win32 calls, within one process,
 * between threads and across processes. Names come from UniqueName, and the tests then reach the
 * same object through several handles, a forked child or the peer program. Much of the checking
 * concerns lifetime: an object must stay reachable while a handle or view holds it, and its name
 * must be free once the last holder has closed or died. The order of the closes and of the
 * last-error checks therefore matters, since a handle left open would keep a name in use and a
 * further call could replace the error.
 */
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Joins the stem, the process id and a running number, so that test programs running side by side
// and repeated calls in one program get different names. In process 4321 the first call with
// "TMVZQ" gives "TMVZQ4321_0" and the next call, whatever its stem, ends in "_1".
std::string UniqueName(const char* stem) {
  static int counter = 0;
  return std::string(stem) + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

TEST(FileMapping, NamedMappingIsSharedAndReportsExisting) {
  std::string name = UniqueName("TMVZQ");
  EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // A successful create must also set the last error. The failed open above left
  // ERROR_FILE_NOT_FOUND there, and callers tell a new object from an existing one by this value
  // alone, as both cases return a valid handle.
  HANDLE a = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, name.c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE b = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, name.c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  HANDLE c = OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str());
  ASSERT_NE(c, nullptr);

  // A length of 0 maps from the offset to the end of the object. The second view comes from
  // another handle and asks for exactly the 100 bytes.
  auto* va = static_cast<char*>(MapViewOfFile(a, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  auto* vc = static_cast<const char*>(MapViewOfFile(c, FILE_MAP_READ, 0, 0, 100));
  ASSERT_NE(va, nullptr);
  ASSERT_NE(vc, nullptr);
  EXPECT_EQ(va[99], 0);  // new memory is zero-filled
  std::strcpy(va, "shared");
  EXPECT_STREQ(vc, "shared");
  EXPECT_EQ(MapViewOfFile(c, FILE_MAP_WRITE, 0, 0, 0), nullptr);  // opened read-only
  // The limit is the requested 100 bytes, not the size rounded up to a whole page, so asking for
  // 101 must fail.
  EXPECT_EQ(MapViewOfFile(a, FILE_MAP_READ, 0, 0, 101), nullptr);  // beyond the size

  // Views outlive the handles; the name goes with the last handle and view.
  CloseHandle(a);
  CloseHandle(b);
  CloseHandle(c);
  EXPECT_STREQ(vc, "shared");
  // All three handles are closed here, so only the two views keep the name alive. This new handle
  // has to be closed as well, or the last open in this test would still find the object.
  HANDLE again = OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str());
  EXPECT_NE(again, nullptr);
  CloseHandle(again);
  EXPECT_TRUE(UnmapViewOfFile(va));
  EXPECT_TRUE(UnmapViewOfFile(vc));
  // The first unmap of this address ended the view, so the same address is no longer known and the
  // call reports failure.
  EXPECT_FALSE(UnmapViewOfFile(vc));
  EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
}

// A session of its own ($KESTROVA_OBJECT_NAMESPACE) sees none of the objects of another.
TEST(FileMapping, ASessionSeesOnlyItsOwnNames) {
  const std::string name = UniqueName("Brennic_MemShare_XYUV_");
  const char* own = std::getenv("KESTROVA_OBJECT_NAMESPACE");
  // Copied into a string because setenv and unsetenv may invalidate the pointer that getenv
  // returned.
  const std::string before = own ? own : "";
  auto inSession = [](const char* session) {
    if (session) setenv("KESTROVA_OBJECT_NAMESPACE", session, 1);
    else unsetenv("KESTROVA_OBJECT_NAMESPACE");
  };
  inSession("one");
  HANDLE a = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, name.c_str());
  ASSERT_NE(a, nullptr);
  // The handle from session "one" stays open through these lookups, so a null result can only come
  // from the differing namespace and not from the object having ended.
  inSession("two");
  EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
  inSession(nullptr);
  EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str()), nullptr);
  inSession("one");
  HANDLE again = OpenFileMapping(FILE_MAP_READ, FALSE, name.c_str());
  EXPECT_NE(again, nullptr);
  if (again) CloseHandle(again);
  CloseHandle(a);
  // Puts back what the test found: a variable that was not set before is removed again rather than
  // set to an empty value.
  inSession(own ? before.c_str() : nullptr);
}

TEST(FileMapping, AnonymousMappingLeavesNoName) {
  HANDLE m = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, nullptr);
  ASSERT_NE(m, nullptr);
  // Offset 4096 with length 0 maps the remaining 8192 - 4096 = 4096 bytes. That is 1024 ints of 4
  // bytes, so index 1023 is the last valid one.
  auto* v = static_cast<int*>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 4096, 0));
  ASSERT_NE(v, nullptr);
  v[1023] = 7;  // the last int of the second page
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_WRITE, 0, 100, 0), nullptr);  // offset not aligned
  UnmapViewOfFile(v);
  CloseHandle(m);
  // INVALID_HANDLE_VALUE means there is no file to take a size from, so a size of 0 has to be
  // refused.
  EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
}

TEST(Event, AutoAndManualResetWithTimeouts) {
  std::string name = UniqueName("TMVZQEVENT");
  HANDLE autoEv = CreateEvent(nullptr, FALSE, FALSE, name.c_str());
  ASSERT_NE(autoEv, nullptr);
  EXPECT_EQ(WaitForSingleObject(autoEv, 0), WAIT_TIMEOUT);
  DWORD t0 = GetTickCount();
  EXPECT_EQ(WaitForSingleObject(autoEv, 60), WAIT_TIMEOUT);
  // The limit is a little below 60 to allow for the coarse steps of the tick count. The unsigned
  // subtraction stays right even if the counter wraps between the two readings.
  EXPECT_GE(GetTickCount() - t0, 55u);
  HANDLE opened = OpenEvent(EVENT_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(SetEvent(opened));
  EXPECT_EQ(WaitForSingleObject(autoEv, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoEv, 0), WAIT_TIMEOUT);  // reset by the wait

  // Asks for a manual-reset, signalled event under a name already in use. Both flags are ignored
  // and the handle refers to the existing auto-reset event, which the wait above has just
  // consumed.
  HANDLE same = CreateEvent(nullptr, TRUE, TRUE, name.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(WaitForSingleObject(same, 0), WAIT_TIMEOUT);  // the existing event's state counts
  CloseHandle(same);

  HANDLE manual = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);  // stays set
  EXPECT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

  // A waiter in another thread is released by SetEvent.
  std::atomic<DWORD> result{WAIT_FAILED};
  // The order of wait and set does not matter for the result: if SetEvent runs first, the event
  // stays signalled until this wait takes it. The short sleep only makes it likely that the thread
  // is already blocked. Starting from WAIT_FAILED shows that the thread really stored a result.
  std::thread waiter([&] { result = WaitForSingleObject(autoEv, INFINITE); });
  Sleep(20);
  SetEvent(opened);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);

  CloseHandle(manual);
  CloseHandle(opened);
  CloseHandle(autoEv);
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  // The closed handle value is used on purpose. A wait on it must fail with an error instead of
  // blocking or reaching another object.
  EXPECT_EQ(WaitForSingleObject(autoEv, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(KernelObjects, ObjectsOfADeadProcessAreGone) {
  std::string mapName = UniqueName("TMVZQ");
  std::string evName = UniqueName("TMVZQEVENT");
  // Both names are made before the fork, so parent and child hold the same strings.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Create both, leave the event signalled and die without closing anything.
    HANDLE m = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, mapName.c_str());
    HANDLE e = CreateEvent(nullptr, FALSE, TRUE, evName.c_str());
    // _exit skips destructors and exit handlers, so nothing in the child gets a chance to tidy up.
    // The status tells the parent whether both objects really existed.
    _exit(m && e ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, mapName.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  HANDLE e = CreateEvent(nullptr, FALSE, FALSE, evName.c_str());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));  // a new event, not the stale one
  // The dead child's event was created signalled. A timeout here shows that none of its state
  // carried over.
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
  CloseHandle(e);
}

TEST(KernelObjects, SecondProcessOwnsMappingAndEvent) {
  std::string mapName = UniqueName("Brennic_MemShare_");
  std::string evName = UniqueName("PeerEvent");
  std::string ackName = UniqueName("PeerAck");
  // Must exist before the peer starts, because the peer only opens this event by name and exits
  // with an error if it is not there.
  HANDLE ack = CreateEvent(nullptr, TRUE, FALSE, ackName.c_str());
  ASSERT_NE(ack, nullptr);

  std::string cmd = std::string("\"") + KES_WIN_PEER + "\" " + mapName + " " + evName + " " + ackName;
  STARTUPINFO si{};
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));

  // Wait for the peer to create its objects.
  HANDLE map = nullptr;
  // Up to 1000 tries with 5 ms between them, so about 5 seconds for the peer to start.
  for (int i = 0; i < 1000 && !map; ++i) {
    map = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, mapName.c_str());
    if (!map) Sleep(5);
  }
  ASSERT_NE(map, nullptr);
  HANDLE ev = nullptr;
  // The peer creates the event after the mapping, so finding the mapping does not mean that the
  // event exists yet.
  for (int i = 0; i < 1000 && !ev; ++i) {
    ev = OpenEvent(EVENT_ALL_ACCESS, FALSE, evName.c_str());
    if (!ev) Sleep(5);
  }
  ASSERT_NE(ev, nullptr);
  auto* view = static_cast<char*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  // The text has to be in place before the event is set, since the peer compares it as soon as its
  // wait ends.
  std::strcpy(view, "hello peer");
  ASSERT_TRUE(SetEvent(ev));

  EXPECT_EQ(WaitForSingleObject(ack, 10000), WAIT_OBJECT_0);
  // The reply lies at offset 64, clear of the 11 bytes that "hello peer" takes with its
  // terminator, so the two messages do not overwrite each other.
  EXPECT_STREQ(view + 64, "hello back");
  // The peer sets the acknowledgement before its last check, so its result is known only once the
  // process has ended.
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  // A start value that the peer does not return, so a call that reports success without storing a
  // code is noticed.
  DWORD code = 1234;
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 0u);
  UnmapViewOfFile(view);
  CloseHandle(ev);
  CloseHandle(map);
  CloseHandle(ack);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  // Every holder is gone: the names are free again.
  EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, mapName.c_str()), nullptr);
  EXPECT_EQ(OpenEvent(EVENT_ALL_ACCESS, FALSE, evName.c_str()), nullptr);
}

}  // namespace

// Four threads with handles of their own and a second process share one named mutex: nobody is
// ever inside with another, a thread may enter again, and a holder that dies lets go.
TEST(Mutex, KeepsOutOtherHandlesThreadsAndProcesses) {
  const std::string name = UniqueName("TaskPair");
  // Atomic so that the counting does not itself depend on the mutex under test.
  std::atomic<int> inside{0}, overlaps{0};
  auto worker = [&] {
    HANDLE m = CreateMutex(nullptr, FALSE, name.c_str());
    for (int k = 0; k < 50; ++k) {
      ASSERT_EQ(WaitForSingleObject(m, 10000), WAIT_OBJECT_0);
      ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // again, by its holder
      // fetch_add returns the count before the addition. Anything but 0 means that another thread
      // is between its wait and its release at this moment.
      if (inside.fetch_add(1) != 0) ++overlaps;
      std::this_thread::yield();
      inside.fetch_sub(1);
      // Two successful waits need two releases. After only one, the mutex would still belong to
      // this thread and the other workers would time out.
      EXPECT_TRUE(ReleaseMutex(m));
      EXPECT_TRUE(ReleaseMutex(m));
    }
    // The loop has paired its waits and releases, so this thread no longer owns the mutex and one
    // more release must be refused.
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    CloseHandle(m);
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  EXPECT_EQ(overlaps.load(), 0);

  // Another process holds it: this one times out, then gets it once the holder has died.
  int ready[2];
  // The pipe tells the parent when the child owns the mutex. Without it the parent could take the
  // mutex first and the expected timeout would not happen.
  ASSERT_EQ(pipe(ready), 0);
  // Empties the stdio buffers first, so that the child does not start with a copy of unwritten
  // output.
  fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE m = CreateMutex(nullptr, TRUE, name.c_str());
    const char c = m ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    usleep(300000);
    _exit(0);  // dies holding it
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  HANDLE m = CreateMutex(nullptr, FALSE, name.c_str());
  // 50 ms is well inside the 300 ms for which the child keeps the mutex after reporting, so this
  // wait is expected to run out. The next one lasts long enough to see the child die.
  EXPECT_EQ(WaitForSingleObject(m, 50), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(m, 10000), WAIT_OBJECT_0);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
  close(ready[0]);
  close(ready[1]);
}
