// The host's toolbars on the desktop: button bitmaps read from BMP files, and a toolbar loaded
// from a menu file shown in a window of its own whose button click runs the button's macro.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/HostMenuBar.h"
#include "platform/cad/ed/HostToolbars.h"
#include "platform/cad/ed/tests/DesktopHost.h"
#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"

namespace {

// Stores the low bytes of v lowest first, the byte order of BMP fields: Put(b, 26, 1, 2) writes 01
// 00. It overwrites in place and does not grow b, so the string must already reach at + bytes.
void Put(std::string& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A BMP file: rows top first as the picture shows them, stored bottom first unless topDown.
// Pixels are 0xRRGGBB, or palette indexes when a palette is given.
std::string Bmp(int width, const std::vector<std::vector<uint32_t>>& rows, int bits, bool topDown = false,
                const std::vector<uint32_t>& palette = {}) {
  const int height = static_cast<int>(rows.size());
  // BMP rows are padded to a multiple of 4 bytes. Three pixels of 24 bits are 72 bits: (72 + 31) /
  // 32 = 3 words, so 12 bytes, of which 9 hold pixels.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes for each
  // palette entry.
  const size_t dataAt = 54 + 4 * palette.size();
  // The zero fill matters: header fields not written below stay 0, among them the compression at
  // offset 30, where 0 means uncompressed, and the packed pixels are OR-ed into these bytes.
  std::string b(dataAt + stride * height, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<uint32_t>(b.size()), 4);
  Put(b, 10, static_cast<uint32_t>(dataAt), 4);
  Put(b, 14, 40, 4);
  Put(b, 18, static_cast<uint32_t>(width), 4);
  // A negative height is how a BMP says that its rows are stored top first.
  Put(b, 22, static_cast<uint32_t>(topDown ? -height : height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, static_cast<uint32_t>(bits), 2);
  Put(b, 46, static_cast<uint32_t>(palette.size()), 4);
  for (size_t i = 0; i < palette.size(); ++i) Put(b, 54 + 4 * i, palette[i], 4);
  for (int y = 0; y < height; ++y) {
    size_t row = dataAt + stride * (topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t v = rows[y][x];
      if (bits >= 24) {
        // Lowest byte first turns 0xRRGGBB into blue, green, red, the order BMP stores. At 32 bits
        // the fourth byte of the pixel stays 0.
        Put(b, row + static_cast<size_t>(x) * (bits / 8), v, 3);
      } else {
        size_t bit = static_cast<size_t>(x) * bits;
        // Pixels under 8 bits are packed from the high end of the byte: at 4 bits, x = 0 is
        // shifted by 4 and x = 1 by 0. An index must fit in bits, or it would spill into its
        // neighbour.
        b[row + bit / 8] = static_cast<char>(static_cast<unsigned char>(b[row + bit / 8]) | (v << (8 - bits - bit % 8)));
      }
    }
  }
  return b;
}

// The surface's colours as 0xRRGGBB, rows top first, for surfaces of 32 bits a pixel. The flush
// comes before the direct read so that pending drawing has reached the memory.
std::vector<uint32_t> Pixels(cairo_surface_t* s) {
  std::vector<uint32_t> out;
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      out.push_back(reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFFu);
  return out;
}

TEST(HostToolbarsTest, ButtonBitmapsAreReadInEveryStoredFormAndBadFilesGiveNone) {
  const uint32_t r = 0xFF0000, g = 0x00FF00, bl = 0x0000FF, w = 0xFFFFFF;
  const std::vector<uint32_t> want = {r, g, bl, bl, w, r};  // 3 x 2, rows top first
  struct Case {
    const char* what;
    std::string file;
  };
  const Case read[] = {
      {"24 bits, rows bottom first (padded)", Bmp(3, {{r, g, bl}, {bl, w, r}}, 24)},
      {"32 bits, rows top first", Bmp(3, {{r, g, bl}, {bl, w, r}}, 32, true)},
      {"8 bits with a palette", Bmp(3, {{0, 1, 2}, {2, 3, 0}}, 8, false, {r, g, bl, w})},
      {"4 bits with a palette", Bmp(3, {{0, 1, 2}, {2, 3, 0}}, 4, false, {r, g, bl, w})},
  };
  for (const Case& c : read) {
    cairo_surface_t* s = kes::ed::ReadToolbarBitmap(c.file);
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_EQ(Pixels(s), want) << c.what;
    cairo_surface_destroy(s);
  }
  // One bit a pixel: indexes 1, 0 are stored as the byte 0x80 and must come out as white, then
  // black.
  cairo_surface_t* mono = kes::ed::ReadToolbarBitmap(Bmp(2, {{1, 0}}, 1, false, {0x000000, w}));
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(Pixels(mono), (std::vector<uint32_t>{w, 0}));
  cairo_surface_destroy(mono);

  // 54 bytes of headers and two rows of 12 make 78 bytes. The last byte is row padding, so the
  // "cut short" case loses no pixel and must still be refused.
  const std::string good = Bmp(3, {{r, g, bl}, {bl, w, r}}, 24);
  std::string badMagic = good, rle = good, zeroWide = good, huge = good, farData = good;
  badMagic[0] = 'X';
  // Each of these copies differs from the good file in one field. Compression 1 is run-length
  // encoding.
  Put(rle, 30, 1, 4);
  Put(zeroWide, 18, 0, 4);
  Put(huge, 18, 100000, 4);
  // An offset just below 2^32: adding the 24 bytes of pixels in 32 bits would wrap round to 8 and
  // look as if it were inside the file.
  Put(farData, 10, 0xFFFFFFF0u, 4);
  const Case bad[] = {
      {"empty", ""},
      {"not a BMP", badMagic},
      {"cut short", good.substr(0, good.size() - 1)},
      {"headers only", good.substr(0, 54)},
      {"compressed", rle},
      {"no width", zeroWide},
      {"too large for a button", huge},
      {"pixels past the end", farData},
      {"palette past the end", Bmp(2, {{0, 1}}, 8, false, {r, g}).substr(0, 58)},
  };
  // In the palette case, 58 bytes leave room for only one of the two entries that the header
  // announces.
  for (const Case& c : bad) EXPECT_EQ(kes::ed::ReadToolbarBitmap(c.file), nullptr) << c.what;
}

class HostToolbarsDesktopTest : public AutomationFixture {
 protected:
  void TearDown() override {
    kes::ed::ResetAutomation();
    kes::ed::SyncHostToolbars();  // the windows go with their toolbars
    AutomationFixture::TearDown();
  }
};

TEST_F(HostToolbarsDesktopTest, ALoadedToolbarShowsItsButtonImagesAndAClickRunsTheMacro) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kes_hosttools_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // A red 16 x 16 picture for the first button; the second names a file that is not there.
  const std::vector<std::vector<uint32_t>> red(16, std::vector<uint32_t>(16, 0xFF0000));
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // anything reads it. The same holds for the menu file below.
  std::ofstream((dir / "Red.bmp").string(), std::ios::binary) << Bmp(16, red, 24);
  const std::string file = (dir / "wire.mnu").string();
  std::ofstream(file) << "***MENUGROUP=Wire\n***TOOLBARS\n**TB_WIRE\n"
                      << "ID_Wire_0 [_Toolbar(\"WireTools\", _Floating, _Show, 96, 428, 1)]\n"
                      << "ID_A [_Button(\"Path\", \"" << (dir / "Red.bmp").string() << "\", \"x\")]^C^CKESWCP \n"
                      << "ID_B [_Button(\"Send\", \"" << (dir / "None.bmp").string() << "\", \"x\")]ZOOM;E;\n";
  std::string error;
  ASSERT_TRUE(kes::ed::LoadMenuFile(file, &error)) << error;
  std::vector<kes::ed::ToolbarView> bars = kes::ed::ToolbarContents();
  ASSERT_EQ(bars.size(), 1u);  // the host's own toolbars have no buttons
  EXPECT_EQ(bars[0].name, "WireTools");
  EXPECT_TRUE(bars[0].floating);
  EXPECT_EQ(bars[0].top, 96);
  EXPECT_EQ(bars[0].left, 428);
  ASSERT_EQ(bars[0].buttons.size(), 2u);
  EXPECT_EQ(bars[0].buttons[0].bitmap, (dir / "Red.bmp").string());
  EXPECT_EQ(bars[0].buttons[1].macro, "ZOOM;E;");

  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  kes::ui::X11Driver& desktop = host.desktop;
  kes::ed::ShowHostMenuBar(desktop);
  desktop.Pump(0);
  EXPECT_EQ(kes::ed::HostToolbarCount(), 1);
  HWND bar = kes::ed::HostToolbarWindow("WireTools");
  ASSERT_NE(bar, nullptr);
  Window win = desktop.XWindowOf(bar);
  ASSERT_NE(win, 0u) << "the toolbar has no window on the screen";
  // A connection of the test's own, so the checks read what the X server really shows and not what
  // the driver believes.
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  // The toolbar stands beside the main window, not over it.
  XWindowAttributes main{}, tools{};
  ASSERT_NE(XGetWindowAttributes(dpy, desktop.XWindowOf(adsw_acadMainWnd()), &main), 0);
  ASSERT_NE(XGetWindowAttributes(dpy, win, &tools), 0);
  EXPECT_GE(tools.x, main.x + main.width);
  // The first button's middle shows its picture; the second's does not.
  const int mid = 2 + kes::ed::kToolbarButton / 2;
  auto at = [&](int x, int y) {
    // A failed grab reads as black, which the check for red on the first button would catch.
    XImage* img = XGetImage(dpy, win, x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long px = img ? XGetPixel(img, 0, 0) & 0xFFFFFFu : 0;
    if (img) XDestroyImage(img);
    return px;
  };
  EXPECT_EQ(at(mid, mid), 0xFF0000u);
  EXPECT_NE(at(mid + kes::ed::kToolbarButton, mid), 0xFF0000u);
  XCloseDisplay(dpy);
  // A click on the second button.
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("^WireTools$", mid + kes::ed::kToolbarButton, mid),
                                         {"xdotool", "click", "1"}});
  ASSERT_GT(user, 0);
  // One click gives two inputs: each semicolon in the macro "ZOOM;E;" ends an entry as Enter
  // would, so the prompts receive "ZOOM" and then "E".
  kes::ui::Input first = desktop.NextInput("\nCommand: ");
  kes::ui::Input second = desktop.NextInput("\nCommand: ");
  EXPECT_EQ(first.text, "ZOOM");
  EXPECT_EQ(second.text, "E");
  EXPECT_EQ(kes::testing::WaitProgram(user, kes::testing::kPatienceMs), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
