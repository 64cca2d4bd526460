// The corner-clearing settings dialog: the clearing angle (shown in degrees, kept in radians),
// lead length and direction, the passes that clear corners, the slope-cut length, the pause at
// cleared corners and two path options of the settings object. OK saves [CGlobalParam].
#pragma once
#include "platform/mfc/mfc.h"

// Registers templates 226, 255 and 286 with the dialog stand-in (the constructor does it too).
void RegisterDlgTemplates_ConfigClearAngle();

class CDlgConfigClearAngle : public CDialog {
  DECLARE_DYNAMIC(CDlgConfigClearAngle)
 public:
  explicit CDlgConfigClearAngle(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CDlgConfigClearAngle() override;

  double m_doAngleMax;
  double m_doLeadLength;
  double m_doSlopeLength;
  int m_nLeadDirection;
  BOOL m_bOverCut[7];
  BOOL m_bClearPass[7];
  BOOL m_bPickOffsetDir;
  BOOL m_bInnerHoleArc;
  BOOL m_bWaitAtCorner;
  INT m_nWaitMS;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnInnerHoleArc();

  DECLARE_MESSAGE_MAP()
};
