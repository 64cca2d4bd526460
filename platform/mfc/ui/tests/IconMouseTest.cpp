// Icons drawn with their masks, the cursor position, releasing the capture, bitmaps held in
// memory and a system out of GDI resources.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/tests/TestCanvas.h"

namespace {

// A bitmap of w x h pixels, every pixel from f(x, y).
template <typename F>
void Paint(CBitmap& bm, int w, int h, F f) {
  // The ASSERT macros need a function returning void, so the bitmap is handed back through bm.
  ASSERT_TRUE(bm.CreateCompatibleBitmap(nullptr, w, h));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* old = dc.SelectObject(&bm);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dc.SetPixel(x, y, f(x, y));
  // Takes bm out of the context, so that the caller can use it for an icon.
  dc.SelectObject(old);
}


TEST(IconTest, MaskedPixelsLeaveTheBackgroundAndScalingStretches) {
  CBitmap color, mask;
  Paint(color, 4, 4, [](int, int) { return RGB(255, 0, 0); });
  // Black in the mask means draw and white means leave the background, so columns 0 and 1 are
  // opaque.
  Paint(mask, 4, 4, [](int x, int) { return x < 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
  ICONINFO info{TRUE, 0, 0, (HBITMAP)mask.GetSafeHandle(), (HBITMAP)color.GetSafeHandle()};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(nullptr, icon);
  int w = 0, h = 0;
  ASSERT_TRUE(kes::ui::GetIconSize(icon, w, h));
  EXPECT_EQ(4, w);
  EXPECT_EQ(4, h);

  Canvas plain(20, 20, RGB(0, 0, 255));
  ASSERT_TRUE(DrawIcon(plain.dc.GetSafeHdc(), 5, 5, icon));
  // Drawn at (5, 5), the icon covers 5 to 8 both ways: columns 5 and 6 are red, 7 and 8 are
  // masked.
  const struct { int x, y; COLORREF want; } cases[] = {
      {5, 5, RGB(255, 0, 0)},  {6, 8, RGB(255, 0, 0)},  // opaque half
      {7, 5, RGB(0, 0, 255)},  {8, 8, RGB(0, 0, 255)},  // masked half: background stays
      {4, 5, RGB(0, 0, 255)},  {5, 9, RGB(0, 0, 255)},  // outside
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, plain.dc.GetPixel(c.x, c.y)) << c.x << "," << c.y;

  Canvas scaled(20, 20, RGB(0, 0, 255));
  ASSERT_TRUE(DrawIconEx(scaled.dc.GetSafeHdc(), 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
  // Stretched from 4 to 8 pixels, the mask's edge moves from column 2 to column 4, so 3 is the
  // last red column.
  EXPECT_EQ(RGB(255, 0, 0), scaled.dc.GetPixel(3, 7));
  EXPECT_EQ(RGB(0, 0, 255), scaled.dc.GetPixel(4, 0));

  EXPECT_TRUE(DestroyIcon(icon));
  // The handle is dead after the first call, so destroying or drawing it again must report
  // failure.
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(plain.dc.GetSafeHdc(), 0, 0, icon));
  ICONINFO none{TRUE, 0, 0, nullptr, nullptr};
  EXPECT_EQ(nullptr, CreateIconIndirect(&none));
}

class CCaptureWnd : public CWnd {
 public:
  int lost = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Counts the message and still passes it on to the base class.
    if (message == WM_CAPTURECHANGED) ++lost;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(MouseTest, CursorPositionAndReleasingTheCapture) {
  ASSERT_TRUE(SetCursorPos(120, -7));
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(120, p.x);
  // A negative coordinate comes back as it was set, not clamped to the screen.
  EXPECT_EQ(-7, p.y);
  EXPECT_FALSE(GetCursorPos(nullptr));

  CCaptureWnd w;
  ASSERT_TRUE(w.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  w.SetCapture();
  EXPECT_EQ(&w, CWnd::GetCapture());
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(nullptr, CWnd::GetCapture());
  // No messages are pumped here, so the notice must reach the window during ReleaseCapture itself.
  EXPECT_EQ(1, w.lost);
  EXPECT_TRUE(ReleaseCapture());  // nobody has it: nothing is sent
  EXPECT_EQ(1, w.lost);
  w.DestroyWindow();
}

TEST(GdiResourceTest, BitmapFromMemoryAndOutOfResources) {
  // A PNG written by cairo through a bitmap, read back from memory.
  std::string path = ::testing::TempDir() + "icon_mouse_test.png";
  {
    Canvas c(3, 2, RGB(10, 200, 30));
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(c.dc.GetSurface(), path.c_str()));
  }
  std::ifstream in(path, std::ios::binary);
  // Static, like the junk bytes below, because nothing here withdraws the registration and the
  // bytes should outlive the test.
  static std::vector<unsigned char> png;
  png.assign(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(png.empty());
  kes::ui::RegisterBitmapData(4711, png.data(), png.size());
  CBitmap bm;
  ASSERT_TRUE(bm.LoadBitmap(4711));
  EXPECT_EQ(CSize(3, 2), bm.GetBitmapDimension());
  static const unsigned char junk[] = {1, 2, 3};
  // Registering bytes that are no image is accepted; the failure shows when the bitmap is loaded.
  kes::ui::RegisterBitmapData(4712, junk, sizeof junk);
  CBitmap bad;
  EXPECT_FALSE(bad.LoadBitmap(4712));

  // The call returns the previous state, hence false here and true when it is switched back. The
  // switch outlasts the CDC, so it must be off again before other tests create contexts.
  EXPECT_FALSE(kes::ui::SetOutOfGdiResources(true));
  CDC dc;
  EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));
  EXPECT_TRUE(kes::ui::SetOutOfGdiResources(false));
  // The same CDC object can be created after its failed attempt.
  EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
}

}  // namespace
