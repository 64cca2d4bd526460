// The six option groups of the DB15 process database's user-table editor and the process key
// they make: wire diameter, working fluid, material, thickness, number of cuts, roughness. The
// key is the database key word (DBKey_Pack); a set stores it as decimal text in [类型].
#pragma once
#include <cstddef>

#include "common/procdb/GeneratorWords.h"
#include "platform/mfc/CString.h"

enum DorumOptionGroup { kOptWire, kOptFluid, kOptMaterial, kOptThickness, kOptCuts, kOptRoughness, kOptGroups };

// One option check box: its group, the key index it stands for and the value it sets (a number,
// or a text for fluid and material).
struct DorumOption {
  int id;
  int group;
  int index;
  double value;
  const char* text;
};
// The 28 boxes in the order the enable routines walk them.
extern const DorumOption kDorumOptions[28];
constexpr size_t kDorumOptionCount = 28;

// A thickness index read from a key: the box that shows it and the thickness it sets (indices 0,
// 12 and 13 occur only in stored keys).
struct DorumThicknessCode {
  int box;
  double thickness;
};
extern const DorumThicknessCode kDorumThicknessCodes[14];

// The option values a set is described by.
struct DorumOptionValues {
  double wire;
  CString fluid;
  CString material;
  double thickness;
  int cuts;
  double roughness;
};

// The key indices of option values. A thickness that is no table value gives thicknessOther (2
// for the stored key, 1 for the option cascade); the other rules are the same for both.
tagDBKeyFields DorumOptionIndices(const DorumOptionValues& v, int thicknessOther);
// The key of option values, as stored: DBKey_Pack of the indices with thickness fallback 2.
DWORD DorumProcessKey(const DorumOptionValues& v);
// A key text read as a number: leading decimal digits, anything else 0 (as the C library reads it).
DWORD DorumKeyOfText(const CString& text);
// The box of a key index in a group, 0 when the group has none for it.
int DorumOptionBox(int group, int index);
// The option of a box id, nullptr for another id.
const DorumOption* DorumOptionOfBox(int id);
