// The spline gear dialog: module, tooth counts, pressure angle, major and minor diameters and
// fillet radii kept in VoskArx.INI [CDlgCmdDrawGearSpline]; OK corrects an entry out of bounds
// and stays, or draws the outline into model space and closes.
#pragma once
#include "platform/mfc/ui/ui.h"

class CDlgCmdDrawGearSpline : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdDrawGearSpline)

 public:
  enum { IDD_CHINESE = 227, IDD_ENGLISH = 240, IDD_RUSSIAN = 273 };
  explicit CDlgCmdDrawGearSpline(UINT nIDTemplate = IDD_CHINESE, CWnd* pParent = nullptr);
  ~CDlgCmdDrawGearSpline() override;

  int m_nGear_z = 0;
  int m_nGear_z1 = 0;
  CString m_strGear_m;
  CString m_strGear_PressAngle;
  double m_doGear_ChiDing_Diameter = 0.0;
  double m_doGear_ChiGen_Diameter = 0.0;
  double m_doGear_ChiGen_R = 0.0;
  double m_doGear_ChiDing_R = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnDraw();
  bool Check_Params();
  void Load_Settings();
  void Save_Settings();

  DECLARE_MESSAGE_MAP()
};

// Registers the dialog's templates (once).
void RegisterDrawGearSplineTemplates();
