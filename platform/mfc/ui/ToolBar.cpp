/*
 * Implements a toolbar as a list of buttons in m_buttons, filled from a registered resource or by
 * insert messages. Layout works out where the buttons lie, and sizing, GetItemRect and OnPaint all
 * use it, so the picture and the reported rectangles agree. A separator is an entry whose image
 * field holds its width, with -1 for the standard one. CToolBarCtrl holds no buttons of its own
 * and sends messages to its bar instead. UserClickToolbar passes a click on to the docking frame
 * as WM_COMMAND, or as WM_NOTIFY for a drop-down arrow.
 */
#include "platform/mfc/ui/ToolBar.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include "platform/mfc/ui/CmdUI.h"
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/DocView.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(TB_DELETEBUTTON, OnDeleteButton)
  ON_MESSAGE(TB_INSERTBUTTON, OnInsertButton)
  ON_MESSAGE(TB_GETBUTTON, OnGetButton)
  ON_MESSAGE(TB_BUTTONCOUNT, OnButtonCount)
  ON_MESSAGE(TB_SETBUTTONSIZE, OnSetButtonSize)
  ON_MESSAGE(TB_SETBITMAPSIZE, OnSetBitmapSize)
END_MESSAGE_MAP()

namespace kes::ui {
namespace {
std::map<UINT, ToolbarResource>& Resources() {
  static std::map<UINT, ToolbarResource> r;
  return r;
}
}  // namespace

// A second registration under the same id replaces the first. Pointers from FindToolbarResource
// stay valid, as a map doesn't move its entries, but then show the new contents.
void RegisterToolbarResource(const ToolbarResource& r) { Resources()[r.id] = r; }

const ToolbarResource* FindToolbarResource(UINT id) {
  auto it = Resources().find(id);
  return it == Resources().end() ? nullptr : &it->second;
}

bool UserClickToolbar(HWND toolbar, UINT id, bool arrow, std::string* why) {
  auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(toolbar));
  auto fail = [&](const std::string& s) {
    if (why) *why = s;
    return false;
  };
  if (!bar) return fail("no such toolbar");
  int index = bar->CommandToIndex(id);
  // LoadToolBar gives separators id 0, so CommandToIndex can find one for 0; a separator can't be
  // clicked.
  if (index < 0 || id == 0) return fail("the toolbar has no button " + std::to_string(id));
  CFrameWnd* frame = bar->GetDockingFrame();
  if (!frame) return fail("the toolbar has no frame");
  if (arrow) {
    if (!(bar->GetButtonStyle(index) & TBSTYLE_DROPDOWN)) return fail("button " + std::to_string(id) + " has no arrow");
    NMTOOLBAR nm{};
    nm.hdr.hwndFrom = bar->m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)bar->GetDlgCtrlID();
    nm.hdr.code = TBN_DROPDOWN;
    nm.iItem = (int)id;
    bar->GetItemRect(index, &nm.rcButton);
    // nm lives on the stack and SendMessage returns after the handling, so a handler may use the
    // pointer only during the call.
    frame->SendMessage(WM_NOTIFY, (WPARAM)nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    return true;
  }
  // Asks the frame now instead of reading the stored TBBS_DISABLED, which is only as fresh as the
  // last update of the bar.
  if (!QueryCommandState(frame, id)) return fail("button " + std::to_string(id) + " is disabled");
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return true;
}
}  // namespace kes::ui

DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle) {
  DWORD old = m_dwExStyle;
  m_dwExStyle = dwExStyle;
  // The style decides whether arrows take up room, so the bar has to be drawn again; before the
  // window exists there is nothing to draw.
  if (m_pBar && ::IsWindow(m_pBar->m_hWnd)) m_pBar->Invalidate();
  return old;
}

CToolBar::CToolBar() { m_ctrl.m_pBar = this; }
CToolBar::~CToolBar() = default;

// Goes through the message map instead of reading m_buttons, so a derived bar that handles the
// message has its say.
int CToolBarCtrl::GetButtonCount() const { return m_pBar ? (int)m_pBar->SendMessage(TB_BUTTONCOUNT) : 0; }
BOOL CToolBarCtrl::GetButton(int nIndex, LPTBBUTTON lpButton) const {
  return m_pBar && (BOOL)m_pBar->SendMessage(TB_GETBUTTON, (WPARAM)nIndex, reinterpret_cast<LPARAM>(lpButton));
}
BOOL CToolBarCtrl::DeleteButton(int nIndex) {
  return m_pBar && (BOOL)m_pBar->SendMessage(TB_DELETEBUTTON, (WPARAM)nIndex);
}
BOOL CToolBarCtrl::InsertButton(int nIndex, LPTBBUTTON lpButton) {
  return m_pBar && (BOOL)m_pBar->SendMessage(TB_INSERTBUTTON, (WPARAM)nIndex, reinterpret_cast<LPARAM>(lpButton));
}

LRESULT CToolBar::OnButtonCount(WPARAM, LPARAM) { return GetCount(); }

LRESULT CToolBar::OnGetButton(WPARAM wParam, LPARAM lParam) {
  auto* out = reinterpret_cast<LPTBBUTTON>(lParam);
  int i = (int)wParam;
  if (!out || i < 0 || i >= GetCount()) return FALSE;
  // Enabled is the reverse of TBBS_DISABLED and goes into the state byte; the style byte holds
  // only the low 8 bits of the button's style.
  const Button& b = m_buttons[(size_t)i];
  *out = TBBUTTON{b.image, (int)b.id, (BYTE)((b.style & TBBS_DISABLED) ? 0 : TBSTATE_ENABLED), (BYTE)(b.style & 0xFF), 0, 0};
  return TRUE;
}

LRESULT CToolBar::OnDeleteButton(WPARAM wParam, LPARAM) {
  int i = (int)wParam;
  if (i < 0 || i >= GetCount()) return FALSE;
  m_buttons.erase(m_buttons.begin() + i);
  Invalidate();
  return TRUE;
}

LRESULT CToolBar::OnInsertButton(WPARAM wParam, LPARAM lParam) {
  auto* in = reinterpret_cast<LPTBBUTTON>(lParam);
  // An index past the end appends; a negative one is refused below.
  int i = std::min((int)wParam, GetCount());
  if (!in || i < 0) return FALSE;
  UINT style = in->fsStyle | ((in->fsState & TBSTATE_ENABLED) ? 0u : (UINT)TBBS_DISABLED);
  // A separator's image is its width (none: the standard width).
  m_buttons.insert(m_buttons.begin() + i, Button{(UINT)in->idCommand, style, (style & TBBS_SEPARATOR) && in->iBitmap <= 0 ? -1 : in->iBitmap});
  Invalidate();
  return TRUE;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  // The gripper's two ridges in OnPaint cover 2 to 4 and 5 to 7, so with a gripper the buttons
  // start at 8.
  m_cxLeftBorder = (dwStyle & CBRS_GRIPPER) ? 8 : 2;
  m_cxRightBorder = 2;
  m_cyTopBorder = m_cyBottomBorder = 2;
  return CreateBar("ToolbarWindow32", dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const kes::ui::ToolbarResource* r = kes::ui::FindToolbarResource(nIDResource);
  if (!r) return FALSE;
  m_nIDResource = nIDResource;
  m_sizeImage = CSize(r->imageWidth, r->imageHeight);
  m_buttons.clear();
  // Only real buttons use up an image: ids 100, 0, 101 get images 0, -1 and 1.
  int image = 0;
  for (size_t i = 0; i < r->count; ++i)
    m_buttons.push_back({r->buttons[i], r->buttons[i] ? TBBS_BUTTON : TBBS_SEPARATOR, r->buttons[i] ? image++ : -1});
  m_images.reset();
  CBitmap bitmap;
  // Pictures are optional: without a bitmap, or when the list can't be made, m_images stays null
  // and OnPaint draws bare faces. RGB(192, 192, 192) is the mask colour, left out when drawing.
  if (bitmap.LoadBitmap(nIDResource)) {
    m_images = std::make_unique<CImageList>();
    if (!m_images->Create(r->imageWidth, r->imageHeight, ILC_COLOR24 | ILC_MASK, 0, 0) ||
        m_images->Add(&bitmap, RGB(192, 192, 192)) < 0)
      m_images.reset();
  }
  Invalidate();
  return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  // The image size has to go first, because OnSetButtonSize reads m_sizeImage for its lower bound.
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

LRESULT CToolBar::OnSetBitmapSize(WPARAM, LPARAM lParam) {
  m_sizeImage = CSize(LOWORD(lParam), HIWORD(lParam));
  Invalidate();
  return TRUE;
}

LRESULT CToolBar::OnSetButtonSize(WPARAM, LPARAM lParam) {
  CSize size(LOWORD(lParam), HIWORD(lParam));
  // A button is at least 7 larger than the image each way: with a 16 x 15 image, a request for 20
  // x 20 gives 23 x 22.
  m_sizeButton = CSize(std::max<LONG>(size.cx, m_sizeImage.cx + 7), std::max<LONG>(size.cy, m_sizeImage.cy + 7));
  Invalidate();
  return TRUE;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Button& b = m_buttons[(size_t)nIndex];
  b.id = nID;
  b.style = nStyle;
  b.image = (nStyle & TBBS_SEPARATOR) && iImage <= 0 ? -1 : iImage;
  Invalidate();
}

int CToolBar::SeparatorWidth(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount() || !(m_buttons[(size_t)nIndex].style & TBBS_SEPARATOR)) return 0;
  return m_buttons[(size_t)nIndex].image > 0 ? m_buttons[(size_t)nIndex].image : kSeparatorWidth;
}

UINT CToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[(size_t)nIndex].id : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_buttons[(size_t)i].id == nIDFind) return i;
  return -1;
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[(size_t)nIndex].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  m_buttons[(size_t)nIndex].style = nStyle;
  Invalidate();
}

// Places the buttons one after the other, along x when horizontal and along y when not, and
// returns the whole bar's size. rects gets one entry per button, separators included, so its
// indexes match m_buttons; null asks for the size alone. With borders of 2, 23 x 22 buttons and an
// 8 wide separator between two of them, the x ranges are 2 to 25, 25 to 33 and 33 to 56, and the
// size is 58 x 26.
CSize CToolBar::Layout(bool horizontal, std::vector<CRect>* rects) const {
  CSize button = GetButtonSize();
  bool arrows = (m_ctrl.GetExtendedStyle() & TBSTYLE_EX_DRAWDDARROWS) != 0;
  int pos = m_cxLeftBorder, across = m_cyTopBorder, thickness = (int)(horizontal ? button.cy : button.cx);
  for (const Button& b : m_buttons) {
    int extent = (b.style & TBBS_SEPARATOR) ? (b.image > 0 ? b.image : kSeparatorWidth)
                 : (int)(horizontal ? button.cx : button.cy) + (arrows && (b.style & TBSTYLE_DROPDOWN) && horizontal ? kArrowWidth : 0);
    if (!horizontal && !(b.style & TBBS_SEPARATOR) && arrows && (b.style & TBSTYLE_DROPDOWN))
      thickness = std::max(thickness, (int)button.cx + kArrowWidth);
    if (rects)
      rects->push_back(horizontal ? CRect(pos, across, pos + extent, across + (int)button.cy)
                                  : CRect(across, pos, across + (int)button.cx, pos + extent));
    pos += extent;
  }
  pos += m_cxRightBorder;
  int width = across + thickness + m_cyBottomBorder;
  return horizontal ? CSize(pos, width) : CSize(width, pos);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect) return;
  *lpRect = CRect(0, 0, 0, 0);
  if (nIndex < 0 || nIndex >= GetCount()) return;
  std::vector<CRect> rects;
  // Each position depends on the buttons before it, so the whole bar is laid out to get one
  // rectangle.
  Layout(IsHorizontal(), &rects);
  *lpRect = rects[(size_t)nIndex];
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz) { return Layout(bHorz != 0, nullptr); }

CSize CToolBar::CalcDynamicLayout(int, DWORD nMode) { return Layout((nMode & LM_HORZ) != 0, nullptr); }

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget) return;
  bool changed = false;
  for (Button& b : m_buttons) {
    if (b.style & TBBS_SEPARATOR) continue;
    CCmdUI ui;
    ui.m_nID = b.id;
    ui.m_pOther = nullptr;
    ui.DoUpdate(pTarget, bDisableIfNoHndler);
    // Clears both state bits and sets them from the target's answer, keeping the rest of the
    // style; an m_nCheck other than 0 counts as checked.
    UINT style = (b.style & ~(UINT)(TBBS_DISABLED | TBBS_CHECKED)) | (ui.m_bEnabled ? 0u : (UINT)TBBS_DISABLED) |
                 (ui.m_nCheck ? (UINT)TBBS_CHECKED : 0u);
    if (style != b.style) {
      b.style = style;
      changed = true;
    }
  }
  // Redraws only on a real change, so repeated updates don't repaint the bar for nothing.
  if (changed) Invalidate(FALSE);
}

void CToolBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  bool horizontal = IsHorizontal();
  if (m_dwStyle & CBRS_GRIPPER) {
    // Two ridges along the leading edge.
    for (int i = 0; i < 2; ++i) {
      CRect g = horizontal ? CRect(2 + 3 * i, 2, 4 + 3 * i, client.bottom - 2) : CRect(2, 2 + 3 * i, client.right - 2, 4 + 3 * i);
      dc.Draw3dRect(&g, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
  }
  std::vector<CRect> rects;
  Layout(horizontal, &rects);
  CFrameWnd* frame = GetDockingFrame();
  dc.SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const Button& b = m_buttons[i];
    CRect r = rects[i];
    if (b.style & TBBS_SEPARATOR) {
      CPoint mid = r.CenterPoint();
      if (horizontal) dc.Draw3dRect(mid.x - 1, r.top + 2, 2, r.Height() - 4, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      else dc.Draw3dRect(r.left + 2, mid.y - 1, r.Width() - 4, 2, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      continue;
    }
    bool enabled = !frame || kes::ui::QueryCommandState(frame, b.id);
    // The face leaves out the arrow strip, which Layout adds to the width of r; the difference is
    // tested below.
    CRect face(r.left, r.top, r.left + (int)GetButtonSize().cx, r.top + (int)GetButtonSize().cy);
    dc.Draw3dRect(&face, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // The button's image centred on its face; a disabled one is washed out with the face colour.
    if (m_images && b.image >= 0 && b.image < m_images->GetImageCount()) {
      CPoint at(face.left + (face.Width() - (int)m_sizeImage.cx) / 2, face.top + (face.Height() - (int)m_sizeImage.cy) / 2);
      m_images->Draw(&dc, b.image, at, ILD_TRANSPARENT);
      if (!enabled) {
        cairo_t* cr = dc.GetCairo();
        COLORREF f = GetSysColor(COLOR_BTNFACE);
        cairo_save(cr);
        // An alpha of 0.6 leaves 40 percent of the image showing through.
        cairo_set_source_rgba(cr, GetRValue(f) / 255.0, GetGValue(f) / 255.0, GetBValue(f) / 255.0, 0.6);
        cairo_rectangle(cr, at.x, at.y, m_sizeImage.cx, m_sizeImage.cy);
        cairo_fill(cr);
        cairo_restore(cr);
      }
    }
    if (r.Width() > face.Width()) {
      // The drop-down arrow: a small triangle pointing down.
      CPoint mid((face.right + r.right) / 2, r.CenterPoint().y);
      // Rows of 5, 3 and 1 pixels, each starting one pixel further right.
      for (int row = 0; row < 3; ++row)
        dc.FillSolidRect(mid.x - 2 + row, mid.y - 1 + row, 5 - 2 * row, 1, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
  }
}
