/*
 * Lists which INI key fills which member of CCutTimeParam, and the default used when the key is
 * absent. CCutTimeParam::Load walks the rows and tells the two kinds apart by which member pointer
 * is set.
 */
#include "plugin/core/CutTimeParamKeys.h"

using P = CCutTimeParam;

namespace {
// Each helper leaves the other kind's pointer null; Load tests pInt first, so a row must never set
// both.
constexpr CutTimeParamKey Int(const char* key, int P::*m, int def) { return {key, m, nullptr, def, nullptr}; }
constexpr CutTimeParamKey Text(const char* key, double P::*m, const char* def) { return {key, nullptr, m, 0, def}; }
}  // namespace

const CutTimeParamKey g_cutTimeParamKeys[] = {
    Int("m_dwLoadDefaultOffset", &P::m_dwLoadDefaultOffset, 1),
    Int("m_dwNoPauseAtSkip", &P::m_dwNoPauseAtSkip, 0),
    Text("m_doOffset_CutTime_1_1", &P::m_doOffset_CutTime_1_1, "0.0"),
    Int("m_nSwitchCode_CutTime_1_1", &P::m_nSwitchCode_CutTime_1_1, 0),
    Text("m_doOffset_CutTime_2_1", &P::m_doOffset_CutTime_2_1, "0.05"),
    Text("m_doOffset_CutTime_2_2", &P::m_doOffset_CutTime_2_2, "0.0"),
    Int("m_nSwitchCode_CutTime_2_1", &P::m_nSwitchCode_CutTime_2_1, 0),
    Int("m_nSwitchCode_CutTime_2_2", &P::m_nSwitchCode_CutTime_2_2, 4),
    Text("m_doOffset_CutTime_3_1", &P::m_doOffset_CutTime_3_1, "0.050"),
    Text("m_doOffset_CutTime_3_2", &P::m_doOffset_CutTime_3_2, "0.015"),
    Text("m_doOffset_CutTime_3_3", &P::m_doOffset_CutTime_3_3, "0.0"),
    Int("m_nSwitchCode_CutTime_3_1", &P::m_nSwitchCode_CutTime_3_1, 0),
    Int("m_nSwitchCode_CutTime_3_2", &P::m_nSwitchCode_CutTime_3_2, 2),
    Int("m_nSwitchCode_CutTime_3_3", &P::m_nSwitchCode_CutTime_3_3, 5),
};
// Counted here because other files see only an array of unknown size.
const size_t g_nCutTimeParamKeys = sizeof(g_cutTimeParamKeys) / sizeof(g_cutTimeParamKeys[0]);
