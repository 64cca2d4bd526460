// For tests on a display: a virtual X server started for the test and stopped with it, and the
// scripted user (xdotool) that acts on its windows.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace kes::testing {

// Starts a program with the arguments (searched on PATH); its pid, or -1.
inline pid_t SpawnProgram(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Waits for a started program; its exit status, or -1 when it did not end normally or in time.
inline int WaitProgram(pid_t pid, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int st = 0;
    pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      return -1;
    }
    usleep(10000);
  }
}

// Runs a program to its end (at most timeoutMs); its exit status or -1.
inline int RunProgram(const std::vector<std::string>& args, int timeoutMs = 20000) {
  pid_t pid = SpawnProgram(args);
  return pid < 0 ? -1 : WaitProgram(pid, timeoutMs);
}

// Runs programs one after the other in the background (a user's steps: xdotool's "type" takes
// every argument after it, so typing and the keys after it are two steps). The pid of the runner,
// which exits 0 when every step did.
inline pid_t SpawnSteps(const std::vector<std::vector<std::string>>& steps) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const auto& step : steps)
    if (RunProgram(step) != 0) _exit(1);
  _exit(0);
}

class XvfbServer {
 public:
  // Starts Xvfb and points DISPLAY at it (a few tries: a number may be taken).
  explicit XvfbServer(const char* screen = "1280x1024x24") {
    const char* old = std::getenv("DISPLAY");
    hadDisplay_ = old != nullptr;
    if (old) oldDisplay_ = old;
    for (int attempt = 0; attempt < 8 && display_.empty(); ++attempt) {
      Stop();
      Start(screen, attempt);
    }
  }
  ~XvfbServer() {
    Stop();
    if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
    else unsetenv("DISPLAY");
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Ok() const { return !display_.empty(); }
  const std::string& Why() const { return why_; }
  const std::string& Display() const { return display_; }

 private:
  static bool Answers(const std::string& socketPath) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (WaitProgram(pid_, 5000) == -1) kill(pid_, SIGKILL);
    }
    pid_ = -1;
  }
  // A display number of its own: servers of tests running side by side start at spread-out
  // numbers, so none lands on the number of a server that is still shutting down (which may
  // keep answering on its socket for a moment while the new one has only half its listeners).
  static int PickNumber(int attempt) {
    unsigned long long seed = static_cast<unsigned long long>(getpid()) * 7919ull +
                              static_cast<unsigned long long>(attempt) * 104729ull +
                              static_cast<unsigned long long>(
                                  std::chrono::steady_clock::now().time_since_epoch().count() / 1000);
    return 1000 + static_cast<int>(seed % 50000ull);
  }
  // The lock file of display n names the server that holds it.
  static pid_t LockOwner(const std::string& n) {
    FILE* f = std::fopen(("/tmp/.X" + n + "-lock").c_str(), "r");
    if (!f) return -1;
    long pid = -1;
    if (std::fscanf(f, "%ld", &pid) != 1) pid = -1;
    std::fclose(f);
    return static_cast<pid_t>(pid);
  }
  void Start(const char* screen, int attempt) {
    // Not -displayfd: in that mode the server takes no lock file, and two servers starting at
    // once can end up on one number. With a number of our own the lock file tells whose it is.
    const std::string n = std::to_string(PickNumber(attempt));
    pid_ = SpawnProgram({"Xvfb", ":" + n, "-screen", "0", screen, "-nolisten", "tcp"});
    if (pid_ < 0) {
      why_ = "Xvfb cannot be started (is it installed? scripts/setup installs it)";
      return;
    }
    // Ready once it holds the number's lock and answers on its socket; it exits when the number is taken.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) != 0) {
        pid_ = -1;
        why_ = "Xvfb ended at once on display :" + n;
        return;
      }
      if (LockOwner(n) == pid_ && Answers("/tmp/.X11-unix/X" + n)) {
        display_ = ":" + n;
        setenv("DISPLAY", display_.c_str(), 1);
        return;
      }
      usleep(20000);
    }
    why_ = "Xvfb did not come up on display :" + n;
  }
  pid_t pid_ = -1;
  std::string display_, why_, oldDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace kes::testing
