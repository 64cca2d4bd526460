// The taper calculator "锥度对话框Ex": a positive and a negative test cone cut side by side, each
// corrected with the one-cone computation; the results are the means of the two cones. The
// inputs live in <data>\Plugin\VoskArx.INI [DefaultConeCalc_Pos] / [DefaultConeCalc_Neg]; Apply
// writes the taper-path defaults of the module folder's VoskArx.INI.
#pragma once
#include "platform/mfc/mfc.h"

class CDlgTaperCalculator_New : public CDialog {
  DECLARE_DYNAMIC(CDlgTaperCalculator_New)
 public:
  enum { IDD = 175 };
  explicit CDlgTaperCalculator_New(UINT nIDTemplate = IDD, CWnd* pParent = nullptr);

  double m_doH1_Pos = 0;
  double m_doH2_Pos = 0;
  double m_doh_Pos = 0;
  double m_doAngle_Pos = 0;
  double m_doDownDiameter_Pos = 0;
  double m_doUpDiameter_Pos = 0;
  double m_doYDownDiameter_Pos = 0;
  double m_doYUpDiameter_Pos = 0;
  double m_doCalcH1_Pos = 0;
  double m_doCalcH2_Pos = 0;
  double m_doH1_Neg = 0;
  double m_doH2_Neg = 0;
  double m_doh_Neg = 0;
  double m_doAngle_Neg = 0;
  double m_doDownDiameter_Neg = 0;
  double m_doUpDiameter_Neg = 0;
  double m_doYDownDiameter_Neg = 0;
  double m_doYUpDiameter_Neg = 0;
  double m_doCalcH1_Neg = 0;
  double m_doCalcH2_Neg = 0;
  double m_doResultH1 = 0;
  double m_doResultH2 = 0;

  void LoadFromIni();
  void SaveToIni();
  // Each corrects its own cone; false when the computation stopped (its results unchanged).
  bool CalcPositive();
  bool CalcNegative();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnCalc();
  afx_msg void OnApply();
  afx_msg void OnChangeDownDiameterPos();
  afx_msg void OnChangeDownDiameterNeg();
  DECLARE_MESSAGE_MAP()

 private:
  void SetMeans();
};

void RegisterDlgTemplate_TaperCalculator();
