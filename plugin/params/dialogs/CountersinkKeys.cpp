/*
 * Builds the constant tables that tie INI keys to members of the dialog and fields of the part
 * entity, and the order in which the part keys are written. Each row comes from a small constexpr
 * helper that sets the kind, the default and the one member pointer or record index that suits the
 * kind, and leaves the rest null, so code walking a table can branch on the kind. Rows stand in
 * reading order. The write order names part rows by index, so adding, removing or moving a part
 * row means renumbering it too.
 */
#include "plugin/params/dialogs/CountersinkKeys.h"

#include <iterator>

#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {
using K = CountersinkKeyKind;
using D = CDlgCmdCreateCountersink;
using P = CAcDbPath4AxisEx;

// The default stays as text and defInt is left 0, so a Double row must be read through defText.
// Int and Bool rows are the reverse: defText is null there.
constexpr CountersinkGeneralKey Dbl(const char* key, const char* def, double D::*p) {
  return {key, K::Double, def, 0, p, nullptr, nullptr};
}
constexpr CountersinkGeneralKey Int(const char* key, int def, INT D::*p) { return {key, K::Int, nullptr, def, nullptr, p, nullptr}; }
constexpr CountersinkGeneralKey Bool(const char* key, int def, bool D::*p) {
  return {key, K::Bool, nullptr, def, nullptr, nullptr, p};
}
constexpr CountersinkPartKey PDbl(const char* stem, const char* def, double P::*p) {
  return {stem, K::Double, def, 0, p, nullptr, nullptr, -1};
}
constexpr CountersinkPartKey PInt(const char* stem, int def, INT P::*p) {
  return {stem, K::Int, nullptr, def, nullptr, p, nullptr, -1};
}
constexpr CountersinkPartKey PBool(const char* stem, int def, bool P::*p) {
  return {stem, K::Bool, nullptr, def, nullptr, nullptr, p, -1};
}
// A record row has neither member pointer nor default; k alone leads to its data. The other part
// helpers store -1 there, because 0 is a real record index.
constexpr CountersinkPartKey PRec(const char* stem, int k) { return {stem, K::Record, nullptr, 0, nullptr, nullptr, nullptr, k}; }
}  // namespace

const CountersinkGeneralKey g_countersinkGeneralKeys[] = {
    Dbl("m_Countersink_doHeight", "20", &D::m_doHeight),
    Dbl("m_Countersink_doHeightStraight", "10", &D::m_doHeightStraight),
    Dbl("m_Countersink_doAngleTaper", "10", &D::m_doAngleTaper),
    Int("m_Countersink_nPosCountersink", 0, &D::m_nPosCountersink),
    Bool("m_Countersink_blPause", 0, &D::m_blPause),
    Bool("m_Countersink_bSameParam", 0, &D::m_bSameParam),
    Bool("m_Countersink_StraightFirst", 0, &D::m_bStraightFirst),
};
const size_t g_nCountersinkGeneralKeys = std::size(g_countersinkGeneralKeys);

const CountersinkPartKey g_countersinkPartKeys[] = {
    PInt("nTimes", 0, &P::m_GY_nTimes),
    PRec("TrackParam0", 0),
    PRec("TrackParam1", 1),
    PRec("TrackParam2", 2),
    PRec("TrackParam3", 3),
    PRec("TrackParam4", 4),
    PRec("TrackParam5", 5),
    PRec("TrackParam6", 6),
    PBool("bPauseBeforeTaiJie", 1, &P::m_GY_bPauseBeforeTaiJie),
    PBool("bPauseAfterTaiJie", 0, &P::m_GY_bPauseAfterTaiJie),
    PBool("bIsNeiKong", 0, &P::m_GY_bIsNeiKong),
    PDbl("doTaiJie", "1.0", &P::m_GY_doTaiJie),
    PDbl("doOffset", "0.1", &P::m_GY_doOffset),
    PInt("nOffsetType", 0, &P::m_GY_nOffsetType),
    PBool("bTaiJieOneTime", 0, &P::m_GY_bTaiJieOneTime),
    PDbl("doOffsetOfTaiJie", "0.1", &P::m_GY_doOffsetOfTaiJie),
    PDbl("doH1", "300", &P::m_zd_doH1),
    PDbl("doH2", "70", &P::m_zd_doH2),
    PDbl("doh", "20", &P::m_zd_doh),
    PDbl("doR1", "15.5", &P::m_zd_doR1),
    PDbl("doR2", "15.5", &P::m_zd_doR2),
    PDbl("doAngle", "2", &P::m_zd_doAngle),
    PInt("zd_n4AxisType", 0, &P::m_zd_n4AxisType),
    PInt("zd_nMachineType", 0, &P::m_zd_nMachineType),
    PInt("zd_nAngleOrRadius", 0, &P::m_zd_nAngleOrRadius),
    PInt("zd_nTopIsBaseLevel", 0, &P::m_zd_nTopIsBaseLevel),
};
const size_t g_nCountersinkPartKeys = std::size(g_countersinkPartKeys);

// nTimes, the records, the two pauses, doTaiJie, nOffsetType, doOffset, bIsNeiKong, then as read.
const int g_countersinkPartWriteOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 12, 10, 14, 15,
                                           16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// Compares the lengths only, so a new part row needs its own index added by hand, exactly once.
static_assert(std::size(g_countersinkPartWriteOrder) == std::size(g_countersinkPartKeys));
