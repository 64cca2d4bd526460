// A one-pass path made on a virtual display with WCP's dialog worked by the keyboard alone (the
// side chosen by Shift+Tab and the arrows, the values by Tab and typing, OK by Space), its focus
// rectangle following the keys; then WST, where the path picked shows highlighted until the
// command ends. The task is the one the same job writes by script.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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
using kes_testing::StartHost;

namespace {

constexpr int kMenuBar = 20, kViewW = 1024, kViewH = 768;  // cadhost's view on a 1260 x 950 screen

// The job by script: offset to the left by 0.1, pulse 30 and interval 6, three power tubes; the
// task saved to `task` by WST.
std::string JobScript(const fs::path& task) {
  return "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%set 282 30\n%set 283 6\n%select 286 3\n%click 1\n"
         "-5,20\n0,20\n0,10\n%answer yes\nWST\n%expect-dialog 5\n%file " +
         task.string() + "\n%click 211\n-2.5,20\n<enter>\n";
}

// A window's pixels (0xRRGGBB) in a rectangle of it; empty when it cannot be read.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> px;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};
Pixels Grab(Display* dpy, unsigned long win, int left, int top, int width, int height) {
  Pixels p;
  XImage* img = XGetImage(dpy, win, left, top, width, height, AllPlanes, ZPixmap);
  if (!img) return p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.px.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF);
  XDestroyImage(img);
  return p;
}

// The pixels that differ, leaving out a square of 60 pixels about the pointer (the pick box).
size_t Differing(const Pixels& a, const Pixels& b, int pointerX, int pointerY) {
  if (a.px.size() != b.px.size()) return a.px.size() + b.px.size();
  size_t n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (std::abs(x - pointerX) > 30 || std::abs(y - pointerY) > 30) n += a.At(x, y) != b.At(x, y);
  return n;
}

// Whether a dotted line (black on every other pixel, at least 6 dots) runs along a row of the
// pixels: a focus rectangle's edge.
bool HasDottedLine(const Pixels& p) {
  auto black = [](uint32_t c) { return c == 0; };
  for (int y = 0; y < p.height; ++y) {
    int run = 0;
    for (int x = 0; x + 1 < p.width; ++x) {
      if (black(p.At(x, y)) && !black(p.At(x + 1, y))) {
        ++run;
        if (run >= 6) return true;
        ++x;
      } else {
        run = 0;
      }
    }
  }
  return false;
}

TEST(KeyboardAndPickDesktop, WcpByKeysAloneAndThePathPickedAtWstShowsHighlighted) {
  const fs::path dir = fs::temp_directory_path() / ("kes_keys_pick_desktop_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";

  // By script.
  const fs::path script = DataFolder(dir / "script");
  {
    const fs::path file = script / "job.scr";
    std::ofstream(file) << JobScript(script / "job.tsk");
    ASSERT_EQ(WaitProgram(StartHost({host, plate, "--script", file.string(), "--module",
                                     (script / "libkestrova.so").string()},
                                    script / "out.txt"),
                          kPatienceMs),
              0)
        << ReadAll(script / "out.txt");
  }
  const auto scriptTask = taskio_test::ReadBytes((script / "job.tsk").string());
  ASSERT_FALSE(scriptTask.empty()) << ReadAll(script / "out.txt");

  // By hand.
  const fs::path hand = DataFolder(dir / "hand"), out = hand / "out.txt", task = hand / "job.tsk";
  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  pid_t cad = StartHost({host, plate, "--module", (hand / "libkestrova.so").string()}, out);
  ASSERT_GT(cad, 0);
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  Display* dpy = display.get();
  ASSERT_NE(dpy, nullptr);
  const std::vector<std::string> click = {"xdotool", "click", "1"};
  auto type = [](const std::string& text) { return std::vector<std::string>{"xdotool", "type", "--delay", "20", "--", text}; };
  auto keys = [](std::vector<std::string> names) {
    names.insert(names.begin(), {"xdotool", "key", "--delay", "40"});
    return names;
  };
  auto run = [](const std::vector<std::vector<std::string>>& steps) {
    return WaitProgram(kes::testing::SpawnSteps(steps), kRoadMs) == 0;
  };
  // The program's output, waited for prompt by prompt.
  size_t from = 0;
  auto prompt = [&](const std::string& text) {
    size_t at = std::string::npos;
    kes::testing::WaitUntil([&] { return (at = ReadAll(out).find(text, from)) != std::string::npos; },
                            [] { usleep(20000); });
    if (at != std::string::npos) from = at + text.size();
    return at != std::string::npos;
  };
  // Polls the pixels until they pass the test (at most kPatienceMs); the last ones.
  auto waitPixels = [](const std::function<Pixels()>& grab, const std::function<bool(const Pixels&)>& done) {
    Pixels p;
    kes::testing::WaitUntil([&] { return done(p = grab()); }, [] { usleep(50000); });
    return p;
  };
  // The view at a tenth of a unit a pixel about (25, 15): a world point's pixel in the view.
  auto viewX = [](double x) { return static_cast<int>(kViewW / 2 + (x - 25) * 10); };
  auto viewY = [](double y) { return static_cast<int>(kViewH / 2 - (y - 15) * 10); };
  auto viewSpot = [&](double x, double y) { return PointAt("cadhost$", viewX(x), kMenuBar + viewY(y)); };

  ASSERT_TRUE(prompt("Command: ")) << ReadAll(out);
  ASSERT_TRUE(run({PointAt("cadhost$", 500, 500), type("ZOOM"), keys({"Return"}), type("C"), keys({"Return"}),
                   type("25,15"), keys({"Return"}), type("76.8"), keys({"Return"}), type("WCP"), keys({"Return"})}));
  const unsigned long dialog = kes::testing::WaitForWindow("^一次加工轨迹$", (dir / "dialog.txt").string());
  ASSERT_NE(dialog, 0u) << ReadAll(out);
  ASSERT_TRUE(kes::testing::WaitForInputFocus(dpy, dialog)) << "the dialog never took the keyboard";
  // A side radio button's rectangle in the dialog (52 by 10 dialog units, from x 14, 70, 126).
  auto side = [&](int dluX) {
    return [&, dluX] {
      return Grab(dpy, dialog, kes::ui::DluToPixels(dluX, true), kes::ui::DluToPixels(16, false),
                  kes::ui::DluToPixels(52, true), kes::ui::DluToPixels(14, false));
    };
  };
  // Tab on and Shift+Tab back: the focus is in the side's group, its rectangle drawn there.
  ASSERT_TRUE(run({keys({"Tab", "shift+Tab"})}));
  EXPECT_TRUE(HasDottedLine(waitPixels(side(14), HasDottedLine))) << "no focus rectangle at 无偏移";
  // Right: the left offset is checked and has the focus.
  ASSERT_TRUE(run({keys({"Right"})}));
  EXPECT_TRUE(HasDottedLine(waitPixels(side(70), HasDottedLine))) << "no focus rectangle at 左偏移";
  EXPECT_FALSE(HasDottedLine(side(14)())) << "the focus rectangle stayed at 无偏移";
  // The values by Tab and typing (the offset's text is selected when the focus comes), then
  // Tab on to OK (past the voltage, tracking, speed limit and wire speed) and Space.
  ASSERT_TRUE(run({keys({"Tab"}), type("0.1"), keys({"Tab"}), type("30"), keys({"Tab"}), type("6"), keys({"Tab"}),
                   type("3"), keys({"Tab", "Tab", "Tab", "Tab", "Tab", "space"})}));

  ASSERT_TRUE(prompt("请输入穿丝点坐标")) << ReadAll(out);
  ASSERT_TRUE(run({viewSpot(-5, 20), click}));
  ASSERT_TRUE(prompt("请输入切入点坐标")) << ReadAll(out);
  ASSERT_TRUE(run({viewSpot(0, 20), click}));
  ASSERT_TRUE(prompt("请选择加工方向")) << ReadAll(out);
  ASSERT_TRUE(run({viewSpot(0, 10), click}));
  // The lead-in from outside crosses the plate's edge: made on Yes.
  ASSERT_TRUE(prompt("仍然生成轨迹吗")) << ReadAll(out);
  ASSERT_TRUE(run({type("y")}));
  ASSERT_TRUE(prompt("Command: ")) << ReadAll(out);
  ASSERT_TRUE(run({PointAt("cadhost$", 500, 500), type("WST"), keys({"Return"}), DialogSpot("^选卡$", 90, 58), click,
                   PointAt("^Save As$", 184, 230), click, type(task.string()), keys({"Return"})}));

  // The path as it shows before the pick (the pointer resting where it will pick).
  const unsigned long main = kes::testing::WaitForWindow("cadhost$", (dir / "main.txt").string());
  ASSERT_NE(main, 0u);
  auto view = [&] { return Grab(dpy, main, 0, kMenuBar, kViewW, kViewH); };
  const int px = viewX(-2.5), py = viewY(20);
  ASSERT_TRUE(prompt("Select objects: ")) << ReadAll(out);
  ASSERT_TRUE(run({viewSpot(-2.5, 20)}));
  Pixels last = view();
  const Pixels before = waitPixels(view, [&](const Pixels& p) {
    const bool steady = Differing(p, last, px, py) == 0;
    last = p;
    return steady;
  });
  ASSERT_FALSE(before.px.empty());
  // Picked: the path shows highlighted.
  ASSERT_TRUE(run({click}));
  ASSERT_TRUE(prompt("Select objects: ")) << ReadAll(out);
  const Pixels picked = waitPixels(view, [&](const Pixels& p) { return Differing(p, before, px, py) > 200; });
  EXPECT_GT(Differing(picked, before, px, py), 200u) << "the picked path does not show highlighted";
  // The command ends: the path shows as before.
  ASSERT_TRUE(run({keys({"Return"})}));
  ASSERT_TRUE(prompt("Command: ")) << ReadAll(out);
  const Pixels after = waitPixels(view, [&](const Pixels& p) { return Differing(p, before, px, py) == 0; });
  EXPECT_EQ(Differing(after, before, px, py), 0u) << "the path stayed highlighted after the command";
  EXPECT_TRUE(kes::testing::WaitUntil([&] { return !taskio_test::ReadBytes(task.string()).empty(); },
                                      [] { usleep(20000); }))
      << ReadAll(out);

  kes::testing::RequestClose(dpy, main);
  // "Save changes?": No (its button in the box).
  EXPECT_EQ(WaitProgram(kes::testing::SpawnSteps({kes::testing::PointAtDialog(136, 60), click}), kPatienceMs), 0);
  display.reset();
  EXPECT_EQ(WaitProgram(cad, kPatienceMs), 0) << ReadAll(out);
  EXPECT_EQ(taskio_test::DiffTask(taskio_test::ReadBytes(task.string()), scriptTask), "") << ReadAll(out);
  fs::remove_all(dir);
}

}  // namespace
