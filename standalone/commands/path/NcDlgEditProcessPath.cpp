/*
 * Edits the cutting parameters of the passes of a path in dialogs that work on a copy, m_work, and
 * write it to the settings only on OK. The controls trade values with m_work through
 * DoDataExchange, while the list is filled from its pass records by FillAllRows and FillRow. The
 * number of cuts lives in m_nCutCount and is stored in nTimes as one less. Typed or chosen counts
 * go through CheckCutTimes, and m_bSettingCount keeps the code's own writes to that box from
 * starting the check. The 3B variant has its own columns and rows and opens a small dialog for the
 * clicked pass.
 */
#include "standalone/commands/path/NcDlgEditProcessPath.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/core/NumberNarrowing.h"
#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/params/generator/DlgParamLibraryBase.h"
#include "standalone/commands/path/NcCommonSeams.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/params/DlgDataBaseEdit.h"

namespace {
// Both bounds are themselves allowed. OnOK tests them, since DoDataExchange sets no range for the
// allowance.
constexpr double kMinAllowance = 0.001;
constexpr double kMaxAllowance = 1.0;

const CString& T(NcText id) { return g_pNcLangStrings->Text(id); }
bool Chinese() { return g_pNcLangStrings->m_dwLanguageID == 1; }

// Copies the record as raw bytes, so fields that no dialog shows travel along too. This holds only
// while the record is plain data: a member owning memory would end up shared by both.
void CopyRecord(CTrackParam& to, const CTrackParam& from) { std::memcpy(to.Bytes(), from.Bytes(), sizeof(CTrackParam)); }

// Columns of a pass table: heading and width in pixels.
struct Column {
  NcText heading;
  int width;
};
// The first column holds the pass name, so the twelve cells of FillRow go into columns 1 to 12 in
// this order. A column added here needs its cell there at the same place.
const Column kColumns[] = {
    {NcText::ColA1, 40},  {NcText::ColA2, 80},  {NcText::ColA3, 60},  {NcText::ColA4, 55},  {NcText::ColA5, 70},
    {NcText::ColA6, 80},  {NcText::ColA7, 40},  {NcText::ColA8, 40},  {NcText::ColA9, 40},  {NcText::ColA10, 40},
    {NcText::ColA11, 40}, {NcText::ColA12, 80}, {NcText::ColA13, 140},
};
// The 3B table: step, offset, VF, speed and the 3B code ("3B-Code" has no entry of its own).
const Column k3BColumns[] = {
    {NcText::ColA1, 40}, {NcText::ColA2, 80}, {NcText::ColA10, 40}, {NcText::ColA11, 40},
};
constexpr int k3BCodeWidth = 80;

template <size_t N>
void InsertTable(CListCtrl& list, const Column (&columns)[N]) {
  for (size_t i = 0; i < N; ++i) list.InsertColumn(static_cast<int>(i), T(columns[i].heading), LVCFMT_LEFT, columns[i].width);
}

// The format must hold exactly one floating-point conversion, because v is passed as a variable
// argument.
CString Fmt(const char* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}
CString Int(long long v) {
  CString s;
  s.Format("%d", NarrowToInteger<int>(v));
  return s;
}

void Message(const CString& text) { AfxMessageBox(text, MB_OK); }
}  // namespace

// ---- working copy ----

void NcMultiPassValues::From(const CNcSettings& s) {
  nTimes = s.m_GY_nTimes;
  for (int i = 0; i < kNcProcessPasses; ++i) CopyRecord(param[i], s.m_GY_oTrackParam[i]);
  bPauseBefore = s.m_GY_bPauseBeforeTaiJie;
  bPauseAfter = s.m_GY_bPauseAfterTaiJie;
  doBossLength = s.m_GY_doTaiJie;
  nOffsetType = s.m_GY_nOffsetType;
  doWireOffset = s.m_GY_doOffset;
  bInnerHole = s.m_GY_bIsNeiKong;
  doOverCut = s.m_GY_doOverCut;
  doExtraLength = s.m_doPassExtraLength;
  bBossOnce = s.m_GY_bTaiJieOneTime;
  doAllowance = s.m_GY_doOffsetOfTaiJie;
  nClearAngle = s.m_GY_nClearAngle;
}

// Mirror of From: a field added to one must be added to the other, or an edit is lost or a stale
// value is written back.
void NcMultiPassValues::To(CNcSettings& s) const {
  s.m_GY_nTimes = nTimes;
  for (int i = 0; i < kNcProcessPasses; ++i) CopyRecord(s.m_GY_oTrackParam[i], param[i]);
  s.m_GY_bPauseBeforeTaiJie = bPauseBefore;
  s.m_GY_bPauseAfterTaiJie = bPauseAfter;
  s.m_GY_doTaiJie = doBossLength;
  s.m_GY_nOffsetType = nOffsetType;
  s.m_GY_doOffset = doWireOffset;
  s.m_GY_bIsNeiKong = bInnerHole;
  s.m_GY_doOverCut = doOverCut;
  s.m_doPassExtraLength = doExtraLength;
  s.m_GY_bTaiJieOneTime = bBossOnce;
  s.m_GY_doOffsetOfTaiJie = doAllowance;
  s.m_GY_nClearAngle = nClearAngle;
}

// ---- process path dialog ----

BEGIN_MESSAGE_MAP(CNcDlgEditProcessPath, CDialog)
  ON_EN_CHANGE(kNcPpCutTimes, OnChangeCutTimes)
  ON_BN_CLICKED(kNcPpToDatabase, OnToDatabase)
  ON_NOTIFY(NM_CLICK, kNcPpList, OnClickList)
END_MESSAGE_MAP()

CNcDlgEditProcessPath::CNcDlgEditProcessPath(CWnd* pParent, CNcSettings* pSettings)
    : CNcDlgEditProcessPath((NcRegisterProcessPathDialogs(), Chinese() ? kNcEditProcessPathChinese : kNcEditProcessPathEnglish),
                            pParent, pSettings) {}

CNcDlgEditProcessPath::CNcDlgEditProcessPath(UINT nIDTemplate, CWnd* pParent, CNcSettings* pSettings)
    : CDialog(nIDTemplate, pParent), m_nCutCount(1), m_settings(pSettings ? *pSettings : *g_pNcSettings),
      m_bSettingCount(false) {
  m_work.From(m_settings);
  // nTimes counts the passes after the first: 0 stands for one cut, 2 for three.
  m_nCutCount = m_work.nTimes + 1;
}

void CNcDlgEditProcessPath::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kNcPpList, m_list);
  // Filling the edit box sends EN_CHANGE at once. Without the flag CheckCutTimes would run in the
  // middle of the exchange and read the offset buttons before they are filled.
  m_bSettingCount = true;
  DDX_Text(pDX, kNcPpCutTimes, m_nCutCount);
  m_bSettingCount = false;
  DDV_MinMaxInt(pDX, m_nCutCount, 1, kNcProcessPasses);
  DDX_Text(pDX, kNcPpBossLength, m_work.doBossLength);
  DDV_MinMaxDouble(pDX, m_work.doBossLength, 0.0, 100000.0);
  DDX_Text(pDX, kNcPpWireOffset, m_work.doWireOffset);
  DDV_MinMaxDouble(pDX, m_work.doWireOffset, 0.0, 0.2);
  DDX_Text(pDX, kNcPpOverCut, m_work.doOverCut);
  DDV_MinMaxDouble(pDX, m_work.doOverCut, 0.0, 10.0);
  // DDX_Radio stores the position of the chosen button in its group, so 0 means no offset side,
  // the value OnOK tests for.
  DDX_Radio(pDX, kNcPpOffsetNone, m_work.nOffsetType);
  DDX_Check(pDX, kNcPpPauseBefore, m_work.bPauseBefore);
  DDX_Check(pDX, kNcPpPauseAfter, m_work.bPauseAfter);
  DDX_Radio(pDX, kNcPpOutline, m_work.bInnerHole);
  DDX_Check(pDX, kNcPpBossOnce, m_work.bBossOnce);
  DDX_Text(pDX, kNcPpAllowance, m_work.doAllowance);
  DDX_Radio(pDX, kNcPpClearNone, m_work.nClearAngle);
}

// The base call comes first because its data exchange attaches m_list, which the columns and rows
// need.
BOOL CNcDlgEditProcessPath::OnInitDialog() {
  CDialog::OnInitDialog();
  InsertColumns();
  for (int i = 0; i < kNcProcessPasses; ++i) m_list.InsertItem(i, g_pNcLangStrings->m_strPassRowName[i]);
  m_settings.LoadDefaultHFParam();
  // The load has changed m_settings after the constructor copied it, so the working copy and the
  // count are taken anew before the controls show them.
  m_work.From(m_settings);
  m_nCutCount = m_work.nTimes + 1;
  UpdateData(FALSE);
  FillAllRows();
  return TRUE;
}

void CNcDlgEditProcessPath::InsertColumns() { InsertTable(m_list, kColumns); }

void CNcDlgEditProcessPath::FillRow(int i) {
  const CTrackParam& p = m_work.param[i];
  // Width, interval and group width are stored one below what is shown: a stored width of 39
  // appears as (39 + 1) * 0.25 = 10.00. The interval and group width are widened before adding 1
  // so that the largest DWORD does not wrap to 0. The channel cell counts the set bits of the low
  // byte: 0x15 gives 3.
  const CString cells[] = {
      Fmt("%.3f", p.m_doOffset),
      Fmt("%.2f", (p.m_dwPulseWidth + 1) * 0.25),
      Int(static_cast<long long>(p.m_dwPulseInterval) + 1),
      Int(static_cast<long long>(p.m_dwPulse_GroupWidth) + 1),
      Int(p.m_dwPulse_GroupInterval),
      Int(std::popcount(static_cast<unsigned>(p.m_dwHFChannelCode & 0xFFu))),
      Int(p.m_dwSilkSpeed),
      T(p.m_dwHFVoltage ? NcText::HighVoltage : NcText::LowVoltage),
      Int(p.m_dwVFSpeed),
      Int(NarrowToInteger<int>(double{p.m_doLimitSpeed})),
      RecordRemark(p),
      RecordTimeText(p),
  };
  for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) m_list.SetItemText(i, c + 1, cells[c]);
}

// The list shows as many passes as are cut: the rows after them keep only their names.
void CNcDlgEditProcessPath::FillAllRows() {
  for (int i = 0; i < kNcProcessPasses; ++i) {
    if (i < m_nCutCount) {
      FillRow(i);
      continue;
    }
    // Starts at 1 to spare the name and asks the list for its column count, so it serves both
    // tables.
    for (int c = 1; c < m_list.GetColumnCount(); ++c) m_list.SetItemText(i, c, "");
  }
}

// Accepts a count from 1 to kNcProcessPasses when an offset side is chosen, and otherwise puts the
// current count back. An emptied box reads as 0 and is therefore refilled.
void CNcDlgEditProcessPath::CheckCutTimes() {
  CString text;
  GetDlgItemText(kNcPpCutTimes, text);
  // Read wide, so that a number beyond an int counts as out of range rather than wrapping into it.
  const long long typed = std::strtoll(text, nullptr, 10);
  // Asks the button itself, since m_work.nOffsetType changes only when the data exchange saves the
  // controls.
  const bool none = IsDlgButtonChecked(kNcPpOffsetNone) != 0;
  if (!none && typed >= 1 && typed <= kNcProcessPasses) {
    m_nCutCount = static_cast<int>(typed);
    FillAllRows();
    return;
  }
  // Text that already shows the current count needs no rewrite and brings no message. With a count
  // of 3 and no offset side, "3" passes here, but "03" is rewritten.
  if (typed == m_nCutCount && text == Int(m_nCutCount)) return;
  // Put back without running this check again.
  m_bSettingCount = true;
  SetDlgItemText(kNcPpCutTimes, Int(m_nCutCount));
  m_bSettingCount = false;
  if (none) Message(T(NcText::OffsetSideMissing));
}

void CNcDlgEditProcessPath::OnChangeCutTimes() {
  if (m_bSettingCount) return;
  CheckCutTimes();
}

void CNcDlgEditProcessPath::OnToDatabase() {
  if (!UpdateData(TRUE)) return;
  horvik::CDlgDataBaseEdit dlg(horvik::CDlgDataBaseEdit::TemplateFor(Chinese() ? 1 : 2), NcDialogSettings(), NcTexts(),
                              this);
  dlg.m_nTimes = m_nCutCount;
  // Every pass record goes over and comes back, not just those being cut, so a higher count chosen
  // there finds its records filled.
  for (int k = 0; k < kNcProcessPasses; ++k) CopyRecord(dlg.m_oTrackParam[k], m_work.param[k]);
  dlg.m_doWireComp = m_work.doWireOffset;
  dlg.m_nInnerHole = m_work.bInnerHole;
  if (dlg.DoModal() != IDOK) return;
  for (int k = 0; k < kNcProcessPasses; ++k) CopyRecord(m_work.param[k], dlg.m_oTrackParam[k]);
  m_work.doWireOffset = dlg.m_doWireComp;
  m_work.bInnerHole = dlg.m_nInnerHole;
  // This still shows the old count, because m_nCutCount changes only in CheckCutTimes below. If no
  // offset side is chosen, that check refuses a different count and restores the old one.
  UpdateData(FALSE);
  FillAllRows();
  // The chosen count goes through the check of a typed one.
  m_bSettingCount = true;
  SetDlgItemText(kNcPpCutTimes, Int(dlg.m_nTimes));
  m_bSettingCount = false;
  CheckCutTimes();
}

void CNcDlgEditProcessPath::OnClickList(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
}

void CNcDlgEditProcessPath::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_work.doAllowance < kMinAllowance || m_work.doAllowance > kMaxAllowance) {
    Message(T(NcText::TJOffsetRange));
    return;
  }
  // Without an offset side the passes cannot differ: one pass.
  if (m_work.nOffsetType == 0) m_nCutCount = 1;
  // Offsets may stay equal or fall from pass to pass, but not rise. With 0.120, 0.100, 0.110 the
  // test fails at i = 2 and the message names pass 3.
  for (int i = 1; i < m_nCutCount; ++i) {
    if (m_work.param[i].m_doOffset > m_work.param[i - 1].m_doOffset) {
      CString text;
      text.Format(T(NcText::PassOffsetInvalid), i + 1);
      Message(text);
      return;
    }
  }
  m_work.nTimes = m_nCutCount - 1;
  // The flag is set alike in all records, including those beyond the count: 1 when there is more
  // than one cut, 0 for a single one.
  for (int k = 0; k < kNcProcessPasses; ++k) m_work.param[k].m_byHFOn = m_nCutCount > 1 ? 1 : 0;
  m_work.To(m_settings);
  m_settings.SaveDefaultHFParam();
  EndDialog(IDOK);
}

// ---- 3B variant ----

BEGIN_MESSAGE_MAP(CNcDlgEditProcessPath3B, CNcDlgEditProcessPath)
  ON_NOTIFY(NM_CLICK, kNcPpList, OnClickList3B)
END_MESSAGE_MAP()

CNcDlgEditProcessPath3B::CNcDlgEditProcessPath3B(CWnd* pParent, CNcSettings* pSettings)
    : CNcDlgEditProcessPath(
          (NcRegisterProcessPathDialogs(), Chinese() ? kNcEditProcessPath3BChinese : kNcEditProcessPath3BEnglish),
          pParent, pSettings) {}

void CNcDlgEditProcessPath3B::InsertColumns() {
  InsertTable(m_list, k3BColumns);
  // Takes index 4, right after the four table columns, which is where FillRow writes the switch
  // code.
  m_list.InsertColumn(static_cast<int>(std::size(k3BColumns)), "3B-Code", LVCFMT_LEFT, k3BCodeWidth);
}

void CNcDlgEditProcessPath3B::FillRow(int i) {
  const CTrackParam& p = m_work.param[i];
  m_list.SetItemText(i, 1, Fmt("%.3f", p.m_doOffset));
  m_list.SetItemText(i, 2, Int(p.m_dwVFSpeed));
  m_list.SetItemText(i, 3, Int(NarrowToInteger<int>(double{p.m_doLimitSpeed})));
  m_list.SetItemText(i, 4, Int(p.m_dwSwitchCode));
}

// The derived message map is searched first, so this handler runs instead of the base class's
// empty one.
void CNcDlgEditProcessPath3B::OnClickList3B(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  POSITION pos = m_list.GetFirstSelectedItemPosition();
  if (pos == nullptr) return;
  const int row = m_list.GetNextSelectedItem(pos);
  // Rows from m_nCutCount on show only their names, so a click there opens nothing.
  if (row < 0 || row >= kNcProcessPasses || row >= m_nCutCount) return;
  CNcDlg3BParam dlg(this);
  CopyRecord(dlg.m_param, m_work.param[row]);
  if (dlg.DoModal() != IDOK) return;
  CopyRecord(m_work.param[row], dlg.m_param);
  FillAllRows();
}

// ---- 3B pass dialog ----

CNcDlg3BParam::CNcDlg3BParam(CWnd* pParent)
    : CDialog((NcRegisterProcessPathDialogs(), kNc3BParamDialog), pParent), m_doOffset(0), m_nVF(0), m_doMaxSpeed(0),
      m_nCode(0) {
  // Gives the record defined contents until the caller copies a pass into it, which must happen
  // between construction and DoModal.
  m_param.Reset();
}

BOOL CNcDlg3BParam::OnInitDialog() {
  // The fields are filled before the base call because that call moves them into the controls;
  // afterwards the boxes would show the constructor's zeros.
  m_doOffset = m_param.m_doOffset;
  m_nVF = m_param.m_dwVFSpeed;
  m_doMaxSpeed = m_param.m_doLimitSpeed;
  m_nCode = m_param.m_dwSwitchCode;
  return CDialog::OnInitDialog();
}

void CNcDlg3BParam::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kNc3BOffset, m_doOffset);
  DDX_Text(pDX, kNc3BVF, m_nVF);
  DDV_MinMaxUInt(pDX, m_nVF, 0, 200);
  DDX_Text(pDX, kNc3BMaxSpeed, m_doMaxSpeed);
  DDX_Text(pDX, kNc3BCode, m_nCode);
  DDV_MinMaxUInt(pDX, m_nCode, 0, 7);
}

// Changes just these four fields of m_param, and only once the input has passed its ranges; the
// rest of the record returns to the caller as it came.
void CNcDlg3BParam::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_param.m_doOffset = m_doOffset;
  m_param.m_dwVFSpeed = m_nVF;
  m_param.m_doLimitSpeed = m_doMaxSpeed;
  m_param.m_dwSwitchCode = m_nCode;
  EndDialog(IDOK);
}
