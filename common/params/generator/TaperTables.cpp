/*
 * Answers the taper dialog's questions from constant tables: the editor a row click opens, the
 * database editor, the offset defaults, the texts of a process key and the columns of a cut table.
 * No state is kept between calls, so they may come in any order. A row click passes through the
 * mode's own rules, then the refusals, then a first-match rule list whose Chinese template id is
 * finally exchanged for the language's own. Returned texts and column arrays are static and must
 * not be freed.
 */
#include "common/params/generator/TaperTables.h"

#include <iterator>

namespace {
using T = SharedText;
constexpr SharedText kLit = SharedText::DataFolder;  // unused when the literal is given

// Row-click editors in the order they are tested (after the mode's own rules).
struct RowRule {
  enum Test { ThreeBit, Skin, MurselHf, DB15, Always } test;
  // Read for Skin rules only; the 0 in the other rows is a filler and does not mean skin 0.
  DWORD skin;
  TaperRowChoice choice;
};
// The first rule that hits wins, so order decides when several conditions hold: with b3Bit set
// under skin 14 the click opens OneCut3Bit with template 297, not the skin's library. Always has
// to stay last, since rows after it would never be reached.
const RowRule kRowRules[] = {
    {RowRule::ThreeBit, 0, {TaperRowEditor::OneCut3Bit, 297, false, TaperRowFormat::ThreeBit}},
    {RowRule::Skin, 14, {TaperRowEditor::LibraryHF, 326, true, TaperRowFormat::HF}},
    {RowRule::Skin, 11, {TaperRowEditor::LibraryKTRV, 515, true, TaperRowFormat::KTRV}},
    {RowRule::Skin, 10, {TaperRowEditor::LibraryTornas, 333, true, TaperRowFormat::Tornas}},
    {RowRule::Skin, 13, {TaperRowEditor::LibraryKimbel, 519, true, TaperRowFormat::Kimbel}},
    {RowRule::Skin, 12, {TaperRowEditor::LibraryPellix, 577, true, TaperRowFormat::Pellix}},
    {RowRule::Skin, 2, {TaperRowEditor::OneCut3Bit, 314, false, TaperRowFormat::FillCutRow}},
    {RowRule::MurselHf, 0, {TaperRowEditor::Library3Bit, 302, true, TaperRowFormat::FillCutRow}},
    {RowRule::DB15, 0, {TaperRowEditor::OneCutDorum, 313, false, TaperRowFormat::FillCutRow}},
    {RowRule::Always, 0, {TaperRowEditor::LibraryBase, 334, true, TaperRowFormat::FillCutRow}},
};

// Templates that depend on the language: Chinese, English and Turkish, Russian.
UINT ByLanguage(DWORD language, UINT cn, UINT en, UINT ru) {
  // Languages 2 and 4 share the English template; any code other than 2, 3 and 4, including 0,
  // falls back to the Chinese one.
  if (language == 2 || language == 4) return en;
  return language == 3 ? ru : cn;
}

// The Chinese id is the key, so a rule stores one number for all languages: 334 becomes 262 under
// language 2 and 280 under language 3.
UINT LanguageTemplate(UINT chinese, DWORD language) {
  switch (chinese) {
    case 519: return ByLanguage(language, 519, 618, 517);
    case 314: return ByLanguage(language, 314, 317, 364);
    // Two forms instead of three, tested the other way round from ByLanguage: only language 1
    // keeps 313, so Russian and unknown codes both get 525.
    case 313: return language == 1 ? 313 : 525;
    case 334: return ByLanguage(language, 334, 262, 280);
    // Ids without variants, such as 297 or 302, pass through. A newly translated template needs
    // its own case above, or its Chinese id is used everywhere.
    default: return chinese;
  }
}

// Rows are found by arithmetic in ChooseTaperOffsetDefaults, so their order must stay. The three
// flags are apply, flagOnly and fromSettings; mode 3 rows hold zeros because fromSettings sends
// the caller to the offset settings for the values.
const TaperOffsetDefaults kOffsetDefaults[] = {
    // cuts 2, modes 1 to 3
    {true, true, false, {0.05, 0.0, 0.0}, {0, 4, 0}},
    {true, true, false, {0.055, 0.0, 0.0}, {0, 4, 0}},
    {true, false, true, {0, 0, 0}, {0, 0, 0}},
    // cuts 3, modes 1 to 3
    {true, true, false, {0.05, 0.015, 0.0}, {0, 2, 5}},
    {true, true, false, {0.055, 0.01, 0.0}, {0, 2, 5}},
    {true, false, true, {0, 0, 0}, {0, 0, 0}},
};

const char* const kWire[] = {"      0.12", "      0.18", "      0.20"};
const char* const kFluid[] = {"水基液", "油基液"};
const char* const kMaterial[] = {"  钢(硬)", "  钢(软)", "  铜", "  铝", "  硬质合金"};
// Classes 12 and 13 keep the texts of classes 10 and 11.
const char* const kThickness[] = {"1 ～ 10",    "1 ～ 20",    "20 ～ 40",   "40 ～ 60",   "60 ～ 80",
                                  "80 ～ 100",  "100 ～ 130", "130 ～ 160", "160 ～ 190", "190 ～ 220",
                                  "220 ～ 260", "260 ～ 300", "220 ～ 260", "260 ～ 300"};
// ProcessKeyTexts repeats this table's highest index as its limit of 6, so the two must change
// together.
const char* const kCuts[] = {"1", "2", "3", "4", "5", "6", "7"};
const char* const kRoughness[] = {"   粗", "   标准", "   细"};

// N is deduced from the array, so the bounds check follows the table as it grows. The fallback is
// not checked and must be a valid index. The sign is tested before the cast, which would turn a
// negative value into a huge one.
template <size_t N>
const char* Pick(const char* const (&texts)[N], int value, int fallback) {
  return value >= 0 && size_t(value) < N ? texts[value] : texts[fallback];
}

// Column sets, column 0 first.
const TaperColumn kDefault[] = {
    {nullptr, T::ColStep, 40},        {nullptr, T::ColOffset, 80},       {nullptr, T::LibColPulseOn, 60},
    {nullptr, T::LibColPulseOff, 55}, {nullptr, T::LibColGroupOn, 70},   {nullptr, T::LibColGroupOff, 80},
    {nullptr, T::LibColIP, 40},       {nullptr, T::LibColWireSpeed, 40}, {nullptr, T::LibColVoltage, 40},
    {nullptr, T::LibColTracking, 40}, {nullptr, T::LibColSpeedLimit, 40}, {nullptr, T::LibColRemark, 80},
    {nullptr, T::LibColTimestamp, 140},
};
const TaperColumn kThreeBit[] = {
    {nullptr, T::ColStep, 40}, {nullptr, T::ColOffset, 80}, {nullptr, T::LibColTracking, 40},
    {nullptr, T::LibColSpeedLimit, 40}, {"放电码", kLit, 80},
};
const TaperColumn kSkin2CN[] = {{nullptr, T::ColStep, 40}, {nullptr, T::ColOffset, 80}, {"组号", kLit, 80}};
const TaperColumn kSkin2Other[] = {{nullptr, T::ColStep, 40}, {nullptr, T::ColOffset, 80}, {"Силовой код", kLit, 80}};
const TaperColumn kDB15CN[] = {
    {"工步", kLit, 40}, {"余量mm", kLit, 60}, {"ON", kLit, 60},  {"OFF", kLit, 40}, {"IP", kLit, 40},
    {"HP", kLit, 40},   {"TT", kLit, 55},     {"FP", kLit, 40},  {"FON", kLit, 55}, {"SV1", kLit, 40},
    {"SV2", kLit, 40},  {"XS", kLit, 50},     {"YS", kLit, 40},
};
const TaperColumn kDB15Other[] = {
    {"Num", kLit, 40}, {"Offset(mm)", kLit, 60}, {"ON", kLit, 60},  {"OFF", kLit, 40}, {"IP", kLit, 70},
    {"HP", kLit, 70},  {"TT", kLit, 70},         {"FP", kLit, 60},  {"FON", kLit, 70}, {"SV1", kLit, 40},
    {"SV2", kLit, 40}, {"XS", kLit, 70},         {"YS", kLit, 70},
};
const TaperColumn kHF[] = {
    {nullptr, T::ColStep, 40},         {nullptr, T::ColOffset, 80},        {nullptr, T::LibColPulseOn, 60},
    {nullptr, T::LibColPulseOff, 55},  {"波形", kLit, 40},                 {"峰值", kLit, 40},
    {nullptr, T::LibColWireSpeed, 40}, {nullptr, T::LibColTracking, 40},   {nullptr, T::LibColSpeedLimit, 40},
    {nullptr, T::LibColRemark, 80},    {nullptr, T::LibColTimestamp, 140},
};
const TaperColumn kTornas[] = {
    {nullptr, T::ColStep, 40},        {nullptr, T::ColOffset, 70},         {nullptr, T::LibColPulseOn, 60},
    {nullptr, T::LibColPulseOff, 55}, {"组数", kLit, 40},                  {"组间", kLit, 40},
    {"负脉宽", kLit, 60},             {nullptr, T::LibColIP, 40},          {nullptr, T::HighVoltage, 40},
    {"SV", kLit, 40},                 {nullptr, T::LibColWireSpeed, 40},   {nullptr, T::LibColTracking, 40},
    {nullptr, T::LibColSpeedLimit, 40},
};
const TaperColumn kKTRVCN[] = {{nullptr, T::ColStep, 40}, {nullptr, T::ColOffset, 80}, {"组号", kLit, 80},
                               {nullptr, T::LibColTracking, 40}, {nullptr, T::LibColSpeedLimit, 40}};
const TaperColumn kKTRVOther[] = {{nullptr, T::ColStep, 50}, {nullptr, T::ColOffset, 80}, {"PowerCode", kLit, 50},
                                  {nullptr, T::LibColTracking, 50}, {nullptr, T::LibColSpeedLimit, 50}};
const TaperColumn kKimbelCN[] = {{nullptr, T::LibColNo, 40},        {nullptr, T::ColOffset, 80},
                                 {"组号", kLit, 40},                 {nullptr, T::LibColWireSpeed, 40},
                                 {nullptr, T::LibColTracking, 40},  {nullptr, T::LibColSpeedLimit, 40}};
const TaperColumn kKimbelOther[] = {{nullptr, T::LibColNo, 80},       {nullptr, T::ColOffset, 80},
                                    {"PowerCode", kLit, 80},           {nullptr, T::LibColWireSpeed, 40},
                                    {nullptr, T::LibColTracking, 40}, {nullptr, T::LibColSpeedLimit, 50}};
const TaperColumn kPellix[] = {
    {nullptr, T::ColStep, 40},         {nullptr, T::ColOffset, 70},       {nullptr, T::LibColPulseOn, 60},
    {nullptr, T::LibColPulseOff, 60},  {"电流", kLit, 50},                {nullptr, T::LibColVoltage, 50},
    {"低损", kLit, 50},                {"分组", kLit, 50},                {nullptr, T::LibColTracking, 50},
    {nullptr, T::LibColSpeedLimit, 50}, {nullptr, T::LibColWireSpeed, 50}, {nullptr, T::LibColRemark, 80},
    {nullptr, T::LibColTimestamp, 140},
};
const TaperColumn kSkin50[] = {
    {"工步", kLit, 40}, {nullptr, T::ColOffset, 65}, {"组号", kLit, 60}, {"脉宽(us)", kLit, 65}, {"脉间", kLit, 45},
    {"电流", kLit, 60}, {"丝速", kLit, 40},          {"跟踪", kLit, 40}, {"限速", kLit, 40},      {"时间戳", kLit, 120},
};
// After the leading column come six in the order of TaperKeyTexts::cells; reordering them calls
// for the same change in ProcessKeyTexts.
const TaperColumn kProcessType[] = {
    {"项", kLit, 60},       {"钼丝直径(mm)", kLit, 100}, {"加工液", kLit, 60}, {"材料", kLit, 80},
    {"厚度(mm)", kLit, 80}, {"次数", kLit, 60},          {"粗糙度", kLit, 60},
};
const TaperColumn kMursel[] = {
    {nullptr, T::ColStep, 40}, {nullptr, T::ColOffset, 80}, {"脉宽", kLit, 40}, {"脉间", kLit, 40},
    {"功放", kLit, 40},        {"电流", kLit, 40},          {"丝速", kLit, 40}, {"组宽", kLit, 40},
    {"组间", kLit, 40},        {"组数", kLit, 40},          {"阶梯", kLit, 40}, {"组状态", kLit, 40},
    {"电压", kLit, 40},        {"跟踪", kLit, 40},          {"限速", kLit, 40},
};
const TaperColumn kHorvik[] = {
    {nullptr, T::ColStep, 40},        {nullptr, T::ColOffset, 80},     {nullptr, T::LibColPulseOn, 60},
    {nullptr, T::LibColPulseOff, 55}, {nullptr, T::LibColGroupOn, 70}, {nullptr, T::LibColGroupOff, 80},
    {nullptr, T::LibColIP, 40},       {nullptr, T::LibColWireSpeed, 40}, {nullptr, T::LibColVoltage, 40},
    {nullptr, T::LibColRemark, 80},   {nullptr, T::LibColTimestamp, 140},
};

// Taking the array by reference keeps its length known, so the count handed back cannot drift from
// the table.
template <size_t N>
const TaperColumn* Set(const TaperColumn (&set)[N], size_t& count) {
  count = N;
  return set;
}
}  // namespace

// The Horvik and Mursel3Bit modes are settled first, so processTypeMode, the skin and b3Bit have
// no say there. Otherwise, skin 13 with language 2 and b3Bit 0 reaches the Kimbel rule, whose 519
// is returned as 618.
TaperRowChoice ChooseTaperRowEditor(const TaperClickState& s) {
  const TaperRowChoice none{TaperRowEditor::None, 0, false, TaperRowFormat::FillCutRow};
  if (s.mode == TaperDialogMode::Horvik)
    return {TaperRowEditor::LibraryBase, LanguageTemplate(334, s.language), true, TaperRowFormat::FillCutRow};
  if (s.mode == TaperDialogMode::Mursel3Bit) {
    if (s.isMurselHf != 0) return {TaperRowEditor::Library3Bit, 302, true, TaperRowFormat::FillCutRow};
    return {TaperRowEditor::LibraryBase, LanguageTemplate(334, s.language), true, TaperRowFormat::FillCutRow};
  }
  // Must precede the table, whose Always row would otherwise open the base library in these cases
  // too.
  if (s.processTypeMode || s.skin == 17 || s.skin == 50) return none;
  for (const RowRule& r : kRowRules) {
    const bool hit = (r.test == RowRule::ThreeBit && s.b3Bit != 0) || (r.test == RowRule::Skin && s.skin == r.skin) ||
                     (r.test == RowRule::MurselHf && s.isMurselHf != 0) || (r.test == RowRule::DB15 && s.db15 != 0) ||
                     r.test == RowRule::Always;
    if (!hit) continue;
    TaperRowChoice c = r.choice;
    c.templateId = LanguageTemplate(c.templateId, s.language);
    return c;
  }
  return none;
}

// db15Db overrides the skin, but only with the exact value 1; any other value leaves the choice to
// the skin. The ids have no language variants.
TaperDbChoice ChooseTaperDbEditor(DWORD skin, int db15Db) {
  if (db15Db == 1) return {TaperDbEditor::DorumUser, 325};
  if (skin == 14) return {TaperDbEditor::KT, 516};
  if (skin == 17) return {TaperDbEditor::Varsen, 590};
  return {TaperDbEditor::None, 0};
}

// With one cut any mode is accepted: mode 3 reads the settings, every other number writes zeros
// under the flag. For combinations not covered, apply is false and there is nothing to write.
TaperOffsetDefaults ChooseTaperOffsetDefaults(int nCuts, int nMode) {
  if (nCuts == 1)
    return {true, nMode != 3, nMode == 3, {0.0, 0.0, 0.0}, {0, 0, 0}};
  // The range test guards the index. Three cuts in mode 2 give (3 - 2) * 3 + 2 - 1 = 4, the fifth
  // row: offsets 0.055, 0.01, 0 and codes 0, 2, 5.
  if ((nCuts == 2 || nCuts == 3) && nMode >= 1 && nMode <= 3) return kOffsetDefaults[(nCuts - 2) * 3 + nMode - 1];
  return {false, false, false, {0, 0, 0}, {0, 0, 0}};
}

TaperKeyTexts ProcessKeyTexts(DWORD key) {
  tagDBKeyFields f{};
  DBKey_Unpack(key, f);
  // Pick replaces an unknown cut index with the text 2, and the numeric count has to agree: index
  // 3 gives text 4 and count 4, index 9 gives text 2 and count 2.
  const bool cutsKnown = f.m_nCuts >= 0 && f.m_nCuts <= 6;
  return {{Pick(kWire, f.m_nWire, 2), Pick(kFluid, f.m_nFluid, 0), Pick(kMaterial, f.m_nMaterial, 0),
           Pick(kThickness, f.m_nThickness, 1), Pick(kCuts, f.m_nCuts, 1), Pick(kRoughness, f.m_nQuality, 1)},
          cutsKnown ? f.m_nCuts + 1 : 2};
}

// Only language 1 counts as Chinese here, whereas ByLanguage also treats unknown codes as Chinese.
// The count is written on every path.
const TaperColumn* TaperColumns(TaperColumnSet set, DWORD language, size_t& count) {
  const bool cn = language == 1;
  switch (set) {
    case TaperColumnSet::Default: return Set(kDefault, count);
    case TaperColumnSet::ThreeBit: return Set(kThreeBit, count);
    case TaperColumnSet::Skin2: return cn ? Set(kSkin2CN, count) : Set(kSkin2Other, count);
    case TaperColumnSet::DB15: return cn ? Set(kDB15CN, count) : Set(kDB15Other, count);
    case TaperColumnSet::HF: return Set(kHF, count);
    case TaperColumnSet::Tornas: return Set(kTornas, count);
    case TaperColumnSet::KTRV: return cn ? Set(kKTRVCN, count) : Set(kKTRVOther, count);
    case TaperColumnSet::Kimbel: return cn ? Set(kKimbelCN, count) : Set(kKimbelOther, count);
    case TaperColumnSet::Pellix: return Set(kPellix, count);
    case TaperColumnSet::Skin50: return Set(kSkin50, count);
    case TaperColumnSet::ProcessType: return Set(kProcessType, count);
    case TaperColumnSet::Mursel: return Set(kMursel, count);
    case TaperColumnSet::Horvik: return Set(kHorvik, count);
  }
  // Reached when the argument is none of the enumerators. The count of 0 goes with the null
  // pointer, so a loop over the columns does nothing.
  count = 0;
  return nullptr;
}
