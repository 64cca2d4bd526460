/*
 * Paints a push button from its own state instead of the control's. WM_PAINT packs the `pressed`
 * flag and the enabled state into a DRAWITEMSTRUCT for DrawItem, which fills the face, draws the
 * frame and leaves the icon or text to DrawContent. Mouse moves start a timer whose ticks draw the
 * raised frame once and take it away again when the cursor has left or the button goes down. The
 * system colours are cached in members, read at construction and again on WM_SYSCOLORCHANGE.
 */
#include "standalone/shell/frame/NcFlatButton.h"

namespace {
constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPeriod = 10;
}  // namespace

BEGIN_MESSAGE_MAP(CNcFlatButton, CButton)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
END_MESSAGE_MAP()

CNcFlatButton::CNcFlatButton() { ReadColours(); }

void CNcFlatButton::ReadColours() {
  highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  shadow = GetSysColor(COLOR_BTNSHADOW);
  darkShadow = GetSysColor(COLOR_3DDKSHADOW);
  face = GetSysColor(COLOR_BTNFACE);
  grayText = GetSysColor(COLOR_GRAYTEXT);
  buttonText = GetSysColor(COLOR_BTNTEXT);
}

LRESULT CNcFlatButton::OnSysColorChange(WPARAM, LPARAM) {
  ReadColours();
  return Default();
}

void CNcFlatButton::SetIcon(HICON hIcon, int width, int height) {
  iconWidth = width;
  iconHeight = height;
  icon = hIcon;
  // DrawContent draws from the handle and size stored above; the class never destroys the icon, so
  // its owner must keep it alive.
  CButton::SetIcon(hIcon);
}

void CNcFlatButton::OnPaint() {
  CPaintDC dc(this);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = (UINT)GetDlgCtrlID();
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (pressed ? ODS_SELECTED : 0) | (IsWindowEnabled() ? 0 : ODS_DISABLED);
  dis.hwndItem = m_hWnd;
  dis.hDC = dc.GetSafeHdc();
  GetClientRect(&dis.rcItem);
  DrawItem(&dis);
}

void CNcFlatButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* dc = CDC::FromHandle(lpDIS->hDC);
  if (!dc) return;
  itemState = (int)lpDIS->itemState;
  itemRect = lpDIS->rcItem;
  const bool selected = (itemState & ODS_SELECTED) != 0;
  dc->FillSolidRect(&itemRect, face);
  if (flat) {
    if (selected) dc->Draw3dRect(&itemRect, shadow, highlight);
    else dc->Draw3dRect(&itemRect, face, face);
  } else {
    CRect inner = itemRect;
    inner.DeflateRect(1, 1);
    if (selected) {
      dc->Draw3dRect(&itemRect, darkShadow, highlight);
      dc->Draw3dRect(&inner, shadow, face);
    } else {
      dc->Draw3dRect(&itemRect, highlight, darkShadow);
      dc->Draw3dRect(&inner, face, shadow);
    }
  }
  dc->SetBkMode(TRANSPARENT);
  DrawContent(dc, selected, (itemState & ODS_DISABLED) != 0);
}

void CNcFlatButton::DrawContent(CDC* pDC, bool selected, bool disabled) {
  CRect window;
  GetWindowRect(&window);
  if (icon) {
    // The window rectangle is in screen coordinates, so just its size is used: a 16-pixel icon in
    // a 24-pixel button starts at x = 4, or 5 while selected.
    int x = (window.Width() - iconWidth) / 2, y = (window.Height() - iconHeight) / 2;
    if (selected) ++x, ++y;
    DrawIconEx(pDC->GetSafeHdc(), x, y, icon, iconWidth, iconHeight, 0, nullptr, DI_NORMAL);
    return;
  }
  if (GetBitmap()) return;
  CString text;
  GetWindowText(text);
  CFont* old = pDC->SelectObject(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)));
  pDC->SetTextColor(disabled ? grayText : buttonText);
  CRect rect(0, 0, window.Width(), window.Height());
  pDC->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(old);
}

void CNcFlatButton::OnMouseMove(UINT, CPoint) {
  // Setting the same timer id again restarts it, so there is one timer however many moves arrive.
  SetTimer(kHoverTimer, kHoverPeriod);
  Default();
}

void CNcFlatButton::OnLButtonDown(UINT, CPoint) {
  pressed = 1;
  Invalidate();
  UpdateWindow();
  Default();
}

void CNcFlatButton::OnLButtonUp(UINT, CPoint) {
  // Cleared and repainted before the default handling, which sends the click: the button already
  // looks released while its command runs.
  pressed = 0;
  Invalidate();
  UpdateWindow();
  Default();
}

void CNcFlatButton::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) {
    Default();
    return;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  // Both are screen coordinates. The timer runs until this test ends it, since no leave message is
  // handled.
  if (pressed || !window.PtInRect(cursor)) {
    KillTimer(kHoverTimer);
    if (hoverDrawn) {
      Invalidate();
      UpdateWindow();
    }
    hoverDrawn = false;
    return;
  }
  // hoverDrawn keeps the frame from being redrawn on every tick; a classic button gets no hover
  // frame.
  if (flat && !hoverDrawn) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, face);
    dc.SetBkMode(TRANSPARENT);
    DrawContent(&dc, false, !IsWindowEnabled());
    dc.Draw3dRect(&client, highlight, shadow);
    hoverDrawn = true;
  }
}
