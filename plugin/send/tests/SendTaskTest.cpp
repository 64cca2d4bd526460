// The plane send command WST from the card dialog to the controller: end to end beside the
// controller simulator, the controller program started when none runs, the pick loop, the save
// choices and the generator settings file of OEM skin 50.
#include <fstream>
#include <sstream>

#include "common/cards/CardStatus.h"
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/SendSteps.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

// The lines of the simulator's report.
struct SimReport {
  int events = -1, kind = -1, params = -1, records = -1, sizeOk = -1;
  struct Rec {
    int segment, param, x, y, first, end, pause;
  };
  std::vector<Rec> recs;
};

SimReport ReadReport(const std::string& path) {
  SimReport r;
  std::ifstream in(path);
  std::string word;
  while (in >> word) {
    if (word == "events") in >> r.events;
    else if (word == "kind") in >> r.kind;
    else if (word == "params") in >> r.params;
    else if (word == "records") in >> r.records;
    else if (word == "size_ok") in >> r.sizeOk;
    else if (word == "rec") {
      SimReport::Rec rec{};
      in >> rec.segment >> rec.param >> rec.x >> rec.y >> rec.first >> rec.end >> rec.pause;
      r.recs.push_back(rec);
    } else {
      std::string rest;
      std::getline(in, rest);
    }
  }
  return r;
}

class SendTaskTest : public SendTest {
 protected:
  // Picks, as typed at the selection prompt, then Enter.
  void Picks(std::initializer_list<const char*> points) {
    for (const char* p : points) driver->Push(p);
    driver->Push("<enter>");
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(Linux(rel)); }
};

TEST_F(SendTaskTest, EndToEndBesideARunningController) {
  InstallCard(5);
  const AcDbObjectId id = AddPath(20.0, 20.0);
  const std::string report = Linux("report5.txt");
  HANDLE sim = StartSimulator(5, Linux("Data/Work/CN5.tsk"), report);
  ASSERT_NE(sim, nullptr);

  driver->Push("%click 204");  // card 5
  Picks({"25,20"});
  {
    CCmdSendTask2 cmd;
    cmd.Run();
    EXPECT_EQ(cmd.m_arrPathId.GetSize(), 1);
  }
  ASSERT_EQ(WaitForSingleObject(sim, 20000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(sim, &code);
  CloseHandle(sim);
  EXPECT_EQ(code, 0u) << ReadText(report);

  EXPECT_TRUE(Exists("Data/Work/CN5.tsk"));
  EXPECT_TRUE(Exists("Data/Work/CN5.ZQA"));
  EXPECT_TRUE(HostMinimised());
  EXPECT_FALSE(IsHighlighted(id));  // the writer let the path go
  EXPECT_NE((m_printed + driver->Output()).find("Handle:"), std::string::npos);
  EXPECT_TRUE(driver->MessageBoxTexts().empty());

  // The controller saw one signal and a task whose records retrace the path's pass.
  const SimReport r = ReadReport(report);
  EXPECT_EQ(r.events, 1);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.params, 1);
  EXPECT_EQ(r.sizeOk, 1);
  ASSERT_EQ(r.records, 2);
  ASSERT_EQ(r.recs.size(), 2u);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
  CAcDbPath* path = static_cast<CAcDbPath*>(obj);
  const CAcDbTrack* track = path->m_listTrack.GetHead();
  for (size_t i = 0; i < r.recs.size(); ++i) {
    AcGePoint2d vertex;
    track->m_oPolyline.getPointAt(static_cast<unsigned>(i + 1), vertex);
    // Records are micrometres from the threading point: each lands on its vertex.
    EXPECT_NEAR(path->m_ptStart.x + r.recs[i].x / 1000.0, vertex.x, 1e-9) << i;
    EXPECT_NEAR(path->m_ptStart.y + r.recs[i].y / 1000.0, vertex.y, 1e-9) << i;
    EXPECT_EQ(r.recs[i].param, 0);
  }
  path->close();
  EXPECT_EQ(r.recs[0].first, 1);
  EXPECT_EQ(r.recs[1].end, 1);
  // The two records together run the pass's length.
  const double run = std::hypot(r.recs[0].x, r.recs[0].y) + std::hypot(r.recs[1].x - r.recs[0].x, r.recs[1].y - r.recs[0].y);
  EXPECT_NEAR(run / 1000.0, 15.0, 1e-9);
}

TEST_F(SendTaskTest, WithoutAControllerTheProgramStartsWithTheCardNumber) {
  InstallCard(6);
  InstallControllerProgram();
  AddPath(20.0, 20.0);
  driver->Push("%click 205");  // card 6
  Picks({"25,20"});
  CCmdSendTask2().Run();
  EXPECT_TRUE(Exists("Data/Work/CN6.tsk"));
  ASSERT_TRUE(WaitForFile(Linux("Brennic Soft/started.txt")));
  EXPECT_EQ(ReadText(Linux("Brennic Soft/started.txt")), "6\n");
  EXPECT_FALSE(HostMinimised());
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
}

TEST_F(SendTaskTest, APathPickedTwiceIsWrittenOnceWithAMessage) {
  InstallCard(2);
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(2));
  AddPath(20.0, 20.0);
  AddPath(50.0, 60.0);
  driver->Push("%click 201");  // card 2
  Picks({"25,20", "30,22", "55,60"});
  CCmdSendTask2 cmd;
  cmd.Run();
  EXPECT_EQ(cmd.m_arrPathId.GetSize(), 2);
  EXPECT_NE((m_printed + driver->Output()).find("该路径已选择"), std::string::npos) << driver->Output();
  EXPECT_TRUE(controller.WaitForTask());
  controller.Close();

  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(ReadBytes(Linux("Data/Work/CN2.tsk")), task, &why)) << why;
  // Jump parameter record and one pass per path; two records per path and one jump.
  EXPECT_EQ(task.params.size(), 3u);
  ASSERT_EQ(task.lines.size(), 5u) << DescribeTask(task);
  EXPECT_EQ(task.lines[2].m_nSegment, -1);
  EXPECT_EQ(task.lines[2].m_nX, 30000);
  EXPECT_EQ(task.lines[2].m_nY, 40000);
}

TEST_F(SendTaskTest, APathWhoseGenerationFailedIsNotSentAndNothingIsStarted) {
  InstallCard(1);
  const AcDbObjectId id = AddPath(20.0, 20.0, false);
  driver->Push("%click 200");
  Picks({"25,20"});
  CCmdSendTask2 cmd;
  cmd.Run();
  EXPECT_EQ(cmd.m_arrPathId.GetSize(), 0);
  EXPECT_FALSE(IsHighlighted(id));
  EXPECT_FALSE(Exists("Data/Work/CN1.tsk"));
  EXPECT_TRUE(driver->MessageBoxTexts().empty());  // no start was tried, so none failed
}

TEST_F(SendTaskTest, EscDuringPickingOrACancelledDialogSendsNothing) {
  InstallCard(1);
  InstallControllerProgram();
  AddPath(20.0, 20.0);
  driver->Push("%click 200");
  driver->Push("25,20");
  driver->Push("<esc>");
  CCmdSendTask2().Run();
  driver->Push("%click 2");
  CCmdSendTask2().Run();
  EXPECT_FALSE(Exists("Data/Work/CN1.tsk"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
}

TEST_F(SendTaskTest, SaveChoicesWriteTheFileAndOpenOnlyAnExistingFolder) {
  std::filesystem::create_directories(Linux("Out"));
  g_pGlobalParam->m_dwOemSkin = 50;
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(1));
  AddPath(20.0, 20.0);
  struct Case {
    int button;
    const char* typed;
    const char* written;  // relative to drive C:, empty when nothing can be written
    bool opened;
  } cases[] = {
      {211, "C:\\Out\\job", "Out/job.tsk", true},
      {212, "C:\\Out\\prog", "Out/prog.3B", true},
      {211, "C:\\Missing\\job", "", false},  // the folder does not exist: nothing to open
  };
  for (const Case& c : cases) {
    m_shellOpened.clear();
    driver->Push(std::string("%file ") + c.typed);
    driver->Push("%click " + std::to_string(c.button));
    Picks({"25,20"});
    CCmdSendTask2().Run();
    if (*c.written) {
      EXPECT_TRUE(Exists(c.written)) << c.typed;
    }
    if (c.opened) {
      ASSERT_EQ(m_shellOpened.size(), 1u) << c.typed;
      EXPECT_EQ(m_shellOpened[0], Linux("Out"));
    } else {
      EXPECT_TRUE(m_shellOpened.empty()) << c.typed;
    }
  }
  // A save choice neither signals the controller nor writes the generator settings.
  controller.Wake();
  EXPECT_FALSE(controller.WaitForTask());
  controller.Close();
  EXPECT_FALSE(Exists("Data/HF3Bit.INI"));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendTaskTest, TheDialogTemplateFollowsTheLanguage) {
  for (auto [language, id] : {std::pair<DWORD, int>{4, 260}, {3, 292}, {2, 260}, {1, 5}}) {
    g_pGlobalParam->m_dwLanguageID = language;
    driver->Push("%expect-dialog " + std::to_string(id));
    driver->Push("%click 2");
    CCmdSendTask2().Run();
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendTaskTest, OemSkin50FilesTheFirstPickedPathsSettingsPerSwitchCode) {
  g_pGlobalParam->m_dwOemSkin = 50;
  InstallCard(4);
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(4));
  const AcDbObjectId a = AddPath(20.0, 20.0);
  const AcDbObjectId b = AddPath(50.0, 60.0);
  int pulse = 11;
  for (AcDbObjectId id : {a, b}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    CAcDbPath* path = static_cast<CAcDbPath*>(obj);
    path->TrackParam(0).m_dwSwitchCode = 2;
    path->TrackParam(0).m_dwPulseWidth = static_cast<DWORD>(pulse);
    path->TrackParam(0).m_doLimitSpeed = 7.9;
    pulse += 11;
    path->close();
  }
  driver->Push("%click 203");  // card 4
  Picks({"25,20", "55,60"});
  CCmdSendTask2().Run();
  controller.Close();
  char value[32] = {};
  GetPrivateProfileString("Type1_SwitchCode2", "m_dwHfPOn", "", value, sizeof value, "C:\\Data\\HF3Bit.INI");
  EXPECT_STREQ(value, "11");
  GetPrivateProfileString("Type1_SwitchCode2", "m_dwHfLimitSpeed", "", value, sizeof value, "C:\\Data\\HF3Bit.INI");
  EXPECT_STREQ(value, "7");
}


// A record of an old drawing holding words beyond a whole number and a speed limit of 1e20: the
// generator settings file gets each held to the largest whole number, never wrapped round.
TEST_F(SendTaskTest, GeneratorSettingsFileHoldsNoWrappedNumber) {
  CTrackParam r;
  r.m_dwSwitchCode = 1;
  r.m_dwPulseWidth = 0xFFFFFFFFu;
  r.m_dwVFSpeed = 0x80000000u;
  r.m_doLimitSpeed = 1e20;
  UpdateHF3BitIni(0, [&](int) -> const CTrackParam& { return r; });
  for (const char* key : {"m_dwHfPOn", "m_dwHfVF", "m_dwHfLimitSpeed"}) {
    char value[32] = {};
    GetPrivateProfileString("Type1_SwitchCode1", key, "", value, sizeof value, "C:\\Data\\HF3Bit.INI");
    EXPECT_STREQ(value, "2147483647") << key;
  }
}
}  // namespace
}  // namespace taskio_test
