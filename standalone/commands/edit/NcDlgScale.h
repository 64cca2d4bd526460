// The scale panel: base point, factor and whether the shapes' centre is the base point. OK scales
// the SCALE command's selection; a factor below 0.01 is refused.
#pragma once
#include "platform/mfc/ui/ui.h"

class CNcCmdScale;

class CNcDlgScale : public CDialog {
public:
  // The template of the current language; the command is not owned.
  CNcDlgScale(CNcCmdScale* pCommand, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The panel closes, then the command is cancelled.
  void OnCancel() override;

  CNcCmdScale* command;

protected:
  // Reads the three fields (a text that is no number counts as 0) and the box.
  void ReadControls(double& x, double& y, double& factor, int& onShapes) const;
  void OnShapesClicked();
  DECLARE_MESSAGE_MAP()
};
