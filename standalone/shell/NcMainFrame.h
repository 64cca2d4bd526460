// The main frame: the view above the command line. Its menus, toolbars, status bar and dock bars
// are not built yet.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/shell/NcEditCommand.h"

constexpr UINT kNcCommandLineId = 0xE901;
constexpr int kNcCommandLineHeight = 24;

class CNcMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CNcMainFrame)
public:
  CNcMainFrame();
  ~CNcMainFrame() override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;

  CNcEditCommand m_wndCommand;
};
