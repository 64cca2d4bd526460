/*
 * Turns cut records and database keys into the texts of a list control. The column functions pass
 * a layout table to InsertLayout; the row fillers decode the record's packed codes, format each
 * value and hand the texts to WriteRow in column order. Nothing ties a filler to a layout, so the
 * caller has to pair them, and it has to insert the row first, since no function here does.
 * Headings and several cell texts come through g_pLangStrings, which must be set beforehand. Three
 * fillers read m_dwBM0, each with its own decoding, so the choice of filler also fixes how that
 * word is understood.
 */
#include "plugin/procdb/makers/CutTable.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/procdb/GeneratorWords.h"
#include "common/procdb/HFCodec.h"
#include "common/procdb/PowerCode.h"
#include "common/procdb/SwitchWord.h"
#include "platform/win/codec.h"
#include "platform/win/win32.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/CutTableColumns.h"
#include "plugin/procdb/makers/ExpertLists.h"
#include "plugin/procdb/makers/HFWord.h"

namespace {
void InsertLayout(CListCtrl& list, const CutTableLayout& layout) {
  for (int i = 0; i < layout.count; ++i) {
    const CutTableColumn& c = layout.columns[i];
    // A column names its heading either as a member of the language strings or, when that pointer
    // is null, as a literal.
    const CString heading = c.heading ? g_pLangStrings->*c.heading : CString(c.literal);
    list.InsertColumn(i, heading, LVCFMT_LEFT);
  }
  for (int i = 0; i < layout.count; ++i) list.SetColumnWidth(i, layout.columns[i].width);
}

bool CutIndexOk(int cutIndex) { return cutIndex >= 0 && cutIndex <= 6; }

// Columns 1, 2, ... of the row.
void WriteRow(CListCtrl& list, int row, std::initializer_list<CString> texts) {
  // Column 0 is left to the dialog. A text's place in the braces is its column, counting from 1,
  // so one inserted in the middle shifts those after it.
  int column = 1;
  for (const CString& t : texts) list.SetItemText(row, column++, t);
}

CString Fmt(const char* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}
CString Int(long long v, const char* format = "%d") {
  CString s;
  // The cast makes the argument match %d in the variadic call. A DWORD above 2147483647 therefore
  // prints as a negative number.
  s.Format(format, static_cast<int>(v));
  return s;
}
// Truncated toward zero; what an int cannot hold reads as 0.
long long Trunc(double v) {
  const double t = std::trunc(v);
  // The open bounds admit exactly -2147483648 to 2147483647 once the fraction is gone:
  // 2147483647.9 is kept as 2147483647. NaN fails both comparisons and gives 0.
  return t > -2147483649.0 && t < 2147483648.0 ? static_cast<long long>(t) : 0;
}

CString TimeStamp(const CTrackParam& cut) {
  INT t[6];
  // Copies six consecutive INTs starting at m_nTime: year, month, day, hour, minute, second. They
  // are not checked, so a record with zeros shows "   0-00-00 00:00:00".
  std::memcpy(t, cut.Bytes() + offsetof(CTrackParam, m_nTime), sizeof t);
  CString s;
  s.Format("%4d-%02d-%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
  return s;
}
CString Remark(const CTrackParam& cut) {
  const char* p = cut.m_szRemark;
  // strnlen stops at the array's size, so a remark that fills it without a terminator is still
  // read within bounds. The stored bytes are GBK and are converted for display.
  return CString(kes::GbkToUtf8(std::string_view(p, strnlen(p, sizeof cut.m_szRemark))).c_str());
}
CString Offset(const CTrackParam& cut) { return Fmt("%.3f", cut.m_doOffset); }

// Wraps the getters that fill a CString argument, so that their text can stand directly in a
// WriteRow list.
template <class F>
CString TextBy(F getText, int code) {
  CString s;
  getText(s, code);
  return s;
}
}  // namespace

void InitListColumns_Std13(CListCtrl& list) { InsertLayout(list, kLayoutStd13); }
void InitListColumns_Dorum16(CListCtrl& list) { InsertLayout(list, kLayoutDorum16); }
void InitListColumns_Type2(CListCtrl& list) { InsertLayout(list, kLayoutType2); }
void InitListColumns_Alt13(CListCtrl& list) { InsertLayout(list, kLayoutAlt13); }
void InitListColumns_NewDatabase(CListCtrl& list) { InsertLayout(list, kLayoutNewDatabase); }
void InitListColumns_PowerCode(CListCtrl& list) { InsertLayout(list, kLayoutPowerCode); }
void InitListColumns_DBKey(CListCtrl& list) { InsertLayout(list, kLayoutDBKey); }

void InitListColumns_ByConfig(CListCtrl& list) {
  if (g_pGlobalParam->m_dwOemSkin == 2) {
    InitListColumns_Type2(list);
    return;
  }
  CString ini;
  ini.Format("%s\\Quorlan.INI", static_cast<LPCTSTR>(g_pLangStrings->m_strDataPath));
  // A missing file or key yields the default 0, which, like any value but 1, leads to
  // kLayoutByConfig.
  if (GetPrivateProfileInt("General", "m_dwDorum_DB15_Txd_Enable", 0, ini) == 1) InitListColumns_Dorum16(list);
  else InsertLayout(list, kLayoutByConfig);
}

// The timing fields hold codes, not units, and go through the HF_ converters first. The speed
// limit is cut off, not rounded: 2.7 shows as 2.
BOOL FillListRow_HF(int cutIndex, const CTrackParam& cut, CListCtrl& list) {
  if (!CutIndexOk(cutIndex)) return FALSE;
  WriteRow(list, cutIndex,
           {Offset(cut), Fmt("%.2f", HF_PulseWidthCodeToUs(static_cast<INT>(cut.m_dwPulseWidth))),
            Int(HF_CodeToInterval(static_cast<INT>(cut.m_dwPulseInterval))),
            Int(HF_CodeToGroupWidth(static_cast<INT>(cut.m_dwPulse_GroupWidth))),
            Int(HF_CodeToGroupInterval(static_cast<INT>(cut.m_dwPulse_GroupInterval))),
            Int(HF_CountPowerTubes(cut.m_dwHFChannelCode)), Int(cut.m_dwSilkSpeed),
            HF_VoltageText(PluginTexts(), static_cast<INT>(cut.m_dwHFVoltage)), Int(cut.m_dwVFSpeed),
            Int(Trunc(cut.m_doLimitSpeed)), Remark(cut), TimeStamp(cut)});
  return TRUE;
}

BOOL FillListRow_Dorum(int cutIndex, const CTrackParam& cut, CListCtrl& list) {
  if (!CutIndexOk(cutIndex)) return FALSE;
  const tagSwitchGroups g = DecodeSwitchWord(cut.m_dwBM0);
  WriteRow(list, cutIndex,
           {Offset(cut), Fmt("%.3f", HF_PulseWidthCodeToUs(static_cast<INT>(cut.m_dwPulseWidth))),
            Int(HF_CodeToInterval(static_cast<INT>(cut.m_dwPulseInterval))), Int(g.IP, " %d"), Int(g.HP, " %d"),
            Int(g.Q, " %d"), Int(g.TT, " %d"), Int(g.FP, " %d"), Int(g.FON, " %d"), Int(g.SV1, " %d"),
            Int(cut.m_dwVFSpeed), Int(Trunc(cut.m_doLimitSpeed + 0.5)), Int(cut.m_dwSilkSpeed), Int(g.L, " %d"),
            Int(g.C, " %d")});
  return TRUE;
}

BOOL FillListRow_Short(int cutIndex, const CTrackParam& cut, CListCtrl& list) {
  if (!CutIndexOk(cutIndex)) return FALSE;
  // The skin decides the columns: with skin 2 the switch code goes to column 2 and the time to 3,
  // otherwise to 4 and 5. The list's columns must have been set up for the same skin.
  if (g_pGlobalParam->m_dwOemSkin == 2)
    WriteRow(list, cutIndex, {Offset(cut), Int(cut.m_dwSwitchCode), TimeStamp(cut)});
  else
    WriteRow(list, cutIndex,
             {Offset(cut), Int(cut.m_dwVFSpeed), Int(Trunc(cut.m_doLimitSpeed)), Int(cut.m_dwSwitchCode),
              TimeStamp(cut)});
  return TRUE;
}

BOOL FillListRow_Type2(int cutIndex, const CTrackParam& cut, CListCtrl& list) {
  if (!CutIndexOk(cutIndex)) return FALSE;
  WriteRow(list, cutIndex, {Offset(cut), Int(cut.m_dwSwitchCode)});
  return TRUE;
}

// Shares the row fillers' signature but looks only at the index and leaves the list alone.
BOOL IsCutIndexValid(int cutIndex, const CTrackParam&, CListCtrl&) { return CutIndexOk(cutIndex) ? TRUE : FALSE; }

BOOL FillListRow_NewDatabase(int cutIndex, const CTrackParam& cut, CListCtrl& list) {
  if (!CutIndexOk(cutIndex)) return FALSE;
  int thickness = 0, pulseWidth = 0, interval = 0, peak = 0, servo = 0, gap = 0, tension = 0, material = 0;
  // Fills the eight ints by reference, with the two source words last. All eight have the same
  // type, so the compiler will not notice a swapped pair.
  Unpack_HFWord(thickness, pulseWidth, interval, peak, servo, gap, tension, material, cut.m_dwBM0, cut.m_dwBM1);
  WriteRow(list, cutIndex,
           {Offset(cut), TextBy(GetText_ThicknessClass, thickness), TextBy(GetText_PulseWidth, pulseWidth),
            TextBy(GetText_Interval, interval), TextBy(GetText_PeakCurrent, peak), TextBy(GetText_Servo, servo),
            TextBy(GetText_GapVoltage, gap), TextBy(GetText_WireTension, tension), TextBy(GetText_Material, material),
            TextBy(GetText_WireSpeed, static_cast<int>(cut.m_dwSilkSpeed)), Int(cut.m_dwVFSpeed),
            Int(Trunc(cut.m_doLimitSpeed)), TimeStamp(cut)});
  return TRUE;
}

BOOL FillListRow_PowerCode(int cutIndex, const CTrackParam& cut, CListCtrl& list) {
  if (!CutIndexOk(cutIndex)) return FALSE;
  const DWORD code = cut.m_dwBM0;
  WriteRow(list, cutIndex,
           {Offset(cut), PowerCode_PonText(code), PowerCode_PoffText(code), PowerCode_IPText(code),
            PowerCode_HeightText(code), PowerCode_VF1Text(code), PowerCode_VF2Text(code), Int(cut.m_dwSilkSpeed),
            PowerCode_TensionText(code), Int(Trunc(cut.m_doLimitSpeed)), Remark(cut), PowerCode_MAText(code)});
  return TRUE;
}

namespace {
constexpr const char* kDBKeyWires[] = {"      0.12", "      0.18", "      0.20"};
constexpr const char* kDBKeyThickness[] = {"1 ～ 20",    "20 ～ 40",   "40 ～ 60",   "60 ～ 80",
                                           "80 ～ 100",  "100 ～ 130", "130 ～ 160", "160 ～ 190",
                                           "190 ～ 220", "220 ～ 260", "260 ～ 300"};
using L = CLangStrings;
// Members, not texts, are stored, so the string is fetched from the current language object at
// each fill.
constexpr CString L::*kDBKeyFluids[] = {&L::m_strQryFluidWater, &L::m_strQryFluidOil};
constexpr CString L::*kDBKeyMaterials[] = {&L::m_strQrySteelHard, &L::m_strQrySteelSoft, &L::m_strQryCopper,
                                          &L::m_strQryAluminium, &L::m_strQryCarbide};
constexpr CString L::*kDBKeyQualities[] = {&L::m_strQryRough, &L::m_strQryStandard, &L::m_strQryFine};

// The entry of the value, or the default entry for any other value.
template <class T, size_t n>
const T& Pick(const T (&list)[n], int value, int fallback) {
  // The fallback is used as an index unchecked, so it must itself lie inside the list. For the
  // three wires, a value of 3 or -1 with fallback 2 gives the 0.20 entry.
  return list[value >= 0 && value < static_cast<int>(n) ? value : fallback];
}
}  // namespace

// Has no cut index to refuse and returns TRUE for any key, because unknown field values fall back
// to a default entry.
BOOL FillListRow_DBKey(DWORD key, int* pCuts, CListCtrl& list) {
  tagDBKeyFields f{};
  DBKey_Unpack(key, f);
  // The key stores the number of cuts less one: 0 means 1 cut, 6 means 7, and a stored 7 is out of
  // range and gives 2. The same number goes to the caller and into the row.
  const int cuts = f.m_nCuts >= 0 && f.m_nCuts <= 6 ? f.m_nCuts + 1 : 2;
  if (pCuts) *pCuts = cuts;
  WriteRow(list, 0,
           {Pick(kDBKeyWires, f.m_nWire, 2), g_pLangStrings->*Pick(kDBKeyFluids, f.m_nFluid, 0),
            g_pLangStrings->*Pick(kDBKeyMaterials, f.m_nMaterial, 0), Pick(kDBKeyThickness, f.m_nThickness, 0),
            Int(cuts), g_pLangStrings->*Pick(kDBKeyQualities, f.m_nQuality, 0)});
  return TRUE;
}
