// BASEPOINT: sets the reference point that relative and polar point input is measured from. The
// command stays for the next point until an empty line, a right click or Esc cancels it.
#pragma once
#include "standalone/framework/NcCommand.h"

class CNcCmdBasePoint : public CNcCommand {
public:
  CNcCmdBasePoint(CNcDoc* pDocument, CNcCommandView* pView);

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnCancel(); }
  // A point replaces the reference; an empty line cancels; other text is ignored. Returns 1.
  int OnCommandText(CString text) override;

private:
  void Take(const CAcGePoint2d& point);
};
