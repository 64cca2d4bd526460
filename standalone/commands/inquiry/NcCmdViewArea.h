// VIEWAREA: the enclosed area of the first path in drawing order under a click, shown in a
// message box while the path is highlighted. The command stays for the next pick.
#pragma once
#include "standalone/commands/edit/NcSelectCommand.h"

class CNcCmdViewArea : public CNcSelectCommand {
public:
  CNcCmdViewArea(CNcDoc* pDocument, CNcCommandView* pView);

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnCancel(); }
};
