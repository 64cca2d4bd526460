/*
 * Runs a library dialog in which six pulse settings are chosen from lists and kept together in one
 * packed word. That word lives in the pulse-width field of a library record and in m_dwBM0 of the
 * cut. Loading unpacks the word into members and then sets the lists; saving goes from the lists
 * through ReadSelections, which packs the word that StoreRecord and WriteCut copy. ReadSelections
 * therefore has to run before either of them, or they would store an earlier word.
 */
#include "common/params/generator/DlgCmdParamLibrary_Pellix.h"

#include <cstring>
#include <iterator>

#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/LibraryTemplates.h"
#include "common/procdb/GeneratorWords.h"

namespace {
// The headings are Chinese in every language.
const LibraryColumn kColumns[] = {
    {{}, "序号", 40}, {{}, "余量(mm)", 70}, {{}, "脉宽(us)", 60}, {{}, "脉间距", 60}, {{}, "电流", 50},
    {{}, "电压", 50}, {{}, "低损", 50},     {{}, "分组", 50},     {{}, "跟踪", 50},   {{}, "限速", 50},
    {{}, "丝速", 50}, {{}, "备注", 80},     {{}, "时间戳", 140},
};

// A list position of a value 0..max; a larger value selects 0.
int Position(INT value, INT max) { return value >= 0 && value <= max ? value : 0; }
}  // namespace

// GetTemplateId plays no part here: the template passed in by the caller is the one used.
CDlgCmdParamLibrary_Pellix::CDlgCmdParamLibrary_Pellix(UINT templateId, const CDialogSettings& settings,
                                                       const CTextProvider& texts, CWnd* pParent)
    : CDlgHFParamLibrary(templateId, settings, texts, pParent) {
  RegisterLibraryTemplates();
}

UINT CDlgCmdParamLibrary_Pellix::GetTemplateId() { return IDD_PARAMLIB_PELLIX; }

void CDlgCmdParamLibrary_Pellix::DoDataExchange(CDataExchange* pDX) {
  CDlgHFParamLibrary::DoDataExchange(pDX);
  DDX_Control(pDX, 1255, m_cbPulseWidth);
  DDX_Control(pDX, 1011, m_cbInterval);
  DDX_Control(pDX, 1012, m_cbCurrent);
  DDX_Control(pDX, 1013, m_cbVoltage);
  DDX_Control(pDX, 1014, m_cbLowLoss);
  DDX_Control(pDX, 1016, m_cbGroup);
  DDX_Control(pDX, 1256, m_cbWireSpeed);
  DDX_Text(pDX, 243, m_doOffset);
  DDX_Text(pDX, 1043, m_dwVFSpeed);
  DDX_Text(pDX, 1044, m_doLimitSpeed);
  DDX_Text(pDX, 247, m_strRemark);
}

BOOL CDlgCmdParamLibrary_Pellix::OnInitDialog() {
  CDialog::OnInitDialog();
  InsertColumns(kColumns, std::size(kColumns));
  LoadLibraryFile();
  FillLibraryList();
  // The cut's values show whether or not a cut is edited; the group box keeps its caption.
  const CTrackParam& r = m_oTrackParam;
  // The word comes from m_dwBM0, the field WriteCut fills, and not from the pulse-width field as
  // with library records.
  UnpackWord(r.m_dwBM0);
  m_doOffset = r.m_doOffset;
  m_dwVFSpeed = r.m_dwVFSpeed;
  m_doLimitSpeed = r.m_doLimitSpeed;
  m_nWireSpeed = static_cast<INT>(r.m_dwSilkSpeed);
  // Comes after the word is unpacked and the wire speed copied, since it reads both from the
  // members.
  SelectPellixCombos();
  m_strRemark = RemarkOf(r.m_szRemark);
  std::memcpy(m_nTime, r.m_nTime, sizeof m_nTime);
  ShowTime();
  m_btnUpdate.EnableWindow(TRUE);
  // The lock only stops typing; the offset shown is still the one loaded.
  if (!m_bOffsetEditable) GetDlgItem(243)->EnableWindow(FALSE);
  // Last, so that the edits receive the values loaded above and not those of the first exchange.
  ShowFields();
  return TRUE;
}

void CDlgCmdParamLibrary_Pellix::UnpackWord(DWORD word) {
  HFPellix_Unpack(&word, m_nPulseWidth, m_nInterval, m_nCurrent, m_nVoltageLevel, m_bLowLoss, m_bGroup);
}

// Expects members as UnpackWord leaves them. The limits are the last usable positions, so a pulse
// width of 63 is selected while 64 selects entry 0. Voltage levels count from 1 and the list from
// 0: level 2 selects position 1.
void CDlgCmdParamLibrary_Pellix::SelectPellixCombos() {
  m_cbPulseWidth.SetCurSel(Position(m_nPulseWidth, 63));
  m_cbInterval.SetCurSel(Position(m_nInterval, 15));
  m_cbCurrent.SetCurSel(Position(m_nCurrent, 8));
  // Any other level leaves the voltage list as it is.
  if (m_nVoltageLevel >= 1 && m_nVoltageLevel <= 3) m_cbVoltage.SetCurSel(m_nVoltageLevel - 1);
  m_cbLowLoss.SetCurSel(Position(m_bLowLoss, 1));
  m_cbGroup.SetCurSel(Position(m_bGroup, 1));
  m_cbWireSpeed.SetCurSel(Position(m_nWireSpeed, 3));
}

// Current and voltage are converted from list positions to the forms HFPellix_Pack is given, so
// afterwards these two members no longer hold plain positions. Unpack a word again before calling
// SelectPellixCombos.
void CDlgCmdParamLibrary_Pellix::ReadSelections() {
  m_nPulseWidth = m_cbPulseWidth.GetCurSel();
  m_nInterval = m_cbInterval.GetCurSel();
  m_nCurrent = static_cast<INT>(CurrentToTubeMask(m_cbCurrent.GetCurSel()));
  m_nVoltageLevel = static_cast<INT>(VoltageToCode(m_cbVoltage.GetCurSel()));
  m_bLowLoss = m_cbLowLoss.GetCurSel();
  m_bGroup = m_cbGroup.GetCurSel();
  m_nWireSpeed = m_cbWireSpeed.GetCurSel();
  // Packing follows the six reads it depends on. The wire speed is not part of the word and is
  // stored in a field of its own.
  HFPellix_Pack(m_nPulseWidth, m_nInterval, m_nCurrent, m_nVoltageLevel, m_bLowLoss, m_bGroup, &m_dwWord);
}

// Returns the result of the last packing; a list changed since then is not included.
DWORD CDlgCmdParamLibrary_Pellix::PackedWord() const { return m_dwWord; }

BOOL CDlgCmdParamLibrary_Pellix::CheckInput() {
  return CheckOffset(m_doOffset) && CheckTrackingAndSpeed(m_dwVFSpeed, m_doLimitSpeed);
}

void CDlgCmdParamLibrary_Pellix::FillListRow(int row) {
  const CHFParam* p = m_library.GetAt(row);
  if (p == nullptr) return;
  INT pw, iv, current, voltage, lowLoss, group;
  // Unpacks into locals, so filling the list does not disturb the settings being edited.
  HFPellix_Unpack(&p->m_dwPulseWidth, pw, iv, current, voltage, lowLoss, group);
  // Seven cells for columns 2 to 8, in heading order: the pulse width lands in 2 and the tracking
  // value in 8. The speed limit follows separately because it is a double.
  const INT cells[] = {pw, iv, current, voltage, lowLoss, group, static_cast<INT>(p->m_dwVFSpeed)};
  SetListCell(m_listCtrl, row, 0, "%d", row);
  SetListCell(m_listCtrl, row, 1, "%.3f", p->m_doOffset);
  for (size_t i = 0; i < std::size(cells); ++i) SetListCell(m_listCtrl, row, 2 + static_cast<int>(i), "%d", cells[i]);
  SetListCell(m_listCtrl, row, 9, "%.1f", p->m_doLimitSpeed);
  SetListCell(m_listCtrl, row, 10, "%d", static_cast<INT>(p->m_dwSilkSpeed));
  m_listCtrl.SetItemText(row, 11, RemarkOf(p->m_szRemark));
  m_listCtrl.SetItemText(row, 12, LibraryTimeText(p->m_nTime));
}

// Fields not assigned here keep what the record already had.
void CDlgCmdParamLibrary_Pellix::StoreRecord(int index) {
  CHFParam* r = m_library.GetAt(index);
  if (r == nullptr) return;
  r->m_doOffset = m_doOffset;
  r->m_dwPulseWidth = PackedWord();
  r->m_dwSilkSpeed = static_cast<DWORD>(m_nWireSpeed);
  r->m_dwVFSpeed = m_dwVFSpeed;
  r->m_doLimitSpeed = m_doLimitSpeed;
  std::memcpy(r->m_nTime, m_nTime, sizeof m_nTime);
  std::memset(r->m_szRemark, 0, sizeof r->m_szRemark);
}

void CDlgCmdParamLibrary_Pellix::AppendRecord() {
  m_library.Append(new CHFParam);
  // Relies on Append placing the new record at the end, so that the last index is the one to fill.
  StoreRecord(m_library.GetCount() - 1);
}

// The word and wire speed must be in the members before the lists are set, and the remaining
// values before ShowFields copies them to the edits.
void CDlgCmdParamLibrary_Pellix::ShowRecord(int index) {
  const CHFParam* r = m_library.GetAt(index);
  if (r == nullptr) return;
  UnpackWord(r->m_dwPulseWidth);
  m_doOffset = r->m_doOffset;  // always, whatever the offset lock says
  m_dwVFSpeed = r->m_dwVFSpeed;
  m_doLimitSpeed = r->m_doLimitSpeed;
  m_nWireSpeed = static_cast<INT>(r->m_dwSilkSpeed);
  SelectPellixCombos();
  m_strRemark = RemarkOf(r->m_szRemark);
  std::memcpy(m_nTime, r->m_nTime, sizeof m_nTime);
  ShowTime();
  ShowFields();
}

// Writes the same settings as StoreRecord, but the packed word goes to m_dwBM0, where OnInitDialog
// looks for it when the dialog is next opened on the cut.
void CDlgCmdParamLibrary_Pellix::WriteCut() {
  CTrackParam& r = m_oTrackParam;
  r.m_doOffset = m_doOffset;
  r.m_dwBM0 = PackedWord();
  r.m_dwVFSpeed = m_dwVFSpeed;
  r.m_doLimitSpeed = m_doLimitSpeed;
  r.m_dwSilkSpeed = static_cast<DWORD>(m_nWireSpeed);
  std::memset(r.m_szRemark, 0, sizeof r.m_szRemark);
  std::memcpy(r.m_nTime, m_nTime, sizeof m_nTime);
}
