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

// The graft and repair script: the U placed on pass 0 (dragged there by cursor motion); the repair
// pair splits the outline's bottom edge at its points and the regenerated tracks pass through the
// points above them on pass 0.
TEST_F(EditScriptTest, GraftAndRepairOnThePlate) {
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  driver->SetViewEvents(true);
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/edit/plate_graft.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/edit/plate_graft_repair.scr"));
  kes::ed::RunCommandLine();
  EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();

  CAcDbPath* path = FirstPath();
  ASSERT_NE(path, nullptr) << driver->Output();
  // The graft was placed (the command counted a success); the repair run then cleared it, as the
  // repair command's question warned.
  EXPECT_NE(std::string::npos, driver->LogText().find("是否要继续设置当前轨迹?"));
  EXPECT_EQ(0, path->m_nGraftCount);
  ASSERT_EQ(1, path->m_nRepaireCount) << driver->Output();
  const CNode_Repaire* pair = path->m_listRepaire.GetHead();
  EXPECT_LT(AcGePoint2d(pair->m_ptStart.x, pair->m_ptStart.y).distanceTo(AcGePoint2d(10, 0)), 1e-9);
  EXPECT_LT(AcGePoint2d(pair->m_ptEnd.x, pair->m_ptEnd.y).distanceTo(AcGePoint2d(20, 0)), 1e-9);
  // The outline's curves meet end to end, two of them end at the pair's points, and the whole
  // keeps its length.
  double length = 0;
  int endsAtPair = 0;
  AcGePoint3d previous;
  int i = 0;
  for (POSITION pos = path->m_listCurve.GetHeadPosition(); pos; ++i) {
    AcDbCurve* c = path->m_listCurve.GetNext(pos);
    AcGePoint3d s, e;
    c->getStartPoint(s);
    c->getEndPoint(e);
    if (!path->m_arDirection[i]) std::swap(s, e);
    if (i > 0) {
      EXPECT_LT(previous.distanceTo(s), 1e-9) << i;
    }
    double a = 0, b = 0;
    c->getDistAtParam(0, a);
    double endParam = 0;
    c->getEndParam(endParam);
    c->getDistAtParam(endParam, b);
    length += b - a;
    endsAtPair += e.distanceTo(AcGePoint3d(10, 0, 0)) < 1e-9 || e.distanceTo(AcGePoint3d(20, 0, 0)) < 1e-9;
    previous = e;
  }
  EXPECT_EQ(2, endsAtPair);
  // Three lines of 55, 60 and 35 with two quarter circles of radius 5.
  EXPECT_NEAR(55 + 30 + 55 + 40 + 2 * (3.14159265358979323846 * 5 / 2), length, 1e-6);
  std::vector<AcGePoint2d> vertices;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack* t = path->m_listTrack.GetNext(pos);
    for (unsigned k = 0; k < t->m_oPolyline.numVerts(); ++k) {
      AcGePoint2d q;
      t->m_oPolyline.getPointAt(k, q);
      vertices.push_back(q);
    }
  }
  for (double x : {10.0, 20.0}) {
    bool through = false;
    for (const AcGePoint2d& q : vertices) through = through || q.distanceTo(AcGePoint2d(x, 0.27)) < 1e-6;
    EXPECT_TRUE(through) << x;
  }
  path->close();
  std::string error;
  EXPECT_TRUE(kes::ed::RenderModelSpaceToPng(db.get(), (dir / "graft_repair.png").string(), kes::ed::RenderOptions(),
                                             &error))
      << error;
  EXPECT_EQ(GetPrivateProfileInt("Log", "平面轨迹拼接:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
}

}  // namespace
}  // namespace shell_test
