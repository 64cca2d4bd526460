// Image lists cut from a bitmap, bitmaps loaded with the button colours, owner-drawn menu items
// and pop-up menus drawn as they open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/tests/TestCanvas.h"

namespace {


// A strip of three 4 x 3 images: red, green, blue, each with a grey (mask) top row.
void Strip(CBitmap& bm) {
  ASSERT_TRUE(bm.CreateCompatibleBitmap(nullptr, 12, 3));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bm);
  const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  // Image i takes columns 4i to 4i + 3, so the blue one lies at 8 to 11. The grey row goes over
  // the colour and must be filled second.
  for (int i = 0; i < 3; ++i) {
    dc.FillSolidRect(4 * i, 0, 4, 3, colors[i]);
    dc.FillSolidRect(4 * i, 0, 4, 1, RGB(192, 192, 192));
  }
  dc.SelectObject(old);
}

TEST(ImageListTest, StripCutIntoImagesDrawnByIndexWithTheMaskColourLeftOut) {
  CBitmap strip;
  Strip(strip);
  CImageList list;
  // The list starts with room for one image and grows by one, so adding six also tests its growth.
  ASSERT_TRUE(list.Create(4, 3, ILC_COLOR | ILC_MASK, 1, 1));
  EXPECT_EQ(0, list.Add(&strip, RGB(192, 192, 192)));
  EXPECT_EQ(3, list.Add(&strip, RGB(192, 192, 192)));  // the index of the first new image
  EXPECT_EQ(6, list.GetImageCount());
  Canvas c(10, 10, RGB(1, 1, 1));
  // Image 5 is the third of the second strip, hence blue.
  const struct { int image; COLORREF ink; } cases[] = {{0, RGB(255, 0, 0)}, {1, RGB(0, 255, 0)}, {5, RGB(0, 0, 255)}};
  for (const auto& k : cases) {
    // Clears the previous image, which would otherwise show through the transparent row.
    c.dc.FillSolidRect(0, 0, 10, 10, RGB(1, 1, 1));
    ASSERT_TRUE(list.Draw(&c.dc, k.image, CPoint(3, 2), ILD_TRANSPARENT));
    EXPECT_EQ(RGB(1, 1, 1), c.dc.GetPixel(3, 2));  // the grey row is transparent
    EXPECT_EQ(k.ink, c.dc.GetPixel(3, 3));
    // Drawn at (3, 2), a 4 x 3 image ends at (6, 4); column 7 is just outside and would show a
    // neighbour from the strip if the cut were too wide.
    EXPECT_EQ(k.ink, c.dc.GetPixel(6, 4));
    EXPECT_EQ(RGB(1, 1, 1), c.dc.GetPixel(7, 4));
  }
  // The valid indices are 0 to 5, so 6 is the first one past the end.
  EXPECT_FALSE(list.Draw(&c.dc, 6, CPoint(0, 0), ILD_NORMAL));
  HICON icon = list.ExtractIcon(1);
  int w = 0, h = 0;
  ASSERT_TRUE(kes::ui::GetIconSize(icon, w, h));
  EXPECT_EQ(4, w);
  EXPECT_EQ(3, h);
  // The icon becomes the seventh image, at index 6, which makes 7 the first index that ExtractIcon
  // must refuse.
  EXPECT_EQ(6, list.Add(icon));
  DestroyIcon(icon);
  EXPECT_EQ(nullptr, list.ExtractIcon(7));
  // Too small a bitmap adds nothing; a deleted list takes nothing.
  CBitmap tiny;
  tiny.CreateCompatibleBitmap(nullptr, 3, 3);
  // A bitmap 3 pixels wide holds no whole image of width 4.
  EXPECT_EQ(-1, list.Add(&tiny, RGB(0, 0, 0)));
  list.DeleteImageList();
  EXPECT_EQ(0, list.GetImageCount());
  EXPECT_EQ(-1, list.Add(&strip, RGB(0, 0, 0)));
}

TEST(ImageListTest, MaskBitmapMarksTransparentPixelsWhite) {
  CBitmap strip, mask;
  Strip(strip);
  ASSERT_TRUE(mask.CreateCompatibleBitmap(nullptr, 12, 3));
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&mask);
    dc.FillSolidRect(0, 0, 12, 3, RGB(0, 0, 0));
    dc.FillSolidRect(0, 2, 12, 1, RGB(255, 255, 255));  // the bottom row transparent
    dc.SelectObject(old);
  }
  CImageList list;
  list.Create(4, 3, ILC_MASK, 1, 1);
  ASSERT_EQ(0, list.Add(&strip, &mask));
  Canvas c(4, 3, RGB(1, 1, 1));
  list.Draw(&c.dc, 2, CPoint(0, 0), ILD_TRANSPARENT);
  // The grey row is painted this time: with a mask bitmap the mask alone decides, and no colour is
  // left out.
  EXPECT_EQ(RGB(192, 192, 192), c.dc.GetPixel(0, 0));
  EXPECT_EQ(RGB(0, 0, 255), c.dc.GetPixel(0, 1));
  EXPECT_EQ(RGB(1, 1, 1), c.dc.GetPixel(0, 2));
}

TEST(MappedBitmapTest, ClassicGreysBecomeTheButtonColours) {
  // A 4 x 1 PNG: black, dark grey, light grey, a colour.
  static const unsigned char png[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x76, 0x5e, 0x98, 0x9a, 0x00, 0x00, 0x00,
      0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x60, 0x60, 0x68, 0x68, 0x68, 0x38, 0x70, 0xe0, 0x00,
      0xd7, 0x09, 0x39, 0x00, 0x19, 0x19, 0x04, 0xb1, 0x55, 0xb6, 0xc9, 0xee, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
      0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  kes::ui::RegisterBitmapData(61001, png, sizeof png);
  CBitmap plain, mapped;
  ASSERT_TRUE(plain.LoadBitmap(61001));
  // Both bitmaps come from the same registered data, so any difference between them is due to the
  // mapping.
  ASSERT_TRUE(mapped.LoadMappedBitmap(61001));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&plain);
  const COLORREF before[] = {dc.GetPixel(0, 0), dc.GetPixel(1, 0), dc.GetPixel(2, 0), dc.GetPixel(3, 0)};
  dc.SelectObject(&mapped);
  const COLORREF after[] = {dc.GetPixel(0, 0), dc.GetPixel(1, 0), dc.GetPixel(2, 0), dc.GetPixel(3, 0)};
  // The first selected bitmap goes back in, which frees mapped for the load below.
  dc.SelectObject(old);
  EXPECT_EQ(RGB(128, 128, 128), before[1]);
  EXPECT_EQ(RGB(192, 192, 192), before[2]);
  EXPECT_EQ((COLORREF)GetSysColor(COLOR_BTNTEXT), after[0]);
  EXPECT_EQ((COLORREF)GetSysColor(COLOR_BTNSHADOW), after[1]);
  EXPECT_EQ((COLORREF)GetSysColor(COLOR_BTNFACE), after[2]);
  // A colour outside the mapped greys must come through unchanged.
  EXPECT_EQ(before[3], after[3]);
  // Nothing is registered under this number, so the load fails.
  EXPECT_FALSE(mapped.LoadMappedBitmap(61999));
}

// An owner that measures every owner-drawn item 40 x 12 and paints it in the colour of its data.
class Owner : public CWnd {
 public:
  // The item states in the order in which the items were drawn.
  std::vector<UINT> drawnStates;
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT p) {
    p->itemWidth = 40;
    p->itemHeight = 12;
  }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT p) {
    drawnStates.push_back(p->itemState);
    // The item data is the colour itself, passed as a number when the item was appended.
    CDC::FromHandle(p->hDC)->FillSolidRect(&p->rcItem, (COLORREF)p->itemData);
  }
  DECLARE_MESSAGE_MAP()
};
// The map leads the two messages to the handlers above; without its entries the owner would
// neither measure nor paint.
BEGIN_MESSAGE_MAP(Owner, CWnd)
  ON_WM_MEASUREITEM()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST(OwnerDrawnMenuTest, ItemDataAndThePopupDrawnByItsOwner) {
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  // With MF_OWNERDRAW the last argument is the item's data and not a string, so the colour travels
  // as a pointer-sized number: RGB(255, 0, 0) is 255.
  popup.AppendMenu(MF_OWNERDRAW, 1, reinterpret_cast<LPCTSTR>((uintptr_t)RGB(255, 0, 0)));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_OWNERDRAW | MF_GRAYED | MF_CHECKED, 2, reinterpret_cast<LPCTSTR>((uintptr_t)RGB(0, 0, 255)));
  popup.AppendMenu(MF_STRING, 3, "P");
  EXPECT_EQ((ULONG_PTR)RGB(255, 0, 0), kes::ui::MenuItemData(popup.m_hMenu, 0));
  // Separators and text items carry no data and report 0.
  EXPECT_EQ(0u, kes::ui::MenuItemData(popup.m_hMenu, 1));
  EXPECT_EQ(0u, kes::ui::MenuItemData(popup.m_hMenu, 3));
  EXPECT_NE(0u, popup.GetMenuState(2, MF_BYCOMMAND) & MF_OWNERDRAW);
  CString text;
  popup.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(CString(), text);  // an owner-drawn item has data, no text
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  Canvas c(300, 100, RGB(1, 1, 1));
  // The last argument is the position of the selected item, here the red one. The popup asks the
  // owner for the sizes and has it paint into this canvas.
  CSize size = kes::ui::DrawPopupMenu(popup.m_hMenu, &owner, &c.dc, 0);
  // Border 3, items 12 + 9 + 12 + the menu height, width 40 and the check mark's room.
  EXPECT_EQ(CSize(40 + 12 + 6, 3 + 12 + 9 + 12 + GetSystemMetrics(SM_CYMENU) + 3), size);
  EXPECT_EQ(RGB(255, 0, 0), c.dc.GetPixel(3, 3));
  // The blue item starts at row 24: border 3, red item 12, separator 9.
  EXPECT_EQ(RGB(0, 0, 255), c.dc.GetPixel(3, 3 + 12 + 9));
  EXPECT_EQ((COLORREF)GetSysColor(COLOR_MENU), c.dc.GetPixel(20, 3 + 12 + 1));  // the separator away from its line
  // Four items but two calls: the separator and the text item are drawn without the owner.
  ASSERT_EQ(2u, owner.drawnStates.size());
  EXPECT_EQ((UINT)ODS_SELECTED, owner.drawnStates[0]);
  EXPECT_EQ((UINT)(ODS_GRAYED | ODS_CHECKED), owner.drawnStates[1]);
  // The process id keeps test programs running side by side from sharing a file.
  const std::string png = ::testing::TempDir() + "/popup_" + std::to_string(getpid()) + ".png";
  // Position -1 selects no item.
  EXPECT_TRUE(kes::ui::RenderPopupMenuToPng(popup.m_hMenu, &owner, -1, png.c_str()));
  std::remove(png.c_str());
  EXPECT_FALSE(kes::ui::RenderPopupMenuToPng(nullptr, &owner, -1, png.c_str()));
  owner.DestroyWindow();
}

}  // namespace
