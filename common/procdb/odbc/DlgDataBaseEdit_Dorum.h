// CDlgDataBaseEdit_Dorum (templates 311, 320): the process database editor of Dorum machines over
// brennic.mdb. Its cut rows hold the DB15 switch groups with offset, ON, OFF, YS, SV2 and XS; each
// cut's switch word goes to m_dwBM0 and [第n刀BM0]. The group pulse, power-tube, wave and voltage
// columns are neither shown nor written.
#pragma once
#include "common/procdb/odbc/DlgDataBaseEditCore.h"
#include "common/procdb/odbc/DorumCutGrid.h"

class CDlgDataBaseEdit_Dorum : public CDlgDataBaseEditCore {
 public:
  CDlgDataBaseEdit_Dorum(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts,
                         CWnd* pParent);
  // 320 for language 2, else 311.
  static UINT TemplateFor(DWORD dwLanguageID);

  CDorumCutGrid m_grid;

 protected:
  BOOL OnInitDialog() override;
  void ExchangeGrid(CDataExchange* pDX) override { m_grid.Exchange(pDX); }
  void RecordToRow(int i) override { m_grid.FromRecord(i, m_oTrackParam[i]); }
  void RowToRecord(int i) override { m_grid.ToRecord(i, m_oTrackParam[i]); }
  void SetToRow(int i, const COdbcGYFact& rs) override { m_grid.FromSet(i, rs); }
  void RowToSet(int i, COdbcGYFact& rs) override { m_grid.ToSet(i, rs); }
  void EnableRow(int i, BOOL bEnable) override { CDorumCutGrid::EnableRow(*this, i, bEnable); }
  CString CutLabel(int i, const COdbcGYFact& rs, BOOL bRelabel) const override;
};
