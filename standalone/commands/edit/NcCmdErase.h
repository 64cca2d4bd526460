// ERASE: the picked entities are removed, one undo step for each Del (or right click), until the
// command is cancelled. Its panel says which kinds of entity can be picked; taper and multi-pass
// paths can always be, gears and racks never.
#pragma once
#include <memory>

#include "standalone/commands/edit/NcSelectCommand.h"

class CNcDlgEraseFilter;

class CNcCmdErase : public CNcSelectCommand {
public:
  CNcCmdErase(CNcDoc* pDocument, CNcCommandView* pView);
  // The panel closed and deleted, the key routing back on.
  ~CNcCmdErase() override;

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // Erases the selection as one undo step; with nothing selected the command is cancelled.
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  std::unique_ptr<CNcDlgEraseFilter> dialog;

protected:
  int Accepts(CAcDbEntity* pEntity) override;
};
