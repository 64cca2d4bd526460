// Factory presets of the seven passes, as a table (one row per pass).
#pragma once
#include "platform/win/types.h"

// One preset row. The codes are what the generator field codecs give for the user values noted
// beside each row: pulse width in microseconds -> round(x / 0.25) - 1, interval and group width
// clamped to 1..32 less 1, group interval as given, n power tubes -> 2^n - 1.
struct TrackParamPreset {
  double offset;            // m_doOffset
  DWORD pulseWidthCode;     // m_dwPulseWidth
  DWORD intervalCode;       // m_dwPulseInterval
  DWORD groupWidthCode;     // m_dwPulse_GroupWidth
  DWORD groupIntervalCode;  // m_dwPulse_GroupInterval
  DWORD silkSpeed;          // m_dwSilkSpeed
  DWORD channelMask;        // m_dwHFChannelCode
  WORD pOn;                 // m_wPOn
};

extern const TrackParamPreset g_TrackParamPresets[7];
