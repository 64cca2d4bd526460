// CDlgDataBaseQuery_Varsen (template 593): the filter of the skin-17 expert database. It collects
// a material, the contour kind and ranges of thickness, efficiency and roughness, each with its
// ignore switch, and keeps them in [DataBaseQuery_Varsen] of the data folder's Plugin\VoskArx.INI;
// the opener searches its database with them after OK.
#pragma once
#include "plugin/procdb/makers/QytLevels.h"
#include "platform/mfc/ui/ui.h"

class CDlgDataBaseQuery_Varsen : public CDialog {
 public:
  explicit CDlgDataBaseQuery_Varsen(UINT nIDTemplate, CWnd* pParent = nullptr);

  int m_nIsNeiKong = 0;
  DWORD m_dwM = 0;  // index into the material list
  int m_bIgnoreNeiKong = 0;
  int m_bIgnoreMaterial = 0;
  int m_bIgnoreHeight = 0;
  int m_bIgnoreEfficiency = 0;
  int m_bIgnoreRoughness = 0;
  double m_doHeightMin = 0, m_doHeightMax = 0;
  double m_doEfficiencyMin = 0, m_doEfficiencyMax = 0;
  double m_doRoughnessMin = 0, m_doRoughnessMax = 0;
  int m_nDbType = 1;  // set by the opener: 1 factory list, 0 user list

  void Load_QuerySettings();
  void Save_QuerySettings();
  // The criteria as the database's query takes them.
  tagQytQuery Get_Query() const;
  static CString SettingsFile();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CComboBox m_cbMaterial;
};
