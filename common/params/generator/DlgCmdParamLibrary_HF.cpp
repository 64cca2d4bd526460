/*
 * Runs the library dialog of generators whose pulse settings are codes picked from lists, and a
 * variant that shows a group number instead. Each of the four coded lists writes its code into a
 * member as soon as the selection changes, while the edits and the wire speed are collected later.
 * EncodeInto then copies the members to a library record or the cut, and DecodeFrom goes the other
 * way. The variant reuses this flow and replaces the virtual steps: the pulse-width list, the
 * columns, the row contents and the hidden controls.
 */
#include "common/params/generator/DlgCmdParamLibrary_HF.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "common/core/NumberNarrowing.h"
#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/LibraryTemplates.h"
#include "common/procdb/HFLibraryCodes.h"

namespace {
// The wave-form and peak headings have no text of their own in the program's string set.
const LibraryColumn kHFColumns[] = {
    {SharedText::LibColNo, nullptr, 40},        {SharedText::LibColOffset, nullptr, 80},
    {SharedText::LibColPulseOn, nullptr, 60},   {SharedText::LibColPulseOff, nullptr, 55},
    {{}, "波形", 40},                            {{}, "峰值", 40},
    {SharedText::LibColWireSpeed, nullptr, 40}, {SharedText::LibColTracking, nullptr, 40},
    {SharedText::LibColSpeedLimit, nullptr, 40}, {SharedText::LibColRemark, nullptr, 80},
    {SharedText::LibColTimestamp, nullptr, 140},
};
// Seven columns against the eleven above, so this table belongs with the variant's own
// FillListRow, which numbers its cells 0 to 6.
const LibraryColumn kKTRVColumns[] = {
    {SharedText::LibColNo, nullptr, 40},        {SharedText::LibColOffset, nullptr, 80},
    {{}, "组号", 60},                            {SharedText::LibColTracking, nullptr, 60},
    {SharedText::LibColSpeedLimit, nullptr, 60}, {SharedText::LibColRemark, nullptr, 60},
    {SharedText::LibColTimestamp, nullptr, 60},
};

// A member matches a code when the two differ by at most 0.0001.
bool Matches(double member, DWORD code) { return std::fabs(member - static_cast<double>(code)) <= 0.0001; }

// The position of a small code list (codes are their positions); out of range becomes fallback.
int CodePosition(DWORD& member, DWORD count, DWORD fallback) {
  // The member is changed through the reference, so an unlisted code is replaced and not merely
  // displayed differently. With count 4 and fallback 3, an interval code of 7 becomes 3 and
  // position 3 is returned.
  if (member >= count) member = fallback;
  return static_cast<int>(member);
}
}  // namespace

// ---------------------------------------------------------------- CDlgCmdParamLibrary_HF

CDlgCmdParamLibrary_HF::CDlgCmdParamLibrary_HF(UINT templateId, const CDialogSettings& settings,
                                               const CTextProvider& texts, CWnd* pParent)
    : CDlgHFParamLibrary(templateId, settings, texts, pParent) {
  RegisterLibraryTemplates();
}

UINT CDlgCmdParamLibrary_HF::GetTemplateId() { return IDD_PARAMLIB_HF; }

// The group-number variant has no map of its own and inherits these handlers; its differences come
// in through the virtual PulseWidthCode and AfterSelection.
BEGIN_MESSAGE_MAP(CDlgCmdParamLibrary_HF, CDlgHFParamLibrary)
  ON_CBN_SELCHANGE(507, OnSelPulseWidth)
  ON_CBN_SELCHANGE(508, OnSelRatio)
  ON_CBN_SELCHANGE(505, OnSelMode)
  ON_CBN_SELCHANGE(506, OnSelPeak)
END_MESSAGE_MAP()

void CDlgCmdParamLibrary_HF::DoDataExchange(CDataExchange* pDX) {
  CDlgHFParamLibrary::DoDataExchange(pDX);
  // Attaches the combo boxes during the first exchange, which must come before any SetCurSel.
  // Their selections are not exchanged here: four are followed by the handlers, the wire speed by
  // ReadSelections.
  DDX_Control(pDX, 507, m_cbPulseWidth);
  DDX_Control(pDX, 508, m_cbRatio);
  DDX_Control(pDX, 505, m_cbMode);
  DDX_Control(pDX, 506, m_cbPeak);
  DDX_Control(pDX, 241, m_cbWireSpeed);
  DDX_Text(pDX, 243, m_doOffset);
  DDX_Text(pDX, 1043, m_dwVFSpeed);
  DDX_Text(pDX, 1044, m_doLimitSpeed);
  DDX_Text(pDX, 247, m_strRemark);
}

void CDlgCmdParamLibrary_HF::InitListColumns() { InsertColumns(kHFColumns, std::size(kHFColumns)); }

BOOL CDlgCmdParamLibrary_HF::OnInitDialog() {
  CDialog::OnInitDialog();
  // Virtual, like PulseWidthPosition, LoadLibraryFile's list rows and HideUnusedFields below, so
  // one start-up sequence serves both dialogs.
  InitListColumns();
  LoadLibraryFile();
  FillLibraryList();
  // A starting time for a new record; when a cut is edited, DecodeFrom replaces it with the cut's
  // own.
  LibraryTimeNow(m_nTime);
  m_cbWireSpeed.SetCurSel(m_nWireSpeed);
  if (m_nCut > 0) {
    ShowCutTitle();
    DecodeFrom(m_oTrackParam);
  }
  ShowFields();
  // Repeated because DecodeFrom may have changed m_nWireSpeed since the first call.
  m_cbWireSpeed.SetCurSel(m_nWireSpeed);
  SelectCodedLists();
  ShowTime();
  m_btnUpdate.EnableWindow(FALSE);
  HideUnusedFields();
  return TRUE;
}

int CDlgCmdParamLibrary_HF::PulseWidthPosition() {
  // The first listed code that matches wins. The member is a double while the codes are integers,
  // hence the comparison with a tolerance.
  for (size_t i = 0; i < std::size(kHFPulseWidths); ++i)
    if (Matches(m_doPulseWidth, kHFPulseWidths[i].code)) return static_cast<int>(i);
  m_doPulseWidth = 5;  // "30us"
  // The position belongs to the code set just above; if the table changes, both numbers must
  // change together.
  return 10;
}

DWORD CDlgCmdParamLibrary_HF::PulseWidthCode(int position) const { return ParamLibHF_PulseWidthCode(position); }

// Needs the members decoded first, and may alter them: the fallbacks are 3 for the ratio, 1 for
// the mode and 1 for the peak. SetCurSel sends no selection-change message, so the handlers below
// do not run from here.
void CDlgCmdParamLibrary_HF::SelectCodedLists() {
  m_cbPulseWidth.SetCurSel(PulseWidthPosition());
  m_cbRatio.SetCurSel(CodePosition(m_dwPulseInterval, 4, 3));
  m_cbMode.SetCurSel(CodePosition(m_dwPulse_GroupWidth, 3, 1));
  m_cbPeak.SetCurSel(CodePosition(m_dwPulse_GroupInterval, 2, 1));
}

// The code is stored at once, so a later save needs no further reading of this list.
// AfterSelection comes last because it may redraw the form from the members.
void CDlgCmdParamLibrary_HF::OnSelPulseWidth() {
  m_doPulseWidth = PulseWidthCode(m_cbPulseWidth.GetCurSel());
  AfterSelection();
}
void CDlgCmdParamLibrary_HF::OnSelRatio() {
  m_dwPulseInterval = ParamLibHF_RatioCode(m_cbRatio.GetCurSel());
  AfterSelection();
}
void CDlgCmdParamLibrary_HF::OnSelMode() {
  m_dwPulse_GroupWidth = ParamLibHF_ModeCode(m_cbMode.GetCurSel());
  AfterSelection();
}
void CDlgCmdParamLibrary_HF::OnSelPeak() {
  m_dwPulse_GroupInterval = ParamLibHF_PeakCode(m_cbPeak.GetCurSel());
  AfterSelection();
}

// Fills members only. The caller still has to refresh the edits, the coded lists, the wire speed
// and the time display, as OnInitDialog and ShowRecord do.
template <class TRecord>
void CDlgCmdParamLibrary_HF::DecodeFrom(const TRecord& r) {
  m_doOffset = r.m_doOffset;
  m_doPulseWidth = static_cast<double>(r.m_dwPulseWidth);
  m_dwPulseInterval = r.m_dwPulseInterval;
  m_dwPulse_GroupWidth = r.m_dwPulse_GroupWidth;
  m_dwPulse_GroupInterval = r.m_dwPulse_GroupInterval;
  m_nWireSpeed = static_cast<INT>(r.m_dwSilkSpeed);
  m_dwVFSpeed = r.m_dwVFSpeed;
  m_doLimitSpeed = r.m_doLimitSpeed;
  m_strRemark = RemarkOf(r.m_szRemark);
  // The size is taken from the member array, so the record's array must be at least as large.
  std::memcpy(m_nTime, r.m_nTime, sizeof m_nTime);
}

template <class TRecord>
void CDlgCmdParamLibrary_HF::EncodeInto(TRecord& r) const {
  r.m_doOffset = m_doOffset;
  r.m_dwPulseWidth = static_cast<DWORD>(NarrowToInteger<INT>(m_doPulseWidth));
  r.m_dwPulseInterval = m_dwPulseInterval;
  r.m_dwPulse_GroupWidth = m_dwPulse_GroupWidth;
  r.m_dwPulse_GroupInterval = m_dwPulse_GroupInterval;
  // This dialog has no control for these two fields; storing overwrites with 0 whatever the record
  // held.
  r.m_dwHFChannelCode = 0;
  r.m_dwHFVoltage = 0;
  r.m_dwSilkSpeed = static_cast<DWORD>(m_nWireSpeed);
  r.m_dwVFSpeed = m_dwVFSpeed;
  r.m_doLimitSpeed = m_doLimitSpeed;
  StoreRemark(r.m_szRemark, m_strRemark);
  std::memcpy(r.m_nTime, m_nTime, sizeof m_nTime);
}

// The coded settings need no test here, since they come from lists or have been normalised to a
// listed code.
BOOL CDlgCmdParamLibrary_HF::CheckInput() {
  return CheckOffset(m_doOffset) && CheckTrackingAndSpeed(m_dwVFSpeed, m_doLimitSpeed);
}

// The wire speed list has no selection handler, so it must be read before a record is written.
void CDlgCmdParamLibrary_HF::ReadSelections() { m_nWireSpeed = m_cbWireSpeed.GetCurSel(); }

// Shows the codes as stored in the record, not the members, so a row does not reflect the
// fallbacks applied when the record is selected.
void CDlgCmdParamLibrary_HF::FillListRow(int row) {
  CHFParam* p = m_library.GetAt(row);
  if (p == nullptr) return;
  SetListCell(m_listCtrl, row, 0, "%d", row);
  SetListCell(m_listCtrl, row, 1, "%.3f", p->m_doOffset);
  m_listCtrl.SetItemText(row, 2, ParamLibHF_PulseWidthText(&p->m_dwPulseWidth));
  m_listCtrl.SetItemText(row, 3, ParamLibHF_RatioText(p->m_dwPulseInterval));
  m_listCtrl.SetItemText(row, 4, ParamLibHF_ModeText(p->m_dwPulse_GroupWidth));
  m_listCtrl.SetItemText(row, 5, ParamLibHF_PeakText(p->m_dwPulse_GroupInterval));
  SetListCell(m_listCtrl, row, 6, "%d", static_cast<INT>(p->m_dwSilkSpeed));
  SetListCell(m_listCtrl, row, 7, "%d", static_cast<INT>(p->m_dwVFSpeed));
  SetListCell(m_listCtrl, row, 8, "%.1f", p->m_doLimitSpeed);
  m_listCtrl.SetItemText(row, 9, RemarkOf(p->m_szRemark));
  m_listCtrl.SetItemText(row, 10, LibraryTimeText(p->m_nTime));
}

void CDlgCmdParamLibrary_HF::AppendRecord() {
  CHFParam* record = new CHFParam;
  EncodeInto(*record);
  m_library.Append(record);
}

void CDlgCmdParamLibrary_HF::StoreRecord(int index) {
  if (CHFParam* record = m_library.GetAt(index)) EncodeInto(*record);
}

// The record is decoded before anything is displayed, because each later step reads the members.
void CDlgCmdParamLibrary_HF::ShowRecord(int index) {
  const CHFParam* record = m_library.GetAt(index);
  if (record == nullptr) return;
  DecodeFrom(*record);
  ShowFields();
  SelectCodedLists();
  m_cbWireSpeed.SetCurSel(m_nWireSpeed);
  ShowTime();
}

void CDlgCmdParamLibrary_HF::WriteCut() { EncodeInto(m_oTrackParam); }

// ---------------------------------------------------------------- CDlgCmdParamLibrary_KTRV

CDlgCmdParamLibrary_KTRV::CDlgCmdParamLibrary_KTRV(UINT templateId, const CDialogSettings& settings,
                                                   const CTextProvider& texts, CWnd* pParent)
    : CDlgCmdParamLibrary_HF(templateId, settings, texts, pParent) {
  // Replaces the inherited starting value of 50 with 0, the same group code that
  // PulseWidthPosition falls back to.
  m_doPulseWidth = 0;
}

UINT CDlgCmdParamLibrary_KTRV::GetTemplateId() { return IDD_PARAMLIB_KTRV; }

void CDlgCmdParamLibrary_KTRV::InitListColumns() { InsertColumns(kKTRVColumns, std::size(kKTRVColumns)); }

// Same contract as the base version, with group numbers as codes: an unlisted value sets the
// member to 0 and selects the first entry.
int CDlgCmdParamLibrary_KTRV::PulseWidthPosition() {
  for (size_t i = 0; i < std::size(kKTRVGroupNumbers); ++i)
    if (Matches(m_doPulseWidth, kKTRVGroupNumbers[i].code)) return static_cast<int>(i);
  m_doPulseWidth = 0;
  return 0;
}

DWORD CDlgCmdParamLibrary_KTRV::PulseWidthCode(int position) const { return ParamLibKTRV_PulseWidthCode(position); }

// The controls are hidden and not left out of the form, because the inherited DoDataExchange still
// attaches 508, 505, 506 and 241, and DDX_Control fails on a missing control.
void CDlgCmdParamLibrary_KTRV::HideUnusedFields() {
  for (int id : {527, 528, 529, 530, 508, 505, 506, 241})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
}

void CDlgCmdParamLibrary_KTRV::FillListRow(int row) {
  CHFParam* p = m_library.GetAt(row);
  if (p == nullptr) return;
  SetListCell(m_listCtrl, row, 0, "%d", row);
  SetListCell(m_listCtrl, row, 1, "%.3f", p->m_doOffset);
  // The pulse-width field carries the group number here, so it needs this variant's text function.
  m_listCtrl.SetItemText(row, 2, ParamLibKTRV_PulseWidthText(&p->m_dwPulseWidth));
  SetListCell(m_listCtrl, row, 3, "%d", static_cast<INT>(p->m_dwVFSpeed));
  SetListCell(m_listCtrl, row, 4, "%.1f", p->m_doLimitSpeed);
  m_listCtrl.SetItemText(row, 5, RemarkOf(p->m_szRemark));
  m_listCtrl.SetItemText(row, 6, LibraryTimeText(p->m_nTime));
}
