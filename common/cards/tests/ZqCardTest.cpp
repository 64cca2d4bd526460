// Card access against the simulated card: identities with their CRC-8 and register sequences,
// block transfers and their 256-word limit, timekeeper records, flash commands both ways.
#include <gtest/gtest.h>

#include <vector>

#include "platform/peers/SimCard.h"
#include "common/cards/ZqCard.h"

namespace {

using kes::peers::SimCard;

constexpr int kCardNo = 4;

class ZqCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = kes::peers::InstallSimCard(kCardNo);
    ASSERT_EQ(card.Open(kCardNo), 1);
  }
  void TearDown() override {
    card.Close();
    kes::peers::RemoveSimCard(kCardNo);
  }
  // The two words the ROM code gives in reading order: each byte least significant bit first,
  // each bit shifted in at the bottom.
  static void ExpectedWords(const std::array<uint8_t, 8>& rom, DWORD& a, DWORD& b) {
    DWORD w[2] = {0, 0};
    for (int i = 0; i < 64; ++i) w[i / 32] = (w[i / 32] << 1) | ((rom[i / 8] >> (i % 8)) & 1);
    a = w[0];
    b = w[1];
  }

  std::shared_ptr<SimCard> sim;
  CZqCard card;
};

TEST(ZqCardNoDevice, OpenWithoutTheDeviceFailsAndEveryRegisterCallAnswersZero) {
  CZqCard card;
  EXPECT_EQ(card.Open(6), 0);
  EXPECT_EQ(card.IsOpen(0), 0);
  DWORD v = 77, words[4] = {1, 2, 3, 4};
  EXPECT_EQ(card.ReadRegister(1, &v), 0);
  EXPECT_EQ(v, 77u);
  EXPECT_EQ(card.SetReg512(1), 0);
  EXPECT_EQ(card.GetReg520(), 0);
  EXPECT_EQ(card.WriteBlock(0, words, 4), 0);
  EXPECT_EQ(card.ReadIdentity64(&v, &v), 0);
  card.Close();  // closing a closed card does nothing
  card.Close();
}

// The 1-Wire CRC-8 of a published example ROM code (family 02, serial 0x000001B81C) is 0xA2.
TEST(OneWireCrc, MatchesThePublishedExample) {
  const uint8_t rom[7] = {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00};
  EXPECT_EQ(kes::peers::OneWireCrc8(rom, 7), 0xA2);
  const uint8_t whole[8] = {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00, 0xA2};
  EXPECT_EQ(kes::peers::OneWireCrc8(whole, 8), 0);  // over the whole code the CRC is 0
}

TEST_F(ZqCardTest, Identity64ReadsTheRomCodeWithTheRegisterSequenceAndChecksItsCrc) {
  sim->SetRom({0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00});
  ASSERT_EQ(sim->Rom()[7], 0xA2);
  DWORD a = 0, b = 0, ea = 0, eb = 0;
  ASSERT_EQ(card.ReadIdentity64(&a, &b), 1);
  ExpectedWords(sim->Rom(), ea, eb);
  EXPECT_EQ(a, ea);
  EXPECT_EQ(b, eb);

  // Reset, Read ROM 0x33 least significant bit first, then 64 read slots.
  std::vector<DWORD> expected = {0x26E33EE6};
  for (int bit : {1, 1, 0, 0, 1, 1, 0, 0}) expected.push_back(bit ? 0x26E37F38 : 0x26E37830);
  expected.insert(expected.end(), 64, 0x2ED47F38);
  EXPECT_EQ(sim->WritesTo(518), expected);
}

TEST_F(ZqCardTest, Identity64RefusesABadCrcAndAMissingChip) {
  DWORD a = 5, b = 6;
  sim->SetRomCrc(static_cast<uint8_t>(sim->Rom()[7] ^ 0x01));
  EXPECT_EQ(card.ReadIdentity64(&a, &b), 0);
  EXPECT_EQ(a, 5u);  // outputs untouched
  sim->SetRom({0x28, 1, 2, 3, 4, 5, 6});
  sim->SetOneWirePresent(false);
  EXPECT_EQ(card.ReadIdentity64(&a, &b), 0);
  EXPECT_EQ(sim->WritesTo(518).back(), 0x26E33EE6u);  // stopped after the reset
}

TEST_F(ZqCardTest, Identity20TakesTheFirstBitReadAsBitZero) {
  for (DWORD id : {0x00001u, 0x80000u, 0xA5C3Eu, 0xFFFFFu}) {
    sim->SetIdentity20(id);
    EXPECT_EQ(static_cast<DWORD>(card.ReadIdentity20()), id) << std::hex << id;
  }
  // One read: 2, 0, 2, then (2, 3) after each of the 20 bits.
  const size_t before = sim->WritesTo(540).size();
  card.ReadIdentity20();
  std::vector<DWORD> expected = {2, 0, 2};
  for (int i = 0; i < 20; ++i) {
    expected.push_back(2);
    expected.push_back(3);
  }
  const std::vector<DWORD>& all = sim->WritesTo(540);
  EXPECT_EQ(std::vector<DWORD>(all.begin() + before, all.end()), expected);
}

TEST_F(ZqCardTest, IdentityKeyIsTheExclusiveOrOfBothIdentities) {
  sim->SetIdentity20(0x12345);
  DWORD a = 0, b = 0;
  ExpectedWords(sim->Rom(), a, b);
  EXPECT_EQ(CardIdentityKey(card), 0x12345u ^ a ^ b);
  sim->SetOneWirePresent(false);  // both tries fail: the 64-bit halves count as 0
  EXPECT_EQ(CardIdentityKey(card), 0x12345u);
}

TEST_F(ZqCardTest, BlockTransfersMoveUpTo256WordsAndRefuseMoreWithoutARequest) {
  std::vector<DWORD> words(257);
  for (size_t i = 0; i < words.size(); ++i) words[i] = 0x1000 + static_cast<DWORD>(i);
  ASSERT_EQ(card.WriteBlock(1000, words.data(), 256), 1);
  EXPECT_EQ(sim->Register(1000), 0x1000u);
  EXPECT_EQ(sim->Register(1255), 0x10FFu);
  std::vector<DWORD> back(256, 0);
  ASSERT_EQ(card.ReadBlock(1000, back.data(), 256), 1);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), words.begin()));

  const int requests = sim->RequestCount();
  EXPECT_EQ(card.WriteBlock(0, words.data(), 257), 0);
  EXPECT_EQ(card.ReadBlock(0, back.data(), 257), 0);
  EXPECT_EQ(card.WriteBlock0(words.data(), 257), 0);
  EXPECT_EQ(card.WriteBlock(0, words.data(), -1), 0);
  EXPECT_EQ(card.ReadBlock(0, back.data(), -5), 0);
  EXPECT_EQ(card.WriteBlock(0, nullptr, 4), 0);
  EXPECT_EQ(card.ReadBlock(0, back.data(), 0), 0);
  EXPECT_EQ(sim->RequestCount(), requests);  // none of them reached the driver

  ASSERT_EQ(card.WriteBlock0(words.data(), 3), 1);
  DWORD reg0 = 0;
  EXPECT_EQ(card.GetReg0(&reg0), 1);
  EXPECT_EQ(reg0, 0x1000u);
}

TEST_F(ZqCardTest, RecordsLieInTimekeeperRamWithTheirMarker) {
  ASSERT_EQ(card.WriteRecord(2, 0x12345678), 1);
  const uint8_t expected[5] = {0x78, 0x56, 0x34, 0x12, 0xA0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sim->ClockRam(10 + i), expected[i]) << i;
  DWORD v = 0;
  ASSERT_EQ(card.ReadRecord(2, &v), 1);
  EXPECT_EQ(v, 0x12345678u);
  // Commands: RAM byte a written with 0xC0 + 2a, the marker cleared first and set last.
  const std::vector<DWORD>& commands = sim->WritesTo(524);
  ASSERT_GE(commands.size(), 6u);
  EXPECT_EQ(commands[0], 0xC0u + 2 * 14);
  EXPECT_EQ(commands[1], 0xC0u + 2 * 10);
  EXPECT_EQ(commands[5], 0xC0u + 2 * 14);

  // Record 1 without its marker: ReadValue1 falls back to record 2.
  EXPECT_EQ(card.ReadRecord(1, &v), 0);
  v = 0;
  EXPECT_EQ(card.ReadValue1(&v), 1);
  EXPECT_EQ(v, 0x12345678u);
  ASSERT_EQ(card.WriteValue1(0xCAFE), 1);
  EXPECT_EQ(card.ReadValue1(&v), 1);
  EXPECT_EQ(v, 0xCAFEu);

  // A busy timekeeper fails the read instead of giving a made-up value.
  sim->SetClockBusy(true);
  v = 9;
  EXPECT_EQ(card.ReadRecord(2, &v), 0);
  EXPECT_EQ(v, 9u);
}

TEST_F(ZqCardTest, ClockRegistersRoundTrip) {
  ASSERT_EQ(card.SetClock(0x30, 0x59, 0x23, 0x31, 0x12, 0x07, 0x26), 1);
  for (int a = 0; a < 7; ++a) EXPECT_EQ(sim->WritesTo(524)[a], 0x80u + 2 * a);
  BYTE r[7] = {};
  ASSERT_EQ(card.GetClock(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]), 1);
  const BYTE expected[7] = {0x30, 0x59, 0x23, 0x31, 0x12, 0x07, 0x26};
  for (int a = 0; a < 7; ++a) EXPECT_EQ(r[a], expected[a]) << a;
}

TEST_F(ZqCardTest, FlashThroughTheCommandEngine) {
  EXPECT_EQ(card.EPCS_ReadSiliconID(), SimCard::kSiliconId);
  card.EPCS_WriteBytes(0x100, 0x11223344);  // no write enable: nothing is programmed
  EXPECT_EQ(sim->FlashByte(0x100), 0xFF);
  card.EPCS_WriteEnable();
  EXPECT_EQ(card.EPCS_ReadStatus() & 2, 2);
  card.EPCS_WriteBytes(0x100, 0x12345678);
  EXPECT_EQ(sim->FlashByte(0x100), 0x78);  // low byte first
  EXPECT_EQ(sim->FlashByte(0x103), 0x12);
  EXPECT_EQ(static_cast<DWORD>(card.EPCS_ReadBytes(0x100)), 0x12345678u);
  EXPECT_EQ(card.EPCS_ReadByte(0x101), 0x56);
  EXPECT_EQ(sim->WritesTo(575).front(), 11u);  // the format of the silicon-id read
}

TEST_F(ZqCardTest, FlashThroughTheBitBangedPort) {
  EXPECT_EQ(card.EPCS_IO_ReadByte(0x200), 0xFF);
  card.EPCS_IO_WriteEnable();
  EXPECT_EQ(card.EPCS_IO_ReadStatus() & 2, 2);
  card.EPCS_IO_WriteBytes(0x200, 0xA1B2C3D4);
  EXPECT_EQ(sim->FlashByte(0x200), 0xD4);  // the data's low byte goes first
  EXPECT_EQ(sim->FlashByte(0x203), 0xA1);
  EXPECT_EQ(static_cast<DWORD>(card.EPCS_IO_ReadBytes(0x200)), 0xA1B2C3D4u);
  EXPECT_EQ(static_cast<DWORD>(card.EPCS_IO_ReadInt(0x200)), 0xA1B2C3D4u);
  EXPECT_EQ(card.EPCS_IO_ReadByte(0x202), 0xB2);
  EXPECT_EQ(card.EPCS_IO_ReadSiliconID() & 0xFF, SimCard::kSiliconId);
  // Every transfer ends with the chip deselected (bit 0 of the port set).
  EXPECT_EQ(sim->WritesTo(526).back() & 1, 1u);
}

TEST_F(ZqCardTest, PlainRegisterWrappers) {
  EXPECT_EQ(card.SetReg640(1, 0, 1, 1), 1);
  EXPECT_EQ(sim->Register(640), 13u);
  int f[4] = {};
  EXPECT_EQ(card.GetReg640(&f[0], &f[1], &f[2], &f[3]), 1);
  EXPECT_EQ(f[0] + 2 * f[1] + 4 * f[2] + 8 * f[3], 13);
  EXPECT_EQ(card.SetReg523(0, 1, 1), 1);
  EXPECT_EQ(sim->Register(523), 6u);
  EXPECT_EQ(card.SetReg521(0x1FF), 1);
  EXPECT_EQ(sim->Register(521), 0xFFu);
  EXPECT_EQ(card.SetReg520(), 1);
  EXPECT_EQ(card.IsReg520Set(), 1);
  EXPECT_EQ(card.ResetReg520(), 1);
  EXPECT_EQ(card.IsReg520Set(), 0);
  sim->SetRegister(536, 3);
  EXPECT_EQ(card.GetReg536(), 1);
  sim->SetRegister(517, 42);
  DWORD v = 0;
  EXPECT_EQ(card.GetReg517(&v), 1);
  EXPECT_EQ(v, 42u);
  EXPECT_EQ(card.ClearReg517(), 1);
  EXPECT_EQ(sim->Register(517), 0u);
}

}  // namespace
