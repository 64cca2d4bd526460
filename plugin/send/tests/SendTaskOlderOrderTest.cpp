// The plane sender's older ordering: the pick loop with order nodes, the column order from the
// lower left, and the keyword procedure with its start, end and neighbour chains.
#include "plugin/send/CmdSendTask2.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

class SendTaskOlderOrderTest : public SendTest {
 protected:
  // Paths threaded at the points, picked in this order (on the vertical part of their pass).
  std::vector<AcDbObjectId> PickAll(CCmdSendTask2& cmd, SortNodeList& nodes, const std::vector<AcGePoint2d>& at) {
    std::vector<AcDbObjectId> ids;
    for (const AcGePoint2d& p : at) {
      ids.push_back(AddPath(p.x, p.y));
      driver->Push(Pick(p));
    }
    driver->Push("<enter>");
    EXPECT_TRUE(cmd.PickPathsWithNodes(cmd.m_listPath, nodes));
    return ids;
  }
  static std::string Pick(const AcGePoint2d& p) { return std::to_string(p.x + 10) + "," + std::to_string(p.y + 2.5); }
  std::string Said() { return m_printed + driver->Output(); }
  static std::vector<AcDbObjectId> Order(const CCmdSendTask2& cmd) {
    return std::vector<AcDbObjectId>(cmd.m_arrPathId.GetData(), cmd.m_arrPathId.GetData() + cmd.m_arrPathId.GetSize());
  }
  static void Free(SortNodeList& nodes) {
    while (!nodes.IsEmpty()) delete nodes.RemoveHead();
  }
};

TEST_F(SendTaskOlderOrderTest, FourStayFiveInAColumnGoBottomUp) {
  {
    CCmdSendTask2 cmd;
    SortNodeList nodes;
    const std::vector<AcDbObjectId> ids = PickAll(cmd, nodes, {{0, 300}, {0, 0}, {0, 200}, {0, 100}});
    EXPECT_TRUE(cmd.SetOrderByArray(nodes));
    EXPECT_EQ(Order(cmd), ids);
    Free(nodes);
  }
  CCmdSendTask2 cmd;
  SortNodeList nodes;
  // A second pick of the first path is refused.
  driver->Push(Pick({100, 400}));
  const std::vector<AcDbObjectId> ids = PickAll(cmd, nodes, {{100, 400}, {100, 0}, {100, 300}, {100, 100}, {100, 200}});
  EXPECT_NE(Said().find("\n该轨迹已经被选择！"), std::string::npos);
  EXPECT_TRUE(cmd.SetOrderByArray(nodes));
  EXPECT_NE(Said().find("\n系统默认起始轨迹: 左下角"), std::string::npos);
  EXPECT_EQ(Order(cmd), (std::vector<AcDbObjectId>{ids[1], ids[3], ids[4], ids[2], ids[0]}));
  Free(nodes);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// An irregular layout goes to the keyword procedure: a second start replaces the first, a chain
// of one path is discarded, a chain of two is kept, Enter plans.
TEST_F(SendTaskOlderOrderTest, TheKeywordProcedure) {
  CCmdSendTask2 cmd;
  SortNodeList nodes;
  const std::vector<AcGePoint2d> at = {{0, 0}, {200, 13}, {7, 90}, {130, 170}, {60, 260}};
  const std::vector<AcDbObjectId> ids = PickAll(cmd, nodes, at);
  for (const std::string& line : {std::string("S"), Pick(at[0]), std::string("s"), Pick(at[3]),  // start D
                                  std::string("N"), Pick(at[1]), std::string("<enter>"),         // one: dropped
                                  std::string("N"), Pick(at[0]), Pick(at[2]), std::string("<enter>"),
                                  std::string("E"), Pick(at[4]), std::string("<enter>")})
    driver->Push(line);
  ASSERT_TRUE(cmd.SetOrderByArray(nodes));
  const std::string said = Said();
  for (const char* text : {"\n系统已经自动进入不规则路径设置选项: ", "\n选择起始轨迹成功！", "\n提示: 以前的起始轨迹设置已经被覆盖!",
                           "\n相邻轨迹数量不能少于2个！", "\n选择终止轨迹成功！"})
    EXPECT_NE(said.find(text), std::string::npos) << text;
  EXPECT_EQ(cmd.m_nChainCount, 1);
  const std::vector<AcDbObjectId> order = Order(cmd);
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order.front(), ids[3]);
  EXPECT_EQ(order.back(), ids[4]);
  // A and C were chained: they follow each other.
  size_t a = 0, c = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    if (order[k] == ids[0]) a = k;
    if (order[k] == ids[2]) c = k;
  }
  EXPECT_EQ(c, a + 1);
  Free(nodes);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
}  // namespace taskio_test
