// Shared-memory objects. Each named object is a POSIX shared memory object whose first page is
// a header listing the process of every handle and view held on it, over all processes. The
// last one to go unlinks the name; a name whose holders have all died (a crashed peer) counts
// as gone, so its stale state is never handed out.
#include "platform/win/kernel_objects.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <map>
#include <mutex>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/errors.h"

namespace kes {
namespace {

constexpr uint32_t kMappingMagic = 0x4B4D4150;  // "KMAP"
constexpr uint32_t kEventMagic = 0x4B455654;    // "KEVT"
constexpr size_t kHeaderSize = 4096;            // data of a mapping starts one page in

constexpr int kHolderSlots = 128;

struct SharedHeader {
  uint32_t magic;
  std::atomic<uint32_t> ready;
  uint64_t size;
  std::atomic<int32_t> holders[kHolderSlots];  // process id per handle or view; 0 = free slot
};
static_assert(sizeof(SharedHeader) <= kHeaderSize);

struct EventBlock {
  SharedHeader header;
  pthread_mutex_t mutex;
  pthread_cond_t cond;
  int32_t manualReset;
  int32_t signaled;
};

// "/kes.<uid>.<kind>.<name>", with '/' and '\\' made harmless. $KESTROVA_OBJECT_NAMESPACE, when
// set, is a session of its own: "/kes.<uid>.<session>.<kind>.<name>" (tests that run side by side
// give each run one, and the programs they start inherit it).
std::string ShmName(char kind, std::string_view name) {
  for (std::string_view prefix : {"Global\\", "Local\\"})
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  std::string n = "/kes." + std::to_string(getuid()) + ".";
  if (const char* session = std::getenv("KESTROVA_OBJECT_NAMESPACE"); session != nullptr && *session != '\0') {
    for (const char* c = session; *c; ++c) n += (*c == '/' || *c == '\\') ? '_' : *c;
    n += '.';
  }
  n += kind;
  n += '.';
  for (char c : name) n += (c == '/' || c == '\\') ? '_' : c;
  return n;
}

struct SharedObject {
  int fd = -1;
  void* base = nullptr;
  size_t mapped = 0;
  bool created = false;
  int slot = -1;  // this holder's entry in the header, -1 when the list was full
};

int AddHolder(SharedHeader* h) {
  int32_t self = static_cast<int32_t>(getpid());
  for (int i = 0; i < kHolderSlots; ++i) {
    int32_t expected = 0;
    if (h->holders[i].compare_exchange_strong(expected, self)) return i;
  }
  return -1;
}

// Clears the entries of processes that no longer exist; true when a holder is left.
bool AnyHolderAlive(SharedHeader* h) {
  bool any = false;
  for (int i = 0; i < kHolderSlots; ++i) {
    int32_t pid = h->holders[i].load();
    if (pid == 0) continue;
    if (kill(pid, 0) != 0 && errno == ESRCH) h->holders[i].compare_exchange_strong(pid, 0);
    else any = true;
  }
  return any;
}

// Opens or, when create is set, creates the named object: a new one is sized to totalBytes and
// set up by init before it is marked ready for others. The first mapBytes are mapped.
// dataSize goes to the header's size (for events: the creation flags). False with the error set.
bool OpenShared(const std::string& shmName, uint32_t magic, bool create, uint64_t dataSize,
                size_t mapBytes, uint64_t totalBytes, SharedObject& out,
                void (*init)(void*, uint64_t)) {
  for (int attempt = 0; attempt < 2000; ++attempt) {
    int fd = create ? shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    bool created = fd >= 0;
    if (!created) {
      if (create && errno != EEXIST) return FailFromErrno(errno);
      fd = shm_open(shmName.c_str(), O_RDWR | O_CLOEXEC, 0600);
      if (fd < 0) {
        if (errno == ENOENT && create) continue;  // vanished between the two opens
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
        return false;
      }
    }
    if (created && ftruncate(fd, static_cast<off_t>(totalBytes)) != 0) {
      int err = errno;
      close(fd);
      shm_unlink(shmName.c_str());
      return FailFromErrno(err);
    }
    struct stat st;
    if (!created && (fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) < mapBytes)) {
      close(fd);  // the creator has not sized it yet
      usleep(500);
      continue;
    }
    void* base = mmap(nullptr, mapBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED) {
      int err = errno;
      close(fd);
      if (created) shm_unlink(shmName.c_str());
      return FailFromErrno(err);
    }
    auto* h = static_cast<SharedHeader*>(base);
    int slot;
    if (created) {
      h->magic = magic;
      h->size = dataSize;
      slot = AddHolder(h);
      if (init) init(base, dataSize);
      h->ready.store(1, std::memory_order_release);
    } else {
      int spins = 0;
      while (h->ready.load(std::memory_order_acquire) == 0 && spins++ < 2000) usleep(500);
      if (h->magic != magic || h->ready.load() == 0) {
        munmap(base, mapBytes);
        close(fd);
        SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to another kind of object
        return false;
      }
      if (!AnyHolderAlive(h)) {
        // Left behind by processes that died: remove it and start afresh.
        munmap(base, mapBytes);
        close(fd);
        shm_unlink(shmName.c_str());
        if (create) continue;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
      }
      slot = AddHolder(h);
    }
    out = SharedObject{fd, base, mapBytes, created, slot};
    return true;
  }
  SetLastError(ERROR_GEN_FAILURE);
  return false;
}

// Drops this holder's reference; the last one removes the name.
void ReleaseShared(const std::string& shmName, SharedObject& obj) {
  if (!obj.base) return;
  auto* h = static_cast<SharedHeader*>(obj.base);
  if (obj.slot >= 0) h->holders[obj.slot].store(0);
  if (!shmName.empty() && !AnyHolderAlive(h)) shm_unlink(shmName.c_str());
  munmap(obj.base, obj.mapped);
  if (obj.fd >= 0) close(obj.fd);
  obj = SharedObject{};
}

// ---- file mappings ----

class MappingObject : public KernelObject {
 public:
  ~MappingObject() override {
    if (header.base) ReleaseShared(shmName, header);
    else if (fd >= 0) close(fd);
  }
  std::string shmName;   // empty for anonymous and file mappings
  SharedObject header;   // shared memory: the header page
  int fd = -1;           // file mappings: the file
  uint64_t size = 0;
  uint64_t dataOffset = 0;
  bool writable = true;
};

struct View {
  size_t length;
  std::shared_ptr<MappingObject> mapping;  // keeps the object alive while the view exists
};
std::mutex& ViewMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::map<const void*, View>& Views() {
  static auto* views = new std::map<const void*, View>;
  return *views;
}

std::shared_ptr<MappingObject> MakeSharedMapping(const char* name, uint64_t size, bool writable) {
  auto m = std::make_shared<MappingObject>();
  m->writable = writable;
  m->dataOffset = kHeaderSize;
  std::string shmName;
  bool anonymous = !name || !*name;
  if (anonymous) {
    static std::atomic<uint32_t> counter{0};
    shmName = ShmName('a', std::to_string(getpid()) + "." + std::to_string(counter++));
  } else {
    shmName = ShmName('m', name);
  }
  if (!OpenShared(shmName, kMappingMagic, true, size, kHeaderSize, kHeaderSize + size, m->header, nullptr))
    return nullptr;
  auto* h = static_cast<SharedHeader*>(m->header.base);
  m->size = h->size;
  if (anonymous) shm_unlink(shmName.c_str());  // the descriptor keeps it alive
  else m->shmName = shmName;
  SetLastError(m->header.created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return m;
}

// ---- events ----

void InitEvent(void* base, uint64_t flags) {
  auto* e = static_cast<EventBlock*>(base);
  pthread_mutexattr_t ma;
  pthread_mutexattr_init(&ma);
  pthread_mutexattr_setpshared(&ma, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&ma, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&e->mutex, &ma);
  pthread_mutexattr_destroy(&ma);
  pthread_condattr_t ca;
  pthread_condattr_init(&ca);
  pthread_condattr_setpshared(&ca, PTHREAD_PROCESS_SHARED);
  pthread_condattr_setclock(&ca, CLOCK_MONOTONIC);
  pthread_cond_init(&e->cond, &ca);
  pthread_condattr_destroy(&ca);
  e->manualReset = (flags & 1) ? 1 : 0;
  e->signaled = (flags & 2) ? 1 : 0;
}

class EventObject : public KernelObject {
 public:
  ~EventObject() override { ReleaseShared(shmName, shared); }
  EventBlock* block() const { return static_cast<EventBlock*>(shared.base); }

  void Lock() {
    if (pthread_mutex_lock(&block()->mutex) == EOWNERDEAD) pthread_mutex_consistent(&block()->mutex);
  }
  void Unlock() { pthread_mutex_unlock(&block()->mutex); }

  DWORD Wait(DWORD milliseconds) override {
    EventBlock* e = block();
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
      deadline.tv_sec += 1;
      deadline.tv_nsec -= 1000000000L;
    }
    Lock();
    while (!e->signaled) {
      if (milliseconds == 0) break;
      int rc = milliseconds == INFINITE ? pthread_cond_wait(&e->cond, &e->mutex)
                                        : pthread_cond_timedwait(&e->cond, &e->mutex, &deadline);
      if (rc == EOWNERDEAD) pthread_mutex_consistent(&e->mutex);
      if (rc == ETIMEDOUT) break;
    }
    bool got = e->signaled != 0;
    if (got && !e->manualReset) e->signaled = 0;
    Unlock();
    return got ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  }

  void Set(bool on) {
    EventBlock* e = block();
    Lock();
    e->signaled = on ? 1 : 0;
    if (on) {
      if (e->manualReset) pthread_cond_broadcast(&e->cond);
      else pthread_cond_signal(&e->cond);
    }
    Unlock();
  }

  std::string shmName;
  SharedObject shared;
};

// ---- mutexes ----

// A named mutex is an flock on a zero-length shared-memory file. The holder unlinks the name
// before it lets go, so the file is gone once nobody holds it; a waiter that then gets the lock
// of the unlinked file sees that the name no longer leads to it and tries again. A holder that
// dies lets go with its descriptors.
class MutexObject : public KernelObject {
 public:
  ~MutexObject() override {
    std::lock_guard<std::mutex> lock(m_);
    if (fd_ >= 0) Let();
  }

  DWORD Wait(DWORD milliseconds) override {
    const auto self = std::this_thread::get_id();
    {
      std::lock_guard<std::mutex> lock(m_);
      if (depth_ > 0 && owner_ == self) {
        ++depth_;
        return WAIT_OBJECT_0;
      }
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
      const int fd = TryLock();
      if (fd >= 0) {
        std::lock_guard<std::mutex> lock(m_);
        fd_ = fd;
        owner_ = self;
        depth_ = 1;
        return WAIT_OBJECT_0;
      }
      if (fd == -2) return WAIT_FAILED;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const long long spent = (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000L;
      if (milliseconds != INFINITE && spent >= static_cast<long long>(milliseconds)) return WAIT_TIMEOUT;
      usleep(1000);
    }
  }

  BOOL Release() {
    std::lock_guard<std::mutex> lock(m_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    if (--depth_ == 0) Let();
    return TRUE;
  }

  std::string shmName;

 private:
  // The locked descriptor, -1 while another holds the name, -2 on an error.
  int TryLock() const {
    const int fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      FailFromErrno(errno);
      return -2;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      return -1;
    }
    // Still the file the name leads to (not one a holder unlinked as it let go)?
    struct stat held{}, named{};
    const int check = shm_open(shmName.c_str(), O_RDWR | O_CLOEXEC, 0600);
    const bool same = check >= 0 && fstat(fd, &held) == 0 && fstat(check, &named) == 0 &&
                      held.st_ino == named.st_ino && held.st_dev == named.st_dev;
    if (check >= 0) close(check);
    if (same) return fd;
    close(fd);
    return -1;
  }

  void Let() {
    shm_unlink(shmName.c_str());
    close(fd_);  // closing releases the lock
    fd_ = -1;
    depth_ = 0;
  }

  std::mutex m_;
  int fd_ = -1;
  int depth_ = 0;
  std::thread::id owner_;
};

}  // namespace
}  // namespace kes

using kes::EventObject;
using kes::MappingObject;

HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maxSizeHigh,
                         DWORD maxSizeLow, LPCSTR name) {
  uint64_t size = (static_cast<uint64_t>(maxSizeHigh) << 32) | maxSizeLow;
  bool writable = (protect & (PAGE_READWRITE | PAGE_WRITECOPY)) != 0;
  if (file == INVALID_HANDLE_VALUE || file == nullptr) {
    if (size == 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    auto m = kes::MakeSharedMapping(name, size, writable);
    if (!m) return nullptr;
    DWORD err = GetLastError();
    HANDLE h = kes::AddHandle(m);
    SetLastError(err);
    return h;
  }
  int fd = kes::FileDescriptorOf(file);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    kes::FailFromErrno(errno);
    return nullptr;
  }
  if (size == 0) size = static_cast<uint64_t>(st.st_size);
  if (size == 0) {
    SetLastError(ERROR_FILE_INVALID);  // an empty file cannot be mapped
    return nullptr;
  }
  if (size > static_cast<uint64_t>(st.st_size)) {
    if (!writable) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
      kes::FailFromErrno(errno);
      return nullptr;
    }
  }
  auto m = std::make_shared<MappingObject>();
  m->fd = dup(fd);
  m->size = size;
  m->writable = writable;
  SetLastError(ERROR_SUCCESS);
  return kes::AddHandle(m);
}

HANDLE OpenFileMapping(DWORD desiredAccess, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto m = std::make_shared<MappingObject>();
  m->shmName = kes::ShmName('m', name);
  m->dataOffset = kes::kHeaderSize;
  m->writable = (desiredAccess & (FILE_MAP_WRITE | FILE_MAP_COPY)) != 0 ||
                desiredAccess == FILE_MAP_ALL_ACCESS;
  if (!kes::OpenShared(m->shmName, kes::kMappingMagic, false, 0, kes::kHeaderSize, 0, m->header, nullptr)) {
    m->shmName.clear();
    return nullptr;
  }
  m->size = static_cast<kes::SharedHeader*>(m->header.base)->size;
  SetLastError(ERROR_SUCCESS);
  return kes::AddHandle(m);
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
  auto m = kes::FindHandleAs<MappingObject>(mapping);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  if (offset % static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) != 0 || offset > m->size) {
    SetLastError(ERROR_MAPPED_ALIGNMENT);
    return nullptr;
  }
  if (bytes == 0) bytes = static_cast<SIZE_T>(m->size - offset);
  if (bytes == 0 || offset + bytes > m->size) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  bool write = (desiredAccess & FILE_MAP_WRITE) || desiredAccess == FILE_MAP_ALL_ACCESS;
  // FILE_MAP_ALL_ACCESS holds the copy bit too: copy-on-write only without write access.
  bool copy = (desiredAccess & FILE_MAP_COPY) != 0 && !write;
  if (write && !copy && !m->writable) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  int fd = m->header.base ? m->header.fd : m->fd;
  int prot = PROT_READ | ((write || copy) ? PROT_WRITE : 0);
  void* p = mmap(nullptr, bytes, prot, copy ? MAP_PRIVATE : MAP_SHARED, fd,
                 static_cast<off_t>(m->dataOffset + offset));
  if (p == MAP_FAILED) {
    kes::FailFromErrno(errno);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(kes::ViewMutex());
  kes::Views()[p] = kes::View{bytes, m};
  SetLastError(ERROR_SUCCESS);
  return p;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress) {
  kes::View view;
  {
    std::lock_guard<std::mutex> lock(kes::ViewMutex());
    auto it = kes::Views().find(baseAddress);
    if (it == kes::Views().end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    view = std::move(it->second);
    kes::Views().erase(it);
  }
  munmap(const_cast<void*>(baseAddress), view.length);
  return TRUE;
}

BOOL FlushViewOfFile(LPCVOID baseAddress, SIZE_T bytes) {
  std::lock_guard<std::mutex> lock(kes::ViewMutex());
  auto it = kes::Views().find(baseAddress);
  if (it == kes::Views().end()) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  if (msync(const_cast<void*>(baseAddress), bytes ? bytes : it->second.length, MS_SYNC) != 0)
    return kes::FailFromErrno(errno);
  return TRUE;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  auto e = std::make_shared<EventObject>();
  uint64_t flags = (manualReset ? 1u : 0u) | (initialState ? 2u : 0u);
  std::string shmName;
  bool anonymous = !name || !*name;
  if (anonymous) {
    static std::atomic<uint32_t> counter{0};
    shmName = kes::ShmName('a', "e" + std::to_string(getpid()) + "." + std::to_string(counter++));
  } else {
    shmName = kes::ShmName('e', name);
  }
  if (!kes::OpenShared(shmName, kes::kEventMagic, true, flags, sizeof(kes::EventBlock),
                       sizeof(kes::EventBlock), e->shared, kes::InitEvent))
    return nullptr;
  if (anonymous) shm_unlink(shmName.c_str());
  else e->shmName = shmName;
  DWORD err = e->shared.created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
  HANDLE h = kes::AddHandle(e);
  SetLastError(err);
  return h;
}

HANDLE OpenEvent(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto e = std::make_shared<EventObject>();
  std::string shmName = kes::ShmName('e', name);
  if (!kes::OpenShared(shmName, kes::kEventMagic, false, 0, sizeof(kes::EventBlock), 0, e->shared, nullptr))
    return nullptr;
  e->shmName = shmName;
  SetLastError(ERROR_SUCCESS);
  return kes::AddHandle(e);
}

BOOL SetEvent(HANDLE event) {
  auto e = kes::FindHandleAs<EventObject>(event);
  if (!e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  e->Set(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto e = kes::FindHandleAs<EventObject>(event);
  if (!e) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  e->Set(false);
  return TRUE;
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  auto m = std::make_shared<kes::MutexObject>();
  static std::atomic<uint32_t> counter{0};
  m->shmName = name && *name ? kes::ShmName('x', name)
                             : kes::ShmName('a', "x" + std::to_string(getpid()) + "." + std::to_string(counter++));
  if (initialOwner && m->Wait(INFINITE) != WAIT_OBJECT_0) return nullptr;
  HANDLE h = kes::AddHandle(m);
  SetLastError(ERROR_SUCCESS);
  return h;
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto m = kes::FindHandleAs<kes::MutexObject>(mutex);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return m->Release();
}
