// The browser's cut table: its combo boxes, the row enabling, rows to steps and back, the
// comparison of a record with the table and the validation before a record is stored.
#include <cmath>
#include <vector>

#include "common/procdb/HFCodec.h"
#include "common/core/NumberNarrowing.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"

namespace {
// Both bounds are inclusive, and one unsigned comparison at each end is enough: with 0 and 10, an
// entry of -1 becomes 4294967295 and lies above the maximum. This needs bounds that are not
// negative themselves, because a negative minimum would also turn into a huge number.
bool Outside(int value, int min, int max) {
  const DWORD v = static_cast<DWORD>(value);  // a negative entry counts as a very large one
  return v < static_cast<DWORD>(min) || v > static_cast<DWORD>(max);
}
}  // namespace

// Item i of each number list shows the number i, so a selection index is the stored value itself,
// and ReadCombos and SelectCombos rely on that. All seven rows are filled whatever the current cut
// count is, so raising the count needs no refill.
void CDlgDataBaseNew_XP::FillCombos() {
  const auto fill = [](CComboBox* combos, int count) {
    for (int k = 0; k < 7; ++k) {
      combos[k].ResetContent();
      for (int i = 0; i < count; ++i) {
        CString item;
        item.Format("%d", i);
        combos[k].AddString(item);
      }
    }
  };
  switch (m_variant) {
    case Variant::Hobrek: fill(m_cbSwitchCode, 7); break;
    case Variant::Default:
    case Variant::Qzw:
      // The standard layout offers 0 to 6 here, the other one 0 to 15.
      fill(m_cbPowerTubes, IsStandard() ? 7 : 16);
      fill(m_cbSilkSpeed, 4);
      for (CComboBox& combo : m_cbVoltage) {
        combo.ResetContent();
        combo.AddString("低电压");
        // InsertString puts the text at index 1 even in a sorted combo, so 0 stays low voltage and
        // 1 stays high voltage.
        combo.InsertString(1, "高电压");
      }
      break;
    default: break;  // vank, Dorum and other skins fill nothing
  }
}

void CDlgDataBaseNew_XP::ReadCombos() {
  // No selection: a number the list lacks stays.
  const auto read = [](CComboBox& combo, int& member) {
    const int sel = combo.GetCurSel();
    if (sel >= 0) member = sel;
  };
  // Three limits apply: the choices at the current cut level, the seven rows of the arrays, and
  // the rows in use. m_nCutIndex is the cut count minus one, hence the <=.
  for (int k = 0; k < m_anChoiceCount[CutLevel()] && k < 7 && k <= m_nCutIndex; ++k) {
    if (IsHobrek()) {
      read(m_cbSwitchCode[k], m_anSwitchCode[k]);
    } else if (IsStandard()) {
      read(m_cbPowerTubes[k], m_anHFChannel[k]);
      read(m_cbSilkSpeed[k], m_anSilkSpeed[k]);
      read(m_cbVoltage[k], m_anVoltage[k]);
    }
  }
}

// A number without an item clears the selection, and ReadCombos then leaves the member alone. A
// power-tube value of 9 in the list 0 to 6 therefore shows as blank but survives being read back.
void CDlgDataBaseNew_XP::SelectCombos(int rows) {
  for (int k = 0; k < rows && k < 7; ++k) {
    if (IsHobrek()) {
      m_cbSwitchCode[k].SetCurSel(m_anSwitchCode[k]);
    } else if (IsStandard()) {
      m_cbPowerTubes[k].SetCurSel(m_anHFChannel[k]);
      m_cbSilkSpeed[k].SetCurSel(m_anSilkSpeed[k]);
      m_cbVoltage[k].SetCurSel(m_anVoltage[k]);
    }
  }
}

void CDlgDataBaseNew_XP::WriteCombos() { SelectCombos(m_nCutIndex + 1); }

// The control ids come from the row table that belongs to the dialog template in use. For any
// other layout the id list stays empty and nothing is switched.
void CDlgDataBaseNew_XP::EnableRow(int k, bool enable) {
  std::vector<int> ids;
  if (IsHobrek()) {
    const BrowserRowIds& r = kBrowserRows[k];
    ids = {r.offset, r.group, r.pulseWidth, r.interval, r.current, r.wireSpeed, r.tracking, r.limitSpeed};
  } else if (TemplateOfVariant(m_variant) == IDD_DB_BROWSER_NEW) {
    const BrowserNewRowIds& r = kBrowserNewRows[k];
    ids = {r.offset,     r.pulseWidth, r.interval, r.groupWidth, r.groupInterval,
           r.powerTubes, r.wireSpeed,  r.voltage,  r.tracking,   r.limitSpeed};
  }
  for (int id : ids)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

// Walks every row the cut level offers, not just those in use, so lowering the count also disables
// rows enabled before. With four choices and index 1, rows 0 and 1 are enabled and rows 2 and 3
// disabled.
void CDlgDataBaseNew_XP::EnableRows() {
  for (int k = 0; k < m_anChoiceCount[CutLevel()] && k < 7; ++k) EnableRow(k, k <= m_nCutIndex);
}

// The choice is zero-based, so 0 means one cut. m_nCutIndex has to be set first because ReadCombos
// and EnableRows limit their rows by it, and UpdateData(FALSE) comes last so that the controls
// show the members after the combos were read.
void CDlgDataBaseNew_XP::SetCutCount(int choice) {
  m_nCutIndex = choice;
  ReadCombos();
  EnableRows();
  CheckChoice(CutLevel(), choice, true);
  m_recKey.m_byLevel[4] = static_cast<BYTE>(choice);
  UpdateData(FALSE);
}

// The row arrays are shared by the layouts and change meaning with them: here m_anHFChannel
// carries the current and m_anSwitchCode the group number. ValuesToRow must mirror every
// assignment, or a loaded and stored record would change.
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

// In this layout m_anHFChannel carries the power tubes, and the pulse width is the microsecond
// value, not the whole code in m_anPulseWidth.
void CDlgDataBaseNew_XP::RowToValues(int k, tagNormalStepValues& v) const {
  v.m_doOffset = m_adoOffset[k];
  // No row member holds this value, so ValuesToRow skips it and the outgoing struct gets a fixed
  // zero.
  v.m_doAux = 0.0;
  v.m_dwTracking = static_cast<DWORD>(m_anTracking[k]);
  v.m_dwWireSpeed = static_cast<DWORD>(m_anSilkSpeed[k]);
  v.m_doLimitSpeed = m_adoLimitSpeed[k];
  v.m_doPulseWidthUs = m_adoPulseWidthUs[k];
  v.m_nInterval = m_anPulseInterval[k];
  v.m_nGroupWidth = m_anGroupWidth[k];
  v.m_nGroupInterval = m_anGroupInterval[k];
  v.m_nPowerTubes = m_anHFChannel[k];
  v.m_dwVoltage = static_cast<DWORD>(m_anVoltage[k]);
}

void CDlgDataBaseNew_XP::ValuesToRow(int k, const tagNormalStepValues& v) {
  m_adoOffset[k] = v.m_doOffset;
  m_anTracking[k] = static_cast<int>(v.m_dwTracking);
  m_anSilkSpeed[k] = static_cast<int>(v.m_dwWireSpeed);
  m_adoLimitSpeed[k] = v.m_doLimitSpeed;
  m_adoPulseWidthUs[k] = v.m_doPulseWidthUs;
  m_anPulseInterval[k] = v.m_nInterval;
  m_anGroupWidth[k] = v.m_nGroupWidth;
  m_anGroupInterval[k] = v.m_nGroupInterval;
  m_anHFChannel[k] = v.m_nPowerTubes;
  m_anVoltage[k] = static_cast<int>(v.m_dwVoltage);
}

// The database object of the layout unpacks the step into plain values, which then go into row k.
// In other layouts the row is left untouched.
void CDlgDataBaseNew_XP::StepToRow(int k, const tagQytStep& step) {
  if (IsHobrek()) {
    tagHobrekStepValues v;
    g_pDatabaseInstruction_Hobrek->Get_StepValues(step, v);
    ValuesToRow(k, v);
  } else if (IsStandard()) {
    tagNormalStepValues v;
    g_pDatabaseInstruction_Normal->Get_StepValues(step, v);
    ValuesToRow(k, v);
  }
}

void CDlgDataBaseNew_XP::RowToStep(int k, tagQytStep& step) const {
  if (IsHobrek()) {
    tagHobrekStepValues v;
    RowToValues(k, v);
    g_pDatabaseInstruction_Hobrek->Set_StepValues(step, v);
  } else if (IsStandard()) {
    tagNormalStepValues v;
    RowToValues(k, v);
    g_pDatabaseInstruction_Normal->Set_StepValues(step, v);
  }
}

// Every layout except Hobrek is treated as standard, so the caller has to rule out the others
// first, as IsRecordEqualTable does.
bool CDlgDataBaseNew_XP::IsStepEqualRow(int k, const tagQytStep& step) const {
  if (IsHobrek()) {
    tagHobrekStepValues v;
    RowToValues(k, v);
    return g_pDatabaseInstruction_Hobrek->Is_StepEqual(step, &v);
  }
  tagNormalStepValues v;
  RowToValues(k, v);
  return g_pDatabaseInstruction_Normal->Is_StepEqual(step, v);
}

// The qzw, vank and Dorum layouts load, show and store nothing.
void CDlgDataBaseNew_XP::LoadRecordIntoTable(const tagQytRecord& record) {
  if (!IsHobrek() && !IsStandard()) return;
  int k = 0;
  // Steps after the seventh are ignored, and rows beyond the end of the list keep their earlier
  // contents.
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos && k < 7; ++k) StepToRow(k, *record.m_lstSteps.GetNext(pos));
  // Three steps leave k at 3 and the index at 2. An empty record gives index 0, which still means
  // one row in use.
  m_nCutIndex = k > 0 ? k - 1 : 0;
  m_recKey.Copy_Head(record);
}

void CDlgDataBaseNew_XP::ShowRecord(const tagQytRecord& record, bool exclusive) {
  if (!IsHobrek() && !IsStandard()) return;
  // Loading comes first because it sets m_nCutIndex, by which EnableRows and WriteCombos choose
  // their rows.
  LoadRecordIntoTable(record);
  EnableRows();
  CheckKeyChoices(exclusive);
  WriteCombos();
  UpdateData(FALSE);
}

// Writes the steps and their count only; the key fields of the record are not touched.
void CDlgDataBaseNew_XP::StoreTableIn(tagQytRecord& record) const {
  const int n = m_nCutIndex + 1;
  if (n < 1 || n > 7 || (!IsHobrek() && !IsStandard())) return;
  const int held = static_cast<int>(record.m_lstSteps.GetCount());
  // A record of five steps and a table of three rows removes two steps; two steps against three
  // rows adds one. Equal counts take the else branch with zero.
  if (held > n) tagQytRecord::Resize_Steps(record.m_lstSteps, held - n, false);
  else tagQytRecord::Resize_Steps(record.m_lstSteps, n - held, true);
  record.m_dwStepCount = static_cast<DWORD>(n);
  int k = 0;
  // The list now has n steps, at most seven, so the loop needs no row limit of its own.
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos; ++k) RowToStep(k, *record.m_lstSteps.GetNext(pos));
}

// The qzw, vank and Dorum layouts never equal the table; other skins always do.
bool CDlgDataBaseNew_XP::IsRecordEqualTable(const tagQytRecord& record) const {
  if (m_variant == Variant::Other) return true;
  if (!IsHobrek() && !IsStandard()) return false;
  if (static_cast<int>(record.m_dwStepCount) != m_nCutIndex + 1) return false;
  int k = 0;
  for (POSITION pos = record.m_lstSteps.GetHeadPosition(); pos && k <= m_nCutIndex; ++k)
    if (!IsStepEqualRow(k, *record.m_lstSteps.GetNext(pos))) return false;
  // Catches a list shorter than its stated count: with a count of 3 but two steps, k ends at 2 and
  // the record is unequal.
  return k == m_nCutIndex + 1;
}

// Gathers the messages for all rows and shows them in one box instead of stopping at the first. It
// checks the members, not the controls, so the controls must have been read into them before the
// call.
bool CDlgDataBaseNew_XP::ValidateTable() {
  if (m_variant == Variant::Dorum) return true;
  CString text, line;
  const tagQytValueRanges& r = m_ranges;
  for (int k = 0; k <= m_nCutIndex && k < 7; ++k) {
    const int n = k + 1;
    const auto add = [&](const CString& message) { text += "\n" + message; };
    if (m_adoOffset[k] < r.m_doOffsetMin || m_adoOffset[k] > r.m_doOffsetMax) {
      line.Format("第 %d 刀的偏移量必须在:%.3fmm - %.3fmm之间!", n, r.m_doOffsetMin, r.m_doOffsetMax);
      add(line);
    }
    if (IsHobrek()) {
      // The shown pulse width is a whole code, checked against the pulse-width bounds.
      const int tonMin = NarrowToInteger<int>(r.m_doTonMin), tonMax = NarrowToInteger<int>(r.m_doTonMax);
      if (Outside(m_anPulseWidth[k], tonMin, tonMax)) {
        line.Format("第 %d 刀的脉宽必须在:%d - %d之间!", n, tonMin, tonMax);
        add(line);
      }
    } else {
      // Microseconds in steps of 0.25: a width that moves through its code is no such step. 0 us
      // is code -1, which reads back as 0 us.
      const double us = m_adoPulseWidthUs[k];
      const INT code = HF_PulseWidthUsToCode(us);
      const double back = HF_PulseWidthCodeToUs(code);
      // The width is converted to a code and back, and the tolerance only absorbs rounding: 1.10
      // comes back as some multiple of 0.25, at least 0.10 away, and is rejected.
      if (us < r.m_doTonMin || us > r.m_doTonMax || std::fabs(back - us) > 0.01) {
        line.Format("第 %d 刀的脉宽必须在:%.2f - %.2f之间(必须为0.25的整数倍), 单位:us!", n, r.m_doTonMin, r.m_doTonMax);
        add(line);
      }
    }
    if (Outside(m_anPulseInterval[k], r.m_nToffMin, r.m_nToffMax)) {
      line.Format("第 %d 刀的脉间必须在:%d - %d之间!", n, r.m_nToffMin, r.m_nToffMax);
      add(line);
    }
    if (!IsHobrek()) {
      if (Outside(m_anGroupWidth[k], r.m_nGponMin, r.m_nGponMax)) {
        line.Format("第 %d 刀的分组脉宽必须在:%d - %d之间!", n, r.m_nGponMin, r.m_nGponMax);
        add(line);
      }
      if (Outside(m_anGroupInterval[k], r.m_nGpoffMin, r.m_nGpoffMax)) {
        line.Format("第 %d 刀的分组脉间必须在:%d - %d之间!", n, r.m_nGpoffMin, r.m_nGpoffMax);
        add(line);
      }
    } else {
      // For Hobrek this array holds the current. Its bounds and those of the wire speed are
      // members of the dialog, not part of m_ranges.
      if (Outside(m_anHFChannel[k], m_nCurrentMin, m_nCurrentMax)) {
        line.Format("第 %d 刀的电流必须在:%d - %d之间!", n, m_nCurrentMin, m_nCurrentMax);
        add(line);
      }
      if (Outside(m_anSilkSpeed[k], m_nSilkSpeedMin, m_nSilkSpeedMax)) {
        line.Format("第 %d 刀的丝速必须在:%d - %d之间!", n, m_nSilkSpeedMin, m_nSilkSpeedMax);
        add(line);
      }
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
  // Except for skin 2, an offset may not exceed that of the cut before it; equal offsets pass.
  // With 0.180, 0.120 and 0.130 the check fails at k = 2 and adds message 2, the one indexed by
  // the later cut.
  if (g_pGlobalParam->m_dwOemSkin != 2)
    for (int k = 1; k <= m_nCutIndex && k < 7; ++k)
      if (m_adoOffset[k] > m_adoOffset[k - 1]) text += "\n" + g_pLangStrings->m_strPassOffsetInvalid[k];
  if (text.IsEmpty()) return true;
  AfxMessageBox(text);
  return false;
}
