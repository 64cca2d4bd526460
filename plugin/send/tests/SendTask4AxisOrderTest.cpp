// The taper sender's order-setting stage: its pick loop over taper and plane paths with order
// nodes, the column order and the keyword procedure (taper paths can be named in it), and the
// question that takes plane paths threaded on another path's start point out of the order.
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/send/CmdSendTask4Axis.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

class SendTask4AxisOrderTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    static const bool registered = (CAcDbPath4AxisEx::rxInit(), CAcDbPath4AxisNew::rxInit(), true);
    (void)registered;
  }
  // A taper path threaded at (x, y) whose contour starts at (sx, sy).
  AcDbObjectId AddTaper(double x, double y, double sx, double sy) {
    auto* path = NewTaper<CAcDbPath4AxisEx>(x, y, 30, 15.5);
    auto* first = new CAcDbPath4AxisNode;
    first->m_ptLower.set(sx, sy);
    path->m_listNode.AddTail(first);
    return Add(path);
  }
  // 'P' plane or 'T' taper paths threaded at the points, picked in this order.
  std::vector<AcDbObjectId> PickAll(CCmdSendTask4Axis& cmd, SortNodeList& nodes, const std::string& kinds,
                                    const std::vector<AcGePoint2d>& at) {
    std::vector<AcDbObjectId> ids;
    for (size_t k = 0; k < at.size(); ++k) {
      ids.push_back(kinds[k] == 'T' ? AddTaper(at[k].x, at[k].y, at[k].x + 1, at[k].y + 1) : AddPath(at[k].x, at[k].y));
      driver->Push(Pick(at[k]));
    }
    driver->Push("<enter>");
    EXPECT_TRUE(cmd.PickPathsWithNodes(nodes));
    return ids;
  }
  static std::string Pick(const AcGePoint2d& p) { return std::to_string(p.x + 10) + "," + std::to_string(p.y + 2.5); }
  std::string Said() { return m_printed + driver->Output(); }
  static std::vector<AcDbObjectId> Order(const CCmdSendTask4Axis& cmd) {
    return std::vector<AcDbObjectId>(cmd.m_arrPathId.GetData(), cmd.m_arrPathId.GetData() + cmd.m_arrPathId.GetSize());
  }
  static void Free(SortNodeList& nodes) {
    while (!nodes.IsEmpty()) delete nodes.RemoveHead();
  }
};

TEST_F(SendTask4AxisOrderTest, PickLoopTakesBothKindsOnceEach) {
  CCmdSendTask4Axis cmd;
  SortNodeList nodes;
  const AcDbObjectId taper = AddTaper(20, 20, 40, 30);
  const AcDbObjectId plane = AddPath(50, 60);
  for (const char* line : {"25,20", "55,60", "25,20", "<enter>"}) driver->Push(line);
  ASSERT_TRUE(cmd.PickPathsWithNodes(nodes));
  EXPECT_EQ(Order(cmd), (std::vector<AcDbObjectId>{taper, plane}));
  EXPECT_NE(Said().find("\n请选择需要发送的加工任务: < 鼠标右键或回车键 结束选择>"), std::string::npos);
  EXPECT_NE(Said().find("\n该轨迹已经被选择！"), std::string::npos);
  ASSERT_EQ(nodes.GetCount(), 2);
  const CSortNode* t = nodes.GetHead();
  const CSortNode* p = nodes.GetTail();
  EXPECT_EQ(t->m_nIndex, 0);
  EXPECT_EQ(t->m_nKind, 2);
  EXPECT_EQ(AcGePoint2d(t->m_doX, t->m_doY), AcGePoint2d(20, 20));
  EXPECT_EQ(AcGePoint2d(t->m_doX2, t->m_doY2), AcGePoint2d(40, 30));
  EXPECT_EQ(p->m_nIndex, 1);
  EXPECT_EQ(p->m_nKind, 1);
  EXPECT_EQ(AcGePoint2d(p->m_doX, p->m_doY), AcGePoint2d(50, 60));
  EXPECT_TRUE(IsHighlighted(taper));
  EXPECT_TRUE(IsHighlighted(plane));
  Free(nodes);

  // Esc: false, and the paths picked so far lose their highlight.
  CCmdSendTask4Axis again;
  for (const char* line : {"25,20", "<esc>"}) driver->Push(line);
  EXPECT_FALSE(again.PickPathsWithNodes(nodes));
  EXPECT_FALSE(IsHighlighted(taper));
  Free(nodes);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(SendTask4AxisOrderTest, ColumnOrderAndTheKeywordProcedureOverMixedPaths) {
  {
    CCmdSendTask4Axis cmd;
    SortNodeList nodes;
    const auto ids = PickAll(cmd, nodes, "TPTPP", {{100, 400}, {100, 0}, {100, 300}, {100, 100}, {100, 200}});
    EXPECT_TRUE(cmd.SetOrderByKeywords(nodes));
    EXPECT_NE(Said().find("\n系统默认起始轨迹: 左下角"), std::string::npos);
    EXPECT_EQ(Order(cmd), (std::vector<AcDbObjectId>{ids[1], ids[3], ids[4], ids[2], ids[0]}));
    Free(nodes);
  }
  // No columns: the procedure, whose start and end picks name taper paths.
  CCmdSendTask4Axis cmd;
  SortNodeList nodes;
  const std::vector<AcGePoint2d> at = {{0, 0}, {200, 13}, {7, 90}, {130, 170}, {60, 260}};
  const auto ids = PickAll(cmd, nodes, "PPPTT", at);
  for (const std::string& line : {std::string("S"), Pick(at[3]), std::string("E"), Pick(at[4]), std::string("<enter>")})
    driver->Push(line);
  ASSERT_TRUE(cmd.SetOrderByKeywords(nodes));
  EXPECT_NE(Said().find("\n选择起始轨迹成功！"), std::string::npos);
  EXPECT_NE(Said().find("\n选择终止轨迹成功！"), std::string::npos);
  const auto order = Order(cmd);
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order.front(), ids[3]);
  EXPECT_EQ(order.back(), ids[4]);
  Free(nodes);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// A plane path threaded on a taper path's start point: No keeps it, Yes takes it out of the
// nodes and the selection (renumbered); the dialog then orders what is left.
TEST_F(SendTask4AxisOrderTest, PlanePathsOnAStartPointLeaveAfterYes) {
  for (const bool yes : {false, true}) {
    CCmdSendTask4Axis cmd;
    SortNodeList nodes;
    const double dy = yes ? 1000 : 0;  // the first round's paths stay in the drawing
    const AcDbObjectId taper = AddTaper(300, 300 + dy, 320.0002, 330.0004 + dy);
    driver->Push(Pick({300, 300 + dy}));
    const auto ids =
        PickAll(cmd, nodes, "PPPPP", {{320, 330 + dy}, {0, 100 + dy}, {100, 100 + dy}, {200, 100 + dy}, {300, 100 + dy}});
    driver->Push(yes ? "%answer yes" : "%answer no");
    driver->Push("%click 1");
    ASSERT_TRUE(cmd.SetOrderByDialog(nodes));
    EXPECT_EQ(driver->MessageBoxTexts().back(), "检测到有平面轨迹与锥度轨迹的穿丝点重合，是否需要去除这些平面轨迹? ");
    std::vector<AcDbObjectId> kept = {taper, ids[0], ids[1], ids[2], ids[3], ids[4]};
    if (yes) kept.erase(kept.begin() + 1);
    EXPECT_EQ(Order(cmd), kept);
    EXPECT_EQ(IsHighlighted(ids[0]), !yes);
    ASSERT_EQ(nodes.GetCount(), static_cast<INT_PTR>(kept.size()));
    INT k = 0;
    for (POSITION pos = nodes.GetHeadPosition(); pos; ++k) {
      const CSortNode* node = nodes.GetNext(pos);
      EXPECT_EQ(node->m_nIndex, k);
      EXPECT_EQ(node->m_idObject, kept[k]);
    }
    Free(nodes);
    EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
  }
}

// Cancel in the dialog: false, the paths unhighlighted; four paths or fewer never open it.
TEST_F(SendTask4AxisOrderTest, DialogCancelAndSmallSelections) {
  CCmdSendTask4Axis cmd;
  SortNodeList nodes;
  const auto ids = PickAll(cmd, nodes, "TPTPP", {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
  driver->Push("%click 2");
  EXPECT_FALSE(cmd.EditCuttingOrder(nodes));
  for (const AcDbObjectId& id : ids) EXPECT_FALSE(IsHighlighted(id));
  Free(nodes);
  CCmdSendTask4Axis few;
  const auto four = PickAll(few, nodes, "TPTP", {{0, 500}, {100, 500}, {200, 500}, {300, 500}});
  EXPECT_TRUE(few.EditCuttingOrder(nodes));
  EXPECT_TRUE(few.SetOrderByKeywords(nodes));
  EXPECT_EQ(Order(few), four);
  Free(nodes);
  EXPECT_FALSE(CCmdSendTask4Axis().EditCuttingOrder(nodes));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
}  // namespace taskio_test
