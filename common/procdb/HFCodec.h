// Generator field codecs: register codes of a cut's generator settings to the values the
// dialogs show, and back. All integers are 32 bits wide.
#pragma once
#include "common/core/TextProvider.h"
#include "platform/mfc/mfc.h"

// Pulse width: code k stands for (k + 1) x kHFPulseWidthStepUs.
constexpr double kHFPulseWidthStepUs = 0.25;
double HF_PulseWidthCodeToUs(INT code);
// Rounds to the nearest step (halves away from zero), minus 1; 0 gives -1.
constexpr INT HF_PulseWidthUsToCode(double us) {
  const double t = us / kHFPulseWidthStepUs;
  INT r = 0;
  if (t > 0) {
    const double v = t + 0.5;
    r = v >= 2147483647.0 ? INT32_MAX : static_cast<INT>(v);
  } else if (t < 0) {
    const double v = t - 0.5;
    r = v <= -2147483647.0 ? -INT32_MAX : static_cast<INT>(v);
  }
  return r - 1;
}
// The ends of a pulse width the fields take. The largest has a code of its own; the smallest, 0,
// gets code -1, which reads back as 0 (its unsigned form plus 1 wraps round to 0). A negative
// width would get a code below -1, which reads back as a width of more than a billion
// microseconds.
constexpr double kHFPulseWidthMaxUs = 536870912.0;
constexpr double kHFPulseWidthMinUs = 0.0;
static_assert(HF_PulseWidthUsToCode(kHFPulseWidthMinUs) == -1);
static_assert(HF_PulseWidthUsToCode(-kHFPulseWidthStepUs) == -2);
// Interval and group width: value 1..32 is stored as code 0..31; a value below 1 or above 32
// (taken as unsigned, so a negative one too) is held to the nearest of those ends.
constexpr INT kHFIntervalMin = 1;
constexpr INT kHFIntervalMax = 32;
INT HF_IntervalToCode(INT value);
INT HF_CodeToInterval(INT code);
INT HF_GroupWidthToCode(INT value);
INT HF_CodeToGroupWidth(INT code);
INT HF_GroupIntervalToCode(INT value);
INT HF_CodeToGroupInterval(INT code);
// The largest tracking the parameter libraries take.
constexpr DWORD kHFTrackingMax = 250;
// Power tubes: n tubes are the n lowest bits (1 <= n <= 15), anything else 0.
DWORD HF_PowerTubesToMask(INT tubes);
// Set bits among bits 0..15 of the mask.
INT HF_CountPowerTubes(DWORD mask);
// Texts of the program's text provider.
CString HF_VoltageText(const CTextProvider& texts, INT flag);
CString HF_WaveText(const CTextProvider& texts, INT wave);
