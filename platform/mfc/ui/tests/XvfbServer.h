// For tests on a display: a virtual X server started for the test and stopped with it, and the
// scripted user (xdotool) that acts on its windows.
#pragma once
#include <fcntl.h>
#include <poll.h>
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
  // Starts Xvfb on a display number it chooses itself and points DISPLAY at it.
  // Starts Xvfb (a few tries: servers started at the same moment can race for a number).
  explicit XvfbServer(const char* screen = "1280x1024x24") {
    const char* old = std::getenv("DISPLAY");
    hadDisplay_ = old != nullptr;
    if (old) oldDisplay_ = old;
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) {
      Stop();
      Start(screen);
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
  void Start(const char* screen) {
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "no pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_ = SpawnProgram({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                        &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why_ = "Xvfb cannot be started (is it installed? scripts/setup installs it)";
      return;
    }
    // Xvfb writes its display number once it takes connections.
    std::string number;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[32];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      why_ = "Xvfb did not report its display";
      return;
    }
    std::string n = number.substr(0, number.find('\n'));
    // Another server starting at the same moment may hold the number: the display must answer.
    if (!Answers("/tmp/.X11-unix/X" + n)) {
      why_ = "Xvfb reported display :" + n + ", which does not answer";
      return;
    }
    display_ = ":" + n;
    setenv("DISPLAY", display_.c_str(), 1);
  }
  pid_t pid_ = -1;
  std::string display_, why_, oldDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace kes::testing
