// The controller link (status word, task event, hand-over with start of the controller program)
// and the position block a controller publishes.
#include <cstring>

#include "common/cards/CardStatus.h"
#include "common/cards/MemShare.h"
#include "common/cards/tests/CardTestEnv.h"

namespace cards_test {
namespace {

TEST(MemShareTest, ReadsWhatTheControllerWroteAndRefusesBadLengths) {
  CMemShare reader;
  INT xyuv[4] = {};
  EXPECT_EQ(reader.Read(xyuv, 16), -2);  // before Open
  EXPECT_EQ(reader.Open(5), 0);          // no controller instance 5 runs
  EXPECT_EQ(reader.Read(xyuv, 16), -2);

  CMemShare controller;
  ASSERT_EQ(controller.Create(5), 1);
  const INT published[4] = {12345, -6789, 10, -20};
  EXPECT_EQ(controller.Write(published, 16), 16);
  ASSERT_EQ(reader.Open(5), 1);
  EXPECT_EQ(reader.Read(xyuv, 16), 16);
  EXPECT_EQ(std::memcmp(xyuv, published, 16), 0);
  EXPECT_DOUBLE_EQ(xyuv[0] * 0.001, 12.345);

  std::vector<BYTE> big(2048, 0xEE);
  EXPECT_EQ(reader.Read(nullptr, 16), -1);
  EXPECT_EQ(reader.Read(big.data(), 1024), 1024);
  EXPECT_EQ(reader.Read(big.data(), 1025), 0);
  EXPECT_EQ(reader.Read(big.data(), -1), 0);  // a negative length would copy far past the block
  EXPECT_EQ(controller.Write(big.data(), -16), 0);
  EXPECT_EQ(controller.Write(big.data(), 1025), 0);
  EXPECT_EQ(big[1024], 0xEE);

  EXPECT_EQ(reader.Close(), 1);
  EXPECT_EQ(reader.Close(), 0);
  EXPECT_EQ(controller.Close(), 1);
}

class CardStatusTest : public CardTest {};

TEST_F(CardStatusTest, StatusOfACardFollowsItsDeviceAndItsController) {
  // Numbers above the six cards keep these objects apart from other tests running at once.
  // Card 14 absent: 1, whether or not a controller for it runs.
  EXPECT_EQ(CCardStatus::s_Status(14), CARDSTATUS_NO_CARD);
  CCardStatus controller14;
  ASSERT_TRUE(controller14.Create(14));
  EXPECT_EQ(CCardStatus::s_Status(14), CARDSTATUS_NO_CARD);
  controller14.Close();

  // Card 13 present: 2 without a controller, then the controller's own word.
  InstallCard(13);
  EXPECT_EQ(CCardStatus::s_Status(13), CARDSTATUS_NO_CONTROLLER);
  CCardStatus controller13;
  ASSERT_TRUE(controller13.Create(13));
  EXPECT_EQ(CCardStatus::s_Status(13), CARDSTATUS_READY);
  controller13.SetStatus(5);
  EXPECT_EQ(CCardStatus::s_Status(13), 5);
  controller13.Close();

  // The virtual card has no device: 2 or its controller's word, never 1.
  EXPECT_NE(CCardStatus::s_Status(0), CARDSTATUS_NO_CARD);
}

TEST_F(CardStatusTest, OpenNeedsBothTheWordAndTheEvent) {
  CCardStatusHandle wordOnly;
  ASSERT_TRUE(wordOnly.Create(16));
  CCardStatus link;
  EXPECT_FALSE(link.Open(16));
  EXPECT_EQ(link.GetStatus(), 0);  // the word it found was let go again
  // Opened twice, a handle keeps one view of the word.
  CCardStatusHandle reader;
  ASSERT_TRUE(reader.Open(16));
  ASSERT_TRUE(reader.Open(16));
  wordOnly.SetStatus(42);
  EXPECT_EQ(reader.GetStatus(), 42);
  reader.Close();
  wordOnly.Close();
}

TEST_F(CardStatusTest, HandOverSignalsARunningControllerOnceAndMinimisesTheHost) {
  InstallControllerProgram();
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(12));
  EXPECT_TRUE(HandOver(12));
  EXPECT_TRUE(Minimised());
  EXPECT_TRUE(controller.WaitForTask());
  controller.Wake();
  EXPECT_FALSE(controller.WaitForTask());  // one send wakes one wait
  controller.Close();
  EXPECT_FALSE(std::filesystem::exists(Linux("Brennic Soft/started.txt")));  // nothing started
}

TEST_F(CardStatusTest, WithoutAControllerTheProgramIsStartedWithTheCardAsItsOwnArgument) {
  InstallControllerProgram();
  EXPECT_EQ(ControllerCommandLine("C:\\Brennic Soft", 1, ControllerProgram::Quorlan), CString("\"C:\\Brennic Soft\\Quorlan.exe\" 1"));
  EXPECT_EQ(ControllerCommandLine("C:\\Brennic Soft", 1, ControllerProgram::QuorlanTaper), CString("\"C:\\Brennic Soft\\Quorlan.exe\" 1 4"));
  EXPECT_TRUE(HandOver(17));
  ASSERT_TRUE(WaitForFile(Linux("Brennic Soft/started.txt")));
  EXPECT_EQ(ReadText(Linux("Brennic Soft/started.txt")), "17\n");
  EXPECT_FALSE(Minimised());  // the sender stays as it is after a start
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
}

TEST_F(CardStatusTest, AFailedStartIsReportedWithTheCommandLineAndNeverAsSuccess) {
  // No controller program in the program folder.
  EXPECT_FALSE(HandOver(18));
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "启动Brennic控制程序失败!\n\"C:\\Brennic Soft\\Quorlan.exe\" 18");
  EXPECT_NE(m_debug.find("controller start failed"), std::string::npos);
  EXPECT_EQ(m_debug.find("controller started"), std::string::npos);
  EXPECT_FALSE(Minimised());
}

}  // namespace
}  // namespace cards_test
