// The first road through the host program done by hand on a virtual display: the plate opened,
// a one-pass path made with WCP (its dialog filled with the mouse and keyboard, the points picked
// in the view) and sent with WST to the virtual card, beside the controller simulator. The same
// task comes out as from the demo script.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"

namespace fs = std::filesystem;
using kes::testing::kPatienceMs;
using kes::testing::PointAt;
using kes::testing::SpawnProgram;
using kes::testing::WaitProgram;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A data folder of its own: the module and the databases it reads beside it (the task lands in
// its Work folder).
fs::path DataFolder(const fs::path& dir) {
  std::string why;
  EXPECT_TRUE(kes_testing::PrepareHostFolder(fs::path(KES_BINARY_DIR) / "apps" / "cadhost", dir, &why)) << why;
  return dir;
}

// The road by hand: some forty steps of a scripted user, each done in well under a second.
constexpr int kRoadMs = 4 * kPatienceMs;

// A program started with its output in a file of the folder and no input.
pid_t StartHost(const std::vector<std::string>& args, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = SpawnProgram(args, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The controller simulator serving card 0, waiting (as long as the road may take) for the task
// in the folder's Work folder; its output goes to sim.txt there.
pid_t StartController(const fs::path& folder) {
  return StartHost({KES_CONTROLLER_SIM, "--serve", "0", (folder / "Work" / "CN0.tsk").string(),
                    (folder / "report.txt").string(), std::to_string(kRoadMs)},
                   folder / "sim.txt");
}

// Where a control's centre (in dialog units) lies in its dialog, as xdotool arguments.
std::vector<std::string> DialogSpot(const std::string& caption, int dluX, int dluY) {
  return PointAt(caption, kes::ui::DluToPixels(dluX, true), kes::ui::DluToPixels(dluY, false));
}

// The view is set to a tenth of a unit a pixel about (25, 15) (ZOOM Center, 76.8 high over
// 768 pixels): the pixel of a world point, in the window below its menu bar (20 rows).
std::vector<std::string> ViewSpot(double x, double y) {
  return PointAt("^cadhost$", static_cast<int>(512 + (x - 25) * 10), 20 + static_cast<int>(384 - (y - 15) * 10));
}

TEST(HostRoadDesktop, TheRoadByHandWritesTheTaskTheScriptWrites) {
  const fs::path dir = fs::temp_directory_path() / ("kes_hostroad_desktop_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";

  // By script.
  const fs::path script = DataFolder(dir / "script");
  pid_t sim = StartController(script);
  ASSERT_GT(sim, 0);
  ASSERT_EQ(WaitProgram(StartHost({host, plate, "--script", std::string(KES_SOURCE_DIR) + "/testdata/wst/plate_wst.scr",
                                   "--module", (script / "libkestrova.so").string()},
                                  script / "out.txt"),
                        kPatienceMs),
            0)
      << ReadAll(script / "out.txt");
  ASSERT_EQ(WaitProgram(sim, kPatienceMs), 0) << ReadAll(script / "report.txt");

  // By hand.
  const fs::path hand = DataFolder(dir / "hand");
  kes::testing::XvfbServer xvfb("1600x1200x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  sim = StartController(hand);
  ASSERT_GT(sim, 0);
  pid_t cad = StartHost({host, plate, "--module", (hand / "libkestrova.so").string()}, hand / "out.txt");
  ASSERT_GT(cad, 0);
  const std::vector<std::string> click = {"xdotool", "click", "1"};
  auto type = [](const std::string& text) { return std::vector<std::string>{"xdotool", "type", "--delay", "20", text}; };
  auto key = [](const std::string& name) { return std::vector<std::string>{"xdotool", "key", name}; };
  const std::string pathDialog = "^一次加工轨迹$", cardDialog = "^选卡$";
  pid_t user = kes::testing::SpawnSteps({
      // A tenth of a unit a pixel about (25, 15).
      PointAt("^cadhost$", 500, 500), type("ZOOM"), key("Return"), type("C"), key("Return"), type("25,15"), key("Return"),
      type("76.8"), key("Return"),
      // WCP: offset to the left by 0.1, pulse 30 and interval 6, three power tubes.
      type("WCP"), key("Return"),
      DialogSpot(pathDialog, 96, 23), click,   // the left offset
      DialogSpot(pathDialog, 103, 40), click,  // the offset, then Tab along
      key("Tab"), type("30"), key("Tab"), type("6"), key("Tab"), type("3"), key("Return"),
      // The threading point, the entry point on the contour, the direction.
      ViewSpot(-5, 20), click, ViewSpot(0, 20), click, ViewSpot(0, 10), click,
      // WST to the virtual card, picking the path on its lead-in.
      type("WST"), key("Return"), DialogSpot(cardDialog, 35, 58), click,
      ViewSpot(-2.5, 20), click, key("Return")});
  ASSERT_GT(user, 0);
  EXPECT_EQ(WaitProgram(user, kRoadMs), 0);
  EXPECT_EQ(WaitProgram(sim, kPatienceMs), 0) << ReadAll(hand / "report.txt") << ReadAll(hand / "out.txt");

  // Closing the window ends the run.
  unsigned long id = kes::testing::WaitForWindow("^cadhost$", (dir / "ids.txt").string());
  ASSERT_NE(id, 0u);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  kes::testing::RequestClose(dpy, id);
  XCloseDisplay(dpy);
  EXPECT_EQ(WaitProgram(cad, kPatienceMs), 0) << ReadAll(hand / "out.txt");

  const std::string report = ReadAll(hand / "report.txt");
  EXPECT_NE(report.find("events 1\n"), std::string::npos) << report;
  EXPECT_NE(report.find("size_ok 1\n"), std::string::npos) << report;
  const std::string task = ReadAll(hand / "Work" / "CN0.tsk");
  ASSERT_FALSE(task.empty()) << ReadAll(hand / "out.txt");
  EXPECT_TRUE(task == ReadAll(script / "Work" / "CN0.tsk")) << "the task files differ";
  // The wait-point files agree but for the task file's time (bytes 4 to 7).
  std::string zqaHand = ReadAll(hand / "Work" / "CN0.ZQA"), zqaScript = ReadAll(script / "Work" / "CN0.ZQA");
  ASSERT_EQ(zqaHand.size(), zqaScript.size());
  ASSERT_GE(zqaHand.size(), 8u);
  zqaHand.replace(4, 4, 4, '\0');
  zqaScript.replace(4, 4, 4, '\0');
  EXPECT_TRUE(zqaHand == zqaScript) << "the wait-point files differ";
  fs::remove_all(dir);
}

}  // namespace
