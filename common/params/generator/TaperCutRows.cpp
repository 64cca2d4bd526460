// The taper cut-parameter dialog's cut table: what a row shows by the variant, and the one-row
// table of the process-type mode.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/DlgParamLibraryBase.h"
#include "common/procdb/GeneratorWords.h"
#include "common/procdb/HFCodec.h"
#include "common/procdb/HFLibraryCodes.h"
#include "common/procdb/SwitchWord.h"
#include "common/procdb/TornasWords.h"

namespace {
CString Fmt(const char* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}
// long long holds the whole DWORD range, so 4294967295 prints as that and not as -1.
CString Int(long long v) {
  CString s;
  s.Format("%lld", v);
  return s;
}
// A speed limit shown as a whole number: truncated, or rounded when asked.
CString Limit(double v, bool rounded = false) { return Int(static_cast<long long>(rounded ? v + 0.5 : v)); }
CString Stamp(const CTrackParam& r) { return RecordTimeText(r); }
CString Remark(const CTrackParam& r) { return RecordRemark(r); }
}  // namespace

// The dialog mode outranks the skin. The 3-bit flag replaces the row of skins 14, 11, 13 and the
// unlisted ones, but not that of 10, 12, 17 or 50. FillCutRow is not a layout of its own: FillRow
// resolves it further.
TaperRowFormat CDlgCmdHS4AxisParamEx::RowFormat() const {
  if (m_mode == TaperDialogMode::Horvik) return TaperRowFormat::Horvik;
  if (m_mode == TaperDialogMode::Mursel3Bit) return TaperRowFormat::Mursel;
  switch (Skin()) {
    case 14: return m_b3Bit ? TaperRowFormat::ThreeBit : TaperRowFormat::HF;
    case 10: return TaperRowFormat::Tornas;
    case 11: return m_b3Bit ? TaperRowFormat::ThreeBit : TaperRowFormat::KTRV;
    case 13: return m_b3Bit ? TaperRowFormat::ThreeBit : TaperRowFormat::Kimbel;
    case 12: return TaperRowFormat::Pellix;
    case 17: return TaperRowFormat::NewDatabase;
    case 50: return TaperRowFormat::Skin50;
    default: return m_b3Bit ? TaperRowFormat::ThreeBit : TaperRowFormat::FillCutRow;
  }
}

// Writes all seven records; m_nCutTimes is not consulted here.
void CDlgCmdHS4AxisParamEx::FillAllRows(TaperRowFormat format) {
  for (int r = 0; r < 7; ++r) FillRow(r, format);
}

void CDlgCmdHS4AxisParamEx::FillRow(int r, TaperRowFormat format) {
  // Guards the index into the seven records of m_oTrackParam.
  if (r < 0 || r > 6) return;
  const CTrackParam& t = m_oTrackParam[r];
  // FillCutRow asks for the layout to be worked out here, first match wins: 3-bit, skin 2, 17, 50,
  // the DB15 setting, then Default. With the 3-bit flag set, skin 2 therefore lands in ThreeBit,
  // which is why that case tests the skin again.
  if (format == TaperRowFormat::FillCutRow) {
    if (m_b3Bit) format = TaperRowFormat::ThreeBit;
    else if (Skin() == 2) format = TaperRowFormat::Skin2;
    else if (Skin() == 17) format = TaperRowFormat::NewDatabase;
    else if (Skin() == 50) format = TaperRowFormat::Skin50;
    else if (QuorlanInt("General", "m_dwDorum_DB15_Txd_Enable") != 0) format = TaperRowFormat::DB15;
    else format = TaperRowFormat::Default;
  }
  // Tested after the resolution above, so a direct request and a resolved one both arrive here.
  // The program's editors own these columns and write the row themselves; without editors the row
  // keeps its text.
  if (format == TaperRowFormat::NewDatabase) {
    if (m_settings.m_pEditors != nullptr) m_settings.m_pEditors->FillNewDatabaseRow(r, t, m_listCut);
    return;
  }
  const double offset = t.m_doOffset, limit = t.m_doLimitSpeed;
  // The offset leads every layout built below. The order of the add calls is the order of the
  // columns, so a change here must be matched by the columns inserted for that variant.
  std::vector<CString> cells = {Fmt("%.3f", offset)};
  auto add = [&cells](const CString& s) { cells.push_back(s); };
  switch (format) {
    case TaperRowFormat::Default:
    case TaperRowFormat::Horvik:
      add(Fmt("%.2f", HF_PulseWidthCodeToUs(INT(t.m_dwPulseWidth))));
      add(Int(HF_CodeToInterval(INT(t.m_dwPulseInterval))));
      add(Int(HF_CodeToGroupWidth(INT(t.m_dwPulse_GroupWidth))));
      add(Int(HF_CodeToGroupInterval(INT(t.m_dwPulse_GroupInterval))));
      add(Int(HF_CountPowerTubes(t.m_dwHFChannelCode)));
      add(Int(t.m_dwSilkSpeed));
      add(HF_VoltageText(m_texts, INT(t.m_dwHFVoltage)));
      // Horvik leaves out these two cells, so its remark goes to column 9, where Default has it in
      // column 11.
      if (format == TaperRowFormat::Default) {
        add(Int(t.m_dwVFSpeed));
        add(Limit(limit));
      }
      add(Remark(t));
      add(Stamp(t));
      break;
    case TaperRowFormat::ThreeBit:
      // Skin 2 shows only the offset and the switch code, the same cells as the Skin2 layout.
      if (Skin() != 2) {
        add(Int(t.m_dwVFSpeed));
        add(Limit(limit));
      }
      add(Int(t.m_dwSwitchCode));
      break;
    case TaperRowFormat::Skin2:
      add(Int(t.m_dwSwitchCode));
      break;
    case TaperRowFormat::DB15: {
      add(Fmt("%.3f", HF_PulseWidthCodeToUs(INT(t.m_dwPulseWidth))));
      add(Int(HF_CodeToInterval(INT(t.m_dwPulseInterval))));
      // Six cells come out of the one packed word m_dwBM0. The decoded Q, L and C are not shown.
      const tagSwitchGroups g = DecodeSwitchWord(t.m_dwBM0);
      for (INT v : {g.IP, g.HP, g.TT, g.FP, g.FON, g.SV1}) add(" " + Int(v));
      add(Int(t.m_dwVFSpeed));
      // Rounded to the nearest whole number: 7.6 shows as 8, while the truncating layouts show 7.
      add(Limit(limit, true));
      add(Int(t.m_dwSilkSpeed));
      break;
    }
    case TaperRowFormat::HF: {
      // The text helper takes a pointer, so it gets a local copy and the const record stays as it
      // is.
      DWORD width = t.m_dwPulseWidth;
      add(ParamLibHF_PulseWidthText(&width));
      add(ParamLibHF_RatioText(t.m_dwPulseInterval));
      add(ParamLibHF_ModeText(t.m_dwPulse_GroupWidth));
      add(ParamLibHF_PeakText(t.m_dwPulse_GroupInterval));
      add(Int(t.m_dwSilkSpeed));
      add(Int(t.m_dwVFSpeed));
      add(Limit(limit));
      add(Remark(t));
      add(Stamp(t));
      break;
    }
    case TaperRowFormat::Tornas: {
      // In this variant each of the three fields is a packed word, and the field names do not say
      // what it yields. The pulse width and negative pulse width come from m_dwPulseInterval, the
      // interval and SV from m_dwPulse_GroupWidth, and the group count, group interval, power and
      // high voltage from m_dwPulseWidth.
      const DWORD width = t.m_dwPulseWidth, interval = t.m_dwPulseInterval, group = t.m_dwPulse_GroupWidth;
      add(Fmt("%.1f", ParamLibTornas_PulseWidthUs(&interval)));
      add(Fmt("%.1f", ParamLibTornas_IntervalUs(&group)));
      add(Int(ParamLibTornas_GroupCount(&width)));
      add(Fmt("%.1f", ParamLibTornas_GroupIntervalUs(&width)));
      add(Fmt("%.1f", ParamLibTornas_NegPulseWidthUs(&interval)));
      add(Int(ParamLibTornas_Power(&width)));
      add(Int(ParamLibTornas_HighVoltage(&width)));
      add(Int(ParamLibTornas_SV(&group)));
      add(Int(t.m_dwSilkSpeed));
      add(Int(t.m_dwVFSpeed));
      add(Limit(limit, true));
      break;
    }
    case TaperRowFormat::KTRV: {
      DWORD width = t.m_dwPulseWidth;
      add(ParamLibKTRV_PulseWidthText(&width));
      add(Int(t.m_dwVFSpeed));
      add(Limit(limit));
      break;
    }
    case TaperRowFormat::Kimbel:
      add(Int(HF_CountPowerTubes(t.m_dwHFChannelCode)));
      add(Int(t.m_dwSilkSpeed));
      add(Int(t.m_dwVFSpeed));
      // Keeps one decimal: 7.5 stays 7.5, where a truncating layout would show 7.
      add(Fmt("%.1f", limit));
      break;
    case TaperRowFormat::Pellix: {
      INT w = 0, i = 0, c = 0, v = 1, low = 0, grp = 0;
      const DWORD word = t.m_dwBM0;
      // The six values come back through the INT arguments and are put out in the order they are
      // passed.
      HFPellix_Unpack(&word, w, i, c, v, low, grp);
      for (INT x : {w, i, c, v, low, grp}) add(Int(x));
      add(Int(t.m_dwVFSpeed));
      add(Limit(limit));
      add(Int(t.m_dwSilkSpeed));
      add(Remark(t));
      add(Stamp(t));
      break;
    }
    case TaperRowFormat::Skin50:
      // The casts give the braced list a single element type, without which the loop would not
      // compile for fields of differing types.
      for (DWORD x : {DWORD(t.m_dwSwitchCode), DWORD(t.m_dwPulseWidth), DWORD(t.m_dwPulseInterval),
                      DWORD(t.m_dwHFChannelCode), DWORD(t.m_dwSilkSpeed), DWORD(t.m_dwVFSpeed)})
        add(Int(x));
      add(Limit(limit));
      add(Stamp(t));
      break;
    case TaperRowFormat::Mursel:
      for (unsigned x : {unsigned(t.m_wPOn), unsigned(t.m_wPOff), unsigned(t.m_byMosfet), unsigned(t.m_byICurrent),
                         unsigned(t.m_byWireSpeed), unsigned(t.m_byGroupPOn), unsigned(t.m_byGroupPOff),
                         unsigned(t.m_byGroupCount), unsigned(t.m_byWaveType), unsigned(t.m_byGroupStatus),
                         unsigned(t.m_byVoltage), unsigned(t.m_dwVFSpeed)})
        add(Int(x));
      add(Limit(limit));
      break;
    default:
      break;
  }
  // Cell c goes to column c + 1, so the text in column 0 is left alone.
  for (size_t c = 0; c < cells.size(); ++c) m_listCut.SetItemText(r, int(c) + 1, cells[c]);
}

void CDlgCmdHS4AxisParamEx::SetupProcessTypeMode() {
  // Set before the list and the count are touched, because OnChangeCutTimes and OnClickCutList
  // return at once while it is set.
  m_bProcessTypeMode = true;
  // A missing key reads as 0. The number is kept as text in m_strType, the form the database
  // dialog exchanges, and atoi turns it back where a number is needed.
  const int key = GetPrivateProfileInt("DefaultHFParam", "m_strType_path4Axis", 0, m_settings.m_strVoskArxFile);
  m_strType.Format("%d", key);
  size_t count = 0;
  const TaperColumn* columns = TaperColumns(TaperColumnSet::ProcessType, Language(), count);
  for (size_t i = 0; i < count; ++i) m_listCut.InsertColumn(int(i), columns[i].literal, LVCFMT_LEFT, columns[i].width);
  m_listCut.InsertItem(0, "本次加工");
  CopyFromPath();
  ShowActiveRows();
  // Also replaces m_nCutTimes with the count that belongs to the key, so the Push that carries it
  // to the controls must follow.
  FillProcessTypeRow(DWORD(std::atoi(m_strType)));
  Push();
  Enable(208, false);
  Push();
}

// Fills columns 1 to 6 of row 0, which must exist already. The cut count set at the end overrides
// whatever count the caller held.
void CDlgCmdHS4AxisParamEx::FillProcessTypeRow(DWORD key) {
  const TaperKeyTexts t = ProcessKeyTexts(key);
  for (int c = 0; c < 6; ++c) m_listCut.SetItemText(0, c + 1, t.cells[c]);
  m_nCutTimes = t.nCuts;
}
