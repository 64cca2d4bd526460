// The five-motor send command WST5: the rotary-step dialog between paths, a plane task in which
// every path runs from its own threading point, and the .pa5 file of rotary steps beside it.
#include <sys/stat.h>

#include "common/cards/CardStatus.h"
#include "plugin/send/CmdSendTaskMotor5.h"
#include "plugin/send/DlgMotor5Point.h"
#include "plugin/taskio/Motor5TaskWriter.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

struct Pa5 {
  tagPa5FileHeader head{};
  std::vector<tagPa5StepRecord> steps;
  size_t size = 0;
};

Pa5 ReadPa5(const std::string& linuxPath) {
  const Bytes b = ReadBytes(linuxPath);
  Pa5 out;
  out.size = b.size();
  if (b.size() < sizeof out.head) return out;
  std::memcpy(&out.head, b.data(), sizeof out.head);
  out.steps = RecordsOf<tagPa5StepRecord>(Bytes(b.begin() + sizeof out.head, b.end()));
  return out;
}

class Motor5SendTest : public SendTest {
 protected:
  void Picks(std::initializer_list<const char*> points) {
    for (const char* p : points) driver->Push(p);
    driver->Push("<enter>");
  }
  // The rotary-step dialog answered with its values typed in ("" keeps the preset).
  void Step(const std::string& length, const std::string& speed) {
    driver->Push("%expect-dialog 298");
    if (!length.empty()) driver->Push("%set 391 " + length);
    if (!speed.empty()) driver->Push("%set 392 " + speed);
    driver->Push("%click 1");
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(Linux(rel)); }
};

// Three paths: two dialogs (the first left at its presets), every path's records from its own
// threading point with no move between paths, and the step counter where paths 2 and 3 begin.
TEST_F(Motor5SendTest, ThreePathsTwoRotaryStepsBesideTheTask) {
  InstallCard(2);
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(2));
  AddPath(20.0, 20.0);
  AddPath(50.0, 60.0);
  AddPath(80.0, 30.0);
  driver->Push("%click 201");  // card 2
  driver->Push("25,20");
  driver->Push("55,60");
  Step("", "");
  driver->Push("85,30");
  Step("0.0015", "-0.0015");
  driver->Push("<enter>");
  CCmdSendTaskMotor5 cmd;
  cmd.Run();
  EXPECT_TRUE(controller.WaitForTask());
  controller.Close();
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();

  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(ReadBytes(Linux("Data/Work/CN2.tsk")), task, &why)) << why;
  EXPECT_EQ(INT{task.header.m_nKind}, 1);
  EXPECT_EQ(task.params.size(), 3u);  // no jump record
  EXPECT_NEAR(double{task.header.m_doLength}, 45.0, 1e-9);
  ASSERT_EQ(task.lines.size(), 6u) << DescribeTask(task);
  for (size_t i = 0; i < task.lines.size(); ++i) {
    EXPECT_GE(INT{task.lines[i].m_nSegment}, 0) << i;  // no jump records
    EXPECT_EQ(INT{task.lines[i].m_nX}, 10000) << i;      // each path from its own threading point
    EXPECT_EQ(INT{task.lines[i].m_nY}, i % 2 ? 5000 : 0) << i;
  }
  EXPECT_FALSE(Exists("Data/Work/CN2.ZQA"));

  const Pa5 pa5 = ReadPa5(Linux("Data/Work/CN2.pa5"));
  struct stat st {};
  ASSERT_EQ(::stat(Linux("Data/Work/CN2.tsk").c_str(), &st), 0);
  EXPECT_EQ(int64_t{pa5.head.m_nTaskTime}, static_cast<int64_t>(st.st_mtime));
  EXPECT_EQ(DWORD{pa5.head.m_dwTaskSize}, static_cast<DWORD>(st.st_size));
  ASSERT_EQ(INT{pa5.head.m_nCount}, 2);
  ASSERT_EQ(pa5.steps.size(), 2u);
  EXPECT_EQ(pa5.size, 16u + 32u);
  // A path's pass runs 10 mm along x, then 5 mm along y: 15000 steps; the next path's first
  // record, from its own threading point, lies 5 mm from the last one: 10000 more.
  const INT want[2][3] = {{15000, 5000, 2000}, {25000, 1, -1}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(INT{pa5.steps[k].m_nStep}, want[k][0]) << k;
    EXPECT_EQ(INT{pa5.steps[k].m_nLength}, want[k][1]) << k;
    EXPECT_EQ(INT{pa5.steps[k].m_nSpeed}, want[k][2]) << k;
    EXPECT_EQ(INT{pa5.steps[k].m_nZero}, 0) << k;
  }
}

// One path asks nothing and writes N = 0; a path picked twice is accepted twice (with a dialog).
TEST_F(Motor5SendTest, OnePathNoDialogAndAPathPickedTwice) {
  InstallCard(1);
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(1));
  AddPath(20.0, 20.0);
  driver->Push("%click 200");
  Picks({"25,20"});
  CCmdSendTaskMotor5().Run();
  EXPECT_TRUE(controller.WaitForTask());
  Pa5 pa5 = ReadPa5(Linux("Data/Work/CN1.pa5"));
  EXPECT_EQ(pa5.size, 16u);
  EXPECT_EQ(INT{pa5.head.m_nCount}, 0);

  driver->Push("%click 200");
  driver->Push("25,20");
  driver->Push("25,20");
  Step("", "");
  driver->Push("<enter>");
  CCmdSendTaskMotor5 twice;
  twice.Run();
  EXPECT_TRUE(controller.WaitForTask());
  controller.Close();
  EXPECT_EQ(twice.m_arrPathId.GetSize(), 2);
  pa5 = ReadPa5(Linux("Data/Work/CN1.pa5"));
  EXPECT_EQ(INT{pa5.head.m_nCount}, 1);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Esc and the close box do not close the rotary-step dialog: only OK does.
TEST_F(Motor5SendTest, TheRotaryStepDialogClosesOnlyThroughOk) {
  AddPath(20.0, 20.0);
  driver->Push("%dialog 298");
  driver->Push("%click 2");  // IDCANCEL, as Esc and the close box send it
  driver->Push("%set 391 7.5");
  driver->Push("%click 1");
  CDlgMotor5Point dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_doLength, 7.5);
  EXPECT_DOUBLE_EQ(dlg.m_doSpeed, 2.0);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Nothing picked: nothing moved, nothing written, a message, no controller; the save choice puts
// the .pa5 beside the chosen task file, never under a negative card number.
TEST_F(Motor5SendTest, NothingPickedAndTheSaveChoice) {
  InstallCard(4);
  InstallControllerProgram();
  std::filesystem::create_directories(Linux("Data/Work"));
  WriteText(Linux("Data/Work/CN4.tsk"), "previous");
  AddPath(20.0, 20.0);
  driver->Push("%click 203");
  Picks({});
  CCmdSendTaskMotor5().Run();
  EXPECT_EQ(ReadText(Linux("Data/Work/CN4.tsk")), "previous");
  EXPECT_FALSE(Exists("Data/Work/CN4.tsk.bak"));
  EXPECT_FALSE(Exists("Data/Work/CN4.pa5"));
  EXPECT_NE((m_printed + driver->Output()).find("生成加工文件时,失败!"), std::string::npos);

  std::filesystem::create_directories(Linux("Out"));
  driver->Push("%file C:\\Out\\job");
  driver->Push("%click 211");
  Picks({"25,20"});
  CCmdSendTaskMotor5().Run();
  EXPECT_TRUE(Exists("Out/job.tsk"));
  EXPECT_TRUE(Exists("Out/job.pa5"));
  EXPECT_FALSE(Exists("Data/Work/CN-1.pa5"));
  EXPECT_EQ(m_shellOpened.size(), 1u);

  driver->Push("%file C:\\Out\\prog");
  driver->Push("%click 212");
  Picks({"25,20"});
  CCmdSendTaskMotor5().Run();
  EXPECT_NE(ReadText(Linux("Out/prog.3B")).find("GX   L1"), std::string::npos) << ReadText(Linux("Out/prog.3B"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
}

TEST(Pa5Name, TheTaskNameWithItsExtensionReplaced) {
  EXPECT_EQ(Pa5FileName("C:\\Data\\Work\\CN3.tsk"), CString("C:\\Data\\Work\\CN3.pa5"));
  EXPECT_EQ(Pa5FileName("C:\\Out.d\\job"), CString("C:\\Out.d\\job.pa5"));
}

}  // namespace
}  // namespace taskio_test
