// For tests on a display: a virtual X server started for the test and stopped with it, and the
// scripted user (xdotool) that acts on its windows.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace kes::testing {

// How long a test waits for one thing: a window, a picture, a click's effect, a program's end.
// Every wait ends as soon as what it waits for is there (on an idle machine in milliseconds, on
// one busy with the sanitizer build of many tests in a second or two, on one loaded many times
// over its cores in several seconds); one that never comes fails the test in half a minute, not
// in minutes. Programs built with the address sanitizer run several times slower, and so are
// waited for longer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPatienceMs = 60000;
#else
constexpr int kPatienceMs = 30000;
#endif

// Calls idle() until done() holds or boundMs of real time have passed; whether done() held.
template <class Done, class Idle>
bool WaitUntil(Done done, Idle idle, int boundMs = kPatienceMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    idle();
  }
  return true;
}

// Starts a program with the arguments (searched on PATH); its pid, or -1.
inline pid_t SpawnProgram(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Starts a program with no input and its output (both streams) going to the file at logPath;
// its pid, or -1.
inline pid_t SpawnLogged(const std::vector<std::string>& args, const std::string& logPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = SpawnProgram(args, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for a started program; its exit status, or -1 when it did not end normally or in time
// (then it is killed, with the programs it started when it leads a process group of its own).
inline int WaitProgram(pid_t pid, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int st = 0;
    pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > end) {
      if (getpgid(pid) == pid) kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      return -1;
    }
    usleep(10000);
  }
}

// Runs a program to its end (at most timeoutMs); its exit status or -1.
inline int RunProgram(const std::vector<std::string>& args, int timeoutMs = kPatienceMs) {
  pid_t pid = SpawnProgram(args);
  return pid < 0 ? -1 : WaitProgram(pid, timeoutMs);
}

// A scripted user's steps: programs run one after the other.
using UserSteps = std::vector<std::vector<std::string>>;

// A step that waits for a window (xdotool search --sync) and then only moves the pointer or the
// focus to it can be run again as it is. xdotool walks the whole window tree and asks each window
// for its attributes: a window that goes in the meantime (a dialog closing as the step starts)
// makes it end at once with an X error (BadWindow), not with what it was asked.
inline bool SearchStepTakesRetrying(const std::vector<std::string>& step) {
  if (step.size() < 3 || step[0] != "xdotool" || step[1] != "search") return false;
  if (std::find(step.begin(), step.end(), "--sync") == step.end()) return false;
  for (const char* acting : {"click", "key", "type", "mousedown", "mouseup", "windowkill", "windowclose"})
    if (std::find(step.begin(), step.end(), acting) != step.end()) return false;
  return true;
}

// Runs one step; a search step that ended at once on such an error is run again (it never ends
// unsuccessfully otherwise: it waits for its window), within the one step's patience.
inline int RunStep(const std::vector<std::string>& step) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    const int rc = RunProgram(step, static_cast<int>(std::max<long long>(left.count(), 1)));
    if (rc == 0 || rc == -1 || !SearchStepTakesRetrying(step) || std::chrono::steady_clock::now() >= end) return rc;
    usleep(20000);
  }
}

// Runs programs one after the other in the background (a user's steps: xdotool's "type" takes
// every argument after it, so typing and the keys after it are two steps). The pid of the runner,
// which exits 0 when every step did and 1 at the first that failed or took longer than
// kPatienceMs, naming that step (what it waited for) on the standard error. The runner leads a
// process group, so that WaitProgram ends a step it cut short too (a step left waiting would keep
// the test's output open).
inline pid_t SpawnSteps(const UserSteps& steps) {
  pid_t pid = fork();
  if (pid != 0) {
    if (pid > 0) setpgid(pid, pid);
    return pid;
  }
  setpgid(0, 0);
  for (size_t i = 0; i < steps.size(); ++i)
    if (RunStep(steps[i]) != 0) {
      std::string named;
      for (const std::string& arg : steps[i]) named += " " + arg;
      std::fprintf(stderr, "the user's step %zu did not end well within %d ms:%s\n", i + 1, kPatienceMs, named.c_str());
      _exit(1);
    }
  _exit(0);
}

// Runs the user's steps to their end, each within kPatienceMs; whether every one did.
inline bool RunSteps(const UserSteps& steps) {
  return WaitProgram(SpawnSteps(steps), kPatienceMs * static_cast<int>(steps.size() + 1)) == 0;
}

// The user's step that waits for a shown window whose name matches the pattern, moves the pointer
// to (x, y) in it and gives it the keyboard, each done before the next begins. Clicks and keys go
// as steps of their own after it ({"xdotool", "click", "1"}, {"xdotool", "type", ...}): without a
// window they come from the keyboard and mouse as a user's do, at the pointer and the focus.
inline std::vector<std::string> PointAt(const std::string& pattern, int x, int y) {
  return {"xdotool", "search", "--sync", "--onlyvisible", "--name", pattern,
          "mousemove", "--sync", "--window", "%1", std::to_string(x), std::to_string(y),
          "windowfocus", "--sync", "%1"};
}

// The same for the dialog or message box on the screen (the desktop driver's windows other than
// the main one are of class "dialog"), for a dialog captioned as the main window is.
inline std::vector<std::string> PointAtDialog(int x, int y) {
  return {"xdotool", "search", "--sync", "--onlyvisible", "--classname", "^dialog$",
          "mousemove", "--sync", "--window", "%1", std::to_string(x), std::to_string(y),
          "windowfocus", "--sync", "%1"};
}

// The same for the pop-up menu on the screen named as the menu-bar title or the item it opens
// from ("File", "More"); menus do not take the keyboard, so the focus stays where it is. The step
// waits until the menu is shown: a click made before would land on what lies under it.
inline std::vector<std::string> PointAtMenu(const std::string& pattern, int x, int y) {
  return {"xdotool", "search", "--sync", "--onlyvisible", "--name", pattern,
          "mousemove", "--sync", "--window", "%1", std::to_string(x), std::to_string(y)};
}

// The user's step that waits until no pop-up menu is on the screen (a choice closed them), so
// that the next click lands on the window below and the next menu found is a new one.
inline std::vector<std::string> NoMenuShown() {
  return {"sh", "-c", "while xdotool search --onlyvisible --classname '^menu$' >/dev/null 2>&1; do sleep 0.02; done"};
}

class XvfbServer {
 public:
  // Starts Xvfb on a display number of its own and points DISPLAY at it. Many test programs
  // start servers at the same moment (and servers of other runs may be ending), so the number is
  // drawn at random from a wide range, and the server counts as started only when both of its
  // sockets (the abstract one, which clients try first, and the file) are answered by the very
  // process started here; otherwise it is stopped and another number is tried.
  // resetWithLastClient: the server starts over whenever its last client leaves, as a server
  // started by hand does (by default it does not: see Start).
  explicit XvfbServer(const char* screen = "1280x1024x24", bool resetWithLastClient = false)
      : reset_(resetWithLastClient) {
    const char* old = std::getenv("DISPLAY");
    hadDisplay_ = old != nullptr;
    if (old) oldDisplay_ = old;
    std::random_device seed;
    std::mt19937 pick(seed() ^ static_cast<unsigned>(getpid()));
    std::uniform_int_distribution<int> number(1000, 59000);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    for (int attempt = 0; attempt < 10 && display_.empty() && std::chrono::steady_clock::now() < end; ++attempt) {
      Stop();
      Start(screen, number(pick), end);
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
  // The pid of the process listening on the local socket (abstract: the name without its
  // leading zero byte), 0 when nobody answers there.
  static pid_t Listener(const std::string& path, bool abstract) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    size_t at = abstract ? 1 : 0;
    std::memcpy(addr.sun_path + at, path.c_str(), std::min(path.size(), sizeof addr.sun_path - at - 1));
    socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size() + (abstract ? 0 : 1));
    pid_t owner = 0;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
      ucred cred{};
      socklen_t credLen = sizeof cred;
      if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &credLen) == 0) owner = cred.pid;
    }
    close(fd);
    return owner;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      if (WaitProgram(pid_, 5000) == -1) kill(pid_, SIGKILL);
    }
    pid_ = -1;
  }
  void Start(const char* screen, int number, std::chrono::steady_clock::time_point end) {
    const std::string n = std::to_string(number);
    // -noreset: by default the server starts over whenever its last client goes (our own socket
    // probes included), and a client connecting in that moment is dropped.
    std::vector<std::string> args = {"Xvfb", ":" + n, "-screen", "0", screen, "-nolisten", "tcp"};
    if (!reset_) args.push_back("-noreset");
    pid_ = SpawnProgram(args);
    if (pid_ < 0) {
      why_ = "Xvfb cannot be started (is it installed? scripts/setup installs it)";
      return;
    }
    const std::string path = "/tmp/.X11-unix/X" + n;
    while (std::chrono::steady_clock::now() < end) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) == pid_) {  // the number is taken (or the server failed)
        pid_ = -1;
        why_ = "Xvfb ended at once on display :" + n;
        return;
      }
      pid_t file = Listener(path, false), abstract = Listener(path, true);
      if (file == pid_ && abstract == pid_) {
        display_ = ":" + n;
        setenv("DISPLAY", display_.c_str(), 1);
        return;
      }
      if ((file != 0 && file != pid_) || (abstract != 0 && abstract != pid_)) {
        why_ = "another server answers on display :" + n;
        return;
      }
      usleep(20000);
    }
    why_ = "Xvfb did not answer on display :" + n + " in time";
  }
  pid_t pid_ = -1;
  std::string display_, why_, oldDisplay_;
  bool hadDisplay_ = false;
  bool reset_ = false;
};

}  // namespace kes::testing
