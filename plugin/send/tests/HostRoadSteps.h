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

// One stretch of a road by hand: the prompt the program shows before it (none: at once), then
// what the user does (nothing: a stretch that only waits for the program).
struct Phase {
  std::string prompt;
  std::vector<std::vector<std::string>> steps;
};

// Runs the phases as a user does: each waits until the program's output shows its prompt after
// where the previous one's was found, then does its steps. "" when all went, else what stopped.
inline std::string RunPhases(const std::vector<Phase>& phases, const fs::path& out) {
  size_t from = 0;
  for (const Phase& p : phases) {
    if (!p.prompt.empty()) {
      size_t at = std::string::npos;
      kes::testing::WaitUntil([&] { return (at = ReadAll(out).find(p.prompt, from)) != std::string::npos; },
                              [] { usleep(20000); });
      if (at == std::string::npos) return "the prompt \"" + p.prompt + "\" did not come";
      from = at + p.prompt.size();
    }
    if (!p.steps.empty() && kes::testing::WaitProgram(kes::testing::SpawnSteps(p.steps), kRoadMs) != 0)
      return "the steps after \"" + p.prompt + "\" did not go through";
  }
  return "";
}

}  // namespace kes_testing
