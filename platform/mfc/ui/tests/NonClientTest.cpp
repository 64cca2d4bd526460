// The non-client area: the client rectangle a window chooses (WM_NCCALCSIZE), hit tests, the
// mouse messages that follow them and the non-client picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <vector>
#include "platform/mfc/ui/WindowPicture.h"
#include "platform/mfc/ui/ui.h"

namespace {

constexpr COLORREF kFrame = RGB(200, 0, 0), kClient = RGB(0, 0, 200), kChild = RGB(0, 160, 0);

// A window with a non-client band of its own width on each side, painted in kFrame; its client
// area is painted in kClient. It records what reaches it.
class CBandWnd : public CWnd {
 public:
  CRect band{5, 7, 3, 2};
  std::vector<CSize> sizes;
  struct Press { UINT message; UINT hit; CPoint at; };
  std::vector<Press> presses;
  int ncPaints = 0;

 protected:
  afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* p) {
    p->rgrc[0].left += band.left;
    p->rgrc[0].top += band.top;
    p->rgrc[0].right -= band.right;
    p->rgrc[0].bottom -= band.bottom;
  }
  afx_msg void OnNcPaint() {
    ++ncPaints;
    CWindowDC dc(this);
    CRect r;
    GetWindowRect(&r);
    dc.FillSolidRect(0, 0, r.Width(), r.Height(), kFrame);
  }
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, kClient);
  }
  afx_msg void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }
  afx_msg void OnLButtonDown(UINT, CPoint p) { presses.push_back({WM_LBUTTONDOWN, 0, p}); }
  afx_msg void OnNcLButtonDown(UINT hit, CPoint p) { presses.push_back({WM_NCLBUTTONDOWN, hit, p}); }
  afx_msg BOOL OnSetCursor(CWnd*, UINT hit, UINT message) {
    cursorAsks.push_back({message, hit, CPoint()});
    ::SetCursor(cursor);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()

 public:
  std::vector<Press> cursorAsks;
  HCURSOR cursor = LoadCursor(nullptr, IDC_ARROW);
};

BEGIN_MESSAGE_MAP(CBandWnd, CWnd)
  ON_WM_SETCURSOR()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

class CPlainChild : public CWnd {
 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, kChild);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainChild, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

// The window tree drawn as the screen would show it.
struct Picture {
  cairo_surface_t* s;
  explicit Picture(CWnd& w) : s(kes::ui::ComposeWindowPicture(w.m_hWnd)) {}
  ~Picture() { cairo_surface_destroy(s); }
  COLORREF At(int x, int y) const { return kes::ui::SurfacePixel(s, x, y); }
};

class NonClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top_.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, CRect(100, 50, 300, 200), nullptr, 0));
    ASSERT_TRUE(band_.Create(nullptr, nullptr, WS_VISIBLE, CRect(20, 10, 120, 70), &top_, 1));
    ASSERT_TRUE(child_.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 30, 20), &band_, 2));
  }
  CWnd top_;
  CBandWnd band_;
  CPlainChild child_;
};

TEST_F(NonClientTest, TheClientAreaIsWhatTheWindowLeavesInsideItsFrame) {
  CRect client, window;
  band_.GetClientRect(&client);
  band_.GetWindowRect(&window);
  EXPECT_EQ(CRect(120, 60, 220, 120), window);
  EXPECT_EQ(CRect(0, 0, 100 - 5 - 3, 60 - 7 - 2), client);
  ASSERT_FALSE(band_.sizes.empty());
  EXPECT_EQ(CSize(92, 51), band_.sizes.back());  // WM_SIZE tells the client size
  // The client origin and the children sit inside the frame.
  CPoint origin(0, 0);
  band_.ClientToScreen(&origin);
  EXPECT_EQ(CPoint(125, 67), origin);
  CRect childRect;
  child_.GetWindowRect(&childRect);
  EXPECT_EQ(CRect(125, 67, 155, 87), childRect);
  // Resized: asked again, and the new client size is told.
  band_.MoveWindow(20, 10, 60, 40);
  band_.GetClientRect(&client);
  EXPECT_EQ(CRect(0, 0, 52, 31), client);
  EXPECT_EQ(CSize(52, 31), band_.sizes.back());
  // A frame change re-asks with the same window rectangle.
  band_.band = CRect(0, 0, 0, 0);
  band_.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  band_.GetClientRect(&client);
  EXPECT_EQ(CRect(0, 0, 60, 40), client);
  EXPECT_EQ(CSize(60, 40), band_.sizes.back());
}

TEST_F(NonClientTest, HitTestsAndMouseMessagesFollowTheFrame) {
  // Window (120, 60)-(220, 120); client (125, 67)-(217, 118); the child at (125, 67)-(155, 87).
  const struct { const char* what; CPoint screen; LRESULT hit; } cases[] = {
      {"left band", CPoint(122, 90), HTBORDER},   {"top band", CPoint(180, 62), HTBORDER},
      {"right band", CPoint(218, 90), HTBORDER},  {"bottom band", CPoint(180, 119), HTBORDER},
      {"client", CPoint(180, 90), HTCLIENT},      {"first client pixel", CPoint(125, 67), HTCLIENT},
      {"outside", CPoint(119, 90), HTNOWHERE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.hit, band_.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.screen.x, c.screen.y)));
  }
  // The window under a point: the band over its frame, even where the child would lie were the
  // frame client area; the child over its own rectangle.
  EXPECT_EQ(band_.m_hWnd, WindowFromPoint(POINT{122, 70}));
  EXPECT_EQ(child_.m_hWnd, WindowFromPoint(POINT{126, 68}));
  EXPECT_EQ(band_.m_hWnd, WindowFromPoint(POINT{180, 90}));
  // A press on the frame arrives as a non-client press with its hit code and screen point; one in
  // the client area in client coordinates.
  EXPECT_EQ(band_.m_hWnd, kes::ui::MouseAt(WM_LBUTTONDOWN, POINT{122, 90}, MK_LBUTTON));
  EXPECT_EQ(band_.m_hWnd, kes::ui::MouseAt(WM_LBUTTONDOWN, POINT{180, 90}, MK_LBUTTON));
  ASSERT_EQ(2u, band_.presses.size());
  EXPECT_EQ(UINT{WM_NCLBUTTONDOWN}, band_.presses[0].message);
  EXPECT_EQ(UINT{HTBORDER}, band_.presses[0].hit);
  EXPECT_EQ(CPoint(122, 90), band_.presses[0].at);
  EXPECT_EQ(UINT{WM_LBUTTONDOWN}, band_.presses[1].message);
  EXPECT_EQ(CPoint(55, 23), band_.presses[1].at);
  // With the capture, the press goes to the capturing window in its client coordinates.
  band_.SetCapture();
  kes::ui::MouseAt(WM_LBUTTONDOWN, POINT{110, 60}, MK_LBUTTON);
  ReleaseCapture();
  ASSERT_EQ(3u, band_.presses.size());
  EXPECT_EQ(UINT{WM_LBUTTONDOWN}, band_.presses[2].message);
  EXPECT_EQ(CPoint(-15, -7), band_.presses[2].at);
}

// Before each mouse message in its client area an uncaptured window sets the cursor, so a cursor
// hidden by SetCursor(nullptr) is back at the next move; a captured pointer asks nothing.
TEST_F(NonClientTest, TheWindowUnderThePointerSetsTheCursorBeforeEachMouseMessage) {
  ::SetCursor(nullptr);
  kes::ui::MouseAt(WM_MOUSEMOVE, POINT{180, 90});
  ASSERT_EQ(1u, band_.cursorAsks.size());
  EXPECT_EQ(UINT{WM_MOUSEMOVE}, band_.cursorAsks[0].message);
  EXPECT_EQ(UINT{HTCLIENT}, band_.cursorAsks[0].hit);
  EXPECT_EQ(band_.cursor, GetCursor());
  kes::ui::MouseAt(WM_LBUTTONDOWN, POINT{180, 90}, MK_LBUTTON);
  ASSERT_EQ(2u, band_.cursorAsks.size());
  EXPECT_EQ(UINT{WM_LBUTTONDOWN}, band_.cursorAsks[1].message);
  band_.SetCapture();
  ::SetCursor(nullptr);
  kes::ui::MouseAt(WM_MOUSEMOVE, POINT{180, 90});
  ReleaseCapture();
  EXPECT_EQ(2u, band_.cursorAsks.size());
  EXPECT_EQ(nullptr, GetCursor());
}

TEST_F(NonClientTest, TheFrameIsPaintedIntoTheWindowsPicture) {
  Picture pic(top_);
  EXPECT_GE(band_.ncPaints, 1);
  // In top's picture the band's window starts at (20, 10); client at (25, 17) to (117, 68).
  const struct { const char* what; CPoint at; COLORREF colour; } cases[] = {
      {"left band", CPoint(21, 40), kFrame},     {"top band", CPoint(60, 11), kFrame},
      {"right band", CPoint(118, 40), kFrame},   {"bottom band", CPoint(60, 69), kFrame},
      {"client", CPoint(80, 40), kClient},       {"child at the client origin", CPoint(25, 17), kChild},
      {"child's last pixel", CPoint(54, 36), kChild}, {"client beside the child", CPoint(55, 37), kClient},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.colour, pic.At(c.at.x, c.at.y));
  }
  // The frame's width agrees with the client rectangle everywhere: count the frame's columns
  // along a row through the middle.
  int frameColumns = 0;
  for (int x = 20; x < 120; ++x) frameColumns += pic.At(x, 50) == kFrame;
  CRect client;
  band_.GetClientRect(&client);
  EXPECT_EQ(100 - client.Width(), frameColumns);
}

}  // namespace
