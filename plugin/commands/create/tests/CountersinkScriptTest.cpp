// The host program runs WCPCountersink on the demo plate's round hole from the script in
// testdata, under OEM skin 2: the saved drawing holds one taper path on "Brennic" whose vertical
// passes come first and stand inside the hole at the compensation, and whose tapered passes meet
// the hole's wall where the vertical part ends.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cad/ed/testing/HostFolder.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {

using CountersinkScript = PickJigFixture;

TEST_F(CountersinkScript, DropHoleInThePlate) {
  CAcDbPath4AxisEx::rxInit();
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "cadhost")) << "the host program is not built";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_drop_hole_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  std::ofstream(dir / "Quorlan.INI") << "[General]\r\nm_dwOemSkin=2\r\n";
  const std::string cmd = "cd \"" + dir.string() + "\" && \"" + (hostDir / "cadhost").string() + "\" \"" +
                          KES_SOURCE_DIR + "/testdata/demo/plate.dxf\" --module \"" +
                          (dir / "libkestrova.so").string() + "\" --script \"" + KES_SOURCE_DIR +
                          "/testdata/countersink/plate_drop_hole.scr\" --save plate.kdw --png drop.png > host.log 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream log;
  log << std::ifstream(dir / "host.log").rdbuf();
  ASSERT_EQ(0, status) << log.str();
  EXPECT_TRUE(std::filesystem::exists(dir / "drop.png"));

  AcDbDatabase loaded(false, true);
  ASSERT_EQ(Acad::eOk, loaded.readDwgFile((dir / "plate.kdw").string().c_str())) << log.str();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, loaded.modelSpaceId(), AcDb::kForRead));
  int found = 0;
  for (const auto& id : ms->kesEntities()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (e->isA() != CAcDbPath4AxisEx::desc()) {
      e->close();
      continue;
    }
    ++found;
    const CAcDbPath4AxisEx* p = static_cast<CAcDbPath4AxisEx*>(e);
    EXPECT_EQ("Brennic", p->layerName());
    // The script's hole: centre (30,20), radius 5; thickness 20, vertical part 8, 5 degrees;
    // compensation 0.1 into the hole.
    const AcGePoint2d centre(30, 20);
    const double wall = 5.0 - 0.1, h = 20.0, hs = 8.0, t = std::tan(5.0 * M_PI / 180.0);
    bool inTaper = false;
    int straightOnWall = 0, taperOnWall = 0;
    for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos;) {
      const CAcDbTrack4Axis* pass = p->m_listTrack.GetNext(pos);
      bool vertical = true;
      for (POSITION n = pass->m_listTrackPoint.GetHeadPosition(); n;) {
        const CAcDbTrack4AxisNode* node = pass->m_listTrackPoint.GetNext(n);
        const AcGePoint2d low(node->m_ptLower.x, node->m_ptLower.y), up(node->m_ptUpper.x, node->m_ptUpper.y);
        if (low.distanceTo(up) > 1e-9) vertical = false;
      }
      // Vertical passes first, then the tapered ones.
      if (!vertical) inTaper = true;
      EXPECT_EQ(!inTaper, vertical);
      for (POSITION n = pass->m_listTrackPoint.GetHeadPosition(); n;) {
        const CAcDbTrack4AxisNode* node = pass->m_listTrackPoint.GetNext(n);
        const AcGePoint2d low(node->m_ptLower.x, node->m_ptLower.y), up(node->m_ptUpper.x, node->m_ptUpper.y);
        const double rl = low.distanceTo(centre), ru = up.distanceTo(centre);
        if (vertical) {
          // Never beyond the hole's wall.
          EXPECT_LE(rl, wall + 1e-4);
          if (std::fabs(rl - wall) < 1e-4) ++straightOnWall;
        } else if (std::fabs(rl - ru - t * h) < 1e-3) {
          // A wire on the cone: widening downwards, it crosses the wall's radius at h - hs.
          ++taperOnWall;
          EXPECT_NEAR(wall, rl - t * (h - hs), 2e-3);
        }
      }
    }
    EXPECT_GT(straightOnWall, 0);
    EXPECT_GT(taperOnWall, 0);
    EXPECT_TRUE(inTaper);
    e->close();
  }
  ms->close();
  EXPECT_EQ(1, found) << log.str();
  std::filesystem::remove_all(dir);
}

}  // namespace
