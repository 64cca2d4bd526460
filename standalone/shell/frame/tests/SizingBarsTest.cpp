// Sizing control bars: panels stacked in a sizing dock bar, the boundary drag that resizes both
// neighbours, maximise and restore, closing, the dock bar's own edge and the explorer panel.
#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/WindowPicture.h"
#include "standalone/shell/frame/NcBarCommand.h"
#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcMiniDockFrame.h"
#include "standalone/shell/frame/NcSizingBars.h"

namespace {

class CBlankView : public CView {
  DECLARE_DYNCREATE(CBlankView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBlankView, CView)

constexpr DWORD kPanelStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT;

class SizingBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NcRegisterFrameBitmaps();
    frame_ = new CFrameWnd;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CBlankView);
    ASSERT_TRUE(frame_->Create(nullptr, "Panels", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, nullptr, 0, &ctx));
    ASSERT_TRUE(dock_.Create(frame_, kNcSizeDockLeft));
    ASSERT_TRUE(a_.Create(frame_, 7001, "A", 200, 100, kPanelStyle));
    ASSERT_TRUE(b_.Create(frame_, 7002, "B", 200, 100, kPanelStyle));
    dock_.DockControlBar(&a_);
    dock_.DockControlBar(&b_);
    frame_->RecalcLayout();
  }
  void TearDown() override { frame_->DestroyWindow(); }
  // A window's rectangle in the dock bar's client coordinates.
  CRect In(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    dock_.ScreenToClient(&r);
    return r;
  }
  static void Drag(CWnd& w, CPoint from, CPoint to) {
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((WORD)(short)to.x, (WORD)(short)to.y));
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)to.x, (WORD)(short)to.y));
  }
  // The two panels tile the panel area: same width, a on top of b, b down to the bottom.
  void ExpectTiled(int heightA) {
    const CRect area = dock_.PanelArea();
    EXPECT_EQ(CRect(area.left, area.top, area.right, area.top + heightA), In(a_));
    EXPECT_EQ(In(a_).bottom, In(b_).top);
    EXPECT_EQ(area.bottom, In(b_).bottom);
    EXPECT_EQ(area.Width(), In(b_).Width());
  }
  CFrameWnd* frame_ = nullptr;
  CNcSizeDockBar dock_;
  CNcControlBar a_, b_;
  // The dock bar's inner edge in screen coordinates.
  CRect EdgeOnScreen() {
    CRect window;
    dock_.GetWindowRect(&window);
    CRect edge = dock_.EdgeRect();
    edge.OffsetRect(window.TopLeft());
    return edge;
  }
  // Presses the mouse on the middle of the dock bar's inner edge, moves it right and lets go.
  void DragEdge(int dx) {
    const CPoint from = EdgeOnScreen().CenterPoint(), to = from + CPoint(dx, 0);
    EXPECT_EQ(dock_.m_hWnd, kes::ui::MouseAt(WM_LBUTTONDOWN, from, MK_LBUTTON));
    EXPECT_EQ(1, dock_.tracking);
    kes::ui::MouseAt(WM_MOUSEMOVE, to, MK_LBUTTON);
    kes::ui::MouseAt(WM_LBUTTONUP, to, 0);
    EXPECT_EQ(0, dock_.tracking);
  }
};

TEST_F(SizingBarsTest, TwoPanelsShareTheDockBarAndTheBoundaryDragResizesBoth) {
  CRect client;
  frame_->GetClientRect(&client);
  EXPECT_EQ(dock_.thickness + dock_.edgeWidth, In(dock_).Width());
  EXPECT_EQ(client.Height(), In(dock_).Height());
  ExpectTiled(100);
  EXPECT_EQ(0, a_.last);
  EXPECT_EQ(1, b_.last);
  EXPECT_EQ(0, b_.only);
  const int heightB = In(b_).Height();
  // The boundary: the lowest edge-width rows of the upper panel.
  const struct { const char* what; int dy; int expectA; } drags[] = {
      {"down 30", 30, 130}, {"up 50", -50, 80}, {"far up: no smaller than the header", -500, a_.HeaderSize()}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.what);
    int h = In(a_).Height();
    Drag(a_, CPoint(50, h - 2), CPoint(50, h - 2 + d.dy));
    EXPECT_EQ(0, a_.tracking);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    ExpectTiled(d.expectA);
    EXPECT_EQ(heightB + 100 - d.expectA, In(b_).Height());
  }
  // A press away from the edge moves nothing.
  Drag(a_, CPoint(50, 5), CPoint(50, 60));
  ExpectTiled(a_.HeaderSize());
  // The last panel has no edge of its own.
  EXPECT_TRUE(In(b_).Height() > 10);
  Drag(b_, CPoint(50, In(b_).Height() - 2), CPoint(50, In(b_).Height() - 40));
  ExpectTiled(a_.HeaderSize());
}

TEST_F(SizingBarsTest, MaximiseRestoreAndClose) {
  const CRect area = dock_.PanelArea();
  a_.SendMessage(WM_COMMAND, MAKEWPARAM(kNcBarMaximise, BN_CLICKED), 0);
  EXPECT_EQ(1, a_.maximised);
  EXPECT_EQ(area.Height() - b_.HeaderSize(), In(a_).Height());
  EXPECT_EQ(b_.HeaderSize(), In(b_).Height());
  a_.SendMessage(WM_COMMAND, MAKEWPARAM(kNcBarMaximise, BN_CLICKED), 0);
  EXPECT_EQ(0, a_.maximised);
  ExpectTiled(100);
  // Closing the upper panel leaves the other one alone in the whole area.
  a_.SendMessage(WM_COMMAND, MAKEWPARAM(kNcBarClose, BN_CLICKED), 0);
  EXPECT_FALSE(a_.IsVisible());
  EXPECT_EQ(area, In(b_));
  EXPECT_EQ(1, b_.only);
  EXPECT_EQ(1, b_.last);
}

TEST_F(SizingBarsTest, ContentAreaHeaderButtonsAndTheDockBarsOwnEdge) {
  CRect area;
  a_.GetClientArea(area);
  const int w = In(a_).Width();
  EXPECT_EQ(CRect(0, a_.HeaderSize() - 5, w, 100 - (a_.edgeWidth + 4)), area);
  CStatic content;
  ASSERT_TRUE(content.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &a_, 1));
  a_.SetContent(&content);
  CRect placed;
  content.GetWindowRect(&placed);
  a_.ScreenToClient(&placed);
  EXPECT_EQ(area, placed);
  // Left dock bar: the maximise button 19 pixels from the right edge, the close button beside it.
  CRect max, close;
  a_.maximiseButton.GetWindowRect(&max);
  a_.closeButton.GetWindowRect(&close);
  a_.ScreenToClient(&max);
  a_.ScreenToClient(&close);
  EXPECT_EQ(CRect(w - 31, 3, w - 19, 15), max);
  EXPECT_EQ(CRect(w - 17, 3, w - 5, 15), close);
  // The dock bar's inner edge dragged 40 pixels to the right with the mouse: both panels grow.
  frame_->ShowWindow(SW_SHOW);
  const int before = In(a_).Width();
  DragEdge(40);
  EXPECT_EQ(before + 40, In(a_).Width());
  EXPECT_EQ(before + 40, In(b_).Width());
  EXPECT_EQ(nullptr, CWnd::GetCapture());
  // Never narrower than the edge, never wider than the frame less the margin.
  DragEdge(2000);
  CRect client;
  frame_->GetClientRect(&client);
  EXPECT_EQ(client.Width() - dock_.margin, dock_.thickness);
}

TEST_F(SizingBarsTest, EachDockBarsBorderAndEdgeLieOutsideItsClientArea) {
  // A 100 x 80 bar of each side: the etched border (2 pixels) and the edge (5) on its inner side
  // are the non-client area; the edge answers the hit test with its side's code and is drawn
  // raised, the border etched (shadow outside, highlight inside).
  const struct { UINT id; CRect client; CRect edge; LRESULT hit; CPoint etchedDark, etchedLight; } cases[] = {
      {kNcSizeDockLeft, CRect(0, 0, 93, 80), CRect(93, 0, 98, 80), HTRIGHT, CPoint(98, 40), CPoint(99, 40)},
      {kNcSizeDockTop, CRect(0, 0, 100, 73), CRect(0, 73, 100, 78), HTBOTTOM, CPoint(50, 78), CPoint(50, 79)},
      {kNcSizeDockRight, CRect(7, 0, 100, 80), CRect(2, 0, 7, 80), HTLEFT, CPoint(0, 40), CPoint(1, 40)},
      {kNcSizeDockBottom, CRect(0, 7, 100, 80), CRect(0, 2, 100, 7), HTTOP, CPoint(50, 0), CPoint(50, 1)},
  };
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CNcSizeDockBar bar;
    ASSERT_TRUE(bar.Create(frame_, c.id));
    bar.MoveWindow(300, 200, 100, 80);
    CRect window, client;
    bar.GetWindowRect(&window);
    bar.GetClientRect(&client);
    CPoint origin(0, 0);
    bar.ClientToScreen(&origin);
    EXPECT_EQ(c.client, client + (origin - window.TopLeft()));
    EXPECT_EQ(c.client.Size(), bar.PanelArea().Size());
    EXPECT_EQ(c.edge, bar.EdgeRect());
    const CPoint edgeMid = window.TopLeft() + c.edge.CenterPoint(), clientMid = window.TopLeft() + c.client.CenterPoint();
    EXPECT_EQ(c.hit, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(edgeMid.x, edgeMid.y)));
    EXPECT_EQ(HTCLIENT, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(clientMid.x, clientMid.y)));
    cairo_surface_t* pic = kes::ui::ComposeWindowPicture(bar.m_hWnd);
    EXPECT_EQ(light, kes::ui::SurfacePixel(pic, c.edge.left, c.edge.top + 1));
    EXPECT_EQ(dark, kes::ui::SurfacePixel(pic, c.edge.right - 1, c.edge.bottom - 1));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), kes::ui::SurfacePixel(pic, c.edge.CenterPoint().x, c.edge.CenterPoint().y));
    EXPECT_EQ(dark, kes::ui::SurfacePixel(pic, c.etchedDark.x, c.etchedDark.y));
    EXPECT_EQ(light, kes::ui::SurfacePixel(pic, c.etchedLight.x, c.etchedLight.y));
    cairo_surface_destroy(pic);
    bar.DestroyWindow();
  }
}

// A sizing dock bar that can be closed to new panels.
class CShutDockBar : public CNcSizeDockBar {
 public:
  bool Available() const override { return open && CNcSizeDockBar::Available(); }
  bool open = true;
};

// The small frame a panel floats in, or null.
CNcMiniDockFrameWnd* FloatingFrameOf(CControlBar& bar) {
  CWnd* dock = bar.GetParent();
  return dock ? dynamic_cast<CNcMiniDockFrameWnd*>(dock->GetParent()) : nullptr;
}

class PanelDockingTest : public SizingBarsTest {
 protected:
  void SetUp() override {
    SizingBarsTest::SetUp();
    frame_->m_pFloatingFrameClass = RUNTIME_CLASS(CNcMiniDockFrameWnd);
    for (CNcControlBar* p : {&a_, &b_}) p->EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SizingBarsTest::TearDown();
  }
  // Posts a pointer move and release at a screen point (the frame sits at the origin), then
  // presses the panel at a client point: the drag runs the posted input.
  void DragPanel(CNcControlBar& p, CPoint from, CPoint toScreen) {
    frame_->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toScreen.x, toScreen.y));
    frame_->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(toScreen.x, toScreen.y));
    p.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  }
  static CRect Screen(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
  }
};

TEST_F(PanelDockingTest, APanelDraggedOutFloatsAndItsNeighbourTakesTheWholeBar) {
  const CRect before = Screen(b_);
  DragPanel(b_, CPoint(60, 10), CPoint(460, 210));
  EXPECT_EQ(nullptr, CWnd::GetCapture());
  ASSERT_TRUE(b_.IsFloating());
  CNcMiniDockFrameWnd* mini = FloatingFrameOf(b_);
  ASSERT_NE(nullptr, mini);
  EXPECT_EQ(frame_, mini->GetOwner());
  // Panels keep their float-multi style: the small frame takes several.
  EXPECT_TRUE(mini->m_wndDockBar.GetBarStyle() & CBRS_FLOAT_MULTI);
  // Standing form (it came from a left bar): where its rectangle was dragged to, at its own size.
  EXPECT_TRUE(b_.GetBarStyle() & CBRS_ALIGN_LEFT);
  const CRect expected(before.TopLeft() + (CPoint(460, 210) - (before.TopLeft() + CPoint(60, 10))), b_.currentSize);
  EXPECT_EQ(expected, Screen(*mini));
  EXPECT_EQ(expected, Screen(b_));
  // Floating: no header buttons, the content is the whole client area.
  EXPECT_FALSE(b_.closeButton.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(b_.maximiseButton.GetStyle() & WS_VISIBLE);
  CRect area, client;
  b_.GetClientArea(area);
  b_.GetClientRect(&client);
  EXPECT_EQ(client, area);
  // The upper panel is now alone in the bar and fills it.
  EXPECT_EQ(dock_.PanelArea(), In(a_));
  EXPECT_EQ(1, a_.only);
  EXPECT_EQ(1, a_.last);
}

TEST_F(PanelDockingTest, AFloatingPanelDocksOnlyIntoAnAvailableSizingBarAndTakesBackItsSavedExtent) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "shut");
    CShutDockBar right;
    ASSERT_TRUE(right.Create(frame_, kNcSizeDockRight));
    right.open = open;
    frame_->FloatControlBar(&b_, CPoint(300, 200), CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI);
    dock_.LayoutPanels();
    ASSERT_TRUE(b_.IsFloating());
    b_.maximised = 1;
    b_.savedSize = CSize(200, 150);
    const CRect floated = Screen(b_);
    // Dragged 500 pixels right: the panel's rectangle reaches the frame's right edge.
    DragPanel(b_, CPoint(20, 20), floated.TopLeft() + CPoint(520, 20));
    if (!open) {
      // Nothing takes it: it floats on where its rectangle was dragged to.
      EXPECT_TRUE(b_.IsFloating());
      EXPECT_EQ(floated.TopLeft() + CPoint(500, 0), Screen(b_).TopLeft());
      EXPECT_EQ(1, b_.maximised);
      frame_->DockControlBar(&b_, kNcSizeDockLeft);
      b_.maximised = 0;
      continue;
    }
    ASSERT_EQ(static_cast<CDockBar*>(&right), b_.m_pDockBar);
    EXPECT_EQ(0, b_.maximised);
    EXPECT_EQ(150, b_.currentSize.cy);
    // Alone in the right bar: the whole panel area, header buttons shown again.
    CRect in = Screen(b_);
    right.ScreenToClient(&in);
    EXPECT_EQ(right.PanelArea(), in);
    EXPECT_EQ(1, b_.only);
    EXPECT_TRUE(b_.closeButton.GetStyle() & WS_VISIBLE);
    // The right bar took its thickness from the frame's client area; the view lies between.
    CRect client;
    frame_->GetClientRect(&client);
    EXPECT_EQ(client.right, Screen(right).right);
    EXPECT_EQ(right.thickness + right.edgeWidth, Screen(right).Width());
    b_.DestroyWindow();
  }
}

TEST_F(PanelDockingTest, CaptionClicksOfThePanelsSmallFrame) {
  // Float multi (as panels keep it): a caption drag moves the frame, a double click does nothing.
  frame_->FloatControlBar(&b_, CPoint(300, 200), CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI);
  CNcMiniDockFrameWnd* mini = FloatingFrameOf(b_);
  ASSERT_NE(nullptr, mini);
  frame_->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(350, 260));
  frame_->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(355, 265));
  mini->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(305, 205));
  EXPECT_EQ(CPoint(350, 260), Screen(*mini).TopLeft());
  mini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(355, 265));
  EXPECT_TRUE(b_.IsFloating());
  // Without float multi a double click toggles a panel's docking: back into its sizing bar.
  frame_->DockControlBar(&b_, kNcSizeDockLeft);
  frame_->FloatControlBar(&b_, CPoint(300, 200), CBRS_ALIGN_LEFT);
  mini = FloatingFrameOf(b_);
  ASSERT_NE(nullptr, mini);
  mini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(305, 205));
  EXPECT_EQ(static_cast<CDockBar*>(&dock_), b_.m_pDockBar);
  EXPECT_EQ(nullptr, FloatingFrameOf(b_));
  // Any other bar in such a frame stays where it is.
  CToolBar tools;
  ASSERT_TRUE(tools.CreateEx(frame_, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  tools.EnableDocking(CBRS_ALIGN_ANY);
  frame_->FloatControlBar(&tools, CPoint(100, 100));
  CWnd* toolFrame = tools.GetParent()->GetParent();
  toolFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(105, 105));
  EXPECT_TRUE(tools.IsFloating());
}

TEST_F(SizingBarsTest, CommandBarWritesIntoNoControlBeforeItsTemplatesAreMade) {
  static const kes::ui::DlgItemTemplate items[] = {{1002, kes::ui::DlgItemKind::Edit, "abc", 0, 4, 4, 60, 12, nullptr}};
  static const kes::ui::DlgTemplate tpl{9990, "", 200, 20, items, std::size(items)};
  kes::ui::RegisterDialogTemplate(tpl);
  CNcBarCommand bar;
  ASSERT_TRUE(bar.Create(frame_, 9990, CBRS_TOP | WS_VISIBLE, 7100));
  CString text;
  bar.GetDlgItem(1002)->GetWindowText(text);
  EXPECT_EQ(CString("abc"), text);
  CNcBarCommand none;
  EXPECT_FALSE(none.Create(frame_, 9991, CBRS_TOP | WS_VISIBLE, 7101));
}

TEST(ExplorerBarTest, CaptionLineAndCloseButton) {
  NcRegisterFrameBitmaps();
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
  CNcBarProperty bar;
  EXPECT_EQ(0, bar.gripper);
  EXPECT_EQ(0, bar.buttons);
  ASSERT_TRUE(bar.Create(&parent, 7010, "Properties", 150, 200, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
  EXPECT_EQ(CString("Properties"), bar.captionText);
  EXPECT_EQ(0x4Cu, bar.GetBarStyle() & 0x4Cu);
  EXPECT_EQ((DWORD)CBRS_ALIGN_RIGHT, bar.GetBarStyle() & CBRS_ALIGN_ANY);
  bar.MoveWindow(0, 0, 150, 200);
  CRect caption, close;
  bar.caption.GetWindowRect(&caption);
  bar.explorerClose.GetWindowRect(&close);
  bar.ScreenToClient(&caption);
  bar.ScreenToClient(&close);
  EXPECT_EQ(CRect(0, 0, 150, 22), caption);
  EXPECT_EQ(CRect(125, 4, 145, 21), close);
  CString text;
  bar.caption.GetWindowText(text);
  EXPECT_EQ(CString("Properties"), text);
  // Not docked in a sizing dock bar: the whole client area is content.
  CRect area;
  bar.GetClientArea(area);
  EXPECT_EQ(CRect(0, 0, 150, 200), area);
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(kNcExplorerClose, BN_CLICKED), 0);
  EXPECT_FALSE(bar.IsVisible());
  parent.DestroyWindow();
}

}  // namespace
