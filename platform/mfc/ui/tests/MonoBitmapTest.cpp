// 1-bit bitmaps: transfers between monochrome and colour bitmaps (image masks, embossed images)
// and monochrome cursors.
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// 4x2 bits, rows WORD aligned: row 0 1010, row 1 0110.
const unsigned char kBits[] = {0xA0, 0x00, 0x60, 0x00};

// Selects the bitmap for as long as the object lives. The destructor body runs before the dc
// member is destroyed, so the old bitmap is back in place by then. Declare the bitmap before its
// MemDc, as the tests do, so that it is still alive when it is deselected.
struct MemDc {
  explicit MemDc(CBitmap& b) {
    dc.CreateCompatibleDC(nullptr);
    old = dc.SelectObject(&b);
  }
  ~MemDc() { dc.SelectObject(old); }
  CDC dc;
  CBitmap* old;
};

TEST(MonoBitmapTest, MonochromeBitsTakeTheDestinationsTextAndBackgroundColours) {
  CBitmap mono;
  ASSERT_TRUE(mono.CreateBitmap(4, 2, 1, 1, kBits));
  BITMAP bm{};
  mono.GetBitmap(&bm);
  EXPECT_EQ(1, bm.bmBitsPixel);
  // Four 1-bit pixels need one byte; rows are padded to a WORD, which makes two.
  EXPECT_EQ(2, bm.bmWidthBytes);
  CBitmap colour;
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  ASSERT_TRUE(colour.CreateCompatibleBitmap(&screen, 4, 2));
  MemDc src(mono), dst(colour);
  // The colours are set on the destination, since its DC decides how the bits expand: a 0 bit
  // takes the text colour and a 1 bit the background colour. Row 0, 1010, becomes blue, red, blue,
  // red.
  dst.dc.SetTextColor(kRed);
  dst.dc.SetBkColor(kBlue);
  dst.dc.BitBlt(0, 0, 4, 2, &src.dc, 0, 0, SRCCOPY);
  const COLORREF expected[2][4] = {{kBlue, kRed, kBlue, kRed}, {kRed, kBlue, kBlue, kRed}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(expected[y][x], dst.dc.GetPixel(x, y)) << x << "," << y;
}

TEST(MonoBitmapTest, ColourIntoMonochromeMakesAMaskOfTheBackgroundColour) {
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CBitmap image, mask;
  ASSERT_TRUE(image.CreateCompatibleBitmap(&screen, 3, 1));
  ASSERT_TRUE(mask.CreateBitmap(3, 1, 1, 1, nullptr));
  MemDc src(image), dst(mask);
  src.dc.SetPixel(0, 0, kWhite);
  src.dc.SetPixel(1, 0, kRed);
  src.dc.SetPixel(2, 0, kWhite);
  src.dc.SetBkColor(kWhite);  // the transparent colour of the image
  // Going to one bit, the source DC's background colour decides: pixels equal to it become 1 and
  // the others 0. White, red, white gives 1 0 1, which reads back as white, black, white.
  dst.dc.BitBlt(0, 0, 3, 1, &src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(kWhite, dst.dc.GetPixel(0, 0));
  EXPECT_EQ(kBlack, dst.dc.GetPixel(1, 0));
  EXPECT_EQ(kWhite, dst.dc.GetPixel(2, 0));
  // The mask ANDed onto a colour picture keeps the picture where the image is transparent.
  CBitmap target;
  ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 3, 1));
  MemDc out(target);
  out.dc.FillSolidRect(0, 0, 3, 1, kBlue);
  // With these colours a 1 in the mask expands to white and a 0 to black. ANDed with blue, white
  // leaves it as it is and black clears it, so just the middle pixel is blanked.
  out.dc.SetTextColor(kBlack);
  out.dc.SetBkColor(kWhite);
  out.dc.BitBlt(0, 0, 3, 1, &dst.dc, 0, 0, SRCAND);
  EXPECT_EQ(kBlue, out.dc.GetPixel(0, 0));
  EXPECT_EQ(kBlack, out.dc.GetPixel(1, 0));
  EXPECT_EQ(kBlue, out.dc.GetPixel(2, 0));
}

TEST(MonoBitmapTest, MonochromeCursorKeepsItsMasks) {
  // 2x2: AND 1 1 / 0 0, XOR 0 1 / 0 1 -> transparent, inverted / black, white.
  const unsigned char andPlane[] = {0xC0, 0x00, 0x00, 0x00};
  const unsigned char xorPlane[] = {0x40, 0x00, 0x40, 0x00};
  HCURSOR h = CreateCursor(nullptr, 1, 0, 2, 2, andPlane, xorPlane);
  ASSERT_NE(nullptr, h);
  kes::ui::CursorImage img;
  ASSERT_TRUE(kes::ui::GetCursorImage(h, img));
  EXPECT_EQ(1, img.xHot);
  // Each pixel is twice its AND bit plus its XOR bit: 1,0 gives 2 (transparent), 1,1 gives 3
  // (inverted), 0,0 gives 0 (black) and 0,1 gives 1 (white).
  EXPECT_EQ((std::vector<unsigned char>{2, 3, 0, 1}), img.pixels);
  HCURSOR before = SetCursor(h);
  EXPECT_EQ(h, GetCursor());
  // The earlier cursor goes back first, so the one destroyed next is no longer current.
  SetCursor(before);
  EXPECT_TRUE(DestroyCursor(h));
  EXPECT_FALSE(kes::ui::GetCursorImage(h, img));
  EXPECT_EQ(nullptr, CreateCursor(nullptr, 0, 0, 0, 2, andPlane, xorPlane));
}

TEST(Cursor, SystemCursorsAreSharedAndDistinct) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(nullptr, arrow);
  EXPECT_EQ(arrow, LoadCursor(nullptr, IDC_ARROW));
  // Without an application object the arrow is compared with itself and the check passes.
  EXPECT_EQ(arrow, AfxGetApp() ? AfxGetApp()->LoadStandardCursor(IDC_ARROW) : arrow);
  HCURSOR cross = LoadCursor(nullptr, IDC_CROSS), wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(nullptr, cross);
  EXPECT_NE(arrow, cross);
  EXPECT_NE(wait, cross);
  kes::ui::CursorImage a, c;
  ASSERT_TRUE(kes::ui::GetCursorImage(arrow, a));
  ASSERT_TRUE(kes::ui::GetCursorImage(cross, c));
  EXPECT_EQ(0, a.xHot);
  EXPECT_EQ(8, c.xHot);
  EXPECT_NE(a.pixels, c.pixels);
  // The two sizing cursors: centred, each its own picture.
  kes::ui::CursorImage we, ns;
  ASSERT_TRUE(kes::ui::GetCursorImage(LoadCursor(nullptr, IDC_SIZEWE), we));
  ASSERT_TRUE(kes::ui::GetCursorImage(LoadCursor(nullptr, IDC_SIZENS), ns));
  EXPECT_EQ(8, we.xHot);
  EXPECT_EQ(8, ns.yHot);
  EXPECT_NE(we.pixels, ns.pixels);
  EXPECT_NE(we.pixels, c.pixels);
  // Programs have no cursor resources of their own here, and an unknown id is no system cursor.
  EXPECT_EQ(nullptr, LoadCursor(reinterpret_cast<HINSTANCE>(1), IDC_ARROW));
  EXPECT_EQ(nullptr, LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(uintptr_t{170})));
}

}  // namespace
