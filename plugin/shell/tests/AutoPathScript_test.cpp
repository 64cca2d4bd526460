// The batch of paths from its script on the plate of holes, through the host stand-in inside
// this process with the gate of the newer commands opened here: one path per hole on layer
// "Brennic", threaded at the start holes where the plate has them and otherwise at the hole's
// centre, every contour closed and starting at its entry point; the drawing renders.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cad/ed/ModelRender.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

class AutoPathScriptTest : public ShellFolderTest {
 protected:
  AutoPathScriptTest() : ShellFolderTest("kes_autopath_") {}
  void TearDown() override {
    g_pGlobalParam->m_bNewVersion = false;
    ShellFolderTest::TearDown();
  }
};

TEST_F(AutoPathScriptTest, HolesOfThePlateInOneBatch) {
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/autoprog/plate_holes.dxf").c_str()), Acad::eOk);
  kes::ed::ZoomExtents();
  ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/autoprog/autopath.scr"));
  kes::ed::RunCommandLine();
  EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();

  // Threading and entry point of each hole, in the order the selection found them.
  struct Expected {
    AcGePoint2d start, cutIn;
  };
  const std::vector<Expected> expected = {
      {{21, 19}, {30, 19}},   // square of lines, start hole off the centre, ray to the right
      {{52, 21}, {60, 21}},   // square polyline with a start hole
      {{80, 20}, {88, 20}},   // round hole, start hole at its centre
      {{20, 45}, {26, 45}},   // round hole without start hole: from the centre
      {{55, 45}, {65, 45}},   // rectangle polyline without start hole: middle of its right side
  };
  std::vector<Expected> found;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (const auto& id : ms->kesEntities()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    if (obj->isA() == CAcDbPath::desc()) {
      auto* p = static_cast<CAcDbPath*>(obj);
      EXPECT_EQ(p->layerName(), "Brennic");
      EXPECT_TRUE(p->m_GY_bIsNeiKong);
      EXPECT_FALSE(p->m_bClockWise);
      EXPECT_EQ(p->m_GY_nOffsetType, 1);
      EXPECT_FALSE(p->m_listTrack.IsEmpty());
      CCurveHelper::EntList chain;
      CCurveHelper::Trans_CurveListToEnt_Array(chain, p->m_listCurve, p->m_arDirection);
      EXPECT_TRUE(CCurveHelper::EntListIsClosed(chain));
      EXPECT_FALSE(CCurveHelper::EntListIsClockwise(chain));
      EXPECT_TRUE(CCurveHelper::PtIsOnEntList(p->m_ptCutIn.x, p->m_ptCutIn.y, &chain));
      double sx, sy;
      chain.GetHead()->GetStartPoint(sx, sy);
      EXPECT_LE(AcGePoint2d(sx, sy).distanceTo(AcGePoint2d(p->m_ptCutIn.x, p->m_ptCutIn.y)), 1e-9);
      CCurveHelper::DeleteEntList(chain);
      found.push_back({AcGePoint2d(p->m_ptStart.x, p->m_ptStart.y), AcGePoint2d(p->m_ptCutIn.x, p->m_ptCutIn.y)});
    }
    obj->close();
  }
  ms->close();
  ASSERT_EQ(found.size(), expected.size()) << driver->Output();
  for (const Expected& e : expected) {
    bool match = false;
    for (const Expected& f : found)
      match = match || (f.start.distanceTo(e.start) < 1e-9 && f.cutIn.distanceTo(e.cutIn) < 1e-9);
    EXPECT_TRUE(match) << e.start.x << "," << e.start.y << " -> " << e.cutIn.x << "," << e.cutIn.y;
  }
  std::string error;
  EXPECT_TRUE(kes::ed::RenderModelSpaceToPng(db.get(), (dir / "autopath.png").string(), kes::ed::RenderOptions(), &error))
      << error;
  EXPECT_EQ(GetPrivateProfileInt("Log", "批量轨迹:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
}

}  // namespace
}  // namespace shell_test
