/*
 * Translates coded generator fields to texts and list positions to codes, with a fixed fallback
 * for values outside each list. The two pulse-width text functions also correct the caller's
 * field, so asking for a text can change the stored code.
 */
#include "common/procdb/HFLibraryCodes.h"

#include <iterator>

// The index is the list position, so reordering rows changes what ParamLibHF_PulseWidthCode
// returns: position 1 gives 8.
const LibraryCodeItem kHFPulseWidths[16] = {
    {"0.5us", 0},  {"1us", 8},   {"2us", 4},   {"3us", 12},  {"4us", 2},   {"6us", 10},
    {"8us", 6},    {"10us", 14}, {"15us", 1},  {"25us", 9},  {"30us", 5},  {"40us", 13},
    {"50us", 3},   {"60us", 11}, {"70us", 7},  {"80us", 15},
};

const LibraryCodeItem kKTRVGroupNumbers[8] = {
    {" 0us", 0}, {"1us", 1}, {"2us", 2}, {"3us", 3}, {"4us", 4}, {"5us", 5}, {"6us", 6}, {"7us", 7},
};

namespace {
const char* const kRatios[] = {"1:5", "1:6", "1:8", "1:10"};
}  // namespace

CString ParamLibHF_PulseWidthText(DWORD* pCode) {
  if (*pCode > 15) *pCode = 9;
  for (const LibraryCodeItem& item : kHFPulseWidths)
    if (item.code == *pCode) return item.text;
  // Not reached after the correction above, since the table holds every code from 0 to 15.
  return "";
}

DWORD ParamLibHF_PulseWidthCode(INT position) {
  if (position < 0 || position >= static_cast<INT>(std::size(kHFPulseWidths))) return 9;
  return kHFPulseWidths[position].code;
}

CString ParamLibHF_RatioText(DWORD code) { return kRatios[code < 3 ? code : 3]; }
DWORD ParamLibHF_RatioCode(INT position) { return position >= 0 && position <= 2 ? static_cast<DWORD>(position) : 3; }

CString ParamLibHF_ModeText(DWORD code) {
  if (code == 0) return "快速";
  return code == 2 ? "高效" : "低损";
}
// Position 1 and no selection both give 1, the code ParamLibHF_ModeText shows through its
// fallback.
DWORD ParamLibHF_ModeCode(INT position) { return position == 0 || position == 2 ? static_cast<DWORD>(position) : 1; }

CString ParamLibHF_PeakText(DWORD code) { return code == 0 ? "低" : "高"; }
DWORD ParamLibHF_PeakCode(INT position) { return position == 0 ? 0 : 1; }

CString ParamLibKTRV_PulseWidthText(DWORD* pCode) {
  if (*pCode > 7) *pCode = 0;
  CString text;
  // Code 0 gives "0us" without the blank of the list item, so the two texts don't compare equal.
  text.Format("%uus", *pCode);
  return text;
}

DWORD ParamLibKTRV_PulseWidthCode(INT position) {
  return position >= 1 && position <= 7 ? static_cast<DWORD>(position) : 0;
}
