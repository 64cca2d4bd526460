// LLANGLE: the angle between two picked line entities, reported in a message box. The first line
// stays highlighted while the second is picked; only lines are picked.
#pragma once
#include "standalone/commands/edit/NcSelectCommand.h"
#include "standalone/model/AcGeLine2d.h"

class CNcCmdLLAngle : public CNcSelectCommand {
public:
  CNcCmdLLAngle(CNcDoc* pDocument, CNcCommandView* pView);

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnCancel(); }
  // An empty line cancels; other text is ignored. Returns 1.
  int OnCommandText(CString text) override;

  CAcGeLine2d firstLine;
  CAcGeLine2d secondLine;

protected:
  int Accepts(CAcDbEntity* pEntity) override;
};

// The message for two lines: parallel, perpendicular, or the obtuse and the acute angle. The first
// line is taken reversed when that makes both run the same way.
CString NcTwoLinesMessage(const CAcGeLine2d& first, const CAcGeLine2d& second);
