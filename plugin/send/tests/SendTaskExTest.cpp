// The ordered send command ste: the targets and record kinds it writes, the alignment point as
// origin of the three writers, the selection (paths picked twice, planned jump lines, deleted
// paths of a plan, the node points, the order line, the end of the picking) and the usage log.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "common/cards/CardStatus.h"
#include "platform/cad/ed/EdInput.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/send/CmdSendTaskEx.h"
#include "plugin/taskio/TaperTaskWriter.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

class SendTaskExTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    static const bool registered = (CAcDbPath4AxisEx::rxInit(), CAcDbPath4AxisNew::rxInit(), CAcDbDuiDao::rxInit(),
                                    CAcDbPlanLine::rxInit(), true);
    (void)registered;
    m_savedLog = g_pLangStrings->m_strLogFile;
    g_pLangStrings->m_strLogFile = "C:\\Data\\BrennicLog.txt";
    m_savedMid = g_pGlobalParam->m_bTaperVersion_Mid;
    g_pGlobalParam->m_bTaperVersion_Mid = true;
  }
  void TearDown() override {
    g_pLangStrings->m_strLogFile = m_savedLog;
    g_pGlobalParam->m_bTaperVersion_Mid = m_savedMid;
    SendTest::TearDown();
  }
  // The picks, then Enter unless they take every path of the drawing (that ends the picking).
  void Picks(std::initializer_list<const char*> points, bool all = false) {
    for (const char* p : points) driver->Push(p);
    if (!all) driver->Push("<enter>");
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(Linux(rel)); }
  DecodedTask Decode(const std::string& rel) {
    DecodedTask task;
    std::string why;
    EXPECT_TRUE(DecodeTask(ReadBytes(Linux(rel)), task, &why)) << why;
    return task;
  }
  AcDbObjectId AddDuiDao(double x, double y) {
    auto* d = new CAcDbDuiDao;
    d->SetPoint(AcGePoint3d(x, y, 0), 1.0);
    return Add(d);
  }
  // A plane path threaded at (x, y) whose contour starts at (x + 10, y).
  AcDbObjectId AddPlane(double x, double y) {
    CAcDbPath* p = NewPlanePath(x, y);
    p->SetPtCutIn(AcGePoint3d(x + 10, y, 0));
    return Add(p);
  }
  std::string Said() { return m_printed + driver->Output(); }
  static int Counter(const char* key) {
    return static_cast<int>(GetPrivateProfileIntA("Log", key, -1, "C:\\Data\\BrennicLog.txt"));
  }

 private:
  CString m_savedLog;
  bool m_savedMid = true;
};

// Plane paths at (0, 0) and (0, 40), picked on their passes; a taper path at (40, 0).
TEST_F(SendTaskExTest, TargetsDecideTheRecordKindAndTheFiles) {
  InstallControllerProgram();
  InstallCard(3);
  struct Case {
    const char* name;
    const char* button;
    const char* file;  // "%file" answer for the save choices, or null
    bool taper;
    const char* written;
    int kind;
    bool waitPoints;
    const char* started;  // the arguments the controller program was started with, or null
  } cases[] = {
      {"plane paths to card 3", "%click 202", nullptr, false, "Data/Work/CN3.tsk", 1, true, "3\n4\n"},
      {"a taper path more", "%click 202", nullptr, true, "Data/Work/CN3.tsk", 2, false, "3\n4\n"},
      {"plane paths saved as a task", "%click 211", "%file C:\\Out\\saved", false, "Out/saved.tsk", 2, false, nullptr},
      {"the virtual card", "%click 210", nullptr, false, "Data/Work/CN0.tsk", 1, true, "0\n4\n"},
  };
  std::filesystem::create_directories(Linux("Out"));
  AddPlane(0, 0);
  AddPlane(0, 40);
  const AcDbObjectId taper = Add(NewTaper<CAcDbPath4AxisEx>(40, 0, 30, 15.5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Linux("Data/Work"));
    std::filesystem::remove(Linux("Brennic Soft/started.txt"));
    if (c.file) driver->Push(c.file);
    driver->Push(c.button);
    if (c.taper)
      Picks({"5,0", "5,40", "45,0"}, true);
    else
      Picks({"5,0", "5,40"});
    CCmdSendTaskEx().Run();
    ASSERT_TRUE(Exists(c.written));
    const DecodedTask task = Decode(c.written);
    EXPECT_EQ(INT{task.header.m_nKind}, c.kind);
    const std::string wait = std::string(c.written).substr(0, std::strlen(c.written) - 3) + "ZQA";
    EXPECT_EQ(Exists(wait), c.waitPoints);
    EXPECT_FALSE(IsHighlighted(taper));
    // No controller serves the card, so its program is started with the taper option; the case
    // waits for it, so that a late start cannot answer for the next case.
    if (c.started) {
      ASSERT_TRUE(WaitForFile(Linux("Brennic Soft/started.txt")));
      EXPECT_EQ(ReadText(Linux("Brennic Soft/started.txt")), c.started);
    }
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendTaskExTest, ThreeBForTaperPathsIsRefusedAndAFailedStartIsNoSuccess) {
  std::filesystem::create_directories(Linux("Out"));
  AddPlane(0, 0);
  Add(NewTaper<CAcDbPath4AxisEx>(40, 0, 30, 15.5));
  driver->Push("%file C:\\Out\\prog");
  driver->Push("%click 212");
  Picks({"5,0", "45,0"}, true);
  CCmdSendTaskEx().Run();
  EXPECT_FALSE(Exists("Out/prog.3B"));
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "\n锥度轨迹无法生成3B代码！");
  // No controller program: the start fails, the run is logged as left, not as done.
  InstallCard(1);
  driver->Push("%click 200");  // card 1
  Picks({"5,0"});
  CCmdSendTaskEx().Run();
  EXPECT_TRUE(Exists("Data/Work/CN1.tsk")) << Said() << driver->LogText();
  ASSERT_EQ(driver->MessageBoxTexts().size(), 2u);
  EXPECT_NE(driver->MessageBoxTexts()[1].find("启动Brennic控制程序失败!"), std::string::npos);
  EXPECT_EQ(Counter("失败或退出次数:"), 1);
  EXPECT_EQ(Counter("成功次数:"), 0);
  EXPECT_EQ(Counter("新·发送加工任务:"), 1);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// With an alignment point at (-20, -10) every writer starts there: kind 1 with a jump to the
// first threading point, kind 2 with a lead-in, 3B with a jump and no pause line before it.
TEST_F(SendTaskExTest, TheAlignmentPointIsTheOriginOfEveryWriter) {
  std::filesystem::create_directories(Linux("Out"));
  AddPlane(0, 0);
  AddPlane(0, 40);
  AddDuiDao(-20, -10);
  struct Case {
    const char* button;
    const char* file;
    const char* written;
  } cases[] = {
      {"%click 211", "%file C:\\Out\\k2", "Out/k2.tsk"},
      {"%click 212", "%file C:\\Out\\p", "Out/p.3B"},
  };
  for (const Case& c : cases) {
    driver->Push(c.file);
    driver->Push(c.button);
    Picks({"-20,-10", "5,0", "5,40"}, true);
    CCmdSendTaskEx cmd;
    cmd.Run();
    EXPECT_TRUE(cmd.m_bDuiDao);
    ASSERT_TRUE(Exists(c.written)) << c.written << Said();
  }
  const DecodedTask k2 = Decode("Out/k2.tsk");
  ASSERT_FALSE(k2.lines4.empty());
  // The lead-in ends at the first threading point, 20 mm right and 10 mm up of the origin.
  EXPECT_EQ(INT{k2.lines4[0].m_nLowerX}, 20000);
  EXPECT_EQ(INT{k2.lines4[0].m_nLowerY}, 10000);
  const std::string text = ReadText(Linux("Out/p.3B"));
  EXPECT_NE(text.find("N   1: B  20000 B  10000 B  20000 GX   L1 ;    20.000 ,     10.000"), std::string::npos)
      << text;
  // Each jump line is followed by a pause line and none is preceded by one: no two pauses meet.
  std::istringstream lines(text);
  std::string line, previous;
  int jumps = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool pause = line.size() >= 3 && line.compare(line.size() - 3, 3, ": D") == 0;
    if (pause && previous.size() >= 3 && previous.compare(previous.size() - 3, 3, ": D") == 0) ADD_FAILURE() << text;
    previous = line;
    jumps += pause;
  }
  EXPECT_EQ(jumps, 2);  // one after the jump to each of the two paths
  // Kind 1 to a card: the first record is the jump from the alignment point.
  InstallControllerProgram();
  InstallCard(1);
  driver->Push("%click 200");
  Picks({"-20,-10", "5,0", "5,40"}, true);
  CCmdSendTaskEx().Run();
  const DecodedTask k1 = Decode("Data/Work/CN1.tsk");
  ASSERT_FALSE(k1.lines.empty());
  EXPECT_EQ(INT{k1.lines[0].m_nSegment}, -1);
  EXPECT_EQ(INT{k1.lines[0].m_nX}, 20000);
  EXPECT_EQ(INT{k1.lines[0].m_nY}, 10000);
  EXPECT_NE(Said().find("\n成功选择了对刀点!"), std::string::npos);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Paths A (0, 0), B (0, 40), C (0, 80) and a plan line C, A, B: A picked twice, then the plan
// (the order it makes is a row of the selection sequences below). The run tells of the path
// picked again and ends the picking by itself once every path is taken.
TEST_F(SendTaskExTest, TheRunTellsOfPathsPickedAgainAndEndsWhenAllAreTaken) {
  AddPlane(0, 0);
  AddPlane(0, 40);
  AddPlane(0, 80);
  auto* plan = new CAcDbPlanLine;
  const tagPlanJump jumps[] = {{0, 80, 10, 80, 1}, {0, 0, 10, 0, 1}, {0, 40, 10, 40, 1}};
  plan->SetFromJumpList(jumps, 3);
  Add(plan);
  driver->Push("%click 210");
  Picks({"5,0", "5,0", "0,60"}, true);
  CCmdSendTaskEx cmd;
  InstallControllerProgram();
  cmd.Run();
  EXPECT_NE(Said().find("重复选择了 1 个轨迹, 已经略去!"), std::string::npos) << Said();
  EXPECT_NE(Said().find("已经选择了 0 个轨迹, 共计 1 个轨迹!"), std::string::npos) << Said();
  EXPECT_NE(Said().find("\n所有轨迹都已经被选择!"), std::string::npos) << Said();
  EXPECT_EQ(cmd.m_arrSelectedId.GetSize(), 3);
  EXPECT_FALSE(cmd.m_bRegen);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Plan records take the first path in drawing order whose threading point and cut start lie
// within 0.001 of theirs, also across a grid cell's border and round zero; a record 0.0012 off
// finds none.
TEST_F(SendTaskExTest, PlanRecordsTakeTheFirstPathWithinTheTolerance) {
  const AcDbObjectId b = AddPlane(0.0009, 0);
  AddPlane(0, 0);  // named by the same record, later in the drawing
  const AcDbObjectId c = AddPlane(0.0021, 40), d = AddPlane(-0.0005, 80);
  AddPlane(0, 120);
  auto* plan = new CAcDbPlanLine;
  const tagPlanJump jumps[] = {{0.0019, 40, 10.0019, 40, 1},
                               {0, 0, 10, 0, 1},
                               {0.0004, 80, 10.0004, 80, 1},
                               {0.0012, 120, 10.0012, 120, 1}};
  plan->SetFromJumpList(jumps, 4);
  Add(plan);
  Picks({"0.001,20"});
  CCmdSendTaskEx cmd;
  EXPECT_TRUE(cmd.PickEntities());
  ASSERT_EQ(cmd.m_arrSelectedId.GetSize(), 3) << Said();
  EXPECT_EQ(cmd.m_arrSelectedId[0], c);
  EXPECT_EQ(cmd.m_arrSelectedId[1], b);
  EXPECT_EQ(cmd.m_arrSelectedId[2], d);
  EXPECT_NE(Said().find("\n本计划跳步线的 ( 0.0012, 120.0000 )处没有搜索到相应的平面轨迹"), std::string::npos) << Said();
  EXPECT_TRUE(cmd.m_bRegen);
  cmd.DropOrderLine();
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendTaskExTest, APlanRecordOfADeletedPathIsReportedAndRemoved) {
  InstallControllerProgram();
  AddPlane(0, 0);
  AddPlane(0, 80);
  AddPlane(100, 100);  // left unpicked, so the picking goes on to Enter
  auto* plan = new CAcDbPlanLine;
  // The record of a deleted path, one of the wrong kind, and a path named twice (taken once).
  const tagPlanJump jumps[] = {
      {0, 0, 10, 0, 1}, {0, 40, 10, 40, 1}, {0, 80, 10, 80, 3}, {0, 80, 10, 80, 1}, {0, 0, 10, 0, 1}};
  plan->SetFromJumpList(jumps, 5);
  const AcDbObjectId planId = Add(plan);
  driver->Push("%click 210");
  Picks({"0,20"});
  CCmdSendTaskEx cmd;
  cmd.Run();
  EXPECT_NE(Said().find("\n本计划跳步线的 ( 0.0000, 40.0000 )处没有搜索到相应的平面轨迹"), std::string::npos) << Said();
  EXPECT_NE(Said().find("\n本计划跳步线的 ( 0.0000, 80.0000 )处没有搜索到相应的锥度轨迹"), std::string::npos);
  EXPECT_EQ(cmd.m_arrSelectedId.GetSize(), 2);
  EXPECT_TRUE(cmd.m_bRegen);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, planId, AcDb::kForRead), Acad::eOk);
  const auto* kept = static_cast<CAcDbPlanLine*>(ent);
  EXPECT_EQ(kept->m_listStartPoint.GetCount(), 3);
  EXPECT_EQ(kept->m_listEndPoint.GetCount(), 3);
  EXPECT_EQ(kept->m_listValue.GetCount(), 3);
  ent->close();
  // The drawing is regenerated once the task has gone.
  const std::vector<std::string> posted = kes::ed::TakeQueuedHostInput();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].rfind("_regenall", 0), 0u) << posted[0];
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Sequences of selections, each a single pick of a path or a plan line: the selected ids in
// their order, the order nodes and paths kept in step with them, and the duplicates reported per
// selection. A plan line takes its paths in plan order, moving those picked before to its place
// (a path it names twice goes in once); a path picked again is a duplicate.
TEST_F(SendTaskExTest, SelectionSequencesKeepTheOrderAndCountDuplicates) {
  const AcDbObjectId a = AddPlane(0, 0), b = AddPlane(0, 40), c = AddPlane(0, 80), d = AddPlane(100, 0),
                     f = AddPlane(200, 100);
  AddPlane(300, 300);  // never picked, so each sequence ends with Enter
  auto addPlan = [this](std::initializer_list<tagPlanJump> jumps) {
    auto* plan = new CAcDbPlanLine;
    plan->SetFromJumpList(jumps.begin(), static_cast<int>(jumps.size()));
    Add(plan);
  };
  addPlan({{0, 80, 10, 80, 1}, {0, 0, 10, 0, 1}, {0, 40, 10, 40, 1}});          // P: C A B, picked at 0,60
  addPlan({{100, 0, 110, 0, 1}, {0, 40, 10, 40, 1}});                          // Q: D B, picked at 50,20
  addPlan({{200, 100, 210, 100, 1}, {100, 0, 110, 0, 1}, {200, 100, 210, 100, 1}});  // R: F D F, at 150,50
  const char *A = "5,0", *B = "5,40", *D = "109,0", *F = "209,100", *P = "0,60", *Q = "50,20", *R = "150,50";
  struct Case {
    std::vector<const char*> picks;
    std::vector<AcDbObjectId> selected;
    std::vector<int> duplicates;  // as reported, one entry per selection that had any
  } cases[] = {
      {{A, A}, {a}, {1}},
      {{A, A, P}, {c, a, b}, {1}},
      {{D, A, P}, {d, c, a, b}, {}},
      {{P, A}, {c, a, b}, {1}},
      {{B, P, B, Q}, {c, a, d, b}, {1}},
      {{D, R}, {f, d}, {}},
      {{R, D, F}, {f, d}, {1, 1}},
      {{A, P, Q, R}, {c, a, b, f, d}, {}},
  };
  for (size_t row = 0; row < std::size(cases); ++row) {
    const Case& t = cases[row];
    SCOPED_TRACE(row);
    m_printed.clear();
    const size_t shown = driver->Output().size();
    for (const char* p : t.picks) driver->Push(p);
    driver->Push("<enter>");
    CCmdSendTaskEx cmd;
    EXPECT_TRUE(cmd.PickEntities());
    cmd.DropOrderLine();
    std::vector<AcDbObjectId> got;
    for (INT_PTR k = 0; k < cmd.m_arrSelectedId.GetSize(); ++k) got.push_back(cmd.m_arrSelectedId[k]);
    EXPECT_EQ(got, t.selected);
    ASSERT_EQ(cmd.m_listNode.GetCount(), cmd.m_arrSelectedId.GetSize());
    ASSERT_EQ(cmd.m_listSelected.GetCount(), cmd.m_arrSelectedId.GetSize());
    INT k = 0;
    POSITION ps = cmd.m_listSelected.GetHeadPosition();
    for (POSITION pn = cmd.m_listNode.GetHeadPosition(); pn != nullptr; ++k) {
      const CSortNode* node = cmd.m_listNode.GetNext(pn);
      EXPECT_EQ(node->m_nIndex, k);
      EXPECT_EQ(node->m_idObject, cmd.m_arrSelectedId[k]);
      EXPECT_EQ(cmd.m_listSelected.GetNext(ps)->objectId(), cmd.m_arrSelectedId[k]);
    }
    std::vector<int> duplicates;
    const std::string said = m_printed + driver->Output().substr(shown), key = "重复选择了 ";
    for (size_t at = said.find(key); at != std::string::npos; at = said.find(key, at + 1))
      duplicates.push_back(std::atoi(said.c_str() + at + key.size()));
    EXPECT_EQ(duplicates, t.duplicates) << said;
    EXPECT_FALSE(cmd.m_bRegen);
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendTaskExTest, NodePointsAndTheOrderLine) {
  AddPlane(0.00005, 3.0);
  AddPlane(0, 40);
  AddPlane(0, 80);
  AddPlane(100, 100);
  CCmdSendTaskEx cmd;
  auto orderLines = [this] {
    int lines = 0;
    AcDbBlockTable* table = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      lines += e->isA() == AcDbPolyline::desc() && !e->isErased();
      e->close();
    }
    delete it;
    space->close();
    table->close();
    return lines;
  };
  driver->Push("5,3");
  driver->Push("5,40");
  driver->Push("5,80");
  driver->Push("<enter>");
  ASSERT_TRUE(cmd.SelectPaths());
  ASSERT_EQ(cmd.m_listNode.GetCount(), 3);
  const CSortNode* first = cmd.m_listNode.GetHead();
  EXPECT_EQ(first->m_doX, 0.0);
  EXPECT_EQ(first->m_doY, 3.0);
  EXPECT_EQ(first->m_nKind, 1);
  EXPECT_EQ(first->m_doX2, 10.00005);
  // The order line was drawn from the third path on and is gone after the picking.
  EXPECT_EQ(cmd.m_pStartNode, cmd.m_listNode.GetHead());
  EXPECT_EQ(cmd.m_pEndNode, cmd.m_listNode.GetTail());
  EXPECT_EQ(orderLines(), 0);
  SortNodeList two;
  two.AddTail(cmd.m_listNode.GetHead());
  two.AddTail(cmd.m_listNode.GetTail());
  cmd.ShowOrderLine(two);
  EXPECT_EQ(orderLines(), 0);
  cmd.ShowOrderLine(cmd.m_listNode);
  EXPECT_EQ(orderLines(), 1);
  cmd.ShowOrderLine(cmd.m_listNode);  // replaced, not added
  EXPECT_EQ(orderLines(), 1);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// With the taper-version key off, a selection with taper paths asks for the taper parameters
// and writes them into every taper path and its passes; plane paths alone are not asked about;
// a cancelled dialog sends nothing.
TEST_F(SendTaskExTest, TaperParametersGoIntoTheTaperPathsWhenTheKeyIsOff) {
  g_pGlobalParam->m_bTaperVersion_Mid = false;
  std::filesystem::create_directories(Linux("Out"));
  AddPlane(0, 0);
  const AcDbObjectId taper = Add(NewTaper<CAcDbPath4AxisEx>(40, 0, 30, 5));
  // Plane paths only: straight to the file.
  driver->Push("%file C:\\Out\\plane");
  driver->Push("%click 211");
  Picks({"5,0"});
  CCmdSendTaskEx().Run();
  EXPECT_TRUE(Exists("Out/plane.tsk"));
  // Cancelled: nothing written.
  driver->Push("%file C:\\Out\\none");
  driver->Push("%click 211");
  Picks({"5,0", "45,0"}, true);
  driver->Push("%click 2");
  CCmdSendTaskEx().Run();
  EXPECT_FALSE(Exists("Out/none.tsk"));
  // Values given: into the path and its pass; the workpiece height stays.
  driver->Push("%file C:\\Out\\both");
  driver->Push("%click 211");
  Picks({"5,0", "45,0"}, true);
  driver->Push("%check 213");
  driver->Push("%select 1014 1");
  driver->Push("%set 366 250");
  driver->Push("%set 367 60");
  driver->Push("%set 1002 20");
  driver->Push("%click 1");
  CCmdSendTaskEx().Run();
  EXPECT_TRUE(Exists("Out/both.tsk"));
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, taper, AcDb::kForRead), Acad::eOk);
  const auto* p = static_cast<CAcDbPath4AxisEx*>(ent);
  EXPECT_EQ(p->m_zd_doH1, 250.0);
  EXPECT_EQ(p->m_zd_doH2, 60.0);
  EXPECT_EQ(p->m_zd_doR1, 20.0);
  EXPECT_EQ(p->m_zd_doR2, 20.0);
  EXPECT_EQ(p->m_zd_nMachineType, 1);
  EXPECT_EQ(p->m_zd_doh, 30.0);
  const CAcDbTrack4Axis* pass = p->m_listTrack.GetHead();
  EXPECT_EQ(pass->m_doH1, 250.0);
  EXPECT_EQ(pass->m_doR2, 20.0);
  EXPECT_EQ(pass->m_nMachineType, 1);
  ent->close();
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// A plane path whose threading and start points lie within 0.0005 of a taper path's is dropped
// from the selection when the user agrees; "no" keeps the selection (only its highlight goes).
TEST_F(SendTaskExTest, APlanePathOnATaperPathIsDroppedWhenTheUserAgrees) {
  for (const char* answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    CAcDbPath* p = NewPlanePath(20.0003, 20);
    p->SetPtCutIn(AcGePoint3d(0, 0.0004, 0));  // the taper path below has no contour: (0, 0)
    const AcDbObjectId plane = Add(p);
    const AcDbObjectId taper = Add(NewTaper<CAcDbPath4AxisEx>(20, 20, 30, 15.5));
    const AcDbObjectId other = AddPlane(0, 50);
    CCmdSendTaskEx cmd;
    for (AcDbObjectId id : {other, plane, taper}) cmd.AddPickedPath(id);
    driver->Push(std::string("%answer ") + answer);
    cmd.RemoveCoincidentPlanePaths(cmd.m_listNode);
    ASSERT_FALSE(driver->MessageBoxTexts().empty());
    EXPECT_EQ(driver->MessageBoxTexts().back(), "有 1 个平面轨迹的穿丝点与锥度轨迹重合！\n\n是否需要去除这 1 个二维轨迹? ");
    EXPECT_FALSE(IsHighlighted(plane));
    const bool dropped = std::string(answer) == "yes";
    ASSERT_EQ(cmd.m_arrSelectedId.GetSize(), dropped ? 2 : 3);
    ASSERT_EQ(cmd.m_listNode.GetCount(), dropped ? 2 : 3);
    EXPECT_EQ(cmd.m_listSelected.GetCount(), dropped ? 2 : 3);
    EXPECT_EQ(cmd.m_arrSelectedId[dropped ? 1 : 2], taper);
    EXPECT_EQ(cmd.m_listNode.GetTail()->m_nIndex, dropped ? 1 : 2);
    EXPECT_EQ(cmd.m_listNode.GetTail()->m_idObject, taper);
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// A first newer taper path of different contours gets its lead-in only when its upper
// threading point lies over 0.001 from the lower one and its start is not slanted.
TEST_F(SendTaskExTest, AFirstOffsetStartIsLedInUnlessSlanted) {
  struct Case {
    double upperDx;
    bool slanted;
    size_t records;
  } cases[] = {{0.0009, false, 2}, {0.0011, false, 3}, {0.5, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upperDx);
    CAcDbPath4AxisNew* p = NewTaper<CAcDbPath4AxisNew>(20, 20, 30, 5);
    p->m_nTaperType = kTaperDifferentContour;
    p->m_ptStartUpper.set(20 + c.upperDx, 20);
    p->m_bSlantStart = c.slanted;
    CEntityPtrArray paths;
    paths.Add(p);
    TaperTaskOptions options;
    options.bJumpRecord = false;
    options.bLeadInOffsetStart = true;
    ASSERT_EQ(WriteTaperTaskFile("C:\\k5.tsk", paths, options), eTaskWritten);
    EXPECT_EQ(Decode("k5.tsk").lines4.size(), c.records);
    delete p;
  }
}

// ---------------------------------------------------------------- cutting order

class SendTaskExOrderTest : public SendTaskExTest {
 protected:
  // Plane paths threaded at the points, picked into the command in this order.
  std::vector<AcDbObjectId> Pick(CCmdSendTaskEx& cmd, const std::vector<AcGePoint2d>& at) {
    std::vector<AcDbObjectId> ids;
    for (const AcGePoint2d& p : at) ids.push_back(AddPlane(p.x, p.y));
    for (AcDbObjectId id : ids) cmd.AddPickedPath(id);
    return ids;
  }
  // The selection's threading points in send order.
  static std::vector<AcGePoint2d> Order(CCmdSendTaskEx& cmd) {
    std::vector<AcGePoint2d> out;
    for (INT_PTR k = 0; k < cmd.m_arrSelectedId.GetSize(); ++k) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, cmd.m_arrSelectedId[k], AcDb::kForRead) != Acad::eOk) continue;
      const AcGePoint3d p = static_cast<CAcDbPath*>(e)->m_ptStart;
      out.emplace_back(p.x, p.y);
      e->close();
    }
    return out;
  }
  static int StoredType() {
    return static_cast<int>(GetPrivateProfileInt("SendTaskEx", "m_nType_ArraySort", -1, GetVoskArxIniPath()));
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // No order line, no labels left in the drawing, every id once and the nodes freed.
  void ExpectCleanEnd(CCmdSendTaskEx& cmd, size_t paths) {
    EXPECT_TRUE(cmd.m_idOrderLine.isNull());
    EXPECT_TRUE(cmd.m_idLabelS.isNull());
    EXPECT_TRUE(cmd.m_idLabelE.isNull());
    EXPECT_TRUE(cmd.m_listNode.IsEmpty());
    EXPECT_EQ(static_cast<size_t>(cmd.m_arrSelectedId.GetSize()), paths);
    EXPECT_EQ(static_cast<size_t>(cmd.m_listSelected.GetCount()), paths);
    std::set<AcDbObjectId> once(cmd.m_arrSelectedId.GetData(), cmd.m_arrSelectedId.GetData() + cmd.m_arrSelectedId.GetSize());
    EXPECT_EQ(once.size(), paths);
  }
};

// Irregular layouts: three paths keep their order, four run the procedure (Enter takes the plan).
TEST_F(SendTaskExOrderTest, FewPathsKeepTheirOrderMoreRunThePlanner) {
  const std::vector<AcGePoint2d> irregular = {{0, 0}, {200, 13}, {7, 90}, {130, 170}};
  for (size_t n : {size_t{3}, size_t{4}}) {
    SCOPED_TRACE(n);
    CCmdSendTaskEx cmd;
    const std::vector<AcGePoint2d> at(irregular.begin(), irregular.begin() + static_cast<long>(n));
    Pick(cmd, at);
    if (n == 4) driver->Push("<enter>");
    const size_t before = Said().size();
    ASSERT_TRUE(cmd.SetCuttingOrder());
    const std::string said = Said().substr(before);
    EXPECT_EQ(said.find("\n数量少于优化的最小数量, 未进行路径优化") != std::string::npos, n == 3) << said;
    EXPECT_EQ(said.find("\n系统已经自动进入不规则路径设置选项: ") != std::string::npos, n == 4) << said;
    EXPECT_EQ(said.find("\n已经成功按不规则顺序重新调整加工顺序!") != std::string::npos, n == 4) << said;
    if (n == 3) {
      EXPECT_EQ(Order(cmd), at);
      EXPECT_EQ(cmd.m_listNode.GetCount(), 3);
    } else {
      ExpectCleanEnd(cmd, 4);
    }
  }
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// A 3 x 3 grid goes to the array dialog without a question; the type picked by its picture is
// stored and offered the next time; Cancel keeps the stored type and still sorts.
TEST_F(SendTaskExOrderTest, AGridIsSortedByTheChosenArrayOrder) {
  std::vector<AcGePoint2d> grid;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid.emplace_back(c * 50.0, r * 50.0);
  struct Case {
    std::vector<std::string> answers;
    int offered;  // the type the dialog shows on opening
    AcGePoint2d first;
  } cases[] = {
      // Type 2: rows from the upper right.
      {{"%click 250", "%click 1"}, 0, {100, 100}},
      {{"%click 2"}, 2, {100, 100}},
      // Type 5: rows from the lower left.
      {{"%click 353", "%click 1"}, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    CCmdSendTaskEx cmd;
    Pick(cmd, grid);
    int offered = -1;
    driver->OnDialog([&offered](kes::ui::DialogAccess& dlg) {
      EXPECT_EQ(dlg.TemplateId(), 267u);
      EXPECT_EQ(dlg.Caption(), "规则排序加工顺序选择");
      for (const kes::ui::ControlInfo& ctl : dlg.Controls())
        if (ctl.kind == "radio" && ctl.value == "checked") {
          const int ids[] = {349, 350, 351, 239, 352, 353, 354, 355};
          for (int k = 0; k < 8; ++k)
            if (ids[k] == ctl.id) offered = k;
        }
    });
    for (const std::string& a : c.answers) driver->Push(a);
    ASSERT_TRUE(cmd.SetCuttingOrder());
    EXPECT_EQ(offered, c.offered);
    const std::vector<AcGePoint2d> order = Order(cmd);
    ASSERT_EQ(order.size(), 9u);
    EXPECT_EQ(order.front(), c.first);
    // A snake order: consecutive paths are neighbours of the grid.
    for (size_t k = 1; k < order.size(); ++k) EXPECT_NEAR(order[k].distanceTo(order[k - 1]), 50.0, 1e-9);
    ExpectCleanEnd(cmd, 9);
  }
  EXPECT_EQ(StoredType(), 5);
  EXPECT_NE(Said().find("\n已经成功按规则顺序重新调整加工顺序!"), std::string::npos);
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// The procedure on four irregular paths A (0, 0), B (200, 13), C (7, 90), D (130, 170): keywords,
// a start, an end, a chain of one member (dropped) and a chain B-C.
TEST_F(SendTaskExOrderTest, TheInteractiveProcedureHonoursStartEndAndChains) {
  CCmdSendTaskEx cmd;
  const std::vector<AcDbObjectId> ids = Pick(cmd, {{0, 0}, {200, 13}, {7, 90}, {130, 170}});
  const char* script[] = {
      "x",                                  // not a keyword: the invalid-input prompt
      "e", "  start ",                      // mode 2, then back to 1
      "135,170", "135,170", "500,500",      // D is the start; again; a miss
      "e", "5,0",                           // A is the end
      "n", "205,13", "205,13", "<enter>",   // a chain of B alone (B twice)
      "n", "205,13", "600,0", "12,90", "<enter>",  // the chain B, C
      "<enter>",
  };
  for (const char* line : script) driver->Push(line);
  ASSERT_TRUE(cmd.SetCuttingOrder());
  const std::string said = Said();
  for (const char* text : {"\n提示: 系统已经自动生成优化路劲:", "\n提示: 成功设置起始轨迹!", "\n提示: 所选轨迹是起始轨迹,请重新选择!",
                           "\n提示: 选择起始轨迹失败，请重新选择!", "\n提示: 成功设置终止轨迹!",
                           "\n当前轨迹已经设置过相邻轨迹,请另外选择！", "\n相邻轨迹数量不能少于2个！",
                           "\n相邻轨迹链的轨迹数量不能少于2个!", "\n选择轨迹失败！请重新选择", "\n提示: 成功设置相邻轨迹链!",
                           "\n[优化路径] 设置终止轨迹 <设置起始轨迹(S)/ 设置相邻轨迹(N)/ 完成(Enter)> :",
                           "\n[优化路径] 设置相邻轨迹 <设置起始轨迹(S)/ 设置终止轨迹(E)/ 完成(Enter)> :",
                           "\n请选择相邻轨迹链: 第 2 个轨迹 <完成并返回(Enter)> :"})
    EXPECT_NE(said.find(text), std::string::npos) << text;
  // The miss in the second chain asks for its second member again.
  EXPECT_EQ(Count(said, "\n请选择相邻轨迹链: 第 3 个轨迹 <完成并返回(Enter)> :"), 1u) << said;
  // The prompt after "x" is the invalid-input text.
  const std::vector<std::string>& prompts = driver->Prompts();
  ASSERT_GE(prompts.size(), 2u);
  EXPECT_EQ(prompts[1], "\n*无效的输入*");
  EXPECT_EQ(cmd.m_nChainCount, 1);
  EXPECT_EQ(cmd.m_nOrderMode, 1);
  ASSERT_EQ(cmd.m_arrSelectedId.GetSize(), 4);
  const AcDbObjectId want[] = {ids[3], ids[1], ids[2], ids[0]};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(cmd.m_arrSelectedId[k], want[k]) << k;
  ExpectCleanEnd(cmd, 4);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Cancel at the prompt or inside a chain ends the order setting (and the command) with the
// order line and labels gone.
TEST_F(SendTaskExOrderTest, CancelEndsTheOrderSetting) {
  for (std::vector<std::string> script : {std::vector<std::string>{"<esc>"},
                                          std::vector<std::string>{"n", "5,0", "<esc>"}}) {
    CCmdSendTaskEx cmd;
    Pick(cmd, {{0, 0}, {200, 13}, {7, 90}, {130, 170}});
    for (const std::string& line : script) driver->Push(line);
    EXPECT_FALSE(cmd.SetCuttingOrder());
    EXPECT_TRUE(cmd.m_idOrderLine.isNull());
    EXPECT_TRUE(cmd.m_idLabelS.isNull());
    EXPECT_TRUE(cmd.m_idLabelE.isNull());
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// A plane path on a taper path, dropped by the check inside the first planner run: the start, the
// chain and the planner runs after it work on the surviving nodes.
TEST_F(SendTaskExOrderTest, APlanePathDroppedInsideThePlannerLeavesTheProcedureSound) {
  CCmdSendTaskEx cmd;
  const std::vector<AcDbObjectId> ids = Pick(cmd, {{0, 0}, {200, 13}, {7, 90}});
  CAcDbPath* p = NewPlanePath(130.0003, 170);
  p->SetPtCutIn(AcGePoint3d(0, 0.0004, 0));
  const AcDbObjectId plane = Add(p);
  const AcDbObjectId taper = Add(NewTaper<CAcDbPath4AxisEx>(130, 170, 30, 15.5));
  cmd.AddPickedPath(plane);
  cmd.AddPickedPath(taper);
  for (const char* line : {"%answer yes", "205,13", "n", "5,0", "12,90", "<enter>", "<enter>"}) driver->Push(line);
  ASSERT_TRUE(cmd.SetCuttingOrder());
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "有 1 个平面轨迹的穿丝点与锥度轨迹重合！\n\n是否需要去除这 1 个二维轨迹? ");
  ASSERT_EQ(cmd.m_arrSelectedId.GetSize(), 4);
  EXPECT_EQ(cmd.m_arrSelectedId[0], ids[1]);
  for (INT_PTR k = 0; k < 4; ++k) EXPECT_NE(cmd.m_arrSelectedId[k], plane);
  // A and C were chained: they follow each other.
  int a = -1, c = -1;
  for (int k = 0; k < 4; ++k) {
    if (cmd.m_arrSelectedId[k] == ids[0]) a = k;
    if (cmd.m_arrSelectedId[k] == ids[2]) c = k;
  }
  EXPECT_EQ(c, a + 1);
  EXPECT_FALSE(IsHighlighted(plane));
  ExpectCleanEnd(cmd, 4);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
}  // namespace taskio_test
