/*
 * Starts programs from Windows-style names and command lines and follows them until they end. A
 * command line goes through SplitCommandLine and ResolveProgram to an executable Linux file, which
 * Spawn starts with the caller's environment. Each started child must be collected with waitpid or
 * it stays a zombie: CreateProcess gives that duty to a ProcessObject behind the handle, WinExec
 * and ShellExecute to a detached thread. Folders and documents go to ShellOpen, which prefers the
 * installed hook to xdg-open.
 */
#include "platform/win/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/win/errors.h"
#include "platform/win/paths.h"

extern char** environ;

namespace kes {
namespace {

// Owns the duty to collect one child. waitpid can deliver the exit status only once, so Poll
// stores it, and exited keeps later calls from waiting on a pid that the system may have reused.
class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(pid_t p) : pid(p) {}
  ~ProcessObject() override {
    // Nobody can wait any more: reap the child when it ends so it leaves no zombie.
    std::lock_guard<std::mutex> lock(mutex);
    if (!exited) {
      // The thread outlives this object, so it takes a copy of the pid and touches no member.
      pid_t child = pid;
      std::thread([child] {
        int status;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
      }).detach();
    }
  }

  // Collects the exit status if the child has ended; true when it has.
  bool Poll(bool block) {
    std::lock_guard<std::mutex> lock(mutex);
    if (exited) return true;
    int status = 0;
    pid_t r;
    // With WNOHANG a running child gives 0, which matches neither branch below and leaves exited
    // false. A signal that interrupts the wait is no result, so EINTR tries again.
    do r = waitpid(pid, &status, block ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == pid) {
      exited = true;
      // A child ended by a signal has no exit code of its own and gets 128 plus the signal number,
      // so SIGKILL (9) gives 137.
      exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                   : static_cast<DWORD>(128 + WTERMSIG(status));
    } else if (r < 0) {
      exited = true;  // not our child any more
      exitCode = static_cast<DWORD>(-1);
    }
    return exited;
  }

  // A finite wait asks about once a millisecond. The child is tested before the clock, so a
  // timeout of 0 still checks once and returns at once.
  DWORD Wait(DWORD milliseconds) override {
    if (milliseconds == INFINITE) {
      Poll(true);
      return WAIT_OBJECT_0;
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
      if (Poll(false)) return WAIT_OBJECT_0;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      // The nanosecond part may be negative and corrects the seconds: from 1.9 s to 2.1 s is 1000
      // - 800 = 200 ms.
      int64_t elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
      if (elapsed >= milliseconds) return WAIT_TIMEOUT;
      usleep(1000);
    }
  }

  // Held while exited and exitCode are written. It is not recursive, so code that holds it must
  // not call Poll.
  std::mutex mutex;
  pid_t pid;
  bool exited = false;
  DWORD exitCode = STILL_ACTIVE;
};

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Only s is lowered, so suffix must be given in lower case.
bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// The Linux file of a program named as on Windows: the mapped path, or without its ".exe";
// a bare name is looked up in PATH. Empty when none is an executable file; err says why.
std::string ResolveProgram(const std::string& winName, DWORD& err) {
  std::vector<std::string> names{winName};
  if (EndsWithNoCase(winName, ".exe")) {
    names.push_back(winName.substr(0, winName.size() - 4));
  } else {
    size_t sep = winName.find_last_of("\\/");
    // The search for a dot starts at the last separator, so dots in folder names don't count:
    // "C:\a.b\tool" is also tried as "C:\a.b\tool.exe".
    if (winName.find('.', sep == std::string::npos ? 0 : sep) == std::string::npos) names.push_back(winName + ".exe");
  }
  bool hasDir = winName.find_first_of("\\/:") != std::string::npos;
  err = ERROR_FILE_NOT_FOUND;
  for (const auto& n : names) {
    if (hasDir) {
      std::string p = MapPath(n);
      if (IsExecutableFile(p)) return p;
      struct stat st;
      // A regular file that may not be executed is the most telling failure, so this error is not
      // replaced by a missing path found for the other spelling.
      if (stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) err = ERROR_BAD_FORMAT;
      std::string dir = p.substr(0, p.find_last_of('/') + 1);
      if (err == ERROR_FILE_NOT_FOUND && !dir.empty() && stat(dir.c_str(), &st) != 0)
        err = ERROR_PATH_NOT_FOUND;
    } else {
      const char* path = std::getenv("PATH");
      std::string_view dirs = path ? path : "/usr/bin:/bin";
      while (true) {
        size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty PATH entry means the current directory.
        std::string p = (dir.empty() ? "." : dir) + "/" + n;
        if (IsExecutableFile(p)) return p;
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
      }
    }
  }
  return {};
}

// Starts the program with the arguments (argv[0] included); true with the pid, or the error.
bool Spawn(const std::string& program, const std::vector<std::string>& args, const char* currentDir,
           pid_t& pid, DWORD& err) {
  // The pointers refer to the strings in args, which must stay unchanged until posix_spawn
  // returns. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string dir;
  if (currentDir && *currentDir) {
    dir = MapPath(currentDir);
    // The directory change happens in the child, so the current directory of this process is
    // untouched.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  }
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    err = rc == ENOENT ? ERROR_FILE_NOT_FOUND : rc == ENOEXEC ? ERROR_BAD_FORMAT : ErrorFromErrno(rc);
    return false;
  }
  return true;
}

// Resolves the program of a split command line. An unquoted program whose name holds blanks
// ("C:\Program Files\x.exe a") is found by joining words until a file exists, as Windows does.
bool ResolveCommand(std::string_view cmdLine, std::string& program, std::vector<std::string>& args, DWORD& err) {
  args = SplitCommandLine(cmdLine);
  if (args.empty()) {
    err = ERROR_FILE_NOT_FOUND;
    return false;
  }
  program = ResolveProgram(args[0], err);
  size_t lead = cmdLine.find_first_not_of(" \t");
  // Quotes already mark where the program name ends, so a quoted name is never joined with the
  // words after it.
  bool quoted = lead != std::string_view::npos && cmdLine[lead] == '"';
  if (program.empty() && !quoted) {
    // If no joined name fits either, the caller gets the error for the first word rather than for
    // the longest guess.
    DWORD firstErr = err;
    std::string joined = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
      joined += " " + args[i];
      DWORD e;
      program = ResolveProgram(joined, e);
      if (!program.empty()) {
        // Words 1 to i have become part of the name and leave the arguments. For "C:\Program
        // Files\x.exe a" the match comes at i = 1, which leaves the joined name and "a".
        args.erase(args.begin() + 1, args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        args[0] = joined;
        break;
      }
    }
    if (program.empty()) err = firstErr;
  }
  return !program.empty();
}

// For children whose pid is not handed to a ProcessObject. Two waiters on one pid would compete
// for its single exit status.
void ReapInBackground(pid_t pid) {
  std::thread([pid] {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::mutex& ShellMutex() {
  // Allocated and never deleted, as is the hook below, so both stay usable while static objects
  // are destroyed at exit.
  static std::mutex* m = new std::mutex;
  return *m;
}
ShellOpenHook& ShellHook() {
  static auto* hook = new ShellOpenHook;
  return *hook;
}

// Opens a folder or document as the desktop would.
void ShellOpen(const std::string& path) {
  ShellOpenHook hook;
  {
    std::lock_guard<std::mutex> lock(ShellMutex());
    // The hook is copied under the lock and called after its release, so a hook may itself call
    // SetShellOpenHook without a deadlock.
    hook = ShellHook();
  }
  if (hook) {
    hook(path);
    return;
  }
  DWORD err;
  std::string opener = ResolveProgram("xdg-open", err);
  if (opener.empty()) return;  // no desktop: nothing to show
  pid_t pid;
  if (Spawn(opener, {"xdg-open", path}, nullptr, pid, err)) ReapInBackground(pid);
}

}  // namespace

// Works in two stages, because the program name treats backslashes as plain characters, while in
// the arguments they can escape a quote. A blank or empty line gives an empty list, so callers
// must check before they use element 0.
std::vector<std::string> SplitCommandLine(std::string_view cmd) {
  std::vector<std::string> args;
  size_t i = 0, n = cmd.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < n && blank(cmd[i])) ++i;
  if (i >= n) return args;
  // The program name: no escapes.
  std::string prog;
  if (cmd[i] == '"') {
    ++i;
    while (i < n && cmd[i] != '"') prog += cmd[i++];
    if (i < n) ++i;
  } else {
    while (i < n && !blank(cmd[i])) prog += cmd[i++];
  }
  args.push_back(prog);
  for (;;) {
    while (i < n && blank(cmd[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool inQuotes = false;
    while (i < n && (inQuotes || !blank(cmd[i]))) {
      if (cmd[i] == '\\') {
        size_t slashes = 0;
        while (i < n && cmd[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < n && cmd[i] == '"') {
          // With an even count the quote is left for the next turn of the loop, which toggles
          // quoting: a\\"b c" becomes a\b c as one argument.
          arg.append(slashes / 2, '\\');
          if (slashes % 2) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(slashes, '\\');
        }
      } else if (cmd[i] == '"') {
        // A doubled quote leaves quoting on, so "a""b c" is the single argument a"b c.
        if (inQuotes && i + 1 < n && cmd[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          inQuotes = !inQuotes;
          ++i;
        }
      } else {
        arg += cmd[i++];
      }
    }
    // Pushed even when empty, so "" on the command line arrives as an empty argument.
    args.push_back(arg);
  }
  return args;
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) {
  std::lock_guard<std::mutex> lock(ShellMutex());
  ShellOpenHook old = std::move(ShellHook());
  ShellHook() = std::move(hook);
  return old;
}

}  // namespace kes

UINT WinExec(LPCSTR cmdLine, UINT) {
  if (!cmdLine) return 0;
  std::string program;
  std::vector<std::string> args;
  DWORD err = ERROR_FILE_NOT_FOUND;
  pid_t pid;
  if (!kes::ResolveCommand(cmdLine, program, args, err) || !kes::Spawn(program, args, nullptr, pid, err)) {
    SetLastError(err);
    // Results above 31 mean success to the caller, so a larger error code is returned as 0 and can
    // be read only through GetLastError.
    return err > 31 ? 0u : err;
  }
  kes::ReapInBackground(pid);
  return 33;
}

// Tries the cases in order: an unknown verb is refused unless the target is a folder, an
// executable file is started, a missing target gives an error, and what remains goes to ShellOpen.
// The verb "explore" opens an executable file instead of running it.
HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  auto result = [](intptr_t v) { return reinterpret_cast<HINSTANCE>(v); };
  std::string op = operation ? operation : "";
  std::string target = file ? file : "";
  std::string path = target.empty() ? std::string(".") : kes::MapPath(target);
  if (!target.empty() && target.find_first_of("\\/:") == std::string::npos && directory && *directory)
    path = kes::MapPath(std::string(directory) + "\\" + target);
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  bool isDir = exists && S_ISDIR(st.st_mode);
  if (!isDir && op != "explore" && op != "open" && !op.empty() && op != "print" && op != "edit")
    return result(SE_ERR_NOASSOC);
  if (exists && !isDir && kes::IsExecutableFile(path) && op != "explore") {
    std::vector<std::string> args{target};
    if (parameters && *parameters) {
      // SplitCommandLine reads its first word by the program name rules, so a dummy "x" takes that
      // place and is dropped again.
      auto more = kes::SplitCommandLine(std::string("x ") + parameters);
      args.insert(args.end(), more.begin() + 1, more.end());
    }
    pid_t pid;
    DWORD err;
    // An error above 32 would look like success, so it is reported as SE_ERR_ACCESSDENIED.
    if (!kes::Spawn(path, args, directory, pid, err)) return result(err > 32 ? SE_ERR_ACCESSDENIED : err);
    kes::ReapInBackground(pid);
    return result(42);
  }
  if (!exists) {
    if (target.empty()) {
      kes::ShellOpen(path);
      return result(42);
    }
    // For "/data/a/b.txt" this is "/data/a/": if that folder is missing the path is at fault,
    // otherwise only the file.
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    return result(!dir.empty() && stat(dir.c_str(), &st) != 0 ? SE_ERR_PNF : SE_ERR_FNF);
  }
  kes::ShellOpen(path);
  return result(42);
}

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                   BOOL, DWORD, LPVOID, LPCSTR currentDirectory, LPSTARTUPINFO,
                   LPPROCESS_INFORMATION info) {
  std::string program;
  std::vector<std::string> args;
  DWORD err = ERROR_FILE_NOT_FOUND;
  if (applicationName && *applicationName) {
    // The application is taken as named; the command line only gives the arguments.
    program = kes::ResolveProgram(applicationName, err);
    args = kes::SplitCommandLine(commandLine && *commandLine ? commandLine : applicationName);
    // A command line of blanks splits into nothing, but the program still needs its argv[0].
    if (args.empty()) args.push_back(applicationName);
    if (program.empty()) {
      SetLastError(err);
      return FALSE;
    }
  } else if (!commandLine || !kes::ResolveCommand(commandLine, program, args, err)) {
    SetLastError(err);
    return FALSE;
  }
  pid_t pid;
  if (!kes::Spawn(program, args, currentDirectory, pid, err)) {
    SetLastError(err);
    return FALSE;
  }
  auto process = std::make_shared<kes::ProcessObject>(pid);
  HANDLE h = kes::AddHandle(process);
  if (info) {
    info->hProcess = h;
    info->hThread = kes::AddHandle(std::make_shared<kes::KernelObject>());
    info->dwProcessId = static_cast<DWORD>(pid);
    // On Linux the first thread of a process has the process id as its thread id.
    info->dwThreadId = static_cast<DWORD>(pid);
  } else {
    // Without info the caller never learns the handle and could not close it.
    CloseHandle(h);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// Poll collects the status here if the child has ended, so the code is available without an
// earlier wait.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  auto p = kes::FindHandleAs<kes::ProcessObject>(process);
  if (!p || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = p->Poll(false) ? p->exitCode : STILL_ACTIVE;
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  auto p = kes::FindHandleAs<kes::ProcessObject>(process);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (p->Poll(false)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (kill(p->pid, SIGKILL) != 0) return kes::FailFromErrno(errno);
  // Waits for the killed child, which stores 137 as its code. The requested code must be written
  // after that; once exited is set, Poll doesn't overwrite it. The lock comes later still, because
  // Poll takes the same mutex.
  p->Poll(true);
  std::lock_guard<std::mutex> lock(p->mutex);
  p->exitCode = exitCode;
  return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
