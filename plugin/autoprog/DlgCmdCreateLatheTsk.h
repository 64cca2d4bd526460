// CDlgCmdCreateLatheTsk "车削": the blank and finished diameters, the length, the feed per turn,
// the W travel per turn and the cut's process record; section [CreateLatheTsk] of VoskArx.INI.
#pragma once
#include "plugin/autoprog/DlgSpecialTaskBase.h"

class CDlgCmdCreateLatheTsk : public CDlgRotaryTaskBase {
 public:
  explicit CDlgCmdCreateLatheTsk(CWnd* pParent = nullptr);

  double m_doD1 = 18.0;
  double m_doD2 = 17.8;
  double m_doL = 30.0;
  double m_doXLength_OneTurn = 0.5;
  double m_doWLength_OneTurn = 6.28318531;

  BOOL Check_Data() override;
  void Load_Ini() override;
  void Save_Ini() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
