// Lines, arcs and circles of the legacy builder: equations, tolerances, bulges, tangents and
// the direction-aware point test.
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/legacy/EntCircle2d.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

using namespace legtest;

namespace {

TEST(LegacyLine, EquationAndPointTests) {
  CEntLine2d l(0, 0, 10, 0);
  l.CalcEquation();
  EXPECT_EQ(l.m_doA, 0.0);
  EXPECT_EQ(l.m_doB, 10.0);
  EXPECT_EQ(l.m_doC, 0.0);
  struct Row {
    CPoint2d p;
    bool on;
  } rows[] = {
      {{5, 0.0000005}, true},
      {{5, 0.00005}, false},  // within 0.0001 of the line but outside the widened y range
      {{-0.0003, 0.0003}, true},  // near the start
      {{10.0004, 0}, true},       // near the end
      {{10.001, 0}, false},
      {{5, -0.0000009}, true},
  };
  for (const Row& r : rows) EXPECT_EQ(l.IsPointOn(r.p), r.on) << r.p.x << "," << r.p.y;
  // A slanted line: the distance tolerance applies.
  CEntLine2d d(0, 0, 10, 10);
  EXPECT_TRUE(d.IsPointOn({5.00005, 5}));
  EXPECT_FALSE(d.IsPointOn({5.0002, 5}));
}

TEST(LegacyLine, ConstructionLinesFeetAndParallels) {
  CEntLine2d a(0, 0, 10, 0), b(10, 3, 0, 3);
  EXPECT_TRUE(a.IsParallel(b));  // drawn in opposite directions
  CEntLine2d v(0, 0, 0, 5), w(1, 5, 1, 0);
  EXPECT_TRUE(v.IsParallel(w));
  EXPECT_NEAR(v.GetInclination(), M_PI / 2, 1e-12);
  EXPECT_FALSE(a.IsParallel(v));
  EXPECT_DOUBLE_EQ(b.DistanceTo({4, 0}), 3.0);

  CEntLine2d through;
  through.SetDirectionThrough({1, 1}, {0, 2});  // y = x + 2
  CPoint2d foot;
  through.GetFoot({2, 0}, foot);
  EXPECT_NEAR(foot.x, 0.0, 1e-12);
  EXPECT_NEAR(foot.y, 2.0, 1e-12);
  EXPECT_NEAR(through.DistanceTo({2, 0}), std::sqrt(8.0), 1e-12);
  through.GetFoot({1, 3}, foot);  // on the line: the point itself
  EXPECT_EQ(foot.x, 1.0);
  EXPECT_EQ(foot.y, 3.0);
}

TEST(LegacyLine, MoveAndReverseClearTheCachedEquation) {
  CEntLine2d l(0, 0, 10, 0);
  EXPECT_DOUBLE_EQ(l.DistanceTo({5, 2}), 2.0);
  l.Move(0, 1);
  EXPECT_FALSE(l.HasEquation());
  EXPECT_DOUBLE_EQ(l.DistanceTo({5, 2}), 1.0);
  l.CalcStartTangent();
  l.Reverse();
  EXPECT_TRUE(l.m_vtStart.IsZero());
  EXPECT_EQ(StartOf(&l).x, 10.0);
  CVector2d t;
  l.GetStartTangent(t);
  EXPECT_EQ(t.x, -10.0);
}

TEST(LegacyArc, BulgeTangentAndReverse) {
  CEntArc2d quarter({0, 0}, {1, 0}, {0, 1});
  EXPECT_NEAR(quarter.GetBulge(), std::tan(M_PI / 8), 1e-9);
  CVector2d t;
  quarter.GetStartTangent(t);
  EXPECT_NEAR(t.x, 0.0, 1e-9);
  EXPECT_NEAR(t.y, 1.0, 1e-9);
  quarter.m_doBulge = quarter.GetBulge();
  quarter.CalcStartTangent();
  quarter.Reverse();
  EXPECT_EQ(quarter.m_nDir, ARC_CW);
  EXPECT_NEAR(quarter.GetBulge(), -std::tan(M_PI / 8), 1e-9);
  EXPECT_NEAR(quarter.m_doBulge, -std::tan(M_PI / 8), 1e-9);
  EXPECT_TRUE(quarter.m_vtStart.IsZero());
  EXPECT_NEAR(quarter.m_doStartAngle, M_PI / 2, 1e-12);
  // The clockwise arc's tangent at (1, 0) points down, as long as the radius.
  quarter.GetEndTangent(t);
  EXPECT_NEAR(t.x, 0.0, 1e-9);
  EXPECT_NEAR(t.y, -1.0, 1e-9);
  // Semicircle and major arc.
  CEntArc2d half({0, 0}, {1, 0}, {-1, 0});
  EXPECT_NEAR(half.GetBulge(), 1.0, 1e-9);
  CEntArc2d major({0, 0}, {1, 0}, {0, -1});
  EXPECT_NEAR(major.GetBulge(), std::tan(3 * M_PI / 8), 1e-9);
}

TEST(LegacyArc, CentreFromChordAndBulge) {
  struct Row {
    double bulge;
    CPoint2d center;
  } rows[] = {{1, {1, 0}}, {0.4142, {1, 1}}, {-0.4142, {1, -1}}};
  for (const Row& r : rows) {
    const CPoint2d c = CEntArc2d::CalcArcCenter({0, 0}, {2, 0}, r.bulge);
    EXPECT_NEAR(c.x, r.center.x, 1e-3) << r.bulge;
    EXPECT_NEAR(c.y, r.center.y, 1e-3) << r.bulge;
    // Both chord ends lie on one circle about it.
    EXPECT_NEAR(c.DistanceTo({0, 0}), c.DistanceTo({2, 0}), 1e-12);
  }
  // Round trip: the bulge of the arc about the found centre is the bulge given.
  for (double b : {0.2, 0.7, -0.3, -0.9}) {
    CEntArc2d a(CEntArc2d::CalcArcCenter({1, 2}, {4, -1}, b), {1, 2}, {4, -1});
    a.m_nDir = b > 0 ? ARC_CCW : ARC_CW;
    EXPECT_NEAR(a.GetBulge(), b, 1e-9) << b;
  }
}

TEST(LegacyArc, PointOnArcAcrossTheSeam) {
  auto at = [](double deg) { return CPoint2d(std::cos(deg * M_PI / 180), std::sin(deg * M_PI / 180)); };
  struct Row {
    double from, to;
    int dir;
    double probe;
    bool on;
  } rows[] = {
      {-170, 170, ARC_CW, 179, true},    // clockwise through 180
      {170, -170, ARC_CCW, 179, true},   // counter-clockwise through 180
      {170, -170, ARC_CW, 179, false},   // clockwise the long way, not through 180
      {170, -170, ARC_CW, 0, true},
      {0, 90, ARC_CCW, 45, true},
      {0, 90, ARC_CCW, 135, false},
      {0, 90, ARC_CW, 135, true},
      {0, 90, 1, 45, false},             // unknown direction code
  };
  for (const Row& r : rows) {
    CEntArc2d a({0, 0}, at(r.from), at(r.to));
    a.m_nDir = r.dir;
    EXPECT_EQ(a.IsPointOn(at(r.probe)), r.on) << r.from << ".." << r.to << " dir " << r.dir << " at " << r.probe;
  }
  CEntArc2d a({0, 0}, at(0), at(90));
  EXPECT_TRUE(a.IsPointOn({1.0004, 0.0}));                      // near the start
  EXPECT_FALSE(a.IsPointOn({std::sqrt(0.5) * 1.001, std::sqrt(0.5) * 1.001}));  // off the circle
  EXPECT_NEAR(a.GetSweepTo(at(45)), M_PI / 4, 1e-9);
  a.m_nDir = ARC_CW;
  EXPECT_NEAR(a.GetSweepTo(at(45)), 2 * M_PI - M_PI / 4, 1e-8);
}

TEST(LegacyCircle, PointTestAndTangents) {
  CEntCircle2d c({0, 0}, 1);
  EXPECT_TRUE(c.IsPointOn({1.004, 0}));
  EXPECT_FALSE(c.IsPointOn({1.006, 0}));
  CVector2d t;
  c.GetTangentAt({1, 0}, ARC_CCW, t);
  EXPECT_NEAR(t.y, 1.0, 1e-9);
  c.GetTangentAt({1, 0}, ARC_CW, t);
  EXPECT_NEAR(t.y, -1.0, 1e-9);
  c.GetTangentAt({1, 0}, 1, t);
  EXPECT_TRUE(t.IsZero());
  CPoint2d untouched(7, 7);
  c.GetStartPoint(untouched);
  EXPECT_EQ(untouched.x, 7.0);
  c.Move(1, 2);
  EXPECT_EQ(c.m_ptCenter.y, 2.0);
}

// Deleting through the base frees the whole entity.
struct CountedLine : CEntLine2d {
  static int destroyed;
  ~CountedLine() override { ++destroyed; }
};
int CountedLine::destroyed = 0;

TEST(LegacyEntity, DeletingThroughTheBaseRunsTheDerivedDestructor) {
  CEntList list;
  list.AddTail(new CountedLine);
  list.AddTail(new CountedLine);
  legacy::DeleteEntList(list);
  EXPECT_EQ(CountedLine::destroyed, 2);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(LegacyEntity, KindCodes) {
  EXPECT_EQ(CEntLine2d().m_nType, 1);
  EXPECT_EQ(CEntCircle2d().m_nType, 3);
  EXPECT_EQ(CEntArc2d().m_nType, 5);
  EXPECT_EQ(CEntPline2d().m_nType, 6);
  EXPECT_EQ(CEntPoint2d().m_nType, 1);
  EXPECT_EQ(CEntArc2d().m_nDir, ARC_CCW);
}

}  // namespace
