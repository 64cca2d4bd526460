// Generator field codecs: the stored codes and the values shown for them, at their ends.
#include <gtest/gtest.h>

#include <cmath>

#include "common/procdb/HFCodec.h"

TEST(HFCodec, PulseWidthRoundsToQuarterMicroseconds) {
  struct Case { double us; INT code; } cases[] = {
      {0.25, 0}, {30.0, 119}, {30.1, 119}, {0.3, 0}, {0.375, 1}, {0.1, -1}, {0.0, -1}, {-0.25, -2},
      {0.125, 0}, {0.12, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, HF_PulseWidthUsToCode(c.us)) << c.us;
  EXPECT_DOUBLE_EQ(0.25, HF_PulseWidthCodeToUs(0));
  EXPECT_DOUBLE_EQ(30.0, HF_PulseWidthCodeToUs(119));
  EXPECT_DOUBLE_EQ(0.0, HF_PulseWidthCodeToUs(-1));
  // 30.1 us is stored as 119 and shown again as 30.
  EXPECT_DOUBLE_EQ(30.0, HF_PulseWidthCodeToUs(HF_PulseWidthUsToCode(30.1)));
  EXPECT_EQ(-1, HF_PulseWidthUsToCode(std::nan("")));
}

// The ends the fields are held to, against the codes worked out by hand: 0 us is the code -1,
// read back as 0 (so is anything below half a step, 0.125 us, which rounds up to code 0); a
// quarter below 0 would be the code -2, read back as a huge width. The largest width, 536870912 us (2^29), gets the largest code below 2^31 - 1
// the rounding leaves, 2147483646, read back as 536870911.75 us. Interval and group width are
// held to 1..32 by the codec: 0 and 1 give code 0, 33 and -5 give 31.
TEST(HFCodec, TheFieldsEndsAndTheirCodes) {
  EXPECT_EQ(0.0, kHFPulseWidthMinUs);
  EXPECT_EQ(536870912.0, kHFPulseWidthMaxUs);
  const struct {
    double us;
    INT code;
    double shown;
  } widths[] = {{0.125, 0, 0.25},
                {0.1249, -1, 0.0},
                {536870912.0, 2147483646, 536870911.75},
                {0.0, -1, 0.0},
                {-0.25, -2, 1073741823.75}};
  for (const auto& w : widths) {
    EXPECT_EQ(w.code, HF_PulseWidthUsToCode(w.us)) << w.us;
    EXPECT_EQ(w.shown, HF_PulseWidthCodeToUs(w.code)) << w.code;
  }
  EXPECT_EQ(1, kHFIntervalMin);
  EXPECT_EQ(32, kHFIntervalMax);
  const struct {
    INT value, code, shown;
  } intervals[] = {{0, 0, 1}, {1, 0, 1}, {32, 31, 32}, {33, 31, 32}, {-5, 31, 32}};
  for (const auto& i : intervals) {
    EXPECT_EQ(i.code, HF_IntervalToCode(i.value)) << i.value;
    EXPECT_EQ(i.code, HF_GroupWidthToCode(i.value)) << i.value;
    EXPECT_EQ(i.shown, HF_CodeToInterval(i.code)) << i.code;
  }
}

TEST(HFCodec, IntervalAndGroupWidthAreHeldWithinOneTo32) {
  struct Case { INT value, code; } cases[] = {{0, 0}, {1, 0}, {7, 6}, {32, 31}, {33, 31}, {40, 31}, {-5, 31}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, HF_IntervalToCode(c.value)) << c.value;
    EXPECT_EQ(c.code, HF_GroupWidthToCode(c.value)) << c.value;
  }
  EXPECT_EQ(1, HF_CodeToInterval(HF_IntervalToCode(1)));
  EXPECT_EQ(32, HF_CodeToInterval(HF_IntervalToCode(40)));
  EXPECT_EQ(5, HF_CodeToGroupWidth(4));
  EXPECT_EQ(9, HF_GroupIntervalToCode(9));
  EXPECT_EQ(9, HF_CodeToGroupInterval(9));
}

TEST(HFCodec, PowerTubesAndMasks) {
  EXPECT_EQ(7u, HF_PowerTubesToMask(3));
  EXPECT_EQ(32767u, HF_PowerTubesToMask(15));
  EXPECT_EQ(1u, HF_PowerTubesToMask(1));
  EXPECT_EQ(0u, HF_PowerTubesToMask(0));
  EXPECT_EQ(0u, HF_PowerTubesToMask(16));
  EXPECT_EQ(0u, HF_PowerTubesToMask(-1));
  EXPECT_EQ(3, HF_CountPowerTubes(7));
  EXPECT_EQ(3, HF_CountPowerTubes(65543));
  EXPECT_EQ(16, HF_CountPowerTubes(65535));
  for (INT n = 0; n <= 15; ++n) EXPECT_EQ(n, HF_CountPowerTubes(HF_PowerTubesToMask(n))) << n;
}

namespace {
// A provider answering each text with a word of its own, so a mix-up shows.
class CodecTexts : public CTextProvider {
 public:
  CString Text(SharedText id) const override {
    switch (id) {
      case SharedText::HighVoltage: return "高压";
      case SharedText::LowVoltage: return "低压";
      case SharedText::WaveRect: return "矩形波";
      case SharedText::WaveTrapezoid: return "梯形波";
      case SharedText::WaveUnknown: return "未知波";
      default: return "?";
    }
  }
};
}  // namespace

TEST(HFCodec, TextsComeFromTheProvider) {
  const CodecTexts texts;
  EXPECT_STREQ("高压", HF_VoltageText(texts, -1).GetString());
  EXPECT_STREQ("高压", HF_VoltageText(texts, 1).GetString());
  EXPECT_STREQ("低压", HF_VoltageText(texts, 0).GetString());
  EXPECT_STREQ("矩形波", HF_WaveText(texts, 0).GetString());
  EXPECT_STREQ("梯形波", HF_WaveText(texts, 1).GetString());
  EXPECT_STREQ("未知波", HF_WaveText(texts, 2).GetString());
  EXPECT_STREQ("未知波", HF_WaveText(texts, -1).GetString());
}
