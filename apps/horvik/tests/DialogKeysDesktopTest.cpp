// Horvik by the keyboard on the desktop: the frame's accelerator Ctrl+S saves the drawing; the
// multi-pass 3B dialog's offset side is reached by Tab and changed by the arrows, and what was
// chosen is what the program keeps for the paths it makes; the path wizard's steps answer Alt and
// their buttons' letters as soon as they are shown.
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
using kes::testing::RunSteps;
using kes::testing::WaitProgram;

namespace {

const char* const kMain = "Horvik$";

// Horvik on a laptop's screen in a folder of the test's own, started with the arguments; ended
// by Finish (its window closed, the program waited for, the folder removed).
class HorvikKeys : public ::testing::Test {
 protected:
  void Start(const std::string& name, const std::vector<std::string>& args = {}) {
    dir = fs::weakly_canonical(fs::path(::testing::TempDir())) / (name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    horvik = StartHorvik(dir, args);
    ASSERT_GT(horvik, 0);
    id = kes::testing::WaitForWindow(kMain, (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
  }
  void TearDown() override {
    if (dpy) {
      kes::testing::RequestClose(dpy, id);
      XCloseDisplay(dpy);
    }
    if (horvik > 0 && WaitProgram(horvik, 3 * kes::testing::kPatienceMs) != 0) ADD_FAILURE() << ReadAll(dir / "out.txt");
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path Out() const { return dir / "out.txt"; }
  // The dialog window on the screen once it has the keyboard; 0 when none came.
  unsigned long DialogWithKeyboard(const std::string& file) {
    const unsigned long dialog = kes::testing::WaitForWindow("^dialog$", (dir / file).string(), "--classname");
    if (dialog == 0) return 0;
    return kes::testing::WaitForInputFocus(dpy, dialog) ? dialog : 0;
  }

  kes::testing::XvfbServer xvfb{"1366x768x24"};
  fs::path dir;
  pid_t horvik = -1;
  unsigned long id = 0;
  Display* dpy = nullptr;
};

// Ctrl+S in the main window saves the drawing opened (its file written anew).
TEST_F(HorvikKeys, CtrlSSavesTheDrawing) {
  const fs::path src = fs::path(KES_SOURCE_DIR) / "testdata/horvik/sample.ncp";
  const fs::path drawingDir = fs::weakly_canonical(fs::path(::testing::TempDir())) / ("horvik_ctrl_s_file_" + std::to_string(getpid()));
  fs::create_directories(drawingDir);
  const fs::path drawing = drawingDir / "sample.ncp";
  fs::copy_file(src, drawing, fs::copy_options::overwrite_existing);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(drawing, old);
  ASSERT_NO_FATAL_FAILURE(Start("horvik_ctrl_s", {drawing.string()}));
  ASSERT_NE(kes::testing::WaitForWindow("^sample\\.ncp - Horvik$", (dir / "title.txt").string()), 0u);
  ASSERT_TRUE(RunSteps({PointAt(kMain, 600, 400), Key("ctrl+s")}));
  EXPECT_TRUE(kes::testing::WaitUntil([&] { return fs::last_write_time(drawing) > old + std::chrono::hours(1); },
                                      [] { usleep(30000); }))
      << "Ctrl+S did not save the drawing\n" << ReadAll(Out());
  EXPECT_EQ(ReadAll(drawing).substr(0, 3), ReadAll(src).substr(0, 3));
  fs::remove_all(drawingDir);
}

// CREATENTIMES3B's dialog: Tab from the pass count through the three fields reaches the side
// (its checked button, none); Right twice checks the right side; Enter takes the dialog. The
// program keeps the right side (2) and one pass for the paths it makes.
TEST_F(HorvikKeys, TheMultiPassSideIsReachedByTabAndChangedByTheArrows) {
  // What the dialog keeps lies in the program's default parameters beside it: none yet.
  const fs::path ini = fs::path(HorvikExe()).parent_path() / "Plugin" / "VoskArx.INI";
  fs::remove(ini);
  ASSERT_NO_FATAL_FAILURE(Start("horvik_3b_keys"));
  ASSERT_TRUE(WaitForOutput(Out(), "命令:"));
  ASSERT_TRUE(RunSteps({PointAt(kMain, 600, 400), Type("CREATENTIMES3B"), Key("Return")}));
  ASSERT_NE(DialogWithKeyboard("dialog.txt"), 0u) << "no dialog took the keyboard\n" << ReadAll(Out());
  ASSERT_TRUE(RunSteps({{"xdotool", "key", "--delay", "80", "Tab", "Tab", "Tab", "Tab", "Right", "Right", "Return"}}));
  ASSERT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
  // The command goes on to the paths with what the dialog took.
  ASSERT_TRUE(WaitForOutput(Out(), "请选择路径"));
  const std::string kept = ReadAll(ini);
  EXPECT_NE(kept.find("m_GY_nOffsetType=2"), std::string::npos) << kept;
  ASSERT_TRUE(RunSteps({Key("Escape")}));
  EXPECT_TRUE(WaitForOutput(Out(), "*取消*"));
}

// PATHWIZARD: its first step has the keyboard as soon as it is shown; Alt+N is its Next, and the
// second step, shown in its place, has the keyboard too: Alt+B (its Back) brings the first again.
TEST_F(HorvikKeys, ThePathWizardStepsByAltN) {
  ASSERT_NO_FATAL_FAILURE(Start("horvik_wizard_keys"));
  ASSERT_TRUE(WaitForOutput(Out(), "命令:"));
  ASSERT_TRUE(RunSteps({PointAt(kMain, 600, 400), Type("PATHWIZARD"), Key("Return")}));
  const struct {
    const char* key;  // pressed once the step before has the keyboard (none for the first)
    const char* step;
  } walk[] = {{nullptr, "\\(1/4\\)$"}, {"alt+n", "\\(2/4\\)$"}, {"alt+b", "\\(1/4\\)$"}};
  int n = 0;
  for (const auto& w : walk) {
    SCOPED_TRACE(w.step);
    if (w.key) ASSERT_TRUE(RunSteps({Key(w.key)}));
    const std::string file = (dir / ("step" + std::to_string(++n) + ".txt")).string();
    const unsigned long step = kes::testing::WaitForWindow(std::string("^生成路径向导----") + w.step, file);
    ASSERT_NE(step, 0u) << "the step did not come\n" << ReadAll(Out());
    ASSERT_TRUE(kes::testing::WaitForInputFocus(dpy, step)) << "the step did not take the keyboard";
  }
  ASSERT_TRUE(RunSteps({Key("Escape")}));
  EXPECT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
}

}  // namespace
