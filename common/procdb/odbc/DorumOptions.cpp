// The option boxes of the user-table editor as data, in the order of its box list.
#include "common/procdb/odbc/DorumOptions.h"

#include <cmath>
#include <cstdlib>

// Each index is the one DorumOptionIndices computes for the entry's value, so the two have to
// change together: 50 mm is index 3 in both.
const DorumOption kDorumOptions[28] = {
    {503, kOptWire, 0, 0.12, nullptr},
    {504, kOptWire, 1, 0.18, nullptr},
    {505, kOptWire, 2, 0.2, nullptr},
    {506, kOptFluid, 0, 0, "水基液"},
    {507, kOptFluid, 1, 0, "油基液"},
    {509, kOptMaterial, 0, 0, "钢(硬)"},
    {510, kOptMaterial, 1, 0, "钢(软)"},
    {511, kOptMaterial, 2, 0, "铜"},
    {521, kOptMaterial, 3, 0, "铝"},
    {522, kOptMaterial, 4, 0, "硬质合金"},
    {512, kOptThickness, 1, 10, nullptr},
    {513, kOptThickness, 2, 30, nullptr},
    {514, kOptThickness, 3, 50, nullptr},
    {525, kOptThickness, 4, 70, nullptr},
    {526, kOptThickness, 5, 90, nullptr},
    {527, kOptThickness, 6, 115, nullptr},
    {528, kOptThickness, 7, 145, nullptr},
    {523, kOptThickness, 8, 175, nullptr},
    {524, kOptThickness, 9, 205, nullptr},
    {529, kOptThickness, 10, 240, nullptr},
    {530, kOptThickness, 11, 280, nullptr},
    {515, kOptCuts, 0, 1, nullptr},
    {516, kOptCuts, 1, 2, nullptr},
    {517, kOptCuts, 2, 3, nullptr},
    {534, kOptCuts, 3, 4, nullptr},
    {518, kOptRoughness, 0, 6.4, nullptr},
    {519, kOptRoughness, 1, 3.2, nullptr},
    {520, kOptRoughness, 2, 1.6, nullptr},
};

// The position is the thickness index. Several indices share a box: 0 (5 mm) and 1 (10 mm) both
// show as 512, and 12 (245 mm) shows as 529 like 10 (240 mm).
const DorumThicknessCode kDorumThicknessCodes[14] = {
    {512, 5},   {512, 10},  {513, 30},  {514, 50},  {525, 70},  {526, 90},  {527, 115},
    {528, 145}, {523, 175}, {524, 205}, {529, 240}, {530, 280}, {529, 245}, {530, 280},
};

namespace {
// The tolerance absorbs binary rounding, since decimals such as 0.12 have no exact double.
bool Near(double a, double b) { return std::fabs(a - b) <= 0.00001; }

// The index whose table value a double matches, or other.
int IndexOf(double v, const double* values, int count, int other) {
  for (int i = 0; i < count; ++i)
    if (Near(v, values[i])) return i;
  return other;
}
// An empty or unknown text gives 0, the same index as the first entry.
int IndexOf(const CString& text, const char* const* texts, int count) {
  for (int i = 0; i < count; ++i)
    if (text == texts[i]) return i;  // exact bytes
  return 0;
}
}  // namespace

tagDBKeyFields DorumOptionIndices(const DorumOptionValues& v, int thicknessOther) {
  static const double kThickness[] = {5, 10, 30, 50, 70, 90, 115, 145, 175, 205, 240, 280};
  static const char* const kFluids[] = {"水基液", "油基液"};
  static const char* const kMaterials[] = {"钢(硬)", "钢(软)", "铜", "铝", "硬质合金"};
  tagDBKeyFields f{};
  // 0.18 is not tested because it shares index 1 with every unlisted diameter: 0.15 gives 1 too.
  f.m_nWire = Near(v.wire, 0.12) ? 0 : Near(v.wire, 0.2) ? 2 : 1;
  f.m_nFluid = IndexOf(v.fluid, kFluids, 2);
  f.m_nMaterial = IndexOf(v.material, kMaterials, 5);
  f.m_nThickness = IndexOf(v.thickness, kThickness, 12, thicknessOther);
  // Counts 5 to 7 get indices 4 to 6, for which DorumOptionBox finds no box. A count outside 1 to
  // 7 is taken as index 1, that of two cuts.
  f.m_nCuts = v.cuts >= 1 && v.cuts <= 7 ? v.cuts - 1 : 1;
  f.m_nQuality = Near(v.roughness, 6.4) ? 0 : Near(v.roughness, 1.6) ? 2 : 1;
  return f;
}

// For example 0.18, 水基液, 铜, 50 mm, 3 cuts and 1.6 pack the indices 1, 0, 2, 3, 2, 2. A thickness
// of 60 mm is in no table and packs as 2, like 30 mm.
DWORD DorumProcessKey(const DorumOptionValues& v) {
  const tagDBKeyFields f = DorumOptionIndices(v, 2);
  return DBKey_Pack(f.m_nWire, f.m_nFluid, f.m_nMaterial, f.m_nThickness, f.m_nCuts, f.m_nQuality);
}

DWORD DorumKeyOfText(const CString& text) {
  return static_cast<DWORD>(std::strtoul(static_cast<LPCTSTR>(text), nullptr, 10));
}

int DorumOptionBox(int group, int index) {
  // Thickness goes through its own table because indices 0, 12 and 13 have no entry in
  // kDorumOptions.
  if (group == kOptThickness) return index >= 0 && index < 14 ? kDorumThicknessCodes[index].box : 0;
  for (const DorumOption& o : kDorumOptions)
    if (o.group == group && o.index == index) return o.id;
  return 0;
}

const DorumOption* DorumOptionOfBox(int id) {
  for (const DorumOption& o : kDorumOptions)
    if (o.id == id) return &o;
  return nullptr;
}
