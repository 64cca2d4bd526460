// The coded fields of the machine-family libraries: HF and KTRV lists, the Tornas timer words,
// the Pellix list codes and the DB15 switch word.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/procdb/GeneratorWords.h"
#include "common/procdb/HFLibraryCodes.h"
#include "common/procdb/SwitchWord.h"
#include "common/procdb/TornasWords.h"

namespace {

// Checks the machine-family codings against literal codes and then reads the codes back. HF and
// KTRV positions go to a code and codes to a text; Tornas, Pellix and switch settings go into
// packed words and come back through their readers. Values outside a range stand beside normal
// ones, because the functions clamp, mask or replace them rather than report an error. The tests
// share no state; the Tornas ones start from a fresh Initial() and change a few fields.
TEST(HFLibraryCodesTest, PulseWidthCodeIsThePositionBitReversedAndTextsFollowTheCode) {
  for (INT pos = 0; pos < 16; ++pos) {
    const DWORD code = ParamLibHF_PulseWidthCode(pos);
    // Position 1 (0001) becomes 8 (1000), 2 becomes 4, and 9 (1001) stays 9.
    const DWORD reversed = ((pos & 1) << 3) | ((pos & 2) << 1) | ((pos & 4) >> 1) | ((pos & 8) >> 3);
    EXPECT_EQ(reversed, code) << pos;
    DWORD field = code;
    EXPECT_STREQ(kHFPulseWidths[pos].text, ParamLibHF_PulseWidthText(&field).GetString());
    EXPECT_EQ(code, field);
  }
  EXPECT_EQ(1u, ParamLibHF_PulseWidthCode(8));  // "15us"
  EXPECT_EQ(8u, ParamLibHF_PulseWidthCode(1));  // "1us"
  // Positions before and after the 16 rows both give 9, which is also the code of row 9, "25us".
  EXPECT_EQ(9u, ParamLibHF_PulseWidthCode(-1));
  EXPECT_EQ(9u, ParamLibHF_PulseWidthCode(16));
  // An out-of-range code is replaced in the field it is shown from.
  DWORD field = 20;
  EXPECT_STREQ("25us", ParamLibHF_PulseWidthText(&field).GetString());
  EXPECT_EQ(9u, field);
}

TEST(HFLibraryCodesTest, RatioModeAndPeakFallBackToTheirLastOrMiddleItem) {
  // Ratio has codes 0 to 3 and falls back to 3, mode 0 to 2 with fallback 1, peak 0 and 1 with
  // fallback 1. 0xFFFFFFFF would be -1 if signed, so an upper bound tested on a signed copy would
  // let it through.
  const struct {
    DWORD code;
    const char *ratio, *mode, *peak;
  } cases[] = {{0, "1:5", "快速", "低"}, {1, "1:6", "低损", "高"}, {2, "1:8", "高效", "高"},
               {3, "1:10", "低损", "高"}, {7, "1:10", "低损", "高"}, {0xFFFFFFFFu, "1:10", "低损", "高"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(c.ratio, ParamLibHF_RatioText(c.code).GetString()) << c.code;
    EXPECT_STREQ(c.mode, ParamLibHF_ModeText(c.code).GetString()) << c.code;
    EXPECT_STREQ(c.peak, ParamLibHF_PeakText(c.code).GetString()) << c.code;
  }
  const struct {
    INT pos;
    DWORD ratio, mode, peak;
  } codes[] = {{-1, 3, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 1, 1}, {9, 3, 1, 1}};
  for (const auto& c : codes) {
    EXPECT_EQ(c.ratio, ParamLibHF_RatioCode(c.pos)) << c.pos;
    EXPECT_EQ(c.mode, ParamLibHF_ModeCode(c.pos)) << c.pos;
    EXPECT_EQ(c.peak, ParamLibHF_PeakCode(c.pos)) << c.pos;
  }
}

// KTRV codes equal their positions, without the bit reversal of the HF pulse widths, and the
// out-of-range values tried here become 0.
TEST(HFLibraryCodesTest, KtrvGroupNumberTextsAndCodes) {
  DWORD field = 5;
  EXPECT_STREQ("5us", ParamLibKTRV_PulseWidthText(&field).GetString());
  field = 0;
  EXPECT_STREQ("0us", ParamLibKTRV_PulseWidthText(&field).GetString());  // the row text has no blank
  // 12 shows as "0us" and is also written back as 0, so the field and its text agree.
  field = 12;
  EXPECT_STREQ("0us", ParamLibKTRV_PulseWidthText(&field).GetString());
  EXPECT_EQ(0u, field);
  EXPECT_EQ(5u, ParamLibKTRV_PulseWidthCode(5));
  EXPECT_EQ(0u, ParamLibKTRV_PulseWidthCode(0));
  EXPECT_EQ(0u, ParamLibKTRV_PulseWidthCode(-1));
  EXPECT_EQ(0u, ParamLibKTRV_PulseWidthCode(8));
  EXPECT_STREQ(" 0us", kKTRVGroupNumbers[0].text);
}

TornasValues Initial() { return {20, 120, 16, 120, 0, 1, 0, 0}; }

TEST(TornasWordsTest, InitialValuesPackToTheirTimers) {
  // The words hold no value before the call, so packing has to assign each one whole; merging bits
  // into them would leave garbage in places such as bits 11-15, checked below.
  DWORD control, pulse, interval;
  PackTornasWordsTo(Initial(), &control, &pulse, &interval);
  EXPECT_EQ(1, ParamLibTornas_Power(&control));
  EXPECT_EQ(0, ParamLibTornas_HighVoltage(&control));
  // The five-bit group code is 17 minus the count, so 16 groups give 1.
  EXPECT_EQ(1u, (control >> 6) & 0x1F);
  // 120 us is 4000 steps of 0.03 us. This timer is 32771 - 4000, two above the interval's 32769 -
  // 4000 = 28769 below.
  EXPECT_EQ(28771u, control >> 16);
  EXPECT_EQ(32103u, pulse & 0xFFFF);
  EXPECT_EQ(32769u, pulse >> 16);
  EXPECT_EQ(28769u, interval & 0xFFFF);
  EXPECT_EQ(0, ParamLibTornas_SV(&interval));
  EXPECT_EQ(0u, control & 0xF800u);  // bits 11-15 stay clear
}

TEST(TornasWordsTest, TimesTruncateToTimerStepsAndReadBack) {
  // A timer here is 32769 minus the whole number of 0.03 us steps. 20 us is 666.67 steps, cut to
  // 666: 32769 - 666 = 32103, which reads back as 666 * 0.03 = 19.98. The largest count, 32769,
  // leaves timer 0 and reads as 983.07 us.
  const struct {
    double us;
    DWORD timer;
    double back;
  } cases[] = {{1.0, 32736, 0.99}, {0.3, 32759, 0.3}, {900, 2769, 900}, {20, 32103, 19.98}, {0, 32769, 0},
               // Negative times pack as 0, times past the whole count as the whole count: no wrap.
               {-1.0, 32769, 0},      {-5000, 32769, 0},  {std::nan(""), 32769, 0},
               {1e9, 0, 983.07},      {1e308, 0, 983.07}};
  for (const auto& c : cases) {
    TornasValues v = Initial();
    v.pulseWidth = v.negPulseWidth = v.interval = c.us;
    DWORD control, pulse, interval;
    PackTornasWordsTo(v, &control, &pulse, &interval);
    EXPECT_EQ(c.timer, pulse & 0xFFFF) << c.us;
    EXPECT_EQ(c.timer, pulse >> 16) << c.us;
    EXPECT_EQ(c.timer, interval & 0xFFFF) << c.us;
    EXPECT_NEAR(c.back, ParamLibTornas_PulseWidthUs(&pulse), 1e-9) << c.us;
    EXPECT_NEAR(c.back, ParamLibTornas_NegPulseWidthUs(&pulse), 1e-9) << c.us;
    EXPECT_NEAR(c.back, ParamLibTornas_IntervalUs(&interval), 1e-9) << c.us;
  }
}

TEST(TornasWordsTest, SmallSettingsKeepTheirLowBitsAndPowerReadsAllFour) {
  // The count is held to 1..16 before coding: 0 is stored as 16 and reads back as 1, 20 is stored
  // as 1 and reads back as 16. High voltage keeps two bits (5 becomes 1) and sv three (9 becomes
  // 1, 8 becomes 0), while power 8 to 10 comes back whole, which takes a fourth bit.
  const struct {
    DWORD count;
    INT power, highVoltage;
    DWORD sv;
    DWORD countCode;
    INT countBack, powerBack, highVoltageBack, svBack;
  } cases[] = {
      {0, 8, 5, 9, 16, 1, 8, 1, 1},   {1, 9, 3, 7, 16, 1, 9, 3, 7},
      {20, 10, 0, 0, 1, 16, 10, 0, 0}, {16, 0, 2, 8, 1, 16, 0, 2, 0},
      {5, 7, 1, 3, 12, 5, 7, 1, 3},
  };
  for (const auto& c : cases) {
    TornasValues v = Initial();
    v.groupCount = c.count;
    v.power = c.power;
    v.highVoltage = c.highVoltage;
    v.sv = c.sv;
    DWORD control, pulse, interval;
    PackTornasWordsTo(v, &control, &pulse, &interval);
    EXPECT_EQ(c.countCode, (control >> 6) & 0x1F) << c.count;
    const TornasValues back = UnpackTornasWordsFrom(control, pulse, interval);
    EXPECT_EQ(static_cast<DWORD>(c.countBack), back.groupCount) << c.count;
    EXPECT_EQ(c.powerBack, back.power) << c.power;
    EXPECT_EQ(c.highVoltageBack, back.highVoltage) << c.highVoltage;
    EXPECT_EQ(static_cast<DWORD>(c.svBack), back.sv) << c.sv;
  }
  DWORD zeroCode = 0;  // a code of 0 reads as 17 groups
  EXPECT_EQ(17, ParamLibTornas_GroupCount(&zeroCode));
}

TEST(PellixListsTest, CurrentMasksWeighBackToTheirPositionAndVoltageCodesToTheirLevel) {
  for (INT pos = 0; pos <= 8; ++pos) {
    DWORD word;
    const INT zero = 0;
    // Unpacking returns the summed weights of the mask's bits, not the mask: position 6 gives mask
    // 12, which reads as 6 again.
    const INT mask = static_cast<INT>(CurrentToTubeMask(pos));
    // The level read back counts from 1, so voltage position 2, code 4, reads as 3.
    const INT volt = static_cast<INT>(VoltageToCode(pos % 3));
    HFPellix_Pack(zero, zero, mask, volt, zero, zero, &word);
    INT pw, iv, current, voltage, lowLoss, group;
    HFPellix_Unpack(&word, pw, iv, current, voltage, lowLoss, group);
    EXPECT_EQ(pos, current) << pos;
    EXPECT_EQ(pos % 3 + 1, voltage) << pos;
  }
  EXPECT_EQ(12u, CurrentToTubeMask(6));
  EXPECT_EQ(0u, CurrentToTubeMask(-1));
  EXPECT_EQ(4u, VoltageToCode(2));
  EXPECT_EQ(1u, VoltageToCode(-1));
}

TEST(SwitchWordTest, WordsAndTextsOfTheGroups) {
  // Groups are stored inverted, and the text prints each one lowest bit first. All groups at 0 set
  // the 20 used bits, 0x3F7F7F. SV1 = 5 (0101) prints as 1010 and IP = 12 (1100) as 0011. The
  // third case passes L, C and Q as 1, yet they print as 0 and their bits stay set, leaving
  // 0x8000C.
  const struct {
    tagSwitchGroups g;
    const char* text;
    DWORD word;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, "00_0_0_00_0000_0000_000_0_00_", 0x3F7F7F},
      {{3, 0, 0, 2, 5, 12, 6, 0, 1}, "11_0_0_01_1010_0011_011_0_10_", 0x291D1C},
      {{3, 1, 1, 3, 15, 15, 7, 1, 3}, "11_0_0_11_1111_1111_111_0_11_", 0x8000C},
      // Out of range encodes like 0.
      {{5, 0, 0, -1, 16, 0, 0, 0, 0}, "00_0_0_00_0000_0000_000_0_00_", 0x3F7F7F},
  };
  for (const auto& c : cases) {
    const tagSwitchGroups& g = c.g;
    EXPECT_EQ(c.text, SwitchText(g.HP, g.L, g.C, g.FP, g.SV1, g.IP, g.FON, g.Q, g.TT));
    EXPECT_EQ(c.word, BuildSwitchWord(g.HP, g.L, g.C, g.FP, g.SV1, g.IP, g.FON, g.Q, g.TT)) << c.text;
    // L, C and Q always enter as 0: bits 2, 3 and 19 set; bits 7, 15 and 22-31 clear.
    EXPECT_EQ(0x8000Cu, c.word & 0x8000Cu);
    EXPECT_EQ(0u, c.word & 0xFFC08080u);
  }
  const tagSwitchGroups back = DecodeSwitchWord(0x291D1C);
  EXPECT_EQ((std::vector<INT>{3, 0, 0, 2, 5, 12, 6, 0, 1}),
            (std::vector<INT>{back.HP, back.L, back.C, back.FP, back.SV1, back.IP, back.FON, back.Q, back.TT}));
}

TEST(SwitchWordTest, EveryWordDecodesWithinRangeAndRebuildsWithoutTheIgnoredBits) {
  const DWORD words[] = {0, 0xFFFFFFFFu, 0x291D1C | 0xFFC08080u, 0x12345678u, 0x3F7F7F};
  for (DWORD w : words) {
    const tagSwitchGroups g = DecodeSwitchWord(w);
    // Masking with the group's full width changes nothing only while the value is in range, 0 to 3
    // here.
    EXPECT_EQ(g.HP, g.HP & 3);
    EXPECT_EQ(g.SV1, g.SV1 & 15);
    EXPECT_EQ(g.FON, g.FON & 7);
    // Rebuilt, the word differs only in the ignored bits and in L, C, Q, which enter as 0.
    EXPECT_EQ((w | 0x8000Cu) & ~0xFFC08080u, BuildSwitchWord(g)) << std::hex << w;
  }
  // Decoding does read L, C and Q, so a zero word gives 1 for them although building a word
  // ignores them.
  const tagSwitchGroups fresh = DecodeSwitchWord(0);
  EXPECT_EQ((std::vector<INT>{3, 1, 1, 3, 15, 15, 7, 1, 3}),
            (std::vector<INT>{fresh.HP, fresh.L, fresh.C, fresh.FP, fresh.SV1, fresh.IP, fresh.FON, fresh.Q,
                              fresh.TT}));
}

}  // namespace
