// A disk that takes nothing more, for tests of savers: the body runs in a child process whose
// writes fail past `limit` bytes per file (a file-size limit, its signal ignored), as on a full
// disk. What the child says on stderr comes back with its exit status.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sched.h>
#include <sys/mount.h>

#include <cstdio>
#include <string>

namespace kes::test {

struct ChildResult {
  int status = -1;  // the exit status; -1 when the child was killed by a signal
  std::string err;  // its stderr
};

template <class Body>
ChildResult RunOnFullDisk(rlim_t limit, Body body) {
  ChildResult result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], 2);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    const int status = body();
    std::fflush(nullptr);
    _exit(status);
  }
  close(pipeFds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) result.err.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  int st = 0;
  if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) result.status = WEXITSTATUS(st);
  return result;
}

// What a small real disk does to a saver, on a folder of the test's own: the body runs in a child
// process with a mount namespace of its own, in which the folder is
//  - eFull: a fresh file system of `size` bytes, filled up to `left` bytes by a filler file
//    (writes past that fail with "No space left on device");
//  - eReadOnly: the folder as it is, mounted read-only (writes fail with "Read-only file system").
// prepare runs in the child before the folder is filled or made read-only (on eFull inside the
// fresh file system), to lay the previous files. The parent's view of the folder never changes.
enum class Disk { eFull, eReadOnly };

template <class Prepare, class Body>
ChildResult RunOnDisk(Disk kind, const std::string& folder, Prepare prepare, Body body, size_t size = 1 << 20,
                      size_t left = 4096) {
  return RunOnFullDisk(RLIM_INFINITY, [&]() -> int {
    // A mount namespace of its own: as root directly, otherwise inside a user namespace.
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      std::perror("unshare");
      return 125;
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      std::perror("mount private");
      return 125;
    }
    if (kind == Disk::eFull) {
      const std::string options = "size=" + std::to_string(size);
      if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        std::perror("mount tmpfs");
        return 125;
      }
      if (!prepare()) return 124;
      // Fill the file system up to the room left.
      const std::string filler = folder + "/filler";
      FILE* f = std::fopen(filler.c_str(), "wb");
      if (!f) return 124;
      std::string block(4096, 'x');
      while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
      }
      std::fclose(f);
      // Give back what should stay free (whole pages: the file system counts in pages).
      struct stat st;
      if (::stat(filler.c_str(), &st) != 0) return 124;
      const off_t keep = st.st_size > static_cast<off_t>(left) ? st.st_size - static_cast<off_t>(left) : 0;
      if (::truncate(filler.c_str(), keep) != 0) return 124;
    } else {
      if (!prepare()) return 124;
      if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        std::perror("mount read-only");
        return 125;
      }
    }
    return body();
  });
}

}  // namespace kes::test
