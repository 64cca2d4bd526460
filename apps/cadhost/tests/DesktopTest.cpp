// cadhost on a virtual display: started without a script it opens its window, which shows the
// same picture as the headless renderer, and it ends when the window is closed.
#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/cadhost/tests/HostCopy.h"
#include "platform/cad/ed/HostToolbars.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Wnd.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"

#include <X11/Xatom.h>

namespace fs = std::filesystem;
using kes::testing::RunProgram;
using kes::testing::SpawnProgram;
using kes::testing::WaitProgram;

namespace {

constexpr int kMenuBar = 20;  // the desktop's menu bar above the view

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits (at most kPatienceMs) until the program's output holds `what` after `from`; the position
// after it, or npos.
size_t WaitForOutput(const std::string& log, const std::string& what, size_t from = 0) {
  size_t at = std::string::npos;
  kes::testing::WaitUntil(
      [&] {
        at = ReadAll(log).find(what, from);
        return at != std::string::npos;
      },
      [] { usleep(20000); });
  return at == std::string::npos ? at : at + what.size();
}

// The window's pixels (0xRRGGBB), empty when it cannot be read.
std::vector<uint32_t> WindowPixels(Display* dpy, Window win, int& width) {
  std::vector<uint32_t> px;
  XWindowAttributes a{};
  if (XGetWindowAttributes(dpy, win, &a) == 0) return px;
  XImage* img = XGetImage(dpy, win, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return px;
  width = a.width;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) px.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF);
  XDestroyImage(img);
  return px;
}

size_t RedPixels(const std::vector<uint32_t>& px) {
  size_t n = 0;
  for (uint32_t c : px) n += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60;
  return n;
}

// Where a control's centre (in dialog units) lies in its dialog, as xdotool arguments.
std::vector<std::string> DialogSpot(const std::string& caption, int dluX, int dluY) {
  return kes::testing::PointAt(caption, kes::ui::DluToPixels(dluX, true), kes::ui::DluToPixels(dluY, false));
}
const std::vector<std::string> kClick = {"xdotool", "click", "1"};
std::vector<std::string> Type(const std::string& text) { return {"xdotool", "type", "--delay", "20", "--", text}; }
std::vector<std::string> Key(const std::string& name) { return {"xdotool", "key", name}; }

// Answers a prompt as a user does: waits until the program's output shows it after `from`, then
// types the text and Return. The position after the prompt, or npos when it never came.
size_t Answer(const std::string& log, const std::string& prompt, const std::string& text, size_t from = 0) {
  const size_t at = WaitForOutput(log, prompt, from);
  if (at == std::string::npos) return at;
  if (kes::testing::WaitProgram(kes::testing::SpawnSteps({Type(text), Key("Return")}), kes::testing::kPatienceMs) != 0)
    return std::string::npos;
  return at;
}

class CadHostDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cadhost_desktop_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // cadhost started on the display with a drawing, its output in out.txt: its window, or 0.
  unsigned long StartOnDisplay(const std::string& drawing, pid_t& host) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, Path("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    host = SpawnProgram({HostCopy(), drawing}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return host > 0 ? kes::testing::WaitForWindow("cadhost$", Path("ids.txt")) : 0;
  }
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
  unsigned long id = kes::testing::WaitForWindow("cadhost$", Path("ids.txt"));
  ASSERT_NE(id, 0u) << "the window did not appear";

  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  // The view (below the menu bar, the picture's size) paints soon after the window appears.
  EXPECT_LT(kes::testing::WaitForPicture(dpy, id, picture, 0, 0.005, kMenuBar), 0.005) << "share of differing pixels";
  cairo_surface_destroy(picture);

  // Closed once the program waits at its command line (on a busy machine the view may paint
  // before the start has ended).
  EXPECT_NE(WaitForOutput(log, "Command: "), std::string::npos) << ReadAll(log);
  kes::testing::RequestClose(dpy, id);
  XCloseDisplay(dpy);
  EXPECT_EQ(WaitProgram(host, kes::testing::kPatienceMs), 0) << ReadAll(log);
}

// A drawing just opened is unchanged however soon the window is closed: a close that comes while
// the window is still being shown and fitted ends the run without asking to save. A window
// manager that says it tells frames but never tells the window's holds the program in its fit
// for seconds: the close comes then.
TEST_F(CadHostDesktopTest, ClosedAsSoonAsItAppearsTheUnchangedDrawingEndsTheRunWithoutAQuestion) {
  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const Window root = DefaultRootWindow(dpy);
  Window check = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
  XChangeProperty(dpy, root, XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&check), 1);
  long frames = static_cast<long>(XInternAtom(dpy, "_NET_FRAME_EXTENTS", False));
  XChangeProperty(dpy, root, XInternAtom(dpy, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&frames), 1);
  XSync(dpy, False);
  pid_t host = 0;
  const unsigned long id = StartOnDisplay(std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf", host);
  ASSERT_NE(id, 0u) << "the window did not appear";
  kes::testing::RequestClose(dpy, id);
  const int status = WaitProgram(host, kes::testing::kPatienceMs);
  XCloseDisplay(dpy);
  if (status != 0) {  // waiting on its question: ended here, so the display can go
    kill(host, SIGKILL);
    WaitProgram(host, kes::testing::kPatienceMs);
  }
  EXPECT_EQ(status, 0) << ReadAll(Path("out.txt"));
  EXPECT_EQ(ReadAll(Path("out.txt")).find("Save changes"), std::string::npos) << ReadAll(Path("out.txt"));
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
  unsigned long main = kes::testing::WaitForWindow("cadhost$", Path("ids.txt"));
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
  // Resting on the first button shows its help text in a window of its own, no sooner than the
  // delay after the pointer came, and the window shows the text.
  const auto pointed = kes::testing::MovePointerTo(dpy, tools, 14, 14);
  const unsigned long tip = kes::testing::WaitForWindow("^生成加工轨迹$", Path("tip.txt"));
  ASSERT_NE(tip, 0u) << "no tooltip";
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pointed).count(),
            kes::ed::kToolbarTipDelayMs)
      << "the tooltip came before the delay";
  const std::string help = "生成加工轨迹";
  double differs = 1;
  EXPECT_TRUE(kes::testing::WaitUntil(
      [&] {
        differs = kes::testing::WindowDiffersFromDrawing(
            dpy, tip,
            [&](cairo_surface_t* surface) {
              // As a tooltip of the host looks: black text in the dialogs' 8-point face on light
              // yellow, 4 pixels in from the left and its top 3 pixels down.
              cairo_t* cr = cairo_create(surface);
              cairo_set_source_rgb(cr, 1.0, 1.0, 225 / 255.0);
              cairo_paint(cr);
              cairo_set_source_rgb(cr, 0, 0, 0);
              LOGFONT lf{};
              lf.lfHeight = -11;
              std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Shell Dlg");
              const kes::ui::ResolvedFont font = kes::ui::ResolveFont(lf);
              kes::ui::ShowText(cr, font, 4, 3 + font.ascent, help);
              cairo_destroy(cr);
            },
            0xFFFFE1);
        return differs < 0.1;
      },
      [] { usleep(20000); }))
      << "the tooltip does not show its help text: " << differs << " of its strokes differ";
  kes::testing::RequestClose(dpy, main);
  XCloseDisplay(dpy);
  EXPECT_EQ(WaitProgram(host, kes::testing::kPatienceMs), 0);
}

// WNP's direction arrows at "请选择加工方向": on the screen as soon as the cursor moves over the
// view, and still there after the view painted again; they go when the command is cancelled.
TEST_F(CadHostDesktopTest, WnpShowsItsDirectionArrowsAtTheDirectionPrompt) {
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  const std::string log = Path("out.txt");
  pid_t host = 0;
  unsigned long id = StartOnDisplay(plate, host);
  ASSERT_NE(id, 0u) << "the window did not appear";
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  int width = 0;
  const size_t redBefore = RedPixels(WindowPixels(dpy, id, width));
  // WNP with its dialog's values as they come, the threading point and the entry point typed.
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 500, 300), Type("WNP"), Key("Return"),
                                         DialogSpot("^多次加工轨迹$", 498, 15), kClick,
                                         kes::testing::PointAt("cadhost$", 500, 300)});
  ASSERT_GT(user, 0);
  EXPECT_EQ(WaitProgram(user, 2 * kes::testing::kPatienceMs), 0);
  size_t at = Answer(log, "请输入穿丝点坐标", "-5,20");
  ASSERT_NE(at, std::string::npos) << ReadAll(log);
  ASSERT_NE(Answer(log, "请输入切入点坐标", "0,20", at), std::string::npos) << ReadAll(log);
  ASSERT_NE(WaitForOutput(log, "请选择加工方向"), std::string::npos) << ReadAll(log);
  // The cursor moves over the view: the arrows show, in red, and stay.
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 520, 330)}), kes::testing::kPatienceMs), 0);
  size_t red = 0;
  kes::testing::WaitUntil([&] { return (red = RedPixels(WindowPixels(dpy, id, width))) > redBefore + 20; },
                          [] { usleep(50000); });
  EXPECT_GT(red, redBefore + 20) << "no arrows on the screen";
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 540, 340)}), kes::testing::kPatienceMs), 0);
  kes::testing::WaitUntil([&] { return (red = RedPixels(WindowPixels(dpy, id, width))) > redBefore + 20; },
                          [] { usleep(50000); });
  EXPECT_GT(red, redBefore + 20) << "the next repaint wiped the arrows";
  // Esc ends the command; the arrows go with it, and the drawing is as it was.
  const size_t prompt = ReadAll(log).size();
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({Key("Escape")}), kes::testing::kPatienceMs), 0);
  EXPECT_NE(WaitForOutput(log, "Command: ", prompt), std::string::npos) << ReadAll(log);
  kes::testing::WaitUntil([&] { return RedPixels(WindowPixels(dpy, id, width)) <= redBefore; }, [] { usleep(50000); });
  EXPECT_LE(RedPixels(WindowPixels(dpy, id, width)), redBefore) << "the arrows stayed after the command";
  XCloseDisplay(dpy);
  kill(host, SIGTERM);
  WaitProgram(host, kes::testing::kPatienceMs);
}

// The taper command WCP4Axis by hand on two one-pass paths: when it ends, the screen shows the
// taper path at once, as the headless picture of the same job does, and View -> Redraw (REDRAW)
// changes nothing.
TEST_F(CadHostDesktopTest, TheTaperPathIsOnTheScreenWhenWcp4AxisEnds) {
  const std::string squares = std::string(KES_SOURCE_DIR) + "/testdata/wcp4axis/squares.dxf";
  // The two paths by script; the drawing with them and its picture, then the taper path's picture.
  const std::string two = Path("two.kdw"), twoPng = Path("two.png"), taperPng = Path("taper.png");
  std::ofstream(Path("two.scr")) << "WCP\n%check 201\n%set 216 0.1\n%click 1\n-5,10\n0,10\n0,5\n%answer yes\n"
                                    "WCP\n%check 201\n%set 216 0.1\n%click 1\n-5,10\n2,10\n2,5\n%answer yes\n";
  std::ofstream(Path("taper.scr")) << "WCP4Axis\n%click 1\n10,0\n10,2\n-5,10\n";
  ASSERT_EQ(RunProgram({HostCopy(), squares, "--script", Path("two.scr"), "--save", two, "--png", twoPng}, kes::testing::kPatienceMs), 0);
  ASSERT_EQ(RunProgram({HostCopy(), two, "--script", Path("taper.scr"), "--png", taperPng}, kes::testing::kPatienceMs), 0);

  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  const std::string log = Path("out.txt");
  pid_t host = 0;
  unsigned long id = StartOnDisplay(two, host);
  ASSERT_NE(id, 0u) << "the window did not appear";
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  cairo_surface_t* before = cairo_image_surface_create_from_png(twoPng.c_str());
  cairo_surface_t* after = cairo_image_surface_create_from_png(taperPng.c_str());
  ASSERT_EQ(cairo_surface_status(before), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(after), CAIRO_STATUS_SUCCESS);
  ASSERT_LT(kes::testing::WaitForPicture(dpy, id, before, 0, 0.005, kMenuBar), 0.005) << "the drawing as opened";
  const double apart = kes::testing::DifferingShare(dpy, id, after, 0, kMenuBar);
  ASSERT_GT(apart, 0.0) << "the taper path changes nothing in the picture";

  // WCP4Axis: its dialog's values as they come (OK clicked), the upper and lower faces picked and the
  // threading point typed.
  const size_t start = ReadAll(log).size();
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 500, 300), Type("WCP4Axis"), Key("Return"),
                                         DialogSpot("^锥度加工参数设置$", 335, 269), kClick});
  ASSERT_GT(user, 0);
  EXPECT_EQ(WaitProgram(user, 2 * kes::testing::kPatienceMs), 0);
  size_t at = WaitForOutput(log, "请选择上表面", start);
  ASSERT_NE(at, std::string::npos) << ReadAll(log);
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 500, 300)}), kes::testing::kPatienceMs), 0);
  ASSERT_NE(at = Answer(log, "Select objects: ", "10,0", at), std::string::npos) << ReadAll(log);
  ASSERT_NE(at = WaitForOutput(log, "请选择下表面", at), std::string::npos) << ReadAll(log);
  ASSERT_NE(at = Answer(log, "Select objects: ", "10,2", at), std::string::npos) << ReadAll(log);
  ASSERT_NE(Answer(log, "请输入新的穿丝点", "-5,10", at), std::string::npos) << ReadAll(log);
  // The command ended: the prompt is back.
  auto atPrompt = [&](size_t from) {
    return kes::testing::WaitUntil([&] {
      std::string out = ReadAll(log);
      return out.size() > from && out.size() >= 9 && out.compare(out.size() - 9, 9, "Command: ") == 0;
    }, [] { usleep(20000); });
  };
  ASSERT_TRUE(atPrompt(start)) << ReadAll(log);
  // On the screen at once: the picture of the drawing with the taper path.
  const double shown = kes::testing::WaitForPicture(dpy, id, after, 0, apart / 4, kMenuBar);
  EXPECT_LT(shown, apart / 4) << "the screen still shows the drawing before the command\n" << ReadAll(log);
  // A forced repaint shows the same.
  const size_t redraw = ReadAll(log).size();
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({Type("REDRAW"), Key("Return")}),
                        kes::testing::kPatienceMs), 0);
  ASSERT_TRUE(atPrompt(redraw));
  EXPECT_NEAR(kes::testing::WaitForPicture(dpy, id, after, 0, shown + 1e-9, kMenuBar), shown, 1e-9);
  cairo_surface_destroy(before);
  cairo_surface_destroy(after);
  kill(host, SIGTERM);
  WaitProgram(host, kes::testing::kPatienceMs);
  XCloseDisplay(dpy);
}

}  // namespace
