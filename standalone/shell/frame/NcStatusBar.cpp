/*
 * Paints the status bar off screen from one record per pane and relays mouse input to an owner
 * window. Create makes the window and then its panes, and SetIndicators starts every record
 * afresh. Each OnPaint passes panes 1 onwards through DrawPane and DrawText, which also move
 * scrolling text on by a pixel. While a pane is animated, a timer invalidates the bar, so painting
 * itself drives the motion. The constructor publishes the bar in a global pointer that pane
 * records use as the parent of their progress controls.
 */
#include "standalone/shell/frame/NcStatusBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNcStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CNcStatusBar, CStatusBar)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MBUTTONDOWN()
  ON_WM_MBUTTONUP()
END_MESSAGE_MAP()

CNcStatusBar::CNcStatusBar() { g_pNcStatusBar = this; }

// The records go first, because their destructors destroy progress windows that are children of
// this bar. The global pointer is cleared only if it still names this bar, so a bar constructed
// later stays registered.
CNcStatusBar::~CNcStatusBar() {
  m_panes.clear();
  if (g_pNcStatusBar == this) g_pNcStatusBar = nullptr;
}

BOOL CNcStatusBar::Create(CWnd* pOwner, const UINT* lpIDArray, int nIDCount, UINT nPane0Style) {
  m_pOwner = pOwner;
  // The order matters: indicators are set only once the window exists, and the style of pane 0 can
  // be changed only after the panes are there.
  if (!CStatusBar::Create(pOwner, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kNcStatusBarId) ||
      !SetIndicators(lpIDArray, nIDCount)) {
    AfxMessageBox("Unable to create Statusbar.", MB_OK);
    return FALSE;
  }
  ChangePaneStyle(0, nPane0Style);
  return TRUE;
}

BOOL CNcStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  BOOL ok = CStatusBar::SetIndicators(lpIDArray, nIDCount);
  // Clearing before resizing discards the old texts, colours and progress controls; resizing alone
  // would keep the records that still fit. A negative count gives no records.
  m_panes.clear();
  m_panes.resize((size_t)std::max(0, nIDCount));
  return ok;
}

// SetPaneInfo replaces id, style and width together, so the current values are read first and the
// two that must not change are written back.
UINT CNcStatusBar::ChangePaneStyle(int index, UINT style) {
  UINT id = 0, old = 0;
  int width = 0;
  GetPaneInfo(index, id, old, width);
  SetPaneInfo(index, id, style, width);
  return old;
}

int CNcStatusBar::ChangePaneWidth(int index, int width) {
  UINT id = 0, style = 0;
  int old = 0;
  GetPaneInfo(index, id, style, old);
  SetPaneInfo(index, id, style, width);
  return old;
}

// With a dialog as owner the point arrives in the dialog's client coordinates and is converted by
// way of the screen to the bar's own. A pane's right and bottom edges do not count as inside.
int CNcStatusBar::HitTestPane(CPoint point) const {
  if (m_pOwner && m_pOwner->IsKindOf(RUNTIME_CLASS(CDialog))) {
    m_pOwner->ClientToScreen(&point);
    ScreenToClient(&point);
  }
  for (int i = 0; i < GetCount(); ++i) {
    CRect r;
    GetItemRect(i, &r);
    if (r.PtInRect(point)) return i;
  }
  return -1;
}

// ---- painting ----

void CNcStatusBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  // 1. Off screen, on the button face.
  CDC dc;
  dc.CreateCompatibleDC(&paint);
  CBitmap bitmap;
  // At least one pixel each way, so that a bar of no width or height still gets a usable bitmap.
  bitmap.CreateCompatibleBitmap(&paint, std::max(1, (int)client.Width()), std::max(1, (int)client.Height()));
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  // 2. Panes 1 on; pane 0 belongs to the frame's messages.
  bool animated = false;
  // Bounded by both counts, since the loop indexes the library's panes and the records alike.
  for (int i = 1; i < GetCount() && i < GetPaneCount(); ++i) {
    CRect r;
    GetItemRect(i, &r);
    UINT style = GetPaneStyle(i);
    // Highlight at the top left makes a pane look raised, shadow there makes it look sunken;
    // SBPS_NOBORDERS leaves out the frame unless SBPS_POPOUT is set too.
    if (style & SBPS_POPOUT) dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    else if (!(style & SBPS_NOBORDERS)) dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    m_bPaintEnabled = (style & SBPS_DISABLED) == 0;
    r.DeflateRect(1, 1);
    dc.FillSolidRect(&r, m_panes[(size_t)i].backColor[m_bPaintEnabled ? 1 : 0]);
    // Saving and restoring confines the clip to this pane. Without it the clips would intersect
    // from pane to pane and the later panes would show nothing.
    dc.SaveDC();
    dc.IntersectClipRect(&r);
    if (DrawPane(dc, i, r, m_bPaintEnabled != 0)) animated = true;
    dc.RestoreDC(-1);
  }
  // The frame's message (fly-by help of the item under the pointer, else the idle text) in pane 0,
  // in that pane's font.
  if (GetCount() > 0 && GetPaneCount() > 0 && !GetPaneText(0).IsEmpty()) {
    CRect r;
    GetItemRect(0, &r);
    r.DeflateRect(3, 1);
    CFont font;
    font.CreateFontIndirect(&m_panes[0].font);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(GetPaneText(0), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc.SelectObject(oldFont);
  }
  // 3. A repaint timer while a pane moves.
  if (animated && !m_nTimer) m_nTimer = SetTimer(kNcStatusTimer, kNcStatusTimerPeriod);
  if (!animated && m_nTimer) {
    KillTimer(kNcStatusTimer);
    m_nTimer = 0;
  }
  // 4. The size grip, unless the frame is maximised.
  CWnd* parent = GetParent();
  if (!parent || !parent->IsZoomed()) DrawSizeGrip(dc, client);
  // 5. On screen.
  paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
  // The bitmap must be out of the device context before it is destroyed, which happens ahead of
  // the context's own destruction.
  dc.SelectObject(oldBitmap);
}

// Returns true when any bit of kNcPaneAnimated is set, which includes both scroll bits: mode
// 0x01100000 leaves 0x01000000, so the timer runs. A progress control is moved into place here, on
// each paint; inflating by one undoes the caller's deflation, so it also covers the pane's border.
bool CNcStatusBar::DrawPane(CDC& dc, int index, const CRect& rect, bool enabled) {
  CNcStatusPane& pane = m_panes[(size_t)index];
  DWORD mode = pane.GetMode();
  if (mode & kNcPaneProgress) {
    if (pane.progress) {
      CRect r = rect;
      r.InflateRect(1, 1);
      pane.progress->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOREDRAW);
    }
  } else if (!(mode & kNcPaneBitmap)) {
    // Bitmap panes name resources the program carries none of; they stay empty.
    DrawText(dc, index, pane, rect, enabled);
  }
  return (mode & kNcPaneAnimated) != 0;
}

void CNcStatusBar::DrawText(CDC& dc, int index, CNcStatusPane& pane, const CRect& rect, bool enabled) {
  CString text = pane.text[enabled ? 1 : 0];
  // The record's text for the state comes first, then the library's pane text; with neither,
  // nothing is drawn and the scroll offsets stay put.
  if (text.IsEmpty()) text = GetPaneText(index);
  if (text.IsEmpty()) return;
  DWORD mode = pane.GetMode();
  CFont font;
  font.CreateFontIndirect(&pane.font);
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetTextColor(pane.textColor[enabled ? 1 : 0]);
  dc.SetBkMode(TRANSPARENT);
  UINT format = mode & kNcPaneFormatMask;
  // Horizontal scrolling counts its offset from the left edge, so centred or right alignment would
  // shift the text.
  if (mode & kNcPaneScrollHorz) format &= ~(UINT)(DT_CENTER | DT_RIGHT);
  bool repeat = (mode & kNcPaneRepeat) != 0;
  if (repeat) text += "  ";
  CSize extent = dc.GetTextExtent(text);
  // One step of each scrolling direction: on by a pixel, back to the start past the extent.
  auto step = [](int& offset, int limit, int restart) {
    if (++offset > limit) offset = restart;
  };
  if (mode & kNcPaneScrollHorz) step(pane.scrollX, extent.cx, repeat ? 1 : -rect.Width());
  if (mode & kNcPaneScrollVert) step(pane.scrollY, extent.cy, repeat ? 1 : -rect.Height());
  CRect r = rect;
  // An axis that does not scroll ignores its stored offset, which may be left from an earlier
  // mode.
  r.OffsetRect(-pane.scrollX * ((mode & kNcPaneScrollHorz) ? 1 : 0), -pane.scrollY * ((mode & kNcPaneScrollVert) ? 1 : 0));
  if (!repeat) {
    dc.DrawText(text, &r, format);
  } else {
    // A step of 0 means a single copy on that axis; otherwise it is at least 1 so the loops
    // advance. In a pane 100 wide, a text 40 wide at offset 30 is drawn at -30, 10, 50 and 90.
    int stepX = (mode & kNcPaneScrollHorz) ? std::max(1, (int)extent.cx) : 0;
    int stepY = (mode & kNcPaneScrollVert) ? std::max(1, (int)extent.cy) : 0;
    for (int y = r.top; y < rect.bottom; y += stepY ? stepY : rect.Height() + 1) {
      for (int x = r.left; x < rect.right; x += stepX ? stepX : rect.Width() + 1) {
        // The cell is at least as large as the text, so the pane's clip region and not DrawText
        // cuts it off.
        CRect cell(x, y, x + std::max(rect.Width(), extent.cx), y + std::max(rect.Height(), extent.cy));
        dc.DrawText(text, &cell, format);
        if (!stepX) break;
      }
      if (!stepY) break;
    }
  }
  dc.SelectObject(oldFont);
}

void CNcStatusBar::DrawSizeGrip(CDC& dc, const CRect& client) {
  CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)), dark(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CPen* old = dc.SelectObject(&light);
  // Diagonals in groups of four: 1 is light, 2 is left out, 3 and 4 are dark, and so on up to a
  // last light one at 17.
  for (int i = 1; i <= 17; ++i) {
    if (i % 4 == 2) continue;
    dc.SelectObject(i % 4 == 1 ? &light : &dark);
    dc.MoveTo(client.right - i, client.bottom);
    dc.LineTo(client.right, client.bottom - i);
  }
  dc.SelectObject(old);
}

void CNcStatusBar::OnTimer(UINT_PTR nIDEvent) {
  // No erase is needed, as OnPaint copies a full image over the client area; erasing would add
  // flicker.
  if (nIDEvent == kNcStatusTimer) Invalidate(FALSE);
}

void CNcStatusBar::OnDestroy() {
  if (m_nTimer) KillTimer(kNcStatusTimer);
  m_nTimer = 0;
  CStatusBar::OnDestroy();
}

// ---- mouse ----

void CNcStatusBar::Forward(UINT message, UINT flags, CPoint point) {
  // SendMessage returns only after the owner has handled the input, so the owner acts before the
  // bar does. Going through short keeps negative coordinates: -5 travels as 0xFFFB and reads back
  // as -5.
  if (m_pOwner && ::IsWindow(m_pOwner->m_hWnd))
    m_pOwner->SendMessage(message, flags, MAKELPARAM((WORD)(short)point.x, (WORD)(short)point.y));
}

void CNcStatusBar::OnMouseMove(UINT f, CPoint p) { Forward(WM_MOUSEMOVE, f, p); Default(); }
void CNcStatusBar::OnLButtonDown(UINT f, CPoint p) { Forward(WM_LBUTTONDOWN, f, p); CStatusBar::OnLButtonDown(f, p); }
void CNcStatusBar::OnLButtonUp(UINT f, CPoint p) { Forward(WM_LBUTTONUP, f, p); Default(); }
void CNcStatusBar::OnLButtonDblClk(UINT f, CPoint p) { Forward(WM_LBUTTONDBLCLK, f, p); CStatusBar::OnLButtonDblClk(f, p); }
void CNcStatusBar::OnRButtonDown(UINT f, CPoint p) { Forward(WM_RBUTTONDOWN, f, p); Default(); }
void CNcStatusBar::OnRButtonUp(UINT f, CPoint p) { Forward(WM_RBUTTONUP, f, p); Default(); }
void CNcStatusBar::OnRButtonDblClk(UINT f, CPoint p) { Forward(WM_RBUTTONDBLCLK, f, p); Default(); }
void CNcStatusBar::OnMButtonDown(UINT f, CPoint p) { Forward(WM_MBUTTONDOWN, f, p); Default(); }
void CNcStatusBar::OnMButtonUp(UINT f, CPoint p) { Forward(WM_MBUTTONUP, f, p); Default(); }
