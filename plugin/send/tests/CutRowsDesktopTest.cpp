// The rows of WNP's cut table taken by the mouse on a virtual display: a three-cut path whose
// second cut's offset is set in the dialog its row opens when clicked, its task saved by WST.
// The task is the one the same job writes by script, and the offset set is in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/taskio/testing/TaskFileDecoder.h"
#include "plugin/send/tests/HostRoadSteps.h"

namespace fs = std::filesystem;
using kes::testing::kPatienceMs;
using kes::testing::PointAt;
using kes::testing::WaitProgram;
using kes_testing::DataFolder;
using kes_testing::DialogSpot;
using kes_testing::kRoadMs;
using kes_testing::ReadAll;
using kes_testing::RunPhases;
using kes_testing::StartHost;

namespace {

// The job by script: three cuts to the left by 0.1, no tab; the second cut's offset set to
// `secondOffset` in the dialog of its row (none: left as it comes); the task saved to `task`.
std::string JobScript(const std::string& secondOffset, const fs::path& task) {
  std::string s = "WNP\n%expect-dialog 202\n%check 201\n%set 216 0.1\n%set 209 0\n%set 208 3\n";
  if (!secondOffset.empty())
    s += "%select 213 1\n%expect-dialog 334\n%set 243 " + secondOffset + "\n%click 1\n";
  s += "%click 1\n-5,20\n0,20\n0,10\n%answer yes\nWST\n%expect-dialog 5\n%file " + task.string() + "\n%click 211\n-2.5,20\n<enter>\n";
  return s;
}

void RunScript(const std::string& host, const std::string& plate, const fs::path& folder, const std::string& script) {
  const fs::path file = folder / "job.scr";
  std::ofstream(file) << script;
  ASSERT_EQ(WaitProgram(StartHost({host, plate, "--script", file.string(), "--module", (folder / "libkestrova.so").string()},
                                  folder / "out.txt"),
                        kPatienceMs),
            0)
      << ReadAll(folder / "out.txt");
}

TEST(CutRowsDesktop, TheSecondRowClickedOpensItsCutAndTheOffsetSetThereIsInTheTask) {
  const fs::path dir = fs::temp_directory_path() / ("kes_cutrows_desktop_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";

  // By script, with and without the second cut's offset.
  const fs::path script = DataFolder(dir / "script"), plain = DataFolder(dir / "plain");
  ASSERT_NO_FATAL_FAILURE(RunScript(host, plate, script, JobScript("0.04", script / "job.tsk")));
  ASSERT_NO_FATAL_FAILURE(RunScript(host, plate, plain, JobScript("", plain / "job.tsk")));
  const auto scriptTask = taskio_test::ReadBytes((script / "job.tsk").string());
  ASSERT_FALSE(scriptTask.empty()) << ReadAll(script / "out.txt");
  ASSERT_NE(taskio_test::DiffTask(taskio_test::ReadBytes((plain / "job.tsk").string()), scriptTask), "")
      << "the second cut's offset does not show in the task";

  // By hand, on a screen where cadhost's view is 1024 x 768 (as in the road by hand).
  const fs::path hand = DataFolder(dir / "hand");
  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  pid_t cad = StartHost({host, plate, "--module", (hand / "libkestrova.so").string()}, hand / "out.txt");
  ASSERT_GT(cad, 0);
  const std::vector<std::string> click = {"xdotool", "click", "1"};
  auto type = [](const std::string& text) { return std::vector<std::string>{"xdotool", "type", "--delay", "20", "--", text}; };
  auto key = [](const std::string& name) { return std::vector<std::string>{"xdotool", "key", name}; };
  // A field's text replaced: clicked, all selected (Ctrl+A), typed over.
  auto field = [&](const std::string& dialog, int dluX, int dluY, const std::string& text) {
    return std::vector<std::vector<std::string>>{DialogSpot(dialog, dluX, dluY), click, key("ctrl+a"), type(text)};
  };
  // The view at a tenth of a unit a pixel about (25, 15), as in the road by hand.
  auto viewSpot = [](double x, double y) {
    return PointAt("cadhost$", static_cast<int>(512 + (x - 25) * 10), 20 + static_cast<int>(384 - (y - 15) * 10));
  };
  const std::string cuts = "^多次加工轨迹$", library = "^工艺库$", card = "^选卡$";
  // The cut table (control 213) lies at (7, 200) dialog units; under its heading of 20 pixels
  // each row takes 18: the second row's middle is 20 + 18 + 9 pixels down.
  const std::vector<std::string> secondRow =
      PointAt(cuts, kes::ui::DluToPixels(7, true) + 60, kes::ui::DluToPixels(200, false) + 20 + 18 + 9);
  std::vector<std::vector<std::string>> steps = {
      PointAt("cadhost$", 500, 500), type("ZOOM"), key("Return"), type("C"), key("Return"), type("25,15"),
      key("Return"), type("76.8"), key("Return"), type("WNP"), key("Return"),
      DialogSpot(cuts, 95, 77), click};  // the left offset
  for (auto f : {field(cuts, 85, 40, "0.1"), field(cuts, 214, 22, "0"), field(cuts, 85, 22, "3")})
    steps.insert(steps.end(), f.begin(), f.end());
  steps.push_back(secondRow);
  steps.push_back(click);
  for (auto f : {field(library, 91, 26, "0.04")}) steps.insert(steps.end(), f.begin(), f.end());
  for (auto s : std::vector<std::vector<std::string>>{DialogSpot(library, 339, 285), click,  // the cut's OK
                                                       DialogSpot(cuts, 498, 15), click})   // the table's OK
    steps.push_back(s);
  const fs::path task = hand / "job.tsk";
  EXPECT_EQ(RunPhases({{"", steps},
                       {"请输入穿丝点坐标", {viewSpot(-5, 20), click}},
                       {"请输入切入点坐标", {viewSpot(0, 20), click}},
                       {"请选择加工方向", {viewSpot(0, 10), click}},
                       // The lead-in from outside crosses the plate's edge: made on Yes.
                       {"仍然生成轨迹吗", {type("y")}},
                       // WST: the task saved to a file named in the file dialog, the path picked
                       // on its lead-in.
                       {"Command: ",
                        {PointAt("cadhost$", 500, 500), type("WST"), key("Return"), DialogSpot(card, 90, 58), click,
                         PointAt("^Save As$", 184, 230), click, type(task.string()), key("Return")}},
                       {"Select objects: ", {viewSpot(-2.5, 20), click}},
                       {"Select objects: ", {key("Return")}}},
                      hand / "out.txt"),
            "")
      << ReadAll(hand / "out.txt");
  // The task appears once WST has written it.
  EXPECT_TRUE(kes::testing::WaitUntil([&] { return !taskio_test::ReadBytes(task.string()).empty(); },
                                      [] { usleep(20000); }))
      << ReadAll(hand / "out.txt");

  unsigned long id = kes::testing::WaitForWindow("cadhost$", (dir / "ids.txt").string());
  ASSERT_NE(id, 0u);
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  kes::testing::RequestClose(dpy, id);
  // "Save changes?": No (its button in the box).
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({kes::testing::PointAtDialog(136, 60), click}), kPatienceMs), 0);
  XCloseDisplay(dpy);
  EXPECT_EQ(WaitProgram(cad, kPatienceMs), 0) << ReadAll(hand / "out.txt");
  EXPECT_EQ(taskio_test::DiffTask(taskio_test::ReadBytes(task.string()), scriptTask), "") << ReadAll(hand / "out.txt");
  fs::remove_all(dir);
}

}  // namespace
