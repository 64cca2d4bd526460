// The send-task commands: card choice, picks, the task files they write (decoded record by
// record), the hand-over to a running controller or the start of the controller program, the
// main window minimised, and the failures that must not look like a sent task.
#include <filesystem>
#include <fstream>

#include "common/cards/CardStatus.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/commands/output/tests/SendFixture.h"

namespace send_test {
namespace {

using taskio_test::DecodedTask;
using taskio_test::DecodeTask;
using taskio_test::ReadBytes;

enum class Kind { CutTask, NTimes, Path4Axis };

class SendCommandsTest : public SendFixture {
protected:
  // One path of the command's kind put into the drawing, picked and sent to card n with the right
  // button (for SENDCUTTASK: OK of its panel).
  void SendOne(Kind kind, int n) {
    AddPath(0, 0, 10, 0);
    AddMultiPass(0, 20, 10);
    AddTaper(0, 40, 10);
    ChooseCard(n);
    if (kind == Kind::CutTask) {
      auto* cmd = Start<CNcCmdSendCutTask>();
      ASSERT_NE(cmd, nullptr);
      Click(5, 0);
      PanelClick(cmd->panel, IDOK);
    } else if (kind == Kind::NTimes) {
      ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
      Click(5, 20);
      RightClick();
    } else {
      ASSERT_NE(Start<CNcCmdSendPath4Axis>(), nullptr);
      Click(5, 40);
      RightClick();
    }
  }
  std::string Started() {
    const std::string file = Linux("Brennic Soft/started.txt");
    if (!cards_test::WaitForFile(file)) return "(not started)";
    return ReadText(file);
  }
  DecodedTask Decode(const std::string& file) {
    DecodedTask task;
    std::string error;
    EXPECT_TRUE(DecodeTask(ReadBytes(file), task, &error)) << error;
    return task;
  }
};


// The three commands that hand a task over, and what each does when the start fails.
struct SendCase {
  Kind kind;
  const char* name;
  const char* arguments;  // what the controller program was started with
  const char* failure;    // the text of a failed start
  bool minimisedAfterFailure;
  bool endsAfterFailure;
};
const SendCase kSendCases[] = {
    {Kind::CutTask, "SENDCUTTASK", "2\n", "Start quorlan error!", true, true},
    {Kind::NTimes, "SENDCUTTASKNTIMES", "2\n", "Start quorlan error!", true, true},
    {Kind::Path4Axis, "SENDPATH4AXIS", "2\n4\n", "Failure to start quorlan!", false, false},
};

TEST_F(SendCommandsTest, WithoutAControllerTheProgramStartsWithTheCardAndTheWindowMinimises) {
  InstallCard(2, 22);
  InstallControllerProgram();
  for (const SendCase& c : kSendCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Linux("Brennic Soft/started.txt"));
    std::filesystem::remove(Work(2));
    view.minimised = 0;
    ASSERT_NO_FATAL_FAILURE(SendOne(c.kind, 2));
    EXPECT_FALSE(Running());
    EXPECT_TRUE(std::filesystem::exists(Work(2)));
    EXPECT_EQ(Started(), c.arguments);
    EXPECT_EQ(view.minimised, 1);
    EXPECT_TRUE(driver->MessageBoxTexts().empty());
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendCommandsTest, AFailedStartShowsItsTextAndTheCommandLine) {
  InstallCard(2, 22);  // no controller program in the program folder
  size_t messages = 0;
  for (const SendCase& c : kSendCases) {
    SCOPED_TRACE(c.name);
    view.minimised = 0;
    ASSERT_NO_FATAL_FAILURE(SendOne(c.kind, 2));
    ASSERT_EQ(driver->MessageBoxTexts().size(), ++messages);
    EXPECT_EQ(driver->MessageBoxTexts().back(), std::string(c.failure) + "\n\"C:\\Brennic Soft\\Quorlan.exe\" 2" +
                                                     (c.kind == Kind::Path4Axis ? " 4" : ""));
    EXPECT_EQ(view.minimised, c.minimisedAfterFailure ? 1 : 0);
    EXPECT_EQ(Running(), !c.endsAfterFailure);
    view.EndCommand();
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendCommandsTest, ARunningControllerIsSignalledOnceAndReadsTheFileThatWasWritten) {
  const std::string report = Linux("report.txt");
  HANDLE sim = cards_test::StartServingSimulator(0, Work(0), report);
  ASSERT_NE(sim, nullptr);
  AddMultiPass(0, 0, 10);
  AddMultiPass(20, 0, 10);
  ChooseCard(0);  // the virtual card: no device, a controller ready
  ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
  Click(5, 0);
  Click(25, 0);
  RightClick();
  EXPECT_FALSE(Running());
  EXPECT_EQ(view.minimised, 1);
  ASSERT_TRUE(cards_test::WaitForFile(report));
  WaitForSingleObject(sim, 10000);
  CloseHandle(sim);
  const std::string text = ReadText(report);
  EXPECT_NE(text.find("events 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("kind 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("size_ok 1\n"), std::string::npos) << text;
  const DecodedTask task = Decode(Work(0));
  EXPECT_EQ(INT{task.header.m_nLineCount}, static_cast<INT>(task.lines.size()));
  EXPECT_NE(text.find("records " + std::to_string(task.lines.size()) + "\n"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(Linux("Brennic Soft/started.txt")));  // nothing started
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// The kind-1 file of SENDCUTTASKNTIMES byte by byte: the header, one jump record before every
// path after the first, micrometres rounded half away from zero.
TEST_F(SendCommandsTest, MultiPassTaskFileHeaderAndJumpRecords) {
  AddMultiPass(0, 0, 1);
  AddMultiPass(1.0005, -2.0015, 1);
  AddMultiPass(-0.0035, 3.0025, 1);
  driver->Push("%file C:\\out\\job");
  driver->Push("%click 1017");
  std::filesystem::create_directories(Linux("out"));
  ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
  Click(0.5, 0);
  Click(1.5005, -2.0015);
  Click(0.5, 0);  // listed already: nothing changes
  Click(0.4965, 3.0025);
  RightClick();
  const taskio_test::Bytes bytes = ReadBytes(Linux("out/job.tsk"));
  ASSERT_GE(bytes.size(), 128u);
  const uint8_t tag[4] = {'.', 't', 's', 'k'};
  EXPECT_EQ(0, std::memcmp(bytes.data(), tag, 4));
  for (size_t i = 32; i < 128; ++i) {
    EXPECT_EQ(bytes[i], 0) << i;
  }
  const DecodedTask task = Decode(Linux("out/job.tsk"));
  EXPECT_EQ(INT{task.header.m_nKind}, 1);
  EXPECT_EQ(INT{task.header.m_nOne}, 1);
  EXPECT_EQ(INT{task.header.m_nZero12}, 0);
  EXPECT_EQ(INT{task.header.m_nZero16}, 0);
  EXPECT_EQ(INT{task.header.m_nZero24}, 0);
  EXPECT_EQ(INT{task.header.m_nParamCount}, 3);
  // Each square writes 4 records, then a jump record before the second and the third path.
  ASSERT_EQ(task.lines.size(), 14u);
  EXPECT_EQ(INT{task.header.m_nLineCount}, 14);
  struct Jump {
    size_t at;
    INT dx, dy;
  } jumps[] = {{4, 1001, -2002}, {9, -4, 3003}};
  for (const Jump& j : jumps) {
    const tskfile::LineXY& m = task.lines[j.at];
    EXPECT_EQ(INT{m.m_nSegment}, 0) << j.at;
    EXPECT_EQ(INT{m.m_nParamIndex}, 0) << j.at;
    EXPECT_EQ(INT{m.m_nX}, j.dx) << j.at;
    EXPECT_EQ(INT{m.m_nY}, j.dy) << j.at;
    EXPECT_EQ(int{m.m_byFirst}, 0);
    EXPECT_EQ(int{m.m_byEnd}, 0);
    EXPECT_EQ(int{m.m_byPause}, 1);
    EXPECT_EQ(int{m.m_byZero}, 0);
  }
  // The records after a jump are relative to the first path's start: the second square's corners
  // lie 1 mm right of and above its start.
  EXPECT_NEAR(static_cast<double>(INT{task.lines[5].m_nX}), 2000.5, 0.5);
  EXPECT_EQ(INT{task.lines[5].m_nY}, -2002);
  EXPECT_EQ(INT{task.lines[6].m_nY}, -1002);
  EXPECT_EQ(view.minimised, 0);  // a file of the user's own: no hand-over
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendCommandsTest, OneMultiPassPathWritesNoJumpRecord) {
  AddMultiPass(3, 4, 2);
  ChooseCard(0);
  ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
  Click(4, 4);
  RightClick();
  const DecodedTask task = Decode(Work(0));
  EXPECT_EQ(INT{task.header.m_nParamCount}, 1);
  ASSERT_EQ(task.lines.size(), 4u);
  for (const tskfile::LineXY& m : task.lines) {
    EXPECT_FALSE(m.m_nSegment == 0 && m.m_nParamIndex == 0 && m.m_byPause == 1 && m.m_byFirst == 0);
  }
  // Closed: the last record comes back to the start.
  EXPECT_EQ(INT{task.lines.back().m_nX}, 0);
  EXPECT_EQ(INT{task.lines.back().m_nY}, 0);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// The kind-2 file: the first path's placement point is the reference, every later path starts
// with its lead-in record; a second click takes a taper path off the list.
TEST_F(SendCommandsTest, TaperTaskFileReferenceAndLeadIns) {
  AddTaper(0, 0, 10);
  AddTaper(30, 0, 10);
  ChooseCard(0);
  auto* cmd = Start<CNcCmdSendPath4Axis>();
  ASSERT_NE(cmd, nullptr);
  Click(5, 0);
  Click(35, 0);
  Click(5, 0);  // off the list again
  Click(5, 0);  // and on again, after the second
  EXPECT_EQ(cmd->paths.size(), 2u);
  RightClick();
  const DecodedTask task = Decode(Work(0));
  EXPECT_EQ(INT{task.header.m_nKind}, 2);
  EXPECT_EQ(INT{task.header.m_nParamCount}, 2);
  // Four records a path, one lead-in before the second.
  ASSERT_EQ(task.lines4.size(), 9u);
  EXPECT_EQ(INT{task.header.m_nLineCount}, 9);
  // The reference is the first listed path's placement point (30, 0): the lead-in record ends at
  // the second path's start, 30 mm to the left.
  EXPECT_EQ(INT{task.lines4[4].m_nX}, -30000);
  EXPECT_EQ(INT{task.lines4[4].m_nY}, 0);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendCommandsTest, NothingPickedWritesAndStartsNothing) {
  InstallControllerProgram();
  // SENDCUTTASK: OK ends the command.
  ChooseCard(0);
  auto* cut = Start<CNcCmdSendCutTask>();
  ASSERT_NE(cut, nullptr);
  PanelClick(cut->panel, IDOK);
  EXPECT_FALSE(Running());
  // SENDCUTTASKNTIMES: the right button ends it.
  ChooseCard(0);
  ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
  RightClick();
  EXPECT_FALSE(Running());
  // SENDPATH4AXIS: the right button leaves it waiting for a pick.
  ChooseCard(0);
  ASSERT_NE(Start<CNcCmdSendPath4Axis>(), nullptr);
  RightClick();
  EXPECT_TRUE(Running());
  view.EndCommand();
  EXPECT_FALSE(std::filesystem::exists(Work(0)));
  EXPECT_FALSE(std::filesystem::exists(Linux("Brennic Soft/started.txt")));
  EXPECT_EQ(view.minimised, 0);
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendCommandsTest, ATaskFileThatCannotBeWrittenIsReportedAndNothingIsHandedOver) {
  InstallControllerProgram();
  // The task file's name is taken by a folder.
  std::filesystem::create_directories(Work(0));
  for (const SendCase& c : kSendCases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(SendOne(c.kind, 0));
    EXPECT_EQ(Running(), c.kind == Kind::Path4Axis);  // SENDPATH4AXIS stays for another try
    view.EndCommand();
  }
  EXPECT_EQ(driver->MessageBoxTexts(),
            std::vector<std::string>(3, "\nCreate file error!\nC:\\Brennic Soft\\Work\\CN0.tsk: Is a directory"));
  EXPECT_FALSE(std::filesystem::exists(Linux("Brennic Soft/started.txt")));
  EXPECT_EQ(view.minimised, 0);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendCommandsTest, ASecondSendKeepsThePreviousTaskAsBackupReplacingAnOlderOne) {
  AddMultiPass(0, 0, 10);
  AddMultiPass(0, 20, 5);
  const auto send = [&](double y) {
    ChooseCard(0);
    ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
    Click(1, y);
    RightClick();
  };
  send(0);
  const taskio_test::Bytes first = ReadBytes(Work(0));
  send(20);
  const taskio_test::Bytes second = ReadBytes(Work(0));
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadBytes(Work(0) + ".bak"), first);
  send(0);
  EXPECT_EQ(ReadBytes(Work(0)), first);
  EXPECT_EQ(ReadBytes(Work(0) + ".bak"), second);  // the older backup replaced, never the task lost
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendCommandsTest, ChosenFileOpensItsFolderOnlyWhenItIsAnExistingFolder) {
  std::vector<std::string> opened;
  kes::ShellOpenHook old = kes::SetShellOpenHook([&](const std::string& p) { opened.push_back(p); });
  AddMultiPass(0, 0, 10);
  std::filesystem::create_directories(Linux("jobs"));
  std::ofstream(Linux("plain")).put('x');
  struct Case {
    const char* file;
    bool written;
    bool opens;
  } cases[] = {
      {"C:\\jobs\\a", true, true},
      {"C:\\missing\\a", false, false},  // no such folder: the file cannot be written either
      {"C:\\plain\\a", false, false},    // a file, not a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    opened.clear();
    driver->Push(std::string("%file ") + c.file);
    driver->Push("%click 1017");
    ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
    Click(1, 0);
    RightClick();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
  EXPECT_TRUE(std::filesystem::exists(Linux("jobs/a.tsk")));
  kes::SetShellOpenHook(old);
  EXPECT_EQ(view.minimised, 0);
}

TEST_F(SendCommandsTest, CancellingTheCardDialogEndsBeforeAnyPick) {
  driver->Push("%click 2");
  EXPECT_EQ(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
  driver->Push("%click 2");
  EXPECT_EQ(Start<CNcCmdSendCutTask>(), nullptr);
  EXPECT_EQ(view.keyRouting, 1);  // given back by the ended command
  EXPECT_EQ(view.saved, view.restored);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
}  // namespace send_test
