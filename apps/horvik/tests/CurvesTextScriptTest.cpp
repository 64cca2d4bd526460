// The drawing aids through the program: an ellipse, each parametric curve through its dialog,
// tangent circles and a tangent line, and a line of Latin and Chinese text, all from a script; the
// saved drawing is read back and checked geometrically.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "apps/horvik/tests/HorvikProgram.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/NcViewport.h"
#include "standalone/shell/NcDoc.h"

namespace {

namespace fs = std::filesystem;

TEST(HorvikCurvesTextTest, CurvesTangentsAndTextFromTheScript) {
  fs::path dir = fs::path(::testing::TempDir()) / ("horvik_curves_" + std::to_string(getpid()));
  fs::create_directories(dir / "out");
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  std::string cmd = "cd " + dir.string() + " && " + HorvikExe() + " --script " + KES_SOURCE_DIR +
                    "/testdata/horvik/curves_text.scr --png out/curves_text.png >out.txt 2>&1";
  int rc = std::system(cmd.c_str());
  std::stringstream out;
  out << std::ifstream(dir / "out.txt").rdbuf();
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << out.str();
  EXPECT_GT(fs::file_size(dir / "out" / "curves_text.png"), 2000u);

  CFile file;
  ASSERT_TRUE(file.Open((dir / "out" / "curves_text.ncp").c_str(), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  NcFileHeader header;
  ASSERT_EQ(sizeof(header), ar.Read(&header, sizeof(header)));
  CNcViewport vp;
  vp.Serialize(ar);
  CAcDbDatabase db;
  db.Serialize(ar);
  ar.Close();
  std::vector<CAcDbEntity*> all;
  const CAcDbEntityList& list = db.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) all.push_back(static_cast<CAcDbEntity*>(list.GetNext(pos)));
  ASSERT_GT(all.size(), 15u);

  // The curves in script order, with the values their dialogs were given.
  auto* top = dynamic_cast<CAcDbEllipse*>(all[0]);
  auto* bottom = dynamic_cast<CAcDbEllipse*>(all[1]);
  ASSERT_TRUE(top && bottom);
  // Clicked corners: within a pixel of the script's points.
  EXPECT_NEAR(0.0, top->GetCurve().GetOrigin().DistanceTo(CAcGePoint2d(-40, 30)), 0.2);
  EXPECT_NEAR(20, top->GetCurve().m_doA, 0.2);
  EXPECT_NEAR(10, bottom->GetCurve().m_doB, 0.2);
  EXPECT_DOUBLE_EQ(top->GetCurve().m_doA, bottom->GetCurve().m_doA);
  auto* parabola = dynamic_cast<CAcDbParabola*>(all[2]);
  ASSERT_NE(nullptr, parabola);
  EXPECT_DOUBLE_EQ(0.05, parabola->GetCurve().m_doCoef);
  EXPECT_DOUBLE_EQ(-20, parabola->GetCurve().GetStartValue());
  auto* hyperbola = dynamic_cast<CAcDbHyperbola*>(all[3]);
  ASSERT_NE(nullptr, hyperbola);
  EXPECT_DOUBLE_EQ(-1, hyperbola->GetCurve().GetStartValue());
  auto* involute = dynamic_cast<CAcDbInvolute*>(all[4]);
  ASSERT_NE(nullptr, involute);
  EXPECT_DOUBLE_EQ(2, involute->GetCurve().m_doRadius);
  auto* cycloid = dynamic_cast<CAcDbCycloid*>(all[5]);
  ASSERT_NE(nullptr, cycloid);
  EXPECT_DOUBLE_EQ(3, cycloid->GetCurve().m_doRadius);
  auto* spiral = dynamic_cast<CAcDbArchimedes*>(all[6]);
  ASSERT_NE(nullptr, spiral);
  EXPECT_DOUBLE_EQ(1.5, spiral->GetCurve().m_doCoef);

  // The arc over (0,20) r 8, the circle at (25,20) r 5, the circle of radius 8 touching both.
  auto arcAt = [&](size_t i) {
    auto* a = dynamic_cast<CAcDbArc*>(all[i]);
    EXPECT_NE(nullptr, a) << i;
    return a ? a->GetGeArc() : CAcGeArc2d();
  };
  auto* circle = dynamic_cast<CAcDbCircle*>(all[8]);
  ASSERT_NE(nullptr, circle);
  const CAcGePoint2d arcCentre = arcAt(7).Center(), circleCentre = circle->GetGeCircle().Center();
  const double arcRadius = arcAt(7).GetRadius(), circleRadius = circle->GetGeCircle().GetRadius();
  EXPECT_NEAR(0.0, arcCentre.DistanceTo(CAcGePoint2d(0, 20)), 0.2);
  const CAcGeArc2d touching = arcAt(9);
  EXPECT_NEAR(8.0, touching.GetRadius(), 1e-9);
  EXPECT_NEAR(arcRadius + 8.0, touching.Center().DistanceTo(arcCentre), 1e-9);
  EXPECT_NEAR(circleRadius + 8.0, touching.Center().DistanceTo(circleCentre), 1e-9);
  EXPECT_NEAR(0.0, arcAt(10).Center().DistanceTo(touching.Center()), 1e-12);
  // The tangent line: its ends on both circles, perpendicular to both radii.
  auto* tangent = dynamic_cast<CAcDbLine*>(all[11]);
  ASSERT_NE(nullptr, tangent);
  const CAcGePoint2d s = tangent->GetStart(), e = tangent->GetEnd();
  EXPECT_NEAR(arcRadius, s.DistanceTo(arcCentre), 1e-9);
  EXPECT_NEAR(circleRadius, e.DistanceTo(circleCentre), 1e-9);
  EXPECT_NEAR(0.0, (e.x - s.x) * (s.x - arcCentre.x) + (e.y - s.y) * (s.y - arcCentre.y), 1e-9);
  EXPECT_NEAR(0.0, (e.x - s.x) * (e.x - circleCentre.x) + (e.y - s.y) * (e.y - circleCentre.y), 1e-9);
  EXPECT_GT(s.y, 20.0);  // the outer tangent over them, as both picks were
  // The circle touching the line y = 0 and the arc's circle from outside.
  const CAcGeArc2d onLine = arcAt(13);
  EXPECT_NEAR(onLine.GetRadius(), std::fabs(onLine.Center().y), 1e-9);
  EXPECT_NEAR(arcRadius + onLine.GetRadius(), onLine.Center().DistanceTo(arcCentre), 1e-9);

  // The text: line entities from the origin on, 8 high, in closed contours.
  size_t first = 15, count = 0;
  double minY = 1e9, maxY = -1e9, minX = 1e9;
  for (size_t i = first; i < all.size(); ++i) {
    auto* l = dynamic_cast<CAcDbLine*>(all[i]);
    ASSERT_NE(nullptr, l) << i;
    ++count;
    for (const CAcGePoint2d& p : {l->GetStart(), l->GetEnd()}) {
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y), minX = std::min(minX, p.x);
    }
    if (i + 1 < all.size()) {
      auto* next = dynamic_cast<CAcDbLine*>(all[i + 1]);
      if (next && next->GetStart().DistanceTo(l->GetEnd()) > 1e-12) {
        // A contour ends here: back at its first point.
        EXPECT_LT(l->GetEnd().DistanceTo(static_cast<CAcDbLine*>(all[first])->GetStart()), 1e-12) << i;
        first = i + 1;
      }
    }
  }
  EXPECT_GT(count, 100u);  // Latin and Chinese characters
  EXPECT_GE(minX, 0.0);
  EXPECT_NEAR(0.0, minY, 2.0);  // "W" from the baseline; descenders of the CJK glyphs reach a little below
  EXPECT_GT(maxY, 7.5);
  fs::remove_all(dir);
}

}  // namespace
