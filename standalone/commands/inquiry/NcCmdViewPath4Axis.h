// VIEWPATH4AXIS: shows a picked taper path in the "View 3D" dialog. The dialog is shown while
// the command runs, owned by it; each pick of a taper path puts that path in the dialog's window.
#pragma once
#include "standalone/framework/NcCommand.h"

class CNcCmdViewPath4Axis : public CNcCommand {
public:
  CNcCmdViewPath4Axis(CNcDoc* pDocument, CNcCommandView* pView);
  // The window shows nothing again and the dialog is hidden and let go.
  ~CNcCmdViewPath4Axis() override;

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT, int, int) override { OnCancel(); }
};
