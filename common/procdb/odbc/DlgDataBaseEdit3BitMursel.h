// CDlgDataBaseEdit3BitMursel (template 300, every language): the process database editor of the
// 3-bit generator over brennic_mv.mdb (GY_FACT_MV, GY_USER_MV). A cut row holds the offset, the
// twelve 3-bit generator values and the speed limit; grid, record and database carry the same
// numbers (the record keeps the low 16 or 8 bits of its narrow fields).
#pragma once
#include "common/procdb/odbc/DlgDataBaseEditCore.h"

class CDlgDataBaseEdit3BitMursel : public CDlgDataBaseEditCore {
 public:
  CDlgDataBaseEdit3BitMursel(const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent);

  // The integer columns between the offset and the speed limit, in grid order.
  enum Column {
    kPOn, kPOff, kMosfet, kCurrent, kWireSpeed, kGroupPOn, kGroupPOff, kGroupCount, kStep, kGroupStatus,
    kVoltage, kTracking, kIntColumns
  };
  double m_doRowOffset[7] = {};
  int m_nRowValue[kIntColumns][7] = {};
  double m_doRowLimitSpeed[7] = {};

 protected:
  void ExchangeGrid(CDataExchange* pDX) override;
  void RecordToRow(int i) override;
  void RowToRecord(int i) override;
  void SetToRow(int i, const COdbcGYFact& rs) override;
  void RowToSet(int i, COdbcGYFact& rs) override;
  void EnableRow(int i, BOOL bEnable) override;
  CString CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const override;
  std::unique_ptr<COdbcGYFact> NewRecordset(CDatabase* pDatabase) const override;
};
