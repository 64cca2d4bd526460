// CNcDockBar: the frame's dock bar for each edge. It lays out its docked bars in rows as the class
// library's dock bar does, but places toolbars edge to edge instead of overlapping their borders.
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcDockBar : public CDockBar {
  DECLARE_DYNAMIC(CNcDockBar)
public:
  CNcDockBar() : CDockBar(FALSE) {}
  void PostNcDestroy() override { delete this; }

protected:
  // 0 for a toolbar: the next one starts where it ends; 2 for any other bar.
  int BarBorder(CControlBar* pBar) const override;
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};
