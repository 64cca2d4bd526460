/*
 * Looks up the starting offsets and switch codes of the cut records in a small table keyed by
 * number of cuts and variant; the variant comes from an INI file read on each call.
 */
#include "plugin/params/dialogs/Skin2CutDefaults.h"

#include "plugin/core/LangStrings.h"

namespace {
struct Skin2Defaults {
  int cuts, variant;  // variant 0: any
  int count;
  double offsets[3];
  DWORD codes[3];
};
const Skin2Defaults kSkin2Defaults[] = {
    {1, 0, 1, {0}, {0}},
    {2, 1, 2, {0.05, 0}, {0, 4}},
    {2, 2, 2, {0.055, 0}, {0, 4}},
    {3, 1, 3, {0.05, 0.015, 0}, {0, 2, 5}},
    {3, 2, 3, {0.055, 0.01, 0}, {0, 2, 5}},
};
}  // namespace

void ApplySkin2CutOffsets(CTrackParam* records, int cuts, int variant) {
  for (const Skin2Defaults& d : kSkin2Defaults) {
    // Variant 0 in a row fits every variant, so one cut always matches, while two cuts with
    // variant 0 match nothing.
    if (d.cuts != cuts || (d.variant != 0 && d.variant != variant)) continue;
    for (int k = 0; k < d.count; ++k) {
      records[k].m_doOffset = d.offsets[k];
      records[k].m_dwSwitchCode = d.codes[k];
    }
    return;
  }
}

int ReadSkin2OffsetVariant() {
  return int(GetPrivateProfileInt("General", "m_dwLoadDefaultOffset", 0, g_pLangStrings->m_strDataPath + "\\NarbeCorvel.INI"));
}
