/*
 * Shows the three packed timer words of a library record or of the cut as eight plain values, and
 * packs the edited values back. Opening loads the library and then unpacks the cut; a click on a
 * row unpacks that record into the same fields. Add and update go the other way: the base class
 * validates, calls ReadSelections and then the store hooks here. The pointer m_pChosen links these
 * paths to OK, because it decides whether WriteCut copies a record's words or packs the fields.
 */
#include "common/params/generator/DlgCmdParamLibrary_Tornas.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/core/NumberNarrowing.h"
#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/LibraryTemplates.h"

namespace {
// The position here is the column number that FillListRow writes to, 0 to 12, so a column added or
// moved needs the same change there.
const LibraryColumn kColumns[] = {
    {SharedText::LibColNo, nullptr, 40},        {SharedText::LibColOffset, nullptr, 80},
    {SharedText::LibColPulseOn, nullptr, 60},   {SharedText::LibColPulseOff, nullptr, 55},
    {{}, "组数", 50},                            {{}, "组间", 50},
    {{}, "负脉宽", 60},                          {SharedText::LibColIP, nullptr, 50},
    {{}, "高压", 50},                            {{}, "SV", 50},
    {SharedText::LibColWireSpeed, nullptr, 50}, {SharedText::LibColTracking, nullptr, 50},
    {SharedText::LibColSpeedLimit, nullptr, 50},
};
// Shared by CheckInput, which refuses larger times, and Values, which caps them. The message texts
// carry the number separately.
constexpr double kMaxTime = 900.0;
}  // namespace

CDlgCmdParamLibrary_Tornas::CDlgCmdParamLibrary_Tornas(UINT templateId, const CDialogSettings& settings,
                                                       const CTextProvider& texts, CWnd* pParent)
    : CDlgHFParamLibrary(templateId, settings, texts, pParent) {
  RegisterLibraryTemplates();
}

UINT CDlgCmdParamLibrary_Tornas::GetTemplateId() { return IDD_PARAMLIB_TORNAS; }

BEGIN_MESSAGE_MAP(CDlgCmdParamLibrary_Tornas, CDlgHFParamLibrary)
  ON_EN_CHANGE(211, OnChangePulseEdit)
  ON_EN_CHANGE(1036, OnChangePulseEdit)
END_MESSAGE_MAP()

void CDlgCmdParamLibrary_Tornas::DoDataExchange(CDataExchange* pDX) {
  CDlgHFParamLibrary::DoDataExchange(pDX);
  DDX_Control(pDX, 240, m_cbPower);
  DDX_Control(pDX, 249, m_cbHighVoltage);
  DDX_Control(pDX, 241, m_cbWireSpeed);
  DDX_Control(pDX, 242, m_cbVoltage);
  DDX_Text(pDX, 243, m_doOffset);
  DDX_Text(pDX, 211, m_doPulseWidth);
  DDX_Text(pDX, 1036, m_doInterval);
  DDX_Text(pDX, 516, m_dwGroupCount);
  DDX_Text(pDX, 515, m_doGroupInterval);
  DDX_Text(pDX, 517, m_doNegPulseWidth);
  DDX_Text(pDX, 518, m_dwSV);
  DDX_Text(pDX, 1043, m_dwVFSpeed);
  DDX_Text(pDX, 1044, m_doLimitSpeed);
  DDX_Text(pDX, 247, m_strRemark);
}

BOOL CDlgCmdParamLibrary_Tornas::OnInitDialog() {
  // Must come first: it runs the data exchange that binds the list and combo members used below.
  CDialog::OnInitDialog();
  InsertColumns(kColumns, std::size(kColumns));
  // Each number goes in at its own index, "7" at 7 up to "10" at 10, so a selection index can be
  // used directly as the value. This needs entries 0 to 6 to be in the lists already.
  for (CComboBox* list : {&m_cbPower, &m_cbHighVoltage})
    for (int i = 7; i <= 10; ++i) {
      CString item;
      item.Format("%d", i);
      list->InsertString(i, item);
    }
  for (int id : {212, 1039, 1040, 1041}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  LoadLibraryFile();
  FillLibraryList();
  // The current time stands only when no cut is edited; a cut replaces it with its own stamp
  // below.
  LibraryTimeNow(m_nTime);
  m_cbPower.SetCurSel(m_nPower);
  m_cbHighVoltage.SetCurSel(m_nHighVoltage);
  if (m_nCut > 0) {
    ShowCutTitle();
    const CTrackParam& r = m_oTrackParam;
    UnpackTornasWords(r.m_dwPulseWidth, r.m_dwPulseInterval, r.m_dwPulse_GroupWidth);
    m_doOffset = r.m_doOffset;
    m_nWireSpeed = static_cast<INT>(r.m_dwSilkSpeed);
    m_nVoltage = static_cast<INT>(r.m_dwHFVoltage);
    m_dwVFSpeed = r.m_dwVFSpeed;
    m_doLimitSpeed = r.m_doLimitSpeed;
    m_strRemark = RemarkOf(r.m_szRemark);
    std::memcpy(m_nTime, r.m_nTime, sizeof m_nTime);
    // None of the eight values covers this field, so it is carried along for WriteCut to give back
    // unchanged.
    m_dwCutGroupInterval = r.m_dwPulse_GroupInterval;
  }
  // The unpacking above has already shown the fields, but before the cut's offset, tracking, speed
  // limit and remark were set, so they are shown again.
  ShowFields();
  m_cbWireSpeed.SetCurSel(m_nWireSpeed);
  m_cbVoltage.SetCurSel(m_nVoltage);
  ShowTime();
  // There is nothing to update until a record has been added or shown.
  m_btnUpdate.EnableWindow(FALSE);
  return TRUE;
}

// Keeps the fields in step with typing. While ShowFields writes the edits it must not read back:
// setting edit 211 would otherwise reload the interval from the old text of edit 1036 before the
// new one is shown.
void CDlgCmdParamLibrary_Tornas::OnChangePulseEdit() {
  if (!IsShowingFields()) UpdateData(TRUE);
}

// Caps the values for packing: a time of 950 becomes 900. CheckInput does not test the group
// count, so an entry of 20 is packed as 16 without a message.
TornasValues CDlgCmdParamLibrary_Tornas::Values() const {
  return {std::min(m_doPulseWidth, kMaxTime),    std::min(m_doInterval, kMaxTime),
          std::min<DWORD>(m_dwGroupCount, 16),   std::min(m_doGroupInterval, kMaxTime),
          std::min(m_doNegPulseWidth, kMaxTime), m_nPower,
          m_nHighVoltage,                        m_dwSV};
}

void CDlgCmdParamLibrary_Tornas::UnpackTornasWords(DWORD control, DWORD pulse, DWORD interval) {
  const TornasValues v = UnpackTornasWordsFrom(control, pulse, interval);
  m_doPulseWidth = v.pulseWidth;
  m_doInterval = v.interval;
  m_dwGroupCount = v.groupCount;
  m_doGroupInterval = v.groupInterval;
  m_doNegPulseWidth = v.negPulseWidth;
  m_nPower = v.power;
  m_nHighVoltage = v.highVoltage;
  m_dwSV = v.sv;
  // Only the list selection is held to 0..10. The member keeps the unpacked number until
  // ReadSelections replaces it with the selection.
  m_cbPower.SetCurSel(std::clamp(m_nPower, 0, 10));
  m_cbHighVoltage.SetCurSel(std::clamp(m_nHighVoltage, 0, 10));
  ShowFields();
}

// The field names do not match their use here: the pulse-width field holds the control word, the
// interval field the pulse word and the group-width field the interval word.
void CDlgCmdParamLibrary_Tornas::UnpackTornasWords(const CHFParam& r) {
  UnpackTornasWords(r.m_dwPulseWidth, r.m_dwPulseInterval, r.m_dwPulse_GroupWidth);
}

void CDlgCmdParamLibrary_Tornas::PackTornasWordsTo(DWORD* pControl, DWORD* pPulse, DWORD* pInterval) const {
  ::PackTornasWordsTo(Values(), pControl, pPulse, pInterval);
}

// Reads the edits again, but takes power and high voltage from the members, so ReadSelections must
// have run before. The capped values go back into the members, which then agree with the packed
// words; the edits are not rewritten.
void CDlgCmdParamLibrary_Tornas::PackTornasWords(CHFParam& r) {
  UpdateData(TRUE);
  const TornasValues v = Values();
  m_doPulseWidth = v.pulseWidth;
  m_doInterval = v.interval;
  m_doGroupInterval = v.groupInterval;
  m_doNegPulseWidth = v.negPulseWidth;
  m_dwGroupCount = v.groupCount;
  ::PackTornasWordsTo(v, &r.m_dwPulseWidth, &r.m_dwPulseInterval, &r.m_dwPulse_GroupWidth);
  r.m_dwSilkSpeed = static_cast<DWORD>(m_cbWireSpeed.GetCurSel());
  r.m_dwVFSpeed = m_dwVFSpeed;
  // Stamping here as well gives the record a current time even when the caller has not called
  // StampNow.
  StampNow();
  std::memcpy(r.m_nTime, m_nTime, sizeof m_nTime);
}

// Works on the fields that Validate has just read from the controls. The first failure shows its
// message and ends the check; exactly 900 is accepted.
BOOL CDlgCmdParamLibrary_Tornas::CheckInput() {
  if (!CheckOffset(m_doOffset)) return FALSE;
  const struct {
    double value;
    const char* message;
  } times[] = {{m_doPulseWidth, "脉宽不得大于900!"},
               {m_doNegPulseWidth, "负脉宽不得大于900!"},
               {m_doInterval, "脉间不得大于900!"},
               {m_doGroupInterval, "组间不得大于900!"}};
  for (const auto& t : times)
    if (t.value > kMaxTime) {
      AfxMessageBox(t.message, MB_OK);
      return FALSE;
    }
  return CheckTrackingAndSpeed(m_dwVFSpeed, m_doLimitSpeed);
}

void CDlgCmdParamLibrary_Tornas::ReadSelections() {
  m_nPower = m_cbPower.GetCurSel();
  m_nHighVoltage = m_cbHighVoltage.GetCurSel();
  m_nWireSpeed = m_cbWireSpeed.GetCurSel();
  m_nVoltage = m_cbVoltage.GetCurSel();
}

// Reads the record, not the edit fields, so the row shows what was really stored, caps included.
void CDlgCmdParamLibrary_Tornas::FillListRow(int row) {
  const CHFParam* p = m_library.GetAt(row);
  if (p == nullptr) return;
  const TornasValues v = UnpackTornasWordsFrom(p->m_dwPulseWidth, p->m_dwPulseInterval, p->m_dwPulse_GroupWidth);
  SetListCell(m_listCtrl, row, 0, "%d", row);
  SetListCell(m_listCtrl, row, 1, "%.3f", p->m_doOffset);
  SetListCell(m_listCtrl, row, 2, "%.1f", v.pulseWidth);
  SetListCell(m_listCtrl, row, 3, "%.1f", v.interval);
  SetListCell(m_listCtrl, row, 4, "%d", static_cast<INT>(v.groupCount));
  SetListCell(m_listCtrl, row, 5, "%.1f", v.groupInterval);
  SetListCell(m_listCtrl, row, 6, "%.1f", v.negPulseWidth);
  SetListCell(m_listCtrl, row, 7, "%d", v.power);
  SetListCell(m_listCtrl, row, 8, "%d", v.highVoltage);
  SetListCell(m_listCtrl, row, 9, "%d", static_cast<INT>(v.sv));
  SetListCell(m_listCtrl, row, 10, "%d", static_cast<INT>(p->m_dwSilkSpeed));
  SetListCell(m_listCtrl, row, 11, "%d", static_cast<INT>(p->m_dwVFSpeed));
  // Adding 0.5 rounds to the nearest whole number: 12.6 becomes 13.1 and shows as 13. The record
  // keeps the fraction.
  SetListCell(m_listCtrl, row, 12, "%d", NarrowToInteger<INT>(p->m_doLimitSpeed + 0.5));
}

// PackTornasWords fills the words, wire speed, tracking and time; the rest is set here. The group
// interval is not touched, so an updated record keeps its own.
void CDlgCmdParamLibrary_Tornas::StoreRecord(int index) {
  CHFParam* r = m_library.GetAt(index);
  if (r == nullptr) return;
  PackTornasWords(*r);
  r->m_doOffset = m_doOffset;
  r->m_dwHFChannelCode = 0;
  r->m_dwHFVoltage = static_cast<DWORD>(m_nVoltage);
  r->m_doLimitSpeed = m_doLimitSpeed;
  std::memset(r->m_szRemark, 0, sizeof r->m_szRemark);
  std::memcpy(r->m_nTime, m_nTime, sizeof m_nTime);
  m_pChosen = r;
}

void CDlgCmdParamLibrary_Tornas::AppendRecord() {
  // The constructor zeroes the record, so what StoreRecord does not set, such as the group
  // interval, is filed as 0.
  m_library.Append(new CHFParam);
  StoreRecord(m_library.GetCount() - 1);
}

// The pointer is cleared before the record goes, so that WriteCut can never read through it to a
// removed record.
void CDlgCmdParamLibrary_Tornas::DeleteRecord(int index) {
  // The record shown after the delete becomes the chosen one; an empty list leaves none.
  m_pChosen = nullptr;
  CDlgHFParamLibrary::DeleteRecord(index);
}

// The plain fields are set before the words are unpacked, because unpacking ends by writing all
// fields to the controls. Wire speed and voltage are lists outside that exchange and are selected
// separately.
void CDlgCmdParamLibrary_Tornas::ShowRecord(int index) {
  CHFParam* r = m_library.GetAt(index);
  if (r == nullptr) return;
  m_pChosen = r;
  m_doOffset = r->m_doOffset;
  m_nWireSpeed = static_cast<INT>(r->m_dwSilkSpeed);
  m_nVoltage = static_cast<INT>(r->m_dwHFVoltage);
  m_dwVFSpeed = r->m_dwVFSpeed;
  m_doLimitSpeed = r->m_doLimitSpeed;
  m_strRemark = RemarkOf(r->m_szRemark);
  std::memcpy(m_nTime, r->m_nTime, sizeof m_nTime);
  UnpackTornasWords(*r);
  m_cbWireSpeed.SetCurSel(m_nWireSpeed);
  m_cbVoltage.SetCurSel(m_nVoltage);
  ShowTime();
}

void CDlgCmdParamLibrary_Tornas::WriteCut() {
  CTrackParam& r = m_oTrackParam;
  r.m_doOffset = m_doOffset;
  // A chosen record passes on its words exactly as stored. If it holds pulse width 20 and 30 is
  // typed without pressing update, the cut still gets 20, while offset, wire speed, voltage,
  // tracking and speed limit come from the fields.
  if (m_pChosen != nullptr) {
    r.m_dwPulseWidth = m_pChosen->m_dwPulseWidth;
    r.m_dwPulseInterval = m_pChosen->m_dwPulseInterval;
    r.m_dwPulse_GroupWidth = m_pChosen->m_dwPulse_GroupWidth;
    r.m_dwPulse_GroupInterval = m_pChosen->m_dwPulse_GroupInterval;
  } else {
    PackTornasWordsTo(&r.m_dwPulseWidth, &r.m_dwPulseInterval, &r.m_dwPulse_GroupWidth);
    r.m_dwPulse_GroupInterval = m_dwCutGroupInterval;
  }
  r.m_dwHFChannelCode = 0;
  r.m_dwSilkSpeed = static_cast<DWORD>(m_nWireSpeed);
  r.m_dwHFVoltage = static_cast<DWORD>(m_nVoltage);
  r.m_dwVFSpeed = m_dwVFSpeed;
  r.m_doLimitSpeed = m_doLimitSpeed;
  std::memset(r.m_szRemark, 0, sizeof r.m_szRemark);
  // OK takes no new stamp: the cut gets the time last loaded, shown or stamped.
  std::memcpy(r.m_nTime, m_nTime, sizeof m_nTime);
}
