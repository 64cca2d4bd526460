// CNcBarCommand: a dialog bar that writes "fff" into its control 1002 when its window is created.
// The program creates none.
#pragma once
#include "platform/mfc/ui/DialogBar.h"
#include "platform/mfc/ui/ui.h"

class CNcBarCommand : public CDialogBar {
  DECLARE_DYNAMIC(CNcBarCommand)
protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  DECLARE_MESSAGE_MAP()
};
