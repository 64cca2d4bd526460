// The pages of the cone calculator: the one-cone page (H1 and H2 from one measured cone), the
// elevation / base-plane page (one class, two modes), the two-angle page and the two-cone page
// that is created but never shown. Each keeps its values in VoskArx.INI [DefaultConeCalc] of the
// module folder and applies its result to [DefaultHFParam4Axis].
#pragma once
#include "platform/mfc/mfc.h"

class CDlgCmdConeCalc_H_ByOneCone : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdConeCalc_H_ByOneCone)
 public:
  explicit CDlgCmdConeCalc_H_ByOneCone(UINT nIDTemplate, CWnd* pParent = nullptr);

  double m_doH1 = 0;
  double m_doH2 = 0;
  double m_doh = 0;
  double m_doAngle = 0;
  double m_doDownDiameter = 0;
  double m_doUpDiameter = 0;
  CEdit m_editUpDiameter;
  double m_doYDownDiameter = 0;
  double m_doYUpDiameter = 0;
  CString m_strName;
  double m_doCalcH1 = 0;
  double m_doCalcH2 = 0;

  void LoadFromIni();
  void SaveToIni();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnCalc();
  afx_msg void OnApply();
  afx_msg void OnChangeDownDiameter();
  DECLARE_MESSAGE_MAP()
};

class CDlgCmdConeCalc_H1orH2_ByOneCone : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdConeCalc_H1orH2_ByOneCone)
 public:
  explicit CDlgCmdConeCalc_H1orH2_ByOneCone(UINT nIDTemplate, CWnd* pParent = nullptr);

  int m_nMode = 1;  // 1: elevation, 0: base plane
  double m_doH1 = 220.0;
  double m_doH2 = 60.0;
  double m_doAngle = 3.0;
  double m_doDownDiameter = 10.0;
  double m_doYDownDiameter = 10.2;
  double m_doCalcH1 = 0;
  double m_doCalcH2 = 0;
  CStatic m_staticCalcH1;
  CEdit m_editCalcH1;
  CStatic m_staticCalcH2;
  CEdit m_editCalcH2;

  void LoadFromIni();
  void SaveToIni();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnCalc();
  afx_msg void OnApply();
  afx_msg void OnSeparator();
  DECLARE_MESSAGE_MAP()
};

class CDlgCmdConeCalc_H1_ByTwoAngle : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdConeCalc_H1_ByTwoAngle)
 public:
  explicit CDlgCmdConeCalc_H1_ByTwoAngle(UINT nIDTemplate, CWnd* pParent = nullptr);

  double m_doH1 = 300.0;
  double m_doAngleA = 6.0;
  double m_doAngleB = 6.1;
  double m_doCalcH1 = 0;

  void LoadFromIni();
  void SaveToIni();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnCalc();
  afx_msg void OnApply();
  DECLARE_MESSAGE_MAP()
};

class CDlgCmdConeCalc_H_ByTwoCone : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdConeCalc_H_ByTwoCone)
 public:
  explicit CDlgCmdConeCalc_H_ByTwoCone(UINT nIDTemplate, CWnd* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnCalc();
  afx_msg void OnApply();
  DECLARE_MESSAGE_MAP()
};

// Registers the templates of the calculator host and its pages.
void RegisterDlgTemplates_ConeCalc();
