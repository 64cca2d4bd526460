// cadhost's save dialogs on the desktop under a window manager (openbox) remember where the last
// one ended: with drawings/plate.kdw open, WST's "保存TSK文件" saves the task into ".." as up1;
// the next WST's save dialog opens beside up1, so the name alone (up2) lands there too, not in
// drawings/ beside the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plugin/send/tests/HostRoadSteps.h"
#include "platform/mfc/ui/tests/OpenboxRun.h"

namespace fs = std::filesystem;
using kes::testing::kPatienceMs;
using kes::testing::WaitProgram;
using kes_testing::DataFolder;
using kes_testing::DialogSpot;
using kes_testing::ReadAll;
using kes_testing::RunPhases;
using kes_testing::StartHost;

namespace {

// The files of a folder whose name without its extension is `stem`, one line each.
std::string FilesNamed(const fs::path& folder, const std::string& stem) {
  std::string out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().stem() == stem) out += e.path().filename().string() + "\n";
  return out;
}

// Everything under the folder, for a failure's message.
std::string Listing(const fs::path& dir) {
  std::string all;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec)) all += "\n  " + e.path().string();
  return all;
}

TEST(TaskSaveFolderDesktop, TheNextTaskSaveDialogOpensWhereTheLastEnded) {
  const fs::path dir = fs::temp_directory_path() / ("kes_tsk_folder_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const fs::path hand = DataFolder(dir / "hand"), drawings = hand / "drawings";
  fs::create_directories(drawings);
  const std::string module = (hand / "libkestrova.so").string();

  // plate.kdw: the demo plate with its one-pass path, made by script.
  const fs::path makePath = dir / "make_path.scr", plate = drawings / "plate.kdw";
  std::ofstream(makePath) << "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n-5,20\n0,20\n0,10\n%answer yes\n";
  ASSERT_EQ(WaitProgram(StartHost({host, std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf", "--script",
                                   makePath.string(), "--module", module, "--save", plate.string()},
                                  dir / "make.txt"),
                        kPatienceMs),
            0)
      << ReadAll(dir / "make.txt");
  ASSERT_TRUE(fs::is_regular_file(plate)) << ReadAll(dir / "make.txt");

  kes::testing::XvfbServer xvfb("1366x768x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  kes::testing::OpenboxRun wm((dir / "openbox.txt").string());
  ASSERT_TRUE(wm.Ok()) << "openbox did not come up (scripts/setup installs it)";
  const fs::path out = hand / "out.txt";
  pid_t cad = StartHost({host, plate.string(), "--module", module}, out);
  ASSERT_GT(cad, 0);
  const unsigned long id = kes::testing::WaitForWindow("^plate\\.kdw - cadhost$", (dir / "ids.txt").string());
  ASSERT_NE(id, 0u) << ReadAll(out);

  const std::vector<std::string> click = {"xdotool", "click", "1"};
  auto type = [](const std::string& text) { return std::vector<std::string>{"xdotool", "type", "--delay", "20", "--", text}; };
  auto key = [](const std::string& name) { return std::vector<std::string>{"xdotool", "key", name}; };
  // WST by its typed name; the card dialog's "保存TSK文件"; the save dialog's name field (the
  // dialog takes the keyboard) given `typed` one entry after the other, each ended by Enter.
  auto saveTask = [&](const std::vector<std::string>& typed) {
    std::vector<std::vector<std::string>> steps = {kes::testing::PointAt("cadhost$", 500, 300), type("WST"),
                                                   key("Return"), DialogSpot("^选卡$", 90, 58), click,
                                                   kes::testing::PointAt("^Save As$", 184, 230), click};
    for (const std::string& t : typed) {
      steps.push_back(type(t));
      steps.push_back(key("Return"));
    }
    return steps;
  };
  // The path picked on its lead-in by its typed point, Enter ending the selection.
  const std::vector<std::vector<std::string>> pickPath = {type("-2.5,20"), key("Return")};
  EXPECT_EQ(RunPhases({
                {"Command: ", saveTask({"..", "up1"})},
                {"Select objects: ", pickPath},
                {"Select objects: ", {key("Return")}},
                {"Command: ", saveTask({"up2"})},
                {"Select objects: ", pickPath},
                {"Select objects: ", {key("Return")}},
                {"Command: ", {}},
            },
            out),
            "")
      << ReadAll(out);

  // up1 beside drawings/, and up2 beside it: the second dialog opened where the first ended.
  EXPECT_TRUE(kes::testing::WaitUntil([&] { return !FilesNamed(hand, "up2").empty(); }, [] { usleep(30000); }))
      << "up2 is not beside up1:" << Listing(dir) << "\n" << ReadAll(out);
  EXPECT_NE(FilesNamed(hand, "up1"), "") << Listing(dir);
  EXPECT_EQ(FilesNamed(drawings, "up2"), "") << "the second save dialog opened in the drawing's folder";
  EXPECT_EQ(FilesNamed(drawings, "up1"), "");

  kes::testing::RequestClose(wm.Dpy(), id);
  // The drawing did not change: the window closes without a question.
  EXPECT_EQ(WaitProgram(cad, kPatienceMs), 0) << ReadAll(out);
  fs::remove_all(dir);
}

}  // namespace
