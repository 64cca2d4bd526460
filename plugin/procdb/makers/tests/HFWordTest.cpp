// The one-maker generator words: packing, unpacking and the thickness classes.
#include <gtest/gtest.h>

#include "plugin/procdb/makers/HFWord.h"

namespace {
// Checks the two 32-bit words that carry eight generator settings, and the thickness ranges that
// one of those settings selects. A table of field values and finished words is run through packing
// and unpacking separately, then single setters, the spare bits and the class bounds are tested.
// Fields are not all plain shifts, so the words are given as literals.
struct WordCase {
  const char* name;
  int thickness, pulseWidth, interval, peak, servo, gap, tension, material;
  DWORD word1, word2;
};
// Interval 15 alone gives 0xC006, bits 1, 2, 14 and 15, so that field is split in two. Gap voltage
// 1 sits on bit 31. Tension fills the second word from bit 2: 12 shifted by 2 is 0x30.
const WordCase kWordCases[] = {
    {"all fields", 9, 17, 10, 5, 1, 6, 12, 3, 0x1836968Cu, 0x30u},
    {"nothing", 0, 0, 0, 0, 0, 0, 0, 0, 0u, 0u},
    {"interval 15 alone", 0, 0, 15, 0, 0, 0, 0, 0, 0xC006u, 0u},
    {"gap voltage 1 alone", 0, 0, 0, 0, 0, 1, 0, 0, 0x80000000u, 0u},
    {"thickness class 8 alone", 8, 0, 0, 0, 0, 0, 0, 0, 0x200u, 0u},
    {"every field at its top", 15, 31, 15, 15, 1, 15, 15, 15, 0xF8FEFEFEu, 0x3Cu},
};
}  // namespace

TEST(HFWord, PackAndUnpackTable) {
  for (const WordCase& c : kWordCases) {
    SCOPED_TRACE(c.name);
    // Filled with junk to show that packing replaces both words and keeps no old bits.
    DWORD w1 = 0xDEADBEEF, w2 = 0xDEADBEEF;
    Pack_HFWord(c.thickness, c.pulseWidth, c.interval, c.peak, c.servo, c.gap, c.tension, c.material, w1, w2);
    EXPECT_EQ(w1, c.word1);
    EXPECT_EQ(w2, c.word2);
    int v[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Reads the expected words, not the packed ones, so an error in packing cannot cancel one in
    // unpacking.
    Unpack_HFWord(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], c.word1, c.word2);
    const int want[8] = {c.thickness, c.pulseWidth, c.interval, c.peak, c.servo, c.gap, c.tension, c.material};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], want[i]) << "field " << i;
  }
}

TEST(HFWord, SettersChangeOnlyTheirFieldAndSpareBitsStayClear) {
  // Each field written into a word full of ones leaves every other field as it was.
  struct Field {
    const char* name;
    int (*get)(DWORD);
    void (*set)(DWORD&, int);
    int value;
  };
  // Tension is missing because it lies in the second word.
  const Field fields[] = {
      {"pulse width", HFWord_GetPulseWidth, HFWord_SetPulseWidth, 5},
      {"interval", HFWord_GetInterval, HFWord_SetInterval, 9},
      {"peak current", HFWord_GetPeakCurrent, HFWord_SetPeakCurrent, 6},
      {"thickness class", HFWord_GetThicknessClass, HFWord_SetThicknessClass, 5},
      {"servo", HFWord_GetServoMode, HFWord_SetServoMode, 0},
      {"gap voltage", HFWord_GetGapVoltage, HFWord_SetGapVoltage, 10},
      {"material", HFWord_GetMaterial, HFWord_SetMaterial, 7},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    DWORD w = 0xFFFFFFFFu;
    f.set(w, f.value);
    EXPECT_EQ(f.get(w), f.value);
    for (const Field& other : fields)
      if (&other != &f) {
        EXPECT_EQ(other.get(w), other.get(0xFFFFFFFFu)) << other.name;
      }
  }
  // The spare bits of a packed word stay clear: 0, 8, 16 and 24-26.
  DWORD w1 = 0, w2 = 0;
  Pack_HFWord(15, 31, 15, 15, 1, 15, 15, 15, w1, w2);
  EXPECT_EQ(w1 & 0x07010101u, 0u);
  EXPECT_EQ(w2 & ~0x3Cu, 0u);
}

// Bit 6 is worth 8 within the pulse width, so setting it changes that field too.
TEST(HFWord, BitSixLiesInsideThePulseWidth) {
  DWORD w = 0;
  HFWord_SetBit6(w, 1);
  EXPECT_EQ(HFWord_GetBit6(w), 1);
  EXPECT_EQ(HFWord_GetPulseWidth(w), 8);
  HFWord_SetBit6(w, 0);
  EXPECT_EQ(w, 0u);
}

TEST(HFWord, ThicknessClassRanges) {
  const struct {
    int cls;
    double lo, hi;
  } cases[] = {{0, 0, 10},    {1, 10, 20},   {2, 20, 40},   {3, 40, 80},  {4, 80, 150}, {5, 150, 250},
               {6, 250, 350}, {7, 350, 500}, {8, 500, 650}, {9, 650, 800}, {10, 0, 10},  {-1, 0, 10}};
  // Starts at 0, so class 0 has to begin there. The cases must stay in ascending class order for
  // this check.
  double previousHi = 0;
  for (const auto& c : cases) {
    double lo = -1, hi = -1;
    Get_ThicknessClassRange(lo, hi, c.cls);
    EXPECT_EQ(lo, c.lo) << c.cls;
    EXPECT_EQ(hi, c.hi) << c.cls;
    // Classes 0..9 follow each other without gaps.
    if (c.cls >= 0 && c.cls <= 9) {
      EXPECT_EQ(lo, previousHi) << c.cls;
      previousHi = hi;
    }
  }
}
