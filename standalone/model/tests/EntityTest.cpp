// Entity root, curve entity and the basic entities: header, forwarding, offsets, perpendicular
// distance, DXF records, screen caches and the display list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/GeomTestUtil.h"

namespace {

// A curve entity without a geometric curve must answer false to each query and leave the caller's
// output as it was. Callers can then test the return value alone and keep their own default.
TEST(CurveEntity, WithoutACurveEveryForwarderAnswersZero) {
  CAcDbCurve c;
  double d = 7.0;
  CAcGePoint2d p(1, 1);
  CAcGeCurve2d* pc = nullptr;
  CAcDbEntity* pe = nullptr;
  EXPECT_EQ(c.GetGeCurve(), nullptr);
  EXPECT_FALSE(c.IsClosed());
  EXPECT_FALSE(c.ReservedQuery());
  EXPECT_FALSE(c.GetStartParam(d));
  EXPECT_FALSE(c.GetEndParam(d));
  EXPECT_FALSE(c.GetStartPoint(p));
  EXPECT_FALSE(c.GetEndPoint(p));
  EXPECT_FALSE(c.GetPointAtParam(0.5, p));
  EXPECT_FALSE(c.GetParamAtPoint(p, d));
  EXPECT_FALSE(c.GetDistAtParam(0.5, d));
  EXPECT_FALSE(c.GetParamAtDist(0.5, d));
  EXPECT_FALSE(c.GetDistAtPoint(p, d));
  EXPECT_FALSE(c.GetPointAtDist(0.5, p));
  EXPECT_FALSE(c.ReservedDistanceOp(1.0, pc));
  EXPECT_FALSE(c.GetOffsetEntity(1.0, pe));
  EXPECT_FALSE(c.ReservedValueQuery(d));
  EXPECT_FALSE(c.GetArea(d));
  EXPECT_FALSE(c.GetLength(d));
  EXPECT_FALSE(c.GetDistanceTo(0, 0, d));
  EXPECT_FALSE(c.IsPointOn(p));
  // d is passed to the queries above and not reset between them, so this one check shows that none
  // of them wrote to it on failure.
  EXPECT_EQ(d, 7.0);
  CAcGePoint2dArray pts;
  CAcDbLine line(CAcGePoint2d(0, 0), CAcGePoint2d(1, 1));
  // The missing curve is tried as the receiver, then as the argument, then as a null argument.
  // Each call must return quietly and add no point.
  c.IntersectWith(&line, pts, AcGeDocTolerance());
  line.IntersectWith(&c, pts, AcGeDocTolerance());
  line.IntersectWith(nullptr, pts, AcGeDocTolerance());
  EXPECT_EQ(pts.GetSize(), 0);
}

TEST(CurveEntity, ForwardersReachTheCurve) {
  // A quarter circle of radius 2 has the length 2 * pi / 2 = pi, which the length check below
  // expects.
  CAcDbArc arc(CAcGePoint2d(0, 0), 2.0, 0.0, kAcGePi / 2.0, 0);
  double len = 0.0;
  ASSERT_TRUE(arc.GetLength(len));
  EXPECT_NEAR(len, kAcGePi, 1e-12);
  CAcGePoint2d mid;
  ASSERT_TRUE(arc.GetPointAtParam(0.5, mid));
  EXPECT_NEAR(std::hypot(mid.x, mid.y), 2.0, 1e-12);
  EXPECT_TRUE(arc.IsPointOn(mid));
  // The line starts at the arc's centre and runs along the diagonal, so it leaves the circle once,
  // at 2 / sqrt(2) = sqrt(2) in both x and y.
  CAcDbLine other(CAcGePoint2d(0, 0), CAcGePoint2d(3, 3));
  CAcGePoint2dArray pts;
  arc.IntersectWith(&other, pts, AcGeDocTolerance());
  ASSERT_EQ(pts.GetSize(), 1);
  EXPECT_PT_NEAR(pts[0], std::sqrt(2.0), std::sqrt(2.0), 1e-9);
}

TEST(Entity, CloneKeepsIdAndHeader) {
  CAcDbLine line(CAcGePoint2d(0, 0), CAcGePoint2d(3, 4));
  line.m_nId = 42;
  line.m_nColor = 3;
  line.SetLayerName("Brennic");
  line.SetHighlight(1);
  CAcDbEntity* c = line.Clone();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_nId, 42);
  EXPECT_EQ(c->m_nColor, 3);
  EXPECT_STREQ(c->m_szLayer, "Brennic");
  EXPECT_TRUE(c->IsHighlighted());
  // The tolerance is zero because a clone copies the coordinates and calculates nothing.
  EXPECT_PT_NEAR(static_cast<CAcDbLine*>(c)->GetEnd(), 3, 4, 0.0);
  EXPECT_FALSE(static_cast<CAcDbLine*>(c)->IsOnScreen());  // a copy has no screen geometry yet
  delete c;
  // The root entity and CAcDbParam answer null to Clone, so code that copies a mixed list of
  // entities must check the result before using it.
  CAcDbEntity root;
  EXPECT_EQ(root.Clone(), nullptr);
  EXPECT_EQ(CAcDbParam().Clone(), nullptr);
}

// ---- offsets ----

struct OffsetCase {
  // Printed when a check fails, as the loop over the table gives no other hint of the row.
  const char* name;
  // Builds a new source for each row; the loop takes ownership of it.
  std::function<CAcDbCurve*()> make;
  // Signed: a positive distance goes to the right of the direction of travel. A counterclockwise
  // arc or a circle therefore grows, a clockwise arc shrinks (5 by 1 gives 4), and a line running
  // towards +x moves down to y = -1.
  double distance;
  // False where the offset must be refused and no entity made.
  bool ok;
  double radius;  // of the new arc or circle; for a line the y of the new line
};

TEST(Offset, TableOfCases) {
  // The refused rows are not just those whose radius would vanish: a circle of 1.5 refuses 0.6
  // both ways, though 2.1 and 0.9 are positive, while 0.5 passes both ways. The arc of radius 1
  // refuses -0.95, which would leave 0.05. The ellipse has no offset entity.
  const OffsetCase cases[] = {
      {"circle 1.5 by 0.6", [] { return new CAcDbCircle(CAcGePoint2d(0, 0), 1.5); }, 0.6, false, 0},
      {"circle 1.5 by -0.6", [] { return new CAcDbCircle(CAcGePoint2d(0, 0), 1.5); }, -0.6, false, 0},
      {"circle 1.5 by 0.5", [] { return new CAcDbCircle(CAcGePoint2d(0, 0), 1.5); }, 0.5, true, 2.0},
      {"circle 1.5 by -0.5", [] { return new CAcDbCircle(CAcGePoint2d(0, 0), 1.5); }, -0.5, true, 1.0},
      {"ccw arc 1 by -0.95", [] { return new CAcDbArc(CAcGePoint2d(0, 0), 1.0, 0, 1, 0); }, -0.95, false, 0},
      {"ccw arc 1 by 0.5", [] { return new CAcDbArc(CAcGePoint2d(0, 0), 1.0, 0, 1, 0); }, 0.5, true, 1.5},
      {"cw arc 5 by 1", [] { return new CAcDbArc(CAcGePoint2d(0, 0), 5.0, 1, 0, 1); }, 1.0, true, 4.0},
      {"line to the right", [] { return new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0)); }, 1.0, true, -1.0},
      {"line to the left", [] { return new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0)); }, -2.0, true, 2.0},
      {"ellipse", [] { return new CAcDbEllipse; }, 1.0, false, 0},
  };
  for (const OffsetCase& c : cases) {
    std::unique_ptr<CAcDbCurve> src(c.make());
    // Colour and id differ from the defaults, so a header copied from the source would show up in
    // the checks for 47 and 0 below.
    src->m_nColor = 5;
    src->m_nId = 9;
    // Starts as null so that a refused offset can be seen to leave it alone.
    CAcDbEntity* out = nullptr;
    EXPECT_EQ(src->GetOffsetEntity(c.distance, out) != 0, c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(out, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->m_nColor, 47) << c.name;  // the new entity has the default header
    EXPECT_EQ(out->m_nId, 0) << c.name;
    // The type of the result decides which geometry is compared. For a line the x values stay 0
    // and 10, and both ends take the new y, since a parallel shift of a horizontal line changes
    // only y.
    if (auto* l = dynamic_cast<CAcDbLine*>(out)) {
      EXPECT_PT_NEAR(l->GetStart(), 0, c.radius, 1e-12);
      EXPECT_PT_NEAR(l->GetEnd(), 10, c.radius, 1e-12);
    } else if (auto* a = dynamic_cast<CAcDbArc*>(out)) {
      EXPECT_NEAR(a->GetGeArc().GetRadius(), c.radius, 1e-12) << c.name;
    } else if (auto* ci = dynamic_cast<CAcDbCircle*>(out)) {
      EXPECT_NEAR(ci->GetGeCircle().GetRadius(), c.radius, 1e-12) << c.name;
    }
    // The offset entity belongs to the caller; nothing else here frees it.
    delete out;
  }
}

// ---- perpendicular distance ----

TEST(PerpDistance, FootOnTheSegmentOrNot) {
  struct Case {
    double x, y;
    // Measured to the infinite line, not to the nearest end: (12, 3) gives 3, although the end at
    // (10, 0) is about 3.6 away. It has no sign, so a point below the line at y = -4 gives 4.
    double dist;
    // 1 when the foot of the perpendicular falls on the segment, the two ends included; 0 when it
    // falls beyond them. The distance is filled in either way.
    int onSegment;
  };
  const Case cases[] = {
      {0, 0, 0, 1},  {10, 0, 0, 1}, {4, 0, 0, 1},  {5, 3, 3, 1},
      {12, 3, 3, 0}, {-2, 3, 3, 0}, {-2, -4, 4, 0},
  };
  CAcDbLine line(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  for (const Case& c : cases) {
    // No row expects a negative distance, so a call that forgets to write its result fails.
    double d = -1.0;
    EXPECT_EQ(line.GetPerpDistance(c.x, c.y, d), c.onSegment) << c.x << "," << c.y;
    EXPECT_NEAR(d, c.dist, 1e-9) << c.x << "," << c.y;
  }
  // A line of zero length has no direction to drop a perpendicular on. The distance is then the
  // one to its point, from (1, 1) to (4, 5) = hypot(3, 4) = 5, and the foot counts as on the
  // segment.
  CAcDbLine dot(CAcGePoint2d(1, 1), CAcGePoint2d(1, 1));
  double d = 0.0;
  EXPECT_EQ(dot.GetPerpDistance(4, 5, d), 1);
  EXPECT_NEAR(d, 5.0, 1e-12);
}

// ---- DXF ----

std::string WriteDxfOf(CAcDbEntity& e) {
  const std::string path = ::testing::TempDir() + "hmodel2_entity.dxf";
  {
    // The file is closed before it is read back, so buffered text has reached the disk by then.
    CStdioFile f;
    EXPECT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    e.WriteDxf(&f);
    f.Close();
  }
  // Binary mode keeps the line ends as they are on disk, which lets the expected strings spell out
  // each \r\n.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::remove(path.c_str());
  return ss.str();
}

TEST(Dxf, RecordsOfLineArcCircleAndNothingForOthers) {
  CAcDbLine line(CAcGePoint2d(1, 2), CAcGePoint2d(3.5, -4));
  // The record below still names the layer Brennic, so the layer set on the entity does not reach
  // the DXF text.
  line.SetLayerName("mine");
  EXPECT_EQ(WriteDxfOf(line),
            "  0\r\nLINE\r\n8\r\nBrennic\r\n10\r\n1.000000\r\n20\r\n2.000000\r\n30\r\n0.000000\r\n"
            "11\r\n3.500000\r\n21\r\n-4.000000\r\n31\r\n0.000000\r\n");
  // DXF arcs run counterclockwise and have no direction flag, so a clockwise arc is written with
  // its ends swapped. From 0 to pi/2 clockwise becomes start 90, end 0, in degrees, which covers
  // the same three quarters of the circle.
  CAcDbArc cw(CAcGePoint2d(0, 0), 2.0, 0.0, kAcGePi / 2.0, 1);
  EXPECT_EQ(WriteDxfOf(cw),
            "  0\r\nARC\r\n8\r\nBrennic\r\n10\r\n0.000000\r\n20\r\n0.000000\r\n30\r\n0.000000\r\n"
            "40\r\n2.000000\r\n50\r\n90.000000\r\n51\r\n0.000000\r\n");
  // The counterclockwise arc keeps its order, start 0 and end 90; only the angle groups are
  // compared, as the rest matches the record above.
  CAcDbArc ccw(CAcGePoint2d(0, 0), 2.0, 0.0, kAcGePi / 2.0, 0);
  EXPECT_NE(WriteDxfOf(ccw).find("50\r\n0.000000\r\n51\r\n90.000000\r\n"), std::string::npos);
  CAcDbCircle circle(CAcGePoint2d(5, 6), 1.25);
  EXPECT_EQ(WriteDxfOf(circle),
            "  0\r\nCIRCLE\r\n8\r\nBrennic\r\n10\r\n5.000000\r\n20\r\n6.000000\r\n30\r\n0.000000\r\n"
            "40\r\n1.250000\r\n");
  // Kinds without a DXF record write nothing at all, not even an empty header.
  CAcDbPoint point;
  EXPECT_EQ(WriteDxfOf(point), "");
  CAcDbEllipse ellipse;
  EXPECT_EQ(WriteDxfOf(ellipse), "");
}

// ---- screen caches ----

TEST(ScreenCache, ArcSegmentCountByOnScreenLength) {
  // The pairs 1/2, 11/12 and 59/60 pin both sides of each threshold. The count does not rise
  // steadily: it drops from 6 at length 11 to 2 at 12. The values at 12 and 59 fit one segment per
  // six pixels rounded down, 59 / 6 = 9, before the jump to 40.
  EXPECT_EQ(AcDbArcSegmentCount(1), 2);
  EXPECT_EQ(AcDbArcSegmentCount(2), 6);
  EXPECT_EQ(AcDbArcSegmentCount(11), 6);
  EXPECT_EQ(AcDbArcSegmentCount(12), 2);
  EXPECT_EQ(AcDbArcSegmentCount(59), 9);
  EXPECT_EQ(AcDbArcSegmentCount(60), 40);
}

// A viewport of 200 x 100 pixels at scale 10 with the origin in the middle.
class SmallView : public ::testing::Test {
protected:
  void SetUp() override { vp.OnSize(RECT{0, 0, 200, 100}); }
  CNcViewport vp;
};

TEST_F(SmallView, TransformsAndClipRectangle) {
  POINT p;
  // The origin sits at pixel (100, 50) and screen y grows downward, so (1, 1) at scale 10 lands on
  // (100 + 10, 50 - 10).
  vp.WorldToScreen(CAcGePoint2d(1, 1), p);
  EXPECT_EQ(p.x, 110);
  EXPECT_EQ(p.y, 40);
  CAcGePoint2d w = vp.ScreenToWorld(POINT{90, 60});
  EXPECT_PT_NEAR(w, -1, -1, 1e-12);
  int n = 0;
  // Lengths are cut, not rounded: 1.29 * 10 = 12.9 gives 12.
  vp.WorldToPixels(1.29, n);
  EXPECT_EQ(n, 12);
  // Far points are held at the pixel limit instead of overflowing.
  vp.WorldToScreen(CAcGePoint2d(1e300, -1e300), p);
  EXPECT_EQ(p.x, 1000000000);
  // World y is -1e300, but the flipped axis turns it into the positive limit.
  EXPECT_EQ(p.y, 1000000000);
  // The clip rectangle is the view widened by its own size on each side: x from -200 to 200 + 200,
  // y from -100 to 100 + 100.
  const AcDbClipBounds cb = AcDbViewClipBounds(vp);
  EXPECT_EQ(cb.xMin, -200);
  EXPECT_EQ(cb.xMax, 400);
  EXPECT_EQ(cb.yMin, -100);
  EXPECT_EQ(cb.yMax, 200);
}

TEST_F(SmallView, LineOutsideThreeTimesTheViewIsOffScreen) {
  CAcDbLine far(CAcGePoint2d(100, 100), CAcGePoint2d(120, 100));
  far.UpdateScreenCache(&vp);
  EXPECT_FALSE(far.IsOnScreen());
  // Unclipped, the ends would be at pixels -9900 and 10100; the cache holds them cut to the clip
  // rectangle's sides.
  CAcDbLine across(CAcGePoint2d(-1000, 0), CAcGePoint2d(1000, 0));
  across.UpdateScreenCache(&vp);
  ASSERT_TRUE(across.IsOnScreen());
  EXPECT_EQ(across.ScreenPoint(0).x, -200);
  EXPECT_EQ(across.ScreenPoint(1).x, 400);
  // The off-screen line is registered as well, so a place in the display list does not mean that
  // there is something to paint.
  EXPECT_EQ(vp.GetDisplayCount(), 2);
  // Shifts the cached pixels directly, without another build: -200 + 5 and 50 - 3.
  across.OffsetScreenCache(5, -3);
  EXPECT_EQ(across.ScreenPoint(0).x, -195);
  EXPECT_EQ(across.ScreenPoint(0).y, 47);
}

TEST_F(SmallView, SampledCacheRunsAndClipping) {
  CAcDbCircle inside(CAcGePoint2d(0, 0), 3);
  inside.UpdateScreenCache(&vp);
  ASSERT_EQ(inside.GetScreenCache().RunCount(), 1);
  // 50 segments with two points each, as neighbours do not share storage for their common point.
  EXPECT_EQ(inside.GetScreenCache().GetRunLength(0), 100);
  // Consecutive visible segments repeat their shared point; the run closes on itself.
  const POINT* run = inside.GetScreenCache().GetRunPoints(0);
  EXPECT_EQ(run[1].x, run[2].x);
  EXPECT_EQ(run[0].x, run[99].x);
  EXPECT_EQ(run[0].y, run[99].y);

  CAcDbEllipse far;
  far.GetCurve().SetOrigin(CAcGePoint2d(500, 500));
  far.UpdateScreenCache(&vp);
  EXPECT_EQ(far.GetScreenCache().RunCount(), 0);

  // A circle larger than three times the view leaves the cache in several runs.
  CAcDbCircle big(CAcGePoint2d(0, 0), 25);
  // The radius is 250 pixels round (100, 50). In x the image spans -150 to 350 and fits, but in y
  // it spans -200 to 300 and is cut at -100 and 200, which separates the left side from the right.
  big.UpdateScreenCache(&vp);
  EXPECT_GE(big.GetScreenCache().RunCount(), 2);
  int total = 0;
  for (int i = 0; i < big.GetScreenCache().RunCount(); i++) total += big.GetScreenCache().GetRunLength(i);
  // Clipping may drop or shorten segments but must not add points to the 50 * 2 of an uncut curve.
  EXPECT_LE(total, 100);
}

// The runs of a sampled cache as screen points.
static std::vector<std::vector<std::pair<int, int>>> CachedRuns(const CAcDbScreenCache& cache) {
  // Pairs are used because they compare with ==, and the copies stay valid when the cache is
  // rebuilt.
  std::vector<std::vector<std::pair<int, int>>> runs;
  for (int i = 0; i < cache.RunCount(); i++) {
    const POINT* p = cache.GetRunPoints(i);
    runs.emplace_back();
    for (int j = 0; j < cache.GetRunLength(i); j++) runs.back().emplace_back(p[j].x, p[j].y);
  }
  return runs;
}

// A cache rebuilt for another view holds what a fresh one built there holds, whether it held more
// points, fewer or none before; a copy holds the same; every cached point lies on the circle's
// image (its chords: clipped ends lie inside it by the chords' sagitta).
TEST_F(SmallView, RebuiltSampledCacheEqualsAFreshOne) {
  const double radius = 25;
  CAcDbCircle kept(CAcGePoint2d(0, 0), radius);
  // The far origin (500, 500) empties the cache between views that fill it, so leftovers from an
  // earlier build would show in the next comparison.
  const double origins[][2] = {{0, 0}, {3, 1}, {500, 500}, {-2, -3}, {500, 500}, {0, 0}};
  bool severalRuns = false;
  for (const auto& o : origins) {
    vp.SetOrigin(o[0], o[1]);
    kept.UpdateScreenCache(&vp);
    CAcDbCircle fresh(CAcGePoint2d(0, 0), radius);
    fresh.UpdateScreenCache(&vp);
    const auto runs = CachedRuns(kept.GetScreenCache());
    EXPECT_EQ(runs, CachedRuns(fresh.GetScreenCache()));
    const CAcDbScreenCache copy = kept.GetScreenCache();
    EXPECT_EQ(CachedRuns(copy), runs);
    severalRuns = severalRuns || runs.size() >= 2;
    POINT c;
    vp.WorldToScreen(CAcGePoint2d(0, 0), c);
    // The radius is 25 * 10 = 250 pixels. With 50 chords the sagitta is 250 * (1 - cos(pi / 50)),
    // about half a pixel; the rest of the margins below is for whole-pixel rounding.
    int r = 0;
    vp.WorldToPixels(radius, r);
    for (const auto& run : runs)
      for (const auto& [x, y] : run) {
        EXPECT_LE(std::hypot(x - c.x, y - c.y), r + 1.5);
        EXPECT_GE(std::hypot(x - c.x, y - c.y), r - 2.5);
      }
  }
  EXPECT_TRUE(severalRuns);  // some view cuts the circle
}

// Arcs and circles everywhere from well inside the clip rectangle to well beyond it, at two
// scales, each rebuilt in one entity moved from place to place: the cache holds exactly what the
// full 51-sample build holds there (an empty one for a curve wholly beyond, built or not).
TEST_F(SmallView, CurvesAroundTheClipRectangleKeepWhatTheFullBuildKeeps) {
  CAcDbCircle circle;
  CAcDbArc arc;
  // Counts of circle positions with an empty and a filled cache. The minimum checks at the end
  // make sure that the grid really covers both outcomes.
  int empty = 0, kept = 0;
  for (const double scale : {10.0, 0.37}) {
    vp.SetScale(scale);
    // At scale 10 this is 70 world units, at 0.37 about 1892, so the grid covers the same pixels
    // at both scales while the radii change in size on screen.
    const double reach = 700 / scale;  // beyond the clip rectangle (600 x 300 pixels) on every side
    for (double x = -reach; x <= reach; x += reach / 37)
      for (double y = -reach; y <= reach; y += reach / 41)
        for (const double radius : {0.05, 1.3, 40.0}) {
          // Adds the position to any failure message; the loops run through tens of thousands of
          // combinations.
          SCOPED_TRACE(testing::Message() << scale << " " << x << " " << y << " " << radius);
          circle.SetGeCircle(CAcGeCircle2d(CAcGePoint2d(x, y), radius));
          circle.UpdateScreenCache(&vp);
          CAcGeCircle2d c(CAcGePoint2d(x, y), radius);
          CAcDbScreenCache full;
          // The reference is built straight from the curve, past any shortcut that
          // UpdateScreenCache takes for curves out of view.
          full.BuildSampled(c, vp);
          const auto runs = CachedRuns(full);
          ASSERT_EQ(CachedRuns(circle.GetScreenCache()), runs);
          (runs.empty() ? empty : kept)++;
          // Angles and direction depend on the position, so the sweep meets many different spans
          // and both ways round.
          arc.SetGeArc(CAcGeArc2d(CAcGePoint2d(x, y), radius, 0.3 + x, 2.0 + y, x > 0 ? 1 : 0));
          arc.UpdateScreenCache(&vp);
          // Read back from the entity, so that the reference samples the arc exactly as the entity
          // stores it.
          CAcGeArc2d a = arc.GetGeArc();
          full.BuildSampled(a, vp);
          ASSERT_EQ(CachedRuns(arc.GetScreenCache()), CachedRuns(full));
        }
  }
  EXPECT_GT(empty, 1000);
  EXPECT_GT(kept, 1000);
}

TEST_F(SmallView, DisplayListRegistrationAndLimits) {
  CAcDbPoint p;
  // With the display flag off, an update must not register the entity.
  p.m_bDisplay = 0;
  p.UpdateScreenCache(&vp);
  EXPECT_EQ(vp.GetDisplayCount(), 0);
  p.m_bDisplay = 1;
  p.m_nColor = 3;
  p.m_nLineType = 2;
  p.UpdateScreenCache(&vp);
  ASSERT_EQ(vp.GetDisplayCount(), 1);
  EXPECT_EQ(vp.GetDisplayEntry(0).nColor, 3);
  EXPECT_EQ(vp.GetDisplayEntry(0).nLineType, 2);
  // Indexes from a damaged file register as white and solid, so the entity stays visible.
  CAcDbPoint damaged;
  damaged.m_nColor = 99;
  damaged.m_nLineType = -3;
  damaged.UpdateScreenCache(&vp);
  ASSERT_EQ(vp.GetDisplayCount(), 2);
  EXPECT_EQ(vp.GetDisplayEntry(1).nColor, 47);
  EXPECT_EQ(vp.GetDisplayEntry(1).nLineType, 0);
  vp.RemoveFromDisplayList(nullptr);
  vp.RemoveFromDisplayList(&p);
  // Removal only marks the entry; it keeps its index, so the places of later entries stay valid.
  EXPECT_EQ(vp.GetDisplayEntry(0).bRemoved, 1);
  vp.ClearDisplayList();
  // The list grows past its first size: every entity keeps its entry.
  for (int i = 0; i < kNcDisplayListInitialSize; i++) vp.AddToDisplayList(NcDisplayEntry{&p, 0, 0, 0});
  // The return value is the new count, so the entry's own index is one less.
  EXPECT_EQ(vp.AddToDisplayList(NcDisplayEntry{&damaged, 0, 5, 1}), kNcDisplayListInitialSize + 1);
  EXPECT_EQ(vp.GetDisplayCount(), kNcDisplayListInitialSize + 1);
  EXPECT_EQ(vp.GetDisplayEntry(kNcDisplayListInitialSize).pEntity, &damaged);
  // Removing finds the entity's entry in the list as it is now, not as it was before the clear.
  vp.RemoveFromDisplayList(&damaged);
  EXPECT_EQ(vp.GetDisplayEntry(kNcDisplayListInitialSize).bRemoved, 1);
  // Index 1 was the damaged point's place before the clear and now belongs to p, so it must stay
  // unmarked.
  EXPECT_EQ(vp.GetDisplayEntry(1).bRemoved, 0);
  vp.RemoveFromDisplayList(&p);
  EXPECT_EQ(vp.GetDisplayEntry(0).bRemoved, 1);
  // Entries added after a removal are found by the next one; an entity's first entry is the one hidden.
  CAcDbPoint later;
  vp.AddToDisplayList(NcDisplayEntry{&later, 0, 0, 0});
  vp.AddToDisplayList(NcDisplayEntry{&later, 0, 0, 0});
  vp.RemoveFromDisplayList(&later);
  EXPECT_EQ(vp.GetDisplayEntry(kNcDisplayListInitialSize + 1).bRemoved, 1);
  EXPECT_EQ(vp.GetDisplayEntry(kNcDisplayListInitialSize + 2).bRemoved, 0);
}

TEST(Viewport, BlockAndDamagedScale) {
  CNcViewport vp;
  vp.SetOrigin(1.5, -2.5);
  vp.SetScale(4.0);
  vp.SetCenterPixel(300, 200);
  std::vector<unsigned char> bytes;
  {
    CMemFile f;
    CArchive ar(&f, CArchive::store);
    vp.Serialize(ar);
    // Closing flushes the archive's buffer into the memory file; the length is only right after
    // that.
    ar.Close();
    bytes.resize(f.GetLength());
    f.SeekToBegin();
    f.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  ByteImage expected;
  // The block is 128 bytes: origin x and y and the scale as doubles (24), the centre pixel as two
  // 32-bit integers (8), then 96 zero bytes. Changing the order or size would make saved drawings
  // unreadable.
  expected.F64(1.5).F64(-2.5).F64(4.0).I32(300).I32(200).Zeros(96);
  EXPECT_EQ(bytes, expected.bytes);
  // A zero scale from a damaged file would divide by zero in every transform.
  ByteImage damaged;
  damaged.F64(0).F64(0).F64(0.0).I32(0).I32(0).Zeros(96);
  CMemFile f;
  f.Write(damaged.bytes.data(), static_cast<UINT>(damaged.bytes.size()));
  // Writing leaves the position at the end, so loading needs the rewind.
  f.SeekToBegin();
  CArchive ar(&f, CArchive::load);
  CNcViewport back;
  back.Serialize(ar);
  // The loaded zero is raised to the same lower limit that SetScale keeps.
  EXPECT_EQ(back.GetScale(), 0.001);
}

TEST(Viewport, ZoomLimitsShowTheirMessage) {
  // Must exist before the first SetScale, as it records the message boxes whose texts are read at
  // the end.
  kes::ui::TestDriver driver;
  CNcViewport vp;
  vp.SetScale(0.0001);
  EXPECT_EQ(vp.GetScale(), 0.001);
  vp.SetScale(50000.0);
  EXPECT_EQ(vp.GetScale(), 20000.0);
  vp.SetScale(5.0);
  EXPECT_EQ(vp.GetScale(), 5.0);
  // Two texts for three calls: one for the lower limit, then one for the upper, and none for 5.0,
  // which lies between them.
  EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"已经缩小到极限!", "已经放大到极限!"}));
}

TEST(ColorTable, IndexesOutsideTheTables) {
  EXPECT_EQ(NcColorOf(0), RGB(255, 0, 0));
  EXPECT_EQ(NcColorOf(47), RGB(255, 255, 255));
  // One past the last colour and a negative index both fall back to white, the same colour as
  // index 47, so a bad index still paints something visible.
  EXPECT_EQ(NcColorOf(48), RGB(255, 255, 255));
  EXPECT_EQ(NcColorOf(-1), RGB(255, 255, 255));
  EXPECT_EQ(NcPenStyleOf(4), PS_DASHDOTDOT);
  EXPECT_EQ(NcPenStyleOf(9), PS_SOLID);
}

}  // namespace
