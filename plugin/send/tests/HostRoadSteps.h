// The host program run by hand on a virtual display: its data folder, its start with the output
// in a file, the spots of a dialog's controls for the scripted user.
#pragma once
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"

namespace kes_testing {

namespace fs = std::filesystem;
using kes::testing::kPatienceMs;
using kes::testing::PointAt;
using kes::testing::SpawnProgram;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A data folder of its own: the module and the databases it reads beside it (the task lands in
// its Work folder).
inline fs::path DataFolder(const fs::path& dir) {
  std::string why;
  EXPECT_TRUE(PrepareHostFolder(fs::path(KES_BINARY_DIR) / "apps" / "cadhost", dir, &why)) << why;
  return dir;
}

// The road by hand: some forty steps of a scripted user, each done in well under a second.
constexpr int kRoadMs = 4 * kPatienceMs;

// A program started with its output in a file of the folder and no input.
inline pid_t StartHost(const std::vector<std::string>& args, const fs::path& log) {
  return kes::testing::SpawnLogged(args, log.string());
}

// Where a control's centre (in dialog units) lies in its dialog, as xdotool arguments.
inline std::vector<std::string> DialogSpot(const std::string& caption, int dluX, int dluY) {
  return PointAt(caption, kes::ui::DluToPixels(dluX, true), kes::ui::DluToPixels(dluY, false));
}

}  // namespace kes_testing
