// Dragging the sizing panels: a panel's drag docks only into visible sizing dock bars that take
// it, takes back its saved extent there and leaves the maximised state; dropped elsewhere it
// floats in a small frame. CNcMiniDockFrameWnd is the small frame whose caption double click
// toggles the docking of a panel only (its caption click and border drags are the small
// frame's: a panel drags with its own dock context).
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcControlBar;
class CNcSizeDockBar;

class CNcDockContext : public CDockContext {
public:
  explicit CNcDockContext(CNcControlBar* pBar);
  CDockBar* GetDockBar(const CRect& rect, bool horz) override;
  void DockInto(CDockBar* pDock, const CRect& rect) override;
  void Float(CPoint topLeft, bool horz) override;

private:
  // Lays out the panels of a sizing dock bar after a panel came or went.
  static void Relayout(CNcSizeDockBar* pDock);
  void Placed();
  CNcControlBar* m_pPanel;
};

class CNcMiniDockFrameWnd : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CNcMiniDockFrameWnd)
protected:
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  DECLARE_MESSAGE_MAP()
};
