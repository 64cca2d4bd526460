// The key table of the newer taper path's presets and its reader and writer.
#include "common/path/TaperNewDefaults.h"

#include <iterator>

#include "common/path/DefaultKeys.h"

namespace {
using defaultkeys::KeyKind;
using R = CTaperNewDefaults;
using NewKey = defaultkeys::DefaultKey<R>;

// The stringized member name is itself the key in the INI file, so renaming a member also renames
// its key, and values saved under the old name are no longer found. The default is kept apart from
// the record's own initializer and may differ: m_doBaseLevel_ToBottom is "30.0" in this table but
// 0.0 in a freshly made record.
#define KEY_INT(name, def) {#name, KeyKind::Int, nullptr, def, &R::name, nullptr, nullptr, false}
// A double's default is given as text in the third slot, and the integer default beside it stays
// 0.
#define KEY_DBL(name, def) {#name, KeyKind::Double, def, 0, nullptr, &R::name, nullptr, false}
// A flag has no default slot of its own: its 0 or 1 goes into the integer one, while the member
// pointer goes into the last of the three.
#define KEY_FLAG(name, def) {#name, KeyKind::Flag, nullptr, def, nullptr, nullptr, &R::name, false}

// In the order they are written.
const NewKey kNewKeys[] = {
    KEY_INT(m_GY_nTimes, 0),
    {"m_GY_oTrackParam", KeyKind::Records, nullptr, 0, nullptr, nullptr, nullptr, false},
    KEY_FLAG(m_GY_bPauseBeforeTaiJie, 0),
    KEY_FLAG(m_GY_bPauseAfterTaiJie, 0),
    KEY_DBL(m_GY_doTaiJie, "0.0"),
    KEY_INT(m_GY_nOffsetType, 2),
    KEY_DBL(m_GY_doOffset, "0.1"),
    KEY_FLAG(m_GY_bIsNeiKong, 0),
    KEY_FLAG(m_GY_bTaiJieOneTime, 0),
    KEY_DBL(m_GY_doOffsetOfTaiJie, "0.1"),
    {"m_GY_bTaiJieIsOnTop", KeyKind::FlagReadOnly, nullptr, 0, nullptr, nullptr, &R::m_GY_bTaiJieIsOnTop, false},
    KEY_DBL(m_zd_doH1, "300"),
    KEY_DBL(m_zd_doH2, "70"),
    KEY_DBL(m_zd_doh, "20"),
    KEY_DBL(m_zd_doR1, "15.5"),
    KEY_DBL(m_zd_doR2, "15.5"),
    KEY_DBL(m_zd_doAngle, "2"),
    KEY_INT(m_zd_n4AxisType, 0),
    KEY_INT(m_zd_nMachineType, 0),
    KEY_INT(m_zd_nAngleOrRadius, 0),
    KEY_INT(m_zd_nTopIsBaseLevel, 0),
    KEY_FLAG(m_bArcOffset_SameAngle, 1),
    KEY_FLAG(m_bArcOffset_SameRadius, 0),
    KEY_FLAG(m_bArcOffset_Radius_All, 1),
    KEY_FLAG(m_bArcOffset_Radius_Part, 0),
    KEY_DBL(m_doThreshold_Delete, "0.01"),
    KEY_DBL(m_doThreshold_SameRadius, "0.01"),
    KEY_INT(m_nBaseLevelType, 0),
    KEY_DBL(m_doBaseLevel_ToBottom, "30.0"),
    KEY_FLAG(m_bClosed, 1),
    KEY_FLAG(m_bClockWise, 0),
    KEY_FLAG(m_bDifferentContour_MatchByLength, 0),
    KEY_FLAG(m_bDifferentContour_BasePoint_Relative, 1),
    KEY_DBL(m_doDifferentContour_ReleaveTopX, "30.0"),
    KEY_DBL(m_doDifferentContour_ReleaveTopY, "30.0"),
    KEY_FLAG(m_bDifferentContour_Btm_ClockWise, 1),
    KEY_FLAG(m_bDifferentContour_Top_ClockWise, 1),
    KEY_FLAG(m_bSlantStart, 0),
    KEY_FLAG(m_bWholeCircle_Top, 0),
    KEY_FLAG(m_bWholeCircle_Btm, 0),
    KEY_FLAG(m_bWholeCircle, 0),
    KEY_FLAG(m_bSelect_BaseToTop, 1),
    KEY_INT(m_nRight_BaseToAnother, 1),
    KEY_INT(m_nType_DXDB, 0),
    KEY_FLAG(m_bDisTipInPath, 1),
    KEY_FLAG(m_bIs3Bit, 0),
    KEY_FLAG(m_bDisplayPausePoint, 1),
    KEY_DBL(m_doR_DisplayPause, "0.05"),
};
#undef KEY_INT
#undef KEY_DBL
#undef KEY_FLAG

// Sections by kind 1 to 5: plain codes, then 3-bit codes.
const char* const kSections[2][5] = {
    {"DefaultHFParam4AxisNew_1", "DefaultHFParam4AxisNew_2", "DefaultHFParam4AxisNew_3", "DefaultHFParam4AxisNew_4",
     "DefaultHFParam4AxisNew_5"},
    {"DefaultHFParam4AxisNew_m_bIs3Bit_1", "DefaultHFParam4AxisNew_m_bIs3Bit_2", "DefaultHFParam4AxisNew_m_bIs3Bit_3",
     "DefaultHFParam4AxisNew_m_bIs3Bit_4", "DefaultHFParam4AxisNew_m_bIs3Bit_5"},
};
}  // namespace

// The name returned is a string literal, so the caller neither frees nor changes it. Returning
// char text as LPCTSTR compiles only in a build without UNICODE.
LPCTSTR TaperNewDefaultsSection(INT taperType, bool is3Bit) {
  // Kinds count from 1 but columns from 0: kind 0 or 6 would index column -1 or 5, outside the row
  // of five.
  if (taperType < 1 || taperType > 5) return nullptr;
  // Kind 3 with the 3-bit flag takes row 1, column 2: "DefaultHFParam4AxisNew_m_bIs3Bit_3".
  return kSections[is3Bit ? 1 : 0][taperType - 1];
}

// FALSE does not undo the read: the values loaded from the section stay in the record.
BOOL ReadTaperNewDefaults(CTaperNewDefaults& values, LPCTSTR section, LPCTSTR file) {
  defaultkeys::ReadKeys(values, kNewKeys, std::size(kNewKeys), section, file, true);
  // This has to follow the read, as it judges the index and records just loaded.
  return defaultkeys::CheckCutIndex(values);
}

// Reader and writer walk the same table, so a new setting needs one row there to be both loaded
// and saved. Nothing is returned, so a caller is not told of a failed write.
void WriteTaperNewDefaults(const CTaperNewDefaults& values, LPCTSTR section, LPCTSTR file) {
  defaultkeys::WriteKeys(values, kNewKeys, std::size(kNewKeys), section, file, true);
}
