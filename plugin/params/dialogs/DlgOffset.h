// CDlgOffset (102, "偏移设置"): how the arcs of a taper contour reach the second guide plane --
// offset at the same angle (arcs below a radius deleted) or kept at the same radius (all arcs, or
// only those below a radius) -- and, unseen, the cross-check settings that go with them. The
// caller fills the members and takes them back after IDOK only.
#pragma once
#include "platform/mfc/ui/ui.h"

class CDlgOffset : public CDialog {
 public:
  explicit CDlgOffset(CWnd* pParent = nullptr);

  bool m_bArcOffset_SameAngle = true;
  bool m_bArcOffset_SameRadius = false;
  bool m_bArcOffset_Radius_All = false;
  bool m_bArcOffset_Radius_Part = true;
  bool m_bCrossCheck = true;
  bool m_bCrossCheck_All = true;
  bool m_bCrossCheck_BreakByFirstIntersection = false;
  bool m_bCrossCheck_Deal_Delete = false;
  bool m_bCrossCheck_Deal_ToPoint = true;
  bool m_bCrossCheck_Deal_ByNum = true;
  bool m_bCrossCheck_Deal_ByLength = false;
  double m_doThreshold_Delete = 0.01;
  double m_doThreshold_SameRadius = 0.01;
  int m_nCrossCheck_Num = 5;
  CButton m_btnSameAngle, m_btnSameRadius, m_btnRadiusAll, m_btnRadiusPart;

  // All fourteen values in VoskArx.INI [DefaultOffsetParam] (module folder).
  void LoadDefaultParam();
  void SaveDefaultParam();

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnSameAngle();
  afx_msg void OnSameRadius();
  afx_msg void OnRadiusAll();
  afx_msg void OnRadiusPart();

  // Check states and enabled controls of a pair; a pair whose two flags are equal is left alone.
  void UpdateArcOffsetControls();
  void UpdateRadiusOffsetControls();
};
