// Dragging control bars: the dock context, the small floating frame and the frame's floating.
#include "platform/mfc/ui/DockContext.h"

#include <algorithm>

#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Mouse.h"
#include "platform/mfc/ui/WindowData.h"

// Lets the user drag a control bar between the dock bars of its frame and a small frame of its
// own, and resize it while it floats. A press on the small frame starts a drag or resize, which
// runs in Track's own message loop for as long as the bar holds the mouse capture. Move shifts the
// outlines and looks for a dock bar beneath them; on release EndDrag either docks the bar there or
// has the frame float it. StartDrag, StartResize and ToggleDocking first set the dock site and the
// style copy that the later steps read.
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

namespace {
// The smallest floating extent a resize leaves.
constexpr int kMinFloat = 8;

// The message holds client coordinates of its own window. The signed macros keep points left of or
// above that window negative, as happens while the mouse is captured.
CPoint ScreenPoint(const MSG& msg) {
  CPoint p(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
  if (CWnd* w = CWnd::FromHandle(msg.hwnd)) w->ClientToScreen(&p);
  return p;
}

CRect ScreenRect(CWnd* w) {
  CRect r;
  w->GetWindowRect(&r);
  return r;
}

// The size of a bar in its horizontal or vertical docked form.
CSize DockedSize(CControlBar* bar, bool horz) {
  // A length of -1 asks for no particular length, so the LM_ flags alone choose the form.
  if (bar->m_dwStyle & CBRS_SIZE_DYNAMIC) return bar->CalcDynamicLayout(-1, horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
  return bar->CalcFixedLayout(FALSE, horz);
}
}  // namespace

// ---- CDockContext ----

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

// A floating bar counts as horizontal whatever its alignment bits say. Shift sets m_bFlip, which
// reverses the answer.
bool CDockContext::CurrentHorz() const {
  bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_FLOATING) != 0;
  return m_bFlip ? !horz : horz;
}

// Over a dock bar the outline takes the form of that dock bar's side. Otherwise, or with Ctrl
// held, it is the floating form.
CRect CDockContext::CurrentRect() const {
  if (m_pOverDock && !m_bForceFrame) return m_bOverHorz ? m_rectDragHorz : m_rectDragVert;
  return CurrentHorz() ? m_rectFrameDragHorz : m_rectFrameDragVert;
}

// Inverting the same rectangle twice restores the pixels, so the last outline must be inverted
// again before a new one is drawn. m_rectLast is kept in the dock site's client coordinates; empty
// means that nothing is on screen.
void CDockContext::DrawFocusRect(bool remove) {
  if (!m_pDockSite) return;
  CClientDC dc(m_pDockSite);
  if (!m_rectLast.IsRectEmpty()) dc.InvertRect(&m_rectLast);
  m_rectLast.SetRectEmpty();
  if (remove) return;
  m_rectLast = CurrentRect();
  m_pDockSite->ScreenToClient(&m_rectLast);
  dc.InvertRect(&m_rectLast);
}

void CDockContext::StartDrag(CPoint pt) {
  m_pDockSite = m_pBar->GetDockingFrame();
  if (!m_pDockSite || !::IsWindow(m_pBar->m_hWnd)) return;
  m_dwStyle = m_pBar->m_dwStyle;
  m_bFlip = m_bForceFrame = FALSE;
  m_pOverDock = nullptr;
  m_rectLast.SetRectEmpty();
  // Both forms start at the bar's top left corner, the one the bar is not in turned about the
  // pointer's offset so that the pointer stays on it.
  const CRect bar = ScreenRect(m_pBar);
  const CSize horz = DockedSize(m_pBar, true), vert = DockedSize(m_pBar, false);
  m_rectDragHorz = CRect(bar.TopLeft(), horz);
  m_rectDragVert = CRect(bar.TopLeft(), vert);
  // Example: a vertical bar 30 wide and 200 high is gripped 10 across and 150 down, and its
  // horizontal form is 200 by 30. dy is min(150, 29) = 29, so the outline moves down 121 and the
  // pointer lies on its last row. Across, 10 already fits and nothing moves.
  if (!(m_dwStyle & CBRS_ORIENT_HORZ) || (m_dwStyle & CBRS_FLOATING)) {
    const int dy = std::min((int)(pt.y - bar.top), std::max(0, (int)horz.cy - 1));
    m_rectDragHorz.OffsetRect(pt.x - bar.left - std::min((int)(pt.x - bar.left), (int)horz.cx - 1), pt.y - bar.top - dy);
  }
  if (m_dwStyle & CBRS_ORIENT_HORZ) {
    const int dx = std::min((int)(pt.x - bar.left), std::max(0, (int)vert.cx - 1));
    m_rectDragVert.OffsetRect(pt.x - bar.left - dx, pt.y - bar.top - std::min((int)(pt.y - bar.top), (int)vert.cy - 1));
  }
  // The floating outlines start equal to the docked ones, and Move shifts all four by the same
  // amount.
  m_rectFrameDragHorz = m_rectDragHorz;
  m_rectFrameDragVert = m_rectDragVert;
  m_ptLast = pt;
  m_bDragging = TRUE;
  // Track runs only while the bar has the capture, so this must come before it. With m_ptLast
  // already set to pt, the first Move shifts nothing; it just looks for a dock bar and draws the
  // outline.
  m_pBar->SetCapture();
  Move(pt);
  Track(false);
}

// Returns the first match in the frame's bar list, or null. A dock bar qualifies when it is
// visible, is not the one inside a small frame, lies on a side the bar may dock on, has the wanted
// orientation and touches the rectangle.
CDockBar* CDockContext::GetDockBar(const CRect& rect, bool horz) {
  for (CControlBar* bar : m_pDockSite->m_listControlBars) {
    auto* dock = dynamic_cast<CDockBar*>(bar);
    if (!dock || dock->m_bFloating || !dock->IsVisible() || !::IsWindow(dock->m_hWnd)) continue;
    const DWORD side = dock->m_dwStyle & CBRS_ALIGN_ANY;
    if (!(side & m_pBar->m_dwDockStyle)) continue;
    if (((side & CBRS_ORIENT_HORZ) != 0) != horz) continue;
    if (Meets(dock, rect, horz)) return dock;
  }
  return nullptr;
}

bool CDockContext::Meets(CDockBar* pDock, const CRect& rect, bool horz) {
  CRect r = ScreenRect(pDock);
  // An empty dock bar has no thickness, and an empty rectangle intersects nothing. Widening it by
  // one on both sides lets it be hit: a top dock bar at y 50 to 50 is tested as 49 to 51.
  if (horz && r.Height() == 0) r.InflateRect(0, 1);
  if (!horz && r.Width() == 0) r.InflateRect(1, 0);
  CRect meet;
  return meet.IntersectRect(&r, &rect) != FALSE;
}

// Also called with the unchanged last point after a Shift or Ctrl key message: the outlines stay
// put, but the dock bar and the form are worked out again.
void CDockContext::Move(CPoint pt) {
  const CPoint d = pt - m_ptLast;
  for (CRect* r : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert}) r->OffsetRect(d);
  m_ptLast = pt;
  m_bForceFrame = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  m_pOverDock = nullptr;
  if (!m_bForceFrame) {
    // The bar's own orientation is tried first.
    const bool first = CurrentHorz();
    for (bool horz : {first, !first}) {
      if ((m_pOverDock = GetDockBar(horz ? m_rectDragHorz : m_rectDragVert, horz)) != nullptr) {
        m_bOverHorz = horz;
        break;
      }
    }
  }
  DrawFocusRect(false);
}

BOOL CDockContext::Track(bool resizing) {
  // Any loss of the capture ends the loop and cancels. WM_QUIT is only peeked at, never removed,
  // so the outer message loop still receives it.
  while (CWnd::GetCapture() == m_pBar) {
    MSG msg;
    // Nothing more to come (or the program ends): the drag is cancelled.
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) || msg.message == WM_QUIT) break;
    ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    switch (msg.message) {
      case WM_LBUTTONUP:
        if (resizing) {
          // A resize takes effect as the mouse moves, so the release applies the last step and
          // then only has to clean up.
          ResizeTo(ScreenPoint(msg));
          CancelLoop();
        } else {
          Move(ScreenPoint(msg));
          EndDrag();
        }
        return TRUE;
      case WM_MOUSEMOVE:
        if (resizing) ResizeTo(ScreenPoint(msg));
        else Move(ScreenPoint(msg));
        break;
      case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
          CancelLoop();
          return FALSE;
        }
        if (msg.wParam == VK_SHIFT && !resizing) {
          m_bFlip = !m_bFlip;
          Move(m_ptLast);
        }
        if (msg.wParam == VK_CONTROL && !resizing) Move(m_ptLast);
        break;
      case WM_KEYUP:
        if (msg.wParam == VK_CONTROL && !resizing) Move(m_ptLast);
        break;
      case WM_RBUTTONDOWN:
        CancelLoop();
        return FALSE;
      default:
        ::DispatchMessage(&msg);
        break;
    }
  }
  CancelLoop();
  return FALSE;
}

// Leaves m_pOverDock, m_bFlip and the outlines as they are, because EndDrag calls this first and
// then reads them to decide where the bar goes.
void CDockContext::CancelLoop() {
  DrawFocusRect(true);
  if (CWnd::GetCapture() == m_pBar) ReleaseCapture();
  m_bDragging = FALSE;
  m_nHitTest = 0;
}

void CDockContext::EndDrag() {
  CancelLoop();
  if (m_pOverDock && !m_bForceFrame) {
    DockInto(m_pOverDock, m_bOverHorz ? m_rectDragHorz : m_rectDragVert);
    return;
  }
  const bool horz = CurrentHorz();
  Float((horz ? m_rectFrameDragHorz : m_rectFrameDragVert).TopLeft(), horz);
}

void CDockContext::DockInto(CDockBar* pDock, const CRect& rect) {
  CFrameWnd* site = m_pBar->GetDockingFrame();
  // The floating position must be read before docking moves the bar out of its small frame.
  // ToggleDocking uses it to float the bar there again.
  if (m_pBar->IsFloating()) {
    CRect r;
    m_pBar->GetWindowRect(&r);
    m_ptMRUFloatPos = r.TopLeft();
  }
  pDock->DockControlBar(m_pBar, &rect);
  m_pMRUDock = pDock;
  if (site) site->RecalcLayout();
}

void CDockContext::Float(CPoint topLeft, bool horz) {
  CFrameWnd* site = m_pBar->GetDockingFrame();
  if (!site) return;
  // Only a dock bar at a frame's side is remembered. Moving a bar from one floating place to
  // another keeps the earlier one for ToggleDocking.
  if (m_pBar->m_pDockBar && !m_pBar->m_pDockBar->m_bFloating) m_pMRUDock = m_pBar->m_pDockBar;
  // The multi flag comes from the style copy, so m_dwStyle must be set before Float is called.
  site->FloatControlBar(m_pBar, topLeft, (horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (m_dwStyle & CBRS_FLOAT_MULTI));
  m_ptMRUFloatPos = topLeft;
}

void CDockContext::ToggleDocking() {
  m_pDockSite = m_pBar->GetDockingFrame();
  if (!m_pDockSite) return;
  m_dwStyle = m_pBar->m_dwStyle;
  if (m_pBar->IsFloating()) {
    CDockBar* dock = m_pMRUDock && ::IsWindow(m_pMRUDock->m_hWnd) ? m_pMRUDock : nullptr;
    // With no remembered dock bar, a rectangle larger than any screen makes the touch test pass,
    // so the first permitted dock bar is taken, horizontal ones before vertical ones.
    if (!dock) dock = GetDockBar(CRect(-32767, -32767, 32767, 32767), true);
    if (!dock) dock = GetDockBar(CRect(-32767, -32767, 32767, 32767), false);
    if (!dock) return;
    // The remembered place is in the dock bar's client coordinates, while DockInto expects screen
    // coordinates. Without one, the dock bar's whole rectangle is used.
    CRect r = m_pBar->m_rectMRUDockPos;
    if (!r.IsRectEmpty()) dock->ClientToScreen(&r);
    else r = ScreenRect(dock);
    DockInto(dock, r);
  } else {
    CPoint at = m_ptMRUFloatPos;
    // Both coordinates negative count as no remembered place; the bar then floats where it now
    // stands.
    if (at.x < 0 && at.y < 0) at = ScreenRect(m_pBar).TopLeft();
    Float(at, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
  }
}

void CDockContext::StartResize(int nHitTest, CPoint pt) {
  CFrameWnd* mini = m_pBar->m_pDockBar ? m_pBar->m_pDockBar->FloatingFrame() : nullptr;
  // The eight border and corner hit codes run without a gap from HTLEFT to HTBOTTOMRIGHT. A bar
  // outside a small frame cannot be resized this way.
  if (!mini || nHitTest < HTLEFT || nHitTest > HTBOTTOMRIGHT) return;
  m_pDockSite = m_pBar->GetDockingFrame();
  m_dwStyle = m_pBar->m_dwStyle;
  m_nHitTest = nHitTest;
  m_rectResize = ScreenRect(mini);
  m_ptLast = pt;
  m_pBar->SetCapture();
  Track(true);
}

void CDockContext::ResizeTo(CPoint pt) {
  CFrameWnd* mini = m_pBar->m_pDockBar ? m_pBar->m_pDockBar->FloatingFrame() : nullptr;
  if (!mini) return;
  const CPoint d = pt - m_ptLast;
  m_ptLast = pt;
  // This rectangle follows the pointer, not the size the bar settles on, so small movements add up
  // until the bar accepts a new size.
  CRect& r = m_rectResize;
  const bool left = m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT;
  const bool right = m_nHitTest == HTRIGHT || m_nHitTest == HTTOPRIGHT || m_nHitTest == HTBOTTOMRIGHT;
  const bool top = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT;
  const bool bottom = m_nHitTest == HTBOTTOM || m_nHitTest == HTBOTTOMLEFT || m_nHitTest == HTBOTTOMRIGHT;
  // A dragged edge stops kMinFloat short of the opposite one: with right at 300, left goes no
  // further than 292.
  if (left) r.left = std::min(r.left + d.x, r.right - kMinFloat);
  if (right) r.right = std::max(r.right + d.x, r.left + kMinFloat);
  if (top) r.top = std::min(r.top + d.y, r.bottom - kMinFloat);
  if (bottom) r.bottom = std::max(r.bottom + d.y, r.top + kMinFloat);
  // The bar sizes itself from the new length; the frame follows the bar, kept at the dragged side.
  CSize size = (top || bottom) && !(left || right) ? m_pBar->CalcDynamicLayout(r.Height(), LM_HORZ | LM_LENGTHY | LM_COMMIT)
                                                   : m_pBar->CalcDynamicLayout(r.Width(), LM_HORZ | LM_COMMIT);
  // The edge opposite the dragged one stays fixed. If left is dragged with right at 300 and the
  // bar settles on a width of 120, x becomes 180.
  const int x = left ? r.right - size.cx : r.left, y = top ? r.bottom - size.cy : r.top;
  mini->MoveWindow(x, y, size.cx, size.cy);
  mini->RecalcLayout();
}

// ---- CMiniDockFrameWnd ----

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
  ON_WM_NCLBUTTONDOWN()
  ON_WM_NCLBUTTONDBLCLK()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() { m_bAutoDelete = true; }

// The frame starts with no size and gets one from RecalcLayout. On FALSE the window may already
// exist, if only the dock bar failed; the caller has to tell the two cases apart.
BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
  m_pDockSite = dynamic_cast<CFrameWnd*>(pParent);
  if (!CWnd::CreateEx(0, "AfxMiniFrame", "", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, CRect(0, 0, 0, 0),
                      pParent, 0))
    return FALSE;
  return m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | (dwBarStyle & CBRS_FLOAT_MULTI),
                             AFX_IDW_DOCKBAR_FLOAT);
}

// Slots may be null and are skipped; returns null when no bar is left.
CControlBar* CMiniDockFrameWnd::FirstBar() const {
  for (CControlBar* bar : m_wndDockBar.Slots())
    if (bar) return bar;
  return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
  if (!::IsWindow(m_wndDockBar.m_hWnd)) return;
  // The visible bars side by side (one above the other in the vertical form); the frame takes
  // their size.
  CSize size(0, 0);
  // Walks a copy, so a change to the slots while a bar is being moved cannot upset the loop. Two
  // horizontal bars of 100 by 30 and 60 by 40 give a frame of 160 by 40.
  for (CControlBar* bar : std::vector<CControlBar*>(m_wndDockBar.Slots())) {
    if (!bar || !bar->IsVisible()) continue;
    const bool horz = (bar->m_dwStyle & CBRS_ALIGN_LEFT) == 0;
    const CSize s = (bar->m_dwStyle & CBRS_SIZE_DYNAMIC) ? bar->CalcDynamicLayout(-1, horz ? LM_HORZ | LM_MRUWIDTH : 0)
                                                         : bar->CalcFixedLayout(FALSE, horz);
    if (horz) {
      bar->MoveWindow(size.cx, 0, s.cx, s.cy);
      size = CSize(size.cx + s.cx, std::max(size.cy, s.cy));
    } else {
      bar->MoveWindow(0, size.cy, s.cx, s.cy);
      size = CSize(std::max(size.cx, s.cx), size.cy + s.cy);
    }
  }
  size.cx = std::max((int)size.cx, 1);
  size.cy = std::max((int)size.cy, 1);
  CRect r;
  GetWindowRect(&r);
  // The top left corner is kept, so callers place the frame first and then lay it out.
  if (r.Size() != size) MoveWindow(r.left, r.top, size.cx, size.cy);
  m_wndDockBar.MoveWindow(0, 0, size.cx, size.cy);
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  CControlBar* bar = FirstBar();
  const bool multi = (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) != 0;
  if (nHitTest == HTCAPTION) {
    // A single bar is dragged through its dock context and can dock again. A frame for several
    // bars is only moved as a whole. Nothing here touches the frame after the drag, since docking
    // its last bar can take the frame with it.
    if (!multi && bar && bar->m_pDockContext) bar->m_pDockContext->StartDrag(point);
    else MoveLoop(point);
    return;
  }
  if (nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT && bar && bar->m_pDockContext) {
    bar->m_pDockContext->StartResize((int)nHitTest, point);
    return;
  }
  CFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  CControlBar* bar = FirstBar();
  if (nHitTest == HTCAPTION && !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) && bar && bar->m_pDockContext) {
    bar->m_pDockContext->ToggleDocking();
    return;
  }
  CFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

// Each position is worked out from the starting point and starting rectangle, so no error builds
// up and Escape can put the frame back exactly. An empty queue ends the move where it stands.
void CMiniDockFrameWnd::MoveLoop(CPoint pt) {
  SetCapture();
  CRect r;
  GetWindowRect(&r);
  const CPoint start = pt;
  while (CWnd::GetCapture() == this) {
    MSG msg;
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) || msg.message == WM_QUIT) break;
    ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      const CPoint d = ScreenPoint(msg) - start;
      MoveWindow(r.left + d.x, r.top + d.y, r.Width(), r.Height());
      if (msg.message == WM_LBUTTONUP) break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      MoveWindow(&r);
      break;
    } else {
      ::DispatchMessage(&msg);
    }
  }
  if (CWnd::GetCapture() == this) ReleaseCapture();
}

// The base class handler is not called, so the windows are hidden but not destroyed, and floating
// the bar again shows them.
void CMiniDockFrameWnd::OnClose() {
  // Closing hides the bars; the frame goes with the last one.
  for (CControlBar* bar : std::vector<CControlBar*>(m_wndDockBar.Slots()))
    if (bar) bar->ShowWindow(SW_HIDE);
  ShowWindow(SW_HIDE);
}

// ---- the frame's floating bars ----

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  if (!pBar || !::IsWindow(pBar->m_hWnd)) return;
  // Without a top or left bit the bar floats horizontally.
  const DWORD orient = dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT) ? dwStyle & CBRS_ALIGN_ANY : CBRS_ALIGN_TOP;
  CFrameWnd* mini = pBar->m_pDockBar ? pBar->m_pDockBar->FloatingFrame() : nullptr;
  // A bar already alone in a small frame keeps that frame; any other gets a new one.
  if (!mini || pBar->m_pDockBar->GetDockedCount() != 1) {
    CObject* made = m_pFloatingFrameClass ? m_pFloatingFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CMiniDockFrameWnd*>(made);
    if (!frame) {
      delete made;
      return;
    }
    if (!frame->Create(this, dwStyle)) {
      // Once the window exists, destroying it also deletes the auto-deleting frame object. Without
      // a window the object must be deleted directly.
      if (::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
      else delete frame;
      return;
    }
    // Asked before the move: a small frame left empty goes with its dock bar.
    const bool fromHere = pBar->m_pDockBar && pBar->m_pDockBar->GetParent() == this;
    frame->m_wndDockBar.DockControlBar(pBar);
    mini = frame;
    // The main frame is laid out again to close the gap, but only if the bar left one of its own
    // dock bars.
    if (fromHere) RecalcLayout();
  }
  // The new alignment must be set before the layout below, which reads it to choose the horizontal
  // or vertical form.
  pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY & ~CBRS_FLOAT_MULTI) | CBRS_FLOATING | orient |
                    (dwStyle & CBRS_FLOAT_MULTI);
  CRect r;
  mini->GetWindowRect(&r);
  mini->MoveWindow(point.x, point.y, std::max(1, (int)r.Width()), std::max(1, (int)r.Height()));
  mini->RecalcLayout();
  pBar->ShowWindow(SW_SHOW);
  mini->ShowWindow(SW_SHOW);
}

// The small frames are separate top-level windows, not children, so they are found by owner and
// type. Other windows the frame owns are left alone here.
void CFrameWnd::OnDestroy() {
  for (HWND h : kes::ui::TopLevelWindows()) {
    kes::ui::WindowData* w = kes::ui::Wd(h);
    if (w && w->owner == m_hWnd && dynamic_cast<CMiniDockFrameWnd*>(w->permanent)) ::DestroyWindow(h);
  }
  CWnd::OnDestroy();
}
