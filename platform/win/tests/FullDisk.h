// A disk that takes nothing more, for tests of savers: the body runs in a child process whose
// writes fail past `limit` bytes per file (a file-size limit, its signal ignored), as on a full
// disk. What the child says on stderr comes back with its exit status.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace kes::test
