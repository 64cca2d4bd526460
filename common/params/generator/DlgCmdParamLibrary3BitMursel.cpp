/*
 * Runs the dialog that lists, edits and stores settings of the 3-bit generator, either as library
 * records or as the record of one cut. One table ties the edits to the members in DoDataExchange
 * and refuses numbers too large for the record. DecodeFrom and EncodeInto copy between the members
 * and either kind of record, so library and cut follow the same rules. AppendRecord, StoreRecord
 * and WriteCut read the members and not the controls, so the edits have to be exchanged first.
 */
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"

#include <iterator>

#include "common/params/generator/LibraryTemplates.h"

namespace {
// The edits and their fields, in record order, with the largest value the record's field holds
// (the pulse times are 16-bit, the other settings bytes); offset and speed limit are doubles of
// their own.
struct Bit3Edit {
  int id;
  DWORD CDlgCmdParamLibrary3BitMursel::*value;
  // Must match the width of the record field that EncodeInto casts to, or a larger number would be
  // cut off silently.
  DWORD largest;
};
using D = CDlgCmdParamLibrary3BitMursel;
constexpr DWORD kWord = 0xFFFF, kByte = 0xFF, kDword = 0xFFFFFFFF;
const Bit3Edit kEdits[] = {
    {393, &D::m_dwPOn, kWord},         {394, &D::m_dwPOff, kWord},        {395, &D::m_dwMosfet, kByte},
    {396, &D::m_dwICurrent, kByte},    {286, &D::m_dwWireSpeed, kByte},   {287, &D::m_dwGroupPOn, kByte},
    {288, &D::m_dwGroupPOff, kByte},   {358, &D::m_dwGroupCount, kByte},  {365, &D::m_dwWaveType, kByte},
    {372, &D::m_dwGroupStatus, kByte}, {379, &D::m_dwVoltage, kByte},     {289, &D::m_dwVFSpeed, kDword},
};

// FillListRow addresses these columns by number, 0 to 14, so a column added or moved here needs
// the same change there.
const LibraryColumn kColumns[] = {
    {SharedText::ColStep, nullptr, 40}, {SharedText::ColOffset, nullptr, 80},
    {{}, "脉宽", 40}, {{}, "脉间", 40}, {{}, "功放", 40}, {{}, "电流", 40}, {{}, "丝速", 40},
    {{}, "组宽", 40}, {{}, "组间", 40}, {{}, "组数", 40}, {{}, "阶梯", 40}, {{}, "组状态", 40},
    {{}, "电压", 40}, {{}, "跟踪", 40}, {{}, "限速", 40},
};
}  // namespace

CDlgCmdParamLibrary3BitMursel::CDlgCmdParamLibrary3BitMursel(const CDialogSettings& settings,
                                                             const CTextProvider& texts, CWnd* pParent)
    : CDlgParamLibraryBase(GetTemplateId(), settings, texts, pParent) {
  RegisterLibraryTemplates();
}

UINT CDlgCmdParamLibrary3BitMursel::GetTemplateId() { return IDD_PARAMLIB_3BIT; }

void CDlgCmdParamLibrary3BitMursel::DoDataExchange(CDataExchange* pDX) {
  CDlgParamLibraryBase::DoDataExchange(pDX);
  DDX_Text(pDX, 281, m_doOffset);
  // A value beyond its record field would lose its high bits there: refused by the field's range.
  for (const Bit3Edit& e : kEdits) {
    DDX_Text(pDX, e.id, this->*e.value);
    // MFC reports a range failure against the control exchanged last, so this check has to follow
    // its own DDX_Text directly. On saving, a failure throws and ends the exchange: the members
    // further down the table and the speed limit then keep their old values.
    DDV_MinMaxDWord(pDX, this->*e.value, 0, e.largest);
  }
  DDX_Text(pDX, 1064, m_doLimitSpeed);
}

BOOL CDlgCmdParamLibrary3BitMursel::OnInitDialog() {
  CDialog::OnInitDialog();
  InsertColumns(kColumns, std::size(kColumns));
  // RecordCount and FillListRow read m_library, so the file is loaded before the list is filled.
  m_library.LoadLibraryFile(m_settings.m_strHFParamMurselFile, m_settings.m_strHFParamMurselUpdateFile, m_texts);
  FillLibraryList();
  // Without a cut the members keep their initial zeros, and the form opens with those.
  if (m_nCut > 0) {
    ShowCutTitle();
    DecodeFrom(m_oTrackParam);
  }
  // The first exchange, inside CDialog::OnInitDialog, ran before the cut was decoded, so the edits
  // have to be refreshed here.
  ShowFields();
  m_btnUpdate.EnableWindow(FALSE);
  return TRUE;
}

// Works for any record type with these field names. Bytes and words are unsigned and widen
// unchanged, so a stored 255 shows as 255.
template <class TRecord>
void CDlgCmdParamLibrary3BitMursel::DecodeFrom(const TRecord& r) {
  m_doOffset = r.m_doOffset;
  m_dwPOn = r.m_wPOn;
  m_dwPOff = r.m_wPOff;
  m_dwMosfet = r.m_byMosfet;
  m_dwICurrent = r.m_byICurrent;
  m_dwWireSpeed = r.m_byWireSpeed;
  m_dwGroupPOn = r.m_byGroupPOn;
  m_dwGroupPOff = r.m_byGroupPOff;
  m_dwGroupCount = r.m_byGroupCount;
  m_dwWaveType = r.m_byWaveType;
  m_dwGroupStatus = r.m_byGroupStatus;
  m_dwVoltage = r.m_byVoltage;
  m_dwVFSpeed = r.m_dwVFSpeed;
  m_doLimitSpeed = r.m_doLimitSpeed;
}

// The casts lose nothing for values that passed the ranges in DoDataExchange. Unchecked, 300 would
// be stored in a byte as 44 and 65536 in a word as 0.
template <class TRecord>
void CDlgCmdParamLibrary3BitMursel::EncodeInto(TRecord& r) const {
  r.m_doOffset = m_doOffset;
  r.m_wPOn = static_cast<WORD>(m_dwPOn);
  r.m_wPOff = static_cast<WORD>(m_dwPOff);
  r.m_byMosfet = static_cast<BYTE>(m_dwMosfet);
  r.m_byICurrent = static_cast<BYTE>(m_dwICurrent);
  r.m_byWireSpeed = static_cast<BYTE>(m_dwWireSpeed);
  r.m_byGroupPOn = static_cast<BYTE>(m_dwGroupPOn);
  r.m_byGroupPOff = static_cast<BYTE>(m_dwGroupPOff);
  r.m_byGroupCount = static_cast<BYTE>(m_dwGroupCount);
  r.m_byWaveType = static_cast<BYTE>(m_dwWaveType);
  r.m_byGroupStatus = static_cast<BYTE>(m_dwGroupStatus);
  r.m_byVoltage = static_cast<BYTE>(m_dwVoltage);
  r.m_dwVFSpeed = m_dwVFSpeed;
  r.m_doLimitSpeed = m_doLimitSpeed;
}

// Stops at the first failure: with a bad offset, tracking and speed limit are not tested.
BOOL CDlgCmdParamLibrary3BitMursel::CheckInput() {
  return CheckOffset(m_doOffset) && CheckTrackingAndSpeed(m_dwVFSpeed, m_doLimitSpeed);
}

void CDlgCmdParamLibrary3BitMursel::FillListRow(int row) {
  const CHFParam3BitMursel* p = m_library.GetAt(row);
  if (p == nullptr) return;
  // Words and bytes are widened to int so that one loop and one format serve them. The order is
  // that of the columns: entry 0 goes to column 2, entry 10 to column 12.
  const int bytes[] = {p->m_wPOn,        p->m_wPOff,        p->m_byMosfet,   p->m_byICurrent,
                       p->m_byWireSpeed, p->m_byGroupPOn,   p->m_byGroupPOff, p->m_byGroupCount,
                       p->m_byWaveType,  p->m_byGroupStatus, p->m_byVoltage};
  SetListCell(m_listCtrl, row, 0, "%d", row);
  SetListCell(m_listCtrl, row, 1, "%.3f", p->m_doOffset);
  for (size_t i = 0; i < std::size(bytes); ++i) SetListCell(m_listCtrl, row, 2 + static_cast<int>(i), "%d", bytes[i]);
  SetListCell(m_listCtrl, row, 13, "%d", static_cast<INT>(p->m_dwVFSpeed));
  SetListCell(m_listCtrl, row, 14, "%.1f", p->m_doLimitSpeed);
}

// The record is filled before it is handed to the library, and nothing here deletes it afterwards.
void CDlgCmdParamLibrary3BitMursel::AppendRecord() {
  CHFParam3BitMursel* record = new CHFParam3BitMursel;
  EncodeInto(*record);
  m_library.Append(record);
}

void CDlgCmdParamLibrary3BitMursel::StoreRecord(int index) {
  if (CHFParam3BitMursel* record = m_library.GetAt(index)) EncodeInto(*record);
}

// With no record at the index, the members and edits stay as they were.
void CDlgCmdParamLibrary3BitMursel::ShowRecord(int index) {
  const CHFParam3BitMursel* record = m_library.GetAt(index);
  if (record == nullptr) return;
  DecodeFrom(*record);
  ShowFields();
}

void CDlgCmdParamLibrary3BitMursel::WriteCut() { EncodeInto(m_oTrackParam); }

void CDlgCmdParamLibrary3BitMursel::SaveLibraryFile() {
  m_library.SaveLibraryFile(m_settings.m_strHFParamMurselFile, m_settings.m_strHFParamMurselUpdateFile, m_texts);
}
