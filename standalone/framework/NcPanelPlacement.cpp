/*
 * Works out the lower right position for a panel and moves the panel there at its present size.
 */
#include "standalone/framework/NcPanelPlacement.h"



CPoint NcPanelLowerRight(const RECT& mainWnd, int panelWidth, int panelHeight) {
  // A 200 x 100 panel in a window with right 1000 and bottom 800 lands at (800, 645).
  return CPoint(mainWnd.right - panelWidth, mainWnd.bottom - panelHeight - 55);
}

void NcPlacePanelLowerRight(CWnd* panel, CWnd* mainWnd) {
  if (panel == nullptr || mainWnd == nullptr) return;
  RECT main{};
  mainWnd->GetWindowRect(&main);
  RECT own{};
  panel->GetWindowRect(&own);
  const int w = own.right - own.left;
  const int h = own.bottom - own.top;
  const CPoint at = NcPanelLowerRight(main, w, h);
  panel->MoveWindow(at.x, at.y, w, h, TRUE);
}
