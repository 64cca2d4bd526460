// CDlgCmdEditDuiDao: where the wire stands round the workpiece (eight positions) and which wire
// radius applies, with the list of known radii kept in VoskArx.INI [CDlgCmdEditDuiDao];
// CDlgCmdEditDuiDao_AddMuSi adds a radius to that list.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

enum : UINT { IDD_EDIT_DUIDAO = 156, IDD_EDIT_DUIDAO_ADDMUSI = 366 };
enum : int { IDC_DUIDAO_POS0 = 349, IDC_DUIDAO_RADIUS = 256, IDC_ADDMUSI_RADIUS = 347 };

// Registers both templates once.
void RegisterDuiDaoTemplates();

class CDlgCmdEditDuiDao : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditDuiDao)

 public:
  explicit CDlgCmdEditDuiDao(UINT nIDTemplate = IDD_EDIT_DUIDAO, CWnd* pParent = nullptr);

  // The most radii a stored list is read with.
  static constexpr INT kMaxRadii = 1000;
  INT m_nType_DuiDao;
  CComboBox m_cbRadius;
  CList<double, double> m_listMuSi;
  INT m_nNum_MuSi;
  bool m_bFirstIni;
  double m_doMuSi_Curt;
  INT m_nSel_Curt;
  double m_doMuSi_Prev;
  INT m_nSel_Prev;

  void LoadSettings();
  void SaveSettings() const;
  void FillRadiusList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChangeRadius();
  DECLARE_MESSAGE_MAP()
};

class CDlgCmdEditDuiDao_AddMuSi : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdEditDuiDao_AddMuSi)

 public:
  explicit CDlgCmdEditDuiDao_AddMuSi(UINT nIDTemplate = IDD_EDIT_DUIDAO_ADDMUSI, CWnd* pParent = nullptr);

  static constexpr double kMaxRadius = 10.0;
  double m_doMuSi;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
