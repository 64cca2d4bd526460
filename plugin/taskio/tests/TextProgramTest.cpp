// 3B and ISO text programs: line formats, counting lengths and quadrants, and whole programs
// of paths with arcs written through text-mode files (CR LF on disk).
#include <memory>
#include <random>

#include "plugin/taskio/IsoHelper.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/taskio/Track3B.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

// Pins the wording of 3B and ISO programs, from single formatters up to whole files. The formatter
// tests compare exact strings, since column widths, signs and the line end are part of the format.
// ArcCountLength3B is also measured against a numerical walk along random arcs. The program tests
// build paths with ArcPath and LinePath, write them under C:\Work, which the fixture places in a
// temporary folder, and compare the bytes read back, line numbers included.
TEST(Format3BTest, SegmentLines) {
  const struct {
    INT dx, dy;
    const char* text;
  } cases[] = {
      {5000, -5000, "N  12: B   5000 B   5000 B   5000 GY   L4 ;     1.000 ,     -2.000\n"},
      {5000, 0, "N  12: B   5000 B      0 B   5000 GX   L1 ;     1.000 ,     -2.000\n"},
      {0, 5000, "N  12: B      0 B   5000 B   5000 GY   L2 ;     1.000 ,     -2.000\n"},
      {-7000, 3, "N  12: B   7000 B      3 B   7000 GX   L2 ;     1.000 ,     -2.000\n"},
      {-3, 7000, "N  12: B      3 B   7000 B   7000 GY   L2 ;     1.000 ,     -2.000\n"},
      {2, -1, "N  12: B      2 B      1 B      2 GX   L4 ;     1.000 ,     -2.000\n"},
      {-1, -1, "N  12: B      1 B      1 B      1 GY   L3 ;     1.000 ,     -2.000\n"},
      {-7000, -3, "N  12: B   7000 B      3 B   7000 GX   L3 ;     1.000 ,     -2.000\n"},
  };
  // The longer travel is the one counted, as (2, -1) gives GX 2; when both are equal the count
  // goes along Y, as (5000, -5000) gives GY 5000.
  for (const auto& c : cases) EXPECT_STREQ(Format3BSegment(12, c.dx, c.dy, 1.0, -2.0), c.text);
  // A move of no length yields an empty string, not a line of zeros.
  EXPECT_TRUE(Format3BSegment(12, 0, 0, 1.0, -2.0).IsEmpty());
}

TEST(Format3BTest, ArcLines) {
  // Points are relative to the arc's centre. In the three lines below the count runs along the
  // axis on which the end point is zero: an end at (0, R) gives GX, one at (R, 0) gives GY.
  const INT R = 10000;
  // A quarter circle counter-clockwise from (R, 0) to (0, R): counted along X, quadrant 1.
  EXPECT_STREQ(Format3BArc(3, true, R, R, 0, 0, R, 0.0, 10.0),
               "N   3: B  10000 B      0 B  10000 GX  NR1 ;     0.000 ,     10.000\n");
  // From (0, -R) to (0, R) counter-clockwise: quadrant 4 then 1, 2R along X.
  EXPECT_STREQ(Format3BArc(4, true, R, 0, -R, 0, R, 0.0, 0.0),
               "N   4: B      0 B  10000 B  20000 GX  NR4 ;     0.000 ,      0.000\n");
  // Clockwise from (0, R) to (R, 0): counted along Y, quadrant 1.
  EXPECT_STREQ(Format3BArc(5, false, R, 0, R, R, 0, 0.0, 0.0),
               "N   5: B      0 B  10000 B  10000 GY  SR1 ;     0.000 ,      0.000\n");
  // Start and end in one quadrant, end ahead: the direct projection.
  EXPECT_EQ(ArcCountLength3B(true, R, 8660, 5000, 5000, 8660, true), 3660);
  EXPECT_EQ(ArcCountLength3B(false, R, 5000, 8660, 8660, 5000, false), 3660);
  // Equal start and end points count as no arc at all, not as a full circle.
  EXPECT_TRUE(Format3BArc(6, true, R, R, 0, R, 0, 0.0, 0.0).IsEmpty());
}

TEST(Format3BTest, QuadrantsOfPointsOnTheAxesFollowTheDirection) {
  const struct {
    INT x, y;
    int ccw, cw;
  } cases[] = {{1, 0, 1, 4},  {0, 1, 2, 1},  {-1, 0, 3, 2},  {0, -1, 4, 3}, {1, 1, 1, 1},
               {-1, 1, 2, 2}, {-1, -1, 3, 3}, {1, -1, 4, 4},  {0, 0, 0, 0}};
  // A point on an axis belongs to the quadrant the motion is about to enter: from (1, 0)
  // counter-clockwise motion goes into 1, clockwise motion into 4.
  for (const auto& c : cases) {
    EXPECT_EQ(Quadrant3B(true, c.x, c.y), c.ccw) << c.x << "," << c.y;
    EXPECT_EQ(Quadrant3B(false, c.x, c.y), c.cw) << c.x << "," << c.y;
  }
}

// The counting length is the distance the arc travels along the counting axis. Checked against
// a fine sampling of arcs in both directions, short ones and ones of nearly a whole turn.
TEST(Format3BTest, CountingLengthIsTheTravelAlongTheAxis) {
  std::mt19937 rng(7);
  // The sweep stays 0.01 radians, about 100 units at this radius, clear of zero and of a whole
  // turn. Closer than that, both ends could round to one point.
  std::uniform_real_distribution<double> angle(-kPi, kPi), sweepDist(0.01, 2.0 * kPi - 0.01);
  const double R = 10000.0;
  for (int n = 0; n < 400; ++n) {
    const bool ccw = n % 2 == 0;
    const double a0 = angle(rng), sweep = sweepDist(rng) * (ccw ? 1.0 : -1.0);
    const INT sx = static_cast<INT>(std::lround(R * std::cos(a0))), sy = static_cast<INT>(std::lround(R * std::sin(a0)));
    const INT ex = static_cast<INT>(std::lround(R * std::cos(a0 + sweep)));
    const INT ey = static_cast<INT>(std::lround(R * std::sin(a0 + sweep)));
    double travelX = 0.0, travelY = 0.0;
    const int steps = 20000;
    for (int k = 0; k < steps; ++k) {
      const double t0 = a0 + sweep * k / steps, t1 = a0 + sweep * (k + 1) / steps;
      // Absolute steps keep adding up past the arc's turning points, where plain differences would
      // cancel. A step is at most 3.2 units long, so the loss at a turning point is negligible.
      travelX += std::fabs(R * (std::cos(t1) - std::cos(t0)));
      travelY += std::fabs(R * (std::sin(t1) - std::sin(t0)));
    }
    EXPECT_NEAR(ArcCountLength3B(ccw, static_cast<INT>(R), sx, sy, ex, ey, true), travelX, 3.0)
        << "a0=" << a0 << " sweep=" << sweep;
    EXPECT_NEAR(ArcCountLength3B(ccw, static_cast<INT>(R), sx, sy, ex, ey, false), travelY, 3.0)
        << "a0=" << a0 << " sweep=" << sweep;
  }
  // Nearly a whole turn from 10 to 5 degrees: 8264 up to the top, three quadrants of 10000,
  // then 872 down to the end; not the 864 between the ends.
  EXPECT_EQ(ArcCountLength3B(true, 10000, 9848, 1736, 9962, 872, false), 8264 + 30000 + 872);
}

// A path through a straight side, a quarter circle and back, threaded at the origin.
std::unique_ptr<CAcDbPath> ArcPath(double ox, double oy, bool ccw = true) {
  auto path = std::make_unique<CAcDbPath>();
  path->SetPtStart(AcGePoint3d(ox, oy, 0.0));
  CAcDbTrack* t = new CAcDbTrack;
  if (ccw) {
    AddVertex(*t, ox, oy);
    // The bulge sits on the vertex where the arc begins. A sweep of 90 degrees gives tan(22.5
    // degrees) = 0.414, and the centre falls on the path's start point.
    AddVertex(*t, ox + 10.0, oy, BulgeOf(kPi / 2.0));
    AddVertex(*t, ox, oy + 10.0);
    AddVertex(*t, ox, oy);
  } else {
    AddVertex(*t, ox, oy);
    AddVertex(*t, ox, oy + 10.0, BulgeOf(-kPi / 2.0));
    AddVertex(*t, ox + 10.0, oy);
    AddVertex(*t, ox, oy);
  }
  path->m_listTrack.AddTail(t);
  return path;
}

std::unique_ptr<CAcDbPath> LinePath(double ox, double oy) {
  auto path = std::make_unique<CAcDbPath>();
  path->SetPtStart(AcGePoint3d(ox, oy, 0.0));
  CAcDbTrack* t = new CAcDbTrack;
  AddVertex(*t, ox, oy);
  AddVertex(*t, ox + 5.0, oy);
  path->m_listTrack.AddTail(t);
  return path;
}

class TextProgramTest : public TaskIoTest {};

TEST_F(TextProgramTest, ThreeBProgramOfAnArcPath) {
  // With the start at (3, 4), the expected text shows that coordinates count from the path's
  // start: the first side ends at 10.000, 0.000 and not at 13.000, 4.000.
  auto path = ArcPath(3.0, 4.0);
  CPathPtrArray paths;
  paths.Add(path.get());
  int written = 0;
  ASSERT_EQ(Write3BProgram("C:\\Work\\CN1.3B", paths, [&](CAcDbPath*) { ++written; }), eTaskWritten);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(ReadText(Linux("Work/CN1.3B")),
            "Kestrova 3B\r\n"
            "N   1: B  10000 B      0 B  10000 GX   L1 ;    10.000 ,      0.000\r\n"
            "N   2: B  10000 B      0 B  10000 GX  NR1 ;     0.000 ,     10.000\r\n"
            "N   3: B      0 B  10000 B  10000 GY   L4 ;     0.000 ,      0.000\r\n"
            "N   4: DD\r\n");
}

TEST_F(TextProgramTest, ThreeBProgramOfTwoPathsJumpsBetweenPauses) {
  auto first = ArcPath(0.0, 0.0, false);
  // The offset of -0.0004 mm rounds to 0 um in the B fields but keeps its sign in the printed
  // position, so the expected text holds B 0 next to -0.000.
  auto second = LinePath(20.0, -0.0004);
  CPathPtrArray paths;
  paths.Add(first.get());
  paths.Add(second.get());
  // Both paths share the first path's start as origin. The move between them, 20000 along X,
  // stands between two D lines, and DD comes only at the program's end.
  ASSERT_EQ(Write3BProgram("C:\\Work\\CN1.3B", paths), eTaskWritten);
  EXPECT_EQ(ReadText(Linux("Work/CN1.3B")),
            "Kestrova 3B\r\n"
            "N   1: B      0 B  10000 B  10000 GY   L2 ;     0.000 ,     10.000\r\n"
            "N   2: B      0 B  10000 B  10000 GY  SR1 ;    10.000 ,      0.000\r\n"
            "N   3: B  10000 B      0 B  10000 GX   L3 ;     0.000 ,      0.000\r\n"
            "N   4: D\r\n"
            "N   5: B  20000 B      0 B  20000 GX   L1 ;    20.000 ,     -0.000\r\n"
            "N   6: D\r\n"
            "N   7: B   5000 B      0 B   5000 GX   L1 ;    25.000 ,     -0.000\r\n"
            "N   8: DD\r\n");
}

TEST_F(TextProgramTest, IsoProgramOfTwoArcPaths) {
  auto first = ArcPath(1.0, 1.0);
  auto second = ArcPath(13.5, 1.0, false);
  CPathPtrArray paths;
  paths.Add(first.get());
  paths.Add(second.get());
  ASSERT_EQ(WriteIsoProgram("C:\\Work\\CN2.tsk", paths), eTaskWritten);
  EXPECT_EQ(ReadText(Linux("Work/CN2.tsk")),
            "N001000 G01 X10000.00 Y0.00;\r\n"
            "N001001 G03 X0.00 Y10000.00 I-10000.00 J0.00;\r\n"
            "N001002 G01 X0.00 Y0.00;\r\n"
            "N001003 M85;\r\n"
            "N001004 M00;\r\n"
            "N001005 G01 X12500.00 Y0.00;\r\n"
            "N001006 M00;\r\n"
            "N001007 G01 X12500.00 Y10000.00;\r\n"
            "N001008 G02 X22500.00 Y0.00 I0.00 J-10000.00;\r\n"
            "N001009 G01 X12500.00 Y0.00;\r\n"
            "N001010 M02;\r\n");
}

TEST(IsoHelperTest, FormattersAndScale) {
  CIsoHelper iso;
  EXPECT_STREQ(iso.M00(7), "N000007 M00;\n");
  EXPECT_STREQ(iso.M02(8), "N000008 M02;\n");
  EXPECT_STREQ(iso.M84(9), "N000009 M84;\n");
  EXPECT_STREQ(iso.M85(10), "N000010 M85;\n");
  EXPECT_STREQ(iso.G40(11), "N000011 G40;\n");
  EXPECT_STREQ(iso.G41(12, 3), "N000012 G41 D3;\n");
  EXPECT_STREQ(iso.G42(13, 4), "N000013 G42 D4;\n");
  EXPECT_STREQ(iso.G01(1, 12.5, -0.001), "N000001 G01 X12500.00 Y-1.00;\n");
  EXPECT_STREQ(iso.G02(2, 1.0, 2.0, -3.0, 0.25), "N000002 G02 X1000.00 Y2000.00 I-3000.00 J250.00;\n");
  EXPECT_STREQ(iso.G03(3, 1.0, 2.0, -3.0, 0.25), "N000003 G03 X1000.00 Y2000.00 I-3000.00 J250.00;\n");
  // The scale is a global applied on top of the factor from mm to um: 12.5 * 1000 * 0.5 = 6250.
  g_doIsoScale = 0.5;
  EXPECT_STREQ(iso.G01(1, 12.5, 1.0), "N000001 G01 X6250.00 Y500.00;\n");
  // Put back because the global outlives this test and would halve the coordinates of later ones
  // in the same process.
  g_doIsoScale = 1.0;
}

TEST_F(TextProgramTest, IsoLinesSkipShortSegmentsAndKeepTheNumbering) {
  CAcDbTrack track;
  AddVertex(track, 0.0, 0.0);
  AddVertex(track, 5.0, 0.0);
  AddVertex(track, 5.0005, 0.0);  // too short: no line
  // ISO coordinates keep the half micrometre and print as 5000.50, unlike the whole numbers in the
  // B fields of 3B.
  AddVertex(track, 5.0005, 5.0);
  CStdioFile file;
  ASSERT_TRUE(file.Open(Linux("iso.txt").c_str(), CFile::modeCreate | CFile::modeReadWrite));
  int number = 5;
  WriteIso(track, file, number, 0.0, 0.0);
  file.Close();
  EXPECT_EQ(number, 7);
  EXPECT_EQ(ReadText(Linux("iso.txt")),
            "N000005 G01 X5000.00 Y0.00;\r\n"
            "N000006 G01 X5000.50 Y5000.00;\r\n");
}

}  // namespace
}  // namespace taskio_test
