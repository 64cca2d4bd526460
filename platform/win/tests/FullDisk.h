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

// A save that fails: the target in a folder on a full disk, or on one with 4 KiB left (a small
// file still fits there, its backup or a larger one not), a folder standing in the target's place,
// or the target in a read-only folder. The reason a failed save must name for each.
enum class SaveFailure { eFull, eNearlyFull, eDirectory, eReadOnly };
inline const char* ReasonOf(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::eFull:
    case SaveFailure::eNearlyFull: return "No space left on device";
    case SaveFailure::eDirectory: return "Is a directory";
    default: return "Read-only file system";
  }
}

// The bytes of a file ("" when it cannot be read).
inline std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

// Lays `previous` as the target (a folder in its place for eDirectory), runs the program in a
// child on the failing disk (exec replaces the grandchild with it and returns only on failure),
// then, still on that disk, says "previous file changed" or "folder replaced" on stderr when the
// target was not kept. With 4 KiB left a save may go through: the same save runs first on the
// roomy disk the folder lies on, and a run on the nearly full one that ends well must have written
// the very same file, else "saved file differs from the save on a roomy disk" is said. The status
// is the program's; 123 and above when the disk could not be prepared, the program not waited
// for, or the save on the roomy disk failed.
template <class Exec>
ChildResult RunFailingSave(SaveFailure failure, const std::string& folder, const std::string& target,
                           const std::string& previous, Exec exec) {
  const auto lay = [&] {
    if (failure == SaveFailure::eDirectory) return ::mkdir(target.c_str(), 0777) == 0;
    FILE* f = std::fopen(target.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(previous.data(), 1, previous.size(), f) == previous.size();
    return std::fclose(f) == 0 && ok;
  };
  // Runs the program in a grandchild; its exit status, or -1.
  const auto runProgram = [&]() -> int {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(2, 1);
      exec();
      _exit(127);
    }
    int st = 0;
    if (pid < 0 || waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return -1;
    return WEXITSTATUS(st);
  };
  std::string roomy;  // what the save writes where there is room
  if (failure == SaveFailure::eNearlyFull) {
    ChildResult first = RunOnFullDisk(RLIM_INFINITY, [&]() -> int {
      if (!lay()) return 124;
      const int status = runProgram();
      return status == 0 ? 0 : 122;
    });
    if (first.status != 0) return ChildResult{first.status == 122 ? 122 : 123, "the save on a roomy disk failed: " + first.err};
    roomy = FileBytes(target);
  }
  const auto run = [&]() -> int {
    const int status = runProgram();
    if (status < 0) return 123;
    if (failure == SaveFailure::eDirectory) {
      struct stat st;
      if (::stat(target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) std::fprintf(stderr, "folder replaced\n");
      return status;
    }
    const std::string now = FileBytes(target);
    if (now != previous) std::fprintf(stderr, "previous file changed\n");
    if (status == 0 && failure == SaveFailure::eNearlyFull && now != roomy)
      std::fprintf(stderr, "saved file differs from the save on a roomy disk\n");
    return status;
  };
  if (failure == SaveFailure::eDirectory) {
    if (!lay()) return ChildResult{124, "the folder could not be laid"};
    return RunOnFullDisk(RLIM_INFINITY, run);
  }
  if (failure == SaveFailure::eReadOnly) return RunOnDisk(Disk::eReadOnly, folder, lay, run);
  return RunOnDisk(Disk::eFull, folder, lay, run, 1 << 20, failure == SaveFailure::eFull ? 0 : 4096);
}

// What is wrong with the outcome of RunFailingSave ("" when nothing): a failure must fail the run,
// name its real reason, never "No such file or directory", and keep the target; with 4 KiB left
// a save may also go through, but then it wrote the whole file.
inline std::string FailedSaveFault(SaveFailure failure, const ChildResult& r) {
  const auto said = [&](const std::string& text) { return r.err.find(text) != std::string::npos; };
  if (r.status >= 123 || r.status < 0) return "the disk could not be prepared, or the program was not waited for";
  if (r.status == 122) return "the save failed on a roomy disk";
  if (said("No such file or directory")) return "a reason that is not the failure's";
  if (failure == SaveFailure::eNearlyFull && r.status == 0)
    return said("saved file differs") ? "a save reported as done did not write what it writes on a roomy disk" : "";
  if (r.status == 0) return "the run did not fail";
  if (!said(std::string(": ") + ReasonOf(failure))) return std::string("the reason \"") + ReasonOf(failure) + "\" is not named";
  if (said("previous file changed")) return "the previous file changed";
  if (said("folder replaced")) return "the folder in the target's place was replaced";
  return "";
}

}  // namespace kes::test
