// The key tables of the default-parameter sections and their readers and writers.
#include "common/path/PathDefaults.h"

#include <iterator>

#include "common/path/DefaultKeys.h"

namespace {
using defaultkeys::KeyKind;
using DefaultKey = defaultkeys::DefaultKey<CPathDefaults>;

// The member's own name becomes the key text through #name, so renaming a field of CPathDefaults
// also renames its key in the INI file, and values stored under the old name are no longer found.
// The default is a number in the fourth place; the member pointer must be to an INT.
#define KEY_INT(name, def) {#name, KeyKind::Int, nullptr, def, &CPathDefaults::name, nullptr, nullptr, false}
// Here the default is text and goes in the third place, with 0 left in the numeric one, so it must
// be written in quotes, as in "0.08".
#define KEY_DBL(name, def) {#name, KeyKind::Double, def, 0, nullptr, &CPathDefaults::name, nullptr, false}
// The default is a number again, 0 or 1, but the pointer goes in the seventh place and needs a
// bool member. INT members with a b prefix, such as m_GY_bTaiJieOneTime, therefore go through
// KEY_INT.
#define KEY_FLAG(name, def) {#name, KeyKind::Flag, nullptr, def, nullptr, nullptr, &CPathDefaults::name, false}

// [DefaultHFParam_*], in the order they are written.
const DefaultKey kHFKeys[] = {
    KEY_INT(m_GY_nTimes, 0),
    {"m_GY_oTrackParam", KeyKind::Records, nullptr, 0, nullptr, nullptr, nullptr, false},
    KEY_FLAG(m_GY_bPauseBeforeTaiJie, 1),
    KEY_FLAG(m_GY_bPauseAfterTaiJie, 0),
    KEY_DBL(m_GY_doTaiJie, "1.0"),
    KEY_INT(m_GY_nOffsetType, 0),
    KEY_DBL(m_GY_doOffset, "0.1"),
    KEY_DBL(m_GY_doZoomOffset, "0.0"),
    KEY_FLAG(m_GY_bIsNeiKong, 0),
    KEY_DBL(m_GY_doOverCut, "0"),
    KEY_INT(m_GY_bTaiJieOneTime, 0),
    KEY_DBL(m_GY_doOffsetOfTaiJie, "0.08"),
    {"m_GY_nClearAngle", KeyKind::IntAsText, "0", 0, &CPathDefaults::m_GY_nClearAngle, nullptr, nullptr, false},
    KEY_INT(m_bIsOpenShape, 0),
    KEY_INT(m_nTechnicType, 0),
    KEY_INT(m_nLeadPathType, 0),
    KEY_INT(m_nLeadPath_Right, 1),
    KEY_DBL(m_doLeadPath_Length, "5.0"),
    KEY_DBL(m_doLeadPath_Angle, "1.047198"),
    KEY_DBL(m_doLeadPath_Radius, "5.0"),
    {"m_nNewPathType", KeyKind::WriteOnly, nullptr, 0, &CPathDefaults::m_nNewPathType, nullptr, nullptr, false},
    KEY_FLAG(m_bClockWise, 0),
    KEY_FLAG(m_bAddPath_ChangeTimes, 0),
    KEY_DBL(m_doLength_AddPath_ChangeTimes, "0.1"),
    KEY_INT(m_nType_DXDB, 0),
    KEY_FLAG(m_bDisTipInPath, 1),
    // read and written only with OEM skin 2
    {"m_GY_doTaiJiePause", KeyKind::Double, "0.0", 0, nullptr, &CPathDefaults::m_GY_doTaiJiePause, nullptr, true},
};

// [DefaultHSParam], in the order they are written.
const DefaultKey kHSKeys[] = {
    KEY_FLAG(m_GY_bPauseBeforeTaiJie, 1),
    {"m_GY_bPauseAfterTaiJie", KeyKind::FlagSetOnly, nullptr, 0, nullptr, nullptr, &CPathDefaults::m_GY_bPauseAfterTaiJie,
     false},
    KEY_DBL(m_GY_doTaiJie, "1.0"),
    KEY_INT(m_GY_nOffsetType, 0),
    KEY_DBL(m_GY_doOffset, "0.1"),
    KEY_FLAG(m_GY_bIsNeiKong, 0),
    KEY_DBL(m_GY_doOverCut, "0"),
    KEY_INT(m_GY_bTaiJieOneTime, 0),
    KEY_DBL(m_GY_doOffsetOfTaiJie, "0.08"),
    KEY_INT(m_GY_nTimes, 0),
    {"m_GY_oTrackParam0", KeyKind::Record0, nullptr, 0, nullptr, nullptr, nullptr, false},
    {"m_GY_nClearAngle", KeyKind::IntAsText, "0", 0, &CPathDefaults::m_GY_nClearAngle, nullptr, nullptr, false},
};
#undef KEY_INT
#undef KEY_DBL
#undef KEY_FLAG

constexpr const char* kHSSection = "DefaultHSParam";

}  // namespace

// The kind picks the row and the build the column: pathType 1 with is3Bit set gives
// "DefaultHFParam_Closed_3Bit". The result points to a string literal, so it stays valid and must
// not be freed.
LPCTSTR DefaultHFParamSection(INT pathType, bool is3Bit) {
  static const char* const kSections[3][2] = {
      {"DefaultHFParam_Origin", "DefaultHFParam_Origin_3Bit"},
      {"DefaultHFParam_Closed", "DefaultHFParam_Closed_3Bit"},
      {"DefaultHFParam_UnClosed", "DefaultHFParam_UnClosed_3Bit"},
  };
  // Tested before the table is indexed, since a kind of -1 or 3 would read outside its three rows.
  if (pathType < 0 || pathType > 2) return "";
  return kSections[pathType][is3Bit ? 1 : 0];
}

BOOL ReadDefaultHFParam(CPathDefaults& values, LPCTSTR section, LPCTSTR file, bool withTabPause) {
  defaultkeys::ReadKeys(values, kHFKeys, std::size(kHFKeys), section, file, withTabPause);
  // Must follow the read, because it judges the index just loaded. With kMaxCuts at 7, indexes 0
  // to 6 name a record. On FALSE the other values read stay in the record.
  return defaultkeys::CheckCutIndex(values);
}

BOOL WriteDefaultHFParam(const CPathDefaults& values, LPCTSTR section, LPCTSTR file, bool withTabPause) {
  return defaultkeys::WriteKeys(values, kHFKeys, std::size(kHFKeys), section, file, withTabPause);
}

BOOL ReadDefaultHSParam(CPathDefaults& values, LPCTSTR file) {
  // No key of this table is marked for the tab pause, hence the fixed false. Members without a row
  // here, such as m_GY_doZoomOffset, keep what the caller put in them.
  defaultkeys::ReadKeys(values, kHSKeys, std::size(kHSKeys), kHSSection, file, false);
  return defaultkeys::CheckCutIndex(values);
}

void WriteDefaultHSParam(const CPathDefaults& values, LPCTSTR file) {
  defaultkeys::WriteKeys(values, kHSKeys, std::size(kHSKeys), kHSSection, file, false);
}
