// Generator field codecs: register codes of a cut's generator settings to the values the
// dialogs show, and back. All integers are 32 bits wide.
#pragma once
#include "common/core/TextProvider.h"
#include "platform/mfc/mfc.h"

// Pulse width: code k stands for (k + 1) x 0.25 us.
double HF_PulseWidthCodeToUs(INT code);
// Rounds to the nearest quarter microsecond (halves away from zero), minus 1; 0 gives -1.
INT HF_PulseWidthUsToCode(double us);
// The largest pulse width with a code of its own, and the smallest (code 0); the codes of smaller
// widths would wrap round in the record's unsigned field.
constexpr double kHFPulseWidthMaxUs = 536870912.0;
constexpr double kHFPulseWidthMinUs = 0.25;
// Interval and group width: value 1..32 is stored as code 0..31 (held within those ends).
INT HF_IntervalToCode(INT value);
INT HF_CodeToInterval(INT code);
INT HF_GroupWidthToCode(INT value);
INT HF_CodeToGroupWidth(INT code);
INT HF_GroupIntervalToCode(INT value);
INT HF_CodeToGroupInterval(INT code);
// Power tubes: n tubes are the n lowest bits (1 <= n <= 15), anything else 0.
DWORD HF_PowerTubesToMask(INT tubes);
// Set bits among bits 0..15 of the mask.
INT HF_CountPowerTubes(DWORD mask);
// Texts of the program's text provider.
CString HF_VoltageText(const CTextProvider& texts, INT flag);
CString HF_WaveText(const CTextProvider& texts, INT wave);
