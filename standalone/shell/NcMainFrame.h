// CNcMainFrame: the main window. A two-row splitter holds the drawing view above the command-line
// pane.
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CNcMainFrame)
public:
  CNcMainFrame();
  ~CNcMainFrame() override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

  CSplitterWnd splitter;
  INT splitterReady = 0;

protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  // The rows' ideal heights for a client height.
  void SizeRows(int clientHeight);
  DECLARE_MESSAGE_MAP()
};
