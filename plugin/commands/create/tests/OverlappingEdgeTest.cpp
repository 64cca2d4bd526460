// An edge drawn as two collinear lines that overlap in part is one edge of the contour: the
// one-pass command walks round the plate and cuts it closed, its pass everywhere at the
// compensation from the drawn outline. A walk at a real gap cannot close: turning back along the
// line just taken is refused with a message, and the contour stays open.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "plugin/commands/create/CmdCreatePath.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/tests/PickJigFixture.h"

namespace {

// Distance from p to the boundary of the rectangle (0,0)-(w,h).
double DistanceToPlate(const AcGePoint2d& p, double w, double h) {
  auto seg = [&](double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy));
  };
  return std::min({seg(0, 0, w, 0), seg(w, 0, w, h), seg(w, h, 0, h), seg(0, h, 0, 0)});
}

class OverlappingEdge : public PickJigFixture {
 public:
  void SetUp() override {
    PickJigFixture::SetUp();
    g_pLangStrings->FillChinese();
    dir = std::filesystem::temp_directory_path() / ("wcp_overlap_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedArx = g_pLangStrings->m_strArxPath;
    savedData = g_pLangStrings->m_strDataPath;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    // Left compensation 0.1: outside of a clockwise walk.
    driver->OnDialog([](kes::ui::DialogAccess& d) {
      d.SetCheck(201, true, nullptr);
      d.SetText(216, "0.1", nullptr);
      d.Click(IDOK, nullptr);
    });
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = savedArx;
    g_pLangStrings->m_strDataPath = savedData;
    std::filesystem::remove_all(dir);
    PickJigFixture::TearDown();
  }
  // The 40 x 30 plate of lines with its right edge drawn as the two given lines.
  void Plate(double y1, double y2) {
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, y1);
    AddLine(40, y2, 40, 30);
    AddLine(40, 30, 0, 30);
    AddLine(0, 30, 0, 0);
  }
  std::filesystem::path dir;
  CString savedArx, savedData;
};

// The right edge (40,0)-(40,20) and (40,12)-(40,30): walked either way from the cut point (20, 0)
// the contour closes at the cut point, its length the plate's perimeter. Clockwise with the
// compensation outside, every vertex of the pass lies 0.1 from the plate and the pass closes.
TEST_F(OverlappingEdge, TwoOverlappingLinesAreOneEdge) {
  for (const char* towards : {"10,0", "30,0"}) {
    SCOPED_TRACE(towards);
    TearDown();
    SetUp();
    Plate(20, 12);
    Script({"20,-5", "20,0", towards});
    // Anticlockwise the compensation is inside, and the lead-in from below crosses the bottom edge.
    if (std::string(towards) == "30,0") Script({"%answer yes"});
    CCmdCreatePath cmd;
    cmd.Run();
    ASSERT_FALSE(cmd.m_idPath.isNull()) << Output();
    CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(140.0, ExpectConnected(*path), 1e-6);
    EXPECT_EQ(AcGePoint3d(20, -5, 0), path->m_ptEnd);  // closed: no exit question
    const auto tracks = Tracks(*path);
    path->close();
    EXPECT_EQ(std::string::npos, Output().find("\n请输入退出点坐标")) << Output();
    if (std::string(towards) != "10,0") continue;
    // The cutting pass: the first track; its lead-in starts at the threading point.
    ASSERT_FALSE(tracks.empty());
    const auto& t = tracks[0];
    int onPass = 0;
    AcGePoint2d first, last;
    for (const AcGePoint2d& p : t) {
      if (p.distanceTo(AcGePoint2d(20, -5)) < 1e-9) continue;
      if (onPass++ == 0) first = p;
      last = p;
      // Along the sides 0.1 away, at the sharp outer corners 0.1 * sqrt(2): never nearer.
      const double d = DistanceToPlate(p, 40, 30);
      EXPECT_GE(d, 0.1 - 1e-6) << p.x << "," << p.y;
      EXPECT_LE(d, 0.1 * std::sqrt(2.0) + 1e-6) << p.x << "," << p.y;
    }
    EXPECT_GE(onPass, 5);
    EXPECT_LT(first.distanceTo(last), 1e-6);
    // Round all four corners, outside.
    for (const AcGePoint2d& corner : {AcGePoint2d(40.1, -0.1), AcGePoint2d(40.1, 30.1), AcGePoint2d(-0.1, 30.1),
                                      AcGePoint2d(-0.1, -0.1)})
      EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const AcGePoint2d& p) { return p.distanceTo(corner) < 1e-6; }))
          << corner.x << "," << corner.y;
  }
}

// A gap of 1 in the right edge ((40,0)-(40,20) and (40,21)-(40,30)): the walk stops at (40, 21);
// the click on the only way (back down the line just taken) is refused with the message, Enter
// ends the walk and the contour stays open.
TEST_F(OverlappingEdge, AWalkAtAGapDoesNotTurnBack) {
  Plate(20, 21);
  Script({"20,-5", "20,0", "10,0", "40,25", "", ""});
  CCmdCreatePath cmd;
  cmd.Run();
  EXPECT_NE(std::string::npos,
            Output().find("\n轮廓在(40.000, 21.000)处不封闭, 不能沿原曲线返回: 请按Enter结束或U回退."))
      << Output();
  if (cmd.m_idPath.isNull()) return;  // an open contour may be refused by generation; never closed
  CAcDbPath* path = OpenPath(cmd.m_idPath, AcDb::kForRead);
  ASSERT_NE(path, nullptr);
  // (20,0)-(0,0), the left and top edges and (40,30)-(40,21): nothing walked twice.
  EXPECT_EQ(4, path->GetCurveCount());
  EXPECT_NEAR(20 + 30 + 40 + 9, ExpectConnected(*path), 1e-6);
  path->close();
}

}  // namespace
