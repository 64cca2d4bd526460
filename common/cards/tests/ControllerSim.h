// The controller simulator as tests use it: put into a program folder as the controller program,
// and the wait for what it writes once started.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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

}  // namespace cards_test
