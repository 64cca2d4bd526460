/*
 * Packs times and small settings into three words and reads them back. Timer and Time are the two
 * directions of the count-down, and each timer must use the same base in both.
 * UnpackTornasWordsFrom goes through the single-value readers, so the bit positions for reading
 * are kept in one place.
 */
#include "common/procdb/TornasWords.h"

#include <algorithm>
#include <cstring>

namespace {
// The words may sit unaligned inside a packed record: read and write them byte-wise.
DWORD LoadWord(const DWORD* p) {
  DWORD v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void StoreWord(DWORD* p, DWORD v) { std::memcpy(p, &v, sizeof v); }

constexpr double kStep = 0.03;
constexpr INT kTimerBase = 32769;
constexpr INT kGroupTimerBase = 32771;

// A time as a count-down from base in steps: negative (or not a number) packs as 0 and a time past
// the whole count as the full count, never as a wrapped timer.
DWORD Timer(INT base, double us) {
  // The limit is applied before the cast to INT, which could not hold a very large or infinite
  // time.
  const double steps = us > 0 ? std::min(us / kStep, static_cast<double>(base)) : 0.0;
  // The cast drops part steps: 1 us is 33.3 steps, so 33 are taken, the timer is 32769 - 33 =
  // 32736, and it reads back as about 0.99 us.
  return static_cast<DWORD>(base - static_cast<INT>(steps)) & 0xFFFF;
}
// A timer of 0 reads as the full count, about 983 us from kTimerBase, and a timer above the base
// reads as a negative time.
double Time(INT base, DWORD timer) { return (base - static_cast<INT>(timer & 0xFFFF)) * kStep; }

// The code falls as the count rises: 5 is stored as 12 and read back as 17 - 12 = 5. The results
// stay within 1 to 16, which fits the five bits of the field.
DWORD GroupCountCode(DWORD count) {
  if (count == 0) return 16;
  return 17 - (count > 16 ? 16 : count);
}
}  // namespace

void PackTornasWordsTo(const TornasValues& v, DWORD* pControl, DWORD* pPulse, DWORD* pInterval) {
  StoreWord(pControl, (static_cast<DWORD>(v.power) & 0xF) | ((static_cast<DWORD>(v.highVoltage) & 3) << 4) |
                          (GroupCountCode(v.groupCount) << 6) | (Timer(kGroupTimerBase, v.groupInterval) << 16));
  StoreWord(pPulse, Timer(kTimerBase, v.pulseWidth) | (Timer(kTimerBase, v.negPulseWidth) << 16));
  StoreWord(pInterval, Timer(kTimerBase, v.interval) | ((v.sv & 7) << 16));
}

TornasValues UnpackTornasWordsFrom(DWORD control, DWORD pulse, DWORD interval) {
  TornasValues v;
  v.pulseWidth = ParamLibTornas_PulseWidthUs(&pulse);
  v.negPulseWidth = ParamLibTornas_NegPulseWidthUs(&pulse);
  v.interval = ParamLibTornas_IntervalUs(&interval);
  v.sv = static_cast<DWORD>(ParamLibTornas_SV(&interval));
  v.groupInterval = ParamLibTornas_GroupIntervalUs(&control);
  v.groupCount = static_cast<DWORD>(ParamLibTornas_GroupCount(&control));
  v.highVoltage = ParamLibTornas_HighVoltage(&control);
  v.power = ParamLibTornas_Power(&control);
  return v;
}

// No mask is needed here, as Time keeps only the low 16 bits; readers of an upper timer shift it
// down first.
double ParamLibTornas_PulseWidthUs(const DWORD* p) { return Time(kTimerBase, LoadWord(p)); }
double ParamLibTornas_NegPulseWidthUs(const DWORD* p) { return Time(kTimerBase, LoadWord(p) >> 16); }
double ParamLibTornas_IntervalUs(const DWORD* p) { return Time(kTimerBase, LoadWord(p)); }
double ParamLibTornas_GroupIntervalUs(const DWORD* p) { return Time(kGroupTimerBase, LoadWord(p) >> 16); }
INT ParamLibTornas_SV(const DWORD* p) { return static_cast<INT>((LoadWord(p) >> 16) & 7); }
INT ParamLibTornas_GroupCount(const DWORD* p) {
  const DWORD code = (LoadWord(p) >> 6) & 0x1F;
  // Codes 16 to 31 all read as a count of 1. Code 0, which GroupCountCode doesn't produce, reads
  // as 17.
  return 17 - static_cast<INT>(code < 16 ? code : 16);
}
INT ParamLibTornas_HighVoltage(const DWORD* p) { return static_cast<INT>((LoadWord(p) >> 4) & 3); }
INT ParamLibTornas_Power(const DWORD* p) { return static_cast<INT>(LoadWord(p) & 0xF); }
