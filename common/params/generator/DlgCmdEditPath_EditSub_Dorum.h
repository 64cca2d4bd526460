// The one-cut editor of Dorum machines: one pass record edited as offset, pulse width ON, pulse
// interval OFF, the DB15 switch groups (kept as the switch word in m_dwBM0), wire speed YS,
// tracking SV2 and speed limit XS. No range checks: the lists bound the switch groups.
#pragma once
#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ui.h"

class CDlgCmdEditPath_EditSub_Dorum : public CDialog {
 public:
  explicit CDlgCmdEditPath_EditSub_Dorum(UINT templateId, CWnd* pParent = nullptr);
  // 313 for language 1, else 525.
  static UINT TemplateForLanguage(DWORD languageId);

  CTrackParam m_oTrackParam;  // the pass record, copied in whole and back on IDOK
  double m_doOffset = 0.0;
  int m_nON = 0;   // whole microseconds
  int m_nOFF = 0;  // interval value
  int m_nHP = 0, m_nL = 0, m_nC = 0, m_nFP = 0, m_nSV1 = 0, m_nIP = 0, m_nFON = 0, m_nQ = 0, m_nTT = 0;
  double m_doXS = 0.0;  // speed limit
  int m_nYS = 0;        // wire speed, list index
  int m_nSV2 = 0;       // tracking

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
