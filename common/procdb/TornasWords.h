// The three packed timer words of the Tornas generator (OEM skin 10), kept in a cut's or library
// record's pulse-width (control word), interval (pulse word) and group-width (interval word)
// fields. Times are in microseconds; a timer counts 0.03 us steps down from 32769 (32771 for the
// group interval) and keeps the low 16 bits.
//   control word:  power 0-3, high voltage 4-5, group-count code 6-10, group-interval timer 16-31
//   pulse word:    pulse-width timer 0-15, negative-pulse-width timer 16-31
//   interval word: interval timer 0-15, SV 16-18
#pragma once
#include "platform/win/types.h"

// The eight values the words carry.
struct TornasValues {
  double pulseWidth;
  double interval;
  DWORD groupCount;  // 1-16; 0 is stored like 1, above 16 like 16
  double groupInterval;
  double negPulseWidth;
  INT power;        // 0-15
  INT highVoltage;  // 0-3
  DWORD sv;         // 0-7
};

// The words of the values (the low bits of each setting; no limits on the times).
void PackTornasWordsTo(const TornasValues& values, DWORD* pControl, DWORD* pPulse, DWORD* pInterval);
// The values of the words, by the readers below.
TornasValues UnpackTornasWordsFrom(DWORD control, DWORD pulse, DWORD interval);

double ParamLibTornas_PulseWidthUs(const DWORD* pPulseWord);
double ParamLibTornas_NegPulseWidthUs(const DWORD* pPulseWord);
double ParamLibTornas_IntervalUs(const DWORD* pIntervalWord);
double ParamLibTornas_GroupIntervalUs(const DWORD* pControlWord);
INT ParamLibTornas_SV(const DWORD* pIntervalWord);
// 17 - min(code, 16).
INT ParamLibTornas_GroupCount(const DWORD* pControlWord);
INT ParamLibTornas_HighVoltage(const DWORD* pControlWord);
// All four bits the writer stores, so settings 8 to 10 read back as written.
INT ParamLibTornas_Power(const DWORD* pControlWord);
