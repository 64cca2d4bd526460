/*
 * Divides one window into a grid of child panes and keeps them placed as the window changes size.
 * CreateStatic fixes the number of rows and columns and must come before CreateView, which rejects
 * cells outside that grid. Ideal and minimum sizes are only stored when set; RecalcLayout, run on
 * each size message, turns them into current sizes through Distribute and moves the panes. Panes
 * are found by child window id, so no pointers to them are kept.
 */
#include "platform/mfc/ui/Splitter.h"

#include <algorithm>
#include "platform/mfc/ui/Dc.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  if (!pParentWnd || nRows < 1 || nCols < 1) return FALSE;
  // Filled before the window is created, so a size message sent during creation already finds rows
  // and columns.
  m_rows.assign((size_t)nRows, Info{});
  m_cols.assign((size_t)nCols, Info{});
  CRect rc;
  pParentWnd->GetClientRect(&rc);
  return CreateEx(0, "AfxSplitter", nullptr, dwStyle | WS_CHILD, rc, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext) {
  if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || !pViewClass) return FALSE;
  // The sizes belong to the whole row and column, so the last view created in a row decides its
  // height.
  m_rows[row].ideal = sizeInit.cy;
  m_cols[col].ideal = sizeInit.cx;
  CObject* obj = pViewClass->CreateObject();
  auto* wnd = dynamic_cast<CWnd*>(obj);
  if (!wnd) {
    delete obj;
    return FALSE;
  }
  CRect rc(0, 0, std::max(0, (int)sizeInit.cx), std::max(0, (int)sizeInit.cy));
  if (!wnd->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, (UINT)IdFromRowCol(row, col), pContext)) {
    delete wnd;
    return FALSE;
  }
  auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
  auto* view = dynamic_cast<CView*>(wnd);
  if (frame && view && !frame->GetActiveView()) frame->SetActiveView(view);
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const { return GetDlgItem(IdFromRowCol(row, col)); }

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
  if (row < 0 || row >= GetRowCount()) return;
  m_rows[row].ideal = cyIdeal;
  m_rows[row].min = cyMin;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
  cyCur = cyMin = 0;
  if (row < 0 || row >= GetRowCount()) return;
  cyCur = m_rows[row].current;
  cyMin = m_rows[row].min;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
  if (col < 0 || col >= GetColumnCount()) return;
  m_cols[col].ideal = cxIdeal;
  m_cols[col].min = cxMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
  cxCur = cxMin = 0;
  if (col < 0 || col >= GetColumnCount()) return;
  cxCur = m_cols[col].current;
  cxMin = m_cols[col].min;
}

// Hands out sizes from first to last, with the remainder going to the last. With an extent of 500
// and three entries the bars take 14, leaving 486; ideals of 100 and 600 then give 100, 386 and 0.
// The list must not be empty, because back() is used.
void CSplitterWnd::Distribute(std::vector<Info>& infos, int extent) {
  int left = std::max(0, extent - kBarSize * ((int)infos.size() - 1));
  for (size_t i = 0; i + 1 < infos.size(); ++i) {
    Info& info = infos[i];
    int want = info.ideal < info.min ? 0 : std::max(0, info.ideal);
    info.current = std::min(want, left);
    left -= info.current;
  }
  infos.back().current = left;
}

void CSplitterWnd::RecalcLayout() {
  if (m_rows.empty() || m_cols.empty()) return;
  CRect rc;
  GetClientRect(&rc);
  Distribute(m_rows, rc.Height());
  Distribute(m_cols, rc.Width());
  int y = 0;
  for (int r = 0; r < GetRowCount(); ++r) {
    int x = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
      // A cell without a view is skipped but keeps its space.
      if (CWnd* pane = GetPane(r, c)) pane->MoveWindow(x, y, m_cols[c].current, m_rows[r].current);
      x += m_cols[c].current + kBarSize;
    }
    y += m_rows[r].current + kBarSize;
  }
  Invalidate(FALSE);
}

void CSplitterWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CSplitterWnd::OnPaint() {
  // The bars between the panes: the panes cover the rest.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}
