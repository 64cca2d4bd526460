// The controller simulator as tests use it: put into a program folder as the controller program,
// and the wait for what it writes once started.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/win/win32.h"

namespace cards_test {

// Copies the simulator (KES_CONTROLLER_SIM) into the folder as the controller program Quorlan.exe.
inline void InstallControllerProgram(const std::string& folder) {
  std::filesystem::copy_file(KES_CONTROLLER_SIM, folder + "/Quorlan.exe",
                             std::filesystem::copy_options::overwrite_existing);
}

// Waits (up to 10 s) for a file to appear; true when it did.
inline bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// True once a simulator serving card n has made its objects and reads ready (waited for up to
// 10 s): a sender looks at the card once, so it starts only then.
inline bool SimulatorServes(int n) {
  const std::string word = "TMVZQ" + std::to_string(n);
  constexpr INT kReady = 3;  // the status word the simulator writes once its objects exist
  for (int i = 0; i < 1000; ++i) {
    if (HANDLE h = OpenFileMapping(FILE_MAP_READ, FALSE, word.c_str())) {
      // The event is made first, then the word; a sender takes the card for ready only once the
      // word says so, which the simulator writes last.
      INT status = 0;
      if (const void* view = MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0)) {
        status = *static_cast<const volatile INT*>(view);
        UnmapViewOfFile(view);
      }
      CloseHandle(h);
      if (status == kReady) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Starts the simulator serving card n (--serve): it waits for the task event and reports what it
// read from the task file. Returns its process once its objects exist and it reads ready, null when
// it did not start.
inline HANDLE StartServingSimulator(int n, const std::string& taskFile, const std::string& reportFile) {
  std::string line = std::string("\"") + KES_CONTROLLER_SIM + "\" --serve " + std::to_string(n) + " \"" + taskFile +
                     "\" \"" + reportFile + "\" 20000";
  STARTUPINFO si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
  if (SimulatorServes(n)) return pi.hProcess;
  TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  return nullptr;
}

}  // namespace cards_test
