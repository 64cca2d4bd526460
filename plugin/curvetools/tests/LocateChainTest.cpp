// Location of points on element chains, inside closed chains and in arc boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {
// A line from (0,0) to (10,0), then a counter-clockwise quarter arc about (10,5) to (15,5).
void LineThenArc(CCurveHelper::EntList& chain) {
  chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
  chain.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(10, 5), 5.0, -kPi / 2, 0.0, true));
}
}  // namespace

TEST(ChainLocation, DistanceAlongAChain) {
  ChainOwner c;
  LineThenArc(c.list);
  const double arcLen = 5.0 * kPi / 2;
  struct Case {
    double x, y;
    bool found;
    int index, where;
    double dist;
  };
  const Case cases[] = {
      {0, 0, true, 0, 1, 0.0},                    // the chain's start
      {4, 0.0002, true, 0, 2, std::hypot(4.0, 0.0002)},  // just off the line's middle
      {10, 0, true, 1, 1, 10.0},                  // the join: start of the second element
      {10 + 5 * std::cos(-kPi / 4), 5 + 5 * std::sin(-kPi / 4), true, 1, 2, 10.0 + arcLen / 2},
      {15, 5, false, 0, 0, 0.0},                  // the chain's last end is not located
      {5, 3, false, 0, 0, 0.0},
  };
  for (const Case& k : cases) {
    CGeEnt2d* e = nullptr;
    int index = -1, where = -1;
    double dist = -1.0;
    const bool found = CCurveHelper::LocatePtOnEntList_Dist(AcGePoint2d(k.x, k.y), e, index, where, dist, c.list, 0.001);
    EXPECT_EQ(found, k.found) << k.x << "," << k.y;
    if (!k.found) continue;
    EXPECT_EQ(index, k.index) << k.x << "," << k.y;
    EXPECT_EQ(where, k.where) << k.x << "," << k.y;
    EXPECT_NEAR(dist, k.dist, 1e-9) << k.x << "," << k.y;
  }
}

// A clockwise arc is measured from its own start, which is its stored second angle.
TEST(ChainLocation, ClockwiseArcFromItsStart) {
  ChainOwner c;
  CGeArc2d* arc = CCurveHelper::NewArc2d(AcGePoint2d(0, 0), 2.0, 0.0, kPi / 2, false);
  c.list.AddTail(arc);
  const AcGePoint2d start = StartOf(arc);
  EXPECT_NEAR(start.y, 2.0, 1e-12);
  double dist = -1.0;
  int where = -1;
  const double a = kPi / 6;  // a third of the sweep before the end at angle 0
  ASSERT_TRUE(CCurveHelper::LocatePtOnEnt_Dist(AcGePoint2d(2 * std::cos(a), 2 * std::sin(a)), arc, dist, 0.001, where));
  EXPECT_EQ(where, 2);
  EXPECT_NEAR(dist, 2.0 * (kPi / 2 - a), 1e-9);
  ASSERT_TRUE(CCurveHelper::LocatePtOnEnt_Dist(AcGePoint2d(2, 0), arc, dist, 0.001, where));
  EXPECT_EQ(where, 3);
  EXPECT_NEAR(dist, kPi, 1e-9);
  EXPECT_FALSE(CCurveHelper::LocatePtOnEnt_Dist(AcGePoint2d(-2, 0), arc, dist, 0.001, where));
  EXPECT_FALSE(CCurveHelper::LocatePtOnEnt_Dist(AcGePoint2d(0, 0), nullptr, dist, 0.001, where));
}

TEST(ChainLocation, InsideAClosedChain) {
  ChainOwner square;
  Polygon(square.list, {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10), AcGePoint2d(0, 10)}, true);
  EXPECT_TRUE(CCurveHelper::PtIsInsideEntList(3, 4, square.list));
  EXPECT_TRUE(CCurveHelper::PtIsInsideEntList(10, 5, square.list));  // on the chain
  EXPECT_FALSE(CCurveHelper::PtIsInsideEntList(13, 4, square.list));
  EXPECT_FALSE(CCurveHelper::PtIsInsideEntList(-1, -1, square.list));

  ChainOwner circle;
  CGeCircle2d* ci = new CGeCircle2d();
  ci->m_ptCenter = AcGePoint2d(1, 1);
  ci->m_dRadius = 3.0;
  circle.list.AddTail(ci);
  EXPECT_TRUE(CCurveHelper::PtIsInsideEntList(1 + 3.00005, 1, circle.list));
  EXPECT_FALSE(CCurveHelper::PtIsInsideEntList(1 + 3.0002, 1, circle.list));

  ChainOwner line;
  line.list.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)));
  EXPECT_FALSE(CCurveHelper::PtIsInsideEntList(0.5, 0, line.list));
  EXPECT_FALSE(CCurveHelper::PtIsInsideEntList(0.5, 0, ChainOwner().list));

  // The subtended angles of the square's sides add up to a full turn inside.
  double sum = 0.0;
  const double px = 3, py = 4;
  const double v[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 4; ++i) sum += CCurveHelper::GetSubtendedAngle(v[i][0], v[i][1], px, py, v[i + 1][0], v[i + 1][1]);
  EXPECT_NEAR(sum, 2 * kPi, 1e-9);
}

TEST(ChainLocation, BoxesAndRanges) {
  const AcGePoint3d lo(0, 0, 0), hi(4, 2, 0);
  EXPECT_TRUE(CCurveHelper::PtIsInBox(4.5, 2.5, lo, hi, 0.5));  // exactly on the widened border
  EXPECT_FALSE(CCurveHelper::PtIsInBox(4.5001, 1, lo, hi, 0.5));
  EXPECT_TRUE(CCurveHelper::IsValueInRange(0.5, 1.0, 0.0, 0.0));
  EXPECT_FALSE(CCurveHelper::IsValueInRange(1.0, 1.0, 0.0, 0.0));  // strict
  AcGePoint3d mn, mx;
  CCurveHelper::GetBoxOfTwoPts(mn, mx, AcGePoint3d(3, -0.00005, 1), AcGePoint3d(-2, 5, 0.0001));
  EXPECT_EQ(mn.x, -2.0);
  EXPECT_EQ(mn.y, 0.0);
  EXPECT_EQ(mn.z, 0.0);
  EXPECT_EQ(mx.x, 3.0);
  EXPECT_EQ(mx.y, 5.0);
  EXPECT_EQ(mx.z, 1.0);
}

// The box of an arc holds every point of the arc, whichever way it runs and however far round.
TEST(ChainLocation, ArcBoxesHoldTheArc) {
  struct ArcCase {
    double a1, a2;
    bool ccw;
  };
  const ArcCase arcs[] = {{0.1, 1.2, true},          {0.1, 1.2, false},       {-0.3, 0.3, true},
                          {2.0, 4.5, false},         {5.5, 7.0, true},        {3.0, 3.3, true},
                          {kPi / 2, 3 * kPi / 2, true}, {-kPi, kPi - 0.01, false}, {4.0, 1.0, true}};
  for (const ArcCase& k : arcs) {
    ChainOwner c;
    CGeArc2d* arc = CCurveHelper::NewArc2d(AcGePoint2d(3, -2), 4.0, k.a1, k.a2, k.ccw);
    c.list.AddTail(arc);
    double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
    CCurveHelper::GetEntExtents(xmin, ymin, xmax, ymax, arc);
    double sx = 1e9, sy = 1e9, lx = -1e9, ly = -1e9;
    for (int i = 0; i <= 400; ++i) {
      double x, y;
      arc->GetPtAtParam(x, y, i / 400.0);
      EXPECT_GE(x, xmin - 1e-9) << k.a1 << " " << k.a2;
      EXPECT_LE(x, xmax + 1e-9) << k.a1 << " " << k.a2;
      EXPECT_GE(y, ymin - 1e-9) << k.a1 << " " << k.a2;
      EXPECT_LE(y, ymax + 1e-9) << k.a1 << " " << k.a2;
      sx = std::fmin(sx, x), sy = std::fmin(sy, y), lx = std::fmax(lx, x), ly = std::fmax(ly, y);
    }
    // And no more than the arc: every side is touched by the samples (to the sampling step).
    const double step = 4.0 * (2 * kPi) / 400;
    EXPECT_NEAR(xmin, sx, step) << k.a1;
    EXPECT_NEAR(ymax, ly, step) << k.a1;
  }
  double x = 7;
  CCurveHelper::GetEntExtents(x, x, x, x, nullptr);
  EXPECT_EQ(x, 7);
}
