// The key table of [DefaultHFParam4Axis] and its reader and writer.
#include "common/path/TaperDefaults.h"

#include <iterator>

#include "common/path/DefaultKeys.h"

namespace {
using defaultkeys::KeyKind;
using TaperKey = defaultkeys::DefaultKey<CTaperDefaults>;

// The fields go by position: key text, kind, text default, whole-number default, then the INT,
// double and bool member pointers, then gated. Each macro sets the one pointer its kind uses. The
// key text is the member's own name, so renaming a member renames its key in the INI file.
#define KEY_INT(name, def, gated) {#name, KeyKind::Int, nullptr, def, &CTaperDefaults::name, nullptr, nullptr, gated}
// The default is given as text, as in "15.5"; the whole-number slot stays 0.
#define KEY_DBL(name, def, gated) {#name, KeyKind::Double, def, 0, nullptr, &CTaperDefaults::name, nullptr, gated}
// The default is a whole number, 0 or 1, though the member is a bool.
#define KEY_FLAG(name, def, gated) \
  {#name, KeyKind::FlagNonZero, nullptr, def, nullptr, nullptr, &CTaperDefaults::name, gated}

// In the order they are written; the gated keys only the plug-in's copy knows.
const TaperKey kTaperKeys[] = {
    KEY_INT(m_GY_nTimes, 0, false),
    {"m_GY_oTrackParam", KeyKind::Records, nullptr, 0, nullptr, nullptr, nullptr, false},
    KEY_FLAG(m_GY_bPauseBeforeTaiJie, 1, false),
    KEY_FLAG(m_GY_bPauseAfterTaiJie, 0, false),
    KEY_DBL(m_GY_doTaiJie, "1.0", false),
    KEY_INT(m_GY_nOffsetType, 0, false),
    KEY_DBL(m_GY_doOffset, "0.1", false),
    KEY_FLAG(m_GY_bIsNeiKong, 0, false),
    KEY_FLAG(m_GY_bTaiJieOneTime, 0, true),
    KEY_DBL(m_GY_doOffsetOfTaiJie, "0.1", true),
    KEY_FLAG(m_GY_bTaiJieIsOnTop, 0, false),
    KEY_DBL(m_zd_doH1, "300", false),
    KEY_DBL(m_zd_doH2, "70", false),
    KEY_DBL(m_zd_doh, "20", false),
    KEY_DBL(m_zd_doR1, "15.5", false),
    KEY_DBL(m_zd_doR2, "15.5", false),
    KEY_DBL(m_zd_doAngle, "2", false),
    KEY_INT(m_zd_n4AxisType, 0, false),
    KEY_INT(m_zd_nMachineType, 0, false),
    KEY_INT(m_zd_nAngleOrRadius, 0, true),
    KEY_INT(m_zd_nTopIsBaseLevel, 0, true),
};
#undef KEY_INT
#undef KEY_DBL
#undef KEY_FLAG
}  // namespace

BOOL ReadDefaultHFParam4Axis(CTaperDefaults& values, LPCTSTR file, bool withPluginKeys) {
  defaultkeys::ReadKeys(values, kTaperKeys, std::size(kTaperKeys), kTaperDefaultsSection, file, withPluginKeys);
  // Checked only after the keys are read, since it looks at the values just taken in; its answer
  // alone is returned.
  return defaultkeys::CheckCutIndex(values);
}

// Goes by the same table as the reader, so a row added there is both read and written.
void WriteDefaultHFParam4Axis(const CTaperDefaults& values, LPCTSTR file, bool withPluginKeys) {
  defaultkeys::WriteKeys(values, kTaperKeys, std::size(kTaperKeys), kTaperDefaultsSection, file, withPluginKeys);
}
