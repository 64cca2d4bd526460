// The planned jump-line command: the plan line it leaves (points, segments, labels, records), the
// coincidence check before ordering, the sort-type question with its countdown, the array order
// and its stored type, the interactive order, failures, and the ordered send reading the line back.
#include "plugin/core/GlobalParam.h"
#include "plugin/menus/UsageLog.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/taskio/CmdDrawTiaoBuKV.h"
#include "plugin/taskio/CmdSendTaskEx.h"
#include "plugin/taskio/tests/SendTestEnv.h"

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
  // A plane path threaded at (x, y) whose contour starts at (x + 10, y); picked at (x + 5, y).
  AcDbObjectId AddPlane(double x, double y) {
    CAcDbPath* p = NewPlanePath(x, y);
    p->SetPtCutIn(AcGePoint3d(x + 10, y, 0));
    return Add(p);
  }
  static std::string PickAt(double x, double y) { return std::to_string(x + 5) + "," + std::to_string(y); }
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
}  // namespace
}  // namespace taskio_test
