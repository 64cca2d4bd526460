// CDlgCmdCreateSpiralKeyTsk "螺旋键加工": the blank diameter, the key's length and thickness, the
// lead, the W travel per turn, the rotation after the key and the cut's process record; section
// [CreateSpiralKeyTsk] of VoskArx.INI.
#pragma once
#include "plugin/autoprog/DlgSpecialTaskBase.h"

class CDlgCmdCreateSpiralKeyTsk : public CDlgRotaryTaskBase {
 public:
  explicit CDlgCmdCreateSpiralKeyTsk(CWnd* pParent = nullptr);

  double m_doD = 10.0;
  double m_doL = 30.0;
  double m_doH = 4.0;
  double m_doDaoCheng = 30.0;
  double m_doWLength_OneTurn = 6.28318531;
  double m_doAngle_RotateAfterComplete = 0.0;

  BOOL Check_Data() override;
  void Load_Ini() override;
  void Save_Ini() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
