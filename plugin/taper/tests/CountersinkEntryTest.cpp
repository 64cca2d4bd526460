// The countersink entry of the taper command: the build stays with the object unless asked to be
// appended, the entity's own height and angle decide the wire, and an appended entity belongs to
// the drawing on "Brennic".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/GlobalParam.h"
#include "platform/win/profile.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/DrawingLayers.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

namespace {

class CountersinkEntry : public HostSessionTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbPath::rxInit();
      CAcDbPath4AxisEx::rxInit();
      CAcDbPath4AxisNew::rxInit();
      registered = true;
    }
    HostSessionTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("kes_countersink_entry_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    skin = g_pGlobalParam->m_dwOemSkin;
    g_pGlobalParam->m_dwOemSkin = 2;
    // The command frame makes the layer; here the drawing gets it directly.
    EnsureLayer(db.get(), "Brennic", 7);
  }
  void TearDown() override {
    g_pGlobalParam->m_dwOemSkin = skin;
    g_pLangStrings->m_strArxPath = savedArx;
    std::filesystem::remove_all(dir);
    HostSessionTest::TearDown();
  }
  // A bare contour path round the circle of radius 5 at the origin, threaded at the centre,
  // entered at the bottom, anticlockwise, with its tracks.
  void Hole(CAcDbPath& p) {
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 5.0);
    p.SetPtStart(AcGePoint3d(0, 0, 0));
    p.SetPtEnd(AcGePoint3d(0, 0, 0));
    p.SetPtCutIn(AcGePoint3d(0, -5, 0));
    p.m_GY_doOffset = 0.0;
    p.m_GY_nTimes = 0;
    p.m_GY_doTaiJie = 0.0;
    p.m_GY_bIsNeiKong = true;
    p.m_GY_nOffsetType = 1;
    p.m_GY_oTrackParam0.m_doOffset = 0.0;
    ASSERT_TRUE(p.AddCircle(&circle, true, AcGePoint3d(0, -5, 0)));
    ASSERT_TRUE(p.Calc_Track());
  }
  // A new entity of one cut without tab or compensation, height h and angle a.
  static void Entity(CCmdCreatePath4Axis& cmd, double h, double a) {
    cmd.m_pPath = new CAcDbPath4AxisEx;
    CAcDbPath4AxisEx* e = cmd.m_pPath;
    e->m_GY_nTimes = 0;
    e->m_GY_oTrackParam[0].m_doOffset = 0.0;
    e->m_GY_doOffset = 0.0;
    e->m_GY_doTaiJie = 0.0;
    e->m_GY_bPauseBeforeTaiJie = e->m_GY_bPauseAfterTaiJie = e->m_GY_bTaiJieOneTime = false;
    e->m_zd_doh = h;
    e->m_zd_doAngle = a;
    e->m_zd_n4AxisType = 1;
    e->m_zd_nTopIsBaseLevel = 0;
  }
  std::filesystem::path dir;
  CString savedArx;
  DWORD skin = 0;
};

// Without append the drawing is unchanged and the passes are the object's; the wire leans by the
// entity's angle over the entity's height whatever the arguments say.
TEST_F(CountersinkEntry, BuildsFromTheEntityAndKeepsIt) {
  const struct {
    double h, a;
  } cases[] = {{20, -5}, {30, 3}, {20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "h " << c.h << " a " << c.a);
    CAcDbPath hole;
    Hole(hole);
    CCmdCreatePath4Axis cmd;
    Entity(cmd, c.h, c.a);
    cmd.m_pPathBtm = &hole;
    const size_t before = ModelSpaceCount();
    ASSERT_TRUE(cmd.Create_Countersink(45.0, 99.0, true, false));
    EXPECT_EQ(before, ModelSpaceCount());
    ASSERT_NE(nullptr, cmd.m_pPath);
    EXPECT_EQ(nullptr, cmd.m_pPathBtm);
    ASSERT_FALSE(cmd.m_pPath->m_listTrack.IsEmpty());
    const double lean = std::tan(std::fabs(c.a) * M_PI / 180.0) * c.h;
    int nodes = 0;
    for (POSITION pos = cmd.m_pPath->m_listTrack.GetHeadPosition(); pos;) {
      CAcDbTrack4Axis* pass = cmd.m_pPath->m_listTrack.GetNext(pos);
      for (POSITION n = pass->m_listTrackPoint.GetHeadPosition(); n;) {
        const CAcDbTrack4AxisNode* node = pass->m_listTrackPoint.GetNext(n);
        const AcGePoint2d low(node->m_ptLower.x, node->m_ptLower.y), up(node->m_ptUpper.x, node->m_ptUpper.y);
        // Where the lower end runs on the hole, the upper end runs on the circle the lean away.
        const double rl = low.distanceTo(AcGePoint2d(0, 0)), ru = up.distanceTo(AcGePoint2d(0, 0));
        if (std::fabs(rl - 5.0) < 1e-6) {
          EXPECT_NEAR(lean, std::fabs(rl - ru), 1e-3);
          ++nodes;
        }
      }
    }
    EXPECT_GT(nodes, 0);
  }
}

// A step that stops (a cut count the records cannot hold) says why, adds nothing, and lets go of
// the caller's path without touching it.
TEST_F(CountersinkEntry, StoppedBuildLeavesTheCallersPath) {
  CAcDbPath hole;
  Hole(hole);
  const int curves = hole.GetCurveCount();
  {
    CCmdCreatePath4Axis cmd;
    Entity(cmd, 20, -5);
    cmd.m_pPath->m_GY_nTimes = 7;
    cmd.m_pPathBtm = &hole;
    const size_t before = ModelSpaceCount();
    EXPECT_FALSE(cmd.Create_Countersink(0.0, 20.0, true, true));
    EXPECT_EQ(before, ModelSpaceCount());
    EXPECT_EQ(nullptr, cmd.m_pPathBtm);
    ASSERT_FALSE(driver->MessageBoxTexts().empty());
    EXPECT_EQ(kTaperCutCountInvalid, driver->MessageBoxTexts().back());
  }
  EXPECT_EQ(curves, hole.GetCurveCount());
}

// AppendToModelSpace hands the entity to the drawing on "Brennic"; the object forgets it.
TEST_F(CountersinkEntry, AppendedEntityBelongsToTheDrawing) {
  AcDbObjectId id;
  {
    CAcDbPath hole;
    Hole(hole);
    CCmdCreatePath4Axis cmd;
    Entity(cmd, 20, -5);
    cmd.m_pPathBtm = &hole;
    ASSERT_TRUE(cmd.Create_Countersink(0.0, 20.0, true, false));
    const size_t before = ModelSpaceCount();
    EXPECT_TRUE(cmd.AppendToModelSpace());
    EXPECT_EQ(nullptr, cmd.m_pPath);
    EXPECT_EQ(before + 1, ModelSpaceCount());
  }
  // Still there after the object is gone.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead));
  int found = 0;
  for (const auto& eid : ms->kesEntities()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, eid, AcDb::kForRead) != Acad::eOk) continue;
    if (e->isA() == CAcDbPath4AxisEx::desc()) {
      ++found;
      EXPECT_EQ("Brennic", e->layerName());
      EXPECT_FALSE(static_cast<CAcDbPath4AxisEx*>(e)->m_listTrack.IsEmpty());
    }
    e->close();
  }
  ms->close();
  EXPECT_EQ(1, found);
}

// The older method set builds a newer taper path of type 1 from that type's presets when it has
// none; the wire leans by the preset angle over the preset height, and the appended entity is
// the newer one on "Brennic".
TEST_F(CountersinkEntry, OlderSetBuildsANewerTaperPathFromItsPresets) {
  const CString ini = GetVoskArxIniPath();
  WritePrivateProfileString("DefaultHFParam4AxisNew_1", "m_zd_doh", "30", ini);
  WritePrivateProfileString("DefaultHFParam4AxisNew_1", "m_zd_doAngle", "3", ini);
  // The entity's own kind decides, as for the live set: the taper-angle kind.
  WritePrivateProfileString("DefaultHFParam4AxisNew_1", "m_zd_n4AxisType", "1", ini);
  WritePrivateProfileString("DefaultHFParam4AxisNew_1", "m_GY_doOffset", "0", ini);
  CAcDbPath hole;
  Hole(hole);
  CCmdCreatePath4Axis cmd(TaperMethodsOlder());
  cmd.m_pPathBtm = &hole;
  ASSERT_TRUE(cmd.Create_Countersink(45.0, 99.0, true, false));
  ASSERT_NE(nullptr, cmd.m_pPath4Axis);
  const CAcDbPath4AxisNew& made = *cmd.m_pPath4Axis;
  EXPECT_EQ(kTaperPositive, made.m_nTaperType);
  EXPECT_DOUBLE_EQ(30.0, made.m_zd_doh);
  EXPECT_DOUBLE_EQ(3.0, made.m_zd_doAngle);
  ASSERT_FALSE(made.m_listTrack.IsEmpty());
  EXPECT_FALSE(made.m_listNode.IsEmpty());
  const double lean = std::tan(3.0 * M_PI / 180.0) * 30.0;
  int nodes = 0;
  for (POSITION pos = made.m_listTrack.GetHeadPosition(); pos;) {
    const CAcDbTrack4Axis* pass = made.m_listTrack.GetNext(pos);
    for (POSITION n = pass->m_listTrackPoint.GetHeadPosition(); n;) {
      const CAcDbTrack4AxisNode* node = pass->m_listTrackPoint.GetNext(n);
      const double rl = AcGePoint2d(node->m_ptLower.x, node->m_ptLower.y).distanceTo(AcGePoint2d(0, 0));
      const double ru = AcGePoint2d(node->m_ptUpper.x, node->m_ptUpper.y).distanceTo(AcGePoint2d(0, 0));
      if (std::fabs(rl - 5.0) < 1e-6) {
        EXPECT_NEAR(lean, std::fabs(rl - ru), 1e-3);
        ++nodes;
      }
    }
  }
  EXPECT_GT(nodes, 0);
  const size_t before = ModelSpaceCount();
  EXPECT_TRUE(cmd.AppendToModelSpace());
  EXPECT_EQ(nullptr, cmd.m_pPath4Axis);
  EXPECT_EQ(before + 1, ModelSpaceCount());
}

}  // namespace
