// A pause on an element the offset inserted at a corner, on the whole road through the host
// stand-in inside this process, with the gate of the newer commands opened here: WCP cuts the
// circular segment outside, PausePoint picks a point on the guide line the offset put at the
// chord's left end, Enter regenerates the path, WST writes its task. The pause in the task lies on
// that guide, at the compensation from the arc's tangent through the corner, and the path keeps a
// node marked as lying on an inserted element.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/ed/HostWindows.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/shell/tests/ShellTestEnv.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace shell_test {
namespace {

// Records are whole micrometres.
constexpr double kTol = 0.0015;
// The compensation the script gives and the threading point it picks.
constexpr double kD = 0.5;
constexpr double kThreadX = 20, kThreadY = -5;

// The segment's left corner C, the arc's outward normal n there and its clockwise tangent T
// (the way the cut runs onto the arc): centre (20,-15), radius 25.
const AcGeVector2d kN(-0.8, 0.6), kT(0.6, 0.8);
const AcGePoint2d kCorner(0, 0);

class CornerPauseScriptTest : public ShellFolderTest {
 protected:
  CornerPauseScriptTest() : ShellFolderTest("kes_corner_pause_") {}
  void TearDown() override {
    g_pGlobalParam->m_bNewVersion = false;
    ShellFolderTest::TearDown();
  }
};

TEST_F(CornerPauseScriptTest, APauseOnTheOffsetsCornerGuideReachesTheTask) {
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  const std::string source = KES_SOURCE_DIR;
  ASSERT_EQ(db->dxfIn((source + "/testdata/edit/segment.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  const std::filesystem::path task = dir / "corner.tsk";
  // The committed script up to its Enter, then WST picking the lead-in and saving the task here.
  std::stringstream committed;
  committed << std::ifstream(source + "/testdata/edit/segment_corner_pause.scr").rdbuf();
  driver->LoadText(committed.str() + "WST\n%expect-dialog 5\n%file " + task.string() +
                   "\n%click 211\n20,-2.75\n<enter>\n");
  kes::ed::RunCommandLine();
  const std::string log = driver->Output() + driver->LogText();
  EXPECT_FALSE(driver->Failed()) << log;
  EXPECT_EQ(log.find("设置暂停点失败"), std::string::npos) << log;
  EXPECT_EQ(log.find("计算暂停点失败"), std::string::npos) << log;
  std::string why;

  // The guide runs from the offset chord (y = -d) along T up to the offset arc's start C + d n;
  // s is the pick's distance back from that start, from the script's point (-0.7, -0.1).
  const AcGePoint2d pick(-0.7, -0.1);
  const double s = (kCorner + kN * kD - pick).dotProduct(kT);
  ASSERT_GT(s, 0.0);
  ASSERT_LT(s, 2 * kD);

  // The task: exactly one pause inside the loop, on the guide where it was picked.
  taskio_test::DecodedTask decoded;
  ASSERT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(task.string()), decoded, &why)) << why << "\n" << log;
  std::vector<AcGePoint2d> pauses;
  for (size_t i = 0; i + 1 < decoded.lines.size(); ++i) {
    const tskfile::LineXY& r = decoded.lines[i];
    if (r.m_byPause) pauses.emplace_back(kThreadX + r.m_nX / 1000.0, kThreadY + r.m_nY / 1000.0);
  }
  ASSERT_EQ(pauses.size(), 1u) << taskio_test::DescribeTask(decoded);
  const AcGePoint2d q = pauses[0];
  const AcGeVector2d cq = q - kCorner;
  // At the compensation from the arc's tangent line through the corner (not from the chord or the
  // arc themselves), between the offset chord and the offset arc, at the picked distance from
  // the corner.
  EXPECT_NEAR(cq.dotProduct(kN), kD, kTol) << q.x << "," << q.y;
  EXPECT_NEAR((kCorner + kN * kD - q).dotProduct(kT), s, kTol);
  EXPECT_GT(q.y, -kD + 0.01);
  EXPECT_GT(AcGePoint2d(20, -15).distanceTo(q), 25 + kD + 0.001) << "outside the offset arc's circle";
  EXPECT_NEAR(cq.length(), std::hypot(kD, s), kTol);

  // The path: one pause node on an inserted element, with no contour point.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  int paths = 0;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    if (obj->isA() == CAcDbPath::desc()) {
      ++paths;
      const CAcDbPath* p = static_cast<CAcDbPath*>(obj);
      EXPECT_EQ(p->m_listPause.GetCount(), 1);
      if (!p->m_listPause.IsEmpty()) {
        const CNode_Pause* n = p->m_listPause.GetHead();
        EXPECT_EQ(n->m_bInsertedEnt, 1);
        EXPECT_NE(n->m_nEntId % 100, 0);
        EXPECT_EQ(n->m_ptRef, AcGePoint3d(9999, 9999, 9999));
        EXPECT_LT(AcGePoint2d(n->m_ptNode.x, n->m_ptNode.y).distanceTo(q), kTol);
      }
    }
    obj->close();
  }
  ms->close();
  EXPECT_EQ(paths, 1);
}

}  // namespace
}  // namespace shell_test
