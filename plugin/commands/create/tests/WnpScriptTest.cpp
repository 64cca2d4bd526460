// The host program runs WNP on the demo plate from the script in testdata: the saved drawing
// holds a three-cut path on layer "Brennic" whose passes run round the plate's outer contour.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cad/ed/testing/HostFolder.h"
#include "plugin/curvetools/tests/PickJigFixture.h"

namespace {

using WnpScript = PickJigFixture;

TEST_F(WnpScript, ThreeCutPathOnThePlate) {
  const std::filesystem::path hostDir = std::filesystem::path(KES_BINARY_DIR) / "apps/cadhost";
  ASSERT_TRUE(std::filesystem::exists(hostDir / "cadhost")) << "the host program is not built";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kes_wnp_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(hostDir, dir, &why)) << why;
  const std::string cmd = "cd \"" + dir.string() + "\" && \"" + (hostDir / "cadhost").string() + "\" \"" +
                          KES_SOURCE_DIR + "/testdata/demo/plate.dxf\" --module \"" +
                          (dir / "libkestrova.so").string() + "\" --script \"" + KES_SOURCE_DIR +
                          "/testdata/wnp/plate_wnp.scr\" --save plate.kdw --png wnp.png > host.log 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream log;
  log << std::ifstream(dir / "host.log").rdbuf();
  ASSERT_EQ(0, status) << log.str();
  EXPECT_TRUE(std::filesystem::exists(dir / "wnp.png"));

  AcDbDatabase loaded(false, true);
  ASSERT_EQ(Acad::eOk, loaded.readDwgFile((dir / "plate.kdw").string().c_str())) << log.str();
  CAcDbPath* path = FirstPath(loaded, AcDb::kForRead);
  ASSERT_NE(path, nullptr) << log.str();
  EXPECT_EQ("Brennic", path->layerName());
  EXPECT_EQ(2, path->m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.12, double{path->m_GY_oTrackParam0.m_doOffset});
  EXPECT_DOUBLE_EQ(0.04, double{path->m_GY_oTrackParam1.m_doOffset});
  EXPECT_DOUBLE_EQ(0.01, double{path->m_GY_oTrackParam2.m_doOffset});
  // Three passes and the lead-out. Left of the way down the left edge is the plate's inside: pass
  // k runs inside the outline at the compensation plus the offsets of cut k and the cuts after
  // it, so its vertices right of the lead-in keep that distance from the left edge.
  const double distance[3] = {0.1 + 0.12 + 0.04 + 0.01, 0.1 + 0.04 + 0.01, 0.1 + 0.01};
  int passes = 0;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos; ++passes) {
    CAcDbTrack* t = path->m_listTrack.GetNext(pos);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (unsigned i = 0; i < t->m_oPolyline.numVerts(); ++i) {
      AcGePoint2d q;
      t->m_oPolyline.getPointAt(i, q);
      if (q.x <= 0.0) continue;  // the lead-in
      minX = std::min(minX, q.x);
      maxX = std::max(maxX, q.x);
      minY = std::min(minY, q.y);
      maxY = std::max(maxY, q.y);
    }
    if (passes < 3) {
      SCOPED_TRACE(passes);
      EXPECT_NEAR(distance[passes], minX, 1e-6);
      EXPECT_NEAR(60.0 - distance[passes], maxX, 1e-6);
      EXPECT_NEAR(distance[passes], minY, 1e-6);
      EXPECT_NEAR(40.0 - distance[passes], maxY, 1e-6);
    }
  }
  EXPECT_EQ(4, passes);
  path->close();
  std::filesystem::remove_all(dir);
}

}  // namespace
