// The frame's extras through the program: the tip of the day stepped twice and the parameter
// table by their command ids, then the main window with the scale bar and the axes icon.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/horvik/tests/HorvikProgram.h"

namespace {

namespace fs = std::filesystem;

TEST(HorvikFrameExtrasTest, TipsAndParameterTableThenTheDecoratedView) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_extras_" + std::to_string(getpid()));
  fs::create_directories(dir);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string png = (dir / "horvik_menu.png").string();
  std::string cmd = std::string(HorvikExe()) + " --script " + KES_SOURCE_DIR + "/testdata/horvik/tips_menu.scr --png " +
                    png + " >" + (dir / "out.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::stringstream out;
  out << std::ifstream(dir / "out.txt").rdbuf();
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << out.str();  // every %click applied: "Next Tip" was enabled
  EXPECT_NE(std::string::npos, out.str().find("dialog 103 \"Tip of the Day\" opened"));
  EXPECT_NE(std::string::npos, out.str().find("dialog 187 \"加工参数编辑器\" opened"));

  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(s));
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  auto count = [&](int x0, int y0, int x1, int y1, uint32_t rgb) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFFu) == rgb;
    return n;
  };
  // The scale bar's red fields lie in the right half, the axes icon's green Y axis in the left half.
  EXPECT_GT(count(w / 2, 0, w, h, 0xFF0000u), 3 * 60);
  EXPECT_GT(count(0, 0, w / 4, h, 0x00FF00u), 40);
  cairo_surface_destroy(s);
  fs::remove_all(dir);
}

}  // namespace
