/*
 * Moves the 3-bit generator values between grid cells, cut records and the MV recordset without
 * converting codes. One table, kColumns, gives each integer column its seven cell ids, its
 * recordset column and its largest value, and the methods loop over it with the same column index
 * that RecordValue and SetRecordValue switch on. The offset and the speed limit are doubles in the
 * grid and are handled beside the loop. The base class drives the calls and gets its recordsets
 * from NewRecordset, which is what makes the MV casts valid.
 */
#include "common/procdb/odbc/DlgDataBaseEdit3BitMursel.h"

#include "common/procdb/odbc/DbGridCells.h"
#include "common/procdb/odbc/DbTemplates.h"

namespace {
using Self = CDlgDataBaseEdit3BitMursel;
using SetColumn = LONG (COdbcGYFact_MV::*)[7];

// The cell controls of the grid, rows 1 to 7: the offset, the integer columns, the speed limit.
const int kOffsetIds[7] = {281, 290, 299, 308, 317, 326, 335};
const int kLimitIds[7] = {1064, 1065, 1066, 1067, 1068, 1069, 1070};
// The pulse times go into 16-bit fields of the cut record, the other settings into bytes, the
// tracking into an unsigned word: largest is what the field holds.
constexpr int kWord = 0xFFFF, kByte = 0xFF, kUnsigned = 0x7FFFFFFF;
// One integer column of the grid. The ids are listed one by one because they do not follow a
// formula across the columns.
struct IntColumn {
  int ids[7];
  SetColumn column;  // the recordset's column
  int largest;
};
// The entries must stay in the order of enum Column, because the position here is also the case
// number in RecordValue and SetRecordValue. For example c = kStep (8) in row 2, counted from 0, is
// cell 367, recordset column m_nStep and record field m_byWaveType. A new column needs an enum
// value, an entry here and a case in both functions; without the cases it would fall into the
// tracking default.
const IntColumn kColumns[Self::kIntColumns] = {
    {{393, 397, 398, 399, 400, 401, 402}, &COdbcGYFact_MV::m_nPOn, kWord},
    {{394, 403, 404, 405, 406, 407, 408}, &COdbcGYFact_MV::m_nPOff, kWord},
    {{395, 409, 410, 411, 412, 413, 414}, &COdbcGYFact_MV::m_nMosfet, kByte},
    {{396, 415, 416, 417, 418, 419, 420}, &COdbcGYFact_MV::m_nCurrent, kByte},
    {{286, 295, 304, 313, 322, 331, 340}, &COdbcGYFact_MV::m_nWireSpeedMV, kByte},
    {{287, 291, 293, 296, 300, 302, 305}, &COdbcGYFact_MV::m_nGroupPOn, kByte},
    {{288, 292, 294, 297, 301, 303, 306}, &COdbcGYFact_MV::m_nGroupPOff, kByte},
    {{358, 359, 360, 361, 362, 363, 364}, &COdbcGYFact_MV::m_nGroupCount, kByte},
    {{365, 366, 367, 368, 369, 370, 371}, &COdbcGYFact_MV::m_nStep, kByte},
    {{372, 373, 374, 375, 376, 377, 378}, &COdbcGYFact_MV::m_nGroupStatus, kByte},
    {{379, 380, 381, 382, 383, 384, 385}, &COdbcGYFact_MV::m_nVoltageMV, kByte},
    {{289, 298, 307, 316, 325, 334, 343}, &COdbcGYFact_MV::m_nTrackingMV, kUnsigned},
};

// The record's field of an integer column, read and written by value (the record is packed).
int RecordValue(const CTrackParam& r, int c) {
  switch (c) {
    case Self::kPOn: return r.m_wPOn;
    case Self::kPOff: return r.m_wPOff;
    case Self::kMosfet: return r.m_byMosfet;
    case Self::kCurrent: return r.m_byICurrent;
    case Self::kWireSpeed: return r.m_byWireSpeed;
    case Self::kGroupPOn: return r.m_byGroupPOn;
    case Self::kGroupPOff: return r.m_byGroupPOff;
    case Self::kGroupCount: return r.m_byGroupCount;
    case Self::kStep: return r.m_byWaveType;
    case Self::kGroupStatus: return r.m_byGroupStatus;
    case Self::kVoltage: return r.m_byVoltage;
    // Stands for kTracking. A stored value above 0x7FFFFFFF turns negative as an int, and the
    // lower bound 0 in ExchangeGrid then refuses it on reading back.
    default: return int(r.m_dwVFSpeed);
  }
}
void SetRecordValue(CTrackParam& r, int c, int v) {
  // Keeps the low 8 bits, so 300 would become 44; the range check in ExchangeGrid stops such a
  // number before OnOK gets here.
  const BYTE b = BYTE(v);
  switch (c) {
    case Self::kPOn: r.m_wPOn = WORD(v); break;
    case Self::kPOff: r.m_wPOff = WORD(v); break;
    case Self::kMosfet: r.m_byMosfet = b; break;
    case Self::kCurrent: r.m_byICurrent = b; break;
    case Self::kWireSpeed: r.m_byWireSpeed = b; break;
    case Self::kGroupPOn: r.m_byGroupPOn = b; break;
    case Self::kGroupPOff: r.m_byGroupPOff = b; break;
    case Self::kGroupCount: r.m_byGroupCount = b; break;
    case Self::kStep: r.m_byWaveType = b; break;
    case Self::kGroupStatus: r.m_byGroupStatus = b; break;
    case Self::kVoltage: r.m_byVoltage = b; break;
    default: r.m_dwVFSpeed = DWORD(v); break;
  }
}

// The cast is unchecked. It holds because the base class creates its recordsets through
// NewRecordset, overridden below to make a COdbcGYFact_MV.
const COdbcGYFact_MV& MV(const COdbcGYFact& rs) { return static_cast<const COdbcGYFact_MV&>(rs); }
COdbcGYFact_MV& MV(COdbcGYFact& rs) { return static_cast<COdbcGYFact_MV&>(rs); }
}  // namespace

CDlgDataBaseEdit3BitMursel::CDlgDataBaseEdit3BitMursel(const CDialogSettings& settings, const CTextProvider& texts,
                                                       CWnd* pParent)
    : CDlgDataBaseEditCore(IDD_DB_EDIT_3BIT, settings, texts, pParent) {
  // Header values the dialog opens with; loading a record from a tree replaces them.
  m_nGYNo = 1;
  m_doWireDiameter = 0.17;
  m_doHeight = 40.0;
  m_doWireComp = 0.1;
  m_nInnerHole = 0;
  m_strMaterialName = "cr12";
}

// Also decides which database file and tables are used, since the base class asks the recordset
// for their names.
std::unique_ptr<COdbcGYFact> CDlgDataBaseEdit3BitMursel::NewRecordset(CDatabase* pDatabase) const {
  return std::make_unique<COdbcGYFact_MV>(pDatabase, m_strDataFolder);
}

void CDlgDataBaseEdit3BitMursel::ExchangeGrid(CDataExchange* pDX) {
  for (int i = 0; i < 7; ++i) {
    DDX_Text(pDX, kOffsetIds[i], m_doRowOffset[i]);
    for (int c = 0; c < kIntColumns; ++c) {
      DDX_Text(pDX, kColumns[c].ids[i], m_nRowValue[c][i]);
      // Must directly follow the DDX_Text of the same cell, because a failed check puts the focus
      // on the control exchanged last. All seven rows are checked, including disabled ones: 256 in
      // a byte column makes UpdateData(TRUE) fail even in a row that is not a checked cut.
      DDV_MinMaxInt(pDX, m_nRowValue[c][i], 0, kColumns[c].largest);
    }
    DDX_LimitSpeedCell(pDX, kLimitIds[i], m_doRowLimitSpeed[i]);
  }
}

void CDlgDataBaseEdit3BitMursel::RecordToRow(int i) {
  if (i < 0 || i > 6) return;
  const CTrackParam& r = m_oTrackParam[i];
  m_doRowOffset[i] = r.m_doOffset;
  for (int c = 0; c < kIntColumns; ++c) m_nRowValue[c][i] = RecordValue(r, c);
  m_doRowLimitSpeed[i] = r.m_doLimitSpeed;
}

void CDlgDataBaseEdit3BitMursel::RowToRecord(int i) {
  if (i < 0 || i > 6) return;
  CTrackParam& r = m_oTrackParam[i];
  r.m_doOffset = m_doRowOffset[i];
  for (int c = 0; c < kIntColumns; ++c) SetRecordValue(r, c, m_nRowValue[c][i]);
  r.m_doLimitSpeed = m_doRowLimitSpeed[i];
}

void CDlgDataBaseEdit3BitMursel::SetToRow(int i, const COdbcGYFact& rs) {
  const COdbcGYFact_MV& mv = MV(rs);
  m_doRowOffset[i] = mv.m_doOffset[i];
  // Picks the column through the table's member pointer, then the row. No range check happens
  // here, so a number too large for the record is still shown.
  for (int c = 0; c < kIntColumns; ++c) m_nRowValue[c][i] = int((mv.*kColumns[c].column)[i]);
  m_doRowLimitSpeed[i] = double(mv.m_nLimitSpeedMV[i]);
}

void CDlgDataBaseEdit3BitMursel::RowToSet(int i, COdbcGYFact& rs) {
  COdbcGYFact_MV& mv = MV(rs);
  mv.m_doOffset[i] = m_doRowOffset[i];
  for (int c = 0; c < kIntColumns; ++c) (mv.*kColumns[c].column)[i] = LONG(m_nRowValue[c][i]);
  mv.m_nLimitSpeedMV[i] = LimitSpeedColumn(m_doRowLimitSpeed[i]);
}

// An offset typed into an unchecked row has no effect on saving, since OnOK and GridToSet pass on
// just the checked cuts.
void CDlgDataBaseEdit3BitMursel::EnableRow(int i, BOOL bEnable) {
  // The offset cell stays enabled.
  for (const IntColumn& col : kColumns)
    if (CWnd* p = GetDlgItem(col.ids[i])) p->EnableWindow(bEnable);
  if (CWnd* p = GetDlgItem(kLimitIds[i])) p->EnableWindow(bEnable);
}

CString CDlgDataBaseEdit3BitMursel::CutLabel(int i, const COdbcGYFact& rs, BOOL) const {
  const COdbcGYFact_MV& mv = MV(rs);
  CString label;
  // The fourteen placeholders take the cut number counted from 1, the twelve columns in enum order
  // and the speed limit. The text is literal, so it is the same in every language.
  label.Format("第%d刀-脉宽%d-脉间%d-功放%d-电流%d-丝速%d-组宽%d-组间%d-组数%d-阶梯%d-组状态%d-电压%d-跟踪%d-加工限速%d", i + 1,
               int(mv.m_nPOn[i]), int(mv.m_nPOff[i]), int(mv.m_nMosfet[i]), int(mv.m_nCurrent[i]),
               int(mv.m_nWireSpeedMV[i]), int(mv.m_nGroupPOn[i]), int(mv.m_nGroupPOff[i]), int(mv.m_nGroupCount[i]),
               int(mv.m_nStep[i]), int(mv.m_nGroupStatus[i]), int(mv.m_nVoltageMV[i]), int(mv.m_nTrackingMV[i]),
               int(mv.m_nLimitSpeedMV[i]));
  return label;
}
