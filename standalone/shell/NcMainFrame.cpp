#include "standalone/shell/NcMainFrame.h"

#include "standalone/shell/DlgBarCmdView.h"
#include "standalone/shell/NcApp.h"

IMPLEMENT_DYNCREATE(CNcMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CNcMainFrame, CFrameWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CNcMainFrame::CNcMainFrame() = default;
CNcMainFrame::~CNcMainFrame() = default;

BOOL CNcMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!pContext || !splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  int cx = lpcs ? lpcs->cx : 0, cy = lpcs ? lpcs->cy : 0;
  if (!splitter.CreateView(0, 0, pContext->m_pNewViewClass, CSize(cx, cy - 200), pContext) ||
      !splitter.CreateView(1, 0, RUNTIME_CLASS(CDlgBarCmdView), CSize(cx, 100), pContext))
    return FALSE;
  splitterReady = 1;
  return TRUE;
}

void CNcMainFrame::OnSize(UINT nType, int cx, int cy) {
  CFrameWnd::OnSize(nType, cx, cy);
  if (!splitterReady) return;
  SizeRows(cy);
  splitter.RecalcLayout();
}

void CNcMainFrame::SizeRows(int clientHeight) {
  int cyCur = 0, cyMin0 = 0, cyMin1 = 0;
  splitter.GetRowInfo(0, cyCur, cyMin0);
  splitter.GetRowInfo(1, cyCur, cyMin1);
  if (clientHeight > 111) {
    splitter.SetRowInfo(0, clientHeight - 200, cyMin0);
    splitter.SetRowInfo(1, 90, cyMin1);
  } else {
    splitter.SetRowInfo(0, 1, cyMin0);
    splitter.SetRowInfo(1, 50, cyMin1);
  }
}
