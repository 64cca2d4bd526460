// The frame's pictures: one per button of every toolbar and of the menu-image set, each a
// picture of its own (no two commands look alike), the menu bitmaps and the application icon.
#include <gtest/gtest.h>

#include <cairo.h>

#include <map>
#include <vector>

#include "platform/mfc/ui/Icon.h"
#include "platform/mfc/ui/PictureSteps.h"
#include "platform/mfc/ui/WindowPicture.h"
#include "standalone/shell/frame/NcButtonSets.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/res/NcPictures.h"

namespace {

// Pixels of this colour count as background; whatever differs from it is ink.
constexpr COLORREF kGrey = RGB(192, 192, 192);

// The 16 x 15 images of a loaded bitmap, pixel by pixel.
std::vector<std::vector<COLORREF>> Images(UINT bitmapId) {
  std::vector<std::vector<COLORREF>> out;
  CBitmap bitmap;
  // A bitmap that fails to load gives an empty result, which the callers' size checks then report.
  if (!bitmap.LoadBitmap(bitmapId)) return out;
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  // Only whole cells are read: a width of 40 would give the cells at 0 and 16, since 32 + 16
  // exceeds 40.
  for (int cell = 0; cell + 16 <= bm.bmWidth; cell += 16) {
    std::vector<COLORREF> px;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 16; ++x) px.push_back(dc.GetPixel(cell + x, y));
    out.push_back(std::move(px));
  }
  // The DC gets its first bitmap back before it is deleted, as GDI expects.
  dc.SelectObject(old);
  return out;
}

TEST(NcPicturesTest, EveryButtonHasAPictureOfItsOwn) {
  NcRegisterFrameResources();
  NcRegisterFrameBitmaps();
  // The command of each image: the buttons of the toolbars and the image set in order, and the
  // menu bitmaps of "Arc", "Circle" and "Line".
  std::map<std::vector<COLORREF>, UINT> seen;
  // Checked against a fixed total at the end, so a set that goes missing is noticed too.
  int images = 0;
  auto take = [&](const std::vector<COLORREF>& px, UINT command, UINT bitmap) {
    ++images;
    int ink = 0;
    for (COLORREF c : px) ink += c != kGrey;
    EXPECT_GT(ink, 8) << "the image of " << command << " in bitmap " << bitmap << " is empty";
    // The key is all 240 pixels, so one differing pixel makes a picture distinct. On a duplicate
    // emplace keeps the older entry, and the message can name both commands.
    auto [it, fresh] = seen.emplace(px, command);
    EXPECT_TRUE(fresh) << "commands " << it->second << " and " << command << " show the same picture";
  };
  for (size_t s = 0; s < kNcButtonSetCount; ++s) {
    const NcButtonSet& set = kNcButtonSets[s];
    // Zero entries have no image and are left out, so that commands[i] belongs to pictures[i].
    std::vector<UINT> commands;
    for (size_t i = 0; i < set.count; ++i)
      if (set.buttons[i]) commands.push_back(set.buttons[i]);
    auto pictures = Images(set.id);
    // Stops the test before the loop could index past the shorter of the two vectors.
    ASSERT_EQ(pictures.size(), commands.size()) << "bitmap " << set.id;
    for (size_t i = 0; i < commands.size(); ++i) take(pictures[i], commands[i], set.id);
  }
  for (UINT id : {kNcBitmapMenuArc, kNcBitmapMenuCircle, kNcBitmapMenuLine}) {
    auto pictures = Images(id);
    ASSERT_EQ(pictures.size(), 1u) << id;
    take(pictures[0], id, id);
  }
  // The last term stands for the three menu bitmaps; adding a button to a set changes the total.
  EXPECT_EQ(images, 55 + 15 + 3);
}

// Compares the two tables directly and loads no bitmap, so nothing is registered first.
TEST(NcPicturesTest, StripsDrawAsManyPicturesAsTheirResourcesHaveButtons) {
  for (size_t s = 0; s < kNcButtonSetCount; ++s) {
    const NcButtonSet& set = kNcButtonSets[s];
    int buttons = 0;
    for (size_t i = 0; i < set.count; ++i) buttons += set.buttons[i] != 0;
    const kes::ui::PictureStrip* strip = nullptr;
    for (size_t i = 0; i < kNcPictureStripCount; ++i)
      if (kNcPictureStrips[i].id == set.id) strip = &kNcPictureStrips[i];
    // A set without a strip ends the test here, before the pointer is dereferenced.
    ASSERT_NE(strip, nullptr) << set.id;
    EXPECT_EQ(kes::ui::PictureCount(*strip), buttons) << set.id;
  }
}

TEST(NcPicturesTest, TheApplicationIconIs32By32WithATransparentBackground) {
  NcRegisterFrameBitmaps();
  HICON icon = kes::ui::LoadRegisteredIcon(128);
  ASSERT_NE(icon, nullptr);
  int w = 0, h = 0;
  ASSERT_TRUE(kes::ui::GetIconSize(icon, w, h));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
  CBitmap bits;
  bits.CreateCompatibleBitmap(nullptr, 32, 32);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bits);
  // Fills with a colour unlikely in the icon, so that a pixel still holding it was not painted.
  dc.FillSolidRect(0, 0, 32, 32, RGB(1, 2, 3));
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
  DrawIconEx(dc.GetSafeHdc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(1, 2, 3)) << "the corner is transparent";
  EXPECT_NE(dc.GetPixel(5, 15), RGB(1, 2, 3)) << "the plate shows";
  dc.SelectObject(old);
}

}  // namespace
