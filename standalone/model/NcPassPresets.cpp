// The pass-record presets as data: one row per preset. The codes are the generator's: pulse width
// in microseconds x 4, rounded, less 1; interval and group width held within 1..32, less 1; group
// interval as it is; n power tubes the mask 2^n - 1.
#include "standalone/model/NcPassPresets.h"

#include <cstring>

namespace {

struct NcPassPreset {
  BYTE flag0;           // m_byHFOn
  BYTE flag1;           // m_byPauseAtEnd
  double offset;        // m_doOffset
  DWORD pulseWidth;     // m_dwPulseWidth
  DWORD interval;       // m_dwPulseInterval
  DWORD groupWidth;     // m_dwPulse_GroupWidth
  DWORD groupInterval;  // m_dwPulse_GroupInterval
  DWORD silkSpeed;      // m_dwSilkSpeed
  DWORD channelMask;    // m_dwHFChannelCode
  DWORD at250;          // m_dwVersion
};

enum { kReset, kFirstCut, kSecondCut, kFinishCut };

const NcPassPreset kPresets[] = {
    // flags  offset  width  interval  group w  group i  silk  mask  250
    {0, 1, 0.0, 200, 7, 0, 0, 0, 0, 1},   // reset
    {1, 0, 0.04, 119, 6, 0, 0, 1, 7, 1},  // first cut: 30 us, interval 7, group 1/0, 3 tubes
    {1, 0, 0.02, 47, 6, 0, 0, 2, 7, 1},   // second cut: 12 us, interval 7, group 1/0, 3 tubes
    {1, 0, 0.0, 7, 3, 4, 5, 3, 3, 1},     // finish: 2 us, interval 4, group 5/5, 2 tubes
};

void Apply(CTrackParam& r, int row) {
  const NcPassPreset& p = kPresets[row];
  std::memset(r.Bytes(), 0, sizeof(CTrackParam));
  r.m_byHFOn = p.flag0;
  r.m_byPauseAtEnd = p.flag1;
  r.m_doOffset = p.offset;
  r.m_dwPulseWidth = p.pulseWidth;
  r.m_dwPulseInterval = p.interval;
  r.m_dwPulse_GroupWidth = p.groupWidth;
  r.m_dwPulse_GroupInterval = p.groupInterval;
  r.m_dwSilkSpeed = p.silkSpeed;
  r.m_dwHFChannelCode = p.channelMask;
  r.m_dwVersion = p.at250;
}

}  // namespace

void NcResetPassRecord(CTrackParam& record) { Apply(record, kReset); }
void NcSetFirstCutDefaults(CTrackParam& record) { Apply(record, kFirstCut); }
void NcSetSecondCutDefaults(CTrackParam& record) { Apply(record, kSecondCut); }
void NcSetFinishCutDefaults(CTrackParam& record) { Apply(record, kFinishCut); }

void NcSetPassDefaults(CTrackParam& record, int pass) {
  Apply(record, pass == 1 ? kFirstCut : pass == 2 ? kSecondCut : kFinishCut);
}
