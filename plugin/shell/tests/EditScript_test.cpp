// The node-editing script on the demo plate through the host stand-in inside this process, with
// the gate of the newer commands opened here: a three-cut path, corner clearings by point and by
// box with one deleted again, two pauses; the regenerated tracks leave every clearing's corner
// and come back to it, and end at every pause; the drawing renders. A second script puts time
// waits and a wire change on a one-cut path.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cad/ed/ModelRender.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/shell/ModuleEntry.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

// The vertices of a track's polyline.
std::vector<AcGePoint2d> Vertices(CAcDbTrack* t) {
  std::vector<AcGePoint2d> v;
  for (unsigned i = 0; i < t->m_oPolyline.numVerts(); ++i) {
    AcGePoint2d q;
    t->m_oPolyline.getPointAt(i, q);
    v.push_back(q);
  }
  return v;
}

class EditScriptTest : public ShellFolderTest {
 protected:
  EditScriptTest() : ShellFolderTest("kes_edit_") {}
  void TearDown() override {
    g_pGlobalParam->m_bNewVersion = false;
    ShellFolderTest::TearDown();
  }
  // The first path of model space, open for reading; null when there is none.
  CAcDbPath* FirstPath() {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
    CAcDbPath* path = nullptr;
    for (const auto& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      if (obj->isA() == CAcDbPath::desc()) {
        path = static_cast<CAcDbPath*>(obj);
        break;
      }
      obj->close();
    }
    ms->close();
    return path;
  }
};

TEST_F(EditScriptTest, PausesAndClearingsOnThePlate) {
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/edit/plate_pause_clear.scr"));
  kes::ed::RunCommandLine();
  EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();

  CAcDbPath* path = FirstPath();
  ASSERT_NE(path, nullptr) << driver->Output();
  std::vector<std::vector<AcGePoint2d>> tracks;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack* t = path->m_listTrack.GetNext(pos);
    tracks.push_back(Vertices(t));
  }
  // The V at pass 0's bottom-left corner and the bisectors of passes 1 and 2 at the top-left one;
  // the clearing of pass 0 there was deleted.
  ASSERT_EQ(3, path->m_nClearAngleCount) << driver->Output();
  int bisectors = 0;
  for (POSITION pos = path->m_listClearAngle.GetHeadPosition(); pos;) {
    const CNode_ClearAngle* n = path->m_listClearAngle.GetNext(pos);
    EXPECT_EQ(1, n->m_bDone);
    const AcGePoint2d corner(n->m_ptNode.x, n->m_ptNode.y);
    if (n->m_nType == 1) {
      // Out 1 mm from the corner and back to it.
      ++bisectors;
      EXPECT_EQ(bisectors, n->m_nPass);
      bool found = false;
      for (const auto& t : tracks)
        for (size_t k = 0; k + 2 < t.size() && !found; ++k)
          found = t[k].distanceTo(corner) < 1e-6 && std::fabs(t[k + 1].distanceTo(corner) - 1.0) < 1e-6 &&
                  t[k + 2].distanceTo(corner) < 1e-6;
      EXPECT_TRUE(found) << corner.x << "," << corner.y;
    } else {
      // The V leaves the bottom edge 1 mm before the corner, turns 0.5 mm off it and comes back
      // onto the left edge 1 mm after it; the corner vertex itself is gone.
      EXPECT_EQ(4, n->m_nType);
      EXPECT_EQ(0, n->m_nPass);
      bool found = false, cornerLeft = false;
      for (const auto& t : tracks)
        for (size_t k = 0; k < t.size(); ++k) {
          cornerLeft = cornerLeft || t[k].distanceTo(corner) < 1e-6;
          if (k + 2 < t.size())
            found = found || (std::fabs(t[k].distanceTo(corner) - 1.0) < 1e-6 &&
                              std::fabs(t[k + 1].distanceTo(corner) - 0.5) < 1e-6 &&
                              std::fabs(t[k + 2].distanceTo(corner) - 1.0) < 1e-6);
        }
      EXPECT_TRUE(found);
      EXPECT_FALSE(cornerLeft);
    }
  }
  EXPECT_EQ(2, bisectors);
  // Each pause of the script is a node, and a track with its pause flag ends there.
  for (const AcGePoint2d& pause : {AcGePoint2d(30, 0.27), AcGePoint2d(59.89, 20)}) {
    bool node = false, ends = false;
    for (POSITION pos = path->m_listPause.GetHeadPosition(); pos;) {
      const CNode_Pause* n = path->m_listPause.GetNext(pos);
      node = node || AcGePoint2d(n->m_ptNode.x, n->m_ptNode.y).distanceTo(pause) < 1e-6;
    }
    int i = 0;
    for (POSITION t = path->m_listTrack.GetHeadPosition(); t; ++i) {
      CAcDbTrack* track = path->m_listTrack.GetNext(t);
      ends = ends || (track->m_oParam.m_byPauseAtEnd && tracks[i].back().distanceTo(pause) < 1e-6);
    }
    EXPECT_TRUE(node) << pause.x << "," << pause.y;
    EXPECT_TRUE(ends) << pause.x << "," << pause.y;
  }
  path->close();
  // The edited drawing renders.
  std::string error;
  EXPECT_TRUE(kes::ed::RenderModelSpaceToPng(db.get(), (dir / "edit.png").string(), kes::ed::RenderOptions(), &error))
      << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "edit.png"));
  EXPECT_EQ(GetPrivateProfileInt("Log", "清角点:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
  EXPECT_EQ(GetPrivateProfileInt("Log", "暂停点:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
  EXPECT_EQ(GetPrivateProfileInt("Log", "成功次数:", -1, (dir / "BrennicLog.txt").string().c_str()), 2);
}

// Three time waits and a wire change on the plate: the waits sorted along the bottom edge with
// 500 ms each and wait points of the tracks; the wire change leaves its point on the right edge,
// reaches the hole 5 mm inside, cuts it out to 1 mm, comes back, and pauses at the hole.
TEST_F(EditScriptTest, WaitsAndWireChangeOnThePlate) {
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/edit/plate_wait_wire.scr"));
  kes::ed::RunCommandLine();
  EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();

  CAcDbPath* path = FirstPath();
  ASSERT_NE(path, nullptr) << driver->Output();
  std::vector<double> xs;
  for (POSITION pos = path->m_listTimeWait.GetHeadPosition(); pos;) {
    const CNode_TimeWait* n = path->m_listTimeWait.GetNext(pos);
    EXPECT_EQ(500, n->m_nWaitValue);
    EXPECT_NEAR(0.1, n->m_ptNode.y, 1e-9);
    xs.push_back(n->m_ptNode.x);
  }
  ASSERT_EQ(3u, xs.size()) << driver->Output();
  EXPECT_NEAR(20, xs[0], 1e-9);
  EXPECT_NEAR(30, xs[1], 1e-9);
  EXPECT_NEAR(40, xs[2], 1e-9);
  EXPECT_EQ(3, path->m_arTimeWaitX.GetSize());
  ASSERT_EQ(1, path->m_nWireChangeCount) << driver->Output();
  const CNode_WireChange* wc = path->m_listWireChange.GetHead();
  EXPECT_EQ(-1, wc->m_nSide);
  EXPECT_EQ(1, wc->m_bDone);
  const AcGePoint2d P(59.9, 20), Q(54.9, 20);
  std::vector<std::vector<AcGePoint2d>> ways;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack* t = path->m_listTrack.GetNext(pos);
    if (t->m_bWireChangeTrack) ways.push_back(Vertices(t));
  }
  ASSERT_EQ(2u, ways.size());
  ASSERT_GE(ways[0].size(), 3u);
  EXPECT_LT(ways[0].front().distanceTo(P), 1e-6);
  EXPECT_LT(ways[0][1].distanceTo(Q), 1e-6);
  EXPECT_LT(ways[0].back().distanceTo(Q), 1e-6);
  double reach = 0;
  for (size_t k = 1; k < ways[0].size(); ++k) reach = std::max(reach, ways[0][k].distanceTo(Q));
  EXPECT_NEAR(1.0, reach, 1e-6);
  EXPECT_LT(ways[1].front().distanceTo(Q), 1e-6);
  EXPECT_LT(ways[1].back().distanceTo(P), 1e-6);
  bool pause = false;
  for (POSITION pos = path->m_listPause.GetHeadPosition(); pos;) {
    const CNode_Pause* n = path->m_listPause.GetNext(pos);
    pause = pause || (n->m_bForWireChange && AcGePoint2d(n->m_ptNode.x, n->m_ptNode.y).distanceTo(Q) < 1e-6);
  }
  EXPECT_TRUE(pause);
  path->close();
  std::string error;
  EXPECT_TRUE(
      kes::ed::RenderModelSpaceToPng(db.get(), (dir / "wait_wire.png").string(), kes::ed::RenderOptions(), &error))
      << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "wait_wire.png"));
  EXPECT_EQ(GetPrivateProfileInt("Log", "延时点:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
  EXPECT_EQ(GetPrivateProfileInt("Log", "换丝点:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
}

}  // namespace
}  // namespace shell_test
