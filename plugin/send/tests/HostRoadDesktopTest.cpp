// The first road through the host program done by hand on a virtual display: the plate opened,
// a one-pass path made with WCP (its dialog filled with the mouse and keyboard, the points picked
// in the view) and sent with WST to the virtual card, beside the controller simulator. The same
// task comes out as from the demo script.
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cards/tests/ControllerSim.h"
#include "plugin/send/tests/HostRoadSteps.h"

namespace fs = std::filesystem;
using kes::testing::kPatienceMs;
using kes::testing::PointAt;
using kes::testing::SpawnProgram;
using kes::testing::WaitProgram;

namespace {

using kes_testing::DataFolder;
using kes_testing::DialogSpot;
using kes_testing::kRoadMs;
using kes_testing::ReadAll;
using kes_testing::RunPhases;
using kes_testing::StartHost;

// The controller simulator serving card 0, waiting (as long as the road may take) for the task
// in the folder's Work folder; its output goes to sim.txt there.
// The host looks at the card once when it sends: it is started only once the simulator serves.
pid_t StartController(const fs::path& folder) {
  const pid_t sim = StartHost({KES_CONTROLLER_SIM, "--serve", "0", (folder / "Work" / "CN0.tsk").string(),
                               (folder / "report.txt").string(), std::to_string(kRoadMs)},
                              folder / "sim.txt");
  EXPECT_TRUE(sim <= 0 || cards_test::SimulatorServes(0)) << "the controller simulator did not get ready";
  return sim;
}

// The No button of the question "Save changes to ...?" in its box.
constexpr int kNoX = 136, kNoY = 60;

// The view is set to a tenth of a unit a pixel about (25, 15) (ZOOM Center, 76.8 high over
// 768 pixels): the pixel of a world point, in the window below its menu bar (20 rows).
std::vector<std::string> ViewSpot(double x, double y) {
  return PointAt("cadhost$", static_cast<int>(512 + (x - 25) * 10), 20 + static_cast<int>(384 - (y - 15) * 10));
}

// The demo job by its script in the data folder `script`, the controller stand-in taking the task:
// the task files are left in script/Work.
void RunDemoScript(const std::string& host, const std::string& plate, const fs::path& script) {
  pid_t sim = StartController(script);
  ASSERT_GT(sim, 0);
  ASSERT_EQ(WaitProgram(StartHost({host, plate, "--script", std::string(KES_SOURCE_DIR) + "/testdata/wst/plate_wst.scr",
                                   "--module", (script / "libkestrova.so").string()},
                                  script / "out.txt"),
                        kPatienceMs),
            0)
      << ReadAll(script / "out.txt");
  ASSERT_EQ(WaitProgram(sim, kPatienceMs), 0) << ReadAll(script / "report.txt");
}

TEST(HostRoadDesktop, TheRoadByHandWritesTheTaskTheScriptWrites) {
  const fs::path dir = fs::temp_directory_path() / ("kes_hostroad_desktop_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";

  // By script.
  const fs::path script = DataFolder(dir / "script");
  ASSERT_NO_FATAL_FAILURE(RunDemoScript(host, plate, script));

  // By hand.
  const fs::path hand = DataFolder(dir / "hand");
  // The screen on which cadhost's view is 1024 x 768 (the window takes the screen less a margin
  // of 24 at each edge and the toolbar column, 188; the menu bar and command line take 134 rows).
  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  pid_t sim = StartController(hand);
  ASSERT_GT(sim, 0);
  pid_t cad = StartHost({host, plate, "--module", (hand / "libkestrova.so").string()}, hand / "out.txt");
  ASSERT_GT(cad, 0);
  const std::vector<std::string> click = {"xdotool", "click", "1"};
  auto type = [](const std::string& text) { return std::vector<std::string>{"xdotool", "type", "--delay", "20", text}; };
  auto key = [](const std::string& name) { return std::vector<std::string>{"xdotool", "key", name}; };
  const std::string pathDialog = "^一次加工轨迹$", cardDialog = "^选卡$";
  EXPECT_EQ(RunPhases({
                {"",
                 {// A tenth of a unit a pixel about (25, 15).
                  PointAt("cadhost$", 500, 500), type("ZOOM"), key("Return"), type("C"), key("Return"), type("25,15"),
                  key("Return"), type("76.8"), key("Return"),
                  // WCP: offset to the left by 0.1, pulse 30 and interval 6, three power tubes.
                  type("WCP"), key("Return"),
                  DialogSpot(pathDialog, 96, 23), click,   // the left offset
                  DialogSpot(pathDialog, 103, 40), click,  // the offset, then Tab along
                  key("Tab"), type("30"), key("Tab"), type("6"), key("Tab"), type("3"), key("Return")}},
                // The threading point, the entry point on the contour, the direction.
                {"请输入穿丝点坐标", {ViewSpot(-5, 20), click}},
                {"请输入切入点坐标", {ViewSpot(0, 20), click}},
                {"请选择加工方向", {ViewSpot(0, 10), click}},
                // The lead-in from outside crosses the plate's edge: made on Yes.
                {"仍然生成轨迹吗", {type("y")}},
                // WST to the virtual card, picking the path on its lead-in.
                {"Command: ", {type("WST"), key("Return"), DialogSpot(cardDialog, 35, 58), click}},
                {"Select objects: ", {ViewSpot(-2.5, 20), click}},
                {"Select objects: ", {key("Return")}},
            },
            hand / "out.txt"),
            "")
      << ReadAll(hand / "out.txt");
  EXPECT_EQ(WaitProgram(sim, kPatienceMs), 0) << ReadAll(hand / "report.txt") << ReadAll(hand / "out.txt");

  // Closing the window asks about the changed drawing; No ends the run.
  unsigned long id = kes::testing::WaitForWindow("cadhost$", (dir / "ids.txt").string());
  ASSERT_NE(id, 0u);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  kes::testing::RequestClose(dpy, id);
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({kes::testing::PointAtDialog(kNoX, kNoY), click}), kPatienceMs), 0);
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

// The road through the host's menus and the module's toolbar on a laptop's screen (1366 x 768),
// by mouse and keyboard alone: the demo plate opened by File -> Open, WCP from the toolbar, the
// threading point typed, the entry point clicked a little beside the contour (the running snap
// puts it on the contour), the direction clicked, the path sent by the toolbar's WST to a task
// file named in the file dialog, and File -> Exit answered Yes, which saves the drawing where the
// Save As dialog says. The task is the demo's CN0.tsk byte for byte.
TEST(HostRoadDesktop, MenusToolbarAndSnapOnASmallScreenWriteTheDemoTask) {
  const fs::path dir = fs::temp_directory_path() / ("kes_hostroad_menus_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";

  // The demo's task, by its script.
  const fs::path script = DataFolder(dir / "script");
  ASSERT_NO_FATAL_FAILURE(RunDemoScript(host, plate, script));
  const std::string demoTask = ReadAll(script / "Work" / "CN0.tsk");
  ASSERT_FALSE(demoTask.empty());

  // By hand, started without a drawing.
  const fs::path hand = DataFolder(dir / "hand");
  kes::testing::XvfbServer xvfb("1366x768x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  pid_t cad = StartHost({host, "--module", (hand / "libkestrova.so").string()}, hand / "out.txt");
  ASSERT_GT(cad, 0);
  unsigned long id = kes::testing::WaitForWindow("cadhost$", (dir / "ids.txt").string());
  ASSERT_NE(id, 0u) << ReadAll(hand / "out.txt");
  // The main window with its command line lies wholly on the screen; its view is what is left
  // under the menu bar (20 rows) and above the command line (114).
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  XWindowAttributes a{};
  ASSERT_TRUE(kes::testing::WaitUntil(
      [&] { return XGetWindowAttributes(dpy, id, &a) && a.width < 1366 && a.height < 768; }, [] { usleep(20000); }))
      << a.width << " x " << a.height;
  Window child = 0;
  int left = 0, top = 0;
  XTranslateCoordinates(dpy, id, DefaultRootWindow(dpy), 0, 0, &left, &top, &child);
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0);
  EXPECT_LE(left + a.width, 1366);
  EXPECT_LE(top + a.height, 768);
  const int viewW = a.width, viewH = a.height - 20 - 114;
  ASSERT_GT(viewH, 300);
  // The view at a tenth of a unit a pixel about (25, 15) (ZOOM Center), as in the test above.
  auto viewSpot = [&](double x, double y) {
    return PointAt("cadhost$", static_cast<int>(viewW / 2 + (x - 25) * 10), 20 + static_cast<int>(viewH / 2 - (y - 15) * 10));
  };
  char zoomHeight[32];
  std::snprintf(zoomHeight, sizeof zoomHeight, "%.1f", viewH / 10.0);

  const std::vector<std::string> click = {"xdotool", "click", "1"};
  auto type = [](const std::string& text) { return std::vector<std::string>{"xdotool", "type", "--delay", "20", "--", text}; };
  auto key = [](const std::string& name) { return std::vector<std::string>{"xdotool", "key", name}; };
  // A button of the module's toolbar (24 pixels a button after a pad of 2).
  auto toolButton = [](int index) { return PointAt("^线切割$", 2 + 24 * index + 12, 14); };
  // A file dialog's name field.
  auto fileName = [](const std::string& caption) { return PointAt(caption, 184, 230); };
  const std::string pathDialog = "^一次加工轨迹$", cardDialog = "^选卡$";
  const fs::path taskFile = hand / "by_hand.tsk", drawing = hand / "plate_by_hand.kdw";
  EXPECT_EQ(RunPhases({
                // File -> Open (the first item), the plate named in the file dialog.
                {"Command: ",
                 {PointAt("cadhost$", 14, 10), click, kes::testing::PointAtMenu("^File$", 28, 3 + 9), click,
                  fileName("^Open$"), click, type(plate), key("Return")}},
                // The drawing is open once the command line is back after the command.
                {"_OPEN", {}},
                {"Command: ",
                 {PointAt("cadhost$", viewW / 2, 20 + viewH / 2), type("ZOOM"), key("Return"), type("C"),
                  key("Return"), type("25,15"), key("Return"), type(zoomHeight), key("Return"),
                  // WCP from the toolbar: offset to the left by 0.1, pulse 30 and interval 6, three
                  // power tubes.
                  toolButton(0), click, DialogSpot(pathDialog, 96, 23), click, DialogSpot(pathDialog, 103, 40),
                  click, key("Tab"), type("30"), key("Tab"), type("6"), key("Tab"), type("3"), key("Return")}},
                // The threading point typed; the entry point clicked 3 pixels beside the left edge;
                // the direction.
                {"请输入穿丝点坐标",
                 {PointAt("cadhost$", viewW / 2, 20 + viewH / 2), type("-5,20"), key("Return")}},
                {"请输入切入点坐标", {viewSpot(0.3, 20), click}},
                {"请选择加工方向", {viewSpot(0, 10), click}},
                // The lead-in from outside crosses the plate's edge: made on Yes.
                {"仍然生成轨迹吗", {type("y")}},
                // WST from the toolbar (its fifth button): the task saved to a named file, the path
                // picked on its lead-in.
                {"Command: ",
                 {toolButton(4), click, DialogSpot(cardDialog, 90, 58), click, fileName("^Save As$"), click,
                  type(taskFile.string()), key("Return")}},
                {"Select objects: ", {viewSpot(-2.5, 20), click}},
                {"Select objects: ", {key("Return")}},
                // File -> Exit (after three items and a separator), Yes to the question, the
                // drawing's file named in the Save As dialog (Tab away and back selects the name it
                // offers).
                {"Command: ",
                 {PointAt("cadhost$", 14, 10), click, kes::testing::PointAtMenu("^File$", 28, 3 + 19 * 3 + 9 + 9),
                  click, kes::testing::PointAtDialog(52, 60), click, fileName("^Save As$"), click, key("Tab"),
                  key("shift+Tab"), type(drawing.string()), key("Return")}},
            },
            hand / "out.txt"),
            "")
      << ReadAll(hand / "out.txt");
  EXPECT_EQ(WaitProgram(cad, kPatienceMs), 0) << ReadAll(hand / "out.txt");
  XCloseDisplay(dpy);

  const std::string out = ReadAll(hand / "out.txt");
  EXPECT_EQ(out.find("Unknown command"), std::string::npos) << out;
  EXPECT_EQ(out.find("无效切入点"), std::string::npos) << "the entry point did not snap to the contour\n" << out;
  EXPECT_NE(out.find("Save changes to plate.dxf?"), std::string::npos) << out;
  const std::string task = ReadAll(taskFile);
  ASSERT_FALSE(task.empty()) << out;
  EXPECT_TRUE(task == demoTask) << "the task differs from the demo's";
  EXPECT_TRUE(fs::is_regular_file(drawing)) << out;
  fs::remove_all(dir);
}

}  // namespace
