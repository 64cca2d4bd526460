// CDlgDataBaseEdit_KT (template 516): the process database editor of the skin-14 machines. Its cut
// rows carry four codes chosen from fixed lists (pulse width, ratio, wave mode, peak) and carry the
// record's other generator values through hidden controls; the trees, loading, Add, Update,
// Delete, Query and the factory password are the shared editor's.
#pragma once
#include "common/procdb/odbc/DlgDataBaseEditCore.h"

class CDlgDataBaseEdit_KT : public CDlgDataBaseEditCore {
 public:
  CDlgDataBaseEdit_KT(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent);

  // Row values, row k = cut k + 1.
  double m_doRowOffset[7] = {};
  double m_doRowPulseCode[7] = {};
  double m_doRowRatio[7] = {};
  double m_doRowWave[7] = {};
  double m_doRowPeak[7] = {};
  int m_nRowWireSpeed[7] = {};
  int m_nRowTracking[7] = {};
  double m_doRowLimitSpeed[7] = {};
  // Hidden carriers.
  double m_doRowPulseUs[7] = {};
  int m_nRowInterval[7] = {};
  int m_nRowGroupWidth[7] = {};
  int m_nRowGroupInterval[7] = {};
  int m_nRowTubes[7] = {};
  int m_nRowVoltage[7] = {};

  void Trans_CutParamToRow(int k) { RecordToRow(k); }
  void Trans_RowToCutParam(int k) { RowToRecord(k); }

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnSelchangeCode(UINT nID);
  void InitGrid() override;
  void ExchangeGrid(CDataExchange* pDX) override;
  void RecordToRow(int i) override;
  void RowToRecord(int i) override;
  void SetToRow(int i, const COdbcGYFact& rs) override;
  void RowToSet(int i, COdbcGYFact& rs) override;
  void EnableRow(int i, BOOL bEnable) override;
  CString CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const override;

 private:
  // A value list with entries 0..count-1; a value beyond them shows as one extra entry and comes
  // back unchanged unless another entry is chosen.
  void ShowValueList(int nID, int count, int value);
  int ReadValueList(int nID, int count, int value);
  int TubeCount() const { return m_settings.m_dwConfigHfType8421 ? 16 : 7; }
  void Select_KtLists();
  double* CodesOf(int list) { return list == 0 ? m_doRowPulseCode : list == 1 ? m_doRowRatio : list == 2 ? m_doRowWave : m_doRowPeak; }
};
