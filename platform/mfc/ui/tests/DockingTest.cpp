// Dragging control bars: floating a docked bar in a small frame, docking it again on another side,
// cancelling, the Control and Shift keys, the small frame's caption clicks and border resizing.
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/ui.h"

namespace {

class CDockView : public CView {
  DECLARE_DYNCREATE(CDockView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CDockView, CView)

// 120 x 30 lying, 30 x 120 standing.
class CLongBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, UINT id, DWORD extra = 0) {
    return CreateBar("Long", WS_CHILD | WS_VISIBLE | CBRS_TOP | extra, CRect(0, 0, 0, 0), parent, id);
  }
  CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(120, 30) : CSize(30, 120); }
};

// Its width is what it is given (at least 20); its area stays 2400 pixels.
class CStretchBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, UINT id) {
    return CreateBar("Stretch", WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, CRect(0, 0, 0, 0), parent, id);
  }
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override {
    if (nLength >= 0 && (nMode & LM_LENGTHY)) width = 2400 / std::max(nLength, 20);
    else if (nLength >= 0) width = std::max(nLength, 20);
    return CSize(width, 2400 / width);
  }
  int width = 80;
};

std::vector<CMiniDockFrameWnd*> MiniFrames() {
  std::vector<CMiniDockFrameWnd*> out;
  for (HWND h : kes::ui::TopLevelWindows())
    if (auto* mini = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandle(h))) out.push_back(mini);
  return out;
}

class DockingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new CFrameWnd;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CDockView);
    ASSERT_TRUE(frame_->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, nullptr, 0, &ctx));
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar_.Create(frame_, 9901));
    bar_.EnableDocking(CBRS_ALIGN_ANY);
    frame_->DockControlBar(&bar_, AFX_IDW_DOCKBAR_TOP);
    for (int k : {VK_CONTROL, VK_SHIFT}) SetKeyStateForTest(k, false);
  }
  void TearDown() override {
    for (int k : {VK_CONTROL, VK_SHIFT}) SetKeyStateForTest(k, false);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    frame_->DestroyWindow();
    EXPECT_TRUE(MiniFrames().empty());
  }
  static CRect Screen(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
  }
  // Posts pointer input for a loop to read, in screen coordinates (the frame sits at the origin).
  void Post(UINT msg, CPoint screen, WPARAM w = 0) {
    frame_->ScreenToClient(&screen);
    frame_->PostMessage(msg, w, MAKELPARAM((WORD)(short)screen.x, (WORD)(short)screen.y));
  }
  // A drag of the bar from a screen point to another, released there.
  void Drag(CPoint from, CPoint to) {
    Post(WM_MOUSEMOVE, to, MK_LBUTTON);
    Post(WM_LBUTTONUP, to);
    bar_.m_pDockContext->StartDrag(from);
  }
  CDockBar* Dock(UINT id) { return dynamic_cast<CDockBar*>(frame_->GetControlBar(id)); }
  CRect ViewRect() {
    CRect r;
    frame_->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&r);
    return r;
  }
  CFrameWnd* frame_ = nullptr;
  CLongBar bar_;
};

TEST_F(DockingTest, DroppedOverNoDockBarTheBarFloatsWhereItsRectangleWas) {
  const CRect before = Screen(bar_);
  ASSERT_EQ(CSize(120, 30), before.Size());
  EXPECT_EQ(Screen(*Dock(AFX_IDW_DOCKBAR_TOP)).bottom, ViewRect().top);
  EXPECT_GT(ViewRect().top, 0);
  const CPoint from = before.TopLeft() + CPoint(10, 10), to(400, 300);
  Drag(from, to);
  EXPECT_EQ(nullptr, CWnd::GetCapture());
  EXPECT_FALSE(bar_.m_pDockContext->m_bDragging);
  ASSERT_TRUE(bar_.IsFloating());
  std::vector<CMiniDockFrameWnd*> minis = MiniFrames();
  ASSERT_EQ(1u, minis.size());
  CMiniDockFrameWnd* mini = minis[0];
  EXPECT_EQ(&mini->m_wndDockBar, bar_.m_pDockBar);
  EXPECT_EQ(frame_, bar_.GetDockingFrame());
  EXPECT_EQ(frame_, mini->GetOwner());
  // The frame sits where the bar's rectangle was dragged to, and is as big as the bar.
  const CRect expected(before.TopLeft() + (to - from), CSize(120, 30));
  EXPECT_EQ(expected, Screen(*mini));
  EXPECT_EQ(expected, Screen(bar_));
  // The top dock bar is empty and the view took its room.
  EXPECT_EQ(0, Dock(AFX_IDW_DOCKBAR_TOP)->GetDockedCount());
  EXPECT_EQ(0, Screen(*Dock(AFX_IDW_DOCKBAR_TOP)).Height());
  EXPECT_EQ(0, ViewRect().top);
}

TEST_F(DockingTest, AFloatingBarDraggedOntoAnEdgeDocksThereInThatOrientation) {
  frame_->FloatControlBar(&bar_, CPoint(300, 200));
  ASSERT_EQ(1u, MiniFrames().size());
  const struct {
    const char* what;
    CPoint to;  // where the bar's top left corner is dragged
    UINT dock;
    CSize size;
  } cases[] = {
      {"left edge: standing", CPoint(-5, 200), AFX_IDW_DOCKBAR_LEFT, CSize(30, 120)},
      {"bottom edge: lying", CPoint(300, 590), AFX_IDW_DOCKBAR_BOTTOM, CSize(120, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame_->FloatControlBar(&bar_, CPoint(300, 200));
    const CPoint from = Screen(bar_).TopLeft() + CPoint(5, 5);
    Drag(from, c.to + CPoint(5, 5));
    EXPECT_FALSE(bar_.IsFloating());
    EXPECT_EQ(Dock(c.dock), bar_.m_pDockBar);
    EXPECT_EQ(c.size, Screen(bar_).Size());
    // The small frame went with its last bar; the view gave up the bar's room on that side (docked
    // bars overlap their neighbours by their 2-pixel borders).
    EXPECT_TRUE(MiniFrames().empty());
    CRect bar = Screen(bar_), view = ViewRect(), meet;
    bar.DeflateRect(2, 2);
    EXPECT_FALSE(meet.IntersectRect(&bar, &view));
  }
}

TEST_F(DockingTest, CancelledDragsLeaveTheBarWhereItWas) {
  const CRect before = Screen(bar_);
  const CPoint from = before.TopLeft() + CPoint(10, 10), to(400, 300);
  const struct {
    const char* what;
    UINT msg;
    WPARAM key;
  } cases[] = {{"escape", WM_KEYDOWN, VK_ESCAPE}, {"right button", WM_RBUTTONDOWN, 0}, {"input ends", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Post(WM_MOUSEMOVE, to, MK_LBUTTON);
    if (c.msg) frame_->PostMessage(c.msg, c.key, 0);
    else bar_.m_pDockContext->StartDrag(from);
    if (c.msg) {
      Post(WM_LBUTTONUP, to);
      bar_.m_pDockContext->StartDrag(from);
      // The button-up after the cancel is an ordinary message.
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      }
    }
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_FALSE(bar_.IsFloating());
    EXPECT_EQ(Dock(AFX_IDW_DOCKBAR_TOP), bar_.m_pDockBar);
    EXPECT_EQ(before, Screen(bar_));
    EXPECT_TRUE(bar_.m_pDockContext->m_rectLast.IsRectEmpty());
    EXPECT_TRUE(MiniFrames().empty());
  }
}

TEST_F(DockingTest, ControlKeepsTheBarFloatingAndShiftFlipsItsForm) {
  const CRect before = Screen(bar_);
  const CPoint from = before.TopLeft() + CPoint(10, 10);
  // Control held: dropped right over its own dock bar it floats anyway.
  SetKeyStateForTest(VK_CONTROL, true);
  Drag(from, from + CPoint(40, 0));
  SetKeyStateForTest(VK_CONTROL, false);
  ASSERT_TRUE(bar_.IsFloating());
  EXPECT_EQ(CRect(before.TopLeft() + CPoint(40, 0), CSize(120, 30)), Screen(bar_));
  // Shift pressed during the drag: it floats standing.
  const CPoint start = Screen(bar_).TopLeft() + CPoint(5, 5);
  Post(WM_MOUSEMOVE, CPoint(300, 250), MK_LBUTTON);
  frame_->PostMessage(WM_KEYDOWN, VK_SHIFT, 0);
  Post(WM_LBUTTONUP, CPoint(300, 250));
  bar_.m_pDockContext->StartDrag(start);
  ASSERT_TRUE(bar_.IsFloating());
  EXPECT_EQ(CSize(30, 120), Screen(bar_).Size());
  EXPECT_TRUE(bar_.GetBarStyle() & CBRS_ALIGN_LEFT);
  ASSERT_EQ(1u, MiniFrames().size());
  EXPECT_EQ(Screen(*MiniFrames()[0]), Screen(bar_));
}

TEST_F(DockingTest, CaptionClicksOfTheSmallFrame) {
  frame_->FloatControlBar(&bar_, CPoint(300, 200));
  CMiniDockFrameWnd* mini = MiniFrames().at(0);
  // A caption drag drags the bar: dropped on the right edge it docks there.
  Post(WM_MOUSEMOVE, CPoint(795, 300), MK_LBUTTON);
  Post(WM_LBUTTONUP, CPoint(795, 300));
  mini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(305, 205));
  ASSERT_EQ(Dock(AFX_IDW_DOCKBAR_RIGHT), bar_.m_pDockBar);
  EXPECT_TRUE(MiniFrames().empty());
  // Double clicks toggle: floating again where it floated last, then back to the right side.
  bar_.m_pDockContext->ToggleDocking();
  ASSERT_TRUE(bar_.IsFloating());
  mini = MiniFrames().at(0);
  const CRect floated = Screen(*mini);
  EXPECT_EQ(CPoint(300, 200), floated.TopLeft());
  mini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(floated.left + 2, floated.top + 2));
  EXPECT_EQ(Dock(AFX_IDW_DOCKBAR_RIGHT), bar_.m_pDockBar);
  EXPECT_TRUE(MiniFrames().empty());
}

TEST_F(DockingTest, AFloatMultiFrameMovesOnACaptionDragAndIgnoresDoubleClicks) {
  frame_->FloatControlBar(&bar_, CPoint(300, 200), CBRS_ALIGN_TOP | CBRS_FLOAT_MULTI);
  CMiniDockFrameWnd* mini = MiniFrames().at(0);
  // Dropped on the left edge: the frame moves there and the bar stays in it.
  Post(WM_MOUSEMOVE, CPoint(10, 300), MK_LBUTTON);
  Post(WM_LBUTTONUP, CPoint(5, 305));
  mini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(305, 205));
  EXPECT_TRUE(bar_.IsFloating());
  EXPECT_EQ(CRect(0, 300, 120, 330), Screen(*mini));
  EXPECT_EQ(nullptr, CWnd::GetCapture());
  mini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(2, 302));
  EXPECT_TRUE(bar_.IsFloating());
  EXPECT_EQ(1u, MiniFrames().size());
}

TEST_F(DockingTest, BorderDragsResizeAFloatingBarThatSizesItself) {
  CStretchBar stretch;
  ASSERT_TRUE(stretch.Create(frame_, 9902));
  stretch.EnableDocking(CBRS_ALIGN_ANY);
  frame_->FloatControlBar(&stretch, CPoint(200, 200));
  CMiniDockFrameWnd* mini = dynamic_cast<CMiniDockFrameWnd*>(stretch.GetParent()->GetParent());
  ASSERT_NE(nullptr, mini);
  ASSERT_EQ(CRect(200, 200, 280, 230), Screen(*mini));
  const struct {
    const char* what;
    int hit;
    CPoint from, to;
    CRect frame;  // the width is dragged, the bar answers with the height (area 2400)
  } cases[] = {
      {"right border out", HTRIGHT, CPoint(280, 210), CPoint(320, 210), CRect(200, 200, 320, 220)},
      {"left border in: the right side stays", HTLEFT, CPoint(200, 210), CPoint(260, 210), CRect(260, 200, 320, 240)},
      {"bottom border down: the bar narrows", HTBOTTOM, CPoint(290, 240), CPoint(290, 260), CRect(260, 200, 300, 260)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Post(WM_MOUSEMOVE, c.to, MK_LBUTTON);
    Post(WM_LBUTTONUP, c.to);
    mini->SendMessage(WM_NCLBUTTONDOWN, c.hit, MAKELPARAM(c.from.x, c.from.y));
    EXPECT_EQ(c.frame, Screen(*mini));
    EXPECT_EQ(c.frame, Screen(stretch));
    EXPECT_EQ(nullptr, CWnd::GetCapture());
  }
  stretch.DestroyWindow();
}

}  // namespace
