// OFFSET: a parallel copy of a picked line at the set distance, on the side the user points at;
// one undo step each, until cancelled. "L" changes the distance, which is stored in the settings.
#pragma once
#include "standalone/commands/edit/NcSelectCommand.h"

class CAcDbLine;

class CNcCmdOffset : public CNcSelectCommand {
public:
  CNcCmdOffset(CNcDoc* pDocument, CNcCommandView* pView);

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  int OnCommandText(CString text) override;

  double distance;
  CAcDbLine* pickedLine = nullptr;  // not owned

protected:
  void ShowPickPrompt();
  // The copy on the side of the point; 1 when one was added.
  int OffsetTowards(const CAcGePoint2d& side);
};
