// Runs the host program with the module on a drawing and a script in a scratch folder (the module
// placed there, so the folder is the data folder); the drawing is saved in that folder as out.kdw
// (or as the host's save option given says) and the transcript goes to log. The exit status of the host, or -1 when it is not built.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/cad/ed/testing/HostFolder.h"

// An empty scratch folder of this test process under the temporary folder, named prefix + pid.
inline std::filesystem::path FreshScratchFolder(const std::string& prefix) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline int RunHostScript(const std::filesystem::path& dir, const std::string& drawing, const std::string& script,
                         std::string& log, const std::string& save = "--save out.kdw") {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  if (!std::filesystem::exists(hostDir / "cadhost")) {
    log = "the host program is not built";
    return -1;
  }
  if (!std::filesystem::exists(dir / "libkestrova.so") && !kes_testing::PrepareHostFolder(hostDir, dir, &log)) return -1;
  const std::string cmd = "cd \"" + dir.string() + "\" && \"" + (hostDir / "cadhost").string() + "\" \"" + drawing +
                          "\" --module \"" + (dir / "libkestrova.so").string() + "\" --script \"" + script +
                          "\" " + save + " > host.log 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream s;
  s << std::ifstream(dir / "host.log").rdbuf();
  log = s.str();
  return status;
}
