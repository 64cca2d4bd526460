/*
 * Saves a file by writing a temporary one beside it and renaming that over the target, a step
 * POSIX makes atomic. The ReplacingFile constructor opens the temporary file, Write fills it and
 * Commit puts it in place. An m_fd of 0 or more means the temporary file is open and still to be
 * removed on failure; Fail and Commit reset it, so the destructor does not clean up twice.
 */
#include "platform/win/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kes {

namespace {
// Removes the temporary file and keeps the errno of the failure.
bool Fail(int fd, const std::string& tmp) {
  const int err = errno;
  if (fd >= 0) ::close(fd);
  ::unlink(tmp.c_str());
  errno = err;
  return false;
}

// The process id in a temporary name's tail ("<pid>.<n>" or "<pid>"), or 0.
pid_t WriterOf(std::string_view tail, bool counted) {
  // "1234.7" gives 1234 when counted; "1234." and "1234x" give 0. Reading stops after ten digits,
  // so pid cannot overflow, and an eleventh digit fails the checks on the rest.
  size_t digits = 0;
  long long pid = 0;
  while (digits < tail.size() && tail[digits] >= '0' && tail[digits] <= '9' && digits < 10)
    pid = pid * 10 + (tail[digits++] - '0');
  if (digits == 0 || pid <= 0) return 0;
  std::string_view rest = tail.substr(digits);
  if (counted) {
    if (rest.size() < 2 || rest[0] != '.') return 0;
    for (char c : rest.substr(1))
      if (c < '0' || c > '9') return 0;
  } else if (!rest.empty()) {
    return 0;
  }
  return static_cast<pid_t>(pid);
}
}  // namespace

bool IsReadOnlyFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

void RemoveStaleTemporaries(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int err = errno;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view file(entry->d_name);
    if (file.size() <= name.size() || file.compare(0, name.size(), name) != 0) continue;
    const std::string_view tail = file.substr(name.size());
    pid_t writer = 0;
    if (tail.rfind(".kes~", 0) == 0) writer = WriterOf(tail.substr(5), true);
    else if (tail.rfind(".~", 0) == 0) writer = WriterOf(tail.substr(2), false);
    // Files of this process are skipped because another thread may be writing one.
    if (writer == 0 || writer == ::getpid()) continue;
    // Signal 0 sends nothing and only tests for the process. Just ESRCH proves it gone; EPERM
    // means it runs under another user.
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // running, or not ours to judge
    const std::string stale = folder + "/" + std::string(file);
    struct stat st;
    if (::lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(stale.c_str());
  }
  ::closedir(dir);
  errno = err;
}

ReplacingFile::ReplacingFile(const std::string& path, bool sync) : m_path(path), m_sync(sync) {
  // A name of its own per process and file, so writers of one file never share a temporary file.
  static std::atomic<unsigned> counter{0};
  RemoveStaleTemporaries(path);
  // RemoveStaleTemporaries recognises this pattern, so both must change together.
  m_tmp = path + ".kes~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
  struct stat st;
  // Starts from the target's permission bits, or 0666 for a new file; open takes the umask off
  // either.
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0666;
  m_fd = ::open(m_tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

ReplacingFile::~ReplacingFile() {
  if (m_fd >= 0) Fail();
}

bool ReplacingFile::Fail() {
  const bool wasOpen = m_fd >= 0;
  const int fd = m_fd;
  m_fd = -1;
  if (wasOpen) return kes::Fail(fd, m_tmp);
  return false;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (m_fd < 0) return false;
  size_t done = 0;
  // write may take only part of the bytes, so the loop goes on from where it stopped. A result of
  // 0 becomes ENOSPC instead of looping forever.
  while (done < bytes.size()) {
    const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail();
    if (n == 0) {
      errno = ENOSPC;
      return Fail();
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (m_fd < 0) return false;
  // Must come before the rename, or a crash could leave the target's name on content that never
  // reached the disk.
  if (m_sync && ::fsync(m_fd) != 0) return Fail();
  const int fd = m_fd;
  // Cleared before close, since the descriptor must not be closed again even when close fails.
  m_fd = -1;
  if (::close(fd) != 0) return kes::Fail(-1, m_tmp);
  if (::rename(m_tmp.c_str(), m_path.c_str()) != 0) return kes::Fail(-1, m_tmp);
  return true;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes, bool sync) {
  ReplacingFile file(path, sync);
  return file.Ok() && file.Write(bytes) && file.Commit();
}

}  // namespace kes
