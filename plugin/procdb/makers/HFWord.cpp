/*
 * Moves small integers in and out of bit fields in two 32-bit words. Each getter shifts its field
 * down and masks it; each setter clears the field's own bits before putting the new value in, so a
 * field can be rewritten without touching its neighbours. Pack_HFWord runs the setters on words
 * that start at zero, and Unpack_HFWord runs the matching getters. Two fields are stored in split
 * pieces, so their getters and setters must change together.
 */
#include "plugin/procdb/makers/HFWord.h"

#include <iterator>

namespace {
DWORD Bits(int value) { return static_cast<DWORD>(value); }
int Byte(DWORD v) { return static_cast<int>(v & 0xFFu); }

struct ThicknessRange {
  double lo, hi;
};
// Class 0..9 in order.
constexpr ThicknessRange kThicknessClasses[] = {
    {0, 10}, {10, 20}, {20, 40}, {40, 80}, {80, 150}, {150, 250}, {250, 350}, {350, 500}, {500, 650}, {650, 800},
};
}  // namespace

int HFWord_GetPulseWidth(DWORD w) { return Byte((w >> 3) & 31u); }
// The value is added without a mask. 31 adds 0xF8 and fills the field, but 32 adds 0x100 and
// changes the bits above it.
void HFWord_SetPulseWidth(DWORD& w, int v) { w = (w & ~0xF8u) + Bits(v) * 8u; }

// Code 13 (binary 1101) is stored as 0x4006: its upper bits 11 in word bits 1-2, its lower bits 01
// in bits 14-15. Reading gives 12 + 1.
int HFWord_GetInterval(DWORD w) { return Byte(((w << 1) & 12u) + ((w >> 14) & 3u)); }
void HFWord_SetInterval(DWORD& w, int v) {
  w &= ~(0x6u | 0xC000u);
  w |= ((Bits(v) >> 2) & 3u) << 1;
  w |= (Bits(v) & 3u) << 14;
}

int HFWord_GetPeakCurrent(DWORD w) { return Byte((w >> 10) & 15u); }
void HFWord_SetPeakCurrent(DWORD& w, int v) { w = (w & ~(15u << 10)) | ((Bits(v) & 15u) << 10); }

// Class 9 is stored as 0x200200: the 8 in bit 9 and the 1 in bit 21.
int HFWord_GetThicknessClass(DWORD w) { return Byte(((w >> 21) & 7u) + ((w >> 9) & 1u) * 8u); }
void HFWord_SetThicknessClass(DWORD& w, int v) {
  w &= ~((1u << 9) | (7u << 21));
  w |= ((Bits(v) >> 3) & 1u) << 9;
  w |= (Bits(v) & 7u) << 21;
}

int HFWord_GetServoMode(DWORD w) { return Byte((w >> 20) & 1u); }
void HFWord_SetServoMode(DWORD& w, int v) { w = (w & ~(1u << 20)) | ((Bits(v) & 1u) << 20); }

int HFWord_GetGapVoltage(DWORD w) { return Byte((w >> 31) + ((w >> 17) & 7u) * 2u); }
// Value 5 puts 2 in bits 17-19 and 1 in bit 31; the getter returns 1 + 2*2.
void HFWord_SetGapVoltage(DWORD& w, int v) {
  w &= ~((7u << 17) | (1u << 31));
  w |= ((Bits(v) >> 1) & 7u) << 17;
  w |= (Bits(v) & 1u) << 31;
}

int HFWord_GetMaterial(DWORD w) { return Byte((w >> 27) & 15u); }
void HFWord_SetMaterial(DWORD& w, int v) { w = (w & ~(15u << 27)) | ((Bits(v) & 15u) << 27); }

int HFWord_GetWireTension(DWORD w) { return Byte((w >> 2) & 15u); }
void HFWord_SetWireTension(DWORD& w, int v) { w = (w & ~(15u << 2)) | ((Bits(v) & 15u) << 2); }

// On word 1 this is the 8 of the pulse width: setting it turns 5 into 13, and a later
// HFWord_SetPulseWidth overwrites it.
int HFWord_GetBit6(DWORD w) { return Byte((w >> 6) & 1u); }
void HFWord_SetBit6(DWORD& w, int v) { w = (w & ~(1u << 6)) | ((Bits(v) & 1u) << 6); }

void Unpack_HFWord(int& thicknessClass, int& pulseWidth, int& interval, int& peakCurrent, int& servoMode,
                   int& gapVoltage, int& wireTension, int& material, DWORD word1, DWORD word2) {
  thicknessClass = HFWord_GetThicknessClass(word1);
  pulseWidth = HFWord_GetPulseWidth(word1);
  interval = HFWord_GetInterval(word1);
  peakCurrent = HFWord_GetPeakCurrent(word1);
  servoMode = HFWord_GetServoMode(word1);
  gapVoltage = HFWord_GetGapVoltage(word1);
  material = HFWord_GetMaterial(word1);
  wireTension = HFWord_GetWireTension(word2);
}

void Pack_HFWord(int thicknessClass, int pulseWidth, int interval, int peakCurrent, int servoMode, int gapVoltage,
                 int wireTension, int material, DWORD& word1, DWORD& word2) {
  // Starting from zero leaves the bits outside the named fields 0, so unpacking and repacking a
  // word does not preserve them.
  DWORD w1 = 0, w2 = 0;
  HFWord_SetThicknessClass(w1, thicknessClass);
  HFWord_SetPulseWidth(w1, pulseWidth);
  HFWord_SetInterval(w1, interval);
  HFWord_SetPeakCurrent(w1, peakCurrent);
  HFWord_SetServoMode(w1, servoMode);
  HFWord_SetGapVoltage(w1, gapVoltage);
  HFWord_SetMaterial(w1, material);
  HFWord_SetWireTension(w2, wireTension);
  word1 = w1;
  word2 = w2;
}

void Get_ThicknessClassRange(double& lo, double& hi, int thicknessClass) {
  // Checked before the table is indexed: class 3 gives 40..80, while -1 and 10 both take row 0.
  const bool known = thicknessClass >= 0 && thicknessClass < static_cast<int>(std::size(kThicknessClasses));
  const ThicknessRange& r = kThicknessClasses[known ? thicknessClass : 0];
  lo = r.lo;
  hi = r.hi;
}
