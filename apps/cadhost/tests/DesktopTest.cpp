// cadhost on a virtual display: started without a script it opens its window, which shows the
// same picture as the headless renderer, and it ends when the window is closed.
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "apps/cadhost/tests/HostCopy.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"

namespace fs = std::filesystem;
using kes::testing::RunProgram;
using kes::testing::SpawnProgram;
using kes::testing::WaitProgram;

namespace {

constexpr int kMenuBar = 20;  // the desktop's menu bar above the view

class CadHostDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cadhost_desktop_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(CadHostDesktopTest, TheWindowShowsWhatTheHeadlessPictureShowsAndClosingEndsTheRun) {
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
  // The headless picture first (no display is used for it).
  const std::string empty = Path("empty.scr"), png = Path("plate.png");
  std::ofstream(empty) << "";
  ASSERT_EQ(RunProgram({HostCopy(), plate, "--script", empty, "--png", png}, kes::testing::kPatienceMs), 0) << "the headless picture";

  // A screen on which the window's view comes out as large as the picture: the window takes the
  // screen less a margin of 24 at each edge and the toolbar column (172 + 2 x 8), and its menu bar
  // (20) and command line (114) take their rows.
  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  // Started without a script, it comes up on the display (its output goes to a file).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string log = Path("out.txt");
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t host = SpawnProgram({HostCopy(), plate}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(host, 0);
  unsigned long id = kes::testing::WaitForWindow("^cadhost$", Path("ids.txt"));
  ASSERT_NE(id, 0u) << "the window did not appear";

  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  // The view (below the menu bar, the picture's size) paints soon after the window appears.
  EXPECT_LT(kes::testing::WaitForPicture(dpy, id, picture, 0, 0.005, kMenuBar), 0.005) << "share of differing pixels";
  cairo_surface_destroy(picture);

  kes::testing::RequestClose(dpy, id);
  XCloseDisplay(dpy);
  EXPECT_EQ(WaitProgram(host, kes::testing::kPatienceMs), 0);
  std::ifstream outFile(log);
  std::string out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(out.find("Command: "), std::string::npos) << out;
}

// The module's floating toolbar shows the button bitmaps delivered beside the module: its seven
// buttons show seven different pictures on the display.
TEST_F(CadHostDesktopTest, TheModuleToolbarShowsAPictureOfItsOwnOnEveryButton) {
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
  kes::testing::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, Path("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t host = SpawnProgram({HostCopy(), plate}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(host, 0);
  unsigned long main = kes::testing::WaitForWindow("^cadhost$", Path("ids.txt"));
  ASSERT_NE(main, 0u) << "the window did not appear";
  // The toolbar of the Chinese menu file (the default language).
  unsigned long tools = kes::testing::WaitForWindow("^线切割$", Path("tools.txt"));
  ASSERT_NE(tools, 0u) << "the toolbar did not appear";
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  // A button is 24 x 24, framed white above and left and grey below and right.
  auto faces = kes::testing::WaitForButtonFaces(dpy, tools, 7, 24, 24, 0xFFFFFF, 0x808080);
  EXPECT_EQ(faces.size(), 7u);
  EXPECT_EQ(kes::testing::SameOrEmptyFaces(faces, 0xE4E4E4), "");
  // Resting on the first button shows its help text in a window of its own.
  ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("^线切割$", 14, 14)}));
  EXPECT_NE(kes::testing::WaitForWindow("^生成加工轨迹$", Path("tip.txt")), 0u) << "no tooltip";
  kes::testing::RequestClose(dpy, main);
  XCloseDisplay(dpy);
  EXPECT_EQ(WaitProgram(host, kes::testing::kPatienceMs), 0);
}

}  // namespace
