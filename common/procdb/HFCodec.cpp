/*
 * Converts generator settings between stored codes and shown values, mostly as a shift by one, and
 * turns tube counts into bit masks and flags into display texts.
 */
#include "common/procdb/HFCodec.h"

double HF_PulseWidthCodeToUs(INT code) {
  // code + 1 in 32 bits, read unsigned: code -1 gives 0.
  const uint32_t n = static_cast<uint32_t>(code) + 1u;
  // Code 7 gives 8 x 0.25 = 2 microseconds.
  return static_cast<double>(n) * kHFPulseWidthStepUs;
}

INT HF_IntervalToCode(INT value) {
  // Read unsigned, -5 becomes a huge number and is held to 32, giving code 31, while 0 is held to
  // 1, giving code 0.
  uint32_t v = static_cast<uint32_t>(value);
  if (v < uint32_t{kHFIntervalMin}) v = kHFIntervalMin;
  if (v > uint32_t{kHFIntervalMax}) v = kHFIntervalMax;
  return static_cast<INT>(v - 1u);
}

INT HF_CodeToInterval(INT code) { return static_cast<INT>(static_cast<uint32_t>(code) + 1u); }
INT HF_GroupWidthToCode(INT value) { return HF_IntervalToCode(value); }
INT HF_CodeToGroupWidth(INT code) { return HF_CodeToInterval(code); }
INT HF_GroupIntervalToCode(INT value) { return value; }
INT HF_CodeToGroupInterval(INT code) { return code; }

DWORD HF_PowerTubesToMask(INT tubes) {
  const uint32_t n = static_cast<uint32_t>(tubes);
  // The limits keep the shift below the word's width; 3 tubes give 8 - 1 = 7, which
  // HF_CountPowerTubes counts back as 3.
  if (n < 1u || n > 15u) return 0;
  return (1u << n) - 1u;
}

INT HF_CountPowerTubes(DWORD mask) {
  INT count = 0;
  for (int bit = 0; bit < 16; ++bit)
    if (mask & (1u << bit)) ++count;
  return count;
}

CString HF_VoltageText(const CTextProvider& texts, INT flag) {
  return texts.Text(flag != 0 ? SharedText::HighVoltage : SharedText::LowVoltage);
}

CString HF_WaveText(const CTextProvider& texts, INT wave) {
  if (wave == 0) return texts.Text(SharedText::WaveRect);
  if (wave == 1) return texts.Text(SharedText::WaveTrapezoid);
  return texts.Text(SharedText::WaveUnknown);
}
