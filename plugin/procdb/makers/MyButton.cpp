/*
 * Runs a picture button as a small state machine. Mouse handlers and the setters choose m_nState
 * and invalidate the window; DrawItem then paints that state's picture and records it in
 * m_nLastDrawnState, which the mouse handlers compare against to avoid needless repaints.
 * Set_ImagePath supplies the pictures and all sizes. Title mode has to be set before it, because
 * the mode decides which pictures are loaded.
 */
#include "plugin/procdb/makers/MyButton.h"

namespace {
// Indexed by State, so the order must follow that enum.
constexpr const char* kSuffix[CMyButton::kStateCount] = {"_normal.png",         "_normal_hover.png", "_pressed.png",
                                                          "_pressed_hover.png", "_disable.png",      "_title.png"};
}

IMPLEMENT_DYNAMIC(CMyButton, CButton)

BEGIN_MESSAGE_MAP(CMyButton, CButton)
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMyButton::~CMyButton() {
  for (Gdiplus::Image*& image : m_pImages) {
    delete image;
    image = nullptr;
  }
}

void CMyButton::PreSubclassWindow() {
  // The button type is a number within BS_TYPEMASK, not a set of flags, so the old type is cleared
  // first. Without BS_OWNERDRAW DrawItem would not be called.
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CMyButton::Set_ImagePath(const std::string& basePath) {
  const int first = m_bTitleMode ? kTitle : kNormal, last = m_bTitleMode ? kTitle : kDisabled;
  for (int s = first; s <= last; ++s) {
    // Frees the picture of an earlier call, so the path can be changed later.
    delete m_pImages[s];
    m_pImages[s] = new Gdiplus::Image((basePath + kSuffix[s]).c_str(), FALSE);
  }
  // A picture that did not load is an image in an error state: size 0, nothing drawn.
  const Gdiplus::Image* sizing = m_pImages[m_bTitleMode ? kTitle : kNormal];
  m_nPicWidth = m_nDrawWidth = static_cast<int>(sizing->GetWidth());
  m_nPicHeight = m_nDrawHeight = static_cast<int>(sizing->GetHeight());
  // Without a window only the pictures and sizes are set; the button is not resized and m_rcParent
  // is not filled.
  if (!m_hWnd) return;
  GetWindowRect(&m_rcParent);
  // Kept in the parent's client coordinates, because OnEraseBkgnd uses it as the source position
  // in the parent's DC. It is taken only here.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&m_rcParent);
  m_rcParent.right = m_rcParent.left + m_nPicWidth;
  m_rcParent.bottom = m_rcParent.top + m_nPicHeight;
  SetWindowPos(nullptr, 0, 0, m_nPicWidth, m_nPicHeight, SWP_NOMOVE | SWP_NOZORDER);
}

void CMyButton::Set_TitleMode() {
  if (m_bTitleMode) return;
  m_bTitleMode = 1;
  m_bEnabled = 1;
  m_bHovering = 0;
  m_bToggled = 0;
  m_nState = kTitle;
  if (m_hWnd) Repaint();
}

void CMyButton::Set_Toggled(bool toggled) {
  if (m_bTitleMode || !m_bEnabled || (m_bToggled != 0) == toggled) return;
  m_bToggled = toggled ? 1 : 0;
  if (toggled) m_nState = m_bHovering ? kPressedHover : kPressed;
  else m_nState = m_bHovering ? kNormalHover : kNormal;
  if (m_hWnd) Repaint();
}

void CMyButton::Enable_Button(bool enable) {
  if (m_bTitleMode || (m_bEnabled != 0) == enable) return;
  m_bEnabled = enable ? 1 : 0;
  // Any real change of the enabled state also drops the toggle: a pressed button that is disabled
  // and enabled again comes back as normal.
  m_bHovering = 0;
  m_bToggled = 0;
  m_nState = enable ? kNormal : kDisabled;
  if (m_hWnd) Repaint();
}

void CMyButton::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bEnabled && !m_bTitleMode) {
    // Windows ends the tracking once it has reported a hover or a leave, so each move requests it
    // again. The last member is the hover time, 1 ms, which makes the hover picture appear almost
    // at once.
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
    m_bHovering = ::TrackMouseEvent(&tme);
  }
  CButton::OnMouseMove(nFlags, point);
}

void CMyButton::OnMouseHover(UINT, CPoint) {
  if (m_bTitleMode || !m_bEnabled) return;
  m_bHovering = 1;
  m_nState = m_bToggled ? kPressedHover : kNormalHover;
  RepaintIfChanged();
  m_bButtonDown = 0;
}

void CMyButton::OnMouseLeave() {
  if (m_bTitleMode || !m_bEnabled) return;
  m_nState = m_bToggled ? kPressed : kNormal;
  RepaintIfChanged();
  m_bHovering = 0;
  // A press is forgotten when the pointer leaves, so a later release does not toggle the button.
  m_bButtonDown = 0;
}

void CMyButton::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bButtonDown = 1;
  CButton::OnLButtonDown(nFlags, point);
}

void CMyButton::OnLButtonUp(UINT nFlags, CPoint point) {
  // Only a release that follows a press on this button counts as a click. The new state is a hover
  // one, since the pointer is still over the button.
  if (!m_bTitleMode && m_bEnabled && m_bButtonDown && point.x <= m_nDrawWidth && point.y <= m_nDrawHeight) {
    m_bButtonDown = 0;
    if (m_bToggled) {
      m_bToggled = 0;
      m_nState = kNormalHover;
    } else {
      m_bToggled = 1;
      m_nState = kPressedHover;
    }
    RepaintIfChanged();
    SetFocus();
  }
  CButton::OnLButtonUp(nFlags, point);
}

// TRUE ends the handling of the message, so the cursor stays as it is.
BOOL CMyButton::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

BOOL CMyButton::OnEraseBkgnd(CDC* pDC) {
  CWnd* parent = GetParent();
  if (!pDC || !parent) return TRUE;
  CDC* parentDC = parent->GetDC();
  if (parentDC) {
    // Copies what the parent shows at the button's place instead of filling with a brush; TRUE
    // then tells Windows that the erasing is done.
    pDC->BitBlt(0, 0, m_rcParent.Width(), m_rcParent.Height(), parentDC, m_rcParent.left, m_rcParent.top, SRCCOPY);
    parent->ReleaseDC(parentDC);
  }
  return TRUE;
}

void CMyButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (m_nState == m_nLastDrawnState || !lpDrawItemStruct) return;
  CDC* itemDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CDC memDC;
  // The picture is composed in a memory bitmap and copied to the screen in one step, which avoids
  // flicker. The inner block destroys the Graphics object before its DC is taken apart.
  memDC.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(itemDC, m_nPicWidth, m_nPicHeight);
  CBitmap* old = memDC.SelectObject(&bitmap);
  {
    Gdiplus::Graphics graphics(memDC.GetSafeHdc());
    if (Gdiplus::Image* image = m_pImages[m_nState])
      graphics.DrawImage(image, Gdiplus::Rect(0, 0, m_nPicWidth, m_nPicHeight), 0, 0, m_nDrawWidth, m_nDrawHeight,
                         Gdiplus::UnitPixel);
  }
  if (itemDC) itemDC->BitBlt(0, 0, m_nPicWidth, m_nPicHeight, &memDC, 0, 0, SRCCOPY);
  // The old bitmap goes back first, as GDI objects must not be deleted while selected into a DC.
  memDC.SelectObject(old);
  bitmap.DeleteObject();
  memDC.DeleteDC();
  m_nLastDrawnState = m_nState;
}
