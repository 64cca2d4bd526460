// The figure-kind path, re-edit, sync point and deletion scripts on the demo plate through the
// host stand-in inside this process: two closed-figure paths, the outline edited again and given
// end tapers and two sync points, then, with the second-menu gate opened here, the hole's path
// deleted. Each command runs in its own frame.
#include <cmath>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/shell/ModuleEntry.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

// The centre of the arc from a to b with the given bulge (counter-clockwise when positive).
AcGePoint2d BulgeCentre(const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
  const double c = a.distanceTo(b), th = 4 * std::atan(bulge);
  const AcGeVector2d u = (b - a) / c;
  // From the chord's middle to the centre, signed: left of a -> b for a counter-clockwise arc.
  const double h = c / (2 * std::tan(th / 2));
  return AcGePoint2d((a.x + b.x) / 2 - u.y * h, (a.y + b.y) / 2 + u.x * h);
}

class PathExScriptTest : public ShellFolderTest {
 protected:
  PathExScriptTest() : ShellFolderTest("kes_pathex_") {}
  void RunScript(const char* name) {
    ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/pathex/" + name));
    kes::ed::RunCommandLine();
  }
  // The paths of model space, opened for reading, handed to fn.
  template <class Fn>
  int ForEachPath(Fn fn) {
    return ForEachOfClass<CAcDbPath>(db.get(), fn);
  }
  int Log(const char* key) const {
    return int(GetPrivateProfileInt("Log", key, -1, (dir / "BrennicLog.txt").string().c_str()));
  }
};

TEST_F(PathExScriptTest, PathsEditedSyncedAndOneDeletedOnThePlate) {
  Load();
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  RunScript("plate_pathex.scr");
  bool sawOutline = false, sawHole = false;
  EXPECT_EQ(ForEachPath([&](const CAcDbPath& p) {
              EXPECT_EQ(p.layerName(), "Brennic");
              EXPECT_TRUE(p.m_bTrackOK);
              EXPECT_EQ(p.m_nNewPathType, 1);
              if (p.m_ptStart.distanceTo(AcGePoint3d(30, -5, 0)) < 1e-9) {
                sawOutline = true;
                EXPECT_TRUE(p.m_bClockWise);
                EXPECT_DOUBLE_EQ(p.m_GY_doOffset, 0.15);  // edited again
                EXPECT_DOUBLE_EQ(p.m_doSynAngleStart, 1.0);
                EXPECT_DOUBLE_EQ(p.m_doSynAngleEnd, 1.0);
                // Clockwise from (30,0): the top edge's point comes before the right edge's.
                ASSERT_EQ(p.m_arSynPoint.GetSize(), 2);
                const AcGePoint3d first = p.m_arSynPoint[0].m_pt, second = p.m_arSynPoint[1].m_pt;
                EXPECT_LT(first.distanceTo(AcGePoint3d(30, 40, 0)), 1e-9);
                EXPECT_LT(second.distanceTo(AcGePoint3d(60, 20, 0)), 1e-9);
                EXPECT_NEAR(double{p.m_arSynPoint[0].m_doReserved32}, 100.0, 1e-9);
                EXPECT_NEAR(double{p.m_arSynPoint[1].m_doReserved32}, 125.0 + M_PI / 2 + 15.0, 1e-9);
                EXPECT_EQ(int{p.m_arSynPoint[0].m_nIndex}, 2);
              } else {
                sawHole = true;
                EXPECT_FALSE(p.m_bClockWise);
                EXPECT_TRUE(p.m_GY_bIsNeiKong);
                // Cut with its tab: every arc of its tracks runs counter-clockwise round the hole's
                // centre, less than a half turn between two vertices.
                EXPECT_GT(p.m_GY_doTaiJie, 0.0);
                int arcs = 0;
                for (POSITION pos = p.m_listTrack.GetHeadPosition(); pos;) {
                  const AcDbPolyline& pl = p.m_listTrack.GetNext(pos)->m_oPolyline;
                  for (unsigned k = 0; k + 1 < pl.numVerts(); ++k) {
                    double bulge = 0;
                    pl.getBulgeAt(k, bulge);
                    if (bulge == 0) continue;
                    ++arcs;
                    AcGePoint2d a, b;
                    pl.getPointAt(k, a);
                    pl.getPointAt(k + 1, b);
                    EXPECT_GT(bulge, 0.0) << k;
                    EXPECT_LT(bulge, 1.0) << k;
                    EXPECT_NEAR(BulgeCentre(a, b, bulge).distanceTo(AcGePoint2d(30, 20)), 0.0, 1e-6) << k;
                  }
                }
                EXPECT_GT(arcs, 3);
              }
            }),
            2);
  EXPECT_TRUE(sawOutline && sawHole);
  EXPECT_EQ(Log("新·封闭图形轨迹:"), 2);
  EXPECT_EQ(Log("成功次数:"), 2);

  // The gate is shut: the deletion leaves no trace.
  RunScript("plate_pathex_delete.scr");
  EXPECT_EQ(ForEachPath([](const CAcDbPath&) {}), 2);
  EXPECT_EQ(Log("批量删除轨迹:"), 0);

  g_pGlobalParam->m_bNewVersion = true;
  RunScript("plate_pathex_delete.scr");
  EXPECT_EQ(ForEachPath([](const CAcDbPath& p) { EXPECT_LT(p.m_ptStart.distanceTo(AcGePoint3d(30, -5, 0)), 1e-9); }),
            1);
  EXPECT_EQ(Log("批量删除轨迹:"), 1);
  EXPECT_NE(m_printed.find("\n已成功删除 1 个轨迹!"), std::string::npos) << m_printed;
  EXPECT_EQ(CurrentLayerName(), "0");
}

// The frames: the figure-kind path with the document locked, the module's resources and layer
// "Brennic" current; the re-edit without a layer change; the open figure only behind the gate;
// the sync point commands leave the frame alone; the per-edge command makes "Brennic-Helper".
TEST_F(PathExScriptTest, CommandsRunInTheirFrames) {
  Load();
  const HINSTANCE before = AfxGetResourceHandle();
  std::vector<FrameSnapshot> seen;
  auto snapshot = [&](kes::ui::DialogAccess& d) {
    FrameSnapshot s;
    s.lockDepth = acDocManager->curDocument()->kesLockDepth();
    s.resource = AfxGetResourceHandle();
    s.layer = CurrentLayerName();
    seen.push_back(s);
    d.Click(IDCANCEL, nullptr);
  };
  driver->OnDialog(snapshot);
  Run("VoskPathExClosed");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].lockDepth, 1);
  EXPECT_EQ(seen[0].resource, g_ExtensionModule.m_hModuleResource);
  EXPECT_EQ(seen[0].layer, "Brennic");
  EXPECT_EQ(Log("新·封闭图形轨迹:"), 1);
  EXPECT_EQ(Log("失败或退出次数:"), 1);

  // Behind the gate: nothing, then the dialog.
  Run("VoskPathExOpen");
  EXPECT_EQ(Log("新·不封闭图形轨迹:"), 0);
  g_pGlobalParam->m_bNewVersion = true;
  driver->OnDialog(snapshot);
  Run("_VoskPathExOpen");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].layer, "Brennic");
  EXPECT_EQ(Log("新·不封闭图形轨迹:"), 1);

  // A path to edit: the re-edit dialog runs locked, with the module's resources, on layer "0".
  AddLine(0, 0, 40, 0);
  AddLine(40, 0, 40, 20);
  AddLine(40, 20, 0, 20);
  AddLine(0, 20, 0, 0);
  driver->OnDialog([](kes::ui::DialogAccess& d) { d.Click(IDOK, nullptr); });
  driver->Push("20,-5");
  driver->Push("20,0");
  Run("VoskPathExClosed");
  driver->Push("0,10");
  driver->OnDialog(snapshot);
  Run("WSP");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].lockDepth, 1);
  EXPECT_EQ(seen[2].resource, g_ExtensionModule.m_hModuleResource);
  EXPECT_EQ(seen[2].layer, "0");

  // The sync point commands, cancelled at their prompts; the per-edge command works on its own
  // layer (seen at its first prompt, where a text is refused), taken back as it put nothing on it.
  EXPECT_FALSE(HasLayer("Brennic-Helper"));
  for (const char* typed : {"WASP", "WASP1", "_VoskAddSynPoint", "test"}) {
    SCOPED_TRACE(typed);
    const bool perEdge = std::string(typed) == "test";
    m_frameAtFirstPrint = perEdge;
    if (perEdge) driver->Push("nowhere");  // refused at the prompt: the first print
    driver->Push("<esc>");
    Run(typed);
    m_frameAtFirstPrint = false;
    EXPECT_TRUE(m_debug.empty());
    if (perEdge) {
      ASSERT_EQ(m_frames.size(), 1u);
      EXPECT_EQ(m_frames[0].layer, "Brennic-Helper");
    }
  }
  EXPECT_FALSE(HasLayer("Brennic-Helper"));
  EXPECT_EQ(acDocManager->curDocument()->kesLockDepth(), 0);
  EXPECT_EQ(AfxGetResourceHandle(), before);
  EXPECT_EQ(CurrentLayerName(), "0");
}

}  // namespace
}  // namespace shell_test
