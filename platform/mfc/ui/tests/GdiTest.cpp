// Drawing on cairo: pixels of shapes, raster operations, regions, blits, text, and windows
// rendered to PNG files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {
// A picture file of this process: test runs of several builds at once must not share one.
std::string TempPng(const char* name) {
  return ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".png";
}
}  // namespace

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// A memory DC on a white bitmap.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h) {
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&dc, w, h);
    // Drawing goes to the selected bitmap; the previous one is kept so that the destructor can put
    // it back before bmp is destroyed.
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, w, h, kWhite);
  }
  ~Canvas() { dc.SelectObject(old); }
  // Counts exact colour matches only, so a blended edge pixel is not counted. Right and bottom are
  // exclusive, and the points go through the DC's mapping because GetPixel takes logical
  // coordinates.
  int Count(COLORREF c, CRect r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += dc.GetPixel(x, y) == c;
    return n;
  }
  int Count(COLORREF c) { return Count(c, CRect(0, 0, w_, h_)); }
  CDC dc;
  CBitmap bmp;
  CBitmap* old;
  int w_, h_;
};

TEST(GdiTest, RectangleFramesInsideAndFillsTheInterior) {
  Canvas cv(20, 20);
  CPen pen(PS_SOLID, 1, kBlack);
  CBrush brush(kRed);
  CPen* op = cv.dc.SelectObject(&pen);
  CBrush* ob = cv.dc.SelectObject(&brush);
  cv.dc.Rectangle(2, 3, 10, 8);
  EXPECT_EQ(kBlack, cv.dc.GetPixel(2, 3));
  EXPECT_EQ(kBlack, cv.dc.GetPixel(9, 7));  // right and bottom edges are exclusive
  EXPECT_EQ(kWhite, cv.dc.GetPixel(10, 8));
  EXPECT_EQ(kWhite, cv.dc.GetPixel(10, 5));
  EXPECT_EQ(kRed, cv.dc.GetPixel(5, 5));
  // Two rows of 8 and two columns of the 3 pixels between them, so each corner counts once: 22.
  EXPECT_EQ(2 * 8 + 2 * 3, cv.Count(kBlack));     // the frame: 8 x 5 pixels around
  // The frame takes one pixel on each side, which leaves 8 - 2 by 5 - 2.
  EXPECT_EQ(6 * 3, cv.Count(kRed));               // the inside
  cv.dc.SelectObject(op);
  cv.dc.SelectObject(ob);
}

TEST(GdiTest, XorDrawingTwiceRestoresThePicture) {
  Canvas cv(40, 40);
  cv.dc.FillSolidRect(10, 10, 20, 20, RGB(10, 200, 30));
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* op = cv.dc.SelectObject(&pen);
  // SetROP2 returns the mode it replaces, so this also checks that a new DC starts with
  // R2_COPYPEN.
  EXPECT_EQ(R2_COPYPEN, cv.dc.SetROP2(R2_XORPEN));
  cv.dc.MoveTo(0, 20);
  cv.dc.LineTo(40, 20);
  // Each channel is inverted: 255 - 10 = 245, 255 - 200 = 55, 255 - 30 = 225.
  EXPECT_EQ(RGB(245, 55, 225), cv.dc.GetPixel(20, 20));  // white XOR the green
  EXPECT_EQ(kBlack, cv.dc.GetPixel(5, 20));              // white XOR white
  cv.dc.MoveTo(0, 20);
  cv.dc.LineTo(40, 20);
  EXPECT_EQ(RGB(10, 200, 30), cv.dc.GetPixel(20, 20));
  EXPECT_EQ(kWhite, cv.dc.GetPixel(5, 20));
  // NOTXOR on white with a black pen inverts twice to the same.
  cv.dc.SetROP2(R2_NOTXORPEN);
  CPen black(PS_SOLID, 1, kBlack);
  // The white pen is selected out here, while op still holds the DC's first pen for the restore at
  // the end.
  cv.dc.SelectObject(&black);
  // The mode gives NOT (picture XOR pen), so black inverts the frame's pixels. The default white
  // brush leaves the interior as it was, which is why the test asks only for some changed pixels.
  cv.dc.Rectangle(0, 0, 8, 8);
  int changed = 64 - cv.Count(kWhite, CRect(0, 0, 8, 8));
  EXPECT_GT(changed, 0);
  cv.dc.Rectangle(0, 0, 8, 8);
  EXPECT_EQ(64, cv.Count(kWhite, CRect(0, 0, 8, 8)));
  cv.dc.SelectObject(op);
}

TEST(GdiTest, ArcRunsCounterClockwiseOnTheCircle) {
  Canvas cv(61, 61);
  CPen pen(PS_SOLID, 1, kBlack);
  CPen* op = cv.dc.SelectObject(&pen);
  // Circle of radius 20 around (30,30); from the right-hand point to the left-hand point,
  // counter-clockwise on the screen: the upper half.
  cv.dc.Arc(10, 10, 51, 51, 50, 30, 10, 30);
  int dark = 0;
  for (int y = 0; y < 61; ++y)
    for (int x = 0; x < 61; ++x) {
      if (cv.dc.GetPixel(x, y) != kBlack) continue;
      ++dark;
      double r = std::hypot(x - 30.0, y - 30.0);
      EXPECT_NEAR(20.0, r, 1.5) << x << "," << y;
      // y grows downwards, so the upper half has y up to 30; one more row is allowed for rounding
      // at the two ends.
      EXPECT_LE(y, 31) << x << "," << y;
    }
  EXPECT_GT(dark, 50);  // half of a circumference of 126 pixels, roughly
  EXPECT_EQ(kBlack, cv.dc.GetPixel(30, 10));
  cv.dc.SelectObject(op);
}

TEST(GdiTest, PolygonRegionFillsItsInsideOnly) {
  Canvas cv(50, 50);
  POINT tri[] = {{5, 5}, {45, 5}, {5, 45}};
  CRgn rgn;
  ASSERT_TRUE(rgn.CreatePolygonRgn(tri, 3, ALTERNATE));
  EXPECT_TRUE(rgn.PtInRegion(10, 10));
  // The slanted edge is the line x + y = 50, so (10,10) lies inside and (40,40) lies beyond it.
  EXPECT_FALSE(rgn.PtInRegion(40, 40));
  CRect box;
  rgn.GetRgnBox(&box);
  EXPECT_EQ(CRect(5, 5, 45, 45), box);
  CBrush red(kRed);
  cv.dc.FillRgn(&rgn, &red);
  EXPECT_EQ(kRed, cv.dc.GetPixel(10, 10));
  EXPECT_EQ(kWhite, cv.dc.GetPixel(40, 40));
  int filled = cv.Count(kRed);
  // The tolerance of 45 covers the roughly 40 pixels on the slanted edge, which may fall to either
  // side.
  EXPECT_NEAR(40 * 40 / 2, filled, 45);  // the triangle's area
  // Cut a square out of it.
  CRgn square, cut;
  square.CreateRectRgn(5, 5, 15, 15);
  // CombineRgn writes into a region that must already exist; this small rectangle only provides
  // one and its shape is replaced.
  cut.CreateRectRgn(0, 0, 1, 1);
  EXPECT_NE(ERROR, cut.CombineRgn(&rgn, &square, RGN_DIFF));
  EXPECT_FALSE(cut.PtInRegion(10, 10));
  // (20,8) is right of the square, which ends at 15, and still inside the triangle, as 20 + 8 is
  // below 50.
  EXPECT_TRUE(cut.PtInRegion(20, 8));
}

TEST(GdiTest, BitBltCopiesAndInvertsThroughTheSource) {
  Canvas src(10, 10), dst(10, 10);
  src.dc.FillSolidRect(2, 2, 4, 4, kRed);
  EXPECT_TRUE(dst.dc.BitBlt(0, 0, 10, 10, &src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(16, dst.Count(kRed));
  EXPECT_TRUE(dst.dc.BitBlt(0, 0, 10, 10, &src.dc, 0, 0, SRCINVERT));
  EXPECT_EQ(100, dst.Count(kBlack));  // a picture XOR itself
  // The destination is all black now, and black XOR the source gives the source back, so the 4 by
  // 4 red square returns.
  EXPECT_TRUE(dst.dc.BitBlt(0, 0, 10, 10, &src.dc, 0, 0, SRCINVERT));
  EXPECT_EQ(16, dst.Count(kRed));
  // BLACKNESS uses no source pixels, so a null source is accepted here, while SRCCOPY below has to
  // fail without one.
  EXPECT_TRUE(dst.dc.BitBlt(0, 0, 5, 5, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(kBlack, dst.dc.GetPixel(4, 4));
  EXPECT_EQ(kWhite, dst.dc.GetPixel(6, 6));
  EXPECT_FALSE(dst.dc.BitBlt(0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
  Canvas big(20, 20);
  EXPECT_TRUE(big.dc.StretchBlt(0, 0, 20, 20, &src.dc, 0, 0, 10, 10, SRCCOPY));
  // Doubling turns the 4 by 4 square into 8 by 8. The exact count also shows that the edges are
  // not blended with the white around them.
  EXPECT_EQ(64, big.Count(kRed));
}

TEST(GdiTest, MappingModesScaleAndMove) {
  Canvas cv(100, 100);
  // The mode comes first: the window and viewport extents set the scale only in a mode that lets
  // them, such as this one.
  cv.dc.SetMapMode(MM_ANISOTROPIC);
  cv.dc.SetWindowExt(10, 10);
  cv.dc.SetViewportExt(20, -20);
  cv.dc.SetViewportOrg(50, 50);
  POINT p = {5, 5};
  // The scale is 20 / 10 = 2 across and -20 / 10 = -2 down, so (5,5) becomes 50 + 10 = 60 and 50 -
  // 10 = 40.
  cv.dc.LPtoDP(&p);
  EXPECT_EQ(60, p.x);
  EXPECT_EQ(40, p.y);
  cv.dc.DPtoLP(&p);
  EXPECT_EQ(5, p.x);
  EXPECT_EQ(5, p.y);
  cv.dc.FillSolidRect(0, 0, 5, 5, kRed);  // lands on device (50,40)-(60,50)
  // GetPixel maps its point too: logical (2,2) is device (54,46), inside the red square.
  EXPECT_EQ(kRed, cv.dc.GetPixel(2, 2));
  EXPECT_EQ(kRed, cv.dc.GetBkColor());  // FillSolidRect leaves its colour as the background colour
  // Back to one unit per pixel with the origin at the corner, so that Count below walks over
  // device pixels.
  cv.dc.SetMapMode(MM_TEXT);
  cv.dc.SetViewportOrg(0, 0);
  EXPECT_EQ(100, cv.Count(kRed));
  EXPECT_EQ(100, cv.Count(kRed, CRect(50, 40, 60, 50)));
}

TEST(GdiTest, TextMeasuresAndDraws) {
  Canvas cv(200, 60);
  CFont font;
  // The size is in tenths of a point: 12 * 96 / 72 = 16 pixels. The negative lfHeight means the
  // height of the characters, not of the whole cell.
  ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
  LOGFONT lf;
  font.GetLogFont(&lf);
  EXPECT_EQ(-16, lf.lfHeight);  // 12 points at 96 dpi
  CFont* of = cv.dc.SelectObject(&font);
  CSize wide = cv.dc.GetTextExtent("WWW", 3), narrow = cv.dc.GetTextExtent("iii", 3);
  EXPECT_GT(wide.cx, 2 * narrow.cx);
  TEXTMETRIC tm;
  ASSERT_TRUE(cv.dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, wide.cy);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  // A length of -1 means the text runs to its terminating zero. Four characters of 16 pixels make
  // 64, so widths from 56 to 72 pass.
  CSize han = cv.dc.GetTextExtent("加工参数", -1);
  EXPECT_NEAR(4 * 16, han.cx, 8);  // four full-width characters of a 16-pixel em
  cv.dc.SetBkMode(TRANSPARENT);
  cv.dc.TextOut(5, 5, CString("Hello"));
  EXPECT_GT(cv.Count(kBlack, CRect(5, 5, 5 + cv.dc.GetTextExtent("Hello", 5).cx, 5 + tm.tmHeight)), 0);
  EXPECT_EQ(0, cv.Count(kBlack, CRect(0, 30, 200, 60)));
  CRect r(0, 0, 60, 0);
  // DT_CALCRECT draws nothing: it fits the rectangle to the text and returns the height. Two lines
  // or more show that the text was broken to stay within 60 pixels.
  int h = cv.dc.DrawText("one two three four five", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GE(h, 2 * tm.tmHeight);
  EXPECT_LE(r.Width(), 60);
  cv.dc.SelectObject(of);
}

// ---- Windows rendered to PNG ----

const DlgItemTemplate kPictureItems[] = {
    {100, DlgItemKind::Label, "Hello", 0, 10, 10, 80, 10, nullptr},
    {101, DlgItemKind::Label, "加", 0, 10, 30, 20, 12, nullptr},
    {102, DlgItemKind::Label, "工", 0, 40, 30, 20, 12, nullptr},
    {103, DlgItemKind::GroupBox, "加工参数", 0, 100, 5, 90, 40, nullptr},
    {216, DlgItemKind::Edit, "0.1", 0, 110, 20, 40, 12, nullptr},
    {1, DlgItemKind::DefPushButton, "确定", 0, 10, 60, 50, 14, nullptr},
};
const DlgTemplate kPictureDialog = {9300, "一次加工轨迹", 200, 90, kPictureItems, std::size(kPictureItems)};

// Reads a picture back from disk and owns its surface. Cairo returns a surface in an error state
// when loading fails, so the destructor can run in either case, but Ok() must be checked before
// pixels are read.
struct Png {
  explicit Png(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Png() { cairo_surface_destroy(s); }
  bool Ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  uint32_t At(int x, int y) const {
    // The stride is in bytes and may be more than four times the width, so the row is found before
    // the cast. The mask drops the top byte and leaves 0xRRGGBB, where a COLORREF has red in its
    // lowest byte.
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
  }
  // Dark pixels (text) in a rectangle, as a bit pattern relative to its corner.
  std::vector<bool> Ink(CRect r) const {
    std::vector<bool> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p = At(x, y);
        // The three channels add up to at most 765. Below 300 counts as ink, so the dark core of
        // smoothed text is taken and its pale edges are not: grey 99 gives 297 and counts, grey
        // 100 gives 300 and does not.
        out.push_back(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300);
      }
    return out;
  }
  static int Count(const std::vector<bool>& v) { return (int)std::count(v.begin(), v.end(), true); }
  cairo_surface_t* s;
};

// Turns a control's screen rectangle into picture coordinates. The dialog's corner becomes the
// origin, and the caption height is added because the picture has the title bar above the client
// area. With the dialog at (100,50), a control at (120,80) and a caption of 24, the result starts
// at (20,54).
CRect ControlRect(CWnd& dlg, int id, int captionHeight) {
  CRect r;
  dlg.GetDlgItem(id)->GetWindowRect(&r);
  CRect d;
  dlg.GetWindowRect(&d);
  r.OffsetRect(-d.left, -d.top + captionHeight);
  return r;
}

TEST(RenderTest, DialogPictureShowsItsCaptionsIncludingChinese) {
  kes::ui::TestDriver driver;
  // Create(9300) finds the dialog by its number, so the template has to be registered before it.
  kes::ui::RegisterDialogTemplate(kPictureDialog);
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(9300));
  std::string path = TempPng("ui_render_test");
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&dlg, path.c_str()));
  Png png(path);
  ASSERT_TRUE(png.Ok());
  const int caption = 24;
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(client.Width(), cairo_image_surface_get_width(png.s));
  // Confirms the assumed caption height of 24, on which all the rectangles below depend.
  EXPECT_EQ(client.Height() + caption, cairo_image_surface_get_height(png.s));

  CRect hello = ControlRect(dlg, 100, caption), jia = ControlRect(dlg, 101, caption), gong = ControlRect(dlg, 102, caption);
  EXPECT_GT(Png::Count(png.Ink(hello)), 20);
  // Both labels are 20 by 12 in the template, so their patterns can be compared position by
  // position.
  auto inkJia = png.Ink(jia), inkGong = png.Ink(gong);
  EXPECT_GT(Png::Count(inkJia), 15);
  EXPECT_GT(Png::Count(inkGong), 8);
  EXPECT_NE(inkJia, inkGong);  // real glyphs, not one placeholder box for both
  // The caption bar carries the dialog's Chinese title; the empty area below the labels has no ink.
  EXPECT_GT(Png::Count(png.Ink(CRect(0, 0, 120, caption))), 20);
  // A strip from 2 to 8 pixels below the first Chinese label, well above the button, checks that
  // glyphs are not cut off or drawn too low.
  EXPECT_EQ(0, Png::Count(png.Ink(CRect(jia.left, jia.bottom + 2, jia.right, jia.bottom + 8))));
  // The edit shows its value, the group box its caption.
  EXPECT_GT(Png::Count(png.Ink(ControlRect(dlg, 216, caption))), 10);
  EXPECT_GT(Png::Count(png.Ink(ControlRect(dlg, 103, caption))), 20);
  dlg.DestroyWindow();
}

// A window that paints itself; XOR drawing through a client DC stays until the next paint.
class CCanvasWnd : public CWnd {
 public:
  int paints = 0;

 protected:
  afx_msg void OnPaint() {
    // Constructing the CPaintDC marks the window as painted; without it the window would stay
    // invalid and be asked to paint again.
    CPaintDC dc(this);
    ++paints;
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(0, 0, 128));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCanvasWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(RenderTest, RubberBandStaysOnTheWindowUntilTheNextPaint) {
  CCanvasWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "canvas", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 40), nullptr, 0));
  // Paints now, so the line drawn below lies on a finished picture and the count starts from 1.
  wnd.UpdateWindow();
  EXPECT_EQ(1, wnd.paints);
  {
    CClientDC dc(&wnd);
    dc.SetROP2(R2_XORPEN);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* op = dc.SelectObject(&pen);
    dc.MoveTo(0, 10);
    dc.LineTo(50, 10);
    // The pen is destroyed before the DC at the end of this block, so it must be selected out
    // first.
    dc.SelectObject(op);
  }
  std::string path = TempPng("ui_render_canvas");
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&wnd, path.c_str()));
  {
    Png png(path);
    EXPECT_EQ(1, wnd.paints);  // still valid: no repaint
    // Navy is 0x000080: red and green go from 00 to FF, and blue from 80 to 7F.
    EXPECT_EQ(0xFFFF7Fu, png.At(20, 10));  // white XOR navy
    EXPECT_EQ(0x000080u, png.At(20, 20));
  }
  // Only an invalid window is painted again when it is rendered; this call makes the second
  // picture differ from the first.
  wnd.Invalidate();
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&wnd, path.c_str()));
  Png again(path);
  EXPECT_EQ(2, wnd.paints);
  EXPECT_EQ(0x000080u, again.At(20, 10));  // the paint replaced the band
  wnd.DestroyWindow();
}

}  // namespace

namespace {

// A dialog that colours two of its labels through WM_CTLCOLOR.
class CColourDlg : public CDialog {
 public:
  // OnCtlColor hands out this brush's handle, so it is a member and lives as long as the dialog
  // rather than one call.
  CBrush yellow{RGB(255, 255, 0)};

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base class goes first, so whatever it sets in the DC cannot replace the text colour
    // chosen below.
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Label 100 changes only its text colour and keeps the base class's brush; label 101 keeps its
    // text colour and gets another background.
    if (nCtlColor == CTLCOLOR_STATIC && pWnd->GetDlgCtrlID() == 100) pDC->SetTextColor(RGB(255, 0, 0));
    if (nCtlColor == CTLCOLOR_STATIC && pWnd->GetDlgCtrlID() == 101) return yellow;
    return hbr;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourDlg, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(RenderTest, ParentChoosesControlColoursThroughCtlColor) {
  kes::ui::TestDriver driver;
  kes::ui::RegisterDialogTemplate(kPictureDialog);
  CColourDlg dlg;
  ASSERT_TRUE(dlg.Create(9300));
  std::string path = TempPng("ui_render_colour");
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&dlg, path.c_str()));
  Png png(path);
  CRect hello = ControlRect(dlg, 100, 24), jia = ControlRect(dlg, 101, 24), gong = ControlRect(dlg, 102, 24);
  // Counts pixels whose channel differences add up to no more than the tolerance. Against
  // 0xFF0000, the pixel 0xF01414 differs by 15 + 20 + 20 = 55 and passes a limit of 60. The casts
  // to int come before the subtraction because an unsigned difference would wrap round.
  auto count = [&](CRect r, uint32_t colour, uint32_t tolerance) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        uint32_t p = png.At(x, y);
        int dr = std::abs((int)((p >> 16) & 0xFF) - (int)((colour >> 16) & 0xFF));
        int dg = std::abs((int)((p >> 8) & 0xFF) - (int)((colour >> 8) & 0xFF));
        int db = std::abs((int)(p & 0xFF) - (int)(colour & 0xFF));
        n += (uint32_t)(dr + dg + db) <= tolerance;
      }
    return n;
  };
  EXPECT_GT(count(hello, 0xFF0000, 60), 15);  // red text
  // No pixel close to black: the text is drawn in red only, not in red over the default colour.
  EXPECT_EQ(0, count(hello, 0x000000, 60));
  EXPECT_GT(count(jia, 0xFFFF00, 0), jia.Width() * jia.Height() / 2);  // yellow background
  // The brush was returned for label 101 alone, so its neighbour must show none of it.
  EXPECT_EQ(0, count(gong, 0xFFFF00, 0));
  dlg.DestroyWindow();
}

TEST(GdiTest, HandleCallsReachTheDcBehindTheHandle) {
  HDC hdc = ::CreateCompatibleDC(nullptr);
  ASSERT_NE(nullptr, hdc);
  CFont font;
  font.CreatePointFont(100, "DejaVu Sans");
  HGDIOBJ old = ::SelectObject(hdc, font);
  // The matrix scales the outline. Ones on the diagonal with zeros elsewhere leave the glyph at
  // its own size.
  MAT2 m{};
  m.eM11.value = 1;
  m.eM22.value = 1;
  GLYPHMETRICS a{}, b{};
  // With no buffer the call returns the number of bytes the outline needs, so equal results show
  // that the handle and the object reach the same DC and font.
  DWORD n1 = ::GetGlyphOutline(hdc, 'A', GGO_NATIVE, &a, 0, nullptr, &m);
  DWORD n2 = CDC::FromHandle(hdc)->GetGlyphOutline('A', GGO_NATIVE, &b, 0, nullptr, &m);
  EXPECT_EQ(n1, n2);
  EXPECT_GT(n1, 0u);
  SIZE sz;
  EXPECT_TRUE(::GetTextExtentPoint32(hdc, "abc", 3, &sz));
  EXPECT_GT(sz.cx, 0);
  ::SelectObject(hdc, old);
  // This DC was created by handle and no CDC object owns it, so the test has to delete it itself.
  EXPECT_TRUE(::DeleteDC(hdc));
}

}  // namespace

namespace {

// An owner-drawn report list: the rows are drawn by the list's own DrawItem.
class COwnerList : public CListCtrl {
 public:
  // One entry for each DrawItem call, in drawing order: the row index and the rectangle the list
  // passed.
  std::vector<std::pair<UINT, CRect>> drawn;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    drawn.push_back({dis->itemID, CRect(dis->rcItem)});
    CDC* dc = CDC::FromHandle(dis->hDC);
    // The fill colour shows the selection state, so the picture tells whether itemState was passed
    // on correctly.
    dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(0, 255, 0));
  }
};

TEST(RenderTest, OwnerDrawnListRowsAreDrawnByTheList) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0));
  COwnerList list;
  // LVS_OWNERDRAWFIXED is what makes the list call DrawItem for its rows in report view.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 200, 120), &parent, 213));
  list.InsertColumn(0, "序号", LVCFMT_LEFT, 40);
  list.InsertItem(0, "0");
  list.InsertItem(1, "1");
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  std::string path = TempPng("ui_render_list");
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&parent, path.c_str()));
  // Exactly two: each row is drawn once in one render, and the empty space below them causes no
  // calls. The ASSERT also guards the indexing that follows.
  ASSERT_EQ(2u, list.drawn.size());
  EXPECT_EQ(0u, list.drawn[0].first);
  EXPECT_EQ(list.drawn[0].second.bottom, list.drawn[1].second.top);  // rows follow each other
  CRect r0;
  list.GetItemRect(0, &r0, LVIR_BOUNDS);
  EXPECT_EQ(r0, list.drawn[0].second);
  Png png(path);
  // The list sits at the parent's corner, so its row rectangles serve as picture coordinates. x =
  // 100 is beyond the single 40-pixel column and is still filled, as the row reaches past its
  // columns.
  EXPECT_EQ(0x00FF00u, png.At(100, r0.top + 5));
  // Five pixels below row 0 is inside row 1, the selected one, hence blue.
  EXPECT_EQ(0x0000FFu, png.At(100, r0.bottom + 5));
  list.DestroyWindow();
  parent.DestroyWindow();
}

TEST(GdiTest, BitmapResourceLoadsFromItsFile) {
  std::string path = TempPng("ui_bitmap_resource");
  {
    // Width and height differ, so a mix-up of the two would show in the sizes read back.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 3);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_write_to_png(s, path.c_str()));
    cairo_surface_destroy(s);
  }
  kes::ui::RegisterBitmapFile(3001, path.c_str());
  CBitmap bmp;
  // Number 3002 was never registered, so loading it has to fail rather than return some other
  // bitmap.
  EXPECT_FALSE(CBitmap().LoadBitmap(3002));
  ASSERT_TRUE(bmp.LoadBitmap(3001));
  BITMAP bm;
  bmp.GetBitmap(&bm);
  EXPECT_EQ(4, bm.bmWidth);
  EXPECT_EQ(3, bm.bmHeight);
  Canvas cv(10, 10);
  CDC mem;
  // BitBlt reads from a DC, not from a bitmap, so the loaded picture needs a second DC to be
  // selected into.
  mem.CreateCompatibleDC(&cv.dc);
  CBitmap* old = mem.SelectObject(&bmp);
  cv.dc.BitBlt(1, 1, 4, 3, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
  EXPECT_EQ(12, cv.Count(kRed));
  EXPECT_EQ(kRed, cv.dc.GetPixel(1, 1));
  // The copy covers x 1 to 4, so 5 is the first column to its right.
  EXPECT_EQ(kWhite, cv.dc.GetPixel(5, 1));
}

}  // namespace

namespace {

// A window that paints only a small square: the rest is the erased background.
class CSquareWnd : public CWnd {
 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSquareWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(RenderTest, PaintingStartsFromAnErasedBackground) {
  CSquareWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "sq", WS_POPUP | WS_VISIBLE, CRect(0, 0, 30, 30), nullptr, 0));
  {
    CClientDC dc(&wnd);
    dc.FillSolidRect(0, 0, 30, 30, RGB(0, 0, 0));  // scribbled over outside painting
  }
  // Invalidate asks for the background to be erased by default. OnPaint covers only 5 by 5 pixels,
  // so the erase alone can remove the black elsewhere.
  wnd.Invalidate();
  std::string path = TempPng("ui_render_erase");
  ASSERT_TRUE(kes::ui::RenderWindowToPng(&wnd, path.c_str()));
  Png png(path);
  ASSERT_TRUE(png.Ok());
  EXPECT_EQ(0xFF0000u, png.At(2, 2));
  EXPECT_EQ(0xFFFFFFu, png.At(20, 20));  // erased to the window colour by the paint
  wnd.DestroyWindow();
}

}  // namespace
