// horvik on a virtual display: without a script its main window comes up and shows what the
// headless picture of that window shows; closing it ends the run.
#include <fcntl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/horvik/tests/HorvikDesktop.h"

namespace fs = std::filesystem;
using kes::testing::RunProgram;
using kes::testing::SpawnProgram;
using kes::testing::WaitProgram;
using horvik_desktop::Click;
using horvik_desktop::Key;
using horvik_desktop::StartHorvik;
using horvik_desktop::Type;
using horvik_desktop::WaitForOutput;

namespace {

// The headless picture has the caption bar above the window; the desktop draws its own.
constexpr int kCaptionBar = 24;
// The desktop shows the frame's menu bar above the window.
constexpr int kMenuBar = 20;
// The main window comes up maximised: on a screen of this size (the headless frame less its
// caption bar, with the menu bar) it has the size of the headless picture's window.
constexpr const char* kHeadlessSizedScreen = "1024x788x24";

TEST(HorvikDesktopTest, TheMainWindowShowsWhatTheHeadlessPictureShowsAndClosingEndsTheRun) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_desktop_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string sample = std::string(KES_SOURCE_DIR) + "/testdata/horvik/sample.ncp";
  const std::string empty = (dir / "empty.scr").string(), png = (dir / "sample.png").string();
  std::ofstream(empty) << "";
  ASSERT_EQ(RunProgram({HorvikExe(), sample, "--script", empty, "--png", png}), 0);

  {
    kes::testing::XvfbServer xvfb(kHeadlessSizedScreen);
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {sample});
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow("Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";

    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_LT(kes::testing::WaitForPicture(dpy, id, picture, kCaptionBar, 0.005, kMenuBar), 0.005) << "share of differing pixels";
    cairo_surface_destroy(picture);
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}

// Closing the window with an unsaved drawing asks in a message box: Cancel keeps the window,
// Yes saves the drawing and ends the run.
TEST(HorvikDesktopTest, ClosingWithAnUnsavedDrawingAsksAndYesSaves) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_closing_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const fs::path drawing = dir / "sample.ncp";
  auto contents = [&drawing] {
    std::ifstream f(drawing, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  // The sample with its saved view moved far off the drawing: it opens fitted and centred, and
  // the saved drawing keeps the view it was shown in.
  fs::copy_file(std::string(KES_SOURCE_DIR) + "/testdata/horvik/sample.ncp", drawing);
  constexpr size_t kViewOrigin = 256;  // after the header: the view's origin x, y
  double sampleOrigin[2] = {};
  {
    std::string bytes = contents();
    ASSERT_GT(bytes.size(), kViewOrigin + sizeof sampleOrigin);
    std::memcpy(sampleOrigin, bytes.data() + kViewOrigin, sizeof sampleOrigin);
    const double farX = 1e4;
    bytes.replace(kViewOrigin, sizeof farX, reinterpret_cast<const char*>(&farX), sizeof farX);
    std::ofstream(drawing, std::ios::binary | std::ios::trunc) << bytes;
  }
  const std::string before = contents();
  {
    kes::testing::XvfbServer xvfb("1600x1200x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {drawing.string()});
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow("Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    // An ellipse drawn by typing, each point once its prompt shows.
    const fs::path out = dir / "out.txt";
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", 600, 400), Type("ELLIPSE"), Key("Return")}));
    ASSERT_TRUE(WaitForOutput(out, "<椭圆>请输入第一点:"));
    ASSERT_TRUE(kes::testing::RunSteps({Type("-60,20"), Key("Return")}));
    ASSERT_TRUE(WaitForOutput(out, "<椭圆>请输入第二点:"));
    ASSERT_TRUE(kes::testing::RunSteps({Type("-20,40"), Key("Return")}));
    // Close only once the ellipse's last point has been taken (echoed after its prompt).
    ASSERT_TRUE(WaitForOutput(out, ":-20,40")) << "the ellipse's last point was not taken";
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    // Cancel: the window stays.
    kes::testing::RequestClose(dpy, id);
    // The question is a box of its own, captioned with the program's name: Esc is its Cancel.
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAtDialog(5, 5), Key("Escape")}));
    ASSERT_TRUE(horvik_desktop::WaitUntilNoneShown("dialog")) << "Esc did not close the question";
    // Closing again asks again: the program kept running, and the Cancel saved nothing.
    kes::testing::RequestClose(dpy, id);
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAtDialog(10, 5)})) << "the program ended on Cancel";
    EXPECT_EQ(waitpid(horvik, nullptr, WNOHANG), 0) << "the program ended on Cancel";
    EXPECT_TRUE(contents() == before) << "saved on Cancel";
    // Yes: saved, and the run ends. Enter presses its default button, Yes.
    ASSERT_TRUE(kes::testing::RunSteps({Key("Return")}));
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  std::ifstream outFile(dir / "out.txt");
  std::string out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(out.find("是否将更改保存到 sample.ncp?"), std::string::npos) << out;  // the program runs Chinese
  EXPECT_FALSE(contents() == before) << "the ellipse was not saved";
  // The sample was saved centred on its extents: fitted, the view is centred there again.
  double savedOrigin[2] = {};
  ASSERT_GT(contents().size(), kViewOrigin + sizeof savedOrigin);
  std::memcpy(savedOrigin, contents().data() + kViewOrigin, sizeof savedOrigin);
  EXPECT_NEAR(sampleOrigin[0], savedOrigin[0], 1e-9);
  EXPECT_NEAR(sampleOrigin[1], savedOrigin[1], 1e-9);
  fs::remove_all(dir);
}

struct Px {
  int x, y;
};

// A bright pixel (a rubber line drawn white on the black view) within a pixel of (x, y).
bool BrightNear(Display* dpy, Window win, int x, int y) {
  XImage* img = XGetImage(dpy, win, x - 1, y - 1, 3, 3, AllPlanes, ZPixmap);
  if (!img) return false;
  bool bright = false;
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx) {
      unsigned long p = XGetPixel(img, dx, dy);
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 300) bright = true;
    }
  XDestroyImage(img);
  return bright;
}

// Whether the window shows a line from a to b (bright at its quarter points), and not one
// from a to gone (dark at that one's middle), waiting for it at most kPatienceMs.
bool WaitForRubber(Display* dpy, Window win, Px a, Px b, Px gone) {
  auto seen = [&] {
    bool shown = true;
    for (double t : {0.25, 0.5, 0.75})
      shown = shown && BrightNear(dpy, win, static_cast<int>(a.x + t * (b.x - a.x)), static_cast<int>(a.y + t * (b.y - a.y)));
    return shown && !BrightNear(dpy, win, (a.x + gone.x) / 2, (a.y + gone.y) / 2);
  };
  return kes::testing::WaitUntil(seen, [] { usleep(100000); });
}

// The LINE command's rubber line follows the mouse from the first point on the screen.
TEST(HorvikDesktopTest, TheRubberLineFollowsTheMouse) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_rubber_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    kes::testing::XvfbServer xvfb("1600x1200x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {});
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow("Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    const Px a{400, 350}, b{650, 450}, c{700, 250};
    // LINE typed; its first point clicked once it asks for it, the cursor moved on once it asks
    // for the next.
    const fs::path out = dir / "out.txt";
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", 600, 400), Type("LINE"), Key("Return")}));
    ASSERT_TRUE(WaitForOutput(out, "<直线>请输入第一点:"));
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", a.x, a.y), Click()}));
    ASSERT_TRUE(WaitForOutput(out, "<直线>请输入下一点:"));
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", b.x, b.y)}));
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    EXPECT_TRUE(WaitForRubber(dpy, id, a, b, c)) << "no rubber line to the cursor";
    // On: the line moves with the cursor, the old one is gone.
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", c.x, c.y)}));
    EXPECT_TRUE(WaitForRubber(dpy, id, a, c, b)) << "the rubber line did not follow the cursor";
    ASSERT_TRUE(kes::testing::RunSteps({Key("Escape")}));
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}

// A window's place and size on the screen.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
ScreenRect OnScreen(Display* dpy, Window win) {
  ScreenRect r;
  XWindowAttributes a{};
  Window child = 0;
  if (!XGetWindowAttributes(dpy, win, &a) ||
      !XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &r.left, &r.top, &child))
    return r;
  r.right = r.left + a.width;
  r.bottom = r.top + a.height;
  return r;
}

// A modeless panel (ERASE's filter panel) comes up at the lower right of the main window where
// that window is on the screen, also after the window was moved.
TEST(HorvikDesktopTest, AModelessPanelComesUpAtTheLowerRightOfTheMainWindow) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_panel_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    kes::testing::XvfbServer xvfb("1600x1200x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {});
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow("Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    XMoveWindow(dpy, id, 130, 70);
    XSync(dpy, False);
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", 600, 400), Type("ERASE"), Key("Return")}));
    unsigned long panel = kes::testing::WaitForWindow("^dialog$", (dir / "panel.txt").string(), "--classname");
    ASSERT_NE(panel, 0u) << "the panel did not appear";
    const ScreenRect main = OnScreen(dpy, id), own = OnScreen(dpy, panel);
    EXPECT_EQ(main.left, 130);
    EXPECT_EQ(own.right, main.right);
    // Above the command line and status bar at the bottom, in the lower half.
    EXPECT_LE(own.bottom, main.bottom - 55);
    EXPECT_GT(own.bottom, main.bottom - 300);
    EXPECT_GT(own.top, (main.top + main.bottom) / 2 - 100);
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}

}  // namespace

namespace {

// Waits (bounded by seconds) for a shown window named by the pattern while the program runs;
// its id, or 0 when the program ended first or no window came.
unsigned long WindowWhileRunning(pid_t pid, const std::string& pattern, const fs::path& idFile) {
  constexpr int kBoundMs = 30000, kStepMs = 50;
  for (int waited = 0; waited < kBoundMs; waited += kStepMs) {
    if (waitpid(pid, nullptr, WNOHANG) != 0) return 0;
    posix_spawn_file_actions_t toFile;
    posix_spawn_file_actions_init(&toFile);
    posix_spawn_file_actions_addopen(&toFile, 1, idFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t search = SpawnProgram({"xdotool", "search", "--onlyvisible", "--name", pattern}, &toFile);
    posix_spawn_file_actions_destroy(&toFile);
    unsigned long id = 0;
    if (search > 0 && WaitProgram(search, kBoundMs) == 0) {
      std::ifstream in(idFile);
      if (!(in >> id)) id = 0;
    }
    if (id != 0) return id;
    usleep(kStepMs * 1000);
  }
  return 0;
}

}  // namespace

// Started as a desktop launcher starts it (standard input at its end) on a server that starts
// over whenever its last client leaves: the window comes every time and the program keeps running
// until the window is closed.
TEST(HorvikDesktopTest, StartedWithoutInputItStaysUntilItsWindowIsClosed) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_launch_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string sample = std::string(KES_SOURCE_DIR) + "/testdata/horvik/sample.ncp";
  {
    kes::testing::XvfbServer xvfb("1400x1000x24", true);
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    constexpr int kStarts = 8;
    for (int start = 0; start < kStarts; ++start) {
      pid_t horvik = StartHorvik(dir, {sample});
      ASSERT_GT(horvik, 0);
      unsigned long id = WindowWhileRunning(horvik, "Horvik$", dir / "ids.txt");
      ASSERT_NE(id, 0u) << "start " << start << ": the program ended without its window";
      // It keeps taking input: a command typed at the window asks for its first point.
      ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", 600, 400), Type("LINE"), Key("Return")}))
          << "start " << start;
      ASSERT_TRUE(WaitForOutput(dir / "out.txt", "<直线>请输入第一点:")) << "start " << start << ": the program ended by itself";
      ASSERT_EQ(waitpid(horvik, nullptr, WNOHANG), 0) << "start " << start << ": the program ended by itself";
      Display* dpy = XOpenDisplay(nullptr);
      ASSERT_NE(dpy, nullptr);
      kes::testing::RequestClose(dpy, id);
      XCloseDisplay(dpy);
      EXPECT_EQ(WaitProgram(horvik, 30000), 0);
    }
  }
  fs::remove_all(dir);
}

// Horvik has a command-line window of its own: the desktop adds no second one below the frame.
// The window is the frame and the menu bar above it, as tall as the headless picture less its
// caption bar; a line typed at the window reaches the program's command line.
TEST(HorvikDesktopTest, TheMainWindowHasOneCommandLineItsOwn) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_one_line_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string empty = (dir / "empty.scr").string(), png = (dir / "new.png").string();
  std::ofstream(empty) << "";
  ASSERT_EQ(RunProgram({HorvikExe(), "--script", empty, "--png", png}), 0);
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  const int headless = cairo_image_surface_get_height(picture);
  cairo_surface_destroy(picture);
  {
    kes::testing::XvfbServer xvfb(kHeadlessSizedScreen);
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {});
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow("Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    XWindowAttributes a{};
    ASSERT_NE(XGetWindowAttributes(dpy, id, &a), 0);
    EXPECT_EQ(a.height, headless - kCaptionBar + kMenuBar);
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", 600, 400), Type("LINE"), Key("Return")}));
    EXPECT_TRUE(WaitForOutput(dir / "out.txt", "EditCmdFinish:LINE")) << "the typed line did not reach the program's command line";
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}

// The command line edits as an edit field does: a misspelt command is mended with the arrow keys
// and Backspace in the middle of the line, and Ctrl+A with a new word replaces the line.
TEST(HorvikDesktopTest, TheCommandLineIsMendedWithTheArrowKeysAndBackspace) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_mend_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  {
    kes::testing::XvfbServer xvfb("1600x1200x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {});
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow("Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    const fs::path out = dir / "out.txt";
    // "LXINE": three to the left and Backspace take the X out.
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", 600, 400), Type("LXINE"),
                                        {"xdotool", "key", "--delay", "20", "Left", "Left", "Left", "BackSpace", "Return"}}));
    EXPECT_TRUE(WaitForOutput(out, "EditCmdFinish:LINE"));
    ASSERT_TRUE(WaitForOutput(out, "<直线>请输入第一点:"));
    // Esc ends the line command; "CIRCLE" typed and all of it replaced by "ERASE". (The pointer
    // goes to another spot: xdotool waits for it to move.)
    ASSERT_TRUE(kes::testing::RunSteps({kes::testing::PointAt("Horvik$", 610, 410), Key("Escape"), Type("CIRCLE"),
                                        Key("ctrl+a"), Type("ERASE"), Key("Return")}));
    EXPECT_TRUE(WaitForOutput(out, "EditCmdFinish:ERASE"));
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}

// The main window's toolbars show a picture on every button, each its own: the 55 buttons of the
// five toolbars compared with each other, face by face, in the window on the display.
TEST(HorvikDesktopTest, EveryToolbarButtonShowsAPictureOfItsOwn) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_buttons_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string sample = std::string(KES_SOURCE_DIR) + "/testdata/horvik/sample.ncp";
  {
    kes::testing::XvfbServer xvfb("1600x1200x24");
    ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
    pid_t horvik = StartHorvik(dir, {sample});
    ASSERT_GT(horvik, 0);
    unsigned long id = kes::testing::WaitForWindow("Horvik$", (dir / "ids.txt").string());
    ASSERT_NE(id, 0u) << "the window did not appear";
    Display* dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr);
    // A button face is the 16 x 15 image plus 7 pixels each way, framed white above and left
    // and in the shadow colour below and right, on the button-face colour.
    const size_t kButtons = 11 + 13 + 15 + 5 + 11;
    auto faces = kes::testing::WaitForButtonFaces(dpy, id, kButtons, 23, 22, 0xFFFFFF, 0xA0A0A0);
    EXPECT_EQ(faces.size(), kButtons);
    EXPECT_EQ(kes::testing::SameOrEmptyFaces(faces, 0xF0F0F0), "");
    kes::testing::RequestClose(dpy, id);
    XCloseDisplay(dpy);
    EXPECT_EQ(WaitProgram(horvik, kes::testing::kPatienceMs), 0);
  }
  fs::remove_all(dir);
}
