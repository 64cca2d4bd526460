/*
 * Moves a taper template between a path object and an INI section by walking one table of member
 * pointers. ReadTaperTemplate and WriteTaperTemplate go through the same rows: InStyle filters
 * them, KeyOf builds the stored key, and the row's kind selects the pointer to use. Only reading
 * applies defaults and integer ranges; writing stores the values as they stand.
 * CopyTaperTemplateParam does not use the table, so a member added there is not copied between
 * paths until it is also listed in that function.
 */
#include "plugin/autoprog/TaperTemplateIni.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "common/path/TrackParamIni.h"
#include "platform/win/win32.h"
#include "plugin/autoprog/SpecialTask.h"

namespace {
using P = CAcDbPath4AxisNew;

// Tells which of a row's three member pointers is set. Records uses none of them, since the pass
// records are reached directly through m_GY_oTrackParam.
enum class Kind { Int, Double, Flag, Records };

// One member and its defaults: the drop-hole part sections' and, where it differs, the batch
// sections' (null: the same).
struct TaperKey {
  const char* member;  // the member's stored name, "m_" included
  Kind kind;
  // Kept as text because ReadIniDouble takes its default that way; integers and flags convert it
  // with atoi.
  const char* def;
  const char* batchDef;
  INT P::*intMember;
  double P::*doubleMember;
  bool P::*flagMember;
  bool batch;          // kept in the batch sections
  bool batchReadOnly;  // read there, never written
  bool noSuffix;       // the part sections keep it without "_Straight"/"_Taper"
  // An integer's range, that of the field or choice that sets it (both 0: any); a stored value
  // beyond it is held to the nearest end.
  INT lo = 0, hi = 0;
};

// The member's name becomes both the key and the pointer, so renaming a member also renames its
// key, and values stored under the old key are no longer found. A row whose key differs from its
// member, such as m_nNewTaperType for m_nTaperType, is therefore written out in full.
#define K_INT(name, def, bdef) {#name, Kind::Int, def, bdef, &P::name, nullptr, nullptr, true, false, false}
#define K_INT_IN(name, def, bdef, lo, hi) \
  {#name, Kind::Int, def, bdef, &P::name, nullptr, nullptr, true, false, false, lo, hi}
#define K_DBL(name, def, bdef) {#name, Kind::Double, def, bdef, nullptr, &P::name, nullptr, true, false, false}
#define K_FLAG(name, def, bdef) {#name, Kind::Flag, def, bdef, nullptr, nullptr, &P::name, true, false, false}

// In reading order.
const TaperKey kKeys[] = {
    K_INT_IN(m_GY_nTimes, "0", nullptr, 0, P::kMaxCuts - 1),  // the pass count less one
    {"m_GY_oTrackParam", Kind::Records, nullptr, nullptr, nullptr, nullptr, nullptr, true, false, false},
    K_FLAG(m_GY_bPauseBeforeTaiJie, "0", "1"),
    K_FLAG(m_GY_bPauseAfterTaiJie, "0", nullptr),
    K_FLAG(m_GY_bIsNeiKong, "0", nullptr),
    K_DBL(m_GY_doTaiJie, "0.0", "1.0"),
    K_DBL(m_GY_doOffset, "0.1", nullptr),
    K_INT_IN(m_GY_nOffsetType, "1", "0", 0, 2),  // none, side -1, side +1
    K_FLAG(m_GY_bTaiJieOneTime, "0", nullptr),
    K_DBL(m_GY_doOffsetOfTaiJie, "0.1", nullptr),
    {"m_GY_bTaiJieIsOnTop", Kind::Flag, "0", nullptr, nullptr, nullptr, &P::m_GY_bTaiJieIsOnTop, true, true, false},
    K_DBL(m_zd_doH1, "300", nullptr),
    K_DBL(m_zd_doH2, "70", nullptr),
    K_DBL(m_zd_doh, "20", nullptr),
    K_DBL(m_zd_doR1, "15.5", nullptr),
    K_DBL(m_zd_doR2, "15.5", nullptr),
    K_DBL(m_zd_doAngle, "2", nullptr),
    K_INT_IN(m_zd_n4AxisType, "0", nullptr, 0, 2),  // three choices
    K_INT_IN(m_zd_nMachineType, "0", nullptr, 0, 1),  // two machines
    K_INT_IN(m_zd_nAngleOrRadius, "0", nullptr, 0, 1),
    K_INT_IN(m_zd_nTopIsBaseLevel, "0", nullptr, 0, 1),
    K_FLAG(m_bArcOffset_SameAngle, "1", nullptr),
    K_FLAG(m_bArcOffset_SameRadius, "0", nullptr),
    K_FLAG(m_bArcOffset_Radius_All, "1", nullptr),
    K_FLAG(m_bArcOffset_Radius_Part, "0", nullptr),
    K_DBL(m_doThreshold_Delete, "0.01", nullptr),
    K_DBL(m_doThreshold_SameRadius, "0.01", nullptr),
    {"m_nNewTaperType", Kind::Int, "0", nullptr, &P::m_nTaperType, nullptr, nullptr, true, false, false, 0,
     kTaperDifferentContour},
    K_INT_IN(m_nBaseLevelType, "0", nullptr, 0, 2),  // bottom, top, a level between
    K_DBL(m_doBaseLevel_ToBottom, "30.0", nullptr),
    K_FLAG(m_bClosed, "1", nullptr),
    K_FLAG(m_bClockWise, "0", nullptr),
    K_FLAG(m_bDifferentContour_MatchByLength, "0", nullptr),
    K_FLAG(m_bDifferentContour_BasePoint_Relative, "1", nullptr),
    K_DBL(m_doDifferentContour_ReleaveTopX, "30.0", nullptr),
    K_DBL(m_doDifferentContour_ReleaveTopY, "30.0", nullptr),
    K_FLAG(m_bDifferentContour_Btm_ClockWise, "1", nullptr),
    K_FLAG(m_bDifferentContour_Top_ClockWise, "1", nullptr),
    K_FLAG(m_bSlantStart, "0", nullptr),
    K_FLAG(m_bWholeCircle, "1", nullptr),
    K_FLAG(m_bSelect_BaseToTop, "1", nullptr),
    K_INT_IN(m_nRight_BaseToAnother, "1", nullptr, 0, 1),
    {"m_nType_HQDB", Kind::Int, "0", nullptr, &P::m_nType_DXDB, nullptr, nullptr, false, false, true},
};
#undef K_INT
#undef K_INT_IN
#undef K_DBL
#undef K_FLAG

bool InStyle(const TaperKey& k, TaperSectionStyle style) { return style != TaperSectionStyle::Batch || k.batch; }

// The stored key of a member (with the record index for the pass records).
std::string KeyOf(const TaperKey& k, TaperSectionStyle style, int record = -1) {
  // The record index comes before any suffix: record 2 of m_GY_oTrackParam is
  // "m_GY_oTrackParam2_Straight" in a straight section and "m_Au4Axis_GY_oTrackParam2" in a batch
  // section.
  std::string key = k.member;
  if (record >= 0) key += std::to_string(record);
  switch (style) {
    case TaperSectionStyle::Batch:
      // The prefix brings its own "m_", so the member's is cut off: m_bClosed becomes
      // "m_Au4Axis_bClosed".
      return "m_Au4Axis_" + key.substr(2);
    case TaperSectionStyle::Straight:
      // Without a suffix the straight and taper styles use the same key, so within one section
      // they share that value.
      return k.noSuffix ? key : key + "_Straight";
    case TaperSectionStyle::Taper:
      return k.noSuffix ? key : key + "_Taper";
  }
  return key;
}

const char* DefaultOf(const TaperKey& k, TaperSectionStyle style) {
  // For example, m_GY_doTaiJie defaults to "1.0" in a batch section and to "0.0" in the part
  // sections.
  return style == TaperSectionStyle::Batch && k.batchDef != nullptr ? k.batchDef : k.def;
}
}  // namespace

void ReadTaperTemplate(CAcDbPath4AxisNew& path, TaperSectionStyle style, LPCTSTR section, LPCTSTR file) {
  for (const TaperKey& k : kKeys) {
    // A member outside the style keeps the value the path came with; the batch style leaves
    // m_nType_DXDB alone this way.
    if (!InStyle(k, style)) continue;
    const std::string key = KeyOf(k, style);
    // Null for the Records row, so only the other three cases may use it.
    const char* def = DefaultOf(k, style);
    switch (k.kind) {
      case Kind::Int: {
        // The call returns an unsigned number; the cast turns a stored negative back into one
        // before the range is applied.
        const INT v = static_cast<INT>(GetPrivateProfileInt(section, key.c_str(), std::atoi(def), file));
        // With the range 0 to 2, a stored 7 becomes 2 and a stored -1 becomes 0. Holding
        // m_GY_nTimes below kMaxCuts keeps the pass count within the record array.
        path.*k.intMember = k.lo == 0 && k.hi == 0 ? v : std::clamp(v, k.lo, k.hi);
        break;
      }
      case Kind::Double:
        path.*k.doubleMember = ReadIniDouble(section, key.c_str(), def, file);
        break;
      case Kind::Flag:
        // Only a stored 1 counts as true; any other number, 2 included, reads as false.
        path.*k.flagMember = GetPrivateProfileInt(section, key.c_str(), std::atoi(def), file) == 1;
        break;
      case Kind::Records:
        // All kMaxCuts records are read whatever m_GY_nTimes says, and writing does the same, so
        // the settings of unused passes survive a save and reload.
        for (int c = 0; c < CAcDbPath4AxisNew::kMaxCuts; ++c)
          ReadTrackParamFromIni(path.m_GY_oTrackParam[c], KeyOf(k, style, c).c_str(), section, file);
        break;
    }
  }
}

void WriteTaperTemplate(const CAcDbPath4AxisNew& path, TaperSectionStyle style, LPCTSTR section, LPCTSTR file) {
  for (const TaperKey& k : kKeys) {
    // Skipping the read-only row leaves the value already in the file untouched.
    if (!InStyle(k, style) || (style == TaperSectionStyle::Batch && k.batchReadOnly)) continue;
    const std::string key = KeyOf(k, style);
    switch (k.kind) {
      case Kind::Int:
        WriteIniInt(section, key.c_str(), path.*k.intMember, file);
        break;
      case Kind::Double:
        // Six decimals are kept, so a magnitude below 0.0000005 reads back as 0.
        WriteIniDouble(section, key.c_str(), path.*k.doubleMember, file);
        break;
      case Kind::Flag:
        WriteIniInt(section, key.c_str(), path.*k.flagMember ? 1 : 0, file);
        break;
      case Kind::Records:
        for (int c = 0; c < CAcDbPath4AxisNew::kMaxCuts; ++c)
          WriteTrackParamToIni(path.m_GY_oTrackParam[c], KeyOf(k, style, c).c_str(), section, file);
        break;
    }
  }
}

// Members not assigned here stay as they are in the target, even some that the table stores, such
// as m_bSlantStart and the m_bDifferentContour settings. The four points, on the other hand, have
// no key in the table and reach a new path only through this copy.
void CopyTaperTemplateParam(const CAcDbPath4AxisNew& from, CAcDbPath4AxisNew& to) {
  to.m_ptStartLower = from.m_ptStartLower;
  to.m_ptStartUpper = from.m_ptStartUpper;
  to.m_ptEndLower = from.m_ptEndLower;
  to.m_ptEndUpper = from.m_ptEndUpper;
  to.m_GY_nTimes = from.m_GY_nTimes;
  // Whole records are copied byte for byte, including those beyond the passes in use.
  for (int c = 0; c < CAcDbPath4AxisNew::kMaxCuts; ++c)
    std::memcpy(to.m_GY_oTrackParam[c].Bytes(), from.m_GY_oTrackParam[c].Bytes(), sizeof(CTrackParam));
  to.m_GY_bPauseBeforeTaiJie = from.m_GY_bPauseBeforeTaiJie;
  to.m_GY_bPauseAfterTaiJie = from.m_GY_bPauseAfterTaiJie;
  to.m_GY_doTaiJie = from.m_GY_doTaiJie;
  to.m_GY_nOffsetType = from.m_GY_nOffsetType;
  to.m_GY_doOffset = from.m_GY_doOffset;
  to.m_GY_bTaiJieIsOnTop = from.m_GY_bTaiJieIsOnTop;
  to.m_GY_bIsNeiKong = from.m_GY_bIsNeiKong;
  to.m_GY_bTaiJieOneTime = from.m_GY_bTaiJieOneTime;
  to.m_GY_doOffsetOfTaiJie = from.m_GY_doOffsetOfTaiJie;
  // Of the m_zd_ members only these two are taken. Mind the case: m_zd_doh is not m_zd_doH1 or
  // m_zd_doH2, which are not copied.
  to.m_zd_doh = from.m_zd_doh;
  to.m_zd_doAngle = from.m_zd_doAngle;
  to.m_bArcOffset_SameAngle = from.m_bArcOffset_SameAngle;
  to.m_bArcOffset_SameRadius = from.m_bArcOffset_SameRadius;
  to.m_bArcOffset_Radius_All = from.m_bArcOffset_Radius_All;
  to.m_bArcOffset_Radius_Part = from.m_bArcOffset_Radius_Part;
  to.m_doThreshold_Delete = from.m_doThreshold_Delete;
  to.m_doThreshold_SameRadius = from.m_doThreshold_SameRadius;
  to.m_nTaperType = from.m_nTaperType;
  to.m_nBaseLevelType = from.m_nBaseLevelType;
  to.m_doBaseLevel_ToBottom = from.m_doBaseLevel_ToBottom;
  to.m_bClosed = from.m_bClosed;
  to.m_bClockWise = from.m_bClockWise;
}
