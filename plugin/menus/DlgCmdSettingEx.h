// The dialog "高级设置" of the command _SettingEx: the cross check of non-adjacent elements
// and how intersecting elements are treated, the corner-clearing limit, the element
// tolerances, the inner-hole step and the taper version. It keeps its own copy of the values
// in VoskArx.INI [CGlobalParam_Ex]; OK also copies them into the settings object and saves
// that to [CGlobalParam].
#pragma once
#include "platform/mfc/mfc.h"

// Registers template 140 with the dialog stand-in (the constructor does it too).
void RegisterDlgTemplate_SettingEx();

class CDlgCmdSettingEx : public CDialog {
 public:
  enum { IDD = 140 };
  explicit CDlgCmdSettingEx(UINT nIDTemplate = IDD, CWnd* pParent = nullptr);
  ~CDlgCmdSettingEx() override;

  void LoadSettingsEx();
  void SaveSettingsEx();

  bool m_bCrossCheck;
  int m_nCrossCheck_Num;
  bool m_bCrossCheck_All;
  bool m_bCrossCheck_First;
  bool m_bCrossCheck_Deal_Delete;
  bool m_bCrossCheck_Deal_ToPoint;
  bool m_bCrossCheck_Deal_ByNum;
  bool m_bCrossCheck_Deal_ByLength;
  double m_doClearAngleLimit;
  double m_doTlrc_Contiguous;
  double m_doTlrc_SameLine;
  double m_doTlrc_SameArc;
  bool m_bTaiJie_NeiKong;
  CButton m_btnCrossCheck;  // 105
  CButton m_btnTaiJie;      // 111
  int m_nRadioPart;         // 240/241: 0 fewer elements, 1 shorter part
  int m_nRadioDeal;         // 242/243: 0 delete, 1 shrink to a point
  int m_nRadioCheck;        // 244/245: 0 whole range, 1 stop at the first
  bool m_bTaperVersion_Mid;
  CButton m_btnTaperMid;  // 112
  CButton m_btnTaperNew;  // 114

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnCheckCrossCheck();
  afx_msg void OnDefaults();
  afx_msg void OnCheckTaiJie();
  afx_msg void OnRadioByNum();
  afx_msg void OnRadioByLength();
  afx_msg void OnRadioDelete();
  afx_msg void OnRadioToPoint();
  afx_msg void OnRadioCheckAll();
  afx_msg void OnRadioCheckFirst();
  afx_msg void OnCheckMidVersion();
  afx_msg void OnCheckNewVersion();

  void UpdateCrossCheckControls();
  void ApplyPartMode();
  void ApplyDealMode();
  void ApplyCheckMode();
  void ShowTaiJie();
  void ShowTaperVersion();

  DECLARE_MESSAGE_MAP()
};
