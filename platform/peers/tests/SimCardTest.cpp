// The simulated card at the driver's request level: buffer checks, the 256-word block limit,
// a failing card, and the device name it is found under.
#include <gtest/gtest.h>

#include <vector>

#include "platform/peers/SimCard.h"

namespace {

using namespace kes::peers;

// Each test gets its own card as device 2, reached two ways: through the handle, as the driver
// would, and through sim, which inspects and sets the same object directly.
class SimCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = InstallSimCard(2);
    h = CreateFile("\\\\.\\TMVCARD2", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                   nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    CloseHandle(h);
    RemoveSimCard(2);
  }
  // Sends a full-size request whatever the count, so that only first and count decide whether it
  // is accepted. Word 0 is the first register, word 1 the count, and the data starts at word 2.
  BOOL Block(DWORD code, DWORD first, DWORD count, std::vector<DWORD>* reply = nullptr) {
    std::vector<DWORD> req(kBlockRequestBytes / 4, 0);
    req[0] = first;
    req[1] = count;
    // Register first + i is offered 100 + i, which makes a shifted or truncated transfer visible.
    for (DWORD i = 0; i < 256; ++i) req[2 + i] = 100 + i;
    std::vector<DWORD> out(kBlockRequestBytes / 4, 0);
    DWORD got = 0;
    const BOOL ok = DeviceIoControl(h, code, req.data(), kBlockRequestBytes, out.data(), kBlockRequestBytes, &got, nullptr);
    if (reply) *reply = out;
    return ok;
  }

  std::shared_ptr<SimCard> sim;
  HANDLE h = INVALID_HANDLE_VALUE;
};

TEST_F(SimCardTest, RegistersAnswerSingleAndBlockRequests) {
  // A single request is a register and value pair; the reply carries the value in its second word.
  DWORD w[2] = {641, 0xBEEF}, r[2] = {0, 0}, got = 0;
  ASSERT_TRUE(DeviceIoControl(h, kIoctlWriteRegister, w, 8, nullptr, 0, &got, nullptr));
  DWORD q[2] = {641, 0};
  ASSERT_TRUE(DeviceIoControl(h, kIoctlReadRegister, q, 8, r, 8, &got, nullptr));
  EXPECT_EQ(r[1], 0xBEEFu);
  EXPECT_EQ(got, 8u);

  ASSERT_TRUE(Block(kIoctlWriteBlock, 2000, 256));
  EXPECT_EQ(sim->Register(2000), 100u);
  // The last of 256 words: 2000 + 255 receives 100 + 255.
  EXPECT_EQ(sim->Register(2255), 355u);
  std::vector<DWORD> reply;
  ASSERT_TRUE(Block(kIoctlReadBlock, 2010, 3, &reply));
  // The reply keeps the two header words, so register 2010 is at index 2 and 2012 at index 4.
  EXPECT_EQ(reply[2], 110u);
  EXPECT_EQ(reply[4], 112u);
}

TEST_F(SimCardTest, RequestsThatDoNotFitAreRefused) {
  EXPECT_FALSE(Block(kIoctlWriteBlock, 0, 257));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(sim->Register(256), 0u);  // nothing was written
  // A byte size worked out in 32 bits would wrap here: 8 + 4 * 0xFFFFFFFF leaves 4.
  EXPECT_FALSE(Block(kIoctlReadBlock, 0, 0xFFFFFFFFu));
  DWORD shortIn = 5, got = 0;
  EXPECT_FALSE(DeviceIoControl(h, kIoctlWriteRegister, &shortIn, 4, nullptr, 0, &got, nullptr));
  EXPECT_FALSE(DeviceIoControl(h, 0x222000, nullptr, 0, nullptr, 0, &got, nullptr));
  // Comes last because every later request fails; the write below is well formed, so only this
  // flag can refuse it.
  sim->SetFailing(true);
  DWORD w[2] = {1, 1};
  EXPECT_FALSE(DeviceIoControl(h, kIoctlWriteRegister, w, 8, nullptr, 0, &got, nullptr));
}

TEST(SimCardInstall, OnlyInstalledCardsOpen) {
  EXPECT_EQ(CreateFile("\\\\.\\TMVCARD3", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  InstallSimCard(3);
  // Lower case on purpose: device names match in either case.
  HANDLE h = CreateFile("\\\\.\\tmvcard3", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  RemoveSimCard(3);
  EXPECT_EQ(CreateFile("\\\\.\\TMVCARD3", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
}

}  // namespace
