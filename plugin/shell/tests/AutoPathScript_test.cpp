// The batches on the plate of holes from their scripts, through the host stand-in inside this
// process with the gate of the newer commands opened here: one path per hole on layer "Brennic"
// (AutoPath), one drop-hole path and one taper path per hole on layer "Brennic-Helper" (the drop
// holes and AutoPath4Axis_P), threaded at the start holes where the plate has them and otherwise
// at the hole's centre, every contour closed and starting at its entry point; the layer current
// before comes back, and the drawing renders.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cad/ed/ModelRender.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisNew.h"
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
  // The plate drawing and the script of testdata/autoprog, run with the gate open; the layer
  // current before the script comes back after it.
  void RunScript(const char* script) {
    Load();
    g_pGlobalParam->m_bNewVersion = true;
    ASSERT_EQ(db->dxfIn((std::string(KES_SOURCE_DIR) + "/testdata/autoprog/plate_holes.dxf").c_str()), Acad::eOk);
    kes::ed::ZoomExtents();
    const AcDbObjectId layerBefore = db->clayer();
    ASSERT_TRUE(driver->LoadFile(std::string(KES_SOURCE_DIR) + "/testdata/autoprog/" + script));
    kes::ed::RunCommandLine();
    EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();
    EXPECT_EQ(db->clayer(), layerBefore) << LayerName(db->clayer()) << " instead of " << LayerName(layerBefore);
  }
  static std::string LayerName(const AcDbObjectId& id) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return "?";
    const char* name = nullptr;
    rec->getName(name);
    std::string out = name != nullptr ? name : "";
    rec->close();
    return out;
  }
};

// Threading and entry point of each hole, entered to the right.
struct Expected {
  AcGePoint2d start, cutIn;
};
const std::vector<Expected> kExpected = {
    {{21, 19}, {30, 19}},  // square of lines, start hole off the centre, ray to the right
    {{52, 21}, {60, 21}},  // square polyline with a start hole
    {{80, 20}, {88, 20}},  // round hole, start hole at its centre
    {{20, 45}, {26, 45}},  // round hole without start hole: from the centre
    {{55, 45}, {65, 45}},  // rectangle polyline without start hole: middle of its right side
};

// Every expected hole among the found ones.
void ExpectHoles(const std::vector<Expected>& found, double cutInTol) {
  ASSERT_EQ(found.size(), kExpected.size());
  for (const Expected& e : kExpected) {
    bool match = false;
    for (const Expected& f : found)
      match = match || (f.start.distanceTo(e.start) < 1e-9 && f.cutIn.distanceTo(e.cutIn) < cutInTol);
    EXPECT_TRUE(match) << e.start.x << "," << e.start.y << " -> " << e.cutIn.x << "," << e.cutIn.y;
  }
}

TEST_F(AutoPathScriptTest, HolesOfThePlateInOneBatch) {
  RunScript("autopath.scr");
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
  ExpectHoles(found, 1e-9);
  std::string error;
  EXPECT_TRUE(kes::ed::RenderModelSpaceToPng(db.get(), (dir / "autopath.png").string(), kes::ed::RenderOptions(), &error))
      << error;
  EXPECT_EQ(GetPrivateProfileInt("Log", "批量轨迹:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
}

TEST_F(AutoPathScriptTest, HolesOfThePlateAsDropHolesAndTaperPaths) {
  RunScript("drop_holes.scr");

  std::vector<Expected> found[2];  // taper paths, drop holes
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  for (const auto& id : ms->kesEntities()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    if (obj->isA() == CAcDbPath4AxisNew::desc()) {
      auto* p = static_cast<CAcDbPath4AxisNew*>(obj);
      EXPECT_EQ(p->layerName(), "Brennic-Helper");
      EXPECT_EQ(p->m_nTaperType, 1);
      EXPECT_FALSE(p->m_bClockWise);
      // Counter-clockwise with the wire kept off the part, which is outside every hole.
      EXPECT_EQ(p->m_GY_nOffsetType, 1);
      if (!p->m_bIsDropHole) {
        EXPECT_TRUE(p->m_GY_bIsNeiKong);
      }
      EXPECT_FALSE(p->m_listTrack.IsEmpty());
      EXPECT_EQ(p->m_ptStartLower.x, p->m_ptEndUpper.x);
      EXPECT_EQ(p->m_ptStartLower.y, p->m_ptEndUpper.y);
      CCurveHelper::EntList chain;
      CCurveHelper::Trans_CurveListToEnt(chain, p->m_listCurve, p->m_listCurveDir);
      EXPECT_TRUE(CCurveHelper::EntListIsClosed(chain));
      EXPECT_FALSE(CCurveHelper::EntListIsClockwise(chain));
      double sx, sy;
      chain.GetHead()->GetStartPoint(sx, sy);
      CCurveHelper::DeleteEntList(chain);
      found[p->m_bIsDropHole ? 1 : 0].push_back({p->m_ptStartLower, AcGePoint2d(sx, sy)});
    }
    obj->close();
  }
  ms->close();
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 1 ? "drop holes" : "taper paths");
    ExpectHoles(found[kind], 1e-6);
  }
  std::string error;
  EXPECT_TRUE(kes::ed::RenderModelSpaceToPng(db.get(), (dir / "drop_holes.png").string(), kes::ed::RenderOptions(), &error))
      << error;
  EXPECT_EQ(GetPrivateProfileInt("Log", "批量落料孔:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
  EXPECT_EQ(GetPrivateProfileInt("Log", "批量正锥:", -1, (dir / "BrennicLog.txt").string().c_str()), 1);
}

}  // namespace
}  // namespace shell_test
