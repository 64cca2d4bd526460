// CDlgEditParamAssis: offers the process records of a path's cuts by name ("第 1 刀加工参数", ...)
// and hands back a byte-for-byte copy of the chosen one after OK. One Chinese resource.
#pragma once
#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_PARAM_ASSIS = 109 };
enum : int { IDC_PA_CUT = 143 };

void RegisterParamAssisTemplate();

class CDlgEditParamAssis : public CDialog {
  DECLARE_DYNAMIC(CDlgEditParamAssis)

 public:
  static constexpr int kMaxCuts = 7;
  explicit CDlgEditParamAssis(UINT nIDTemplate = IDD_EDIT_PARAM_ASSIS, CWnd* pParent = nullptr);

  int m_nCutCount;  // cuts offered, 1..7
  int m_nCurSel;
  CTrackParam m_oTrackParam[kMaxCuts];
  CTrackParam m_oResult;  // set by the caller; the chosen record after OK
  CComboBox m_cbCut;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChangeCut();
  DECLARE_MESSAGE_MAP()
};
