/*
 * Lays out, paints and resizes panels inside dock bars at the four sides of a frame. A dock bar
 * holds its thickness, each panel holds its extent along the bar, and LayoutPanels turns these
 * into window rectangles, from which each panel places its buttons and content. Both kinds of edge
 * drag work alike: the press records points in frame coordinates and inverts a tracker, moves
 * shift it, and the release changes the stored size and lays out again. Closing and maximising
 * also change state first and call LayoutPanels afterwards.
 */
#include "standalone/shell/frame/NcSizingBars.h"

#include <algorithm>

#include "standalone/shell/frame/NcDecorations.h"
#include "standalone/shell/frame/NcMiniDockFrame.h"

IMPLEMENT_DYNAMIC(CNcControlBar, CControlBar)
IMPLEMENT_DYNAMIC(CNcBarCaption, CStatic)
IMPLEMENT_DYNAMIC(CNcExplorerBar, CNcControlBar)
IMPLEMENT_DYNAMIC(CNcBarProperty, CNcExplorerBar)
IMPLEMENT_DYNAMIC(CNcSizeDockBar, CDockBar)

BEGIN_MESSAGE_MAP(CNcControlBar, CControlBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
  ON_COMMAND(kNcBarClose, OnClose)
  ON_COMMAND(kNcBarMaximise, OnMaximise)
  ON_UPDATE_COMMAND_UI(kNcBarClose, OnUpdateButton)
  ON_UPDATE_COMMAND_UI(kNcBarMaximise, OnUpdateMaximise)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNcBarCaption, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNcExplorerBar, CNcControlBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(kNcExplorerClose, OnExplorerClose)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CNcSizeDockBar, CDockBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_NCHITTEST()
  ON_WM_NCMOUSEMOVE()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {
// The low byte B3 is the complement of 4C below, so whatever a caller passes for those three bits
// is dropped and the panel's own values are set.
constexpr DWORD kKeptBarStyle = 0x0040FFB3;
constexpr DWORD kPanelBarStyle = 0x4C;  // dynamic size, hide in place, float multi
// Keeps the high word except bit 0x00400000. That bit is CBRS_GRIPPER in a bar style but
// WS_DLGFRAME in a window style, so it may stay in m_dwStyle but must not reach CreateEx.
constexpr DWORD kKeptWindowStyle = 0xFFBF0000;
constexpr int kFloatingMinimum = 50;
constexpr int kButtonSide = 12;
// The header buttons' tooltips.
constexpr const char* kTipClose = "Close";
constexpr const char* kTipMaximise = "Maximise";
constexpr const char* kTipRestore = "Restore";

// A point of a window's client area in the client coordinates of another window.
CPoint MapPoint(CWnd* from, CWnd* to, CPoint p) {
  from->ClientToScreen(&p);
  to->ScreenToClient(&p);
  return p;
}

}  // namespace

// ---- CNcControlBar ----

CNcControlBar::CNcControlBar() { ReadColours(); }

CNcControlBar::~CNcControlBar() {
  // A button only holds the icon's handle, so the icons must live as long as the panel and are
  // destroyed here together.
  for (HICON icon : ownedIcons) DestroyIcon(icon);
}

HICON CNcControlBar::KeepIcon(CImageList& list, int index) {
  HICON icon = list.ExtractIcon(index);
  if (icon) ownedIcons.push_back(icon);
  return icon;
}

// The colours are cached for painting, so they have to be read again whenever the system colours
// change.
void CNcControlBar::ReadColours() {
  highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  shadow = GetSysColor(COLOR_BTNSHADOW);
  face = GetSysColor(COLOR_BTNFACE);
}

LRESULT CNcControlBar::OnSysColorChange(WPARAM, LPARAM) {
  ReadColours();
  Invalidate();
  return 0;
}

BOOL CNcControlBar::Create(CWnd* pParentWnd, UINT nID, LPCTSTR lpszTitle, int width, int height, DWORD dwStyle) {
  // Set before CreateEx, because messages handled during creation can already ask for the style
  // and the sizes.
  m_dwStyle = (dwStyle & kKeptBarStyle) | kPanelBarStyle;
  currentSize = savedSize = CSize(width, height);
  if (!CWnd::CreateEx(0, "AfxControlBar42", lpszTitle, (dwStyle & kKeptWindowStyle) | WS_CHILD | WS_VISIBLE,
                      CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  if (!m_pDockContext) m_pDockContext = new CNcDockContext(this);
  return TRUE;
}

// Null while the panel floats or sits in another kind of dock bar; callers use that to tell
// whether edge, header and maximising apply.
CNcSizeDockBar* CNcControlBar::SizeDock() const { return dynamic_cast<CNcSizeDockBar*>(m_pDockBar); }

bool CNcControlBar::Vertical() const {
  CNcSizeDockBar* dock = SizeDock();
  return dock && dock->Vertical();
}

// The extent along the dock bar that a collapsed panel keeps: the edge plus 19 pixels for gripper
// or buttons, or plus 2 without them. It is also the lower limit of an edge drag.
int CNcControlBar::HeaderSize() const { return edgeWidth + (gripper || buttons ? 19 : 2); }

void CNcControlBar::GetClientArea(CRect& rect) const {
  GetClientRect(&rect);
  if (!IsFloating() && SizeDock()) {
    if (Vertical()) {
      // With a gripper or buttons the content starts at edgeWidth + 14, clear of the header; the
      // other end leaves room for the edge and its lines.
      rect.top += HeaderSize() - 5;
      rect.bottom -= edgeWidth + 4;
    } else {
      rect.left += HeaderSize() - 5;
      rect.right -= edgeWidth + 4;
    }
  }
  // A panel collapsed to its header has no room left, so the insets cross; an empty rectangle
  // keeps the content and its border from getting a negative size.
  if (rect.left > rect.right || rect.top > rect.bottom) rect.SetRectEmpty();
}

void CNcControlBar::SetContent(CWnd* pWnd) {
  content = pWnd;
  PlaceChildren();
}

CSize CNcControlBar::CalcFixedLayout(BOOL, BOOL) { return currentSize; }

CSize CNcControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  // Only a floating panel takes a length from the caller, and not below 50: a length of 30 with
  // LM_LENGTHY gives a height of 50. A negative length leaves the size as it is.
  if (IsFloating() && nLength >= 0) {
    int length = std::max(nLength, kFloatingMinimum);
    if (nMode & LM_LENGTHY) currentSize.cy = length;
    else if (nMode & LM_HORZ) currentSize.cx = length;
  }
  return currentSize;
}

BOOL CNcControlBar::PreTranslateMessage(MSG* pMsg) {
  if (buttons && ::IsWindow(toolTip.m_hWnd)) toolTip.RelayEvent(pMsg);
  return CControlBar::PreTranslateMessage(pMsg);
}

int CNcControlBar::OnCreate(LPCREATESTRUCT) {
  images.Create(kNcBitmapBarButtons, 10, 0, RGB(255, 255, 255));
  // Panels without header buttons stop here, so the button and tooltip windows may not exist and
  // other methods test for them with IsWindow.
  if (!buttons) return 0;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | BS_ICON | BS_OWNERDRAW;
  if (!closeButton.Create("", style, CRect(0, 0, 0, 0), this, kNcBarClose) ||
      !maximiseButton.Create("", style, CRect(0, 0, 0, 0), this, kNcBarMaximise))
    return -1;
  // The maximise button gets its icon later, from OnUpdateMaximise, since it depends on the
  // panel's place and state.
  closeButton.SetIcon(KeepIcon(images, 0), 10, 10);
  if (toolTip.Create(this)) {
    toolTip.Activate(TRUE);
    toolTip.AddTool(&closeButton, kTipClose);
    toolTip.AddTool(&maximiseButton, kTipMaximise);
  }
  return 0;
}

void CNcControlBar::OnSize(UINT, int, int) { PlaceChildren(); }

void CNcControlBar::PlaceChildren() {
  // SetContent may be called before the window exists; the content is then placed by the first
  // WM_SIZE.
  if (!::IsWindow(m_hWnd)) return;
  if (buttons && ::IsWindow(closeButton.m_hWnd)) {
    if (IsFloating()) {
      closeButton.ShowWindow(SW_HIDE);
      maximiseButton.ShowWindow(SW_HIDE);
    } else {
      CRect client;
      GetClientRect(&client);
      CRect square;
      // In a horizontal dock bar the header is at the left, so the buttons stand one above the
      // other: close at y 3 to 15, maximise at 17 to 29.
      if (SizeDock() && !Vertical()) {
        square = CRect(2, 3, 2 + kButtonSide, 3 + kButtonSide);
        closeButton.MoveWindow(&square);
        square.OffsetRect(0, 14);
        maximiseButton.MoveWindow(&square);
      } else {
        // Here the header is at the top. With a client width of 200, maximise spans x 169 to 181
        // and close 183 to 195.
        square = CRect(client.right - 19 - kButtonSide, 3, client.right - 19, 3 + kButtonSide);
        maximiseButton.MoveWindow(&square);
        square.OffsetRect(14, 0);
        closeButton.MoveWindow(&square);
      }
      closeButton.ShowWindow(SW_SHOW);
      maximiseButton.ShowWindow(SW_SHOW);
    }
  }
  if (content && ::IsWindow(content->m_hWnd)) {
    CRect area;
    GetClientArea(area);
    content->MoveWindow(&area);
  }
}

void CNcControlBar::OnUpdateButton(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CNcControlBar::OnUpdateMaximise(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  if (!SizeDock()) return;
  const bool vertical = Vertical();
  // The icon index depends on direction and state: vertical gives 4, or 8 when maximised;
  // horizontal gives 2, or 6 when maximised. A panel alone in its dock bar gets 3 or 1 and a
  // disabled button, as there is nothing to take room from.
  int icon = maximised ? (vertical ? 8 : 6) : (vertical ? 4 : 2);
  if (only) {
    icon = vertical ? 3 : 1;
    maximiseButton.EnableWindow(FALSE);
  } else {
    maximiseButton.EnableWindow(TRUE);
    toolTip.UpdateTipText(maximised ? kTipRestore : kTipMaximise, &maximiseButton);
  }
  // This handler runs again and again, so the icon is set only when the index differs from the
  // last one.
  if (icon != maximiseImage) {
    maximiseImage = icon;
    maximiseButton.SetIcon(KeepIcon(images, icon), 10, 10);
  }
}

CRect CNcControlBar::EdgeRect() const {
  CRect client;
  GetClientRect(&client);
  // The last panel has no edge because it fills the rest of the dock bar. The empty rectangle
  // contains no point, so hit tests need no case of their own.
  if (last || !SizeDock()) return CRect();
  return Vertical() ? CRect(client.left, client.bottom - edgeWidth, client.right, client.bottom)
                    : CRect(client.right - edgeWidth, client.top, client.right, client.bottom);
}

BOOL CNcControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, face);
  CRect area;
  GetClientArea(area);
  if (!area.IsRectEmpty()) {
    // One pixel larger than the content area, so the sunken border is not covered by the content
    // window.
    area.InflateRect(1, 1);
    pDC->Draw3dRect(&area, shadow, highlight);
  }
  return TRUE;
}

void CNcControlBar::OnPaint() {
  CPaintDC dc(this);
  // Forgets the icon last set, so the next command update sets it again.
  maximiseImage = -1;
  CRect client;
  GetClientRect(&client);
  OnEraseBkgnd(&dc);
  if (!last && SizeDock()) {
    CRect edge = Vertical() ? CRect(client.left, client.bottom - edgeWidth - 2, client.right, client.bottom - 1)
                            : CRect(client.right - edgeWidth - 2, client.top, client.right - 1, client.bottom);
    dc.FillSolidRect(&edge, face);
    dc.Draw3dRect(&edge, highlight, shadow);
  }
  if (IsFloating() || !SizeDock() || !gripper) return;
  if (!Vertical()) {
    CRect in = client;
    in.DeflateRect(3, 3);
    for (int i = 0; i < 2; ++i) {
      // The gripper's two strips begin at y 33 when there are buttons (3 from the inset plus 30),
      // below the maximise button, which ends at 29.
      CRect strip(in.left + 1 + 4 * i, in.top + (buttons ? 30 : 1), in.left + 4 + 4 * i, in.bottom - 1);
      dc.Draw3dRect(&strip, highlight, shadow);
    }
  } else {
    CRect in = client;
    in.DeflateRect(4, 4);
    for (int i = 0; i < 2; ++i) {
      // With buttons the strips stop 34 pixels before the client's right side, 3 short of the
      // maximise button.
      CRect strip(in.left, in.top + 2 + 4 * i, in.right - (buttons ? 30 : 2), in.top + 5 + 4 * i);
      dc.Draw3dRect(&strip, highlight, shadow);
    }
  }
}

// Inverting the same rectangle twice restores the pixels, so calls must come in pairs: once to
// erase at the old place before tracker changes, once to draw at the new one.
void CNcControlBar::DrawTracker() {
  if (CFrameWnd* frame = GetDockingFrame()) {
    CClientDC dc(frame);
    dc.InvertRect(&tracker);
  }
}

BOOL CNcControlBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Claims the message, so that the default handling does not replace the cursor chosen in
  // OnMouseMove.
  if (overEdge || tracking) return TRUE;
  return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

void CNcControlBar::OnMouseMove(UINT nFlags, CPoint point) {
  CFrameWnd* frame = GetDockingFrame();
  CNcSizeDockBar* dock = SizeDock();
  if (tracking && frame && dock) {
    CPoint p = MapPoint(this, frame, point);
    CRect bounds;
    dock->GetClientRect(&bounds);
    dock->ClientToScreen(&bounds);
    frame->ScreenToClient(&bounds);
    // The point is held within the dock bar's client area, in frame coordinates, so the tracker
    // cannot be dragged out of it.
    p.x = std::clamp((int)p.x, (int)bounds.left, (int)bounds.right);
    p.y = std::clamp((int)p.y, (int)bounds.top, (int)bounds.bottom);
    DrawTracker();
    if (Vertical()) tracker.OffsetRect(0, p.y - lastPoint.y);
    else tracker.OffsetRect(p.x - lastPoint.x, 0);
    lastPoint = p;
    DrawTracker();
    return;
  }
  overEdge = EdgeRect().PtInRect(point) ? 1 : 0;
  SetCursor(::LoadCursor(nullptr, !overEdge ? IDC_ARROW : Vertical() ? IDC_SIZENS : IDC_SIZEWE));
  CControlBar::OnMouseMove(nFlags, point);
}

void CNcControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  CFrameWnd* frame = GetDockingFrame();
  if (frame && SizeDock() && EdgeRect().PtInRect(point)) {
    CRect edge = EdgeRect();
    if (Vertical()) edge.bottom -= 2;
    else edge.right -= 2;
    ClientToScreen(&edge);
    frame->ScreenToClient(&edge);
    tracker = edge;
    startPoint = lastPoint = MapPoint(this, frame, point);
    tracking = 1;
    // With the capture, moves and the release still arrive here once the pointer has left the
    // narrow edge.
    SetCapture();
    DrawTracker();
    return;
  }
  // Elsewhere, away from the header buttons, the panel is dragged.
  if (OnHeaderButton(point)) Default();
  else CControlBar::OnLButtonDown(nFlags, point);
}

bool CNcControlBar::OnHeaderButton(CPoint point) const {
  for (const CWnd* b : {&closeButton, &maximiseButton}) {
    if (!::IsWindow(b->m_hWnd) || !(b->GetStyle() & WS_VISIBLE)) continue;
    CRect r;
    b->GetWindowRect(&r);
    ScreenToClient(&r);
    if (r.PtInRect(point)) return true;
  }
  return false;
}

void CNcControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
  CNcSizeDockBar* dock = SizeDock();
  if (!tracking || !dock) {
    CControlBar::OnLButtonUp(nFlags, point);
    return;
  }
  tracking = 0;
  ReleaseCapture();
  // Erases the tracker at its last place; this must come before the layout repaints the pixels
  // under it.
  DrawTracker();
  CRect area;
  dock->GetClientRect(&area);
  if (Vertical()) {
    int h = currentSize.cy + (lastPoint.y - startPoint.y);
    // A height of 120 dragged from y 300 to 340 becomes 160. The inner max keeps the upper limit
    // from falling below the lower one in a dock bar smaller than a header, as std::clamp
    // requires.
    currentSize.cy = std::clamp(h, HeaderSize(), std::max(HeaderSize(), (int)area.Height()));
  } else {
    int w = currentSize.cx + (lastPoint.x - startPoint.x);
    currentSize.cx = std::clamp(w, HeaderSize(), std::max(HeaderSize(), (int)area.Width()));
  }
  dock->LayoutPanels();
}

void CNcControlBar::OnClose() {
  // Hidden first, so that VisiblePanels leaves it out and its neighbours take the room; after the
  // last panel the dock bar asks for no size at all and RecalcLayout closes the gap.
  ShowWindow(SW_HIDE);
  if (CNcSizeDockBar* dock = SizeDock()) dock->LayoutPanels();
  if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
}

void CNcControlBar::OnMaximise() { ToggleMaximise(); }

void CNcControlBar::ToggleMaximise() {
  CNcSizeDockBar* dock = SizeDock();
  if (!dock) return;
  const bool vertical = dock->Vertical();
  // Returns a reference to the extent along the dock bar, so one piece of code reads and writes
  // the height or the width.
  auto along = [&](CSize& s) -> LONG& { return vertical ? s.cy : s.cx; };
  std::vector<CNcControlBar*> panels = dock->VisiblePanels();
  if (!maximised) {
    int headers = 0;
    for (CNcControlBar* p : panels) {
      if (p == this) continue;
      // The old extents are kept in savedSize, which the restoring branch and a later docking read
      // back.
      p->savedSize = p->currentSize;
      along(p->currentSize) = p->HeaderSize();
      p->maximised = 0;
      headers += p->HeaderSize();
    }
    savedSize = currentSize;
    CRect area = dock->PanelArea();
    // The panel gets what the other headers leave: in an area 600 high, with two others of header
    // size 25, it becomes 550.
    along(currentSize) = (vertical ? area.Height() : area.Width()) - headers;
    maximised = 1;
  } else {
    // Restores every visible panel, not just this one, since maximising had collapsed them all.
    for (CNcControlBar* p : panels) {
      along(p->currentSize) = along(p->savedSize);
      p->maximised = 0;
    }
  }
  dock->LayoutPanels();
}

// ---- CNcBarCaption ----

void CNcBarCaption::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  CRect frame = r;
  // Pushes the bottom lines of both nested frames outside the client area, so the caption is drawn
  // open at the bottom.
  frame.bottom += 2;
  dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  frame.DeflateRect(1, 1);
  dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  CString text;
  GetWindowText(text);
  CFont* old = dc.SelectObject(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  CRect t = r;
  t.left += 10;
  dc.DrawText(text, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  // A font must not stay selected in the device context when it is released; the stock font itself
  // needs no deleting.
  dc.SelectObject(old);
}

// ---- CNcExplorerBar ----

CNcExplorerBar::CNcExplorerBar() {
  // Switched off before creation, because the base OnCreate reads the flag to decide whether to
  // make header buttons; this panel makes its own caption and close button.
  gripper = 0;
  buttons = 0;
}

BOOL CNcExplorerBar::Create(CWnd* pParentWnd, UINT nID, LPCTSTR lpszTitle, int width, int height, DWORD dwStyle) {
  // Stored before the base call, since WM_CREATE runs inside it and OnCreate reads this text. A
  // null title gives an empty caption.
  captionText = lpszTitle ? lpszTitle : "";
  return CNcControlBar::Create(pParentWnd, nID, lpszTitle, width, height, dwStyle);
}

int CNcExplorerBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CNcControlBar::OnCreate(lpcs) < 0) return -1;
  closeImages.Create(kNcBitmapExplorerClose, 18, 0, RGB(255, 0, 255));
  if (!caption.Create(captionText, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_CENTER, CRect(0, 0, 0, 0), this,
                      kNcExplorerCaption) ||
      !explorerClose.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER | BS_ICON | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                            kNcExplorerClose))
    return -1;
  explorerClose.SetIcon(KeepIcon(closeImages, 0), 18, 15);
  return 0;
}

void CNcExplorerBar::OnSize(UINT nType, int cx, int cy) {
  CNcControlBar::OnSize(nType, cx, cy);
  // The first WM_SIZE can come before the caption has been made.
  if (!::IsWindow(caption.m_hWnd)) return;
  const int show = IsFloating() ? SW_HIDE : SW_SHOW;
  caption.ShowWindow(show);
  explorerClose.ShowWindow(show);
  if (IsFloating()) return;
  caption.MoveWindow(0, 0, cx, 22);
  // Lies over the right end of the caption: at a width of 200 it spans x 175 to 195.
  explorerClose.MoveWindow(cx - 25, 4, 20, 17);
}

void CNcExplorerBar::OnExplorerClose() { OnClose(); }

// ---- CNcSizeDockBar ----

BOOL CNcSizeDockBar::Create(CFrameWnd* pFrame, UINT nID) {
  // The id alone decides the side, and the border goes on the side facing the frame's middle. An
  // unknown id fails without creating a window.
  const struct { UINT id; DWORD style; } kinds[] = {
      {kNcSizeDockLeft, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT}, {kNcSizeDockTop, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
      {kNcSizeDockRight, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT}, {kNcSizeDockBottom, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP}};
  for (const auto& k : kinds)
    if (k.id == nID) return CDockBar::Create(pFrame, k.style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, nID);
  return FALSE;
}

int CNcSizeDockBar::OnCreate(LPCREATESTRUCT) {
  resizeCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  return 0;
}

// Keeps the docking order, which is the order of layout. Null entries and bars of other kinds drop
// out at the cast.
std::vector<CNcControlBar*> CNcSizeDockBar::VisiblePanels() const {
  std::vector<CNcControlBar*> out;
  for (CControlBar* bar : m_arrBars)
    if (auto* p = dynamic_cast<CNcControlBar*>(bar); p && p->IsVisible()) out.push_back(p);
  return out;
}

CSize CNcSizeDockBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  // Without visible panels the dock bar takes no room in the frame.
  if (VisiblePanels().empty()) return CSize(0, 0);
  const int extent = thickness + edgeWidth;
  // The edge lies outside the client area, so it is added to the thickness. 32767 asks for the
  // whole length the frame can give.
  return bHorz ? CSize(32767, extent) : CSize(extent, 32767);
}

namespace {
constexpr int kEtchedBorder = 2;
// The window's rectangle less the etched borders its bar style asks for.
CRect InsideBorders(CRect r, DWORD barStyle) {
  if (barStyle & CBRS_BORDER_LEFT) r.left += kEtchedBorder;
  if (barStyle & CBRS_BORDER_TOP) r.top += kEtchedBorder;
  if (barStyle & CBRS_BORDER_RIGHT) r.right -= kEtchedBorder;
  if (barStyle & CBRS_BORDER_BOTTOM) r.bottom -= kEtchedBorder;
  return r;
}
// The strip of width w along the inner side of a sizing dock bar (by its id) of rectangle r.
CRect InnerStrip(const CRect& r, int id, int w) {
  switch (id) {
    case (int)kNcSizeDockLeft: return CRect(r.right - w, r.top, r.right, r.bottom);
    case (int)kNcSizeDockTop: return CRect(r.left, r.bottom - w, r.right, r.bottom);
    case (int)kNcSizeDockRight: return CRect(r.left, r.top, r.left + w, r.bottom);
    default: return CRect(r.left, r.top, r.right, r.top + w);
  }
}
}  // namespace

// In window coordinates, with the origin at the window's top left corner, as OnNcPaint draws;
// screen points must be shifted before they are tested against it.
CRect CNcSizeDockBar::EdgeRect() const {
  CRect window;
  GetWindowRect(&window);
  return InnerStrip(InsideBorders(CRect(0, 0, window.Width(), window.Height()), m_dwStyle), GetDlgCtrlID(), edgeWidth);
}

// Names the side the edge is on, so a left bar answers HTRIGHT. The mouse and cursor handlers
// compare with this same code to recognise the edge.
UINT CNcSizeDockBar::EdgeHitCode() const {
  switch (GetDlgCtrlID()) {
    case (int)kNcSizeDockLeft: return HTRIGHT;
    case (int)kNcSizeDockTop: return HTBOTTOM;
    case (int)kNcSizeDockRight: return HTLEFT;
    default: return HTTOP;
  }
}

CRect CNcSizeDockBar::PanelArea() const {
  CRect client;
  GetClientRect(&client);
  return client;
}

void CNcSizeDockBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  // The edge widens the border on the inner side; borders and edge lie outside the client area.
  CRect r = InsideBorders(lpncsp->rgrc[0], m_dwStyle);
  CRect edge = InnerStrip(r, GetDlgCtrlID(), edgeWidth);
  switch (GetDlgCtrlID()) {
    case (int)kNcSizeDockLeft: r.right = edge.left; break;
    case (int)kNcSizeDockTop: r.bottom = edge.top; break;
    case (int)kNcSizeDockRight: r.left = edge.right; break;
    default: r.top = edge.bottom; break;
  }
  // A dock bar of zero size would otherwise end up with a client rectangle turned inside out.
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  lpncsp->rgrc[0] = r;
}

void CNcSizeDockBar::OnNcPaint() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  const CRect all(0, 0, window.Width(), window.Height());
  dc.FillSolidRect(&all, GetSysColor(COLOR_BTNFACE));
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  // Etched lines for the border bits of the bar style.
  if (m_dwStyle & CBRS_BORDER_TOP) dc.Draw3dRect(all.left, all.top, all.Width(), kEtchedBorder, dark, light);
  if (m_dwStyle & CBRS_BORDER_BOTTOM) dc.Draw3dRect(all.left, all.bottom - kEtchedBorder, all.Width(), kEtchedBorder, dark, light);
  if (m_dwStyle & CBRS_BORDER_LEFT) dc.Draw3dRect(all.left, all.top, kEtchedBorder, all.Height(), dark, light);
  if (m_dwStyle & CBRS_BORDER_RIGHT) dc.Draw3dRect(all.right - kEtchedBorder, all.top, kEtchedBorder, all.Height(), dark, light);
  CRect edge = EdgeRect();
  dc.FillSolidRect(&edge, GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&edge, light, dark);
}

LRESULT CNcSizeDockBar::OnNcHitTest(CPoint point) {
  CRect window;
  GetWindowRect(&window);
  if (EdgeRect().PtInRect(CPoint(point.x - window.left, point.y - window.top))) return EdgeHitCode();
  return CDockBar::OnNcHitTest(point);
}

BOOL CNcSizeDockBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == EdgeHitCode() || tracking) {
    SetCursor(resizeCursor);
    return TRUE;
  }
  return CDockBar::OnSetCursor(pWnd, nHitTest, message);
}

void CNcSizeDockBar::OnNcMouseMove(UINT nHitTest, CPoint point) {
  overEdge = nHitTest == EdgeHitCode() ? 1 : 0;
  if (overEdge) SetCursor(resizeCursor);
  CDockBar::OnNcMouseMove(nHitTest, point);
}

// Places the visible panels end to end, and the last one stretches to the end of the area. In a
// height of 500, extents 120, 150 and 100 give 0 to 120, 120 to 270 and 270 to 500, while the last
// panel's currentSize stays 100. If the others already overrun the area, the last gets zero
// extent.
void CNcSizeDockBar::LayoutPanels() {
  std::vector<CNcControlBar*> panels = VisiblePanels();
  const CRect area = PanelArea();
  const bool vertical = Vertical();
  int run = vertical ? area.top : area.left;
  for (size_t i = 0; i < panels.size(); ++i) {
    CNcControlBar* p = panels[i];
    p->only = p->last = 0;
    CRect r;
    if (vertical) {
      r = CRect(area.left, run, area.right, run + p->currentSize.cy);
      if (i + 1 == panels.size()) r.bottom = std::max(r.top, area.bottom);
    } else {
      r = CRect(run, area.top, run + p->currentSize.cx, area.bottom);
      if (i + 1 == panels.size()) r.right = std::max(r.left, area.right);
    }
    if (i + 1 == panels.size()) {
      p->last = 1;
      p->only = i == 0 ? 1 : 0;
    }
    run = vertical ? r.bottom : r.right;
    p->MoveWindow(&r);
    // The flags last and only change what is painted, even where the rectangle stays the same.
    p->Invalidate();
  }
}

void CNcSizeDockBar::OnSize(UINT, int, int) { LayoutPanels(); }

void CNcSizeDockBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

void CNcSizeDockBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (tracking) {
    CFrameWnd* frame = GetDockingFrame();
    if (!frame) return;
    CPoint p = MapPoint(this, frame, point);
    CRect avail;
    frame->GetClientRect(&avail);
    p.x = std::clamp((int)p.x, (int)avail.left, (int)avail.right);
    p.y = std::clamp((int)p.y, (int)avail.top, (int)avail.bottom);
    CClientDC dc(frame);
    // Erase, shift, draw: the tracker moves only across the bar's length, and the order keeps the
    // two inversions paired.
    dc.InvertRect(&tracker);
    if (Vertical()) tracker.OffsetRect(p.x - lastPoint.x, 0);
    else tracker.OffsetRect(0, p.y - lastPoint.y);
    lastPoint = p;
    dc.InvertRect(&tracker);
    return;
  }
  overEdge = 0;
  CDockBar::OnMouseMove(nFlags, point);
}

void CNcSizeDockBar::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  CFrameWnd* frame = GetDockingFrame();
  if (!frame || nHitTest != EdgeHitCode()) {
    CDockBar::OnNcLButtonDown(nHitTest, point);
    return;
  }
  // The tracker and the drag's points live in the frame's client coordinates.
  CRect window;
  GetWindowRect(&window);
  tracker = EdgeRect();
  tracker.OffsetRect(window.TopLeft());
  frame->ScreenToClient(&tracker);
  startPoint = point;
  frame->ScreenToClient(&startPoint);
  lastPoint = startPoint;
  tracking = 1;
  // The press is a non-client message, but under capture the moves and the release come as client
  // messages, so OnMouseMove and OnLButtonUp carry the drag on.
  SetCapture();
  CClientDC dc(frame);
  dc.InvertRect(&tracker);
}

void CNcSizeDockBar::OnLButtonUp(UINT nFlags, CPoint point) {
  CFrameWnd* frame = GetDockingFrame();
  if (!tracking || !frame) {
    CDockBar::OnLButtonUp(nFlags, point);
    return;
  }
  tracking = 0;
  ReleaseCapture();
  {
    CClientDC dc(frame);
    dc.InvertRect(&tracker);
  }
  // The bar grows towards the frame's middle: right for the left bar, left for the right one.
  const int id = GetDlgCtrlID();
  const int moved = Vertical() ? lastPoint.x - startPoint.x : lastPoint.y - startPoint.y;
  // A right bar dragged from x 800 to 760 has moved -40 and grows by 40, so a thickness of 200
  // becomes 240.
  const int grow = id == (int)kNcSizeDockLeft || id == (int)kNcSizeDockTop ? moved : -moved;
  CRect avail;
  frame->GetClientRect(&avail);
  const int most = (Vertical() ? avail.Width() : avail.Height()) - margin;
  // The lower limit is applied last and so wins when the frame is too small for the upper one; the
  // edge stays wide enough to grab again.
  thickness = std::max(edgeWidth, std::min(thickness + grow, most));
  frame->RecalcLayout();
  // A new thickness here can change the room of the other dock bars, so their panels are placed
  // again; this one follows through its own WM_SIZE.
  for (CControlBar* bar : frame->m_listControlBars)
    if (auto* other = dynamic_cast<CNcSizeDockBar*>(bar); other && other != this) other->LayoutPanels();
}
