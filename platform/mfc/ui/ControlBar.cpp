// Control bars, dock bars and the frame's layout of them.
#include "platform/mfc/ui/ControlBar.h"

#include <algorithm>
#include "platform/mfc/ui/DockContext.h"
#include "platform/mfc/ui/DocView.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

// ---- CControlBar ----

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CControlBar::OnLButtonDown(UINT, CPoint point) {
  // The context exists once EnableDocking has been called with a nonzero style; until then a press
  // gets the default handling.
  if (!m_pDockContext) {
    Default();
    return;
  }
  ClientToScreen(&point);
  m_pDockContext->StartDrag(point);
}

CControlBar::~CControlBar() {
  delete m_pDockContext;
  // The dock bar's slots and the frame's list hold plain pointers to this bar, so both must drop
  // it before its memory goes.
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  if (CFrameWnd* frame = GetDockingFrame()) std::erase(frame->m_listControlBars, this);
}

BOOL CControlBar::CreateBar(LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The low 16 bits are the bar's own CBRS_* flags, the high half is window style. CBRS_GRIPPER
  // lies in the high half, so it is carried over by itself and masked out of the window style,
  // where the same bit means WS_DLGFRAME.
  m_dwStyle = dwStyle & 0xFFFFu;
  m_dwStyle |= dwStyle & CBRS_GRIPPER;
  if (!CreateEx(0, lpszClassName, nullptr, (dwStyle & 0xFFFF0000u & ~CBRS_GRIPPER) | WS_CHILD, rect, pParentWnd, nID))
    return FALSE;
  // The frame's list is in creation order, which is also the order in which RecalcLayout gives out
  // the edges.
  if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) frame->m_listControlBars.push_back(this);
  return TRUE;
}

BOOL CControlBar::DestroyWindow() {
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  m_pDockBar = nullptr;
  // GetDockingFrame climbs the parent windows, so the bar leaves the list while its window still
  // exists.
  if (CFrameWnd* frame = GetDockingFrame()) std::erase(frame->m_listControlBars, this);
  return CWnd::DestroyWindow();
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  // A later call changes only the allowed sides: the first context is kept until the destructor,
  // even for a style of 0.
  if (!m_pDockContext && dwDockStyle) m_pDockContext = new CDockContext(this);
}

CFrameWnd* CControlBar::GetDockingFrame() const {
  // The small frame is tested first because it is a CFrameWnd too; the second test would return it
  // instead of its dock site.
  for (CWnd* p = GetParent(); p; p = p->GetParent()) {
    // A floating bar belongs to the frame that owns its small frame.
    if (auto* mini = dynamic_cast<CMiniDockFrameWnd*>(p)) return mini->m_pDockSite;
    if (auto* frame = dynamic_cast<CFrameWnd*>(p)) return frame;
  }
  return nullptr;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // 32767 means "as long as the edge"; RecalcLayout cuts it down to the room that is left.
  return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// The m_cx and m_cy borders are meant for a horizontal bar and turn with it: on a vertical one the
// top border lies at the left and the left border at the top. With the defaults (6, 0, 1, 1) and
// no CBRS_BORDER flags, (0, 0, 100, 30) becomes (6, 1, 100, 29) when horizontal, and (0, 0, 30,
// 100) becomes (1, 6, 29, 100) when vertical.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  const int border = 2;
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += border;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += border;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= border;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= border;
  if (bHorz) {
    rect.left += m_cxLeftBorder;
    rect.right -= m_cxRightBorder;
    rect.top += m_cyTopBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    rect.left += m_cyTopBorder;
    rect.right -= m_cyBottomBorder;
    rect.top += m_cxLeftBorder;
    rect.bottom -= m_cxRightBorder;
  }
}

// ---- CDockBar ----

CDockBar::~CDockBar() {
  // A bar's destructor follows m_pDockBar, so the pointer must not outlive this object.
  for (CControlBar* bar : m_arrBars)
    if (bar && bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // Without these margins only the CBRS_BORDER_* sides add to the size in CalcFixedLayout.
  m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
  return CreateBar("AfxControlBar", dwStyle | WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CDockBar::BarBorder(CControlBar*) const { return 2; }

int CDockBar::GetDockedCount() const {
  return (int)std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* b) { return b != nullptr; });
}

// Adds up row thicknesses until the centre falls inside a row. Take slots {null, A, B, null}, both
// bars 26 high, A at x -2 and B at x 80. A place with left 50 and centre y 10 lies in the row (10
// < 24) and gives 2, between A and B; centre y 30 is below it and gives 4 with newRow.
size_t CDockBar::InsertPosition(const CRect& rect, bool& newRow) const {
  bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  CPoint mid = rect.CenterPoint();
  size_t after = 0;
  int thickness = 0, total = 0;
  for (size_t i = 0; i < m_arrBars.size(); ++i) {
    if (CControlBar* bar = m_arrBars[i]) {
      if (!bar->IsVisible()) continue;
      CRect r;
      bar->GetWindowRect(&r);
      ScreenToClient(&r);
      thickness = std::max(thickness, (int)(horz ? r.Height() : r.Width()));
      if (horz ? rect.left > r.left : rect.top > r.top) after = i;
      continue;
    }
    if (i == 0) continue;  // the break before the first row
    // The rows overlap by the bars' borders.
    total += thickness - 2;
    thickness = 0;
    if ((horz ? mid.y : mid.x) < total) {
      newRow = false;
      return after + 1;
    }
    // A place that starts before all bars of the next row then goes right behind this break, as
    // that row's first bar.
    after = i;
  }
  newRow = true;
  return after + 1;
}

CFrameWnd* CDockBar::FloatingFrame() const { return m_bFloating ? dynamic_cast<CFrameWnd*>(GetParent()) : nullptr; }

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (!pBar) return;
  CDockBar* old = pBar->m_pDockBar;
  // The bar leaves its old slots first, even when it stays in this dock bar, so that the position
  // below is counted without it.
  if (old) old->RemoveControlBar(pBar);
  CRect rect;
  if (lpRect) {
    rect = *lpRect;
    ScreenToClient(&rect);
  }
  bool newRow = true;
  size_t pos = lpRect ? InsertPosition(rect, newRow) : m_arrBars.size();
  pos = std::min(pos, m_arrBars.size());
  // The break goes in first and the bar then at the same index, which puts the bar ahead of its
  // break: {null} with pos 1 becomes {null, bar, null}.
  if (newRow) m_arrBars.insert(m_arrBars.begin() + (std::ptrdiff_t)pos, nullptr);
  m_arrBars.insert(m_arrBars.begin() + (std::ptrdiff_t)pos, pBar);
  if (m_bFloating) pBar->m_dwStyle |= CBRS_FLOATING;  // the caller sets its orientation
  else pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY & ~CBRS_FLOATING) | (m_dwStyle & CBRS_ALIGN_ANY);
  pBar->m_pDockBar = this;
  // Must come before the emptied small frame is destroyed below, since that would destroy the
  // bar's window as its child.
  pBar->SetParent(this);
  // The rectangle is in this dock bar's client coordinates, so it fits only after SetParent. The
  // next layout reads the window's place from here.
  if (lpRect) pBar->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
  // A small frame left without bars goes.
  if (old && old != this && old->GetDockedCount() == 0)
    if (CFrameWnd* mini = old->FloatingFrame()) mini->DestroyWindow();
}

// Changes only the slots and the back pointer; the bar's window keeps its parent and nothing is
// laid out again.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar) {
  auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
  if (it == m_arrBars.end()) return FALSE;
  // Taking A out of {null, A, null, B, null} leaves two breaks side by side; the loop drops one,
  // giving {null, B, null}. It steps back after an erase so that the slot that moved up is checked
  // as well.
  m_arrBars.erase(it);
  // A row left empty goes with its break.
  for (size_t i = 1; i < m_arrBars.size(); ++i)
    if (!m_arrBars[i] && !m_arrBars[i - 1]) m_arrBars.erase(m_arrBars.begin() + (std::ptrdiff_t)i--);
  if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
  return TRUE;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // 1-2. The base size and the room to lay out in.
  CSize sizeFixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
  // RecalcLayout sets this rectangle just for its own call; at other times it is empty and the
  // parent's client area serves.
  CRect avail = m_rectLayout;
  if (avail.IsRectEmpty()) {
    if (CWnd* parent = GetParent()) parent->GetClientRect(&avail);
  }
  // 4. From the top left less the neighbours' overlap.
  CPoint pt(-2, -2);
  int thickness = 0;
  bool wrapped = false;
  int border = 2;
  // 5. Slot by slot: a bar is placed after its row's previous bar, a row break starts a new row.
  for (size_t nPos = 0; nPos < m_arrBars.size(); ++nPos) {
    CControlBar* pBar = m_arrBars[nPos];
    bool rowEnd = pBar == nullptr;
    if (pBar) {
      border = BarBorder(pBar);
      if (pBar->IsVisible()) {
        DWORD mode = 0;
        if ((pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (pBar->m_dwStyle & CBRS_FLOATING)) mode = LM_HORZ | LM_MRUWIDTH;
        else if (pBar->m_dwStyle & CBRS_ORIENT_HORZ) mode = LM_HORZ | LM_HORZDOCK;
        else mode = LM_VERTDOCK;
        CSize sizeBar = pBar->CalcDynamicLayout(-1, mode);
        CRect rect(pt, sizeBar);
        CRect rectBar;
        pBar->GetWindowRect(&rectBar);
        ScreenToClient(&rectBar);
        // Along the row (x for a horizontal dock bar, y for a vertical one).
        auto along = [&](CRect& r) -> LONG& { return bHorz ? r.left : r.top; };
        int extent = bHorz ? sizeBar.cx : sizeBar.cy;
        int room = bHorz ? avail.Width() : avail.Height();
        auto shift = [&](int d) { bHorz ? rect.OffsetRect(d, 0) : rect.OffsetRect(0, d); };
        if (!m_bFloating) {
          // A bar may stand further along than the packed position, which keeps a gap before it,
          // but not before pt. One that overruns the room is pulled back: with pt.x -2, length
          // 100, room 300 and the window at 250, it goes to 300 - 98 = 202.
          if (along(rectBar) > along(rect)) shift(along(rectBar) - along(rect));
          if (along(rect) + extent > room) shift(std::max(room - (extent - border), (int)(bHorz ? pt.x : pt.y)) - along(rect));
        }
        // Second visit to a bar that was just wrapped: it goes to the start of the new row, at
        // -border, and is not tested for wrapping again.
        if (wrapped) {
          wrapped = false;
          shift(-(along(rect) + border));
        } else if (along(rect) >= room - border && nPos > 0 && m_arrBars[nPos - 1] != nullptr) {
          // The bar would start beyond the room and is not the first of its row, so a break is put
          // before it. The next step of the loop meets the same bar again, one slot later.
          m_arrBars.insert(m_arrBars.begin() + (std::ptrdiff_t)nPos, nullptr);
          wrapped = true;
          rowEnd = true;
        }
        if (!rowEnd) {
          if (rect != rectBar) {
            // While m_bLayoutQuery is set the bars are only measured: no window moves and no
            // position is remembered.
            if (!m_bLayoutQuery && !(pBar->m_dwStyle & CBRS_FLOATING)) pBar->m_rectMRUDockPos = rect;
            if (!m_bLayoutQuery) pBar->MoveWindow(&rect);
          }
          if (bHorz) {
            // The next bar starts border pixels before this one's end, so that their edges
            // overlap: left -2 and width 100 give 96.
            pt.x = rect.left + sizeBar.cx - border;
            thickness = std::max(thickness, (int)sizeBar.cy);
          } else {
            pt.y = rect.top + sizeBar.cy - border;
            thickness = std::max(thickness, (int)sizeBar.cx);
          }
        }
      }
    }
    // The end of a row: the next row starts below (or right of) this one.
    if (rowEnd && thickness != 0) {
      if (bHorz) {
        // A row 26 high that starts at -2 puts the next one at 22. A row whose bars are all hidden
        // has thickness 0 and does not get here, so it takes no room.
        pt.y += thickness - border;
        sizeFixed.cx = std::max((int)sizeFixed.cx, (int)pt.x);
        sizeFixed.cy = std::max((int)sizeFixed.cy, (int)pt.y);
        pt.x = -border;
      } else {
        pt.x += thickness - border;
        sizeFixed.cx = std::max((int)sizeFixed.cx, (int)pt.x);
        sizeFixed.cy = std::max((int)sizeFixed.cy, (int)pt.y);
        pt.y = -border;
      }
      thickness = 0;
    }
  }
  // 7. The dock bar's own borders.
  CRect inside(0, 0, 0, 0);
  // Insetting an empty rectangle yields the margins as differences: with just CBRS_BORDER_BOTTOM,
  // inside.bottom is -2 and the height grows by 2. The stretched direction is left alone, and so
  // is a zero size, so an empty dock bar stays without thickness.
  CalcInsideRect(inside, bHorz);
  if (!(bStretch && bHorz) && sizeFixed.cx != 0) sizeFixed.cx += -inside.right + inside.left;
  if (!(bStretch && !bHorz) && sizeFixed.cy != 0) sizeFixed.cy += -inside.bottom + inside.top;
  return sizeFixed;
}

// ---- the frame's bars ----

namespace {
// The order matters twice: EnableDocking creates the bars in it, so top and bottom take the full
// width before left and right share the rest, and DockControlBar tries the sides in it.
const struct {
  UINT id;
  DWORD style;
} kDockBars[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

// A dock bar the frame made itself: deleted with its window.
class CFrameDockBar : public CDockBar {
 public:
  // The object must therefore come from new, and nobody may delete it once its window exists.
  void PostNcDestroy() override { delete this; }
};
}  // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
  for (const auto& d : kDockBars) {
    // Sides that have their dock bar already are skipped, so a further call can add sides.
    // CBRS_ALIGN_ANY keeps the border bits in the table from counting as a match.
    if (!(dwDockStyle & d.style & CBRS_ALIGN_ANY) || GetControlBar(d.id)) continue;
    auto* bar = new CFrameDockBar;
    if (!bar->Create(this, d.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, d.id)) delete bar;
  }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  if (!pBar) return;
  CDockBar* dock = nullptr;
  if (nDockBarID) {
    dock = dynamic_cast<CDockBar*>(GetControlBar(nDockBarID));
  } else {
    for (const auto& d : kDockBars)
      if ((pBar->m_dwDockStyle & d.style & CBRS_ALIGN_ANY) && (dock = dynamic_cast<CDockBar*>(GetControlBar(d.id))))
        break;
  }
  // Without a matching dock bar the bar stays where it was.
  if (!dock) return;
  dock->DockControlBar(pBar, lpRect);
  RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* bar : m_listControlBars)
    if (::IsWindow(bar->m_hWnd) && (UINT)bar->GetDlgCtrlID() == nID) return bar;
  return nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
  CRect rc;
  GetClientRect(&rc);
  // The bars in creation order, each along its edge of what is left.
  for (CControlBar* bar : std::vector<CControlBar*>(m_listControlBars)) {
    // A docked toolbar is a child of its dock bar and is placed by that bar's CalcFixedLayout, not
    // here.
    if (!::IsWindow(bar->m_hWnd) || bar->GetParent() != this || !bar->IsVisible()) continue;
    DWORD align = bar->m_dwStyle & CBRS_ALIGN_ANY;
    bool horz = (align & CBRS_ORIENT_HORZ) != 0;
    // Makes the dock bar wrap its rows by what earlier bars have left, not by the whole client
    // area.
    if (auto* dock = dynamic_cast<CDockBar*>(bar)) dock->m_rectLayout = rc;
    CSize size = bar->CalcFixedLayout(TRUE, horz);
    int cx = std::min((int)size.cx, (int)rc.Width()), cy = std::min((int)size.cy, (int)rc.Height());
    if (align & CBRS_ALIGN_TOP) {
      bar->MoveWindow(rc.left, rc.top, rc.Width(), cy);
      rc.top += cy;
    } else if (align & CBRS_ALIGN_BOTTOM) {
      bar->MoveWindow(rc.left, rc.bottom - cy, rc.Width(), cy);
      rc.bottom -= cy;
    } else if (align & CBRS_ALIGN_LEFT) {
      bar->MoveWindow(rc.left, rc.top, cx, rc.Height());
      rc.left += cx;
    } else if (align & CBRS_ALIGN_RIGHT) {
      bar->MoveWindow(rc.right - cx, rc.top, cx, rc.Height());
      rc.right -= cx;
    }
    if (auto* dock = dynamic_cast<CDockBar*>(bar)) dock->m_rectLayout.SetRectEmpty();
  }
  if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) pane->MoveWindow(&rc);
}
