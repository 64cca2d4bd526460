// The second corner solver set beside the live one: the degenerate guard, open and overlapping
// line corners grown by d1 / tan(phi / 2), the line-arc overlaps decided by point-on tests, the
// cases shared with the live solvers at the mean distance, and the reserve points.
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/trackgen/CornerParts.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;
using trackgen::EndPt;
using trackgen::StartPt;
using namespace trackgen::corner;

constexpr double d = 0.1;

CGeLine2d* Line(double x1, double y1, double x2, double y2, int id = 10000) { return TestLine(x1, y1, x2, y2, id); }
CGeArc2d* Arc(double cx, double cy, double r, double a1, double a2, bool ccw) {
  return TestArc(cx, cy, r, a1, a2, ccw);
}

CGeCircle2d* Circle() {
  CGeCircle2d* c = new CGeCircle2d();
  c->m_ptCenter.set(20, 0);
  c->m_dRadius = 1;
  return c;
}

class CornerSolvers : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = MakePath(PathSetup{});
    helper_ = std::make_unique<CAcDbPathHelper3>(path_.get());
  }
  std::unique_ptr<CAcDbPath> path_;
  std::unique_ptr<CAcDbPathHelper3> helper_;
};

TEST_F(CornerSolvers, DegeneratePreviousElementReturnsAtOnce) {
  struct Case {
    const char* name;
    CGeEnt2d* (*prev)();
    CGeEnt2d* (*next)();
  } cases[] = {
      {"line-line", [] { return static_cast<CGeEnt2d*>(Line(0, 0, 10, 0)); },
       [] { return static_cast<CGeEnt2d*>(Line(10, 0, 10, 10)); }},
      {"line-arc", [] { return static_cast<CGeEnt2d*>(Line(0, 0, 10, 0)); },
       [] { return static_cast<CGeEnt2d*>(Arc(10, 1, 1, -kPi / 2, 0, true)); }},
      {"arc-arc", [] { return static_cast<CGeEnt2d*>(Arc(0, 1, 1, -kPi / 2, 0, true)); },
       [] { return static_cast<CGeEnt2d*>(Arc(2, 1, 1, kPi, 1.5 * kPi, true)); }},
      {"line-circle", [] { return static_cast<CGeEnt2d*>(Line(0, 0, 10, 0)); },
       [] { return static_cast<CGeEnt2d*>(Circle()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2d* prev = c.prev();
    CGeEnt2d* next = c.next();
    prev->m_bError = 1;
    const AcGePoint2d s = StartPt(next);
    const double len = next->GetLength();
    EXPECT_EQ(helper_->Calc_Corner2(prev, next, d, d, 1), 1);
    EXPECT_LT(StartPt(next).distanceTo(s), 1e-12);
    EXPECT_DOUBLE_EQ(next->GetLength(), len);
    // The same pair without the mark: a circle is no kind the solvers take.
    prev->m_bError = 0;
    EXPECT_EQ(helper_->Calc_Corner2(prev, next, d, d, 1), next->m_nType == GE_KIND_CIRCLE ? 0 : 1);
    delete prev;
    delete next;
  }
}

// The contour corner at (10, 0): a line from the origin along +x, then a turn of `turn` radians
// to the left; both offset by `dist` to side s (+1 right).
void OffsetCorner(double turn, int s, double dist, CGeEnt2d*& prev, CGeEnt2d*& next) {
  const AcGeVector2d u2(std::cos(turn), std::sin(turn));
  const AcGeVector2d n1(0, -s * dist), n2(s * u2.y * dist, -s * u2.x * dist);
  prev = Line(0 + n1.x, 0 + n1.y, 10 + n1.x, 0 + n1.y);
  next = Line(10 + n2.x, 0 + n2.y, 10 + 10 * u2.x + n2.x, 10 * u2.y + n2.y, 10100);
}

TEST_F(CornerSolvers, OpenAndOverlappingLineCornersGrowByTheFirstDistance) {
  struct Case {
    const char* name;
    double turnDeg;
    int side;
  } cases[] = {
      {"square, outside", 90, +1}, {"square, inside", 90, -1}, {"45 degrees, outside", 45, +1},
      {"45 degrees, inside", 45, -1}, {"30 degrees, outside", 30, +1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double turn = c.turnDeg * kPi / 180.0;
    CGeEnt2d *prev, *next;
    OffsetCorner(turn, c.side, d, prev, next);
    const CornerCase kind = Measure(prev, next, c.side).kind;
    ASSERT_TRUE(kind == kOpen || kind == kOverlap);
    // With d1 equal to the offset the two lines meet d from both contour lines.
    EXPECT_EQ(helper_->Calc_Corner2(prev, next, d, 0.3, c.side), 1);
    const AcGePoint2d J = EndPt(prev);
    EXPECT_LT(J.distanceTo(StartPt(next)), 1e-9);
    EXPECT_NEAR(std::fabs(J.y), d, 1e-9);
    const AcGeVector2d u2(std::cos(turn), std::sin(turn));
    EXPECT_NEAR(std::fabs(u2.x * J.y - u2.y * (J.x - 10)), d, 1e-9);
    const double grow = prev->GetLength() - 10.0;
    EXPECT_NEAR(next->GetLength() - 10.0, grow, 1e-9);
    delete prev;
    delete next;
    // Twice the first distance grows both lines twice as much; the second distance plays no part.
    OffsetCorner(turn, c.side, d, prev, next);
    helper_->Calc_Corner2(prev, next, 2 * d, 5.0, c.side);
    EXPECT_NEAR(prev->GetLength() - 10.0, 2 * grow, 1e-9);
    EXPECT_NEAR(next->GetLength() - 10.0, 2 * grow, 1e-9);
    delete prev;
    delete next;
  }
}

TEST_F(CornerSolvers, SharpCornersAreTheLiveSolverAtTheMean) {
  CGeEnt2d *a, *b, *p, *q;
  OffsetCorner(160 * kPi / 180.0, +1, d, a, b);
  OffsetCorner(160 * kPi / 180.0, +1, d, p, q);
  ASSERT_EQ(Measure(a, b, 1).kind, kSharp);
  helper_->Calc_Corner2(a, b, 0.05, 0.15, 1);
  helper_->Calc_Corner(p, q, 0.1, 1);
  EXPECT_NEAR(a->GetLength(), p->GetLength(), 1e-12);
  EXPECT_NEAR(b->GetLength(), q->GetLength(), 1e-12);
  EXPECT_EQ(a->m_nEndCornerNum, p->m_nEndCornerNum);
  for (CGeEnt2d* e : {a, b, p, q}) delete e;
}

TEST_F(CornerSolvers, OverlappingLineArcCornersFollowThePointOnTests) {
  struct Case {
    const char* name;
    double radius;          // of the arc around (10.2, 1.0), from -pi/4 to 0
    bool arcReplaced;
    double lineEnd;         // x where the line ends afterwards
  } cases[] = {
      // The offset line passes below the small arc: no intersection, the arc gives way.
      {"no intersection", 0.1, true, 10.0},
      // The carrier meets the circle outside the arc: the line ends there, the arc gives way.
      {"point off the arc", 1.0, true, 10.2 - std::sqrt(1.0 - 0.49)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2d* prev = Line(0, 0.3, 10, 0.3);
    CGeEnt2d* next = Arc(10.2, 1.0, c.radius, -kPi / 4, 0.0, true);
    ASSERT_EQ(Measure(prev, next, -1).kind, kOverlap);
    const AcGePoint2d arcEnd = EndPt(next);
    EXPECT_EQ(helper_->Calc_Corner2(prev, next, d, d, -1), 1);
    EXPECT_NEAR(EndPt(prev).x, c.lineEnd, 1e-9);
    EXPECT_NEAR(EndPt(prev).y, 0.3, 1e-9);
    ASSERT_EQ(next->m_nType, c.arcReplaced ? GE_KIND_LINE : GE_KIND_ARC);
    if (c.arcReplaced) {
      // A degenerate stand-in with the arc's id, reaching back from the arc's end.
      EXPECT_EQ(next->m_nID, 10100);
      EXPECT_TRUE(next->IsDegenerate());
      EXPECT_LT(static_cast<CGeLine2d*>(next)->m_ptStart.distanceTo(EndPt(prev)), 1e-9);
      EXPECT_NEAR(std::fabs(static_cast<CGeLine2d*>(next)->m_dLength), EndPt(prev).distanceTo(arcEnd), 1e-9);
    }
    delete prev;
    delete next;
  }
}

TEST_F(CornerSolvers, OverlappingArcLineCornerWithoutIntersectionReplacesTheArc) {
  // The mirror of the line-arc row: the small arc comes first, the line leaves it at 0.3 above.
  CGeEnt2d* prev = Arc(-0.2, 1.0, 0.1, kPi, 1.25 * kPi, true);
  CGeEnt2d* next = Line(0, 0.3, 10, 0.3);
  ASSERT_EQ(Measure(prev, next, -1).kind, kOverlap);
  EXPECT_EQ(helper_->Calc_Corner2(prev, next, d, d, -1), 1);
  EXPECT_EQ(prev->m_nType, GE_KIND_LINE);
  EXPECT_EQ(prev->m_nID, 10100);
  EXPECT_TRUE(prev->IsDegenerate());
  EXPECT_NEAR(next->GetLength(), 10.0, 1e-9);
  delete prev;
  delete next;
}

TEST_F(CornerSolvers, ReservePointsChangeNothing) {
  EXPECT_EQ(helper_->Calc_Reserved(), 1);
  AddTrack(*path_, {AcGePoint2d(0, 0), AcGePoint2d(1, 0)});
  helper_->m_arrReserve1.Add(1.0);
  helper_->m_arrReserve2.Add(2.0);
  helper_->Apply_ReservePoints();
  EXPECT_EQ(helper_->m_arrReserve1.GetSize(), 0);
  EXPECT_EQ(helper_->m_arrReserve2.GetSize(), 0);
  ASSERT_EQ(path_->m_listTrack.GetCount(), 1);
  EXPECT_EQ(path_->m_listTrack.GetHead()->m_oPolyline.numVerts(), 2u);
}

}  // namespace
