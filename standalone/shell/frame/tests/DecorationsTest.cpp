// The view's decorations (scale bar, axes icon) and off-screen painting, checked by pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "standalone/model/NcViewport.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcMemDC.h"
#include "standalone/shell/frame/tests/TestPicture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255),
                   kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

// A picture filled black.
struct Picture : TestPicture {
  Picture(int w, int h) : TestPicture(w, h, RGB(0, 0, 0)) {}
  int NotBlack(const CRect& r) const { return NotOf(r, RGB(0, 0, 0)); }
};

TEST(ScaleBarTest, ViewOf170PixelsShowsTheBarFromItsLeftEdge) {
  NcRegisterFrameBitmaps();
  CNcViewport viewport;
  Picture pic(170, 100);
  CNcScaleBar().Draw(&pic.dc, CRect(0, 0, 170, 100), viewport);
  // Inside the outline (rows 81-83) the seven fields, red first.
  const struct { int from, to; COLORREF color; } fields[] = {
      {1, 14, kRed}, {15, 29, kWhite}, {30, 44, kRed}, {45, 59, kWhite}, {60, 74, kRed}, {75, 111, kWhite}, {112, 148, kRed},
  };
  for (const auto& f : fields)
    for (int x = f.from; x <= f.to; ++x)
      for (int y = 81; y <= 83; ++y) ASSERT_EQ(f.color, pic.dc.GetPixel(x, y)) << x << "," << y;
  // The blue outline: 150 x 5 from (0, 80); nothing right of it or below it.
  const struct { int x, y; COLORREF color; } points[] = {
      {0, 82, kBlue},   {149, 82, kBlue}, {50, 80, kBlue}, {50, 84, kBlue},  {150, 82, kBlack}, {50, 85, kBlack},
      {0, 77, kBlue},   {74, 77, kBlue},  {149, 77, kBlue},                     // the three ticks
      {0, 74, kBlack},  {74, 74, kBlack}, {1, 77, kBlack}, {73, 77, kBlack},  // 5 pixels high, 1 wide
  };
  for (const auto& p : points) EXPECT_EQ(p.color, pic.dc.GetPixel(p.x, p.y)) << p.x << "," << p.y;
  // Green labels above the ticks and nowhere from 5 pixels above the bar downwards.
  EXPECT_GT(pic.Count(CRect(64, 55, 85, 75), kGreen), 0);    // "0"
  EXPECT_GT(pic.Count(CRect(0, 55, 30, 75), kGreen), 0);     // the left label, half outside
  EXPECT_GT(pic.Count(CRect(120, 55, 170, 75), kGreen), 0);  // the right label
  EXPECT_EQ(0, pic.Count(CRect(0, 75, 170, 100), kGreen));
  EXPECT_EQ(0, pic.NotBlack(CRect(0, 86, 170, 100)));
  // The DC's text state is restored.
  EXPECT_EQ(0u, pic.dc.GetTextAlign());
  EXPECT_EQ(OPAQUE, pic.dc.GetBkMode());
}

TEST(ScaleBarTest, LabelIsTheWorldLengthOf75PixelsAndShrinksWithZoomIn) {
  CNcViewport viewport;
  EXPECT_EQ(CString("7.500"), CNcScaleBar::LengthLabel(viewport));  // scale 10 pixels a unit
  const double factor = 1.6181229773462784;
  double before = std::atof(CNcScaleBar::LengthLabel(viewport));
  viewport.ZoomIn(POINT{640, 640});
  double after = std::atof(CNcScaleBar::LengthLabel(viewport));
  EXPECT_NEAR(before / factor, after, 0.0005);
  EXPECT_EQ(CString("4.635"), CNcScaleBar::LengthLabel(viewport));
  // The labels drawn are that text: the same text centred on the right tick gives the same pixels.
  Picture bar(300, 100), text(300, 100);
  CNcScaleBar().Draw(&bar.dc, CRect(0, 0, 300, 100), viewport);
  CFont font;
  font.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  text.dc.SelectObject(&font);
  text.dc.SetTextColor(kGreen);
  text.dc.SetBkMode(TRANSPARENT);
  text.dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
  text.dc.TextOut(300 - 21, 75, "4.635", 5);
  const CRect area(230, 50, 300, 75);
  EXPECT_GT(text.Count(area, kGreen), 0);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      ASSERT_EQ(text.dc.GetPixel(x, y) == kGreen, bar.dc.GetPixel(x, y) == kGreen) << x << "," << y;
}

TEST(AxesIconTest, OnlyTheUpperRightQuarterFallsInTheView) {
  NcRegisterFrameBitmaps();
  Picture pic(200, 200);
  CNcAxesIcon().Draw(&pic.dc, CRect(0, 0, 200, 200));
  // Centre at (15, 185): the white origin box, the red X axis to the right, the green Y axis up.
  EXPECT_EQ(kWhite, pic.dc.GetPixel(15, 185));
  EXPECT_EQ(kRed, pic.dc.GetPixel(40, 185));
  EXPECT_EQ(kGreen, pic.dc.GetPixel(15, 160));
  // The icon covers (-49, 121) .. (79, 249): nothing beyond its right or top edge.
  EXPECT_GT(pic.NotBlack(CRect(0, 121, 80, 200)), 0);
  EXPECT_EQ(0, pic.NotBlack(CRect(80, 0, 200, 200)));
  EXPECT_EQ(0, pic.NotBlack(CRect(0, 0, 200, 121)));
}

TEST(MemDCTest, OffScreenUntilDestroyedAndOnlyTheClipBox) {
  Picture target(120, 120);
  target.dc.IntersectClipRect(10, 10, 60, 50);
  {
    CNcMemDC mem(&target.dc);
    ASSERT_TRUE(mem.IsValid());
    EXPECT_TRUE(mem.IsOffscreen());
    mem.FillSolidRect(0, 0, 120, 120, kRed);  // in the target's coordinates
    mem.SetPixel(20, 30, kBlue);
    EXPECT_EQ(kBlack, target.dc.GetPixel(20, 30));  // not yet on the target
  }
  target.dc.SelectClipRgn(nullptr);
  EXPECT_EQ(kBlue, target.dc.GetPixel(20, 30));
  EXPECT_EQ(kRed, target.dc.GetPixel(10, 10));
  EXPECT_EQ(kRed, target.dc.GetPixel(59, 49));
  EXPECT_EQ(kBlack, target.dc.GetPixel(60, 30));  // outside the clip box: untouched
  EXPECT_EQ(kBlack, target.dc.GetPixel(9, 30));
}

TEST(MemDCTest, PrinterIsDrawnOnDirectly) {
  Picture printer(60, 60);
  printer.dc.m_bPrinting = TRUE;
  CNcMemDC mem(&printer.dc);
  EXPECT_TRUE(mem.IsValid());
  EXPECT_FALSE(mem.IsOffscreen());
  EXPECT_TRUE(mem.IsPrinting());
  mem.SetPixel(5, 6, kRed);
  EXPECT_EQ(kRed, printer.dc.GetPixel(5, 6));  // at once, no bitmap between
}

TEST(MemDCTest, WithoutMemoryContextSaysMemoryErrorAt100And100) {
  Picture target(300, 200);
  target.dc.FillSolidRect(0, 0, 300, 200, kWhite);
  bool was = kes::ui::SetOutOfGdiResources(true);
  {
    CNcMemDC mem(&target.dc);
    EXPECT_FALSE(mem.IsValid());
    EXPECT_FALSE(mem.IsOffscreen());
  }
  kes::ui::SetOutOfGdiResources(was);
  // Black text with its top-left corner at (100, 100), nothing else.
  EXPECT_GT(target.Count(CRect(100, 100, 200, 120), kBlack), 20);
  EXPECT_EQ(0, target.Count(CRect(0, 0, 300, 100), kBlack));
  EXPECT_EQ(0, target.Count(CRect(0, 0, 100, 200), kBlack));
}

}  // namespace
