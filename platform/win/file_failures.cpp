#include "platform/win/file_failures.h"

#include <errno.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

namespace kes {

namespace {
std::atomic<int> g_failed{0};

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
  if (FirstTime(file)) {
    std::fprintf(stderr, "%s: cannot save %s: %s\n", program_invocation_short_name, file.c_str(), reason.c_str());
    std::fflush(stderr);
  }
  CountFileFailure();
}

void ReportFailedSaveErrno(const std::string& file, int err) {
  ReportFailedSave(file, err != 0 ? std::strerror(err) : "unknown error");
}

void CountFileFailure() { ++g_failed; }

int FileFailureCount() { return g_failed.load(); }

void ResetFileFailures() { g_failed = 0; }

}  // namespace kes
