// CDlgDataBaseEdit (templates 218, 256, 287): the process database editor whose cut rows hold the
// ordinary generator values (offset, pulse width, interval, group width and interval, power tubes,
// wire speed, voltage, tracking, speed limit), converted by the generator field codecs.
// CDlgDataBaseEdit_Kimbel (524, 520, 522) shows the same rows with the pulse values hidden.
#pragma once
#include "common/procdb/odbc/DlgDataBaseEditCore.h"

class CDlgDataBaseEdit : public CDlgDataBaseEditCore {
 public:
  CDlgDataBaseEdit(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent);
  // The template of this editor for a language id.
  static UINT TemplateFor(DWORD dwLanguageID);

  double m_doRowOffset[7] = {};
  double m_doRowPulseWidth[7] = {};
  int m_nRowInterval[7] = {};
  int m_nRowGroupWidth[7] = {};
  int m_nRowGroupInterval[7] = {};
  int m_nRowTubes[7] = {};      // list index = number of tubes
  int m_nRowWireSpeed[7] = {};  // list index
  int m_nRowVoltage[7] = {};    // list index: 0 low, 1 high
  int m_nRowTracking[7] = {};
  double m_doRowLimitSpeed[7] = {};

 protected:
  void ExchangeGrid(CDataExchange* pDX) override;
  void InitGrid() override;
  void RecordToRow(int i) override;
  void RowToRecord(int i) override;
  void SetToRow(int i, const COdbcGYFact& rs) override;
  void RowToSet(int i, COdbcGYFact& rs) override;
  void EnableRow(int i, BOOL bEnable) override;
  CString CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const override;
  // Items of the power-tube lists when m_dwConfigHfType8421 is set.
  virtual int TubeItemsWide() const { return 16; }

 private:
  // The stored values of the lists as last shown, kept when a list has no selection (a stored
  // value without an item): the tube mask, the wire speed and the voltage.
  DWORD m_dwRowTubeMask[7] = {};
  int m_nRowWireStored[7] = {};
  int m_nRowVoltageStored[7] = {};
  void ShowRow(int i, double offset, INT pulseCode, INT intervalCode, INT groupWidthCode, INT groupInterval,
               DWORD tubeMask, int wire, int voltage, int tracking, double limit);
  int ListCount(int nID) const;
};

class CDlgDataBaseEdit_Kimbel : public CDlgDataBaseEdit {
 public:
  CDlgDataBaseEdit_Kimbel(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts,
                          CWnd* pParent);
  static UINT TemplateFor(DWORD dwLanguageID);

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnSelchangeGroupList() {}
  CString CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const override;
  int TubeItemsWide() const override { return 8; }
};
