// ARRAY: copies of the picked curves in a grid of rows and columns or around a centre, all in one
// undo step; at most 1000 curves in all.
#pragma once
#include "standalone/commands/edit/NcSelectCommand.h"

constexpr int kNcArrayMaxCurves = 1000;

class CNcCmdArray : public CNcSelectCommand {
public:
  // With a kept selection that names entities the command starts at the Y/N question.
  CNcCmdArray(CNcDoc* pDocument, CNcCommandView* pView, CNcSelectionArray* pKept = nullptr);

  // The copies committed (created), the kept selection emptied, the command ended.
  int OnDone() override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  int OnCommandText(CString text) override;

  CAcGePoint2d centre;
  int isRectangular = 0;
  int itemCount = 0;
  double itemAngle = 0;  // radians
  int columns = 0;
  int rows = 0;
  double columnOffset = 0;
  double rowOffset = 0;
  CNcSelectionArray* keptSelection;  // not owned

protected:
  void StepPoint(const CAcGePoint2d& point);
  // The copies of the selected curves (points are counted, not copied); refused with a message when
  // there would be more than 1000.
  void Build();
};
