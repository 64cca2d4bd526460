// The taper send command WST4Axis and its kind-2 task writer: taper and plane paths in one task,
// the height plane paths take from the taper paths around them, the jump parameter record, lead-in
// records, paths picked twice, the refused 3B choice and the hand-over to the controller.
#include <fstream>

#include "common/cards/CardStatus.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/send/CmdSendTask4Axis.h"
#include "plugin/taskio/TaperTaskWriter.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

CAcDbPath* NewPlane(double x, double y) { return NewPlanePath(x, y); }

class TaperTaskWriterTest : public TaskIoTest {
 protected:
  void SetUp() override {
    TaskIoTest::SetUp();
    static const bool registered = (CAcDbPath::rxInit(), CAcDbPath4AxisEx::rxInit(), CAcDbPath4AxisNew::rxInit(), true);
    (void)registered;
  }
  void TearDown() override {
    for (AcDbEntity* e : m_owned) delete e;
    TaskIoTest::TearDown();
  }
  template <class T>
  T* Own(T* e) {
    m_owned.push_back(e);
    return e;
  }
  DecodedTask Decode(const std::string& rel) {
    DecodedTask task;
    std::string why;
    EXPECT_TRUE(DecodeTask(ReadBytes(Linux(rel)), task, &why)) << why;
    return task;
  }
  std::vector<AcDbEntity*> m_owned;
};

// A selection as text: "P" a plane path, "T<h>" a taper path of height h, "N<h>" a newer taper
// path; path k lies at (20 k, 10 k).
struct Selection {
  const char* name;
  std::vector<std::string> paths;
  std::vector<double> planeHeights;  // the height each plane path is written at, in order
};

TEST_F(TaperTaskWriterTest, PlanePathsTakeTheHeightOfTheTaperPathsAroundThem) {
  const Selection cases[] = {
      {"plane paths only", {"P", "P"}, {0, 0}},
      {"plane first takes the first taper path's", {"P", "T30", "P", "N40", "P"}, {30, 30, 40}},
      {"after a taper path, that one's", {"T25", "P", "T35", "P"}, {25, 35}},
  };
  for (const Selection& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityPtrArray paths;
    for (size_t k = 0; k < c.paths.size(); ++k) {
      const std::string& s = c.paths[k];
      const double x = 20.0 * k, y = 10.0 * k;
      if (s == "P") paths.Add(Own(NewPlane(x, y)));
      else if (s[0] == 'T') paths.Add(Own(NewTaper<CAcDbPath4AxisEx>(x, y, std::stod(s.substr(1)), 15.5)));
      else paths.Add(Own(NewTaper<CAcDbPath4AxisNew>(x, y, std::stod(s.substr(1)), 12.0)));
    }
    TaperTaskOptions options;
    ASSERT_EQ(WriteTaperTaskFile("C:\\t.tsk", paths, options), eTaskWritten);
    const DecodedTask task = Decode("t.tsk");
    EXPECT_EQ(INT{task.header.m_nKind}, 2);
    EXPECT_EQ(double{task.header.m_doLength}, 0.0);
    // The jump record and one parameter record per path.
    ASSERT_EQ(task.params.size(), c.paths.size() + 1);
    // The first path: 2 records, every later path: its lead-in and 2 records.
    ASSERT_EQ(task.lines4.size(), 2 + 3 * (c.paths.size() - 1)) << DescribeTask(task);
    size_t plane = 0, at = 0;
    for (size_t k = 0; k < c.paths.size(); ++k) {
      SCOPED_TRACE(k);
      const double x = 20.0 * k, y = 10.0 * k;
      if (k > 0) {
        const tskfile::LineXYUV& lead = task.lines4[at];
        EXPECT_EQ(INT{lead.m_nElement}, static_cast<INT>(at));  // numbered by the records before it
        EXPECT_EQ(int{lead.m_byPause}, 1);
        EXPECT_EQ(INT{lead.m_nLowerX}, static_cast<INT>(x * 1000));
        EXPECT_EQ(INT{lead.m_nLowerY}, static_cast<INT>(y * 1000));
        ++at;
      }
      // Both records of the pass land on its vertices, relative to the first threading point.
      for (int i = 0; i < 2; ++i, ++at) {
        const tskfile::LineXYUV& r = task.lines4[at];
        EXPECT_NEAR(INT{r.m_nLowerX} / 1000.0, x + 10.0, 1e-9);
        EXPECT_NEAR(INT{r.m_nLowerY} / 1000.0, y + 5.0 * i, 1e-9);
        if (c.paths[k] == "P") {
          EXPECT_EQ(INT{r.m_nHeight}, static_cast<INT>(c.planeHeights[plane] * 1000));
        }
      }
      if (c.paths[k] == "P") ++plane;
    }
    EXPECT_EQ(INT{task.header.m_nLineCount}, static_cast<INT>(task.lines4.size()));
  }
}

TEST_F(TaperTaskWriterTest, JumpRecordLeadInsAndPathsPickedTwice) {
  CAcDbPath4AxisEx* t = Own(NewTaper<CAcDbPath4AxisEx>(0, 0, 30, 15.5));
  CAcDbPath* p = Own(NewPlane(40, 0));
  struct Case {
    const char* name;
    std::vector<AcDbEntity*> paths;
    BOOL merge;
    size_t params, records;
    std::vector<size_t> leadIns;  // record indices of the lead-in records
  } cases[] = {
      {"one path", {t}, FALSE, 1, 2, {}},
      {"merged", {t, p}, TRUE, 2, 5, {2}},
      {"taper path twice", {t, t}, FALSE, 3, 5, {2}},
      {"plane path twice after a taper path", {t, p, p}, FALSE, 4, 8, {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEntityPtrArray paths;
    for (AcDbEntity* e : c.paths) paths.Add(e);
    TaperTaskOptions options;
    options.bMerge = c.merge;
    options.doJumpSpeed = 500;
    ASSERT_EQ(WriteTaperTaskFile("C:\\t.tsk", paths, options), eTaskWritten);
    const DecodedTask task = Decode("t.tsk");
    ASSERT_EQ(task.params.size(), c.params);
    ASSERT_EQ(task.lines4.size(), c.records);
    const bool jump = c.paths.size() > 1 && !c.merge;
    // The jump parameter record carries the pass label "TB".
    EXPECT_EQ(std::string(task.params[0].m_szName, 2) == "TB", jump);
    for (size_t i : c.leadIns) {
      EXPECT_EQ(INT{task.lines4[i].m_nElement}, static_cast<INT>(i));
      EXPECT_EQ(int{task.lines4[i].m_byPause}, c.merge ? 0 : 1);
    }
    // A path written twice writes the same records twice, after its lead-in.
    if (c.paths.size() == 2 && c.paths[0] == c.paths[1]) {
      EXPECT_EQ(INT{task.lines4[3].m_nLowerX}, INT{task.lines4[0].m_nLowerX});
      EXPECT_EQ(INT{task.lines4[4].m_nLowerY}, INT{task.lines4[1].m_nLowerY});
    }
  }
}

TEST_F(TaperTaskWriterTest, ALeadInThatCannotBeComputedKeepsThePreviousTask) {
  WriteText(Linux("t.tsk"), "previous");
  CEntityPtrArray paths;
  paths.Add(Own(NewPlane(0, 0)));
  paths.Add(Own(NewTaper<CAcDbPath4AxisEx>(20, 0, 0.0, 15.5)));  // no workpiece height
  EXPECT_EQ(WriteTaperTaskFile("C:\\t.tsk", paths, TaperTaskOptions{}), eTaskFileError);
  EXPECT_EQ(ReadText(Linux("t.tsk")), "previous");
  EXPECT_NE(m_printed.find("生成加工文件时,失败!"), std::string::npos);
  // Nothing to write: nothing moves either.
  CEntityPtrArray none;
  none.Add(nullptr);
  EXPECT_EQ(WriteTaperTaskFile("C:\\t.tsk", none, TaperTaskOptions{}), eTaskNothingToWrite);
  EXPECT_EQ(ReadText(Linux("t.tsk")), "previous");
  EXPECT_FALSE(std::filesystem::exists(Linux("t.tsk.bak")));
}

// ---- The command ----

class TaperSendTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    static const bool registered = (CAcDbPath4AxisEx::rxInit(), CAcDbPath4AxisNew::rxInit(), true);
    (void)registered;
  }
  void Picks(std::initializer_list<const char*> points) {
    for (const char* p : points) driver->Push(p);
    driver->Push("<enter>");
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(Linux(rel)); }
};

TEST_F(TaperSendTest, TaperAndPlanePathsGoToTheControllerAsOneTask) {
  InstallCard(3);
  const AcDbObjectId taper = Add(NewTaper<CAcDbPath4AxisEx>(20, 20, 30, 15.5));
  const AcDbObjectId plane = AddPath(50.0, 60.0);
  const std::string report = Linux("report3.txt");
  HANDLE sim = StartSimulator(3, Linux("Data/Work/CN3.tsk"), report);
  ASSERT_NE(sim, nullptr);
  driver->Push("%click 202");  // card 3
  Picks({"25,20", "55,60"});
  {
    CCmdSendTask4Axis cmd;
    cmd.Run();
    EXPECT_EQ(cmd.m_arrPathId.GetSize(), 2);
  }
  ASSERT_EQ(WaitForSingleObject(sim, 20000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(sim, &code);
  CloseHandle(sim);
  EXPECT_EQ(code, 0u) << ReadText(report) << m_printed << driver->Output();
  const std::string text = ReadText(report);
  EXPECT_NE(text.find("kind 2\nparams 3\nrecords 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("size_ok 1"), std::string::npos);
  EXPECT_TRUE(HostMinimised());
  EXPECT_FALSE(IsHighlighted(taper));
  EXPECT_FALSE(IsHighlighted(plane));
  EXPECT_NE((m_printed + driver->Output()).find("Handle:"), std::string::npos);
}

TEST_F(TaperSendTest, WithoutAControllerTheProgramStartsWithTheTaperOption) {
  InstallCard(6);
  InstallControllerProgram();
  Add(NewTaper<CAcDbPath4AxisNew>(20, 20, 30, 15.5));
  driver->Push("%click 205");  // card 6
  Picks({"25,20"});
  CCmdSendTask4Axis().Run();
  EXPECT_TRUE(Exists("Data/Work/CN6.tsk"));
  ASSERT_TRUE(WaitForFile(Linux("Brennic Soft/started.txt")));
  EXPECT_EQ(ReadText(Linux("Brennic Soft/started.txt")), "6\n4\n");
}

// The 3B choice is refused with a message before anything is picked; nothing is written under a
// negative card number and no controller is started.
TEST_F(TaperSendTest, The3BChoiceIsRefused) {
  InstallControllerProgram();
  Add(NewTaper<CAcDbPath4AxisEx>(20, 20, 30, 15.5));
  std::filesystem::create_directories(Linux("Out"));
  driver->Push("%file C:\\Out\\prog");
  driver->Push("%click 212");
  CCmdSendTask4Axis cmd;
  cmd.Run();
  EXPECT_EQ(cmd.m_arrPathId.GetSize(), 0);
  EXPECT_NE((m_printed + driver->Output()).find("锥度轨迹无法生成3B代码！"), std::string::npos);
  for (const char* f : {"Out/prog.3B", "Data/Work/CN-2.tsk", "Data/Work/CN-1.tsk"}) EXPECT_FALSE(Exists(f)) << f;
  EXPECT_TRUE(m_shellOpened.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(TaperSendTest, SaveChoiceWritesTheFileAndLinksNoController) {
  g_pGlobalParam->m_dwOemSkin = 50;
  InstallControllerProgram();
  std::filesystem::create_directories(Linux("Out"));
  Add(NewTaper<CAcDbPath4AxisEx>(20, 20, 30, 15.5));
  driver->Push("%file C:\\Out\\job");
  driver->Push("%click 211");
  Picks({"25,20", "25,20"});
  CCmdSendTask4Axis().Run();
  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(ReadBytes(Linux("Out/job.tsk")), task, &why)) << why;
  EXPECT_EQ(task.lines4.size(), 5u);  // picked twice: written twice
  ASSERT_EQ(m_shellOpened.size(), 1u);
  EXPECT_FALSE(Exists("Data/HF3Bit.INI"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
}

TEST_F(TaperSendTest, EscOrNothingPickedSendsNothing) {
  InstallCard(1);
  InstallControllerProgram();
  Add(NewTaper<CAcDbPath4AxisEx>(20, 20, 30, 15.5));
  driver->Push("%click 200");
  driver->Push("25,20");
  driver->Push("<esc>");
  CCmdSendTask4Axis().Run();
  driver->Push("%click 200");
  Picks({});
  CCmdSendTask4Axis().Run();
  EXPECT_FALSE(Exists("Data/Work/CN1.tsk"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
}

// OEM skin 50: a card send files the taper path's own pass records per switch code.
TEST_F(TaperSendTest, OemSkin50FilesTheTaperPathsPassRecords) {
  g_pGlobalParam->m_dwOemSkin = 50;
  InstallCard(4);
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(4));
  auto* taper = NewTaper<CAcDbPath4AxisNew>(20, 20, 30, 15.5);
  taper->m_GY_oTrackParam[0].m_dwSwitchCode = 3;
  taper->m_GY_oTrackParam[0].m_dwPulseWidth = 23;
  Add(taper);
  driver->Push("%click 203");  // card 4
  Picks({"25,20"});
  CCmdSendTask4Axis().Run();
  EXPECT_TRUE(controller.WaitForTask());
  controller.Close();
  char value[32] = {};
  GetPrivateProfileString("Type1_SwitchCode3", "m_dwHfPOn", "", value, sizeof value, "C:\\Data\\HF3Bit.INI");
  EXPECT_STREQ(value, "23");
}

}  // namespace
}  // namespace taskio_test
