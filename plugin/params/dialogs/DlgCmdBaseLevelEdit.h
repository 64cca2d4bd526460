// CDlgCmdBaseLevelEdit (337, "自定义基准面设置"): the height of a custom base plane of a taper cut,
// millimetres above the workpiece bottom. The caller sets the height and takes it back after IDOK.
#pragma once
#include "platform/mfc/ui/ui.h"

class CDlgCmdBaseLevelEdit : public CDialog {
 public:
  explicit CDlgCmdBaseLevelEdit(UINT templateId, CWnd* pParent = nullptr);

  double m_doBaseLevel = 20.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
