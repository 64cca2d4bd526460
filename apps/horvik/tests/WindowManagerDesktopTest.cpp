// Horvik under a window manager (openbox): a message box raised from a dialog comes above that
// dialog with the keyboard, and Enter answers it, leaving the dialog to the user again.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/horvik/tests/HorvikDesktop.h"
#include "platform/mfc/ui/tests/OpenboxRun.h"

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

// The shown dialog windows (dialogs and message boxes) other than `but`.
std::vector<unsigned long> OtherDialogs(unsigned long but) {
  std::vector<unsigned long> out;
  FILE* list = popen("xdotool search --onlyvisible --classname '^dialog$' 2>/dev/null", "r");
  if (!list) return out;
  unsigned long id = 0;
  while (fscanf(list, "%lu", &id) == 1)
    if (id != but) out.push_back(id);
  pclose(list);
  return out;
}

// In CREATENTIMES3B's dialog a pass count typed before a side is chosen brings the message
// "请指定偏移方向!": it lies above the dialog and has the keyboard; Enter closes it, and Esc then
// reaches the dialog.
TEST(HorvikWindowManagerTest, AMessageBoxRaisedFromADialogLiesAboveItAndAnswersEnter) {
  const fs::path dir = fs::weakly_canonical(fs::path(::testing::TempDir())) / ("horvik_openbox_box_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const fs::path out = dir / "out.txt";
  // The program's default parameters beside it start afresh: no offset side chosen.
  fs::remove(fs::path(HorvikExe()).parent_path() / "Plugin" / "VoskArx.INI");
  {
    kes::testing::XvfbServer xvfb("1366x768x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    kes::testing::OpenboxRun wm((dir / "openbox.txt").string());
    ASSERT_TRUE(wm.Ok()) << "openbox did not come up (scripts/setup installs it)";
    pid_t horvik = StartHorvik(dir);
    ASSERT_GT(horvik, 0);
    const unsigned long id = kes::testing::WaitForWindow(kMain, (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    ASSERT_TRUE(WaitForOutput(out, "命令:"));
    ASSERT_TRUE(RunSteps({PointAt(kMain, 600, 400), Type("CREATENTIMES3B"), Key("Return")}));
    const unsigned long dialog = kes::testing::WaitForWindow("^3B---多次切割后置处理$", (dir / "dialog.txt").string());
    ASSERT_NE(dialog, 0u) << ReadAll(out);
    ASSERT_TRUE(kes::testing::WaitForInputFocus(wm.Dpy(), dialog)) << "the dialog did not take the keyboard";
    // The pass count (it has the focus, its text selected) typed as 2 with no side chosen.
    ASSERT_TRUE(RunSteps({Type("2")}));
    unsigned long box = 0;
    ASSERT_TRUE(kes::testing::WaitUntil(
        [&] {
          const auto others = OtherDialogs(dialog);
          box = others.size() == 1 ? others[0] : 0;
          return box != 0;
        },
        [] { usleep(30000); }))
        << "no message box came\n" << ReadAll(out);
    ASSERT_TRUE(WaitForOutput(out, "请指定偏移方向!"));
    // Above the dialog in the manager's stack, and with the keyboard.
    auto above = [&] {
      const std::vector<Window> stack = wm.Stacking();
      const auto b = std::find(stack.begin(), stack.end(), box), d = std::find(stack.begin(), stack.end(), dialog);
      return b != stack.end() && d != stack.end() && b > d;
    };
    EXPECT_TRUE(kes::testing::WaitUntil(above, [] { usleep(30000); })) << "the box lies below the dialog";
    ASSERT_TRUE(kes::testing::WaitForInputFocus(wm.Dpy(), box)) << "the box did not take the keyboard";
    // Enter closes the box; the dialog has the keyboard again and Esc closes it.
    ASSERT_TRUE(RunSteps({Key("Return")}));
    EXPECT_TRUE(kes::testing::WaitUntil([&] { return OtherDialogs(dialog).empty(); }, [] { usleep(30000); }))
        << "Enter did not close the box";
    ASSERT_TRUE(kes::testing::WaitForInputFocus(wm.Dpy(), dialog)) << "the dialog did not get the keyboard back";
    ASSERT_TRUE(RunSteps({Key("Escape")}));
    EXPECT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog"));
    kes::testing::RequestClose(wm.Dpy(), id);
    XFlush(wm.Dpy());
    EXPECT_EQ(WaitProgram(horvik, 3 * kes::testing::kPatienceMs), 0) << ReadAll(out);
  }
  fs::remove_all(dir);
}

}  // namespace
