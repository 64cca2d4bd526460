// The query dialog of the database editors (templates 235, 263, 288): a material and ranges of
// thickness, efficiency and roughness, each of which can be ignored; OK builds the SQL with which
// the editor refills the tree of its current table. The filter and the known materials live in
// the program's settings.
#pragma once
#include <vector>

#include "common/core/DialogSettings.h"
#include "platform/mfc/ui/ui.h"

// The filtered select of the factory (bFactory non-zero) or the user table, named as given; the
// material enters as a quoted literal.
CString BuildQuerySQL(BOOL bFactory, const CDbQueryFilter& filter, LPCTSTR lpszFactoryTable = "GY_FACT",
                      LPCTSTR lpszUserTable = "GY_USER");
// The names of a ';'-separated material list, trimmed, empty ones dropped.
std::vector<CString> ParseMaterialList(const CString& strList);

class CDlgDataBaseQuery : public CDialog {
 public:
  CDlgDataBaseQuery(UINT nIDTemplate, const CDialogSettings& settings, CWnd* pParent);

  int m_nDBType = 1;  // 1 the factory table, 0 the user table
  CString m_strSQL;   // built on OK
  // The tables the SQL names: those of the editor's database.
  CString m_strFactoryTable = "GY_FACT";
  CString m_strUserTable = "GY_USER";
  CComboBox m_cbMaterial;
  CDbQueryFilter m_filter;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnBtnAddMaterial();
  afx_msg void OnBtnDelMaterial();
  void BuildSQL();
  void FillMaterialList();
  void SaveMaterialList();
  // The ignore boxes and the ranges of thickness, efficiency and roughness (every form has them).
  void ExchangeRanges(CDataExchange* pDX);
  // The filter as the program's settings keep it.
  void LoadFilter();

 private:
  void SaveSettings();
  CDialogSettings m_settings;
};

// The header of a new factory set (templates 219, 257, 289); OK only when the header passes the
// editor's checks and the number is free in GY_FACT.
class CDlgDataLineName : public CDialog {
 public:
  CDlgDataLineName(UINT nIDTemplate, const class CTextProvider& texts, const CString& strDataFolder,
                   CWnd* pParent);

  int m_nGYNo = 0;
  double m_doWireDiameter = 0.18;
  double m_doHeight = 45.0;
  double m_doWireComp = 0.1;
  int m_nInnerHole = 0;
  int m_nFlag = 0;
  int m_nDBType = 0;  // radio group 349: 0 factory

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  const CTextProvider& m_texts;
  CString m_strDataFolder;
};
