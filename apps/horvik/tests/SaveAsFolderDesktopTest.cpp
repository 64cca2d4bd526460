// Horvik's Save As on the desktop refuses a name in a folder that does not exist, as the platform's
// own dialog does: the folder typed again while the dialog already shows it ("hvwork/job3" in
// hvwork) brings a message naming the missing folder and leaves the dialog open; given up there,
// the next Save As starts where that one ended, and the drawing is saved there. A save that leaves
// the drawing where it is (an export) into another folder makes the next one start there too, not
// in the drawing's folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/horvik/tests/HorvikDesktop.h"

namespace fs = std::filesystem;
using horvik_desktop::Key;
using horvik_desktop::ReadAll;
using horvik_desktop::StartHorvik;
using horvik_desktop::Type;
using horvik_desktop::WaitForOutput;
using kes::testing::PointAt;
using kes::testing::PointAtDialog;
using kes::testing::PointAtMenu;
using kes::testing::RunSteps;
using kes::testing::WaitProgram;

namespace {

const char* const kMain = "Horvik$";

// The user's step that waits until exactly `count` dialog windows (dialogs and message boxes) are shown.
std::vector<std::string> DialogsShown(int count) {
  return {"sh", "-c",
          "until [ \"$(xdotool search --onlyvisible --classname '^dialog$' | wc -l)\" -eq " + std::to_string(count) +
              " ]; do sleep 0.02; done"};
}

TEST(HorvikSaveAsFolderTest, ANameInAMissingFolderIsRefusedInTheDialogAndTheNextStartsWhereItEnded) {
  const fs::path dir = fs::weakly_canonical(fs::path(::testing::TempDir())) / ("horvik_saveas_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path work = dir / "hvwork", out = dir / "out.txt";
  fs::create_directories(work);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    kes::testing::XvfbServer xvfb("1366x768x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir);
    ASSERT_GT(horvik, 0);
    const unsigned long id = kes::testing::WaitForWindow(kMain, (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    const std::vector<std::string> click = {"xdotool", "click", "1"};
    const auto saveAs = [&] { return std::vector<std::vector<std::string>>{PointAt(kMain, 28, 9), click, PointAtMenu("^文件", 40, 126), click}; };

    // Save As: into hvwork by its typed path, then the folder typed again with the name.
    ASSERT_TRUE(RunSteps(saveAs()));
    ASSERT_TRUE(RunSteps({PointAtDialog(20, 40), Type(work.string()), Key("Return"), Type("hvwork/job3"), Key("Return")}));
    // The message names the missing folder; nothing is written.
    ASSERT_TRUE(WaitForOutput(out, (work / "hvwork").string())) << ReadAll(out);
    // The message has the keyboard: Enter closes it; the dialog is still open, has the keyboard
    // back and takes Esc: given up in hvwork.
    ASSERT_TRUE(RunSteps({DialogsShown(2), Key("Return"), DialogsShown(1), Key("Escape")}));
    ASSERT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
    EXPECT_FALSE(fs::exists(work / "hvwork"));

    // The next Save As starts in hvwork: the name alone saves the drawing there.
    ASSERT_TRUE(RunSteps(saveAs()));
    ASSERT_TRUE(RunSteps({PointAtDialog(20, 40), Type("job3"), Key("Return")}));
    EXPECT_TRUE(kes::testing::WaitUntil([&] { return fs::exists(work / "job3.ncp") && fs::file_size(work / "job3.ncp") > 0; },
                                        [] { usleep(30000); }))
        << "nothing saved in hvwork; the folder holds:" << [&] {
             std::string all;
             for (const auto& e : fs::recursive_directory_iterator(dir)) all += " " + e.path().string();
             return all;
           }();
    EXPECT_FALSE(fs::exists(dir / "job3.ncp"));
    ASSERT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0) << ReadAll(out);
  }
  fs::remove_all(dir);
}

// The drawing open in drawings/: File > 导出Dxf文件 into ".." as up1, then the next export (its name
// alone) lands beside up1, where the last save dialog ended.
TEST(HorvikSaveAsFolderTest, TheNextSaveDialogStartsWhereTheLastSaveIntoAnotherFolderEnded) {
  const fs::path dir = fs::weakly_canonical(fs::path(::testing::TempDir())) / ("horvik_export_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path drawings = dir / "drawings", out = dir / "out.txt";
  fs::create_directories(drawings);
  fs::copy_file(fs::path(KES_SOURCE_DIR) / "testdata/horvik/sample.ncp", drawings / "sample.ncp");
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    kes::testing::XvfbServer xvfb("1366x768x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {(drawings / "sample.ncp").string()});
    ASSERT_GT(horvik, 0);
    const unsigned long id = kes::testing::WaitForWindow("^sample\\.ncp - Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    const std::vector<std::string> click = {"xdotool", "click", "1"};
    const auto exportDxf = [&] {
      return std::vector<std::vector<std::string>>{PointAt(kMain, 28, 9), click, PointAtMenu("^文件", 40, 88), click};
    };
    // The dialog gives the name its default extension ("DXF").
    auto saved = [&](const fs::path& file) {
      return kes::testing::WaitUntil([&] { return fs::exists(file) && fs::file_size(file) > 0; }, [] { usleep(30000); });
    };
    ASSERT_TRUE(RunSteps(exportDxf()));
    ASSERT_TRUE(RunSteps({DialogsShown(1), PointAtDialog(20, 40), Type(".."), Key("Return"), Type("up1"), Key("Return")}));
    ASSERT_TRUE(saved(dir / "up1.DXF")) << ReadAll(out);
    ASSERT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
    ASSERT_TRUE(RunSteps(exportDxf()));
    ASSERT_TRUE(RunSteps({DialogsShown(1), PointAtDialog(20, 40), Type("up2"), Key("Return")}));
    EXPECT_TRUE(saved(dir / "up2.DXF")) << "the second export did not start beside the first";
    EXPECT_FALSE(fs::exists(drawings / "up2.DXF"));
    ASSERT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0) << ReadAll(out);
  }
  fs::remove_all(dir);
}

}  // namespace
