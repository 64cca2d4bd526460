/*
 * Translates the ordinary generator values of up to seven cuts between three holders: the row
 * arrays bound to the grid cells, the cut records in m_oTrackParam, and a recordset row. Records
 * and recordsets hold generator codes while the arrays hold readable numbers, so both ways in go
 * through ShowRow and both ways out apply the reverse HF_ conversions. The base class decides when
 * this happens: it has the lists filled first, then rows shown, and reads them back after an
 * exchange. The Kimbel variant changes the templates, the cut label and the length of the tube
 * lists.
 */
#include "common/procdb/odbc/DlgDataBaseEdit.h"

#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/DbGridCells.h"
#include "common/procdb/odbc/DbTemplates.h"

namespace {
// Control ids of row i: the nine of the row (offset .. tracking) and the speed limit.
int RowId(int i, int column) { return 281 + 9 * i + column; }
int LimitId(int i) { return 1064 + i; }
// The order is that of the control ids within a row, because RowId adds the enum value to the
// row's first id: the tube list of row 2, counted from 0, is 281 + 9 * 2 + 5 = 304. EnableRow also
// walks the range from kOffset to kTracking.
enum Column { kOffset, kPulse, kInterval, kGroupWidth, kGroupInterval, kTubes, kWire, kVoltage, kTracking };

// A stored value as a list index: -1 (no selection) when the list has no item for it.
int IndexOrNone(int value, int count) { return value >= 0 && value < count ? value : -1; }
}  // namespace

CDlgDataBaseEdit::CDlgDataBaseEdit(UINT nIDTemplate, const CDialogSettings& settings, const CTextProvider& texts,
                                   CWnd* pParent)
    : CDlgDataBaseEditCore(nIDTemplate, settings, texts, pParent) {}

// Ids 2 and 4 share the English form; an id without a case of its own, such as 0, gets the Chinese
// one.
UINT CDlgDataBaseEdit::TemplateFor(DWORD dwLanguageID) {
  return dwLanguageID == 2 || dwLanguageID == 4 ? IDD_DB_EDIT_EN : dwLanguageID == 3 ? IDD_DB_EDIT_RU : IDD_DB_EDIT_CN;
}

void CDlgDataBaseEdit::ExchangeGrid(CDataExchange* pDX) {
  for (int i = 0; i < 7; ++i) {
    DDX_Text(pDX, RowId(i, kOffset), m_doRowOffset[i]);
    // The Kimbel form hides these cells.
    const CWnd* pulse = GetDlgItem(RowId(i, kPulse));
    // Looks at the cell's own WS_VISIBLE bit, because IsWindowVisible would also report FALSE
    // while the dialog itself is still hidden, as during the exchanges in OnInitDialog. The pulse
    // width cell answers for all four cells, and a missing one counts as hidden.
    DDX_HFCells(pDX, {RowId(i, kPulse), RowId(i, kInterval), RowId(i, kGroupWidth), RowId(i, kGroupInterval)},
                m_doRowPulseWidth[i], m_nRowInterval[i], m_nRowGroupWidth[i], m_nRowGroupInterval[i],
                pulse != nullptr && (pulse->GetStyle() & WS_VISIBLE) != 0);
    // Index -1 clears the selection on display, and a list without a selection gives -1 back;
    // RowToRecord and RowToSet rely on this to keep the stored value.
    DDX_CBIndex(pDX, RowId(i, kTubes), m_nRowTubes[i]);
    DDX_CBIndex(pDX, RowId(i, kWire), m_nRowWireSpeed[i]);
    DDX_CBIndex(pDX, RowId(i, kVoltage), m_nRowVoltage[i]);
    DDX_UnsignedCell(pDX, RowId(i, kTracking), m_nRowTracking[i]);
    DDX_LimitSpeedCell(pDX, LimitId(i), m_doRowLimitSpeed[i]);
  }
}

void CDlgDataBaseEdit::InitGrid() {
  if (!m_settings.m_dwConfigHfType8421) return;
  for (int i = 0; i < 7; ++i) {
    CComboBox* pList = static_cast<CComboBox*>(GetDlgItem(RowId(i, kTubes)));
    if (!pList) continue;
    // The index of an item has to equal the number it shows, since the index is used as a tube
    // count. That needs a list without the sort style: AddString would otherwise put "10" before
    // "2".
    pList->ResetContent();
    for (int n = 0; n < TubeItemsWide(); ++n) {
      CString item;
      item.Format("%d", n);
      pList->AddString(item);
    }
  }
}

// A control the template lacks counts as an empty list, so IndexOrNone yields -1 and the stored
// value survives.
int CDlgDataBaseEdit::ListCount(int nID) const {
  const CComboBox* pList = static_cast<const CComboBox*>(const_cast<CDlgDataBaseEdit*>(this)->GetDlgItem(nID));
  return pList ? pList->GetCount() : 0;
}

void CDlgDataBaseEdit::ShowRow(int i, double offset, INT pulseCode, INT intervalCode, INT groupWidthCode,
                               INT groupInterval, DWORD tubeMask, int wire, int voltage, int tracking, double limit) {
  m_doRowOffset[i] = offset;
  m_doRowPulseWidth[i] = HF_PulseWidthCodeToUs(pulseCode);
  m_nRowInterval[i] = HF_CodeToInterval(intervalCode);
  m_nRowGroupWidth[i] = HF_CodeToGroupWidth(groupWidthCode);
  m_nRowGroupInterval[i] = HF_CodeToGroupInterval(groupInterval);
  m_dwRowTubeMask[i] = tubeMask;
  // The list holds a count, so the full mask is kept beside it. With 16 items the list ends at 15:
  // a count of 16 gives -1, and the mask is later written back unchanged.
  m_nRowTubes[i] = IndexOrNone(HF_CountPowerTubes(tubeMask), ListCount(RowId(i, kTubes)));
  m_nRowWireStored[i] = wire;
  m_nRowWireSpeed[i] = IndexOrNone(wire, ListCount(RowId(i, kWire)));
  m_nRowVoltageStored[i] = voltage;
  m_nRowVoltage[i] = IndexOrNone(voltage, ListCount(RowId(i, kVoltage)));
  m_nRowTracking[i] = tracking;
  m_doRowLimitSpeed[i] = limit;
}

void CDlgDataBaseEdit::RecordToRow(int i) {
  if (i < 0 || i > 6) return;
  const CTrackParam& p = m_oTrackParam[i];
  ShowRow(i, p.m_doOffset, INT(p.m_dwPulseWidth), INT(p.m_dwPulseInterval), INT(p.m_dwPulse_GroupWidth),
          INT(p.m_dwPulse_GroupInterval), p.m_dwHFChannelCode, int(p.m_dwSilkSpeed), int(p.m_dwHFVoltage),
          int(p.m_dwVFSpeed), p.m_doLimitSpeed);
}

void CDlgDataBaseEdit::SetToRow(int i, const COdbcGYFact& rs) {
  ShowRow(i, rs.m_doOffset[i], rs.m_nPulseWidth[i], rs.m_nPulseInterval[i], rs.m_nGroupWidth[i], rs.m_nGroupInterval[i],
          DWORD(rs.m_nPowerTube[i]), rs.m_nWireSpeed[i], rs.m_nVoltage[i], rs.m_nTracking[i], double(rs.m_nLimitSpeed[i]));
}

// Works on the arrays, not the controls, so the caller must have run UpdateData(TRUE) first, as
// OnOK does.
void CDlgDataBaseEdit::RowToRecord(int i) {
  if (i < 0 || i > 6) return;
  CTrackParam& p = m_oTrackParam[i];
  p.m_doOffset = m_doRowOffset[i];
  p.m_dwPulseWidth = DWORD(HF_PulseWidthUsToCode(m_doRowPulseWidth[i]));
  p.m_dwPulseInterval = DWORD(HF_IntervalToCode(m_nRowInterval[i]));
  p.m_dwPulse_GroupWidth = DWORD(HF_GroupWidthToCode(m_nRowGroupWidth[i]));
  p.m_dwPulse_GroupInterval = DWORD(HF_GroupIntervalToCode(m_nRowGroupInterval[i]));
  // A list without a selection keeps the value it was shown from.
  p.m_dwHFChannelCode = m_nRowTubes[i] < 0 ? m_dwRowTubeMask[i] : HF_PowerTubesToMask(m_nRowTubes[i]);
  // With a list of 10 items, a stored 12 is shown as no selection and goes back as 12; picking
  // item 3 writes 3.
  p.m_dwSilkSpeed = DWORD(m_nRowWireSpeed[i] < 0 ? m_nRowWireStored[i] : m_nRowWireSpeed[i]);
  p.m_dwHFVoltage = DWORD(m_nRowVoltage[i] < 0 ? m_nRowVoltageStored[i] : m_nRowVoltage[i]);
  p.m_dwVFSpeed = DWORD(m_nRowTracking[i]);
  p.m_doLimitSpeed = m_doRowLimitSpeed[i];
}

// Follows the rules of RowToRecord but does not check i; GridToSet passes at most 6.
void CDlgDataBaseEdit::RowToSet(int i, COdbcGYFact& rs) {
  rs.m_doOffset[i] = m_doRowOffset[i];
  rs.m_nPulseWidth[i] = HF_PulseWidthUsToCode(m_doRowPulseWidth[i]);
  rs.m_nPulseInterval[i] = HF_IntervalToCode(m_nRowInterval[i]);
  rs.m_nGroupWidth[i] = HF_GroupWidthToCode(m_nRowGroupWidth[i]);
  rs.m_nGroupInterval[i] = HF_GroupIntervalToCode(m_nRowGroupInterval[i]);
  rs.m_nPowerTube[i] = LONG(m_nRowTubes[i] < 0 ? m_dwRowTubeMask[i] : HF_PowerTubesToMask(m_nRowTubes[i]));
  rs.m_nWireSpeed[i] = m_nRowWireSpeed[i] < 0 ? m_nRowWireStored[i] : m_nRowWireSpeed[i];
  rs.m_nVoltage[i] = m_nRowVoltage[i] < 0 ? m_nRowVoltageStored[i] : m_nRowVoltage[i];
  rs.m_nTracking[i] = m_nRowTracking[i];
  rs.m_nLimitSpeed[i] = LimitSpeedColumn(m_doRowLimitSpeed[i]);
}

void CDlgDataBaseEdit::EnableRow(int i, BOOL bEnable) {
  for (int c = kOffset; c <= kTracking; ++c)
    if (CWnd* p = GetDlgItem(RowId(i, c))) p->EnableWindow(bEnable);
  if (CWnd* p = GetDlgItem(LimitId(i))) p->EnableWindow(bEnable);
}

// Builds the text from the recordset's codes, not from the grid, so it also serves records that
// were not loaded into the cells. The placeholders of the format text must match these arguments
// in order and type, and the strings are cast because Format takes variable arguments.
CString CDlgDataBaseEdit::CutLabel(int i, const COdbcGYFact& rs, BOOL) const {
  CString label;
  label.Format(m_texts.Text(SharedText::DbFmtPassParams), i + 1, HF_PulseWidthCodeToUs(rs.m_nPulseWidth[i]),
               HF_CodeToInterval(rs.m_nPulseInterval[i]), HF_CodeToGroupWidth(rs.m_nGroupWidth[i]),
               HF_CodeToGroupInterval(rs.m_nGroupInterval[i]), HF_CountPowerTubes(DWORD(rs.m_nPowerTube[i])),
               (LPCTSTR)HF_WaveText(m_texts, rs.m_nWave[i]), int(rs.m_nWireSpeed[i]),
               (LPCTSTR)HF_VoltageText(m_texts, rs.m_nVoltage[i]), int(rs.m_nTracking[i]), int(rs.m_nLimitSpeed[i]));
  return label;
}

// ---- Kimbel ----

BEGIN_MESSAGE_MAP(CDlgDataBaseEdit_Kimbel, CDlgDataBaseEdit)
  ON_CBN_SELCHANGE(295, OnSelchangeGroupList)
END_MESSAGE_MAP()

CDlgDataBaseEdit_Kimbel::CDlgDataBaseEdit_Kimbel(UINT nIDTemplate, const CDialogSettings& settings,
                                                 const CTextProvider& texts, CWnd* pParent)
    : CDlgDataBaseEdit(nIDTemplate, settings, texts, pParent) {}

UINT CDlgDataBaseEdit_Kimbel::TemplateFor(DWORD dwLanguageID) {
  return dwLanguageID == 2 || dwLanguageID == 4 ? IDD_DB_EDIT_KIMBEL_EN
         : dwLanguageID == 3                    ? IDD_DB_EDIT_KIMBEL_RU
                                                : IDD_DB_EDIT_KIMBEL_CN;
}

CString CDlgDataBaseEdit_Kimbel::CutLabel(int i, const COdbcGYFact& rs, BOOL) const {
  CString label;
  label.Format("第%d刀-组号%d-丝速%d-跟踪%d-加工限速%d步每秒", i + 1, HF_CountPowerTubes(DWORD(rs.m_nPowerTube[i])),
               int(rs.m_nWireSpeed[i]), int(rs.m_nTracking[i]), int(rs.m_nLimitSpeed[i]));
  return label;
}
