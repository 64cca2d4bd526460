// The toolbar's button bitmaps: a picture for every bitmap file the button lines name, no two
// alike, and the BMP bytes written beside the module read back as the picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include <set>
#include <string>
#include <vector>

#include "platform/cad/ed/HostToolbars.h"
#include "plugin/menus/MenuTables.h"
#include "plugin/menus/res/ButtonPictures.h"

namespace {

// The pixels of a picture, row by row.
std::vector<uint32_t> Pixels(cairo_surface_t* s) {
  std::vector<uint32_t> out;
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      out.push_back(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x] & 0xFFFFFFu);
  return out;
}

const ButtonPicture* PictureOf(const std::string& file) {
  for (size_t i = 0; i < g_buttonPictureCount; ++i)
    if (file == g_buttonPictures[i].file) return &g_buttonPictures[i];
  return nullptr;
}

TEST(ButtonPicturesTest, EveryNamedBitmapHasAPictureOfItsOwnThatReadsBack) {
  std::set<std::vector<uint32_t>> seen;
  for (const kes::menus::ButtonRow& row : kes::menus::g_menuButtons) {
    const ButtonPicture* picture = PictureOf(row.bitmap);
    ASSERT_NE(picture, nullptr) << row.bitmap;
    EXPECT_EQ(kes::ui::PictureCount(picture->picture), 1) << row.bitmap;
    cairo_surface_t* drawn = kes::ui::RenderPictureStrip(picture->picture);
    const std::vector<uint32_t> px = Pixels(drawn);
    cairo_surface_destroy(drawn);
    int ink = 0;
    for (uint32_t p : px) ink += p != 0xC0C0C0u;
    EXPECT_GT(ink, 10) << row.bitmap << " is empty";
    EXPECT_TRUE(seen.insert(px).second) << row.bitmap << " looks like another button's picture";
    // The host reads the file's bytes back to the same 16 x 16 picture.
    cairo_surface_t* read = kes::ed::ReadToolbarBitmap(kes::ui::PictureStripBmp(picture->picture));
    ASSERT_NE(read, nullptr) << row.bitmap;
    EXPECT_EQ(cairo_image_surface_get_width(read), 16);
    EXPECT_EQ(cairo_image_surface_get_height(read), 16);
    EXPECT_EQ(Pixels(read), px) << row.bitmap;
    cairo_surface_destroy(read);
  }
  // The host menu's own toolbar uses two of them (the path and the send bitmaps).
  EXPECT_NE(PictureOf("CreatePath.bmp"), nullptr);
  EXPECT_NE(PictureOf("SendTask.bmp"), nullptr);
}

}  // namespace
