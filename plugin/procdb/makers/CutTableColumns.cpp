/*
 * Describes eight table layouts as constant data: for each column a heading and a width, in array
 * order, reached through a pointer and a count. A heading is either a pointer to a CLangStrings
 * member, whose text is found only when a reader applies it to a string set, or a literal beside a
 * null member pointer. The arrays have static storage, so the pointers in the published layouts
 * stay valid. Nothing here changes at run time.
 */
#include "plugin/procdb/makers/CutTableColumns.h"

using L = CLangStrings;

namespace {
// Takes the array by reference so that the compiler deduces its length: adding or removing a
// column changes the count by itself, as kByConfig yields 5 with no number written down. Only the
// address is kept, so the array must have static storage.
template <size_t n>
constexpr CutTableLayout Of(const CutTableColumn (&c)[n]) {
  return {c, static_cast<int>(n)};
}

constexpr CutTableColumn kStd13[] = {
    {&L::m_strStdColStep, nullptr, 40},       {&L::m_strStdColOffset, nullptr, 80},
    {&L::m_strStdColPulseOn, nullptr, 60},    {&L::m_strStdColPulseOff, nullptr, 55},
    {&L::m_strStdColGroupOn, nullptr, 70},    {&L::m_strStdColGroupOff, nullptr, 80},
    {&L::m_strStdColIP, nullptr, 40},         {&L::m_strStdColWireSpeed, nullptr, 40},
    {&L::m_strStdColVoltage, nullptr, 40},    {&L::m_strStdColTracking, nullptr, 40},
    {&L::m_strStdColSpeedLimit, nullptr, 40}, {&L::m_strStdColRemark, nullptr, 80},
    {&L::m_strStdColTimestamp, nullptr, 140},
};
constexpr CutTableColumn kDorum16[] = {
    {&L::m_strDxColStep, nullptr, 80}, {&L::m_strDxColOffset, nullptr, 60}, {&L::m_strDxColOn, nullptr, 60},
    {&L::m_strDxColOff, nullptr, 40},  {&L::m_strDxColIP, nullptr, 40},     {&L::m_strDxColHP, nullptr, 40},
    {&L::m_strDxColQ, nullptr, 55},    {&L::m_strDxColTT, nullptr, 55},     {&L::m_strDxColFP, nullptr, 40},
    {&L::m_strDxColFON, nullptr, 55},  {&L::m_strDxColSV1, nullptr, 40},    {&L::m_strDxColSV2, nullptr, 40},
    {&L::m_strDxColXS, nullptr, 50},   {&L::m_strDxColYS, nullptr, 40},     {&L::m_strDxColL, nullptr, 30},
    {&L::m_strDxColC, nullptr, 30},
};
constexpr CutTableColumn kType2[] = {
    {&L::m_strT2ColStep, nullptr, 40}, {&L::m_strT2ColOffset, nullptr, 80}, {&L::m_strT2ColGroupNo, nullptr, 80}};
constexpr CutTableColumn kAlt13[] = {
    {&L::m_strAltColStep, nullptr, 40},       {&L::m_strAltColOffset, nullptr, 70},
    {&L::m_strAltColPulseOn, nullptr, 60},    {&L::m_strAltColPulseOff, nullptr, 55},
    {&L::m_strAltColGroupCount, nullptr, 40}, {&L::m_strAltColGroupGap, nullptr, 40},
    {&L::m_strAltColNegPulse, nullptr, 60},   {&L::m_strAltColIP, nullptr, 40},
    {&L::m_strAltColHighVoltage, nullptr, 40}, {&L::m_strAltColSV, nullptr, 40},
    {&L::m_strAltColWireSpeed, nullptr, 40},  {&L::m_strAltColTracking, nullptr, 40},
    {&L::m_strAltColSpeedLimit, nullptr, 40},
};
// Literals throughout: these 14 headings stay the same whatever string set is in use.
constexpr CutTableColumn kNewDatabase[] = {
    {nullptr, "工步", 40},     {nullptr, "余量(mm)", 65}, {nullptr, "工件高度", 65},    {nullptr, "脉宽(us)", 65},
    {nullptr, "脉间", 45},     {nullptr, "峰值电流", 65}, {nullptr, "H/A伺服", 65},     {nullptr, "间隙电压", 65},
    {nullptr, "钼丝张力(N)", 80}, {nullptr, "切割材料", 75}, {nullptr, "丝速", 40},     {nullptr, "跟踪", 40},
    {nullptr, "限速", 40},     {nullptr, "时间戳", 120},
};
constexpr CutTableColumn kByConfig[] = {
    {&L::m_strCfgColStep, nullptr, 40},       {&L::m_strCfgColOffset, nullptr, 80},
    {&L::m_strCfgColTracking, nullptr, 40},   {&L::m_strCfgColSpeedLimit, nullptr, 40},
    {&L::m_strCfgColDischargeCode, nullptr, 80},
};
constexpr CutTableColumn kPowerCode[] = {
    {&L::m_strGen2ColStep, nullptr, 40},         {&L::m_strGen2ColOffset, nullptr, 80},
    {&L::m_strGen2ColTon, nullptr, 60},          {&L::m_strGen2ColToff, nullptr, 55},
    {&L::m_strGen2ColCurrent, nullptr, 55},      {&L::m_strGen2ColHeight, nullptr, 70},
    {&L::m_strGen2ColFreq, nullptr, 40},         {&L::m_strGen2ColFreqCoarse, nullptr, 60},
    {&L::m_strGen2ColWireSpeed, nullptr, 40},    {&L::m_strGen2ColWireTension, nullptr, 70},
    {&L::m_strGen2ColSpeedLimit, nullptr, 40},   {&L::m_strGen2ColTimestamp, nullptr, 140},
    {&L::m_strGen2ColM, nullptr, 140},
};
// These seven columns describe a whole record, not one cut, hence no step or offset column.
constexpr CutTableColumn kDBKey[] = {
    {&L::m_strQryItem, nullptr, 60},     {&L::m_strQryWireDiameter, nullptr, 100}, {&L::m_strQryFluid, nullptr, 60},
    {&L::m_strQryMaterial, nullptr, 80}, {&L::m_strQryThickness, nullptr, 80},     {&L::m_strQryTimes, nullptr, 60},
    {&L::m_strQryRoughness, nullptr, 60},
};
}  // namespace

// The extern declarations in the header give these const objects external linkage; without that
// include they would be local to this file and their users would not link. Of is constexpr and
// gets constant addresses, so the layouts are filled before any dynamic initialization and other
// static objects may read them.
const CutTableLayout kLayoutStd13 = Of(kStd13);
const CutTableLayout kLayoutDorum16 = Of(kDorum16);
const CutTableLayout kLayoutType2 = Of(kType2);
const CutTableLayout kLayoutAlt13 = Of(kAlt13);
const CutTableLayout kLayoutNewDatabase = Of(kNewDatabase);
const CutTableLayout kLayoutByConfig = Of(kByConfig);
const CutTableLayout kLayoutPowerCode = Of(kPowerCode);
const CutTableLayout kLayoutDBKey = Of(kDBKey);
