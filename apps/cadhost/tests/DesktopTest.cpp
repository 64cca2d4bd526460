// cadhost on a virtual display: started without a script it opens its window, which shows the
// same picture as the headless renderer, and it ends when the window is closed.
#include <cairo.h>
#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/mfc/ui/tests/XvfbServer.h"
// Last: the X headers' macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;
using kes::testing::RunProgram;
using kes::testing::SpawnProgram;
using kes::testing::WaitProgram;

namespace {

// The share of pixels of the window's top-left picture-sized area that differ from the picture
// by more than a little in some colour; 1 when the window cannot be read.
double DifferingShare(Display* dpy, Window win, cairo_surface_t* png) {
  int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  XImage* img = XGetImage(dpy, win, 0, 0, w, h, AllPlanes, ZPixmap);
  if (!img) return 1;
  cairo_surface_flush(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  int stride = cairo_image_surface_get_stride(png);
  long differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      unsigned long b = XGetPixel(img, x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) {
          ++differing;
          break;
        }
    }
  XDestroyImage(img);
  return static_cast<double>(differing) / (static_cast<double>(w) * h);
}

// Asks the window to close, as a window manager's close button does.
void RequestClose(Display* dpy, Window win) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = win;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  XSendEvent(dpy, win, False, NoEventMask, &ev);
  XFlush(dpy);
}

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
  ASSERT_EQ(RunProgram({CADHOST_EXE, plate, "--script", empty, "--png", png}), 0);

  kes::testing::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  // Started without a script, it comes up on the display (its output goes to a file).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string log = Path("out.txt");
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t host = SpawnProgram({CADHOST_EXE, plate}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(host, 0);

  const std::string ids = Path("ids.txt");
  posix_spawn_file_actions_t toFile;
  posix_spawn_file_actions_init(&toFile);
  posix_spawn_file_actions_addopen(&toFile, 1, ids.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t search = SpawnProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^cadhost$"}, &toFile);
  posix_spawn_file_actions_destroy(&toFile);
  ASSERT_EQ(WaitProgram(search, 30000), 0) << "the window did not appear";
  std::ifstream idFile(ids);
  unsigned long id = 0;
  ASSERT_TRUE(idFile >> id);

  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  // The window paints soon after it appears: wait for it to match the picture.
  double share = 1;
  for (int i = 0; i < 100 && share >= 0.005; ++i) {
    share = DifferingShare(dpy, id, picture);
    if (share >= 0.005) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  cairo_surface_destroy(picture);
  EXPECT_LT(share, 0.005) << "share of differing pixels";

  RequestClose(dpy, id);
  XCloseDisplay(dpy);
  EXPECT_EQ(WaitProgram(host, 30000), 0);
  std::ifstream outFile(log);
  std::string out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(out.find("Command: "), std::string::npos) << out;
}

}  // namespace
