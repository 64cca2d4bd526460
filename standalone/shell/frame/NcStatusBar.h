// CNcStatusBar: the status bar that draws its panes itself (each with its own font and colours per
// state, pane 0 left to the frame's messages) and passes mouse input on to its owner, which can
// ask which pane lies under a point.
#pragma once
#include <vector>

#include "platform/mfc/ui/ui.h"
#include "standalone/shell/frame/NcStatusPane.h"

constexpr UINT kNcStatusBarId = 59393;
constexpr UINT kNcStatusTimer = 20000;
constexpr UINT kNcStatusTimerPeriod = 100;

class CNcStatusBar : public CStatusBar {
  DECLARE_DYNAMIC(CNcStatusBar)
public:
  CNcStatusBar();
  ~CNcStatusBar() override;

  // Creates the bar along the owner's bottom edge with these panes; pane 0 gets the style.
  // Says "Unable to create Statusbar." and returns FALSE when that fails.
  BOOL Create(CWnd* pOwner, const UINT* lpIDArray, int nIDCount, UINT nPane0Style);
  // The class library's panes, then one pane record per indicator, all at their defaults.
  virtual BOOL SetIndicators(const UINT* lpIDArray, int nIDCount) override;
  CNcStatusPane& GetPane(int index) { return m_panes[(size_t)index]; }
  int GetPaneCount() const { return (int)m_panes.size(); }
  // Return the previous style or width.
  UINT ChangePaneStyle(int index, UINT style);
  int ChangePaneWidth(int index, int width);
  // The pane under a point of the bar (of the owner's client area when the owner is a dialog);
  // -1 when none.
  int HitTestPane(CPoint point) const;
  BOOL IsTimerRunning() const { return m_nTimer != 0; }

protected:
  // Draws a pane's content into its rectangle; true when the pane is animated.
  bool DrawPane(CDC& dc, int index, const CRect& rect, bool enabled);
  void DrawText(CDC& dc, int index, CNcStatusPane& pane, const CRect& rect, bool enabled);
  void DrawSizeGrip(CDC& dc, const CRect& client);
  // Mouse input goes on to the owner with the bar's client coordinates.
  void Forward(UINT message, UINT flags, CPoint point);

  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  std::vector<CNcStatusPane> m_panes;
  UINT_PTR m_nTimer = 0;
  BOOL m_bPaintEnabled = TRUE;
  CWnd* m_pOwner = nullptr;
};
