// Files and folders. Every name goes through MapPath; errno values become Windows error codes.
#include "platform/win/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/devices.h"
#include "platform/win/errors.h"
#include "platform/win/handles.h"
#include "platform/win/paths.h"

namespace kes {

// Counts 100 ns ticks from 1601 and splits them into two 32-bit halves; nanoseconds below a full
// tick are cut off. Unix time 0 gives 116444736000000000 ticks, so the high half is 0x019DB1DE and
// the low half 0xD53E8000.
FILETIME UnixToFileTime(int64_t seconds, int64_t nanoseconds) {
  const int64_t kEpochDiff = 11644473600LL;  // seconds from 1601-01-01 to 1970-01-01
  uint64_t t = static_cast<uint64_t>((seconds + kEpochDiff) * 10000000LL + nanoseconds / 100);
  return FILETIME{static_cast<DWORD>(t & 0xFFFFFFFFu), static_cast<DWORD>(t >> 32)};
}

namespace {

constexpr DWORD kRead = 1, kWrite = 2, kDelete = 4;

// Reduces the Windows access mask to the three bits the share check works with. GENERIC_READ |
// GENERIC_WRITE gives 3. A mask of 0 gives no bits: CreateFile then opens read-only, and the
// handle itself claims no access against others.
DWORD AccessBits(DWORD desired) {
  DWORD bits = 0;
  if (desired & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA)) bits |= kRead;
  if (desired & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) bits |= kWrite;
  if (desired & (DELETE | GENERIC_ALL)) bits |= kDelete;
  return bits;
}

// Share-mode bookkeeping of the files this process holds open, by device and inode.
struct OpenFile {
  DWORD access;
  // FILE_SHARE_ bits: what this handle lets the other handles of the same file do.
  DWORD share;
};
// Keyed by device and inode, so different names of one file meet at the same key; a multimap
// because one file can have several handles. The pointers lead into live FileHandle objects, which
// remove their own entries; the table owns nothing.
struct ShareTable {
  std::mutex mutex;
  std::multimap<std::pair<dev_t, ino_t>, OpenFile*> open;
};
// The table is never deleted, so a handle destroyed while the process exits still finds a valid
// mutex.
ShareTable& Shares() {
  static ShareTable* table = new ShareTable;
  return *table;
}

// Sharing must hold both ways: the existing handle has to allow the new access, and the new open
// has to allow the access already held. A handle opened with FILE_SHARE_READ alone blocks a new
// writer even if that writer shares everything.
bool Conflicts(const OpenFile& a, DWORD access, DWORD share) {
  return ((access & kRead) && !(a.share & FILE_SHARE_READ)) ||
         ((access & kWrite) && !(a.share & FILE_SHARE_WRITE)) ||
         ((access & kDelete) && !(a.share & FILE_SHARE_DELETE)) ||
         ((a.access & kRead) && !(share & FILE_SHARE_READ)) ||
         ((a.access & kWrite) && !(share & FILE_SHARE_WRITE)) ||
         ((a.access & kDelete) && !(share & FILE_SHARE_DELETE));
}

// True when another handle of this process forbids the access (ERROR_SHARING_VIOLATION).
// The caller holds the share table's mutex.
bool SharingBlocksLocked(const struct stat& st, DWORD access, DWORD share) {
  auto range = Shares().open.equal_range({st.st_dev, st.st_ino});
  for (auto it = range.first; it != range.second; ++it)
    if (Conflicts(*it->second, access, share)) return true;
  return false;
}

// For callers that only ask and enter nothing in the table. The mutex is not recursive, so code
// that already holds it must use SharingBlocksLocked.
bool SharingBlocks(const struct stat& st, DWORD access, DWORD share) {
  std::lock_guard<std::mutex> lock(Shares().mutex);
  return SharingBlocksLocked(st, access, share);
}

// Owns a descriptor and its entry in the share table; both last until the last shared_ptr to the
// object is gone.
class FileHandle : public KernelObject {
 public:
  // The handle for an open descriptor, or null when the share modes of other handles forbid
  // it; the check and the entry are one step, so two opens cannot both pass.
  static std::shared_ptr<FileHandle> Open(int fd, const struct stat& st, DWORD access, DWORD share) {
    auto& t = Shares();
    std::lock_guard<std::mutex> lock(t.mutex);
    // No object exists yet at this point, so the descriptor stays open and the caller has to close
    // it.
    if (SharingBlocksLocked(st, access, share)) return nullptr;
    std::shared_ptr<FileHandle> f(new FileHandle(fd, st, access, share));
    // The table keeps the address of entry_, which stays fixed because the object lives on the
    // heap behind the shared_ptr.
    t.open.emplace(f->key_, &f->entry_);
    return f;
  }
  ~FileHandle() override {
    {
      auto& t = Shares();
      std::lock_guard<std::mutex> lock(t.mutex);
      // Other handles on the same file share this key, so the entry is found by its address. It
      // goes before the descriptor is closed: while the descriptor is open the inode number cannot
      // pass to another file.
      auto range = t.open.equal_range(key_);
      for (auto it = range.first; it != range.second; ++it)
        if (it->second == &entry_) {
          // Erasing invalidates the iterator, so the loop must end here.
          t.open.erase(it);
          break;
        }
    }
    ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  FileHandle(int fd, const struct stat& st, DWORD access, DWORD share)
      : fd_(fd), key_{st.st_dev, st.st_ino}, entry_{access, share} {}

  int fd_;
  // Kept from the open, so the destructor finds the entry without asking the file system again.
  std::pair<dev_t, ino_t> key_;
  OpenFile entry_;
};

// Sets the error itself, so callers can return their failure value at once when this gives null.
std::shared_ptr<FileHandle> FileOf(HANDLE h) {
  auto f = FindHandleAs<FileHandle>(h);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

// ERROR_PATH_NOT_FOUND instead of ERROR_FILE_NOT_FOUND when the folder itself is missing.
DWORD NotFoundError(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // Without a folder part, or directly under the root, there is no separate folder to test. For
  // "/a/b/c.txt" the folder tested below is "/a/b".
  if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
  struct stat st;
  std::string dir = path.substr(0, slash);
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

// Takes err by value because the stat in NotFoundError can overwrite errno; Fail then puts the
// original value back.
BOOL FailPath(int err, const std::string& path) {
  return Fail(err == ENOENT ? NotFoundError(path) : ErrorFromErrno(err), err);
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool ExistsNoFollow(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

// Copies the contents and permission bits, not the times. On failure the error code and errno are
// already set when it returns false.
bool CopyBytes(const std::string& from, const std::string& to, bool failIfExists) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailPath(errno, from);
  struct stat st;
  fstat(in, &st);
  // Opening a folder for reading succeeds on Linux, so it has to be refused here.
  if (S_ISDIR(st.st_mode)) {
    ::close(in);
    return Fail(ERROR_ACCESS_DENIED, EISDIR);
  }
  // O_EXCL makes the existence test and the creation one step. The source's permission bits apply
  // only when the target is created, and the umask still reduces them.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
  int out = ::open(to.c_str(), flags, st.st_mode & 0777);
  if (out < 0) {
    // Saved first, since close may change errno.
    int err = errno;
    ::close(in);
    if (err == EEXIST) return Fail(ERROR_FILE_EXISTS, EEXIST);
    return FailPath(err, to);
  }
  char buf[65536];
  bool ok = true;
  int err = 0;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) { ok = false; err = errno; break; }
    if (n == 0) break;
    // A write may take fewer bytes than asked. With n = 65536 and a first write of 40000, the next
    // one sends 25536 bytes from buf + 40000.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) { ok = false; err = errno; break; }
      done += w;
    }
    // The break in the inner loop leaves only that loop; this one ends the copy.
    if (!ok) break;
  }
  ::close(in);
  // Some file systems report a failed write only on close, so its result counts too; an earlier
  // error takes precedence.
  if (::close(out) != 0 && ok) { ok = false; err = errno; }
  if (!ok) {
    ::unlink(to.c_str());
    FailFromErrno(err);
  }
  return ok;
}

// Windows wildcard -> fnmatch pattern: '[' and '\\' are ordinary characters; "*.*" is "*".
std::string FnmatchPattern(const std::string& pattern) {
  // On Windows this also matches names without a dot, which fnmatch would leave out.
  if (pattern == "*.*") return "*";
  std::string out;
  for (char c : pattern) {
    // Escaped so that fnmatch takes them literally: "a[1].txt" becomes "a\[1\].txt". The wildcards
    // * and ? mean the same in both and pass unchanged.
    if (c == '[' || c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool FillFindData(const std::string& dir, const std::string& name, LPWIN32_FIND_DATA fd) {
  struct stat st;
  std::string full = dir + "/" + name;
  // Describes what a link points to, or the link itself when its target is missing. False means
  // the name has vanished since the folder was read; the caller's structure is then untouched.
  if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) return false;
  std::memset(fd, 0, sizeof *fd);
  fd->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) fd->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  fd->ftCreationTime = UnixToFileTime(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  fd->ftLastAccessTime = UnixToFileTime(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  fd->ftLastWriteTime = UnixToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  // A size of 5 GiB (0x140000000) gives high 1 and low 0x40000000.
  fd->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  fd->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  std::snprintf(fd->cFileName, sizeof fd->cFileName, "%s", name.c_str());
  return true;
}

// One search in progress: the matching names as FindFirstFile found them, so files created later
// do not appear.
class FindHandleObject : public KernelObject {
 public:
  std::string dir;
  std::vector<std::string> names;
  // Index of the next name to try; it moves on even when that name turns out to be gone.
  size_t next = 0;
};

// The two results differ by the terminator. For "/tmp/" a buffer of 5 gets nothing and the result
// is 6; a buffer of 6 is filled and the result is 5. A result not below bufferLength therefore
// means nothing was copied.
DWORD CopyOut(const std::string& s, DWORD bufferLength, LPSTR buffer) {
  if (!buffer || bufferLength < s.size() + 1) return static_cast<DWORD>(s.size() + 1);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<DWORD>(s.size());
}

}  // namespace

// Handles of other kinds, such as devices and searches, give -1. The descriptor still belongs to
// the handle and must not be closed by the caller.
int FileDescriptorOf(HANDLE h) {
  auto f = FindHandleAs<FileHandle>(h);
  return f ? f->fd() : -1;
}

}  // namespace kes

using kes::FileOf;

// Opens first and judges afterwards: the read-only, folder and share checks use fstat on the
// descriptor, so they concern the very file that was opened. The security attributes and template
// handle are ignored. Failure is INVALID_HANDLE_VALUE, not null.
HANDLE CreateFile(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                  DWORD disposition, DWORD flagsAndAttributes, HANDLE) {
  if (!fileName || !*fileName) {
    kes::Fail(ERROR_PATH_NOT_FOUND, ENOENT);
    return INVALID_HANDLE_VALUE;
  }
  std::string device;
  // Devices leave here, before path mapping and the share table.
  if (kes::IsDevicePath(fileName, &device)) return kes::OpenDevice(device);

  std::string path = kes::MapPath(fileName);
  DWORD access = kes::AccessBits(desiredAccess);
  int flags = O_CLOEXEC;
  if ((access & kes::kRead) && (access & kes::kWrite)) flags |= O_RDWR;
  else if (access & kes::kWrite) flags |= O_WRONLY;
  else flags |= O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    // No O_TRUNC here: it would empty the file before the share check could refuse the open.
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING: break;
    default:
      kes::Fail(ERROR_INVALID_PARAMETER, EINVAL);
      return INVALID_HANDLE_VALUE;
  }
  // Must be asked before the open, which may create the file. The answer decides the read-only
  // check, the clean-up after a refusal and the last error on success.
  bool existed = kes::ExistsNoFollow(path);
  // A new file made with 0444 can still be written through this handle, because the mode is
  // checked only on later opens.
  mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) {
    int err = errno;
    if (err == EEXIST) kes::Fail(ERROR_FILE_EXISTS, EEXIST);
    else kes::FailPath(err, path);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  fstat(fd, &st);
  // A read-only file refuses write access to everyone, the superuser included, as on Windows.
  if (existed && (access & kes::kWrite) && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
    ::close(fd);
    kes::Fail(ERROR_ACCESS_DENIED, EACCES);
    return INVALID_HANDLE_VALUE;
  }
  // A read-only open of a folder succeeds on Linux, so the need for FILE_FLAG_BACKUP_SEMANTICS is
  // enforced here.
  if (S_ISDIR(st.st_mode) && ((access & kes::kWrite) || !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))) {
    ::close(fd);
    kes::Fail(ERROR_ACCESS_DENIED, EISDIR);
    return INVALID_HANDLE_VALUE;
  }
  auto file = kes::FileHandle::Open(fd, st, access, shareMode);
  if (!file) {
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    kes::Fail(ERROR_SHARING_VIOLATION, EBUSY);
    return INVALID_HANDLE_VALUE;
  }
  // Truncate only now that sharing allows the open; a read-only handle truncates by name.
  if ((disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) && existed &&
      ((access & kes::kWrite) ? ftruncate(fd, 0) : ::truncate(path.c_str(), 0)) != 0) {
    kes::FailFromErrno(errno);
    return INVALID_HANDLE_VALUE;  // the handle object closes the descriptor
  }
  // The last error is set on success too: it is how a caller of CREATE_ALWAYS or OPEN_ALWAYS
  // learns whether the file was already there.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
                   ? ERROR_ALREADY_EXISTS
                   : ERROR_SUCCESS);
  return kes::AddHandle(std::move(file));
}

// Reads until the request is met or the file ends; the end is not an error. Asking for 100 bytes
// with 30 left returns TRUE with *read = 30, and the next call TRUE with 0.
BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
  if (read) *read = 0;
  // Tried before FileOf, which would set ERROR_INVALID_HANDLE for a device.
  if (auto device = kes::DeviceOfHandle(h)) return device->Read(buffer, toRead, read);
  auto f = FileOf(h);
  if (!f) return FALSE;
  DWORD done = 0;
  char* p = static_cast<char*>(buffer);
  while (done < toRead) {
    ssize_t n = ::read(f->fd(), p + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (read) *read = done;
      // The handle was found, so EBADF here means it was not opened for reading; that is reported
      // as denied access.
      return kes::FailFromErrno(errno == EBADF ? EACCES : errno);
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return TRUE;
}

// Repeats short writes until all bytes are out. On failure *written tells how many got through
// before the error.
BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
  if (written) *written = 0;
  if (auto device = kes::DeviceOfHandle(h)) return device->Write(buffer, toWrite, written);
  auto f = FileOf(h);
  if (!f) return FALSE;
  DWORD done = 0;
  const char* p = static_cast<const char*>(buffer);
  while (done < toWrite) {
    ssize_t n = ::write(f->fd(), p + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (written) *written = done;
      // As in ReadFile, EBADF here means that the handle lacks the access, in this case for
      // writing.
      return kes::FailFromErrno(errno == EBADF ? EACCES : errno);
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE h, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  auto f = FileOf(h);
  if (!f) return INVALID_SET_FILE_POINTER;
  // With a high part the low part must count as unsigned, or its sign would overwrite the high
  // bits. High 1 and low 0 give 4294967296; high -1 and low -10 give -10. Without a high part,
  // distance is an ordinary signed number.
  int64_t dist = distanceHigh ? (static_cast<int64_t>(*distanceHigh) << 32) |
                                    static_cast<uint32_t>(distance)
                              : static_cast<int64_t>(distance);
  int whence = moveMethod == FILE_CURRENT ? SEEK_CUR : moveMethod == FILE_END ? SEEK_END : SEEK_SET;
  if (moveMethod > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // Finding the end moves the file position, so the current one is noted and restored; a refused
  // move then leaves the position as it was.
  off_t cur = lseek(f->fd(), 0, SEEK_CUR);
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? cur : lseek(f->fd(), 0, SEEK_END);
  lseek(f->fd(), cur, SEEK_SET);
  // For example, base 100 and distance -150. A target past the end is accepted, and the file grows
  // only when something is written there.
  if (base + dist < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  off_t pos = lseek(f->fd(), base + dist, SEEK_SET);
  if (pos < 0) {
    kes::FailFromErrno(errno);
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(pos) >> 32);
  // A low half of 0xFFFFFFFF can be a real position that equals INVALID_SET_FILE_POINTER; the
  // cleared last error lets the caller tell them apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(pos) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE h, LPDWORD fileSizeHigh) {
  auto f = FileOf(h);
  struct stat st;
  if (!f || fstat(f->fd(), &st) != 0) return INVALID_FILE_SIZE;
  uint64_t size = static_cast<uint64_t>(st.st_size);
  if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
  // Cleared for the same reason as in SetFilePointer: a valid low half may equal
  // INVALID_FILE_SIZE.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL GetFileSizeEx(HANDLE h, LARGE_INTEGER* size) {
  auto f = FileOf(h);
  struct stat st;
  if (!f) return FALSE;
  if (fstat(f->fd(), &st) != 0) return kes::FailFromErrno(errno);
  if (size) size->QuadPart = st.st_size;
  return TRUE;
}

// Cuts or extends the file to the current position, so SetFilePointer comes first. In a file of
// 300 bytes, position 100 leaves 100 bytes, while position 500 adds 200 zero bytes.
BOOL SetEndOfFile(HANDLE h) {
  auto f = FileOf(h);
  if (!f) return FALSE;
  off_t pos = lseek(f->fd(), 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd(), pos) != 0) return kes::FailFromErrno(errno);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE h) {
  auto f = FileOf(h);
  if (!f) return FALSE;
  // EINVAL means the descriptor is of a kind that cannot be synced, which counts as success.
  if (fsync(f->fd()) != 0 && errno != EINVAL) return kes::FailFromErrno(errno);
  return TRUE;
}

BOOL GetFileTime(HANDLE h, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  auto f = FileOf(h);
  struct stat st;
  if (!f) return FALSE;
  if (fstat(f->fd(), &st) != 0) return kes::FailFromErrno(errno);
  if (creation) *creation = kes::UnixToFileTime(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  if (lastAccess) *lastAccess = kes::UnixToFileTime(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  if (lastWrite) *lastWrite = kes::UnixToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  return TRUE;
}

BOOL DeleteFile(LPCSTR fileName) {
  if (!fileName) return kes::FailFromErrno(EINVAL);
  std::string path = kes::MapPath(fileName);
  struct stat st;
  // lstat judges the name itself, so a link to a folder is removed as a link and not refused as a
  // folder.
  if (lstat(path.c_str(), &st) != 0) return kes::FailPath(errno, path);
  if (S_ISDIR(st.st_mode)) return kes::Fail(ERROR_ACCESS_DENIED, EISDIR);
  // Asks for delete access while sharing everything, so the only handles that block are those
  // opened without FILE_SHARE_DELETE.
  if (kes::SharingBlocks(st, kes::kDelete, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
    return kes::Fail(ERROR_SHARING_VIOLATION, EBUSY);
  if (::unlink(path.c_str()) != 0) return kes::FailPath(errno, path);
  return TRUE;
}

// Takes one of three ways: a change of spelling for the same file, a plain rename, or copy and
// delete across file systems. MOVEFILE_REPLACE_EXISTING is the only flag that has an effect.
BOOL MoveFileEx(LPCSTR existingName, LPCSTR newName, DWORD flags) {
  if (!existingName || !newName) return kes::FailFromErrno(EINVAL);
  std::string from = kes::MapPath(existingName);
  std::string to = kes::MapPath(newName);
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return kes::FailPath(errno, from);
  if (kes::SharingBlocks(st, kes::kDelete, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE))
    return kes::Fail(ERROR_SHARING_VIOLATION, EBUSY);
  bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  // A target that differs only in case resolves to the same file: that is a rename in place.
  bool sameFile = from == to;
  if (!sameFile) {
    struct stat tst;
    if (lstat(to.c_str(), &tst) == 0) {
      if (tst.st_dev == st.st_dev && tst.st_ino == st.st_ino) {
        sameFile = true;
      } else if (!replace || S_ISDIR(tst.st_mode)) {
        return kes::Fail(ERROR_ALREADY_EXISTS, S_ISDIR(tst.st_mode) ? EISDIR : EEXIST);
      }
    }
  }
  if (sameFile) {
    // Only the spelling changes: rename to the name exactly as given.
    std::string given(newName);
    for (char& c : given)
      if (c == '\\') c = '/';
    // Joins the mapped folder with the last part as the caller spelled it. If to is
    // "/data/readme.txt" and the given name ends in "\README.TXT", the target is
    // "/data/README.TXT".
    std::string target = to.substr(0, to.find_last_of('/') + 1) + given.substr(given.find_last_of('/') + 1);
    if (target != from && ::rename(from.c_str(), target.c_str()) != 0) return kes::FailFromErrno(errno);
    return TRUE;
  }
  // RENAME_NOREPLACE lets the kernel refuse a target that appeared after the lstat above.
  int r = replace ? ::rename(from.c_str(), to.c_str())
                  : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (r != 0 && errno == EINVAL && !replace) {
    // File systems without RENAME_NOREPLACE: the target was checked just above.
    r = ::rename(from.c_str(), to.c_str());
  }
  if (r != 0 && errno == EXDEV && !S_ISDIR(st.st_mode)) {
    // Another file system: copy, then remove the original, as MoveFile does across volumes.
    if (!kes::CopyBytes(from, to, !replace)) return FALSE;
    ::unlink(from.c_str());
    return TRUE;
  }
  if (r != 0) {
    if (errno == EEXIST) return kes::Fail(ERROR_ALREADY_EXISTS, EEXIST);
    // The source was found above, so ENOENT points to the target's folder; naming to lets FailPath
    // report ERROR_PATH_NOT_FOUND.
    return kes::FailPath(errno, errno == ENOENT ? to : from);
  }
  return TRUE;
}

BOOL MoveFile(LPCSTR existingName, LPCSTR newName) { return MoveFileEx(existingName, newName, 0); }

BOOL CopyFile(LPCSTR existingName, LPCSTR newName, BOOL failIfExists) {
  if (!existingName || !newName) return kes::FailFromErrno(EINVAL);
  std::string from = kes::MapPath(existingName);
  std::string to = kes::MapPath(newName);
  struct stat a, b;
  // Two names of one file must be caught before CopyBytes, whose O_TRUNC would empty the source
  // before it is read. stat follows links, so a link to the source is caught too.
  if (stat(from.c_str(), &a) == 0 && stat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino) {
    return failIfExists ? kes::Fail(ERROR_FILE_EXISTS, EEXIST) : kes::Fail(ERROR_SHARING_VIOLATION, EBUSY);
  }
  return kes::CopyBytes(from, to, failIfExists != 0) ? TRUE : FALSE;
}

BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
  if (!pathName) return kes::FailFromErrno(EINVAL);
  std::string path = kes::MapPath(pathName);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (::mkdir(path.c_str(), 0777) == 0) {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  int err = errno;
  struct stat st;
  // Only a folder, or a link to one, counts as success; a plain file of that name fails with the
  // code for EEXIST.
  if (err == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return TRUE;
  }
  // For mkdir this means that a parent folder is missing, so no further check is needed.
  if (err == ENOENT) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return kes::FailFromErrno(err);
}

BOOL RemoveDirectory(LPCSTR pathName) {
  if (!pathName) return kes::FailFromErrno(EINVAL);
  std::string path = kes::MapPath(pathName);
  if (::rmdir(path.c_str()) != 0) {
    // The name exists but is not a folder, or a part of the path before it is not one.
    if (errno == ENOTDIR) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    return kes::FailPath(errno, path);
  }
  return TRUE;
}

DWORD GetFileAttributes(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string path = kes::MapPath(fileName);
  struct stat st;
  // Follows links, so a link whose target is gone is reported as missing.
  if (stat(path.c_str(), &st) != 0) {
    kes::FailPath(errno, path);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attr = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) attr |= FILE_ATTRIBUTE_READONLY;
  return attr;
}

// Only FILE_ATTRIBUTE_READONLY has an effect. Setting it takes the write bit from everyone,
// clearing it gives it back to the owner alone: 0664 becomes 0444, then 0644.
BOOL SetFileAttributes(LPCSTR fileName, DWORD attributes) {
  if (!fileName) return kes::FailFromErrno(EINVAL);
  std::string path = kes::MapPath(fileName);
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return kes::FailPath(errno, path);
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY) mode &= ~static_cast<mode_t>(0222);
  else mode |= S_IWUSR;
  if (chmod(path.c_str(), mode) != 0) return kes::FailFromErrno(errno);
  return TRUE;
}

// Reads the whole folder at once, sorts the matches and returns the first that still exists; the
// handle keeps the rest for FindNextFile.
HANDLE FindFirstFile(LPCSTR fileName, LPWIN32_FIND_DATA findData) {
  if (!fileName || !findData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string win(fileName);
  for (char& c : win)
    if (c == '\\') c = '/';
  size_t slash = win.find_last_of('/');
  // Only the last part can hold wildcards: "C:\logs\*.txt" splits into the folder "C:/logs/" and
  // the pattern "*.txt". A name that ends in a slash leaves an empty pattern and finds nothing.
  std::string pattern = slash == std::string::npos ? win : win.substr(slash + 1);
  std::string dirWin = slash == std::string::npos ? std::string() : win.substr(0, slash + 1);
  if (dirWin.size() == 2 && dirWin[1] == ':') dirWin += '/';  // "C:name" -> drive root
  std::string dir = dirWin.empty() ? "." : kes::MapPath(dirWin);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto obj = std::make_shared<kes::FindHandleObject>();
  obj->dir = dir;
  std::string fnPattern = kes::FnmatchPattern(pattern);
  // Without FNM_PERIOD a leading dot is nothing special, so "*" also matches "." and ".." and
  // hidden names.
  while (dirent* e = readdir(d))
    if (fnmatch(fnPattern.c_str(), e->d_name, FNM_CASEFOLD) == 0) obj->names.push_back(e->d_name);
  closedir(d);
  auto lower = [](std::string s) {
    // The cast is needed because tolower is undefined for negative char values, which bytes of
    // non-ASCII names can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::sort(obj->names.begin(), obj->names.end(), [&](const std::string& a, const std::string& b) {
    std::string la = lower(a), lb = lower(b);
    // Names that differ only in case fall back to byte order, so the sequence is fixed: "A.txt"
    // comes before "a.txt".
    return la != lb ? la < lb : a < b;
  });
  // Names deleted since the folder was read are skipped. If none is left, no handle is made and
  // the search object is freed.
  while (obj->next < obj->names.size()) {
    if (kes::FillFindData(dir, obj->names[obj->next++], findData)) {
      SetLastError(ERROR_SUCCESS);
      return kes::AddHandle(obj);
    }
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return INVALID_HANDLE_VALUE;
}

BOOL FindNextFile(HANDLE h, LPWIN32_FIND_DATA findData) {
  auto obj = kes::FindHandleAs<kes::FindHandleObject>(h);
  if (!obj || !findData) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  while (obj->next < obj->names.size())
    if (kes::FillFindData(obj->dir, obj->names[obj->next++], findData)) return TRUE;
  // The index stays at the end, so further calls give the same result until FindClose.
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

BOOL FindClose(HANDLE h) {
  // The type check keeps a file or device handle from being closed through this function.
  if (!kes::FindHandleAs<kes::FindHandleObject>(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(h);
}

DWORD GetTempPath(DWORD bufferLength, LPSTR buffer) {
  std::string dir;
  // An empty TMPDIR counts as unset, which also keeps dir non-empty for the back() call below. The
  // folder is not checked for existence.
  if (const char* t = std::getenv("TMPDIR"); t && *t) dir = t;
  else dir = "/tmp";
  if (dir.back() != '/') dir += '/';
  return kes::CopyOut(dir, bufferLength, buffer);
}

// Returns the Linux path as it is, without mapping it back to a Windows form; 0 means failure.
DWORD GetCurrentDirectory(DWORD bufferLength, LPSTR buffer) {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) {
    kes::FailFromErrno(errno);
    return 0;
  }
  return kes::CopyOut(cwd, bufferLength, buffer);
}

BOOL SetCurrentDirectory(LPCSTR pathName) {
  if (!pathName) return kes::FailFromErrno(EINVAL);
  std::string path = kes::MapPath(pathName);
  // The current folder belongs to the whole process, so this changes how relative names resolve in
  // every thread.
  if (chdir(path.c_str()) != 0) return kes::FailPath(errno, path);
  return TRUE;
}
