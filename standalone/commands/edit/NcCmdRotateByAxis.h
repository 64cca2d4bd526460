// ROTATEBYX and ROTATEBYY: the selected lines and arcs are replaced by their images after the
// drawing is tilted about the x (y) axis through the origin by an angle of at most 60 degrees
// and seen from above: every y (x) coordinate times cos a; arcs are approximated by arcs. Other
// kinds stay as they are; paths cannot be selected.
#pragma once
#include "standalone/commands/edit/NcSelectCommand.h"

class CNcCmdRotateByAxis : public CNcSelectCommand {
public:
  // aboutX: the X command, else the Y command.
  CNcCmdRotateByAxis(CNcDoc* pDocument, CNcCommandView* pView, bool aboutX);

  // The tilted images in place of the lines and arcs as one undo step; the command ends.
  int OnDone() override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  int OnCommandText(CString text) override;

  // The images of the selection into the work list; returns how many selected entities had one.
  int Tilt();

  const bool aboutX;
  double tiltAngle = 0;  // radians once accepted

protected:
  int Accepts(CAcDbEntity* e) override;
  void AskAngle(bool cursor);
};

class CNcCmdRotateByX : public CNcCmdRotateByAxis {
public:
  CNcCmdRotateByX(CNcDoc* pDocument, CNcCommandView* pView) : CNcCmdRotateByAxis(pDocument, pView, true) {}
};

class CNcCmdRotateByY : public CNcCmdRotateByAxis {
public:
  CNcCmdRotateByY(CNcDoc* pDocument, CNcCommandView* pView) : CNcCmdRotateByAxis(pDocument, pView, false) {}
};
