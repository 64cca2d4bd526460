// The planned jump-line command: the plan line it leaves (points, segments, labels, records), the
// coincidence check before ordering, the sort-type question with its countdown, the array order
// and its stored type, the interactive order, failures, and the ordered send reading the line back.
#include <cmath>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/UsageLog.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/send/CmdDrawTiaoBuKV.h"
#include "plugin/send/CmdSendTaskEx.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

struct PlanSeen {
  std::vector<AcGePoint3d> starts, ends;
  std::vector<int> kinds;
  std::vector<std::string> labels;
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;
};

class DrawTiaoBuKVTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    static const bool registered = (CAcDbPath4AxisEx::rxInit(), CAcDbPlanLine::rxInit(), true);
    (void)registered;
  }
  // A plane path threaded at (x, y) whose contour starts at (x + 10, y); picked on the vertical
  // part of its pass, off the lines of plan lines through threading points on rows and columns.
  AcDbObjectId AddPlane(double x, double y) {
    CAcDbPath* p = NewPlanePath(x, y);
    p->SetPtCutIn(AcGePoint3d(x + 10, y, 0));
    return Add(p);
  }
  static std::string PickAt(double x, double y) { return std::to_string(x + 10) + "," + std::to_string(y + 2.5); }
  // The plan lines in the drawing.
  std::vector<PlanSeen> Plans() {
    std::vector<PlanSeen> out;
    AcDbBlockTable* table = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (it->start(); !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      if (ent->isA() == CAcDbPlanLine::desc()) {
        const auto* plan = static_cast<CAcDbPlanLine*>(ent);
        PlanSeen seen;
        for (POSITION p = plan->m_listStartPoint.GetHeadPosition(); p;) seen.starts.push_back(*plan->m_listStartPoint.GetNext(p));
        for (POSITION p = plan->m_listEndPoint.GetHeadPosition(); p;) seen.ends.push_back(*plan->m_listEndPoint.GetNext(p));
        for (POSITION p = plan->m_listValue.GetHeadPosition(); p;) seen.kinds.push_back(*plan->m_listValue.GetNext(p));
        for (POSITION p = plan->m_listText.GetHeadPosition(); p;) seen.labels.push_back(plan->m_listText.GetNext(p)->kesText());
        for (POSITION p = plan->m_listCurve.GetHeadPosition(); p;) {
          AcDbCurve* c = plan->m_listCurve.GetNext(p);
          AcGePoint3d s, e;
          c->getStartPoint(s);
          c->getEndPoint(e);
          seen.segments.emplace_back(s, e);
        }
        out.push_back(seen);
      }
      ent->close();
    }
    delete it;
    space->close();
    table->close();
    return out;
  }
  // The segments join consecutive threading points.
  static void ExpectChained(const PlanSeen& plan) {
    ASSERT_EQ(plan.segments.size() + 1, plan.starts.size());
    for (size_t k = 0; k < plan.segments.size(); ++k) {
      EXPECT_LE(plan.segments[k].first.distanceTo(plan.starts[k]), 1e-9);
      EXPECT_LE(plan.segments[k].second.distanceTo(plan.starts[k + 1]), 1e-9);
    }
  }
  std::string Said() { return m_printed + driver->Output(); }
  static int Stored() {
    return static_cast<int>(GetPrivateProfileInt("TiaoBu_KV", "m_nType_ArraySort", -1, GetVoskArxIniPath()));
  }
};

// Two and three picked paths keep their pick order; ste picking the line takes its order.
TEST_F(DrawTiaoBuKVTest, FewPathsGiveAPlanLineInPickOrderThatTheOrderedSendReads) {
  const AcDbObjectId a = AddPlane(0, 0), b = AddPlane(0, 40), c = AddPlane(60, 20);
  driver->Push(PickAt(0, 40));
  driver->Push(PickAt(0, 0));
  driver->Push(PickAt(0, 0));  // again: a duplicate
  driver->Push("<enter>");
  CCmdDrawTiaoBu_KV().Run();
  std::vector<PlanSeen> plans = Plans();
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].starts, (std::vector<AcGePoint3d>{{0, 40, 0}, {0, 0, 0}}));
  EXPECT_EQ(plans[0].ends, (std::vector<AcGePoint3d>{{10, 40, 0}, {10, 0, 0}}));
  EXPECT_EQ(plans[0].kinds, (std::vector<int>{1, 1}));
  EXPECT_EQ(plans[0].labels, (std::vector<std::string>{"1", "2"}));
  ExpectChained(plans[0]);
  EXPECT_NE(Said().find("重复选择了 1 个轨迹, 已经略去!"), std::string::npos) << Said();
  EXPECT_NE(Said().find("\n数量少于优化的最小数量, 未进行路径优化!"), std::string::npos);
  // Three paths, all of the drawing: the picking ends by itself.
  driver->Push(PickAt(60, 20));
  driver->Push(PickAt(0, 0));
  driver->Push(PickAt(0, 40));
  CCmdDrawTiaoBu_KV().Run();
  EXPECT_NE(Said().find("\n所有轨迹都已经被添加进跳步线!"), std::string::npos);
  plans = Plans();
  ASSERT_EQ(plans.size(), 2u);
  ExpectChained(plans[1]);
  EXPECT_EQ(plans[1].labels, (std::vector<std::string>{"1", "2", "3"}));
  // ste picks the second line (on its segment from C to A) and sends C, A, B.
  CCmdSendTaskEx ste;
  driver->Push("30,10");
  ASSERT_TRUE(ste.SelectPaths());
  ASSERT_EQ(ste.m_arrSelectedId.GetSize(), 3);
  EXPECT_EQ(ste.m_arrSelectedId[0], c);
  EXPECT_EQ(ste.m_arrSelectedId[1], a);
  EXPECT_EQ(ste.m_arrSelectedId[2], b);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Four paths with a plane path on a taper path, answered Yes: three remain, the count taken
// before the check still sends them to the ordering, which keeps three as they are.
TEST_F(DrawTiaoBuKVTest, ACoincidentPlanePathIsDroppedBeforeTheOrdering) {
  AddPlane(0, 0);
  AddPlane(80, 7);
  CAcDbPath* p = NewPlanePath(20.0003, 20);
  p->SetPtCutIn(AcGePoint3d(0, 0.0004, 0));  // the taper path has no contour: its start is (0, 0)
  // Its pass leaves the taper path's upwards, so that each can be picked alone.
  p->m_listTrack.GetHead()->m_oPolyline.setPointAt(1, AcGePoint2d(20.0003, 30));
  const AcDbObjectId plane = Add(p);
  Add(NewTaper<CAcDbPath4AxisEx>(20, 20, 30, 15.5));
  for (const char* line : {"5,0", "85,7", "20.0003,27", "25,20", "%answer yes"}) driver->Push(line);
  CCmdDrawTiaoBu_KV cmd;
  cmd.Run();
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "有 1 个平面轨迹的穿丝点与锥度轨迹重合！\n\n是否需要去除这 1 个二维轨迹? ");
  EXPECT_EQ(cmd.m_arrSelectedId.GetSize(), 3);
  for (INT_PTR k = 0; k < cmd.m_arrSelectedId.GetSize(); ++k) EXPECT_NE(cmd.m_arrSelectedId[k], plane);
  const std::vector<PlanSeen> plans = Plans();
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].kinds, (std::vector<int>{1, 1, 2}));
  ExpectChained(plans[0]);
  EXPECT_EQ(Said().find("\n数量少于优化的最小数量, 未进行路径优化!"), std::string::npos);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// A 2 x 2 grid asks for the kind of order. Left alone, the question takes the regular order
// after five ticks; the array dialog's choice is stored under [TiaoBu_KV], and a cancelled
// array dialog sorts by the stored type. "不规则排序" runs the interactive order.
TEST_F(DrawTiaoBuKVTest, AGridAsksForTheOrderKindAndSortsItsRows) {
  const double xs[] = {0, 50}, ys[] = {0, 50};
  for (double y : ys)
    for (double x : xs) AddPlane(x, y);
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    int stored;
    AcGePoint3d first;
    bool sorted;  // else the pick order stays
  } cases[] = {
      {"countdown, type 1 by its picture", {"%wait 5000", "%click 249", "%click 1"}, 1, {0, 50, 0}, true},
      {"regular, array dialog cancelled", {"%click 1", "%click 2"}, 1, {0, 50, 0}, true},
      {"irregular, Enter at once", {"%click 2", "<enter>"}, 1, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (double y : ys)
      for (double x : xs) driver->Push(PickAt(x, y));
    for (const std::string& a : c.answers) driver->Push(a);
    CCmdDrawTiaoBu_KV cmd;
    cmd.Run();
    EXPECT_EQ(Stored(), c.stored);
    const std::vector<PlanSeen> plans = Plans();
    ASSERT_FALSE(plans.empty());
    const PlanSeen& plan = plans.back();
    ASSERT_EQ(plan.starts.size(), 4u);
    EXPECT_EQ(plan.starts.front(), c.first);
    ExpectChained(plan);
    // Sorted, every step goes to a grid neighbour; else the rows follow each other as picked.
    for (size_t k = 1; k < plan.starts.size(); ++k)
      EXPECT_NEAR(plan.starts[k].distanceTo(plan.starts[k - 1]), c.sorted || k != 2 ? 50.0 : std::sqrt(5000.0), 1e-9);
    EXPECT_EQ(plan.labels, (std::vector<std::string>{"1", "2", "3", "4"}));
  }
  EXPECT_NE(Said().find("\n已经成功按阵列顺序重新调整计划跳步线顺序!"), std::string::npos);
  EXPECT_NE(Said().find("\n已经成功按不规则顺序重新调整计划跳步线顺序!"), std::string::npos);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// The interactive order of an irregular layout with a fixed first path; cancel removes the line.
TEST_F(DrawTiaoBuKVTest, TheInteractiveOrderAndItsCancel) {
  AddPlane(0, 0);
  AddPlane(200, 13);
  AddPlane(7, 90);
  AddPlane(130, 170);
  const char* picks[] = {"5,0", "205,13", "12,90", "135,170"};
  for (const char* pick : picks) driver->Push(pick);
  for (const char* line : {"205,13", "<enter>"}) driver->Push(line);
  CCmdDrawTiaoBu_KV().Run();
  std::vector<PlanSeen> plans = Plans();
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].starts.front(), AcGePoint3d(200, 13, 0));
  EXPECT_EQ(plans[0].starts.size(), 4u);
  ExpectChained(plans[0]);
  for (const char* pick : picks) driver->Push(pick);
  driver->Push("<esc>");
  CCmdDrawTiaoBu_KV().Run();
  EXPECT_EQ(Plans().size(), 1u);
  // Nothing picked at all: no line, a failure.
  driver->Push("<esc>");
  CCmdDrawTiaoBu_KV().Run();
  EXPECT_EQ(Plans().size(), 1u);
  driver->Push("5,0");
  driver->Push("<enter>");
  CCmdDrawTiaoBu_KV().Run();
  EXPECT_NE(Said().find("\n轨迹数量少于2, 没有生成跳步线!"), std::string::npos);
  EXPECT_EQ(Plans().size(), 1u);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}
}  // namespace
}  // namespace taskio_test
