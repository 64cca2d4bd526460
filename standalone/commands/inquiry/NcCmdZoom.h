// ZOOM: the rectangle dragged open between two clicks fills the view; the command stays for the
// next rectangle until a right click, Esc or an empty line.
#pragma once
#include "standalone/framework/NcCommand.h"

class CNcCmdZoom : public CNcCommand {
public:
  CNcCmdZoom(CNcDoc* pDocument, CNcCommandView* pView);

  int GetTrackFlag() override { return 0; }  // no object snap
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnDone(); }
  int OnCommandText(CString text) override;

  POINT firstCorner{0, 0};
  POINT currentCorner{0, 0};
  CAcGePoint2d firstWorld, secondWorld, centreWorld;
  double newScale = 0;
};
