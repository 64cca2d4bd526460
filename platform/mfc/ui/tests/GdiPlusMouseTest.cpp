// GDI+ images over cairo (loading, size, error states, drawing) and the hover and leave
// notifications of TrackMouseEvent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/GdiPlus.h"

namespace {
// Checks image files read from disk by their status, size and drawn pixels, and the hover and
// leave notices a window gets after asking for tracking. The image test writes its own picture and
// junk file under names that carry the process id, draws each case on a fresh white canvas and
// deletes both files at the end. The tracking test sends the mouse moves itself, and each window
// lists the notices it gets once the posted messages are pumped. The last test counts
// PreSubclassWindow calls when a control is created and when an object takes over an existing one.
std::string TempFile(const char* name) {
  return ::testing::TempDir() + name + "_" + std::to_string(getpid()) + "_gdiplus.png";
}

// A PNG of one colour.
void WritePng(const std::string& path, int w, int h, double r, double g, double b) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  // ASSERT_EQ returns from the function it stands in, so this helper has to be void, and a failure
  // here does not stop the calling test.
  ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

struct Canvas {
  CDC dc;
  CBitmap bmp;
  CBitmap* old;
  Canvas(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&dc, w, h);
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  }
  // The bitmap is selected out first, because the members are destroyed in reverse order: bmp goes
  // while dc still exists.
  ~Canvas() { dc.SelectObject(old); }
};
}  // namespace

TEST(GdiPlus, ImagesLoadDrawOrStayInAnErrorState) {
  const std::string red = TempFile("red"), junk = TempFile("junk");
  WritePng(red, 6, 4, 1, 0, 0);
  // The temporary stream closes at the end of this statement, so the text is on disk before an
  // image opens the file.
  std::ofstream(junk) << "not a picture";
  const struct {
    std::string path;
    Gdiplus::Status status;
    UINT w, h;
  } cases[] = {
      {red, Gdiplus::Ok, 6, 4},
      {TempFile("missing"), Gdiplus::FileNotFound, 0, 0},
      {junk, Gdiplus::UnknownImageFormat, 0, 0},
  };
  for (const auto& c : cases) {
    Gdiplus::Image image(c.path.c_str());
    EXPECT_EQ(image.GetLastStatus(), c.status) << c.path;
    EXPECT_EQ(image.GetWidth(), c.w) << c.path;
    EXPECT_EQ(image.GetHeight(), c.h) << c.path;
    Canvas canvas(20, 20);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    // The whole 6 by 4 source goes unscaled to x 2 to 7 and y 3 to 6, so (4,5) is inside while
    // (9,5) and (1,5) are not. An image that failed to load leaves the canvas white.
    g.DrawImage(&image, Gdiplus::Rect(2, 3, 6, 4), 0, 0, 6, 4, Gdiplus::UnitPixel);
    const COLORREF inside = canvas.dc.GetPixel(4, 5);
    EXPECT_EQ(inside, c.status == Gdiplus::Ok ? RGB(255, 0, 0) : RGB(255, 255, 255)) << c.path;
    EXPECT_EQ(canvas.dc.GetPixel(9, 5), RGB(255, 255, 255)) << "outside the destination";
    EXPECT_EQ(canvas.dc.GetPixel(1, 5), RGB(255, 255, 255)) << "outside the destination";
  }
  const std::wstring wide(red.begin(), red.end());
  Gdiplus::Image byWideName(wide.c_str());
  EXPECT_EQ(byWideName.GetWidth(), 6u);
  std::remove(red.c_str());
  std::remove(junk.c_str());
}

namespace {
// Records the hover and leave notifications it receives.
class Tracked : public CWnd {
 public:
  std::vector<UINT> got;
  BOOL Make(CWnd* parent, int x) {
    return CreateEx(0, nullptr, "t", WS_CHILD | WS_VISIBLE, CRect(x, 0, x + 10, 10), parent, 0);
  }

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnMouseHover(UINT, CPoint) { got.push_back(WM_MOUSEHOVER); }
  afx_msg void OnMouseLeave() { got.push_back(WM_MOUSELEAVE); }
};
BEGIN_MESSAGE_MAP(Tracked, CWnd)
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL Track(CWnd& w, DWORD flags) {
  TRACKMOUSEEVENT t{sizeof t, flags, w.GetSafeHwnd(), 1};
  return TrackMouseEvent(&t);
}
}  // namespace

TEST(MouseTracking, HoverAndLeaveAreAnsweredOnce) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  Tracked a, b;
  ASSERT_TRUE(a.Make(&parent, 0));
  ASSERT_TRUE(b.Make(&parent, 20));

  a.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_TRUE(Track(a, TME_HOVER | TME_LEAVE));
  TRACKMOUSEEVENT query{sizeof query, TME_QUERY, a.GetSafeHwnd(), 0};
  EXPECT_TRUE(TrackMouseEvent(&query));
  // Both notices were asked for, yet only the leave is still reported as pending; the hover
  // arrives with the next pump.
  EXPECT_EQ(query.dwFlags, TME_LEAVE);
  kes::ui::PumpPostedMessages();
  EXPECT_EQ(a.got, std::vector<UINT>{WM_MOUSEHOVER});

  b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));  // the pointer moves on
  b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 1));
  kes::ui::PumpPostedMessages();
  EXPECT_EQ(a.got, (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE}));
  EXPECT_TRUE(b.got.empty());  // b asked for nothing

  // A leave asked for while the pointer is elsewhere is due at once; a hover is not.
  a.got.clear();
  // The last move went to b, so a does not have the pointer here.
  EXPECT_TRUE(Track(a, TME_HOVER | TME_LEAVE));
  kes::ui::PumpPostedMessages();
  EXPECT_EQ(a.got, std::vector<UINT>{WM_MOUSELEAVE});

  // Cancelled, or the pointer leaves every window.
  b.got.clear();
  EXPECT_TRUE(Track(b, TME_LEAVE));
  EXPECT_TRUE(Track(b, TME_LEAVE | TME_CANCEL));
  kes::ui::PointerLeavesAll();
  kes::ui::PumpPostedMessages();
  EXPECT_TRUE(b.got.empty());
  // Puts the pointer back over b, so the leave asked for next waits for PointerLeavesAll and is
  // not due at once.
  b.SendMessage(WM_MOUSEMOVE, 0, 0);
  EXPECT_TRUE(Track(b, TME_LEAVE));
  kes::ui::PointerLeavesAll();
  kes::ui::PumpPostedMessages();
  EXPECT_EQ(b.got, std::vector<UINT>{WM_MOUSELEAVE});

  // The first field is the structure's size; a size of 0 is refused, as is a null pointer.
  TRACKMOUSEEVENT bad{0, TME_LEAVE, a.GetSafeHwnd(), 0};
  EXPECT_FALSE(TrackMouseEvent(&bad));
  EXPECT_FALSE(TrackMouseEvent(nullptr));
}

namespace {
struct CountsSubclass : CButton {
  int calls = 0;
  HWND seen = nullptr;
  void PreSubclassWindow() override {
    ++calls;
    seen = m_hWnd;
  }
};
}  // namespace

TEST(MouseTracking, PreSubclassWindowRunsOnceTheObjectOwnsItsHandle) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  CountsSubclass created;
  ASSERT_TRUE(created.Create("c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 7));
  EXPECT_EQ(created.calls, 1);
  EXPECT_EQ(created.seen, created.GetSafeHwnd());

  CButton plain;
  ASSERT_TRUE(plain.Create("d", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 8));
  // Detach gives up the handle without destroying the window, so control 8 is still there for
  // SubclassDlgItem to find.
  const HWND h = plain.Detach();
  CountsSubclass subclassed;
  ASSERT_TRUE(subclassed.SubclassDlgItem(8, &parent));
  EXPECT_EQ(subclassed.calls, 1);
  EXPECT_EQ(subclassed.seen, h);
}
