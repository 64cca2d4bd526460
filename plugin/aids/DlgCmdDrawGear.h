// The gear dialog: the gear parameters kept in VoskArx.INI [CDlgCmdDrawGear], the span
// measurement over k teeth shown while typing, the checks, and on its draw button the outline
// appended to model space.
#pragma once
#include "platform/mfc/ui/ui.h"

class CDlgCmdDrawGear : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdDrawGear)

 public:
  enum { IDD_CHINESE = 213, IDD_ENGLISH = 239, IDD_RUSSIAN = 272 };
  explicit CDlgCmdDrawGear(UINT nIDTemplate = IDD_CHINESE, CWnd* pParent = nullptr);
  ~CDlgCmdDrawGear() override;

  CString m_strGear_m;
  int m_nGear_z;
  double m_doGear_x;
  int m_nGear_z1;
  CString m_strGear_PressAngle;
  CString m_strGear_hax;
  CString m_strGear_cx;
  int m_nGear_WaiChiLun;  // 0 internal, 1 external
  double m_doGear_ChiGen_R;
  double m_doGear_ChiDing_R;
  int m_nGear_Param2;  // 0 coefficients given, 1 diameters given
  double m_doGear_ChiDing_Diameter;
  double m_doGear_ChiGen_Diameter;
  int m_nWK_k;
  CEdit m_editSpanLength;
  BOOL m_bUseSpanLength;
  CComboBox m_cbModule;
  CComboBox m_cbPressAngle;

  // The span over k teeth: m·cos α·[(k − 0.5)·π + z·inv α + 2·x·tan α], α in degrees.
  static double SpanLength(double m, double alphaDeg, int z, double x, int k);
  // The shift that gives the span W (the inverse of SpanLength).
  static double ShiftForSpan(double w, double m, double alphaDeg, int z, int k);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnDraw();
  void Update_SpanLength();
  void OnSelChangeModule();
  void OnSelChangePressAngle();
  bool Check_Params();
  void Load_Settings();
  void Save_Settings();

  DECLARE_MESSAGE_MAP()

 private:
  // Filling the controls from the members; their change notifications compute nothing then.
  bool m_bFillingControls = false;
};

// Registers the dialog's templates (once).
void RegisterDrawGearTemplates();
