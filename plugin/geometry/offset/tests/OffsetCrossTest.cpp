// The cross check: loops cut out by count or by length, open contours, kept cut elements, the
// search window, touching elements and node distances.
#include <gtest/gtest.h>

#include <set>

#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/geometry/tests/ContourTestUtil.h"

using namespace offtest;

namespace {

// Two lobes joined by a neck pinched from above and below (0.2 wide at x = 1.5): a long left lobe
// of three edges and a short right lobe of seven.
void Dumbbell(Contour& c) {
  Build(c,
        {{-5, 0, 0},
         {1, 0, 0},
         {1.5, 0.4, 0},
         {2, 0, 0},
         {3, 0, 0},
         {3, 0.33, 0},
         {3, 0.66, 0},
         {3, 1, 0},
         {2, 1, 0},
         {1.5, 0.6, 0},
         {1, 1, 0},
         {-5, 1, 0}},
        true);
}

std::set<int> Ids(Contour& c) {
  std::set<int> s;
  for (CGeEnt2d* e : c.Items()) s.insert(e->m_nID);
  return s;
}

// An open chain whose fourth line runs back across the first at (1, 0).
void OpenLoop(Contour& c) {
  Build(c, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, -1, 0}, {1, -2, 0}}, false);
}

}  // namespace

TEST(OffsetCross, NeckCutByCountKeepsTheSideWithMoreElements) {
  Contour c, orig;
  Dumbbell(c);
  Clone(c.list, orig);
  COffsetEx off(&c.list);
  off.m_doDistance = 0.15;
  off.m_nSide = -1;
  off.m_bCrossCheck = 1;
  off.m_nCross_CheckNum = 8;
  off.m_bCross_DealByNum = 1;
  off.Offset();
  EXPECT_EQ(off.m_bCrossCut, 1);
  // The right lobe: its four edges, the three collinear pieces of its right side.
  EXPECT_EQ(Ids(c), (std::set<int>{10200, 10300, 10400, 10500, 10600, 10700, 10800}));
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.15)));
}

TEST(OffsetCross, NeckCutByLengthKeepsTheLongerSide) {
  Contour c, orig;
  Dumbbell(c);
  Clone(c.list, orig);
  COffsetEx off(&c.list);
  off.m_doDistance = 0.15;
  off.m_nSide = -1;
  off.m_bCrossCheck = 1;
  off.m_nCross_CheckNum = 8;
  off.m_bCross_DealByNum = 0;
  off.Offset();
  EXPECT_EQ(off.m_bCrossCut, 1);
  EXPECT_EQ(Ids(c), (std::set<int>{10000, 10100, 10900, 11000, 11100}));
  EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(0.15)));
}

TEST(OffsetCross, OpenContourAlwaysCutsForward) {
  Contour c;
  OpenLoop(c);
  COffsetEx off(&c.list);
  off.CheckIntersection_SelectPart();
  EXPECT_EQ(off.m_bCrossCut, 1);
  ASSERT_EQ(c.Count(), 3);
  EXPECT_EQ(c.At(0)->m_nID, 10000);
  EXPECT_EQ(c.At(1)->m_nID, 10300);
  EXPECT_NEAR(Dist(EndPt(c.At(0)), Pt{1, 0}), 0.0, 1e-9);
  EXPECT_NEAR(Dist(StartPt(c.At(1)), Pt{1, 0}), 0.0, 1e-9);
  EXPECT_TRUE(CheckOffset(c.list, c.list, CheckOptions{0.0, 0.0, false}));
}

TEST(OffsetCross, KeptCutElementsCollapseAtTheCrossing) {
  Contour c;
  OpenLoop(c);
  // A corner element inside the loop is deleted, not kept.
  POSITION third = c.list.GetHeadPosition();
  c.list.GetNext(third);
  c.list.GetNext(third);
  c.list.InsertBefore(third, NewLine(2, 1, 2, 1.0001, 10101));
  COffsetEx off(&c.list);
  off.m_bKeepCutElements = 1;
  off.CheckIntersection_SelectPart();
  ASSERT_EQ(c.Count(), 5);
  for (int i : {1, 2}) {
    CGeEnt2d* e = c.At(i);
    EXPECT_EQ(e->m_nID, 10000 + 100 * i);
    EXPECT_EQ(e->m_bCollapsed, 1);
    EXPECT_DOUBLE_EQ(e->GetLength(), 0.0001);
    EXPECT_NEAR(Dist(StartPt(e), Pt{1, 0}), 0.0, 1e-12);
  }
  EXPECT_EQ(c.At(3)->m_nID, 10300);
  // A later offset run takes the collapsed elements out and puts them back in front of 10300.
  COffsetEx again(&c.list);
  again.m_doDistance = 0.1;
  again.m_nSide = 1;
  again.Offset();
  ASSERT_EQ(c.Count(), 5);
  EXPECT_EQ(c.At(1)->m_nID, 10100);
  EXPECT_NEAR(Dist(StartPt(c.At(1)), StartPt(c.At(3))), 0.0, 1e-9);
}

TEST(OffsetCross, CrossingBeyondTheWindowIsNotFound) {
  Contour c;
  OpenLoop(c);
  COffsetEx off(&c.list);
  off.m_nCross_CheckNum = 1;
  off.CheckIntersection_SelectPart();
  EXPECT_EQ(off.m_bCrossCut, 0);
  EXPECT_EQ(c.Count(), 5);
}

TEST(OffsetCross, TouchingLaterElementReplacesAnEarlierCrossing) {
  // 0 ends at (1, 0); 2 runs back into that point and 3 starts there.
  Contour c;
  Build(c, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 0, 0}, {1, -1, 0}}, false);
  COffsetEx off(&c.list);
  off.CheckIntersection_SelectPart();
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.At(0)->m_nID, 10000);
  EXPECT_EQ(c.At(1)->m_nID, 10300);
}

TEST(OffsetCross, ClosedTriangleIsLeftAlone) {
  Contour c;
  Build(c, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true);
  COffsetEx off(&c.list);
  off.m_bClosed = 1;
  off.CheckIntersection_SelectPart();
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(off.m_bCrossCut, 0);
}

TEST(OffsetCross, NodeDistanceWrapsBothWays) {
  Contour c;
  Build(c, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0.5, 0}}, true);
  COffsetEx off(&c.list);
  POSITION p0 = c.list.GetHeadPosition();
  POSITION p1 = p0;
  c.list.GetNext(p1);
  POSITION p4 = c.list.GetTailPosition();
  EXPECT_EQ(off.NodeDistance(&c.list, p0, p1, true), 1);
  EXPECT_EQ(off.NodeDistance(&c.list, p0, p1, false), 4);
  EXPECT_EQ(off.NodeDistance(&c.list, p4, p0, true), 1);
  EXPECT_EQ(off.NodeDistance(&c.list, p0, nullptr, true), 99999);
  CGeEnt2dList empty;
  EXPECT_EQ(off.NodeDistance(&empty, nullptr, nullptr, true), 0);
}

namespace {
// A gear-like outline: teeth of a flank line out, a convex tip arc, a flank line in and a concave
// root arc, counter-clockwise.
void GearOutline(Contour& c, int teeth) {
  const double pitch = 2.0, r0 = teeth * pitch / (2 * kPi), h = 0.8;
  std::vector<Vtx> v;
  for (int i = 0; i < teeth; ++i) {
    const double t = 2 * kPi * i / teeth, dt = 2 * kPi / teeth;
    auto at = [&](double r, double a, double b) { return Vtx{r * std::cos(a), r * std::sin(a), b}; };
    v.push_back(at(r0, t, 0.0));
    v.push_back(at(r0 + h, t + 0.15 * dt, 0.2));
    v.push_back(at(r0 + h, t + 0.45 * dt, 0.0));
    v.push_back(at(r0, t + 0.6 * dt, -0.2));
  }
  Build(c, v, true);
}
}  // namespace

TEST(OffsetCross, GearOutlineOffsetBothWaysKeepsTheOffsetProperty) {
  struct Case {
    int side;
    double d;
  } cases[] = {{1, 0.1}, {-1, 0.1}, {1, 0.3}, {-1, 0.3}};
  for (const Case& k : cases) {
    Contour c, orig;
    GearOutline(c, 30);
    Clone(c.list, orig);
    COffsetEx off(&c.list);
    off.m_doDistance = k.d;
    off.m_nSide = k.side;
    off.m_doThreshold_Delete = 0.0;
    off.m_bCrossCheck = 1;
    off.m_nCross_CheckNum = 4;
    off.Offset();
    EXPECT_GE(c.Count(), 120) << k.side << " " << k.d;
    EXPECT_TRUE(CheckOffset(orig.list, c.list, Single(k.d))) << k.side << " " << k.d;
  }
}
