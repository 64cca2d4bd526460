/*
 * Edits a library of generator records and the current cut through one set of members. Records
 * hold codes while the members hold user values; DecodeFrom and EncodeInto translate between them
 * and serve both record types. A chosen record is decoded, shown in the edits and lists, and
 * worked into derived pulse times; storing encodes the members back. Combo selections are outside
 * the text exchange, so SelectCombos and ReadSelections carry them. The Kimbel class reuses the
 * decoding and encoding, but has its own columns, tube choices, checks and row text.
 */
#include "common/params/generator/DlgCmdParamLibrary.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "common/params/generator/LibraryTemplates.h"
#include "common/procdb/HFCodec.h"

namespace {
// The order here sets the cell numbers in FillListRow, 0 to 12, so a column added or moved here
// must be changed there too. A null second entry takes the heading from the shared texts.
const LibraryColumn kColumns[] = {
    {SharedText::LibColNo, nullptr, 40},          {SharedText::LibColOffset, nullptr, 80},
    {SharedText::LibColPulseOn, nullptr, 60},     {SharedText::LibColPulseOff, nullptr, 55},
    {SharedText::LibColGroupOn, nullptr, 70},     {SharedText::LibColGroupOff, nullptr, 80},
    {SharedText::LibColIP, nullptr, 40},          {SharedText::LibColWireSpeed, nullptr, 40},
    {SharedText::LibColVoltage, nullptr, 40},     {SharedText::LibColTracking, nullptr, 40},
    {SharedText::LibColSpeedLimit, nullptr, 40},  {SharedText::LibColRemark, nullptr, 80},
    {SharedText::LibColTimestamp, nullptr, 140},
};

// Fills the list with 0 to count - 1, so that the position equals the number shown and the
// selection can be used as the tube count directly.
void FillCombo(CComboBox& combo, int count) {
  combo.ResetContent();
  CString item;
  for (int i = 0; i < count; ++i) {
    item.Format("%d", i);
    combo.InsertString(i, item);
  }
}

}  // namespace

// ---------------------------------------------------------------- CDlgCmdParamLibrary

CDlgCmdParamLibrary::CDlgCmdParamLibrary(UINT templateId, const CDialogSettings& settings,
                                         const CTextProvider& texts, CWnd* pParent)
    : CDlgHFParamLibrary(templateId, settings, texts, pParent) {
  RegisterLibraryTemplates();
}

UINT CDlgCmdParamLibrary::TemplateForLanguage(DWORD languageId) {
  if (languageId == 2 || languageId == 4) return IDD_PARAMLIB_EN;
  if (languageId == 3) return IDD_PARAMLIB_RU;
  return IDD_PARAMLIB_CN;
}

BEGIN_MESSAGE_MAP(CDlgCmdParamLibrary, CDlgHFParamLibrary)
  ON_EN_CHANGE(211, OnChangePulseEdit)
  ON_EN_CHANGE(1036, OnChangePulseEdit)
  ON_EN_CHANGE(1037, OnChangePulseEdit)
  ON_EN_CHANGE(1038, OnChangePulseEdit)
END_MESSAGE_MAP()

void CDlgCmdParamLibrary::DoDataExchange(CDataExchange* pDX) {
  CDlgHFParamLibrary::DoDataExchange(pDX);
  DDX_Control(pDX, 240, m_cbPowerTube);
  DDX_Control(pDX, 241, m_cbWireSpeed);
  DDX_Control(pDX, 242, m_cbVoltage);
  DDX_Text(pDX, 243, m_doOffset);
  DDX_Text(pDX, 211, m_doPulseWidth);
  DDX_Text(pDX, 1036, m_dwPulseInterval);
  DDX_Text(pDX, 1037, m_dwPulse_GroupWidth);
  DDX_Text(pDX, 1038, m_dwPulse_GroupInterval);
  DDX_Text(pDX, 1043, m_dwVFSpeed);
  DDX_Text(pDX, 1044, m_doLimitSpeed);
  DDX_Text(pDX, 247, m_strRemark);
}

void CDlgCmdParamLibrary::InitPowerTubeChoices() {
  // With the 8421 tube wiring the choice reaches 15 tubes.
  if (m_settings.m_dwConfigHfType8421 != 0) FillCombo(m_cbPowerTube, 16);
}

void CDlgCmdParamLibrary::InitListColumns() { InsertColumns(kColumns, std::size(kColumns)); }

BOOL CDlgCmdParamLibrary::OnInitDialog() {
  // This call attaches the combo boxes through the first data exchange, so the lists can only be
  // filled after it. Columns have to stand before rows are added.
  CDialog::OnInitDialog();
  InitPowerTubeChoices();
  InitListColumns();
  LoadLibraryFile();
  FillLibraryList();
  // The present time stands only when no cut is given; DecodeFrom overwrites it with the cut's own
  // stamp.
  LibraryTimeNow(m_nTime);
  if (m_nCut > 0) {
    ShowCutTitle();
    DecodeFrom(m_oTrackParam, true);
  }
  ShowFields();
  SelectCombos();
  ShowTime();
  m_btnUpdate.EnableWindow(FALSE);
  ShowPulseInfo();
  if (!OffsetEditable()) GetDlgItem(243)->EnableWindow(FALSE);
  return TRUE;
}

// Turns the record's codes into user values without touching the controls; the caller shows them
// afterwards. With withOffset false the member keeps its offset.
template <class TRecord>
void CDlgCmdParamLibrary::DecodeFrom(const TRecord& r, bool withOffset) {
  if (withOffset) m_doOffset = r.m_doOffset;
  m_doPulseWidth = HF_PulseWidthCodeToUs(static_cast<INT>(r.m_dwPulseWidth));
  m_dwPulseInterval = static_cast<DWORD>(HF_CodeToInterval(static_cast<INT>(r.m_dwPulseInterval)));
  m_dwPulse_GroupWidth = static_cast<DWORD>(HF_CodeToGroupWidth(static_cast<INT>(r.m_dwPulse_GroupWidth)));
  m_dwPulse_GroupInterval =
      static_cast<DWORD>(HF_CodeToGroupInterval(static_cast<INT>(r.m_dwPulse_GroupInterval)));
  m_nPowerTube = HF_CountPowerTubes(r.m_dwHFChannelCode);
  m_nWireSpeed = static_cast<INT>(r.m_dwSilkSpeed);
  m_nVoltage = static_cast<INT>(r.m_dwHFVoltage);
  m_dwVFSpeed = r.m_dwVFSpeed;
  m_doLimitSpeed = r.m_doLimitSpeed;
  m_strRemark = RemarkOf(r.m_szRemark);
  std::memcpy(m_nTime, r.m_nTime, sizeof m_nTime);
}

// Writes back every field that DecodeFrom reads, the offset included. The edits, combo selections
// and time stamp have to be in the members before the call, and the channel mask is built anew
// from the tube count.
template <class TRecord>
void CDlgCmdParamLibrary::EncodeInto(TRecord& r) const {
  r.m_doOffset = m_doOffset;
  r.m_dwPulseWidth = static_cast<DWORD>(HF_PulseWidthUsToCode(m_doPulseWidth));
  r.m_dwPulseInterval = static_cast<DWORD>(HF_IntervalToCode(static_cast<INT>(m_dwPulseInterval)));
  r.m_dwPulse_GroupWidth = static_cast<DWORD>(HF_GroupWidthToCode(static_cast<INT>(m_dwPulse_GroupWidth)));
  r.m_dwPulse_GroupInterval =
      static_cast<DWORD>(HF_GroupIntervalToCode(static_cast<INT>(m_dwPulse_GroupInterval)));
  r.m_dwHFChannelCode = HF_PowerTubesToMask(m_nPowerTube);
  r.m_dwSilkSpeed = static_cast<DWORD>(m_nWireSpeed);
  r.m_dwHFVoltage = static_cast<DWORD>(m_nVoltage);
  r.m_dwVFSpeed = m_dwVFSpeed;
  r.m_doLimitSpeed = m_doLimitSpeed;
  StoreRemark(r.m_szRemark, m_strRemark);
  std::memcpy(r.m_nTime, m_nTime, sizeof m_nTime);
}

void CDlgCmdParamLibrary::SelectCombos() {
  m_cbPowerTube.SetCurSel(m_nPowerTube);
  m_cbWireSpeed.SetCurSel(m_nWireSpeed);
  m_cbVoltage.SetCurSel(m_nVoltage);
}

void CDlgCmdParamLibrary::ReadSelections() {
  m_nPowerTube = m_cbPowerTube.GetCurSel();
  m_nWireSpeed = m_cbWireSpeed.GetCurSel();
  m_nVoltage = m_cbVoltage.GetCurSel();
}

void CDlgCmdParamLibrary::ShowPulseInfo() {
  const double p = m_doPulseWidth;
  // With a width of 10, an interval of 4, a group width of 2 and a group interval of 3, a is 50, b
  // is 60 x 3 = 180 and c is 540. The casts come before the + 1 so that a large DWORD can't wrap
  // to 0.
  const double a = (static_cast<double>(m_dwPulseInterval) + 1.0) * p;
  const double b = (a + p) * (static_cast<double>(m_dwPulse_GroupWidth) + 1.0);
  const double c = static_cast<double>(m_dwPulse_GroupInterval) * b;
  const struct {
    int id;
    double value;
  } shown[] = {{212, p}, {1039, a}, {1040, b}, {1041, c}};
  CString text;
  for (const auto& s : shown) {
    text.Format("%.2f us", s.value);
    SetDlgItemText(s.id, text);
  }
}

void CDlgCmdParamLibrary::OnChangePulseEdit() {
  // Filling an edit by program sends EN_CHANGE too; reading the controls at that point would put
  // boxes not yet filled over the members.
  if (IsShowingFields()) return;
  if (UpdateData(TRUE)) ShowPulseInfo();
}

BOOL CDlgCmdParamLibrary::CheckInput() {
  if (!CheckOffset(m_doOffset)) return FALSE;
  // The message names 0-2047; the check stops at 255. A width that rounds below 0 fails the
  // round trip below: its code reads back as a huge width.
  if (m_doPulseWidth > 255.0) return Refuse(SharedText::RangePulseOn);
  // Widths the code can't hold are found by coding and decoding once. Codes step by 0.25 us: 10.25
  // becomes 40 and returns as 10.25, while 10.1 returns at least 0.1 away and is refused.
  const double again = HF_PulseWidthCodeToUs(HF_PulseWidthUsToCode(m_doPulseWidth));
  if (std::fabs(again - m_doPulseWidth) > 0.01) return Refuse(SharedText::RangePulseOn);
  // These values are unsigned, so a negative number that got in by a cast is very large and fails
  // the same test.
  if (m_dwPulseInterval > 31) return Refuse(SharedText::RangePulseOff);
  if (m_dwPulse_GroupWidth > 31) return Refuse(SharedText::RangeGroupPulseOn);
  if (m_dwPulse_GroupInterval > 31) return Refuse(SharedText::RangeGroupPulseOff);
  return CheckTrackingAndSpeed(m_dwVFSpeed, m_doLimitSpeed);
}

// Reads the stored record and not the members, so edits not yet stored don't appear in the list. A
// row without a record is left as it is.
void CDlgCmdParamLibrary::FillListRow(int row) {
  const CHFParam* p = m_library.GetAt(row);
  if (p == nullptr) return;
  SetListCell(m_listCtrl, row, 0, "%d", row);
  SetListCell(m_listCtrl, row, 1, "%.3f", p->m_doOffset);
  SetListCell(m_listCtrl, row, 2, "%.2f", HF_PulseWidthCodeToUs(static_cast<INT>(p->m_dwPulseWidth)));
  SetListCell(m_listCtrl, row, 3, "%d", HF_CodeToInterval(static_cast<INT>(p->m_dwPulseInterval)));
  SetListCell(m_listCtrl, row, 4, "%d", HF_CodeToGroupWidth(static_cast<INT>(p->m_dwPulse_GroupWidth)));
  SetListCell(m_listCtrl, row, 5, "%d", HF_CodeToGroupInterval(static_cast<INT>(p->m_dwPulse_GroupInterval)));
  SetListCell(m_listCtrl, row, 6, "%d", HF_CountPowerTubes(p->m_dwHFChannelCode));
  SetListCell(m_listCtrl, row, 7, "%d", static_cast<INT>(p->m_dwSilkSpeed));
  m_listCtrl.SetItemText(row, 8, HF_VoltageText(m_texts, static_cast<INT>(p->m_dwHFVoltage)));
  SetListCell(m_listCtrl, row, 9, "%d", static_cast<INT>(p->m_dwVFSpeed));
  SetListCell(m_listCtrl, row, 10, "%.1f", p->m_doLimitSpeed);
  m_listCtrl.SetItemText(row, 11, RemarkOf(p->m_szRemark));
  m_listCtrl.SetItemText(row, 12, LibraryTimeText(p->m_nTime));
}

void CDlgCmdParamLibrary::AppendRecord() {
  // Fields EncodeInto doesn't set keep what the constructor gave them. The pointer goes to the
  // library, and nothing here frees it.
  CHFParam* record = new CHFParam;
  EncodeInto(*record);
  m_library.Append(record);
}

void CDlgCmdParamLibrary::StoreRecord(int index) {
  if (CHFParam* record = m_library.GetAt(index)) EncodeInto(*record);
}

void CDlgCmdParamLibrary::ShowRecord(int index) {
  const CHFParam* record = m_library.GetAt(index);
  if (record == nullptr) return;
  // When the offset is locked, the member keeps the offset it had, so choosing a record and
  // writing it to the cut does not bring in the record's offset.
  DecodeFrom(*record, OffsetEditable());
  ShowFields();
  SelectCombos();
  ShowTime();
  ShowPulseInfo();
}

void CDlgCmdParamLibrary::WriteCut() { EncodeInto(m_oTrackParam); }

// ---------------------------------------------------------------- CDlgCmdParamLibrary_Kimbel

namespace {
// Column 2 reads "PowerCode" in English and "组号" otherwise; English widths are their own.
struct KimbelColumn {
  SharedText heading;
  int widthEnglish, widthOther;
};
// Positions match the cell numbers 0 to 7 in this class's FillListRow.
const KimbelColumn kKimbelColumns[] = {
    {SharedText::LibColNo, 80, 40},         {SharedText::LibColOffset, 70, 80},
    {SharedText::LibColIP, 70, 40},         {SharedText::LibColWireSpeed, 40, 40},
    {SharedText::LibColTracking, 40, 40},   {SharedText::LibColSpeedLimit, 50, 40},
    {SharedText::LibColRemark, 80, 80},     {SharedText::LibColTimestamp, 120, 140},
};
}  // namespace

CDlgCmdParamLibrary_Kimbel::CDlgCmdParamLibrary_Kimbel(UINT templateId, const CDialogSettings& settings,
                                                       const CTextProvider& texts, CWnd* pParent)
    : CDlgCmdParamLibrary(templateId, settings, texts, pParent) {}

UINT CDlgCmdParamLibrary_Kimbel::TemplateForLanguage(DWORD languageId) {
  if (languageId == 2 || languageId == 4) return IDD_PARAMLIB_KIMBEL_EN;
  if (languageId == 3) return IDD_PARAMLIB_KIMBEL_RU;
  return IDD_PARAMLIB_KIMBEL_CN;
}

// Offers 0 to 7 whatever the 8421 setting is.
void CDlgCmdParamLibrary_Kimbel::InitPowerTubeChoices() { FillCombo(m_cbPowerTube, 8); }

void CDlgCmdParamLibrary_Kimbel::InitListColumns() {
  const bool english = m_settings.m_dwLanguageID == 2;
  LibraryColumn columns[std::size(kKimbelColumns)];
  for (size_t i = 0; i < std::size(kKimbelColumns); ++i)
    columns[i] = {kKimbelColumns[i].heading, nullptr,
                  english ? kKimbelColumns[i].widthEnglish : kKimbelColumns[i].widthOther};
  // Has to follow the loop, which sets this entry to null, and come before InsertColumns reads the
  // array.
  columns[2].fixed = english ? "PowerCode" : "组号";
  InsertColumns(columns, std::size(columns));
}

// Leaves out the pulse and group ranges, whose values this list doesn't show, and stops at the
// first check that fails.
BOOL CDlgCmdParamLibrary_Kimbel::CheckInput() {
  return CheckOffset(m_doOffset) && CheckTrackingAndSpeed(m_dwVFSpeed, m_doLimitSpeed);
}

void CDlgCmdParamLibrary_Kimbel::FillListRow(int row) {
  const CHFParam* p = m_library.GetAt(row);
  if (p == nullptr) return;
  SetListCell(m_listCtrl, row, 0, "%d", row);
  SetListCell(m_listCtrl, row, 1, "%.3f", p->m_doOffset);
  SetListCell(m_listCtrl, row, 2, "%d", HF_CountPowerTubes(p->m_dwHFChannelCode));
  SetListCell(m_listCtrl, row, 3, "%d", static_cast<INT>(p->m_dwSilkSpeed));
  SetListCell(m_listCtrl, row, 4, "%d", static_cast<INT>(p->m_dwVFSpeed));
  SetListCell(m_listCtrl, row, 5, "%.1f", p->m_doLimitSpeed);
  m_listCtrl.SetItemText(row, 6, RemarkOf(p->m_szRemark));
  m_listCtrl.SetItemText(row, 7, LibraryTimeText(p->m_nTime));
}
