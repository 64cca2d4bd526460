/*
 * Builds three constant tables that tie INI keys to CGlobalParam members, so the code that reads
 * or writes settings can loop over rows instead of naming each setting. The small constexpr
 * builders fill the rows, each fixing the kind or pointer slot and leaving the unused slots null.
 * A row holds a pointer to member, not an address, so it has to be applied to a CGlobalParam
 * object to reach a value. Each table is paired with a count, because the header declares the
 * arrays without a size.
 */
#include "plugin/core/GlobalParamKeys.h"

using P = CGlobalParam;
using K = GlobalParamKeyKind;

namespace {
// The initializers are positional and follow the field order of GlobalParamKey. The default stays
// text so that it can go through the same atof conversion as a value from the file: "15.5" gives
// 15.5.
constexpr GlobalParamKey TextDouble(const char* key, double P::*m, const char* def) {
  return {key, K::kTextDouble, def, 0, m, nullptr, nullptr, nullptr};
}
// For int members filed as text. A default here must be a whole number, since atoi stops at the
// decimal point and would turn "0.9" into 0.
constexpr GlobalParamKey TextInt(const char* key, int P::*m, const char* def) {
  return {key, K::kTextInt, def, 0, nullptr, m, nullptr, nullptr};
}
constexpr GlobalParamKey Text(const char* key, CString P::*m, const char* def) {
  return {key, K::kText, def, 0, nullptr, nullptr, nullptr, m};
}
// Also fills an int member, but the default is a number and pszDefault is null, so a reader must
// look at kind before it touches either default.
constexpr GlobalParamKey Int(const char* key, int P::*m, int def) {
  return {key, K::kInt, nullptr, def, nullptr, m, nullptr, nullptr};
}
// The default is the whole number to compare with 1, not a bool: 1 gives true, while 0 or a filed
// 2 gives false.
constexpr GlobalParamKey EqualsOne(const char* key, bool P::*m, int def) {
  return {key, K::kEqualsOne, nullptr, def, nullptr, nullptr, m, nullptr};
}
// All four member pointers are null because the value lives outside CGlobalParam; code walking the
// table must branch on kind before using a pointer.
constexpr GlobalParamKey Is4AxisErr(const char* key, const char* def) {
  return {key, K::kIs4AxisErr, def, 0, nullptr, nullptr, nullptr, nullptr};
}
// Range rows carry no kind: the non-null pointer tells how to read the row, so exactly one of the
// two may be set.
constexpr GlobalParamRangeKey RangeDouble(const char* key, double P::*m, const char* def) {
  return {key, m, nullptr, def, 0};
}
// The default is an int although the member is a DWORD, so it should not be negative; -1 would
// turn into 4294967295.
constexpr GlobalParamRangeKey RangeDword(const char* key, DWORD P::*m, int def) {
  return {key, nullptr, m, nullptr, def};
}
}  // namespace

// The compiler checks that a member's type fits its builder, but not that the key text names the
// same member, so a copied row needs both changed. The m_bIgnore and m_bQingJiao entries are int
// members despite their prefix and can hold values other than 0 and 1, unlike the EqualsOne rows.
const GlobalParamKey g_globalParamKeys[] = {
    TextDouble("m_doClearAngleMax", &P::m_doClearAngleMax, "0"),
    TextDouble("m_doClearAngleDist", &P::m_doClearAngleDist, "0"),
    TextDouble("m_doXieQieDist", &P::m_doXieQieDist, "0"),
    TextInt("m_dwClearAngle_IsAngleCenter", &P::m_dwClearAngle_IsAngleCenter, "0"),
    Text("m_strMaterial", &P::m_strMaterial, ""),
    TextDouble("m_doHeightMin", &P::m_doHeightMin, "10"),
    TextDouble("m_doHeightMax", &P::m_doHeightMax, "100"),
    TextDouble("m_doEfficiencyMin", &P::m_doEfficiencyMin, "30"),
    TextDouble("m_doEfficiencyMax", &P::m_doEfficiencyMax, "120"),
    TextDouble("m_doRoughnessMin", &P::m_doRoughnessMin, "0.9"),
    TextDouble("m_doRoughnessMax", &P::m_doRoughnessMax, "3.2"),
    Int("m_bIgnoreMaterial", &P::m_bIgnoreMaterial, 1),
    Int("m_bIgnoreHeight", &P::m_bIgnoreHeight, 1),
    Int("m_bIgnoreEfficiency", &P::m_bIgnoreEfficiency, 1),
    Int("m_bIgnoreRoughness", &P::m_bIgnoreRoughness, 1),
    Text("m_strMaterialList", &P::m_strMaterialList, ""),
    TextDouble("m_doCalcFeeHeight", &P::m_doCalcFeeHeight, "20"),
    TextDouble("m_doCalcFeeMoneyPerMM2", &P::m_doCalcFeeMoneyPerMM2, "1"),
    TextInt("m_bQingJiao1", &P::m_bQingJiao1, "1"),
    TextInt("m_bQingJiao2", &P::m_bQingJiao2, "1"),
    TextInt("m_bQingJiao3", &P::m_bQingJiao3, "1"),
    TextInt("m_bQingJiao4", &P::m_bQingJiao4, "1"),
    TextInt("m_bQingJiao5", &P::m_bQingJiao5, "1"),
    TextInt("m_bQingJiao6", &P::m_bQingJiao6, "1"),
    TextInt("m_bQingJiao7", &P::m_bQingJiao7, "1"),
    TextInt("m_bChkPickOffsetDir", &P::m_bChkPickOffsetDir, "0"),
    TextInt("m_bChkNeiKongQieRuDian", &P::m_bChkNeiKongQieRuDian, "0"),
    TextInt("m_bChkWaitAtClearAngle", &P::m_bChkWaitAtClearAngle, "0"),
    TextInt("m_dwClearAngleWaitMS", &P::m_dwClearAngleWaitMS, "0"),
    Is4AxisErr("m_zd_is4AxisErr", "0"),
    TextDouble("m_doH1", &P::m_doH1, "300"),
    TextDouble("m_doH2", &P::m_doH2, "70"),
    TextDouble("m_doR1", &P::m_doR1, "15.5"),
    TextInt("m_nMachineType", &P::m_nMachineType, "0"),
    TextDouble("m_doTlrc_Contiguous", &P::m_doTlrc_Contiguous, "0.0005"),
    TextDouble("m_doTlrc_SameLine", &P::m_doTlrc_SameLine, "0.0005"),
    TextDouble("m_doTlrc_SameArc", &P::m_doTlrc_SameArc, "0.0005"),
    EqualsOne("m_bCrossCheck", &P::m_bCrossCheck, 1),
    Int("m_nCrossCheck_Num", &P::m_nCrossCheck_Num, 4),
    EqualsOne("m_bCrossCheck_All", &P::m_bCrossCheck_All, 1),
    EqualsOne("m_bCrossCheck_Deal_Delete", &P::m_bCrossCheck_Deal_Delete, 0),
    EqualsOne("m_bCrossCheck_Deal_ToPoint", &P::m_bCrossCheck_Deal_ToPoint, 1),
    EqualsOne("m_bCrossCheck_Deal_ByNum", &P::m_bCrossCheck_Deal_ByNum, 1),
    EqualsOne("m_bCrossCheck_Deal_ByLength", &P::m_bCrossCheck_Deal_ByLength, 0),
    TextDouble("m_doClearAngleLimit", &P::m_doClearAngleLimit, "160.0"),
    EqualsOne("m_bTaiJie_NeiKong", &P::m_bTaiJie_NeiKong, 0),
    EqualsOne("m_bTaperVersion_Mid", &P::m_bTaperVersion_Mid, 1),
    EqualsOne("m_bDisTipInPath", &P::m_bDisTipInPath, 1),
};
// Computed here, where the array is complete, so it follows when rows are added or removed.
const size_t g_nGlobalParamKeys = sizeof(g_globalParamKeys) / sizeof(g_globalParamKeys[0]);

// Rows come in pairs, the lower limit before the upper one. Limits with fractions or a double
// member use text defaults, the DWORD ones use numbers.
const GlobalParamRangeKey g_rangeKeysGeneral[] = {
    RangeDouble("m_doRange_General_Min_Offset", &P::m_doRange_General_Min_Offset, "0"),
    RangeDouble("m_doRange_General_Max_Offset", &P::m_doRange_General_Max_Offset, "1"),
    RangeDouble("m_doRange_General_Min_PulseWidth", &P::m_doRange_General_Min_PulseWidth, "0"),
    RangeDouble("m_doRange_General_Max_PulseWidth", &P::m_doRange_General_Max_PulseWidth, "255"),
    RangeDword("m_dwRange_General_Min_PulseInterval", &P::m_dwRange_General_Min_PulseInterval, 0),
    RangeDword("m_dwRange_General_Max_PulseInterval", &P::m_dwRange_General_Max_PulseInterval, 31),
    RangeDword("m_dwRange_General_Min_Group", &P::m_dwRange_General_Min_Group, 0),
    RangeDword("m_dwRange_General_Max_Group", &P::m_dwRange_General_Max_Group, 31),
    RangeDword("m_dwRange_General_Min_GroupInterval", &P::m_dwRange_General_Min_GroupInterval, 0),
    RangeDword("m_dwRange_General_Max_GroupInterval", &P::m_dwRange_General_Max_GroupInterval, 31),
    RangeDword("m_dwRange_General_Min_VFSpeed", &P::m_dwRange_General_Min_VFSpeed, 0),
    RangeDword("m_dwRange_General_Max_VFSpeed", &P::m_dwRange_General_Max_VFSpeed, 250),
    RangeDouble("m_doRange_General_Min_MaxSpeed", &P::m_doRange_General_Min_MaxSpeed, "0.0"),
    RangeDouble("m_doRange_General_Max_MaxSpeed", &P::m_doRange_General_Max_MaxSpeed, "5000.0"),
};
const size_t g_nRangeKeysGeneral = sizeof(g_rangeKeysGeneral) / sizeof(g_rangeKeysGeneral[0]);

// The same seven pairs of limits as the general table under other names, with equal defaults
// except the last: the top speed is 500 here and 5000 there.
const GlobalParamRangeKey g_rangeKeysNewDataBase[] = {
    RangeDouble("m_doRange_NewDataBase_Min_Offset", &P::m_doRange_NewDataBase_Min_Offset, "0"),
    RangeDouble("m_doRange_NewDataBase_Max_Offset", &P::m_doRange_NewDataBase_Max_Offset, "1"),
    RangeDouble("m_doRange_NewDataBase_Min_TON", &P::m_doRange_NewDataBase_Min_TON, "0"),
    RangeDouble("m_doRange_NewDataBase_Max_TON", &P::m_doRange_NewDataBase_Max_TON, "255"),
    RangeDword("m_dwRange_NewDataBase_Min_TOFF", &P::m_dwRange_NewDataBase_Min_TOFF, 0),
    RangeDword("m_dwRange_NewDataBase_Max_TOFF", &P::m_dwRange_NewDataBase_Max_TOFF, 31),
    RangeDword("m_dwRange_NewDataBase_Min_GPON", &P::m_dwRange_NewDataBase_Min_GPON, 0),
    RangeDword("m_dwRange_NewDataBase_Max_GPON", &P::m_dwRange_NewDataBase_Max_GPON, 31),
    RangeDword("m_dwRange_NewDataBase_Min_GPOFF", &P::m_dwRange_NewDataBase_Min_GPOFF, 0),
    RangeDword("m_dwRange_NewDataBase_Max_GPOFF", &P::m_dwRange_NewDataBase_Max_GPOFF, 31),
    RangeDword("m_dwRange_NewDataBase_Min_SV2", &P::m_dwRange_NewDataBase_Min_SV2, 0),
    RangeDword("m_dwRange_NewDataBase_Max_SV2", &P::m_dwRange_NewDataBase_Max_SV2, 250),
    RangeDouble("m_doRange_NewDataBase_Min_LimitSpeed", &P::m_doRange_NewDataBase_Min_LimitSpeed, "0.0"),
    RangeDouble("m_doRange_NewDataBase_Max_LimitSpeed", &P::m_doRange_NewDataBase_Max_LimitSpeed, "500.0"),
};
const size_t g_nRangeKeysNewDataBase = sizeof(g_rangeKeysNewDataBase) / sizeof(g_rangeKeysNewDataBase[0]);
