// The per-edge taper command's older edge picking: the elements drawn as red helper curves and
// found again by index, the node anchors from lines and arcs, and a run of picks that sets,
// refuses, deletes and changes edge angles in the command's own node list, regenerating after
// each pick and erasing the helper curves at the end.
#include <algorithm>
#include <cmath>

#include "platform/cad/ed/HostSession.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/commands/create/CmdAddSynPointKV.h"
#include "plugin/commands/create/tests/PathCommandFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The picking runs as a command would, so that what it posts to the host waits for its end.
CCmdAddSynPoint_KV* g_cmd = nullptr;
bool g_result = false;
void RunOlderPicking() { g_result = g_cmd->PickHelperEdges(); }

class AddSynPointKVOlder : public PathCommandTest {
 public:
  bool PickAsCommand(CCmdAddSynPoint_KV& cmd) {
    g_cmd = &cmd;
    g_result = false;
    EXPECT_EQ(acedRegCmds->addCommand("KES_OLDER_TEST", "_OlderEdges", "OlderEdges", ACRX_CMD_MODAL, RunOlderPicking),
              Acad::eOk);
    kes::ed::RunCommand("OlderEdges");
    acedRegCmds->removeGroup("KES_OLDER_TEST");
    g_cmd = nullptr;
    return g_result;
  }
  void SetUp() override {
    PathCommandTest::SetUp();
    AddLayer("Brennic-Helper");
  }
  // Ids of model space in drawing order.
  std::vector<AcDbObjectId> ModelSpace() {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const auto& id : ms->kesEntities())
      if (!id.isErased()) out.push_back(id);
    ms->close();
    return out;
  }
};

TEST_F(AddSynPointKVOlder, ElementsBecomeRedHelperCurvesFoundByIndex) {
  const AcDbObjectId path = AddSquarePath(0, 0, 20, false);
  CCmdAddSynPoint_KV cmd;
  CAcDbPath* p = OpenPath(path, AcDb::kForRead);
  ASSERT_NE(p, nullptr);
  CGeEnt2dList elements;
  bool closed = false;
  CCmdAddSynPoint_KV::BuildElementList(p, elements, closed);
  p->close();
  CCurveHelper::IdList ids;
  cmd.DrawElements(elements, ids);
  ASSERT_EQ(ids.GetCount(), 5);  // the lead-in and four edges
  int index = 0;
  for (POSITION pos = ids.GetHeadPosition(), at = elements.GetHeadPosition(); pos; ++index) {
    const AcDbObjectId id = ids.GetNext(pos);
    CGeEnt2d* element = elements.GetNext(at);
    EXPECT_EQ(cmd.FindCurveIndex(id), index);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->colorIndex(), 1);
    EXPECT_EQ(line->layerName(), "Brennic-Helper");
    double sx = 0, sy = 0;
    element->GetStartPoint(sx, sy);
    EXPECT_LT(line->startPoint().distanceTo(AcGePoint3d(sx, sy, 0)), 1e-9);
    line->close();
  }
  EXPECT_EQ(cmd.FindCurveIndex(path), -999);
  CCurveHelper::EraseIdList(ids);
  DeleteEntListAll(elements);
}

TEST_F(AddSynPointKVOlder, NodeAnchorsOfLinesAndArcs) {
  COffsetNode_Angle node;
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 4, 0));
  ASSERT_TRUE(CCmdAddSynPoint_KV::FillNodeFromCurve(&node, &line));
  EXPECT_DOUBLE_EQ(node.m_dPosX, 5);
  EXPECT_DOUBLE_EQ(node.m_dPosY, 2);
  // From 270 to 90 degrees the arc passes 0: its mid point is there, not at 180.
  AcDbArc arc(AcGePoint3d(1, 1, 0), 10, 1.5 * kPi, 0.5 * kPi);
  ASSERT_TRUE(CCmdAddSynPoint_KV::FillNodeFromCurve(&node, &arc));
  EXPECT_NEAR(node.m_dPosX, 11, 1e-9);
  EXPECT_NEAR(node.m_dPosY, 1, 1e-9);
  AcDbArc upper(AcGePoint3d(0, 0, 0), 2, 0, kPi);
  ASSERT_TRUE(CCmdAddSynPoint_KV::FillNodeFromCurve(&node, &upper));
  EXPECT_NEAR(node.m_dPosX, 0, 1e-9);
  EXPECT_NEAR(node.m_dPosY, 2, 1e-9);
  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3);
  EXPECT_FALSE(CCmdAddSynPoint_KV::FillNodeFromCurve(&node, &circle));
}

TEST_F(AddSynPointKVOlder, PicksSetDeleteAndChangeEdgeAngles) {
  const AcDbObjectId path = AddSquarePath(0, 0, 20, false);
  CCmdAddSynPoint_KV cmd;
  cmd.m_idPath = path;
  for (const char* line : {"10,0", "2",          // edge 1 at 2
                           "X",                  // refused
                           "d", "20,10",         // delete mode: edge 2 has no node
                           "10,0",               // edge 1's node deleted
                           "Add", "20,10", "3",  // edge 2 at 3
                           "10,20", "",          // edge 3 keeps the value shown (3)
                           "20,10", "4",         // edge 2 changed to 4
                           ""})
    driver->Push(line);
  EXPECT_TRUE(PickAsCommand(cmd));
  EXPECT_TRUE(driver->AtEnd());
  EXPECT_NE(Output().find("非法字符，请重新输入"), std::string::npos);
  std::vector<std::string> prompts;
  for (const std::string& p : driver->Prompts()) prompts.push_back(p);
  EXPECT_NE(std::find(prompts.begin(), prompts.end(), "\n请选择需要删除锥度的边 <增加(A)/删除(D), 鼠标右键或Enter键结束>: "),
            prompts.end());
  ASSERT_EQ(cmd.m_listNode.GetCount(), 2);
  const COffsetNode_Angle* second = cmd.m_listNode.GetHead();
  const COffsetNode_Angle* third = cmd.m_listNode.GetTail();
  EXPECT_EQ(second->m_nID, 2);
  EXPECT_DOUBLE_EQ(second->m_dStartAngle, 4);
  EXPECT_DOUBLE_EQ(second->m_dEndAngle, 4);
  EXPECT_EQ(second->m_nSameAngle, 1);
  EXPECT_NEAR(second->m_dPosX, 20, 1e-9);
  EXPECT_NEAR(second->m_dPosY, 10, 1e-9);
  EXPECT_EQ(third->m_nID, 3);
  EXPECT_DOUBLE_EQ(third->m_dStartAngle, 3);
  EXPECT_NEAR(third->m_dPosX, 10, 1e-9);
  EXPECT_NEAR(third->m_dPosY, 20, 1e-9);
  EXPECT_NEAR(third->m_dSize, 0.5 * std::sqrt(2.0), 1e-9);  // a tenth of the lead-in
  // One regeneration per pick; the helper curves are gone and the path keeps its own nodes.
  const std::vector<std::string> posted = kes::ed::TakeQueuedHostInput();
  EXPECT_EQ(posted, std::vector<std::string>(6, "_regenall"));
  EXPECT_EQ(ModelSpace(), std::vector<AcDbObjectId>{path});
  CAcDbPath* p = OpenPath(path, AcDb::kForWrite);
  ASSERT_NE(p, nullptr) << "the path is closed again";
  EXPECT_TRUE(p->m_listOffsetNodeAngle.IsEmpty());
  p->close();
}

TEST_F(AddSynPointKVOlder, CancelAndNoPath) {
  CCmdAddSynPoint_KV none;
  EXPECT_FALSE(none.PickHelperEdges());
  const AcDbObjectId path = AddSquarePath(0, 0, 20, false);
  CCmdAddSynPoint_KV cmd;
  cmd.m_idPath = path;
  for (const char* line : {"10,0", "<esc>"}) driver->Push(line);
  EXPECT_FALSE(PickAsCommand(cmd));
  EXPECT_TRUE(cmd.m_listNode.IsEmpty());
  EXPECT_EQ(ModelSpace(), std::vector<AcDbObjectId>{path});
  kes::ed::TakeQueuedHostInput();
}

}  // namespace
