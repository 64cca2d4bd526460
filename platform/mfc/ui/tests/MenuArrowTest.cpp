// An item that opens a sub-menu shows an arrow at its right; other items do not.
#include <gtest/gtest.h>

#include "platform/mfc/ui/ui.h"

namespace {

// Pixels of the text colour in the right-hand arrow room of an item.
int ArrowPixels(CDC& dc, const RECT& r, COLORREF colour) {
  int n = 0;
  for (int x = r.right - 14; x < r.right; ++x)
    for (int y = r.top; y < r.bottom; ++y)
      if (dc.GetPixel(x, y) == colour) ++n;
  return n;
}

TEST(MenuArrowTest, ItemsWithASubMenuShowAnArrowAtTheirRight) {
  CMenu sub, menu;
  ASSERT_TRUE(sub.CreatePopupMenu());
  sub.AppendMenu(MF_STRING, 9951, "Centre and radius");
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 9950, "Line");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "Circle");
  CBitmap bitmap;
  CDC dc;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 400, 200));
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* old = dc.SelectObject(&bitmap);
  const struct {
    int selected;
    COLORREF colour;
  } cases[] = {{-1, GetSysColor(COLOR_MENUTEXT)}, {1, GetSysColor(COLOR_HIGHLIGHTTEXT)}};
  for (const auto& c : cases) {
    std::vector<RECT> rects;
    kes::ui::DrawPopupMenu(menu.m_hMenu, nullptr, &dc, c.selected, &rects);
    ASSERT_EQ(2u, rects.size());
    EXPECT_EQ(0, ArrowPixels(dc, rects[0], c.colour)) << "a plain item, selected " << c.selected;
    // A small triangle: columns of 7, 5, 3 and 1 pixels.
    EXPECT_EQ(16, ArrowPixels(dc, rects[1], c.colour)) << "the sub-menu's item, selected " << c.selected;
  }
  dc.SelectObject(old);
}

}  // namespace
