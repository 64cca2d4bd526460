/*
 * Shows up to seven cuts of a KT database in a grid and carries them between the dialog, the track
 * parameters and the record set. The m_doRow and m_nRow arrays are the shared middle: RecordToRow
 * and SetToRow fill them, ExchangeGrid shows and reads them, RowToRecord and RowToSet write them
 * out. Four values per cut are codes chosen from lists; they enter the arrays through
 * OnSelchangeCode as soon as a selection changes, not through the data exchange. The fields with
 * the HF reading of the same codes exist but are hidden.
 */
#include "plugin/procdb/makers/DlgDataBaseEdit_KT.h"


#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/DbGridCells.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/KtCodes.h"
#include "plugin/procdb/makers/KtTemplate.h"

namespace {
// The position in this array is the list number used in CodeListId and CodesOf, so all three must
// keep the order pulse width, ratio, wave, peak.
constexpr KtList kCodeLists[4] = {KtList::PulseWidth, KtList::Ratio, KtList::Wave, KtList::Peak};
// Maps a list and a row to a control id. The peak ids are not in one run: row 0 is 538, row 1 is
// 507 and row 6 is 512.
int CodeListId(int list, int i) {
  switch (list) {
    case 0: return 513 + i;
    case 1: return 520 + i;
    case 2: return 531 + i;
    default: return i == 0 ? 538 : 507 + (i - 1);
  }
}
// The value fields of a row have nine consecutive ids, so the same field of the next row is 9
// higher: the offset of row 2 is 281 + 18 = 299. The limit speed and the code lists are numbered
// apart from this.
int OffsetId(int i) { return 281 + 9 * i; }
int PulseUsId(int i) { return 282 + 9 * i; }
int IntervalId(int i) { return 283 + 9 * i; }
int GroupWidthId(int i) { return 284 + 9 * i; }
int GroupIntervalId(int i) { return 285 + 9 * i; }
int TubesId(int i) { return 286 + 9 * i; }
int WireId(int i) { return 287 + 9 * i; }
int VoltageId(int i) { return 288 + 9 * i; }
int TrackingId(int i) { return 289 + 9 * i; }
int LimitId(int i) { return 1064 + i; }
constexpr int kWireItems = 4;
constexpr int kVoltageItems = 2;
}  // namespace

// The range spans all four code lists but also ids that belong to none of them, such as 527; the
// handler finds no match for those and does nothing.
BEGIN_MESSAGE_MAP(CDlgDataBaseEdit_KT, CDlgDataBaseEditCore)
  ON_CONTROL_RANGE(CBN_SELCHANGE, 507, 538, OnSelchangeCode)
END_MESSAGE_MAP()

CDlgDataBaseEdit_KT::CDlgDataBaseEdit_KT(UINT nIDTemplate, const CDialogSettings& settings,
                                         const CTextProvider& texts, CWnd* pParent)
    : CDlgDataBaseEditCore(nIDTemplate, settings, texts, pParent) {
  RegisterKtTemplate();
  m_nNoFreeNumberText = SharedText::DbNoRecordToUpdate;
}

void CDlgDataBaseEdit_KT::InitGrid() {
  for (int i = 0; i < 7; ++i) {
    // Controls missing from the template are skipped here, as in the loops below.
    if (CComboBox* tubes = static_cast<CComboBox*>(GetDlgItem(TubesId(i)))) {
      tubes->ResetContent();
      // The texts run from "0" to TubeCount() - 1, so index and number of tubes are the same,
      // which ShowValueList and ReadValueList rely on.
      for (int n = 0; n < TubeCount(); ++n) tubes->AddString(CString(std::to_string(n).c_str()));
    }
    // The code lists (Fill_KtLists): the pulse width starts on "30us".
    for (int l = 0; l < 4; ++l) {
      CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(CodeListId(l, i)));
      if (!combo) continue;
      combo->ResetContent();
      const KtCodeList& list = Kt_CodeList(kCodeLists[l]);
      for (int e = 0; e < list.count; ++e) combo->AddString(list.texts[e]);
      if (l == 0) combo->SetCurSel(10);
    }
    // Hidden, not removed: ExchangeGrid still exchanges these fields, and their row values are
    // still filled on loading.
    for (int id : {PulseUsId(i), IntervalId(i), GroupWidthId(i), GroupIntervalId(i), TubesId(i), VoltageId(i)})
      if (CWnd* p = GetDlgItem(id)) p->ShowWindow(SW_HIDE);
  }
}

// Selects a value that equals its list index. A value outside the list is appended as an extra
// entry, so it is shown rather than lost: with 2 voltage items, 5 adds the text "5" at index 2.
// Extras of an earlier call are deleted first, or they would pile up and shift that index.
void CDlgDataBaseEdit_KT::ShowValueList(int nID, int count, int value) {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(nID));
  if (!combo) return;
  while (combo->GetCount() > count) combo->DeleteString(count);
  if (value >= 0 && value < count) {
    combo->SetCurSel(value);
    return;
  }
  CString extra;
  extra.Format("%d", value);
  combo->SetCurSel(combo->AddString(extra));
}

// Counterpart of ShowValueList: the extra entry has an index of at least count, so the value
// passed in comes back and an unlisted value survives a save that did not touch it. The same
// happens with no selection or no control.
int CDlgDataBaseEdit_KT::ReadValueList(int nID, int count, int value) {
  const CComboBox* combo = static_cast<const CComboBox*>(GetDlgItem(nID));
  const int sel = combo ? combo->GetCurSel() : -1;
  return sel >= 0 && sel < count ? sel : value;
}

// Turns the stored codes into list positions; OnSelchangeCode goes the other way with
// Kt_ReadSelection.
void CDlgDataBaseEdit_KT::Select_KtLists() {
  for (int i = 0; i < 7; ++i)
    for (int l = 0; l < 4; ++l)
      if (CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(CodeListId(l, i))))
        combo->SetCurSel(Kt_SelectCode(kCodeLists[l], CodesOf(l)[i]));
}

void CDlgDataBaseEdit_KT::ExchangeGrid(CDataExchange* pDX) {
  for (int i = 0; i < 7; ++i) {
    DDX_Text(pDX, OffsetId(i), m_doRowOffset[i]);
    DDX_Text(pDX, PulseUsId(i), m_doRowPulseUs[i]);
    DDX_Text(pDX, IntervalId(i), m_nRowInterval[i]);
    DDX_Text(pDX, GroupWidthId(i), m_nRowGroupWidth[i]);
    DDX_Text(pDX, GroupIntervalId(i), m_nRowGroupInterval[i]);
    DDX_UnsignedCell(pDX, TrackingId(i), m_nRowTracking[i]);
    DDX_LimitSpeedCell(pDX, LimitId(i), m_doRowLimitSpeed[i]);
    if (pDX->m_bSaveAndValidate) {
      // The present row value is passed as the fallback, so this must run on arrays that already
      // hold the loaded cut.
      m_nRowTubes[i] = ReadValueList(TubesId(i), TubeCount(), m_nRowTubes[i]);
      m_nRowWireSpeed[i] = ReadValueList(WireId(i), kWireItems, m_nRowWireSpeed[i]);
      m_nRowVoltage[i] = ReadValueList(VoltageId(i), kVoltageItems, m_nRowVoltage[i]);
    } else {
      ShowValueList(TubesId(i), TubeCount(), m_nRowTubes[i]);
      ShowValueList(WireId(i), kWireItems, m_nRowWireSpeed[i]);
      ShowValueList(VoltageId(i), kVoltageItems, m_nRowVoltage[i]);
    }
  }
  // The code lists hold their values in the handlers; showing the rows selects them.
  if (!pDX->m_bSaveAndValidate) Select_KtLists();
}

// Finds row and list by trying each id: 508 matches list 3 in row 2, as 507 + (2 - 1). The ids are
// distinct, so the first match ends the search. Without the control, -1 is passed on as no
// selection.
void CDlgDataBaseEdit_KT::OnSelchangeCode(UINT nID) {
  for (int i = 0; i < 7; ++i)
    for (int l = 0; l < 4; ++l)
      if (CodeListId(l, i) == static_cast<int>(nID)) {
        const CComboBox* combo = static_cast<const CComboBox*>(GetDlgItem(nID));
        CodesOf(l)[i] = Kt_ReadSelection(kCodeLists[l], combo ? combo->GetCurSel() : -1);
        return;
      }
}

// Each of the four code words is stored twice: as the plain code for the lists and decoded by the
// HF functions for the hidden fields. Rows outside 0 to 6 are ignored.
void CDlgDataBaseEdit_KT::RecordToRow(int i) {
  if (i < 0 || i > 6) return;
  const CTrackParam& p = m_oTrackParam[i];
  m_doRowOffset[i] = p.m_doOffset;
  m_doRowPulseCode[i] = double(p.m_dwPulseWidth);
  m_doRowRatio[i] = double(p.m_dwPulseInterval);
  m_doRowWave[i] = double(p.m_dwPulse_GroupWidth);
  m_doRowPeak[i] = double(p.m_dwPulse_GroupInterval);
  m_nRowWireSpeed[i] = int(p.m_dwSilkSpeed);
  m_nRowTracking[i] = int(p.m_dwVFSpeed);
  m_doRowLimitSpeed[i] = p.m_doLimitSpeed;
  m_doRowPulseUs[i] = HF_PulseWidthCodeToUs(INT(p.m_dwPulseWidth));
  m_nRowInterval[i] = HF_CodeToInterval(INT(p.m_dwPulseInterval));
  m_nRowGroupWidth[i] = HF_CodeToGroupWidth(INT(p.m_dwPulse_GroupWidth));
  m_nRowGroupInterval[i] = HF_CodeToGroupInterval(INT(p.m_dwPulse_GroupInterval));
  m_nRowTubes[i] = HF_CountPowerTubes(p.m_dwHFChannelCode);
  m_nRowVoltage[i] = int(p.m_dwHFVoltage);
}

// The hidden pulse, interval and group fields are not written back, so their content never alters
// the record. The tube count is turned into a mask again.
void CDlgDataBaseEdit_KT::RowToRecord(int i) {
  if (i < 0 || i > 6) return;
  CTrackParam& p = m_oTrackParam[i];
  p.m_doOffset = m_doRowOffset[i];
  p.m_dwSilkSpeed = DWORD(m_nRowWireSpeed[i]);
  p.m_dwVFSpeed = DWORD(m_nRowTracking[i]);
  p.m_doLimitSpeed = m_doRowLimitSpeed[i];
  p.m_dwHFChannelCode = HF_PowerTubesToMask(m_nRowTubes[i]);
  p.m_dwHFVoltage = DWORD(m_nRowVoltage[i]);
  // The four code words last: they always carry the codes of the lists.
  p.m_dwPulseWidth = DWORD(m_doRowPulseCode[i]);
  p.m_dwPulseInterval = DWORD(m_doRowRatio[i]);
  p.m_dwPulse_GroupWidth = DWORD(m_doRowWave[i]);
  p.m_dwPulse_GroupInterval = DWORD(m_doRowPeak[i]);
}

// The same split as in RecordToRow, but from the record set's columns. The row is not checked
// here, so the caller must pass 0 to 6.
void CDlgDataBaseEdit_KT::SetToRow(int i, const COdbcGYFact& rs) {
  m_doRowOffset[i] = rs.m_doOffset[i];
  m_doRowPulseCode[i] = rs.m_nPulseWidth[i];
  m_doRowRatio[i] = rs.m_nPulseInterval[i];
  m_doRowWave[i] = rs.m_nGroupWidth[i];
  m_doRowPeak[i] = rs.m_nGroupInterval[i];
  m_doRowPulseUs[i] = HF_PulseWidthCodeToUs(rs.m_nPulseWidth[i]);
  m_nRowInterval[i] = HF_CodeToInterval(rs.m_nPulseInterval[i]);
  m_nRowGroupWidth[i] = HF_CodeToGroupWidth(rs.m_nGroupWidth[i]);
  m_nRowGroupInterval[i] = HF_CodeToGroupInterval(rs.m_nGroupInterval[i]);
  m_nRowTubes[i] = HF_CountPowerTubes(DWORD(rs.m_nPowerTube[i]));
  m_nRowWireSpeed[i] = rs.m_nWireSpeed[i];
  m_nRowVoltage[i] = rs.m_nVoltage[i];
  m_nRowTracking[i] = rs.m_nTracking[i];
  m_doRowLimitSpeed[i] = double(rs.m_nLimitSpeed[i]);
}

// Keep the columns in step with SetToRow. The codes are held as doubles, and the cast to LONG
// would drop a fraction. The limit speed goes through LimitSpeedColumn because its column is a
// whole number.
void CDlgDataBaseEdit_KT::RowToSet(int i, COdbcGYFact& rs) {
  rs.m_doOffset[i] = m_doRowOffset[i];
  rs.m_nPulseWidth[i] = LONG(m_doRowPulseCode[i]);
  rs.m_nPulseInterval[i] = LONG(m_doRowRatio[i]);
  rs.m_nGroupWidth[i] = LONG(m_doRowWave[i]);
  rs.m_nGroupInterval[i] = LONG(m_doRowPeak[i]);
  rs.m_nPowerTube[i] = LONG(HF_PowerTubesToMask(m_nRowTubes[i]));
  rs.m_nWireSpeed[i] = m_nRowWireSpeed[i];
  rs.m_nVoltage[i] = m_nRowVoltage[i];
  rs.m_nTracking[i] = m_nRowTracking[i];
  rs.m_nLimitSpeed[i] = LimitSpeedColumn(m_doRowLimitSpeed[i]);
}

// Includes the hidden fields, so a row is switched as a whole; a control added to the grid has to
// be listed here too.
void CDlgDataBaseEdit_KT::EnableRow(int i, BOOL bEnable) {
  const int ids[] = {OffsetId(i),     PulseUsId(i), IntervalId(i),      GroupWidthId(i),    GroupIntervalId(i),
                     TubesId(i),      WireId(i),    VoltageId(i),       TrackingId(i),      LimitId(i),
                     CodeListId(0, i), CodeListId(1, i), CodeListId(2, i), CodeListId(3, i)};
  for (int id : ids)
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(bEnable);
}

// The translated format must take its arguments in this order: one number, four texts, three
// numbers. Nothing checks that at run time, and the casts are needed because the arguments are
// passed as varargs. Rows count from 0 but the label from 1, so row 0 reads as cut 1.
CString CDlgDataBaseEdit_KT::CutLabel(int i, const COdbcGYFact& rs, BOOL) const {
  CString label;
  label.Format(g_pLangStrings->m_strFmtPassParamsWave, i + 1, (LPCTSTR)Get_PulseCodeText(rs.m_nPulseWidth[i]),
               (LPCTSTR)Get_RatioText(rs.m_nPulseInterval[i]), (LPCTSTR)Get_WaveText(rs.m_nGroupWidth[i]),
               (LPCTSTR)Get_PeakText(rs.m_nGroupInterval[i]), int(rs.m_nWireSpeed[i]), int(rs.m_nTracking[i]),
               int(rs.m_nLimitSpeed[i]));
  return label;
}
