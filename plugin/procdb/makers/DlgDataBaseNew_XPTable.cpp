// The browser's cut table: its combo boxes, the row enabling, rows to steps and back, the
// comparison of a record with the table and the validation before a record is stored.
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"

namespace {
constexpr int kCutLevel = 2;

bool Outside(int value, int min, int max) {
  const DWORD v = static_cast<DWORD>(value);  // a negative entry counts as a very large one
  return v < static_cast<DWORD>(min) || v > static_cast<DWORD>(max);
}
}  // namespace

void CDlgDataBaseNew_XP::FillCombos() {
  for (CComboBox& combo : m_cbSwitchCode) {
    combo.ResetContent();
    for (const char* item : {"0", "1", "2", "3", "4", "5", "6"}) combo.AddString(item);
  }
}

void CDlgDataBaseNew_XP::ReadCombos() {
  for (int k = 0; k < m_anChoiceCount[kCutLevel] && k < 7 && k <= m_nCutIndex; ++k) {
    const int sel = m_cbSwitchCode[k].GetCurSel();
    if (sel >= 0) m_anSwitchCode[k] = sel;  // no selection: a number the list lacks stays
  }
}

void CDlgDataBaseNew_XP::WriteCombos() {
  for (int k = 0; k <= m_nCutIndex && k < 7; ++k) m_cbSwitchCode[k].SetCurSel(m_anSwitchCode[k]);
}

void CDlgDataBaseNew_XP::EnableRows() {
  for (int k = 0; k < m_anChoiceCount[kCutLevel] && k < 7; ++k) {
    const BrowserRowIds& r = kBrowserRows[k];
    for (int id : {r.offset, r.group, r.pulseWidth, r.interval, r.current, r.wireSpeed, r.tracking, r.limitSpeed})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(k <= m_nCutIndex);
  }
}

void CDlgDataBaseNew_XP::SetCutCount(int choice) {
  m_nCutIndex = choice;
  ReadCombos();
  EnableRows();
  CheckChoice(kCutLevel, choice, true);
  m_recKey.m_byLevel[4] = static_cast<BYTE>(choice);
  UpdateData(FALSE);
}

void CDlgDataBaseNew_XP::RowToValues(int k, tagHobrekStepValues& v) const {
  v.m_doOffset = m_adoOffset[k];
  v.m_dwGroupNo = static_cast<DWORD>(m_anSwitchCode[k]);
  v.m_dwPulseWidth = static_cast<DWORD>(m_anPulseWidth[k]);
  v.m_dwInterval = static_cast<DWORD>(m_anPulseInterval[k]);
  v.m_dwCurrent = static_cast<DWORD>(m_anHFChannel[k]);
  v.m_dwWireSpeed = static_cast<DWORD>(m_anSilkSpeed[k]);
  v.m_dwTracking = static_cast<DWORD>(m_anTracking[k]);
  v.m_doLimitSpeed = m_adoLimitSpeed[k];
}

void CDlgDataBaseNew_XP::ValuesToRow(int k, const tagHobrekStepValues& v) {
  m_adoOffset[k] = v.m_doOffset;
  m_anSwitchCode[k] = static_cast<int>(v.m_dwGroupNo);
  m_anPulseWidth[k] = static_cast<int>(v.m_dwPulseWidth);
  m_anPulseInterval[k] = static_cast<int>(v.m_dwInterval);
  m_anHFChannel[k] = static_cast<int>(v.m_dwCurrent);
  m_anSilkSpeed[k] = static_cast<int>(v.m_dwWireSpeed);
  m_anTracking[k] = static_cast<int>(v.m_dwTracking);
  m_adoLimitSpeed[k] = v.m_doLimitSpeed;
}

void CDlgDataBaseNew_XP::LoadRecordIntoTable(const tagQytRecord& record) {
  int k = 0;
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos && k < 7; ++k) {
    tagHobrekStepValues v;
    g_pDatabaseInstruction_Hobrek->Get_StepValues(*record.m_lstSteps.GetNext(pos), v);
    ValuesToRow(k, v);
  }
  m_nCutIndex = k > 0 ? k - 1 : 0;
  m_recKey.Copy_Head(record);
}

void CDlgDataBaseNew_XP::ShowRecord(const tagQytRecord& record, bool exclusive) {
  LoadRecordIntoTable(record);
  EnableRows();
  CheckKeyChoices(exclusive);
  WriteCombos();
  UpdateData(FALSE);
}

void CDlgDataBaseNew_XP::StoreTableIn(tagQytRecord& record) const {
  const int n = m_nCutIndex + 1;
  if (n < 1 || n > 7) return;
  const int held = static_cast<int>(record.m_lstSteps.GetCount());
  if (held > n) tagQytRecord::Resize_Steps(record.m_lstSteps, held - n, false);
  else tagQytRecord::Resize_Steps(record.m_lstSteps, n - held, true);
  record.m_dwStepCount = static_cast<DWORD>(n);
  int k = 0;
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos; ++k) {
    tagHobrekStepValues v;
    RowToValues(k, v);
    g_pDatabaseInstruction_Hobrek->Set_StepValues(*record.m_lstSteps.GetNext(pos), v);
  }
}

bool CDlgDataBaseNew_XP::IsRecordEqualTable(const tagQytRecord& record) const {
  if (static_cast<int>(record.m_dwStepCount) != m_nCutIndex + 1) return false;
  int k = 0;
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos && k <= m_nCutIndex; ++k) {
    tagHobrekStepValues v;
    RowToValues(k, v);
    if (!g_pDatabaseInstruction_Hobrek->Is_StepEqual(*record.m_lstSteps.GetNext(pos), &v)) return false;
  }
  return k == m_nCutIndex + 1;
}

bool CDlgDataBaseNew_XP::ValidateTable() {
  CString text, line;
  const tagQytValueRanges& r = m_ranges;
  for (int k = 0; k <= m_nCutIndex && k < 7; ++k) {
    const int n = k + 1;
    const auto add = [&](const CString& message) { text += "\n" + message; };
    if (m_adoOffset[k] < r.m_doOffsetMin || m_adoOffset[k] > r.m_doOffsetMax) {
      line.Format("第 %d 刀的偏移量必须在:%.3fmm - %.3fmm之间!", n, r.m_doOffsetMin, r.m_doOffsetMax);
      add(line);
    }
    // The shown pulse width is a whole code, checked against the pulse-width bounds.
    const int tonMin = static_cast<int>(r.m_doTonMin), tonMax = static_cast<int>(r.m_doTonMax);
    if (Outside(m_anPulseWidth[k], tonMin, tonMax)) {
      line.Format("第 %d 刀的脉宽必须在:%d - %d之间!", n, tonMin, tonMax);
      add(line);
    }
    if (Outside(m_anPulseInterval[k], r.m_nToffMin, r.m_nToffMax)) {
      line.Format("第 %d 刀的脉间必须在:%d - %d之间!", n, r.m_nToffMin, r.m_nToffMax);
      add(line);
    }
    if (Outside(m_anHFChannel[k], m_nCurrentMin, m_nCurrentMax)) {
      line.Format("第 %d 刀的电流必须在:%d - %d之间!", n, m_nCurrentMin, m_nCurrentMax);
      add(line);
    }
    if (Outside(m_anSilkSpeed[k], m_nSilkSpeedMin, m_nSilkSpeedMax)) {
      line.Format("第 %d 刀的丝速必须在:%d - %d之间!", n, m_nSilkSpeedMin, m_nSilkSpeedMax);
      add(line);
    }
    if (Outside(m_anTracking[k], r.m_nSv2Min, r.m_nSv2Max)) {
      line.Format("第 %d 刀的跟踪必须在:%d - %d之间!", n, r.m_nSv2Min, r.m_nSv2Max);
      add(line);
    }
    if (m_adoLimitSpeed[k] < r.m_doLimitSpeedMin || m_adoLimitSpeed[k] > r.m_doLimitSpeedMax) {
      line.Format("第 %d 刀的限速必须在:%.1f - %.1f之间!", n, r.m_doLimitSpeedMin, r.m_doLimitSpeedMax);
      add(line);
    }
  }
  if (g_pGlobalParam->m_dwOemSkin != 2)
    for (int k = 1; k <= m_nCutIndex && k < 7; ++k)
      if (m_adoOffset[k] > m_adoOffset[k - 1]) text += "\n" + g_pLangStrings->m_strPassOffsetInvalid[k];
  if (text.IsEmpty()) return true;
  AfxMessageBox(text);
  return false;
}
