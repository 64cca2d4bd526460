#include "standalone/shell/NcMainFrame.h"

#include "standalone/shell/NcApp.h"

IMPLEMENT_DYNCREATE(CNcMainFrame, CFrameWnd)

CNcMainFrame::CNcMainFrame() = default;

CNcMainFrame::~CNcMainFrame() {
  if (CNcApp* app = NcGetApp(); app && app->commandLine == &m_wndCommand) app->commandLine = nullptr;
}

BOOL CNcMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!CFrameWnd::OnCreateClient(lpcs, pContext)) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  rc.top = rc.bottom - kNcCommandLineHeight;
  if (!m_wndCommand.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc, this, kNcCommandLineId))
    return FALSE;
  if (CNcApp* app = NcGetApp()) app->commandLine = &m_wndCommand;
  return TRUE;
}

void CNcMainFrame::RecalcLayout(BOOL) {
  CRect rc;
  GetClientRect(&rc);
  CRect viewRc = rc, lineRc = rc;
  viewRc.bottom = std::max(rc.top, rc.bottom - kNcCommandLineHeight);
  lineRc.top = viewRc.bottom;
  if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) pane->MoveWindow(&viewRc);
  if (m_wndCommand.m_hWnd) m_wndCommand.MoveWindow(&lineRc);
}
