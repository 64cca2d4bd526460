// The packed generator words: power-code texts and field access, the database key word and the
// Pellix generator word.
#include <gtest/gtest.h>

#include <string>

#include "common/procdb/GeneratorWords.h"
#include "common/procdb/PowerCode.h"

namespace {

std::vector<std::string> AllTexts(DWORD code) {
  return {PowerCode_PonText(code).GetString(),    PowerCode_PoffText(code).GetString(),
          PowerCode_IPText(code).GetString(),     PowerCode_HeightText(code).GetString(),
          PowerCode_VF1Text(code).GetString(),    PowerCode_TensionText(code).GetString(),
          PowerCode_VF2Text(code).GetString(),    PowerCode_MAText(code).GetString()};
}

TEST(PowerCodeTest, TextsOfTheLowestAndHighestWords) {
  EXPECT_EQ(AllTexts(0), (std::vector<std::string>{"0.8uS", "3", "1", "    0-5mm", "1", " 4 N", "1", "M0"}));
  EXPECT_EQ(AllTexts(0xFFFFFFFFu), (std::vector<std::string>{"120uS", "?", "?", "?", "16", "?", "16", "M15"}));
  // Every field reads its own nibble: 0x76543210 puts value i into field i.
  EXPECT_EQ(AllTexts(0x76543210u),
            (std::vector<std::string>{"0.8uS", "4", "3", "  20-40mm", "5", "14 N", "7", "M7"}));
  // Thickness texts are nine characters and tension texts four, for the list columns.
  for (DWORD v = 0; v < 10; ++v) EXPECT_EQ(9, PowerCode_HeightText(v << 12).GetLength()) << v;
  for (DWORD v = 0; v < 8; ++v) EXPECT_EQ(4, PowerCode_TensionText(v << 20).GetLength()) << v;
}

TEST(PowerCodeTest, SetReplacesOnlyItsNibbleWithTheLowFourBits) {
  using Setter = void (*)(DWORD, DWORD*);
  using Getter = DWORD (*)(const DWORD*);
  const struct {
    Setter set;
    Getter get;
    int shift;
  } fields[] = {
      {PowerCode_SetPon, PowerCode_GetPon, 0},          {PowerCode_SetPoff, PowerCode_GetPoff, 4},
      {PowerCode_SetIP, PowerCode_GetIP, 8},            {PowerCode_SetHeight, PowerCode_GetHeight, 12},
      {PowerCode_SetVF1, PowerCode_GetVF1, 16},         {PowerCode_SetTension, PowerCode_GetTension, 20},
      {PowerCode_SetVF2, PowerCode_GetVF2, 24},         {PowerCode_SetMA, PowerCode_GetMA, 28},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.shift);
    DWORD word = 0xA5C3E1F7u;
    f.set(18, &word);  // 18 = 0x12: only the 2 counts
    EXPECT_EQ(2u, f.get(&word));
    EXPECT_EQ(0xA5C3E1F7u & ~(0xFu << f.shift), word & ~(0xFu << f.shift));
  }
  DWORD word = 0;
  PowerCode_SetTension(18, &word);
  EXPECT_EQ(0x00200000u, word);
  EXPECT_EQ(" 8 N", std::string(PowerCode_TensionText(word).GetString()));
}

TEST(DBKeyTest, PacksIntoItsBitRangesAndBack) {
  const DWORD key = DBKey_Pack(1, 2, 3, 4, 1, 2);
  EXPECT_EQ(0x01230412u, key);
  tagDBKeyFields f{};
  DBKey_Unpack(key, f);
  EXPECT_EQ(1, f.m_nWire);
  EXPECT_EQ(2, f.m_nFluid);
  EXPECT_EQ(3, f.m_nMaterial);
  EXPECT_EQ(4, f.m_nThickness);
  EXPECT_EQ(1, f.m_nCuts);
  EXPECT_EQ(2, f.m_nQuality);
  // Each field is cut to its width; the top four bits stay clear.
  EXPECT_EQ(44u << 8, DBKey_Pack(0, 0, 0, 300, 0, 0));
  EXPECT_EQ(0x0FFFFFFFu, DBKey_Pack(-1, -1, -1, -1, -1, -1));
}

TEST(HFPellixTest, UnpackDecodesCurrentAndVoltage) {
  const struct {
    DWORD currentCode;
    INT tubes;
  } currents[] = {{0x0, 0}, {0x1, 1}, {0x2, 1}, {0x3, 2}, {0x4, 3}, {0x8, 3}, {0xC, 6}, {0xF, 8}};
  for (const auto& c : currents) EXPECT_EQ(c.tubes, HFPellix_CurrentFromCode(c.currentCode)) << c.currentCode;
  const struct {
    DWORD voltageCode;
    INT level;
  } voltages[] = {{0x0, 1}, {0x1, 1}, {0x2, 2}, {0x3, 2}, {0x4, 3}, {0x6, 3}, {0x7, 3}};
  for (const auto& v : voltages) EXPECT_EQ(v.level, HFPellix_VoltageFromCode(v.voltageCode)) << v.voltageCode;

  DWORD word = 0;
  HFPellix_Pack(63, 15, 0xF, 0x6, 1, 1, &word);
  EXPECT_EQ(63u | 15u << 6 | 0xFu << 10 | 0x6u << 14 | 1u << 17 | 1u << 18, word);
  INT width, interval, current, voltage, lowLoss, grouping;
  HFPellix_Unpack(&word, width, interval, current, voltage, lowLoss, grouping);
  EXPECT_EQ(63, width);
  EXPECT_EQ(15, interval);
  EXPECT_EQ(8, current);  // the tubes, not the code
  EXPECT_EQ(3, voltage);  // the level, not the code
  EXPECT_EQ(1, lowLoss);
  EXPECT_EQ(1, grouping);
  // Codes beyond their widths are cut: nothing reaches bit 19 and above.
  HFPellix_Pack(0x7F, 0x1F, 0x1F, 0xF, 3, 3, &word);
  EXPECT_EQ(0u, word >> 19);
  EXPECT_EQ(0x3Fu, word & 0x3F);
}

}  // namespace
