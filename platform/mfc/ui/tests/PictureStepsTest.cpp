// Pictures drawn from steps: where each step puts its pixels, cells of a strip, the BMP file
// form, the bitmap and icon resources they stand for, and a toolbar showing them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <iterator>
#include <set>
#include <utility>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/PictureSteps.h"
#include "platform/mfc/ui/WindowPicture.h"
#include "platform/mfc/ui/tests/ButtonFaces.h"
#include "platform/mfc/ui/ui.h"

using kes::ui::Draw;
using kes::ui::PictureStep;
using kes::ui::PictureStrip;

namespace {
constexpr COLORREF kBack = RGB(192, 192, 192), kInk = RGB(0, 0, 0), kRed = RGB(208, 0, 0);

// The pixels of the surface that are not the background, as (x, y).
std::set<std::pair<int, int>> Inked(cairo_surface_t* s) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
      if (kes::ui::SurfacePixel(s, x, y) != kBack) out.insert({x, y});
  return out;
}

std::set<std::pair<int, int>> Draws(std::initializer_list<PictureStep> steps, int w = 16, int h = 15) {
  std::vector<PictureStep> v(steps);
  cairo_surface_t* s = kes::ui::RenderPictureStrip({1, w, h, kBack, v.data(), v.size()});
  auto inked = Inked(s);
  cairo_surface_destroy(s);
  return inked;
}

using Pixels = std::set<std::pair<int, int>>;

TEST(PictureStepsTest, LinesAndRectanglesCoverTheirEndPixelsExactly) {
  // A line covers its two end pixels and every pixel between, nothing more.
  EXPECT_EQ(Draws({{Draw::Line, kInk, 2, 5, 6, 5}}), (Pixels{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}));
  EXPECT_EQ(Draws({{Draw::Line, kInk, 3, 1, 3, 3}}), (Pixels{{3, 1}, {3, 2}, {3, 3}}));
  // To goes on from where the last line ended.
  EXPECT_EQ(Draws({{Draw::Line, kInk, 1, 1, 3, 1}, {Draw::To, kInk, 3, 3}}),
            (Pixels{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}));
  // An outline has its corners inclusive; a box fills them.
  Pixels rect = Draws({{Draw::Rect, kInk, 2, 2, 5, 4}});
  EXPECT_EQ(rect.size(), 10u);
  EXPECT_TRUE(rect.count({2, 2}) && rect.count({5, 4}) && !rect.count({3, 3}));
  EXPECT_EQ(Draws({{Draw::Box, kInk, 2, 2, 5, 4}}).size(), 12u);
}

TEST(PictureStepsTest, CirclesAndArcsLieOnTheirRadius) {
  // Every pixel of a circle of radius 5 lies about 5 from the centre, all round.
  Pixels circle = Draws({{Draw::Circle, kInk, 7, 7, 5}});
  ASSERT_GT(circle.size(), 20u);
  for (auto [x, y] : circle) EXPECT_NEAR(std::hypot(x - 7, y - 7), 5.0, 0.8) << x << "," << y;
  // An arc from 0 to 180 degrees is the upper half: nothing below the centre row.
  Pixels arc = Draws({{Draw::Arc, kInk, 7, 7, 5, 0, 180}});
  ASSERT_GT(arc.size(), 8u);
  for (auto [x, y] : arc) {
    EXPECT_LE(y, 7);
    EXPECT_NEAR(std::hypot(x - 7, y - 7), 5.0, 0.8);
  }
  EXPECT_TRUE(arc.count({7, 2})) << "the arc passes the top";
  // A disc fills its inside.
  Pixels disc = Draws({{Draw::Disc, kInk, 7, 7, 3}});
  EXPECT_TRUE(disc.count({7, 7}) && disc.count({5, 7}) && !disc.count({7, 12}));
}

TEST(PictureStepsTest, EachCellOfAStripKeepsItsDrawingInside) {
  // The second picture draws a line far past its cell: it is cut at the cell's edge, and the
  // first cell stays as its own steps left it.
  const PictureStep steps[] = {{Draw::Box, kRed, 0, 0, 3, 3}, {Draw::Next, 0}, {Draw::Line, kInk, -20, 7, 40, 7}};
  const PictureStrip strip{1, 16, 15, kBack, steps, std::size(steps)};
  EXPECT_EQ(kes::ui::PictureCount(strip), 2);
  cairo_surface_t* s = kes::ui::RenderPictureStrip(strip);
  ASSERT_EQ(cairo_image_surface_get_width(s), 32);
  EXPECT_EQ(kes::ui::SurfacePixel(s, 15, 7), kBack);
  EXPECT_EQ(kes::ui::SurfacePixel(s, 16, 7), kInk);
  EXPECT_EQ(kes::ui::SurfacePixel(s, 31, 7), kInk);
  EXPECT_EQ(kes::ui::SurfacePixel(s, 0, 0), kRed);
  cairo_surface_destroy(s);
}

TEST(PictureStepsTest, BmpBytesHoldThePictureBottomUp) {
  const PictureStep steps[] = {{Draw::Box, kRed, 0, 0, 0, 0}, {Draw::Box, RGB(1, 2, 3), 4, 2, 4, 2}};
  const PictureStrip strip{1, 5, 3, kBack, steps, std::size(steps)};
  const std::string bmp = kes::ui::PictureStripBmp(strip);
  auto le = [&bmp](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | (unsigned char)bmp[at + i];
    return v;
  };
  ASSERT_EQ(bmp.substr(0, 2), "BM");
  const uint32_t row = 16;  // 5 pixels of 3 bytes, padded to 4
  EXPECT_EQ(bmp.size(), 54u + 3 * row);
  EXPECT_EQ(le(2, 4), bmp.size());
  EXPECT_EQ(le(18, 4), 5u);
  EXPECT_EQ(le(22, 4), 3u);
  EXPECT_EQ(le(28, 2), 24u);
  // The top-left pixel is in the last row of the file; bytes blue, green, red (read back as
  // 0xRRGGBB).
  EXPECT_EQ(le(54 + 2 * row, 3), 0xD00000u);
  EXPECT_EQ(le(54 + 0 * row + 12, 3), 0x010203u);  // pixel (4, 2) in the first row
  EXPECT_EQ(le(54 + row + 3, 3), 0xC0C0C0u);
}

TEST(PictureStepsTest, StripsStandForBitmapAndIconResources) {
  static const PictureStep kSteps[] = {{Draw::Circle, kInk, 7, 7, 5}, {Draw::Next, 0}, {Draw::Cross, kRed, 7, 7, 5}};
  static const PictureStrip kStrip{46101, 16, 15, kBack, kSteps, std::size(kSteps)};
  kes::ui::RegisterPictureStrip(kStrip);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(46101));
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, 15);

  static const PictureStrip kIcon{46102, 16, 15, kBack, kSteps, 1};
  kes::ui::RegisterPictureIcon(kIcon);
  CWinApp* app = AfxGetApp();
  HICON icon = app ? app->LoadIcon(46102) : kes::ui::LoadRegisteredIcon(46102);
  ASSERT_NE(icon, nullptr);
  int w = 0, h = 0;
  ASSERT_TRUE(kes::ui::GetIconSize(icon, w, h));
  EXPECT_EQ(w, 16);
  // Drawn on white, the background stays white and the circle shows.
  CBitmap canvasBits;
  canvasBits.CreateCompatibleBitmap(nullptr, 16, 15);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&canvasBits);
  dc.FillSolidRect(0, 0, 16, 15, RGB(255, 255, 255));
  DrawIconEx(dc.GetSafeHdc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(dc.GetPixel(7, 7), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(12, 7), kInk);
  EXPECT_EQ(kes::ui::LoadRegisteredIcon(46199), nullptr);
}

class CPicturesTestView : public CView {
  DECLARE_DYNCREATE(CPicturesTestView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPicturesTestView, CView)

// A toolbar shows each button's image from the bitmap of its resource id: three buttons, three
// different pictures on the button faces; without the bitmap the faces stay empty.
TEST(PictureStepsTest, ToolbarButtonsShowTheImagesOfTheirBitmap) {
  static const UINT kButtons[] = {46201, 0, 46202, 46203};
  static const UINT kBare[] = {46211, 46212};
  static const PictureStep kSteps[] = {{Draw::Line, kInk, 1, 13, 14, 1}, {Draw::Next, 0}, {Draw::Circle, kRed, 7, 7, 5},
                                       {Draw::Next, 0}, {Draw::Rect, kInk, 3, 3, 12, 11}};
  static const PictureStrip kStrip{46200, 16, 15, kBack, kSteps, std::size(kSteps)};
  kes::ui::RegisterToolbarResource({46200, 16, 15, kButtons, std::size(kButtons)});
  kes::ui::RegisterToolbarResource({46210, 16, 15, kBare, std::size(kBare)});
  kes::ui::RegisterPictureStrip(kStrip);

  for (UINT id : {46200u, 46210u}) {
    auto* frame = new CFrameWnd;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CPicturesTestView);
    ASSERT_TRUE(frame->Create(nullptr, "Pictures", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200), nullptr, nullptr, 0, &ctx));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(bar.LoadToolBar(id));
    frame->RecalcLayout();
    cairo_surface_t* picture = kes::ui::ComposeWindowPicture(bar.m_hWnd);
    ASSERT_NE(picture, nullptr);
    auto rgb = [](COLORREF c) { return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c); };
    auto faces = kes::testing::FindButtonFaces(
        cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture),
        [picture, rgb](int x, int y) { return rgb(kes::ui::SurfacePixel(picture, x, y)); }, 23, 22,
        rgb(GetSysColor(COLOR_BTNHIGHLIGHT)), rgb(GetSysColor(COLOR_BTNSHADOW)));
    cairo_surface_destroy(picture);
    const uint32_t background = rgb(GetSysColor(COLOR_BTNFACE));
    if (id == 46200) {
      ASSERT_EQ(faces.size(), 3u);
      EXPECT_EQ(kes::testing::SameOrEmptyFaces(faces, background), "");
    } else {
      ASSERT_EQ(faces.size(), 2u);
      EXPECT_NE(kes::testing::SameOrEmptyFaces(faces, background), "") << "faces without a bitmap are empty";
    }
    bar.DestroyWindow();
    frame->DestroyWindow();
  }
}

}  // namespace
