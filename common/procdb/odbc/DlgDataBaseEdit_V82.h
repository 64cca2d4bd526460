// CDlgDataBaseEdit_V82 (templates 305, 306): the process database editor for generators that take
// one power-code word per cut. A cut row shows the offset, the eight fields of the word as lists,
// the wire speed and the speed limit; the word travels in m_dwBM0 and the [第n刀BM0] column.
#pragma once
#include "common/procdb/odbc/DlgDataBaseEditCore.h"

class CDlgDataBaseEdit_V82 : public CDlgDataBaseEditCore {
 public:
  CDlgDataBaseEdit_V82(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent);
  static UINT TemplateFor(DWORD dwLanguageID);

  double m_doRowOffset[7] = {};
  int m_nRowPon[7] = {};
  int m_nRowPoff[7] = {};
  int m_nRowIP[7] = {};
  int m_nRowHeight[7] = {};
  int m_nRowVF1[7] = {};
  int m_nRowVF2[7] = {};
  int m_nRowWireSpeed[7] = {};
  int m_nRowTension[7] = {};
  int m_nRowMA[7] = {};
  double m_doRowLimitSpeed[7] = {};

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnSelchangeSpareList() {}
  void ExchangeGrid(CDataExchange* pDX) override;
  void RecordToRow(int i) override;
  void RowToRecord(int i) override;
  void SetToRow(int i, const COdbcGYFact& rs) override;
  void RowToSet(int i, COdbcGYFact& rs) override;
  void EnableRow(int i, BOOL bEnable) override;
  CString CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const override;

 private:
  // The word and the wire speed as last shown: a list without a selection keeps its stored value.
  DWORD m_dwRowStoredBM0[7] = {};
  int m_nRowWireStored[7] = {};
  void ShowRow(int i, double offset, DWORD bm0, int wire, double limit);
  // The shown word: each field from its list, or the stored field where the list has none.
  DWORD RowWord(int i, DWORD stored) const;
};
