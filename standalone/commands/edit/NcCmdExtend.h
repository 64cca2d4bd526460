// EXTEND: a picked line or arc has one end dragged with the left button held: a line end slides
// along the line, an arc end along its circle. A right click puts the changed copy in place of the
// curve as one undo step and ends the command.
#pragma once
#include "standalone/commands/edit/NcSelectCommand.h"

class CAcGeCurve2d;

class CNcCmdExtend : public CNcSelectCommand {
public:
  CNcCmdExtend(CNcDoc* pDocument, CNcCommandView* pView);

  // The work copy, once a curve is picked.
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnLButtonUp(UINT nFlags, int x, int y) override;
  // The replacing commit: the work copy takes the curve's place.
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  int released = 0;                     // the button was let go after the pick
  CAcGeCurve2d* workCurve = nullptr;    // the work copy's geometry (owned by the work list)
  CAcGeCurve2d* pickedCurve = nullptr;  // the picked entity's geometry, unchanged
  int moveStart = 1;                    // 1: the start is dragged, 0: the end
  CAcGePoint2d dragPoint;
};
