#include "platform/win/replace_file.h"

#include <fcntl.h>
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
}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes, bool sync) {
  // A name of its own per process and call, so writers of one file never share a temporary file.
  static std::atomic<unsigned> counter{0};
  const std::string tmp = path + ".kes~" + std::to_string(::getpid()) + "." + std::to_string(counter++);
  struct stat st;
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0666;
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(fd, tmp);
    if (n == 0) {
      errno = ENOSPC;
      return Fail(fd, tmp);
    }
    done += static_cast<size_t>(n);
  }
  if (sync && ::fsync(fd) != 0) return Fail(fd, tmp);
  if (::close(fd) != 0) return Fail(-1, tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return Fail(-1, tmp);
  return true;
}

}  // namespace kes
