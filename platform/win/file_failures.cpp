#include "platform/win/file_failures.h"

#include <errno.h>

#include <atomic>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/win/paths.h"
#include "platform/win/replace_file.h"

namespace kes {

namespace {
std::atomic<int> g_failed{0};

// The last failure reported: its file and reason.
std::mutex g_lastMutex;
std::string g_lastFile, g_lastReason;
int g_lastAt = 0;  // the failure count once it was counted

// The files already named: a file that fails again and again (every setting of a full disk) is
// named once.
bool FirstTime(const std::string& file) {
  static std::mutex mutex;
  static std::set<std::string> named;
  std::lock_guard<std::mutex> lock(mutex);
  return named.insert(file).second;
}
}  // namespace

void ReportFailedSave(const std::string& file, const std::string& reason) {
  {
    std::lock_guard<std::mutex> lock(g_lastMutex);
    g_lastFile = file;
    g_lastReason = reason;
    g_lastAt = g_failed.load() + 1;
  }
  if (FirstTime(file)) {
    std::fprintf(stderr, "%s: cannot save %s: %s\n", program_invocation_short_name, file.c_str(), reason.c_str());
    std::fflush(stderr);
  }
  CountFileFailure();
}

std::string SaveFailureReason(const std::string& file, int err) {
  if (err == 0) return "unknown error";
  if ((err == EACCES || err == EPERM) && IsReadOnlyFile(MapPath(file))) return "the file is read-only";
  if (err == ENOENT) {
    // The file's own name is new on a save: what is missing is its folder.
    const std::filesystem::path folder = std::filesystem::path(MapPath(file)).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      return "the folder " + folder.string() + " does not exist";
  }
  return std::strerror(err);
}

void ReportFailedSaveErrno(const std::string& file, int err) { ReportFailedSave(file, SaveFailureReason(file, err)); }

std::string SaveFailureText(const std::string& text, const std::string& file, const std::string& reason) {
  return reason.empty() ? text : text + "\n" + file + ": " + reason;
}

std::string SaveFailureText(const std::string& text, int failuresBefore) {
  std::lock_guard<std::mutex> lock(g_lastMutex);
  if (g_lastAt <= failuresBefore) return text;
  return SaveFailureText(text, g_lastFile, g_lastReason);
}

void CountFileFailure() { ++g_failed; }

int FileFailureCount() { return g_failed.load(); }

void ResetFileFailures() {
  g_failed = 0;
  std::lock_guard<std::mutex> lock(g_lastMutex);
  g_lastFile.clear();
  g_lastReason.clear();
  g_lastAt = 0;
}

}  // namespace kes
