// The column layouts of the cut table, one row per column, layouts in the order of their
// selection; and the key table's columns and cell texts.
#include <iterator>

#include "common/procdb/GeneratorWords.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/CutTable.h"

namespace {
using L = CLangStrings;
using T = CutTableFamily;

// A heading from the string set, or literals: `zh` for language 1, `other` for the rest (null:
// `zh` in every language).
struct ColumnRow {
  // Rows are picked by this value alone, and a layout's columns appear in the order of its rows.
  CutTableFamily layout;
  // A pointer to a member and not a string, so the text is fetched from the string set each time
  // columns are built. The table itself holds no copy that could fall out of date.
  CString L::*text;
  // Must be set whenever text is null, as it is the last fallback for the heading.
  const char* zh;
  const char* other;
  // The widths depend on the language even when the heading comes from the string set: the KTRV
  // step column is 40 wide for language 1 and 50 for the others.
  int widthZh, widthOther;
};

// The first row of each layout is the column that CutTableCells does not fill; its cells start at
// the second. So Dorum has 13 rows here and 12 cells there. Adding, removing or moving a row needs
// the same change in that layout's cell function, because nothing but position links a heading to
// its value. NewDatabase has no rows.
const ColumnRow kColumns[] = {
    // Standard
    {T::Std, &L::m_strColStep, nullptr, nullptr, 40, 40},
    {T::Std, &L::m_strColOffset, nullptr, nullptr, 80, 80},
    {T::Std, &L::m_strColPulseOn, nullptr, nullptr, 60, 60},
    {T::Std, &L::m_strColPulseOff, nullptr, nullptr, 55, 55},
    {T::Std, &L::m_strColGroupOn, nullptr, nullptr, 70, 70},
    {T::Std, &L::m_strColGroupOff, nullptr, nullptr, 80, 80},
    {T::Std, &L::m_strColIP, nullptr, nullptr, 40, 40},
    {T::Std, &L::m_strColWireSpeed, nullptr, nullptr, 40, 40},
    {T::Std, &L::m_strColVoltage, nullptr, nullptr, 40, 40},
    {T::Std, &L::m_strColTracking, nullptr, nullptr, 40, 40},
    {T::Std, &L::m_strColSpeedLimit, nullptr, nullptr, 40, 40},
    {T::Std, &L::m_strColRemark, nullptr, nullptr, 80, 80},
    {T::Std, &L::m_strColTimestamp, nullptr, nullptr, 140, 140},
    // Dorum
    {T::Dorum, nullptr, "工步", "Num", 40, 40},
    {T::Dorum, nullptr, "余量mm", "Offset(mm)", 60, 60},
    {T::Dorum, nullptr, "ON", nullptr, 60, 60},
    {T::Dorum, nullptr, "OFF", nullptr, 40, 40},
    {T::Dorum, nullptr, "IP", nullptr, 40, 70},
    {T::Dorum, nullptr, "HP", nullptr, 40, 70},
    {T::Dorum, nullptr, "TT", nullptr, 55, 70},
    {T::Dorum, nullptr, "FP", nullptr, 40, 60},
    {T::Dorum, nullptr, "FON", nullptr, 55, 70},
    {T::Dorum, nullptr, "SV1", nullptr, 40, 40},
    {T::Dorum, nullptr, "SV2", nullptr, 40, 40},
    {T::Dorum, nullptr, "XS", nullptr, 50, 70},
    {T::Dorum, nullptr, "YS", nullptr, 40, 70},
    // HF (OEM skin 14)
    {T::HF, &L::m_strColStep, nullptr, nullptr, 40, 40},
    {T::HF, &L::m_strColOffset, nullptr, nullptr, 80, 80},
    {T::HF, &L::m_strColPulseOn, nullptr, nullptr, 60, 60},
    {T::HF, &L::m_strColPulseOff, nullptr, nullptr, 55, 55},
    {T::HF, &L::m_strColWaveForm, nullptr, nullptr, 40, 40},
    {T::HF, &L::m_strColWavePeak, nullptr, nullptr, 40, 40},
    {T::HF, &L::m_strColWireSpeed, nullptr, nullptr, 40, 40},
    {T::HF, &L::m_strColTracking, nullptr, nullptr, 40, 40},
    {T::HF, &L::m_strColSpeedLimit, nullptr, nullptr, 40, 40},
    {T::HF, &L::m_strColRemark, nullptr, nullptr, 80, 80},
    {T::HF, &L::m_strColTimestamp, nullptr, nullptr, 140, 140},
    // Tornas (OEM skin 10)
    {T::Tornas, &L::m_strColStep, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColOffset, nullptr, nullptr, 70, 70},
    {T::Tornas, &L::m_strColPulseOn, nullptr, nullptr, 60, 60},
    {T::Tornas, &L::m_strColPulseOff, nullptr, nullptr, 55, 55},
    {T::Tornas, &L::m_strColGroupCount, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColGroupGap, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColNegPulse, nullptr, nullptr, 60, 60},
    {T::Tornas, &L::m_strColIP, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColHighVoltage, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColSV, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColWireSpeed, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColTracking, nullptr, nullptr, 40, 40},
    {T::Tornas, &L::m_strColSpeedLimit, nullptr, nullptr, 40, 40},
    // KTRV (OEM skin 11)
    {T::KTRV, &L::m_strColStep, nullptr, nullptr, 40, 50},
    {T::KTRV, &L::m_strColOffset, nullptr, nullptr, 80, 80},
    {T::KTRV, nullptr, "组号", "PowerCode", 80, 50},
    {T::KTRV, &L::m_strColTracking, nullptr, nullptr, 40, 50},
    {T::KTRV, &L::m_strColSpeedLimit, nullptr, nullptr, 40, 50},
    // Kimbel (OEM skin 13)
    {T::Kimbel, &L::m_strLibColNo, nullptr, nullptr, 40, 80},
    {T::Kimbel, &L::m_strColOffset, nullptr, nullptr, 80, 80},
    {T::Kimbel, nullptr, "组号", "PowerCode", 40, 80},
    {T::Kimbel, &L::m_strColWireSpeed, nullptr, nullptr, 40, 40},
    {T::Kimbel, &L::m_strColTracking, nullptr, nullptr, 40, 40},
    {T::Kimbel, &L::m_strColSpeedLimit, nullptr, nullptr, 40, 50},
    // Pellix (OEM skin 12): Chinese headings in every language
    {T::Pellix, nullptr, "工步", nullptr, 40, 40},
    {T::Pellix, nullptr, "余量(mm)", nullptr, 70, 70},
    {T::Pellix, nullptr, "脉宽(us)", nullptr, 60, 60},
    {T::Pellix, nullptr, "脉间距", nullptr, 60, 60},
    {T::Pellix, nullptr, "电流", nullptr, 50, 50},
    {T::Pellix, nullptr, "电压", nullptr, 50, 50},
    {T::Pellix, nullptr, "低损", nullptr, 50, 50},
    {T::Pellix, nullptr, "分组", nullptr, 50, 50},
    {T::Pellix, nullptr, "跟踪", nullptr, 50, 50},
    {T::Pellix, nullptr, "限速", nullptr, 50, 50},
    {T::Pellix, nullptr, "丝速", nullptr, 50, 50},
    {T::Pellix, nullptr, "备注", nullptr, 80, 80},
    {T::Pellix, nullptr, "时间戳", nullptr, 140, 140},
    // Hobrek (OEM skin 50)
    {T::Hobrek, nullptr, "工步", nullptr, 40, 40},
    {T::Hobrek, nullptr, "余量(mm)", nullptr, 65, 65},
    {T::Hobrek, nullptr, "组号", nullptr, 60, 60},
    {T::Hobrek, nullptr, "脉宽(us)", nullptr, 65, 65},
    {T::Hobrek, nullptr, "脉间", nullptr, 45, 45},
    {T::Hobrek, nullptr, "电流", nullptr, 60, 60},
    {T::Hobrek, nullptr, "丝速", nullptr, 40, 40},
    {T::Hobrek, nullptr, "跟踪", nullptr, 40, 40},
    {T::Hobrek, nullptr, "限速", nullptr, 40, 40},
    {T::Hobrek, nullptr, "时间戳", nullptr, 120, 120},
    // 3-bit generator (taper dialog)
    {T::ThreeBit, &L::m_strColStep, nullptr, nullptr, 40, 40},
    {T::ThreeBit, &L::m_strColOffset, nullptr, nullptr, 80, 80},
    {T::ThreeBit, &L::m_strColTracking, nullptr, nullptr, 40, 40},
    {T::ThreeBit, &L::m_strColSpeedLimit, nullptr, nullptr, 40, 40},
    {T::ThreeBit, nullptr, "放电码", nullptr, 80, 80},
    // OEM skin 2 (taper dialog)
    {T::Skin2, &L::m_strColStep, nullptr, nullptr, 40, 40},
    {T::Skin2, &L::m_strColOffset, nullptr, nullptr, 80, 80},
    {T::Skin2, nullptr, "组号", "PowerCode", 80, 80},
    // Power-code word, per-cut table (selected by no skin)
    {T::PowerCode, &L::m_strGen2ColStep, nullptr, nullptr, 40, 40},
    {T::PowerCode, &L::m_strGen2ColOffset, nullptr, nullptr, 80, 80},
    {T::PowerCode, &L::m_strGen2ColTon, nullptr, nullptr, 60, 60},
    {T::PowerCode, &L::m_strGen2ColToff, nullptr, nullptr, 55, 55},
    {T::PowerCode, &L::m_strGen2ColCurrent, nullptr, nullptr, 55, 55},
    {T::PowerCode, &L::m_strGen2ColHeight, nullptr, nullptr, 70, 70},
    {T::PowerCode, &L::m_strGen2ColFreq, nullptr, nullptr, 40, 40},
    {T::PowerCode, &L::m_strGen2ColFreqCoarse, nullptr, nullptr, 60, 60},
    {T::PowerCode, &L::m_strGen2ColWireSpeed, nullptr, nullptr, 40, 40},
    {T::PowerCode, &L::m_strGen2ColWireTension, nullptr, nullptr, 70, 70},
    {T::PowerCode, &L::m_strGen2ColSpeedLimit, nullptr, nullptr, 40, 40},
    {T::PowerCode, &L::m_strGen2ColTimestamp, nullptr, nullptr, 140, 140},
    {T::PowerCode, &L::m_strGen2ColM, nullptr, nullptr, 140, 140},
    // Power-code word, taper table (selected by nothing); widths as the standard table's columns
    {T::PowerCode10, &L::m_strGenColStep, nullptr, nullptr, 40, 40},
    {T::PowerCode10, &L::m_strGenColOffset, nullptr, nullptr, 80, 80},
    {T::PowerCode10, &L::m_strGenColTon, nullptr, nullptr, 60, 60},
    {T::PowerCode10, &L::m_strGenColToff, nullptr, nullptr, 55, 55},
    {T::PowerCode10, &L::m_strGenColCurrent, nullptr, nullptr, 55, 55},
    {T::PowerCode10, &L::m_strGenColHeight, nullptr, nullptr, 70, 70},
    {T::PowerCode10, &L::m_strGenColFreq, nullptr, nullptr, 40, 40},
    {T::PowerCode10, &L::m_strGenColWireTension, nullptr, nullptr, 70, 70},
    {T::PowerCode10, &L::m_strGenColSpeedLimit, nullptr, nullptr, 40, 40},
    {T::PowerCode10, &L::m_strGenColTimestamp, nullptr, nullptr, 140, 140},
};

// The key table's columns.
const CutTableHeading kKeyColumns[] = {{"项", 60},       {"钼丝直径(mm)", 100}, {"加工液", 60}, {"材料", 80},
                                 {"厚度(mm)", 80}, {"次数", 60},          {"粗糙度", 60}};

// Texts of the key fields by code; a code outside a list shows the list's fallback.
const char* const kWireTexts[] = {"      0.12", "      0.18", "      0.20"};
// The position in the list is the code taken from the key, so entries may be appended but not
// reordered. The same holds for the other key lists.
const char* const kFluidTexts[] = {"水基液", "油基液"};
// The leading spaces are part of the cell text, so code comparing these cells with plain names has
// to allow for them.
const char* const kMaterialTexts[] = {"  钢(硬)", "  钢(软)", "  铜", "  铝", "  硬质合金"};
// Codes 12 and 13 repeat the texts of 10 and 11.
const char* const kThicknessTexts[] = {"1 ～ 10",    "1 ～ 20",     "20 ～ 40",    "40 ～ 60",   "60 ～ 80",
                                       "80 ～ 100",  "100 ～ 130",  "130 ～ 160",  "160 ～ 190", "190 ～ 220",
                                       "220 ～ 260", "260 ～ 300",  "220 ～ 260",  "260 ～ 300"};
// Code 1, the middle entry, also serves as the fallback for quality codes outside the list.
const char* const kQualityTexts[] = {"   粗", "   标准", "   细"};

// N is deduced from the array, so the range check follows the list when it grows. The fallback is
// used as an index without a check and must lie inside the list.
template <size_t N>
const char* Pick(const char* const (&texts)[N], int code, int fallback) {
  // Both ends are tested because the code is signed. With the three wire texts, code 5 fails 5 < 3
  // and fallback 2 gives the 0.20 text; code -1 fails the first test and gives the same.
  return code >= 0 && code < int(N) ? texts[code] : texts[fallback];
}
}  // namespace

// Text for the first column of the key table's single row, which KeyTableCells leaves out.
const char* const kKeyRowLabel = "本次加工";

// Scans the whole table and keeps the rows of one layout. The string set must exist before the
// call for layouts that take headings from it, since g_pLangStrings is used without a null test.
std::vector<CutTableHeading> CutTableColumns(CutTableFamily layout, DWORD languageId) {
  std::vector<CutTableHeading> out;
  // Only id 1 selects the Chinese literals and widths; every other id shares the second set.
  const bool chinese = languageId == 1;
  for (const ColumnRow& r : kColumns) {
    // A layout without rows passes through the loop with nothing added, so the caller gets an
    // empty list.
    if (r.layout != layout) continue;
    CString heading;
    // A string-set heading wins over the literals. Otherwise the condition covers both tests
    // before the question mark: the first Dorum column reads "工步" for language 1 and "Num" for the
    // rest, while its "ON" column has no second literal and reads "ON" in both cases.
    if (r.text != nullptr) heading = g_pLangStrings->*r.text;
    else heading = !chinese && r.other != nullptr ? r.other : r.zh;
    // The width is chosen by language alone, separately from the heading, so a column that falls
    // back to the Chinese literal still gets widthOther in another language.
    out.push_back({heading, chinese ? r.widthZh : r.widthOther});
  }
  return out;
}

// Returns a fresh copy of all seven columns, the same in every language; KeyTableCells supplies
// the last six.
std::vector<CutTableHeading> KeyTableColumns() { return {std::begin(kKeyColumns), std::end(kKeyColumns)}; }

// Turns one key word into display texts and a cut count. Codes outside the lists never fail; they
// show a fallback, so a cell's text does not prove that the key held that code.
std::vector<CString> KeyTableCells(DWORD key, int* pCuts) {
  tagDBKeyFields f{};
  // Splits the word into separate codes. They are not trusted to be in range, which is why the
  // count is tested below and the others go through Pick.
  DBKey_Unpack(key, f);
  // The stored code is one less than the number of cuts: code 0 means 1 cut, 2 means 3 and 6 means
  // 7. Code 7 is out of range and gives 2.
  const int cuts = f.m_nCuts >= 0 && f.m_nCuts <= 6 ? f.m_nCuts + 1 : 2;
  // A caller that needs only the texts may pass null.
  if (pCuts != nullptr) *pCuts = cuts;
  CString cutText;
  // Formats the same value that went to pCuts, so the number shown and the number returned agree
  // even when the fallback was used.
  cutText.Format("%d", cuts);
  // The order must match columns 1 to 6 of kKeyColumns, with the cut count fifth. The last
  // argument of each Pick is the fallback index: a thickness code of 20, for instance, is past the
  // 14 entries and shows entry 1, "1 ～ 20".
  return {Pick(kWireTexts, f.m_nWire, 2),          Pick(kFluidTexts, f.m_nFluid, 0),
          Pick(kMaterialTexts, f.m_nMaterial, 0),  Pick(kThicknessTexts, f.m_nThickness, 1),
          cutText,                                 Pick(kQualityTexts, f.m_nQuality, 1)};
}
