/*
 * Paints a toolbar in the flat look, seats child controls on wide separators and runs the Alt-drag
 * that moves, hands over or removes buttons. A drag runs from StartDrag through DragTo at mouse
 * moves to Drop and EndDrag; its state lies in g_drag, and the source toolbar drives it by holding
 * the capture. Buttons leave through the toolbar's delete message, so that OnDeleteButton can take
 * down the control that sits on one, or keep it during a move. Layout, painting and hit tests
 * share the rectangles that Layout works out.
 */
#include "standalone/shell/frame/ToolBarEx.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBarEx, CToolBar)

BEGIN_MESSAGE_MAP(CToolBarEx, CToolBar)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_KILLFOCUS()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_NCLBUTTONDOWN()
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
  ON_MESSAGE(TB_ADDBITMAP, OnAddBitmap)
  ON_MESSAGE(TB_SETBUTTONSIZE, OnSetSize)
  ON_MESSAGE(TB_SETBITMAPSIZE, OnSetSize)
  ON_MESSAGE(TB_DELETEBUTTON, OnDeleteButton)
END_MESSAGE_MAP()

namespace {
// One drag at a time in the whole program.
struct DragState {
  // The dragged button's position in `source`. Negative means that no drag is running; Dragging,
  // the mouse handlers and EndDrag go by this value.
  int index = -1;
  CToolBarEx* source = nullptr;
  CToolBarEx* target = nullptr;
  CPoint point;
  bool valid = false;
  HCURSOR moveCursor = nullptr, removeCursor = nullptr, previous = nullptr;
  // In client coordinates of markerWnd. `saved` holds the pixels the marker covers, and a null
  // markerWnd means there is nothing to put back.
  CRect marker;
  HWND markerWnd = nullptr;
  CBitmap saved;
};
DragState g_drag;

constexpr int kMarkerWidth = 6;

// A 32 x 32 drag cursor, hot spot (4, 2): an arrow, and below it a small button (move) or a
// cross (remove). AND plane 0 and XOR plane 0 make a black pixel; white pixels are AND 0, XOR 1.
HCURSOR MakeDragCursor(bool remove) {
  // 32 pixels at one bit each make 4 bytes a row. AND all ones with XOR all zeros lets the screen
  // show through until put() sets a pixel.
  std::vector<unsigned char> andPlane(32 * 4, 0xFF), xorPlane(32 * 4, 0x00);
  // The leftmost pixel is the top bit of its byte: x = 10, y = 3 falls in byte 3 * 4 + 1 = 13 with
  // the mask 0x80 >> 2 = 0x20.
  auto put = [&](int x, int y, bool white) {
    andPlane[(size_t)(y * 4 + x / 8)] &= (unsigned char)~(0x80 >> (x % 8));
    if (white) xorPlane[(size_t)(y * 4 + x / 8)] |= (unsigned char)(0x80 >> (x % 8));
  };
  // Row r is min(r, 10) + 1 pixels wide, starting at x = 4. Row 5 covers x 4 to 9, of which 5 to 8
  // are white; the last row is black throughout.
  for (int r = 0; r < 16; ++r)  // the arrow: outline black, inside white
    for (int c = 0; c <= std::min(r, 10); ++c) put(4 + c, 2 + r, c > 0 && c < std::min(r, 10) && r < 15);
  for (int i = 0; i < 9; ++i) {
    if (remove) {
      put(16 + i, 20 + i, false);
      put(24 - i, 20 + i, false);
    } else {
      put(16 + i, 20, false), put(16 + i, 28, false), put(16, 20 + i, false), put(24, 20 + i, false);
    }
  }
  return CreateCursor(nullptr, 4, 2, 32, 32, andPlane.data(), xorPlane.data());
}
}  // namespace

CToolBarEx::CToolBarEx() { ReadColours(); }

CToolBarEx::~CToolBarEx() {
  // Controls that are not owned stay with whoever passed them to SetControl.
  for (const Control& c : controls)
    if (c.owned) delete c.wnd;
  // The drag state outlives the toolbars, so it must not keep a pointer to one that is going away,
  // be it source or target.
  if (g_drag.source == this || g_drag.target == this) {
    g_drag.source = g_drag.target = nullptr;
    g_drag.index = -1;
  }
}

bool CToolBarEx::Dragging() { return g_drag.index >= 0; }

BOOL CToolBarEx::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  if (!CToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID)) return FALSE;
  // The low word is where the toolbar and common-control style bits lie. AltDragArmed and DragTo
  // look for CCS_ADJUSTABLE in the window style, so it has to be put there.
  ModifyStyle(0, dwCtrlStyle & 0xFFFFu);
  createStyle = GetStyle();
  ComputeOffsets();
  return TRUE;
}

// `face` is more than a background: OnPaint also uses it as the mask colour of the images, and
// AddBitmap fills empty space with it.
void CToolBarEx::ReadColours() {
  face = GetSysColor(COLOR_BTNFACE);
  highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  shadow = GetSysColor(COLOR_BTNSHADOW);
  light = GetSysColor(COLOR_3DLIGHT);
}

LRESULT CToolBarEx::OnSysColorChange(WPARAM, LPARAM) {
  ReadColours();
  Invalidate();
  return 0;
}

void CToolBarEx::ComputeOffsets() {
  CSize button = GetButtonSize();
  // Centres an image in its button: 16 x 15 in a button of 24 x 22 gives the offsets 4 and 3. Has
  // to run again whenever either size changes, which OnSetSize sees to.
  imageOffsetX = (button.cx - m_sizeImage.cx) / 2;
  imageOffsetY = (button.cy - m_sizeImage.cy) / 2;
}

CBitmap* CToolBarEx::Strip() {
  // A failed load leaves stripLoaded false, so the next call tries again. The result is null for a
  // toolbar without a resource to which no bitmap has been added.
  if (!stripLoaded && m_nIDResource) stripLoaded = strip.LoadMappedBitmap(m_nIDResource) != FALSE;
  return stripLoaded ? &strip : nullptr;
}

// Builds a new bitmap as wide as both together, copies the old strip to the left and the new
// images to the right of it, and puts the result in the strip's place. Existing image indices
// therefore stay valid. With 16-pixel images and an old strip 176 wide, the first new index is 11.
int CToolBarEx::AddBitmap(CBitmap* pBitmap) {
  BITMAP add{};
  if (!pBitmap || !pBitmap->GetBitmap(&add)) return -1;
  CBitmap* old = Strip();
  BITMAP have{};
  if (old) old->GetBitmap(&have);
  CBitmap combined;
  if (!combined.CreateCompatibleBitmap(nullptr, have.bmWidth + add.bmWidth, std::max<int>(have.bmHeight, add.bmHeight)))
    return -1;
  CDC dst, src;
  dst.CreateCompatibleDC(nullptr);
  src.CreateCompatibleDC(nullptr);
  CBitmap* oldDst = dst.SelectObject(&combined);
  // When the heights differ, the space below the shorter part keeps this colour, which OnPaint
  // masks out as transparent.
  dst.FillSolidRect(0, 0, have.bmWidth + add.bmWidth, std::max<int>(have.bmHeight, add.bmHeight), face);
  if (old) {
    CBitmap* oldSrc = src.SelectObject(old);
    dst.BitBlt(0, 0, have.bmWidth, have.bmHeight, &src, 0, 0, SRCCOPY);
    src.SelectObject(oldSrc);
  }
  CBitmap* oldSrc = src.SelectObject(pBitmap);
  dst.BitBlt(have.bmWidth, 0, add.bmWidth, add.bmHeight, &src, 0, 0, SRCCOPY);
  src.SelectObject(oldSrc);
  // A bitmap can be selected into one device context at a time, so it is released here before it
  // becomes the strip.
  dst.SelectObject(oldDst);
  strip.DeleteObject();
  strip.Attach(combined.Detach());
  stripLoaded = true;
  return m_sizeImage.cx > 0 ? have.bmWidth / m_sizeImage.cx : -1;
}

LRESULT CToolBarEx::OnAddBitmap(WPARAM, LPARAM lParam) {
  const auto* add = reinterpret_cast<const TBADDBITMAP*>(lParam);
  // Without a module handle, nID carries a bitmap handle, the one form taken here; a bitmap named
  // by module and resource is refused with -1.
  if (!add || add->hInst || !add->nID) return -1;
  return AddBitmap(CBitmap::FromHandle(reinterpret_cast<HBITMAP>(add->nID)));
}

LRESULT CToolBarEx::OnSetSize(WPARAM wParam, LPARAM lParam) {
  // One handler serves both messages because the image offsets depend on the button size and the
  // bitmap size alike.
  LRESULT r = GetCurrentMessage()->message == TB_SETBUTTONSIZE ? CToolBar::OnSetButtonSize(wParam, lParam)
                                                               : CToolBar::OnSetBitmapSize(wParam, lParam);
  ComputeOffsets();
  return r;
}

LRESULT CToolBarEx::OnDeleteButton(WPARAM wParam, LPARAM lParam) {
  if (!movingButton) {
    // The control is looked up before the base class deletes the button, while the index still
    // names it. An id of 0 has no control, as SetControl refuses it.
    const UINT id = GetItemID((int)wParam);
    for (auto it = controls.begin(); id && it != controls.end(); ++it) {
      // ControlAt also tests for a wide separator, so deleting an ordinary button with the same id
      // leaves the control alone.
      if (it->id != id || ControlAt((int)wParam) != it->wnd) continue;
      Control c = *it;
      // The entry leaves the list before the window is destroyed, since destroying it can send
      // messages back to this toolbar, and OnKillFocus walks the list. The copy `c` keeps the
      // pointer past the erase.
      controls.erase(it);
      if (::IsWindow(c.wnd->m_hWnd)) c.wnd->DestroyWindow();
      if (c.owned) delete c.wnd;
      break;
    }
  }
  LRESULT r = CToolBar::OnDeleteButton(wParam, lParam);
  // Buttons after the deleted one have shifted, and their controls must follow.
  PlaceControls();
  return r;
}

// Does nothing for a null control, a button without an id or a separator no wider than a plain
// one. The entry is kept by command id and not by index, so it stays right when buttons move; one
// id has one entry.
void CToolBarEx::SetControl(int index, CWnd* pControl, bool owned) {
  const UINT id = GetItemID(index);
  if (!pControl || !id || SeparatorWidth(index) <= kSeparatorWidth) return;
  std::erase_if(controls, [id](const Control& c) { return c.id == id; });
  controls.push_back({id, pControl, owned});
  if (pControl->GetParent() != this) pControl->SetParent(this);
  PlaceControls();
}

CWnd* CToolBarEx::ControlAt(int index) const {
  const UINT id = GetItemID(index);
  if (!id || SeparatorWidth(index) <= kSeparatorWidth) return nullptr;
  for (const Control& c : controls)
    if (c.id == id) return c.wnd;
  return nullptr;
}

// Looks up the current index of each control by its id, so it must run after a change that shifts
// buttons. Controls whose button is absent for the moment are passed over, and a control keeps its
// own size.
void CToolBarEx::PlaceControls() {
  for (const Control& c : controls) {
    const int index = CommandToIndex(c.id);
    if (index < 0 || !::IsWindow(c.wnd->m_hWnd)) continue;
    CRect button, own;
    GetItemRect(index, &button);
    c.wnd->GetWindowRect(&own);
    c.wnd->MoveWindow(button.left, button.top, own.Width(), own.Height());
    c.wnd->ShowWindow(SW_SHOW);
  }
}

bool CToolBarEx::TopLevelActive() const {
  CWnd* top = GetTopLevelParent();
  return top && top->IsWindowEnabled() && CWnd::GetActiveWindow() == top;
}

// Gives -1 on separators, so OnLButtonDown makes a second search for the wide ones that carry
// controls.
int CToolBarEx::HitButton(CPoint point) const {
  std::vector<CRect> rects;
  Layout(IsHorizontal(), &rects);
  for (size_t i = 0; i < rects.size(); ++i) {
    const Button& b = m_buttons[i];
    if (rects[i].PtInRect(point) && !(b.style & TBBS_SEPARATOR) && !(b.style & TBBS_DISABLED)) return (int)i;
  }
  return -1;
}

// Takes -1 and stale indices quietly, so callers can pass hotButton without testing it.
void CToolBarEx::InvalidateButton(int index) {
  if (index < 0 || index >= GetCount()) return;
  CRect r;
  GetItemRect(index, &r);
  InvalidateRect(&r);
}

void CToolBarEx::OnSize(UINT nType, int cx, int cy) {
  CToolBar::OnSize(nType, cx, cy);
  Invalidate();
  PlaceControls();
}

// The two layout methods add this room to the bar's size and OnNcCalcSize takes it off the client
// area again. They must agree, or the buttons get more or less space than the base class worked
// out.
CSize CToolBarEx::GripperRoom(bool horizontal) const {
  if (!flat) return CSize(0, 0);
  return horizontal ? CSize(kGripperRoomX, 0) : CSize(0, kGripperRoomY);
}

CSize CToolBarEx::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size = CToolBar::CalcFixedLayout(bStretch, bHorz);
  // 32767 stands for a side stretched as far as it will go and must not grow further. Otherwise a
  // horizontal bar of 200 x 28 becomes 204 x 28.
  if (size.cx < 32767 && size.cy < 32767) size += GripperRoom(bHorz != 0);
  return size;
}

CSize CToolBarEx::CalcDynamicLayout(int nLength, DWORD nMode) {
  CSize size = CToolBar::CalcDynamicLayout(nLength, nMode);
  if (size.cx < 32767 && size.cy < 32767) size += GripperRoom((nMode & LM_HORZ) != 0);
  return size;
}

void CToolBarEx::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
  const CSize room = GripperRoom(IsHorizontal());
  // On entry the rectangle is the window's, on return the client area. The min keeps left from
  // passing right when the window is narrower than the room.
  lpncsp->rgrc[0].left = std::min(lpncsp->rgrc[0].left + room.cx, lpncsp->rgrc[0].right);
  lpncsp->rgrc[0].top = std::min(lpncsp->rgrc[0].top + room.cy, lpncsp->rgrc[0].bottom);
}

void CToolBarEx::OnNcPaint() {
  if (!flat) return;
  // This device context starts at the window's corner and not the client area's, so `all` begins
  // at 0, 0.
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  const CRect all(0, 0, window.Width(), window.Height());
  const CSize room = GripperRoom(IsHorizontal());
  // The room beside the client area, then the gripper in it: a raised line along the bar's edge.
  if (room.cx) {
    dc.FillSolidRect(0, 0, room.cx, all.Height(), face);
    dc.Draw3dRect(1, 2, 3, std::max(0, all.Height() - 4), highlight, shadow);
  } else {
    dc.FillSolidRect(0, 0, all.Width(), room.cy, face);
    dc.Draw3dRect(2, 1, std::max(0, all.Width() - 4), 3, highlight, shadow);
  }
}

void CToolBarEx::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  // A press on the gripper drags the bar as a press on the bar itself does.
  if (m_pDockContext && !IsFloating()) {
    // Non-client messages carry screen coordinates, while OnLButtonDown expects client ones. The
    // CControlBar handler is called directly, past the toolbar handlers that would look for a
    // button under the point.
    ScreenToClient(&point);
    CControlBar::OnLButtonDown(MK_LBUTTON, point);
    return;
  }
  CToolBar::OnNcLButtonDown(nHitTest, point);
}

void CToolBarEx::OnPaint() {
  if (!flat) {
    CToolBar::OnPaint();
    return;
  }
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, face);
  // The image list is built from the strip for this paint only.
  CImageList images;
  CBitmap* bits = Strip();
  // Pixels of the colour `face` become the transparent mask. If the list cannot be built, the
  // buttons are still painted, without images.
  bool haveImages = bits && images.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR | ILC_MASK, 0, 0) &&
                    images.Add(bits, face) >= 0;
  const bool horizontal = IsHorizontal();
  std::vector<CRect> rects;
  Layout(horizontal, &rects);
  // The owner's answer for the whole bar decides whether it is asked about single items. An item
  // answered with CDRF_SKIPDEFAULT gets neither the drawing here nor the post-paint notice.
  const LRESULT whole = CustomDraw(CDDS_PREPAINT, dc, client, 0, 0);
  const bool itemNotes = (whole & CDRF_NOTIFYITEMDRAW) != 0;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const Button& b = m_buttons[i];
    CRect r = rects[i];
    const UINT state = (b.style & TBBS_DISABLED) ? (UINT)ODS_DISABLED : 0u;
    if (itemNotes && (CustomDraw(CDDS_ITEMPREPAINT, dc, r, b.id, state) & CDRF_SKIPDEFAULT)) continue;
    DrawButton(dc, i, r, haveImages ? &images : nullptr, horizontal);
    if (itemNotes) CustomDraw(CDDS_ITEMPOSTPAINT, dc, r, b.id, state);
  }
  CustomDraw(CDDS_POSTPAINT, dc, client, 0, 0);
}

LRESULT CToolBarEx::CustomDraw(DWORD stage, CDC& dc, const CRect& rect, UINT item, UINT state) {
  CWnd* owner = GetOwner();
  if (!owner) return CDRF_DODEFAULT;
  NMTBCUSTOMDRAW cd{};
  cd.nmcd.hdr.hwndFrom = m_hWnd;
  cd.nmcd.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
  cd.nmcd.hdr.code = NM_CUSTOMDRAW;
  cd.nmcd.dwDrawStage = stage;
  cd.nmcd.hdc = dc.GetSafeHdc();
  cd.nmcd.rc = rect;
  cd.nmcd.dwItemSpec = item;
  cd.nmcd.uItemState = state;
  return owner->SendMessage(WM_NOTIFY, cd.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd));
}

// Draws in layers: background, frame, half-tone, image, and last the grey screen of a disabled
// button, which has to lie over the image.
void CToolBarEx::DrawButton(CDC& dc, size_t i, const CRect& r, CImageList* images, bool horizontal) {
  const Button& b = m_buttons[i];
  if (b.style & TBBS_SEPARATOR) {
    CPoint mid = r.CenterPoint();
    // A two-pixel rectangle with shadow on one side and highlight on the other looks like a
    // groove. It runs across the direction of the bar.
    if (horizontal) dc.Draw3dRect(mid.x - 1, r.top + 2, 2, r.Height() - 4, shadow, highlight);
    else dc.Draw3dRect(r.left + 2, mid.y - 1, r.Width() - 4, 2, shadow, highlight);
    return;
  }
  const bool hot = (int)i == hotButton;
  const bool down = (b.style & TBBS_CHECKED) != 0;
  const bool enabled = !(b.style & TBBS_DISABLED);
  dc.FillSolidRect(&r, down && !hot ? light : face);
  if (!down) {
    if (hot && enabled) dc.Draw3dRect(&r, highlight, shadow);
  } else {
    dc.Draw3dRect(&r, shadow, highlight);
    if (!hot) {
      // Latched down away from the mouse: framed in face, filled with the half-tone pattern.
      CRect in = r;
      in.DeflateRect(1, 1);
      dc.Draw3dRect(&in, face, face);
      in.DeflateRect(1, 1);
      for (int y = in.top; y < in.bottom; ++y)
        for (int x = in.left; x < in.right; ++x) dc.SetPixel(x, y, ((x + y) & 1) ? highlight : face);
    }
  }
  // A button that is down has its image one pixel further right and lower, so that it looks
  // pressed in.
  const int shift = down ? 1 : 0;
  if (images && b.image >= 0)
    images->Draw(&dc, b.image, CPoint(r.left + imageOffsetX + shift, r.top + imageOffsetY + shift), ILD_TRANSPARENT);
  if (!enabled) {
    // Disabled: the button greyed over.
    CRect g = r;
    if (down) g.DeflateRect(1, 1);
    // Overwrites every second pixel with the face colour. The start shifts by one on odd rows,
    // which gives a chequered screen through which half of the image still shows.
    for (int y = g.top + 1; y < g.bottom - 1; ++y)
      for (int x = g.left + 1 + (y & 1); x < g.right - 1; x += 2) dc.SetPixel(x, y, face);
  }
}

void CToolBarEx::OnMouseMove(UINT nFlags, CPoint point) {
  // The source holds the capture, so moves reach it even when the mouse is over another window.
  // Screen coordinates are what DragTo needs to find that window.
  if (g_drag.index >= 0 && g_drag.source == this) {
    CPoint screen = point;
    ClientToScreen(&screen);
    DragTo(screen);
    return;
  }
  if (TopLevelActive()) {
    int hot = HitButton(point);
    if (hot != hotButton) {
      // Both the button that loses the frame and the one that gains it are repainted.
      InvalidateButton(hotButton);
      hotButton = hot;
      InvalidateButton(hotButton);
    }
    // Setting a timer with the same id starts its period afresh, so there is one timer however
    // often the mouse moves.
    hotTimer = SetTimer(kHotTimer, kHotPeriod);
  }
  CToolBar::OnMouseMove(nFlags, point);
}

void CToolBarEx::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHotTimer) {
    CToolBar::OnTimer(nIDEvent);
    return;
  }
  CPoint cursor;
  GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  // While the cursor is within the window the timer runs on and tests again at its next tick; once
  // outside, the frame is cleared and the timer stopped.
  if (window.PtInRect(cursor)) return;
  InvalidateButton(hotButton);
  hotButton = -1;
  KillTimer(kHotTimer);
  hotTimer = 0;
}

// The range test comes first because Drop asks about from - 1, which is -1 for the first button.
bool CToolBarEx::IsPlainSeparator(int index) const {
  return index >= 0 && index < GetCount() && (m_buttons[(size_t)index].style & TBBS_SEPARATOR) &&
         SeparatorWidth(index) <= kSeparatorWidth;
}

bool CToolBarEx::OwnerAllows(UINT code, int index, const TBBUTTON& button) {
  CWnd* owner = GetOwner();
  // Without an owner nothing may be changed. An owner that leaves the notification unanswered
  // gives 0, which also counts as a refusal.
  if (!owner) return false;
  NMTOOLBAR nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
  nm.hdr.code = code;
  nm.iItem = index;
  nm.tbButton = button;
  CString text = AfxFindStringResource((UINT)button.idCommand) ? AfxFindStringResource((UINT)button.idCommand) : "";
  // Points into the local string, so the text is valid for the owner during this call and no
  // longer.
  nm.pszText = const_cast<LPSTR>((LPCTSTR)text);
  nm.cchText = text.GetLength();
  return owner->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) != 0;
}

// Deletes from the end until the last item is a button or a control separator, since removing or
// moving the last button can leave several plain separators there.
void CToolBarEx::RemoveTrailingSeparators() {
  while (GetCount() > 0 && IsPlainSeparator(GetCount() - 1)) GetToolBarCtrl().DeleteButton(GetCount() - 1);
}

// For a horizontal bar with buttons 24 wide from x = 0, x = 30 lies left of the centre of button 1
// (36) and gives 1, while x = 40 gives 2. A point on no button gives GetCount(), so the drop
// appends.
int CToolBarEx::DropIndex(CPoint point) const {
  std::vector<CRect> rects;
  const bool horizontal = IsHorizontal();
  Layout(horizontal, &rects);
  for (size_t i = 0; i < rects.size(); ++i) {
    const CRect& r = rects[i];
    if (!r.PtInRect(point)) continue;
    bool secondHalf = horizontal ? point.x >= r.CenterPoint().x : point.y >= r.CenterPoint().y;
    return (int)i + (secondHalf ? 1 : 0);
  }
  return GetCount();
}

bool CToolBarEx::AltDragArmed() const {
  return (GetStyle() & CCS_ADJUSTABLE) && GetKeyState(VK_MENU) < 0 && g_drag.index < 0;
}

// The negative index of a missed hit is sorted out first; then the button data is read, as the
// owner's notification carries it.
bool CToolBarEx::StartDragIfAllowed(int index) {
  TBBUTTON button{};
  if (index < 0 || !GetToolBarCtrl().GetButton(index, &button) || !OwnerAllows(TBN_QUERYDELETE, index, button))
    return false;
  StartDrag(index);
  return true;
}

void CToolBarEx::OnLButtonDown(UINT nFlags, CPoint point) {
  if (AltDragArmed()) {
    // With Shift also held the press is swallowed: neither a drag nor a click follows.
    if (GetKeyState(VK_SHIFT) < 0) return;
    int index = HitButton(point);
    // A control separator is dragged like a button; plain separators stay.
    if (index < 0) {
      std::vector<CRect> rects;
      Layout(IsHorizontal(), &rects);
      for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].PtInRect(point) && SeparatorWidth((int)i) > kSeparatorWidth) index = (int)i;
    }
    // When no drag starts, the press is handled as an ordinary click.
    if (StartDragIfAllowed(index)) return;
  }
  CToolBar::OnLButtonDown(nFlags, point);
}

void CToolBarEx::OnKillFocus(CWnd* pNewWnd) {
  CToolBar::OnKillFocus(pNewWnd);
  // Alt pressed on one of the toolbar's own controls takes the focus from the toolbar: that
  // control's button is dragged as if the press had landed on the toolbar.
  if (!pNewWnd || !AltDragArmed() || GetKeyState(VK_SHIFT) < 0) return;
  for (const Control& c : controls)
    if (c.wnd == pNewWnd || c.wnd->IsChild(pNewWnd)) {
      StartDragIfAllowed(CommandToIndex(c.id));
      return;
    }
}

// Fills in the drag state before taking the capture and the focus, because the messages those
// calls send are judged by g_drag: with an index set, AltDragArmed refuses a second drag.
void CToolBarEx::StartDrag(int index) {
  altClick = true;
  g_drag.index = index;
  g_drag.source = this;
  g_drag.target = this;
  g_drag.valid = true;
  g_drag.moveCursor = MakeDragCursor(false);
  g_drag.removeCursor = MakeDragCursor(true);
  // The dragged button outlined by a two-pixel frame.
  CRect r;
  GetItemRect(index, &r);
  {
    CClientDC dc(this);
    dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
    r.DeflateRect(1, 1);
    dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
  }
  // The capture brings the coming moves and the release to this toolbar wherever the mouse goes.
  // The focus returns here from a control when the drag began in OnKillFocus.
  SetCapture();
  SetFocus();
  g_drag.previous = SetCursor(g_drag.moveCursor);
}

void CToolBarEx::DragTo(CPoint screen) {
  g_drag.point = screen;
  // The target: the CToolBarEx under the point (or an ancestor of the window there) that can be
  // customised and has the source's owner.
  CToolBarEx* target = nullptr;
  // Climbing the parents makes a point on a child control count as its toolbar. The first
  // CToolBarEx met ends the climb, suitable or not.
  for (CWnd* w = CWnd::FromHandle(WindowFromPoint(screen)); w; w = w->GetParent())
    if (auto* bar = dynamic_cast<CToolBarEx*>(w)) {
      if ((bar->GetStyle() & CCS_ADJUSTABLE) && bar->GetOwner() == GetOwner()) target = bar;
      break;
    }
  g_drag.target = target;
  g_drag.valid = target != nullptr;
  SetCursor(target ? g_drag.moveCursor : g_drag.removeCursor);
  // The old marker must go before the new one is drawn; otherwise the pixels saved for the new one
  // could contain parts of the old.
  EraseMarker();
  if (target) {
    CPoint client = screen;
    target->ScreenToClient(&client);
    DrawMarker(target, target->DropIndex(client));
  }
}

// Puts the marker on the left edge of the button at `index`, on the right edge of the last button
// when dropping at the end, or on the left edge of an empty toolbar.
void CToolBarEx::DrawMarker(CToolBarEx* target, int index) {
  CRect r;
  if (index < target->GetCount()) {
    target->GetItemRect(index, &r);
    r.right = r.left;
  } else if (target->GetCount() > 0) {
    target->GetItemRect(target->GetCount() - 1, &r);
    r.left = r.right;
  } else {
    target->GetClientRect(&r);
    r.right = r.left;
  }
  // Centred on the edge: an edge at x = 48 gives a marker from 45 to 51, whose upright covers the
  // pixels 47 and 48.
  CRect mark(r.left - kMarkerWidth / 2, r.top, r.left + kMarkerWidth / 2, r.bottom);
  CClientDC dc(target);
  // The picture under the marker is kept to be put back.
  CDC save;
  save.CreateCompatibleDC(&dc);
  g_drag.saved.DeleteObject();
  g_drag.saved.CreateCompatibleBitmap(&dc, mark.Width(), mark.Height());
  CBitmap* old = save.SelectObject(&g_drag.saved);
  save.BitBlt(0, 0, mark.Width(), mark.Height(), &dc, mark.left, mark.top, SRCCOPY);
  save.SelectObject(old);
  g_drag.marker = mark;
  g_drag.markerWnd = target->m_hWnd;
  // An I: two lines across the top and the bottom, two down the middle.
  const COLORREF black = RGB(0, 0, 0);
  dc.FillSolidRect(mark.left, mark.top, mark.Width(), 2, black);
  dc.FillSolidRect(mark.left, mark.bottom - 2, mark.Width(), 2, black);
  dc.FillSolidRect(mark.left + kMarkerWidth / 2 - 1, mark.top, 2, mark.Height(), black);
}

void CToolBarEx::EraseMarker() {
  if (!g_drag.markerWnd) return;
  // A permanent lookup finds just windows that still have their object. If the target has gone
  // meanwhile, the marker is simply forgotten.
  if (CWnd* w = CWnd::FromHandlePermanent(g_drag.markerWnd)) {
    CClientDC dc(w);
    CDC save;
    save.CreateCompatibleDC(&dc);
    CBitmap* old = save.SelectObject(&g_drag.saved);
    dc.BitBlt(g_drag.marker.left, g_drag.marker.top, g_drag.marker.Width(), g_drag.marker.Height(), &save, 0, 0, SRCCOPY);
    save.SelectObject(old);
  }
  g_drag.markerWnd = nullptr;
}

void CToolBarEx::OnLButtonUp(UINT nFlags, CPoint point) {
  if (g_drag.index >= 0 && g_drag.source == this) {
    CPoint screen = point;
    ClientToScreen(&screen);
    Drop(screen);
    return;
  }
  CToolBar::OnLButtonUp(nFlags, point);
}

void CToolBarEx::OnCaptureChanged(CWnd* pWnd) {
  // Losing the capture ends the drag without change.
  if (g_drag.index >= 0 && g_drag.source == this && pWnd != this) EndDrag();
}

// Off any suitable toolbar the button is removed, within this one it is moved or its separator
// changed, and on another it is handed over. The final DragTo settles the target for the exact
// point of release.
void CToolBarEx::Drop(CPoint screen) {
  DragTo(screen);
  const int from = g_drag.index;
  CToolBarEx* target = g_drag.target;
  TBBUTTON button{};
  // Read before anything is deleted, since the copy is what gets inserted again.
  GetToolBarCtrl().GetButton(from, &button);
  if (!target) {
    GetToolBarCtrl().DeleteButton(from);
    RemoveTrailingSeparators();
  } else if (target == this) {
    CPoint client = screen;
    ScreenToClient(&client);
    const int to = DropIndex(client);
    // A drop on the button's own right half, or the near half of the next one, puts a plain
    // separator in front of it unless it is first or has one already. A drop one position lower
    // takes that separator away. For button 3, a drop index of 4 inserts at 3, and 3 deletes the
    // separator at 2.
    if (to == from + 1) {
      TBBUTTON sep{-1, 0, TBSTATE_ENABLED, (BYTE)TBSTYLE_SEP, 0, 0};
      if (from > 0 && !IsPlainSeparator(from - 1) && OwnerAllows(TBN_QUERYINSERT, from, sep))
        GetToolBarCtrl().InsertButton(from, &sep);
    } else if (to == from) {
      TBBUTTON sep{};
      if (IsPlainSeparator(from - 1) && GetToolBarCtrl().GetButton(from - 1, &sep) &&
          OwnerAllows(TBN_QUERYDELETE, from - 1, sep))
        GetToolBarCtrl().DeleteButton(from - 1);
    } else {
      movingButton = true;  // a control on it moves with it
      GetToolBarCtrl().DeleteButton(from);
      movingButton = false;
      // Deleting shifts later positions down by one: button 1 dropped at 4 is inserted at 3, while
      // button 4 dropped at 1 goes in at 1.
      GetToolBarCtrl().InsertButton(to > from ? to - 1 : to, &button);
      RemoveTrailingSeparators();
      // The PlaceControls call inside the deletion passed over a moved control, because its id had
      // no button then.
      PlaceControls();
    }
  } else {
    CPoint client = screen;
    target->ScreenToClient(&client);
    const int to = target->DropIndex(client);
    // The target takes its copy first and the source deletes afterwards, so a refusal or a failed
    // insertion leaves the button where it was. By then the control has changed hands and the
    // deletion does not destroy it.
    if (target->OwnerAllows(TBN_QUERYINSERT, to, button) && target->TakeButton(this, from, to)) {
      GetToolBarCtrl().DeleteButton(from);
      RemoveTrailingSeparators();
      target->Invalidate();
      if (CFrameWnd* frame = target->GetDockingFrame()) frame->RecalcLayout();
    }
  }
  EndDrag();
}

bool CToolBarEx::TakeButton(CToolBarEx* source, int from, int index) {
  TBBUTTON button{};
  if (!source->GetToolBarCtrl().GetButton(from, &button)) return false;
  // In a separator iBitmap is the width and not an image index, so it is passed on untouched.
  if (!(button.fsStyle & TBSTYLE_SEP) && button.iBitmap >= 0) {
    // The image is copied into this toolbar's strip.
    CBitmap* src = source->Strip();
    if (!src) return false;
    CBitmap one;
    one.CreateCompatibleBitmap(nullptr, source->m_sizeImage.cx, source->m_sizeImage.cy);
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    CBitmap* oldA = a.SelectObject(src);
    CBitmap* oldB = b.SelectObject(&one);
    // Image n starts at n times the image width: number 3 of 16-pixel images is copied from x =
    // 48.
    b.BitBlt(0, 0, source->m_sizeImage.cx, source->m_sizeImage.cy, &a, button.iBitmap * source->m_sizeImage.cx, 0, SRCCOPY);
    // Both bitmaps are released here because AddBitmap selects `one` into a device context of its
    // own.
    a.SelectObject(oldA);
    b.SelectObject(oldB);
    button.iBitmap = AddBitmap(&one);
    if (button.iBitmap < 0) return false;
  }
  CWnd* control = source->ControlAt(from);
  if (!GetToolBarCtrl().InsertButton(index, &button)) return false;
  if (control) {
    // The control is handed over with its button.
    bool owned = false;
    // Taking the entry out of the source's list keeps its OnDeleteButton from destroying the
    // control. The ownership flag goes along to this toolbar's entry.
    std::erase_if(source->controls, [&](const Control& c) {
      if (c.wnd != control) return false;
      owned = c.owned;
      return true;
    });
    SetControl(index, control, owned);
  }
  return true;
}

void CToolBarEx::EndDrag() {
  if (g_drag.index < 0) return;
  CToolBarEx* source = g_drag.source;
  EraseMarker();
  // Cleared before the capture is released: ReleaseCapture sends OnCaptureChanged, which would
  // otherwise call EndDrag again from within.
  g_drag.index = -1;
  g_drag.source = g_drag.target = nullptr;
  if (CWnd::GetCapture() == source) ReleaseCapture();
  // The former cursor is put back first, since a cursor must not be destroyed while it is in use.
  SetCursor(g_drag.previous);
  DestroyCursor(g_drag.moveCursor);
  DestroyCursor(g_drag.removeCursor);
  g_drag.moveCursor = g_drag.removeCursor = nullptr;
  g_drag.saved.DeleteObject();
  if (source) {
    source->altClick = false;
    // Also wipes the outline that StartDrag drew straight onto the window.
    source->Invalidate();
    if (CFrameWnd* frame = source->GetDockingFrame()) frame->RecalcLayout();
  }
}
