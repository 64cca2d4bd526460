#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/tests/GeTestUtil.h"

using getest::Arc;
using getest::kPi;

TEST(GeArc2d, DefaultArc) {
  CGeArc2d a;
  EXPECT_EQ(a.m_nType, 2);
  double x, y;
  a.GetStartPoint(x, y);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 0.0);
  a.GetEndPoint(x, y);
  EXPECT_NEAR(x, -1.0, 1e-12);
  EXPECT_EQ(y, 0.0);  // the tiny y of the end is snapped
  EXPECT_DOUBLE_EQ(a.GetLength(), 3.14159265);
  EXPECT_DOUBLE_EQ(a.GetSweepAngle(), 3.14159265);
}

TEST(GeArc2d, Set3Pt) {
  struct Case {
    double p[6];
    int result, dir;
    double cx, cy, r, a1, a2;
  };
  const Case cases[] = {
      {{1, 0, 0, 1, -1, 0}, 1, 1, 0, 0, 1, 0, kPi},
      {{-1, 0, 0, 1, 1, 0}, 1, 0, 0, 0, 1, 0, kPi},
      // P2-P3 a diameter: the second bisector starts on the first one; still an arc of 270°.
      {{1, 0, 0, 1, 0, -1}, 1, 1, 0, 0, 1, 0, 1.5 * kPi},
      {{0, 0, 1, 1, 2, 2}, 0, 1, 0, 0, 1, 0, 3.14159265},          // collinear: refused
      {{0, 0, 0.00005, 0, 1, 1}, 0, 1, 0, 0, 1, 0, 3.14159265},    // points too close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p[0] << "," << c.p[1] << " " << c.p[4] << "," << c.p[5]);
    CGeArc2d a;
    ASSERT_EQ(a.Set3Pt(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]), c.result);
    EXPECT_EQ(a.m_bDir, c.dir);
    EXPECT_NEAR(a.m_ptCenter.x, c.cx, 1e-9);
    EXPECT_NEAR(a.m_ptCenter.y, c.cy, 1e-9);
    EXPECT_NEAR(a.m_dRadius, c.r, 1e-9);
    EXPECT_NEAR(a.m_dAngle1, c.a1, 1e-9);
    EXPECT_NEAR(a.m_dAngle2, c.a2, 1e-9);
    if (c.result == 1) {
      double x, y;
      a.GetStartPoint(x, y);
      EXPECT_NEAR(x, c.p[0], 1e-9);
      EXPECT_NEAR(y, c.p[1], 1e-9);
      a.GetEndPoint(x, y);
      EXPECT_NEAR(x, c.p[4], 1e-9);
      EXPECT_NEAR(y, c.p[5], 1e-9);
      EXPECT_TRUE(a.IsPtOnEnt(c.p[2], c.p[3]));  // passes through the middle point
    }
  }
}

TEST(GeArc2d, AngleNormalisations) {
  auto a = Arc(0, 0, 1, 6.10865, 0.17453, 1);  // from 350° to 10°
  EXPECT_FALSE(a->IsDegenerate());
  EXPECT_NEAR(a->m_dAngle1, -0.17453, 1e-5);
  EXPECT_NEAR(a->m_dAngle2, 0.17453, 1e-12);
  auto q = Arc(0, 0, 1, 0, kPi / 2, 0);
  EXPECT_DOUBLE_EQ(q->GetSweepAngle(), -kPi / 2);
  auto z = Arc(0, 0, 1e-7, 0, 1, 1);
  EXPECT_TRUE(z->IsDegenerate());
  // N4 on a clockwise pair still out of order after one turn.
  double a1 = 10, a2 = 1;
  NormalizeAngles(&a1, &a2, false);
  EXPECT_NEAR(a1, 10 - 4 * kPi, 1e-12);
  EXPECT_LT(a2 - a1, 2 * kPi + 1e-6);
}

TEST(GeArc2d, OffsetCopy) {
  struct Case {
    int dir;
    double dist, extra;
    bool exists;
    double r;
  };
  const Case cases[] = {
      {1, 0.5, 0, true, 1.5}, {0, 0.5, 0, true, 0.5}, {0, 0.9995, 0, false, 0},
      {1, -0.5, 0.25, true, 0.75}, {1, -0.9991, 0, false, 0},
  };
  for (const Case& c : cases) {
    auto a = Arc(2, 3, 1, 0, kPi / 2, c.dir);
    std::unique_ptr<CGeEnt2d> o(a->GetOffsetCopy(c.dist, c.extra));
    ASSERT_EQ(o != nullptr, c.exists);
    if (!o) continue;
    auto* oa = static_cast<CGeArc2d*>(o.get());
    EXPECT_NEAR(oa->m_dRadius, c.r, 1e-12);
    // The copy's middle lies at the offset distance from the original's middle, on the same ray.
    double x, y;
    oa->GetPtAtParam(x, y, 0.5);
    double ox, oy;
    a->GetPtAtParam(ox, oy, 0.5);
    EXPECT_NEAR(getest::Dist(x, y, ox, oy), std::fabs(c.r - 1), 1e-4);
  }
}

TEST(GeArc2d, PointOnTests) {
  auto a = Arc(0, 0, 1, 0, kPi / 2, 1);
  const double th = kPi / 2 + 0.00005;
  EXPECT_FALSE(a->IsPtOnEnt(std::cos(th), std::sin(th)));
  double x, y, ax, ay;
  uint8_t inside = 9;
  EXPECT_TRUE(a->IsPtOnEntEx(std::cos(th), std::sin(th), x, y, inside, ax, ay, 0.001));
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_EQ(inside, 0);
  EXPECT_TRUE(a->IsPtOnEntEx(std::cos(0.7) * 1.0005, std::sin(0.7) * 1.0005, x, y, inside, ax, ay, 0.001));
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(ax, 0.0);
  EXPECT_EQ(ay, 0.0);
  EXPECT_NEAR(getest::Dist(x, y, 0, 0), 1, 1e-12);
  EXPECT_TRUE(a->IsPtOnEnt(std::cos(0.7) * 1.00009, std::sin(0.7) * 1.00009));
  EXPECT_FALSE(a->IsPtOnEnt(std::cos(0.7) * 1.00011, std::sin(0.7) * 1.00011));
  EXPECT_FALSE(a->IsPtOnEnt(-1, 0));
  EXPECT_TRUE(a->IsPtOnEntDef(0, 1));
}

// An arc across angle 0 (from -30° to 30°).
TEST(GeArc2d, ArcAcrossAngleZero) {
  auto a = Arc(1, 1, 2, -kPi / 6, kPi / 6, 1);
  EXPECT_TRUE(a->IsPtOnEnt(3, 1));
  EXPECT_FALSE(a->IsPtOnEnt(-1, 1));
  double x, y;
  a->GetMidPoint(x, y);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_NEAR(a->GetLength(), 2 * kPi / 3, 1e-12);
  a->CalcExtents();
  EXPECT_NEAR(a->m_dMaxX, 3, 1e-12);
  EXPECT_NEAR(a->m_dMinX, 1 + 2 * std::cos(kPi / 6), 1e-12);
  EXPECT_NEAR(a->m_dMaxY, 2, 1e-12);
  EXPECT_NEAR(a->m_dMinY, 0, 1e-12);
  // The same arc stored as 330° to 30°.
  auto b = Arc(1, 1, 2, 11 * kPi / 6, kPi / 6, 1);
  b->CalcExtents();
  EXPECT_NEAR(b->m_dMaxX, 3, 1e-12);
  EXPECT_TRUE(b->IsPtOnEnt(3, 1));
  // A clockwise arc across 0 has its travel reversed.
  auto c = Arc(0, 0, 1, -kPi / 6, kPi / 6, 0);
  c->GetStartPoint(x, y);
  EXPECT_NEAR(y, 0.5, 1e-12);
  c->GetPtAtParam(x, y, 0.5);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
}

TEST(GeArc2d, NearStartAndNearEnd) {
  auto ccw = Arc(0, 0, 1, 0, kPi / 2, 1);  // starts at (1, 0)
  EXPECT_TRUE(ccw->IsPtNearEnd(0.99, 0.05));  // next to the start, as the arc answers
  EXPECT_TRUE(ccw->IsPtNearStart(0.05, 0.99));
  auto cw = Arc(0, 0, 1, 0, kPi / 2, 0);     // starts at (0, 1)
  EXPECT_TRUE(cw->IsPtNearEnd(0.99, 0.05));   // next to its end, as a line answers
  EXPECT_TRUE(cw->IsPtNearStart(0.05, 0.99));
}

TEST(GeArc2d, IntersectWithArcCircles) {
  auto a = Arc(0, 0, 1, 0, kPi, 1);
  auto b = Arc(1, 0, 1, 0, kPi, 1);
  double x[2], y[2];
  ASSERT_EQ(a->IntersectWithArc(b.get(), x, y), 2);
  EXPECT_NEAR(x[0], 0.5, 1e-6);
  EXPECT_NEAR(y[0], -0.866025, 1e-6);
  EXPECT_NEAR(x[1], 0.5, 1e-6);
  EXPECT_NEAR(y[1], 0.866025, 1e-6);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(getest::OffCircle(x[i], y[i], 0, 0, 1), 0, 1e-12);
    EXPECT_NEAR(getest::OffCircle(x[i], y[i], 1, 0, 1), 0, 1e-12);
  }
  // Tangencies: from outside, and from inside with either circle the larger one.
  struct Case {
    double c1x, r1, c2x, r2, px;
  };
  const Case tangent[] = {
      {0, 1, 3, 2, 1},   // outside
      {0, 2, 1, 1, 2},   // inside, this circle the larger
      {1, 1, 0, 2, 2},   // inside, the other circle the larger
      {0, 1, -2, 3, 1},  // inside, the other larger, on the far side of this centre
  };
  for (const Case& c : tangent) {
    SCOPED_TRACE(testing::Message() << c.c1x << " r" << c.r1 << " / " << c.c2x << " r" << c.r2);
    auto p = Arc(c.c1x, 0, c.r1, 0, kPi, 1);
    auto q = Arc(c.c2x, 0, c.r2, 0, kPi, 1);
    ASSERT_EQ(p->IntersectWithArc(q.get(), x, y), 1);
    EXPECT_NEAR(x[0], c.px, 1e-12);
    EXPECT_NEAR(y[0], 0, 1e-12);
    EXPECT_EQ(x[0], x[1]);
    EXPECT_NEAR(getest::OffCircle(x[0], y[0], c.c1x, 0, c.r1), 0, 1e-12);
    EXPECT_NEAR(getest::OffCircle(x[0], y[0], c.c2x, 0, c.r2), 0, 1e-12);
  }
  auto same = Arc(0, 0, 1, 1, 2, 0);
  EXPECT_EQ(a->IntersectWithArc(same.get(), x, y), -1);
  auto zero1 = Arc(0, 0, 0, 0, 1, 1), zero2 = Arc(5, 0, 0, 0, 1, 1);
  EXPECT_EQ(zero1->IntersectWithArc(zero2.get(), x, y), -1);
  auto apart = Arc(5, 0, 1, 0, 1, 1), nested = Arc(0.1, 0, 0.5, 0, 1, 1);
  EXPECT_EQ(a->IntersectWithArc(apart.get(), x, y), 0);
  EXPECT_EQ(a->IntersectWithArc(nested.get(), x, y), 0);
  auto line = getest::Line(0, 0, 1, 1);
  EXPECT_EQ(a->IntersectWithLine(line.get(), x, y), 0);
}

TEST(GeArc2d, VerticesAndBulges) {
  auto a = Arc(0, 0, 1, 0, kPi / 2, 1);
  double x, y, b;
  ASSERT_TRUE(a->GetEndVertex(x, y, b));
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_NEAR(b, std::tan(kPi / 8), 1e-12);
  ASSERT_TRUE(a->GetStartVertex(x, y, b));
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(b, -std::tan(kPi / 8), 1e-12);
  auto c = Arc(0, 0, 1, 0, kPi / 2, 0);
  ASSERT_TRUE(c->GetEndVertex(x, y, b));
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_NEAR(b, -std::tan(kPi / 8), 1e-12);
  // Bulge of the part travelled up to the middle: a quarter of 45°.
  a->GetPtBulgeAtParam(x, y, b, 0.5);
  EXPECT_NEAR(x, std::cos(kPi / 4), 1e-5);
  EXPECT_NEAR(b, std::tan(kPi / 16), 1e-12);
  double dx, dy;
  a->GetPtTangentBulgeAtParam(x, y, dx, dy, b, 0.5);
  EXPECT_NEAR(dx, -std::sin(kPi / 4), 1e-5);
  EXPECT_NEAR(dy, std::cos(kPi / 4), 1e-5);
  // A collapsed arc is its centre.
  a->m_bCollapsed = 1;
  a->m_ptCenter.set(2, 3);
  ASSERT_TRUE(a->GetEndVertex(x, y, b));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(b, 0);
  a->GetTwoThirdPt(&x, &y);
  EXPECT_EQ(x, 2);
  // A full circle as an arc has no chord.
  auto full = Arc(0, 0, 1, 0, 2 * kPi, 1);
  EXPECT_FALSE(full->GetEndVertex(x, y, b));
  EXPECT_FALSE(full->GetStartVertex(x, y, b));
  EXPECT_NEAR(full->GetLength(), 2 * kPi, 1e-12);
}

TEST(GeArc2d, EndAnglesAndTrimming) {
  auto a = Arc(0, 0, 2, 0, kPi / 2, 1);
  a->TrimStartByLength(2 * kPi / 8);  // a quarter of the quarter
  EXPECT_NEAR(a->m_dAngle1, kPi / 8, 1e-12);
  a->TrimEndByLength(2 * kPi / 8);
  EXPECT_NEAR(a->m_dAngle2, 3 * kPi / 8, 1e-12);
  auto c = Arc(0, 0, 2, 0, kPi / 2, 0);
  c->TrimStartByLength(2 * kPi / 8);  // clockwise: the start is angle 2
  EXPECT_NEAR(c->m_dAngle2, 3 * kPi / 8, 1e-12);
  c->TrimEndByLength2(2 * kPi / 8);
  EXPECT_NEAR(c->m_dAngle1, kPi / 8, 1e-12);

  auto s = Arc(0, 0, 1, 0, kPi / 2, 1);
  EXPECT_TRUE(s->SetStartAngle(-kPi / 4 + 2 * kPi));  // brought near the arc first
  EXPECT_NEAR(s->m_dAngle1, -kPi / 4, 1e-12);
  EXPECT_TRUE(s->SetEndAngle(kPi));
  EXPECT_NEAR(s->m_dAngle2, kPi, 1e-12);

  auto r = Arc(0, 0, 1, 0, kPi / 2, 1);
  r->ResetEndPt(-1, 0);
  EXPECT_NEAR(r->m_dAngle2, kPi, 1e-12);
  r->ResetEndPt(0, -1);  // past angle 0 going round: raised by 2π
  EXPECT_NEAR(r->m_dAngle2, 1.5 * kPi, 1e-12);
  r->ResetStartPt(1, 1);
  EXPECT_NEAR(r->m_dAngle1, kPi / 4, 1e-12);
  r->SetStartPt(0, 1);
  EXPECT_NEAR(r->m_dAngle1, kPi / 2, 1e-12);
  EXPECT_NEAR(r->GetPtAngle(-1, 0), kPi, 1e-12);
}

TEST(GeArc2d, TangentsAndReverse) {
  auto a = Arc(0, 0, 1, 0, kPi / 2, 1);
  double x, y;
  a->GetStartTangent(x, y);
  EXPECT_NEAR(x, 0, 1e-8);
  EXPECT_NEAR(y, 1, 1e-8);
  a->GetEndTangent(x, y);
  EXPECT_NEAR(x, -1, 1e-8);
  EXPECT_NEAR(y, 0, 1e-8);
  a->UpdateTangents();
  EXPECT_EQ(a->m_vecStartTan.x, 0.0);
  EXPECT_EQ(a->m_vecStartTan.y, 1.0);
  a->Reverse();
  EXPECT_EQ(a->m_bDir, 0);
  EXPECT_NEAR(a->m_vecStart.x, 1, 1e-8);   // now starting at (0, 1) clockwise
  EXPECT_NEAR(a->m_vecEnd.y, -1, 1e-8);
  EXPECT_EQ(a->m_vecStartTan.y, 1.0);       // base tangents only change through UpdateTangents

  auto b = Arc(0, 0, 1, 0, kPi / 2, 1);
  b->m_nID = 10200;
  b->m_bJoinStart = 1;
  b->m_nInsertedAfter = 2;
  std::unique_ptr<CGeArc2d> r(static_cast<CGeArc2d*>(b->CloneReverse()));
  EXPECT_EQ(r->m_bDir, 0);
  EXPECT_EQ(r->m_nID, 10200);
  EXPECT_EQ(r->m_bJoinStart, 0);
  EXPECT_EQ(r->m_nInsertedAfter, 2);
  std::unique_ptr<CGeArc2d> c(static_cast<CGeArc2d*>(b->Clone()));
  EXPECT_EQ(c->m_bJoinStart, 1);
  EXPECT_EQ(c->m_dAngle2, b->m_dAngle2);
}

// An arc without radius answers every query with finite numbers.
TEST(GeArc2d, ZeroRadiusArcIsDefined) {
  auto a = Arc(1, 1, 0, 0, kPi / 2, 1);
  double x, y, dx, dy, b = 0;
  a->GetTangentAtParam(dx, dy, 0.5);
  EXPECT_TRUE(std::isfinite(dx) && std::isfinite(dy));
  a->GetPtTangentBulgeAtParam(x, y, dx, dy, b, 0.5);
  EXPECT_TRUE(std::isfinite(dx) && std::isfinite(dy) && std::isfinite(b));
  uint8_t inside;
  double ax, ay;
  EXPECT_TRUE(a->IsPtOnEntEx(1, 1, x, y, inside, ax, ay, 0.0));
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  a->GetStartTangent(x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  a->TrimStartByLength(0.1);
  EXPECT_TRUE(std::isfinite(a->m_dAngle1));
}

TEST(GeArc2d, Descriptions) {
  auto a = Arc(0, 0, 1, 0, kPi / 2, 1);
  CString t;
  a->GetDescription(t);
  EXPECT_STREQ((const char*)t,
               "\n本圆弧(正确): 方向: 逆时针, 圆心: (0.000000,0.000000),半径:1.000000, 起点:(1.000000,0.000000), "
               "终点:(0.000000,1.000000)");
  a->m_bDir = 0;
  a->m_bError = 1;
  CString u;
  a->GetDescription(u);
  EXPECT_STREQ((const char*)u,
               "\n本圆弧(错误): 方向: 顺时针, 圆心: (0.000000,0.000000),半径:1.000000, 起点:(0.000000,1.000000), "
               "终点:(1.000000,0.000000)");
}

// An arc over the whole circle, and arcs stored across angle 0 with a1 above a2.
TEST(GeArc2d, FullCircleAndWrappedAngles) {
  auto full = Arc(1, 1, 2, 0, 2 * kPi, 1);
  for (double th : {0.0, 1.0, kPi, 4.0, 2 * kPi - 1e-3}) {
    EXPECT_TRUE(full->IsPtOnEnt(1 + 2 * std::cos(th), 1 + 2 * std::sin(th))) << th;
  }
  EXPECT_NEAR(full->GetSweepAngle(), 2 * kPi, 1e-12);
  // At its end the whole circle has no chord and no end vertex; the tangent is still the one
  // at the end point.
  double px = NAN, py = NAN, dx = NAN, dy = NAN, b = 0;
  full->GetPtTangentBulgeAtParam(px, py, dx, dy, b, 1.0);
  EXPECT_NEAR(dx, 0, 1e-9);
  EXPECT_NEAR(dy, 1, 1e-9);
  full->CalcExtents();
  EXPECT_NEAR(full->m_dMinX, -1, 1e-12);
  EXPECT_NEAR(full->m_dMaxX, 3, 1e-12);
  EXPECT_NEAR(full->m_dMinY, -1, 1e-12);
  EXPECT_NEAR(full->m_dMaxY, 3, 1e-12);

  struct Case {
    double a1, a2;
    int dir;
    double sweep;
  };
  const Case wrapped[] = {
      {11 * kPi / 6, kPi / 6, 1, kPi / 3},
      {11 * kPi / 6, kPi / 6, 0, -kPi / 3},
      {3 * kPi / 2, kPi / 2, 1, kPi},
  };
  for (const Case& c : wrapped) {
    auto a = Arc(0, 0, 1, c.a1, c.a2, c.dir);
    EXPECT_NEAR(a->GetSweepAngle(), c.sweep, 1e-12);
    auto b = Arc(0, 0, 1, c.a1, c.a2, c.dir);
    EXPECT_NEAR(b->GetLength(), std::fabs(c.sweep), 1e-12);
    // With the pair normalised (GetLength raised a2), the middle of travel lies on the arc and
    // halves its sweep.
    double x, y;
    b->GetPtAtParam(x, y, 0.5);
    EXPECT_TRUE(b->IsPtOnEnt(x, y));
    double sx, sy;
    b->GetStartPoint(sx, sy);
    EXPECT_NEAR(2 * std::asin(getest::Dist(x, y, sx, sy) / 2), std::fabs(c.sweep) / 2, 1e-5);
  }
}

// Points, vertices and tangents are the bits the plain formulas give, however the arc was
// changed in between (members written directly, the arc's own setters, clones) and however
// often it was asked before: nothing is answered from an earlier state.
TEST(GeArc2d, AnswersFollowEveryChangeBitForBit) {
  auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  auto check = [&](CGeArc2d& a) {
    const double cx = a.m_ptCenter.x, cy = a.m_ptCenter.y, r = a.m_dRadius;
    const double sa = a.m_bDir ? a.m_dAngle1 : a.m_dAngle2, ea = a.m_bDir ? a.m_dAngle2 : a.m_dAngle1;
    auto at = [&](double ang) { return AcGePoint2d(cx + r * std::cos(ang), cy + r * std::sin(ang)); };
    for (int pass = 0; pass < 2; ++pass) {  // asked twice: the second answer is the first's
      SCOPED_TRACE(testing::Message() << "centre " << cx << "," << cy << " r " << r << " angles " << a.m_dAngle1
                                      << "," << a.m_dAngle2 << " dir " << (int)a.m_bDir << " pass " << pass);
      double x, y, b;
      a.GetStartPoint(x, y);
      EXPECT_EQ(bits(x), bits(kesgeo::Snap(at(sa).x, 1e-7)));
      EXPECT_EQ(bits(y), bits(kesgeo::Snap(at(sa).y, 1e-7)));
      a.GetEndPoint(x, y);
      EXPECT_EQ(bits(x), bits(kesgeo::Snap(at(ea).x, 1e-7)));
      EXPECT_EQ(bits(y), bits(kesgeo::Snap(at(ea).y, 1e-7)));
      a.GetMidPoint(x, y);
      const AcGePoint2d m = at((a.m_dAngle1 + a.m_dAngle2) / 2);
      EXPECT_EQ(bits(x), bits(kesgeo::Snap(m.x, 1e-7)));
      EXPECT_EQ(bits(y), bits(kesgeo::Snap(m.y, 1e-7)));
      const AcGePoint2d p1 = at(a.m_dAngle1), p2 = at(a.m_dAngle2);
      const double k = p1.distanceTo(p2);
      const double bulge = 2.0 * std::hypot(m.x - (p1.x + p2.x) / 2, m.y - (p1.y + p2.y) / 2) / k;
      ASSERT_TRUE(a.GetStartVertex(x, y, b));
      EXPECT_EQ(bits(x), bits(a.m_bDir ? p1.x : p2.x));
      EXPECT_EQ(bits(y), bits(a.m_bDir ? p1.y : p2.y));
      EXPECT_EQ(bits(b), bits(a.m_bDir ? -bulge : bulge));
      ASSERT_TRUE(a.GetEndVertex(x, y, b));
      EXPECT_EQ(bits(x), bits(kesgeo::Snap(a.m_bDir ? p2.x : p1.x, 1e-5)));
      EXPECT_EQ(bits(y), bits(kesgeo::Snap(a.m_bDir ? p2.y : p1.y, 1e-5)));
      for (int end = 0; end < 2; ++end) {
        const AcGePoint2d p = at(end ? ea : sa);
        CGeVector2dEx v(cx - kesgeo::Snap(p.x, 1e-7), cy - kesgeo::Snap(p.y, 1e-7));
        v.normalize(AcGeContext::gTol);
        v.RotateBy(a.m_bDir ? -1.57079633 : 1.57079633);
        end ? a.GetEndTangent(x, y) : a.GetStartTangent(x, y);
        EXPECT_EQ(bits(x), bits(v.x));
        EXPECT_EQ(bits(y), bits(v.y));
      }
      // The stored tangents: the radial direction at the angles turned a quarter, tiny parts zero.
      const double a1 = a.m_dAngle1, a2 = a.m_dAngle2;
      const bool ccw = a.m_bDir != 0;
      const double tan[4] = {ccw ? -std::sin(a1) : std::sin(a2), ccw ? std::cos(a1) : -std::cos(a2),
                             ccw ? -std::sin(a2) : std::sin(a1), ccw ? std::cos(a2) : -std::cos(a1)};
      ASSERT_TRUE(a.UpdateTangents());
      EXPECT_EQ(bits(a.m_vecStartTan.x), bits(kesgeo::SnapBelow(tan[0], 1e-6)));
      EXPECT_EQ(bits(a.m_vecStartTan.y), bits(kesgeo::SnapBelow(tan[1], 1e-6)));
      EXPECT_EQ(bits(a.m_vecEndTan.x), bits(kesgeo::SnapBelow(tan[2], 1e-6)));
      EXPECT_EQ(bits(a.m_vecEndTan.y), bits(kesgeo::SnapBelow(tan[3], 1e-6)));
    }
  };
  auto a = Arc(3.25, -1.5, 2.75, 0.3, 2.1, 1);
  check(*a);
  struct Step {
    const char* what;
    void (*change)(CGeArc2d&);
  };
  const Step steps[] = {
      {"angle 1 written", [](CGeArc2d& x) { x.m_dAngle1 = -0.7; }},
      {"angle 2 written", [](CGeArc2d& x) { x.m_dAngle2 = 2.9; }},
      {"both angles swapped", [](CGeArc2d& x) { std::swap(x.m_dAngle1, x.m_dAngle2); x.m_dAngle1 -= 2 * kPi; }},
      {"centre and radius written", [](CGeArc2d& x) { x.m_ptCenter.set(-4.5, 0.125); x.m_dRadius = 0.8; }},
      {"direction turned", [](CGeArc2d& x) { x.m_bDir = x.m_bDir ? 0 : 1; }},
      {"start trimmed", [](CGeArc2d& x) { x.TrimStartByLength(0.1); }},
      {"end trimmed", [](CGeArc2d& x) { x.TrimEndByLength(0.1); }},
      {"start set", [](CGeArc2d& x) { x.ResetStartPt(x.m_ptCenter.x, x.m_ptCenter.y + 1); }},
      {"end set", [](CGeArc2d& x) { x.ResetEndPt(x.m_ptCenter.x - 1, x.m_ptCenter.y - 0.2); }},
      {"moved", [](CGeArc2d& x) { x.Move(0.5, -7); }},
      {"reversed", [](CGeArc2d& x) { x.Reverse(); }},
      {"angles normalised", [](CGeArc2d& x) { x.m_dAngle1 += 2 * kPi; x.IsDegenerate(); }},
      {"angle 1 back to an angle asked before", [](CGeArc2d& x) { x.m_dAngle1 = 0.3; }},
      {"angle 1 nudged by a nanoradian", [](CGeArc2d& x) { x.m_dAngle1 += 1e-9; }},
      {"angle 2 nudged by one step of the number", [](CGeArc2d& x) { x.m_dAngle2 = std::nextafter(x.m_dAngle2, 10.0); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(*a);
    check(*a);
    std::unique_ptr<CGeArc2d> c(static_cast<CGeArc2d*>(a->Clone()));
    check(*c);
    std::unique_ptr<CGeArc2d> r(static_cast<CGeArc2d*>(a->CloneReverse()));
    check(*r);
    c->m_dAngle2 += 0.25;  // a clone changed after it was asked
    check(*c);
    check(*a);
    // Plain copies (construction and assignment over an arc asked at other angles) answer as the
    // arc copied, and go on answering right once changed.
    CGeArc2d copied(*a);
    check(copied);
    CGeArc2d assigned;
    assigned.m_dAngle1 = -2.5;
    check(assigned);
    assigned = *a;
    check(assigned);
    assigned.m_dAngle1 -= 0.125;
    copied.m_dAngle2 = std::nextafter(copied.m_dAngle2, -10.0);
    check(assigned);
    check(copied);
  }
}

// An arc marked as a point or collapsed answers its centre for both ends and takes its tangents
// from there; cleared again it answers its ends as before.
TEST(GeArc2d, PointAndCollapsedArcsAnswerTheCentre) {
  auto a = Arc(1.5, -2.0, 3.0, 0.25, 1.75, 0);
  double sx, sy, ex, ey, tx, ty, ux, uy;
  a->GetStartPoint(sx, sy);
  a->GetEndPoint(ex, ey);
  a->GetStartTangent(tx, ty);
  for (int flag = 0; flag < 2; ++flag) {
    SCOPED_TRACE(flag ? "collapsed" : "point");
    (flag ? a->m_bCollapsed : a->m_bIsPoint) = 1;
    double x, y;
    a->GetStartPoint(x, y);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
    a->GetEndPoint(x, y);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
    a->GetStartTangent(x, y);  // no direction from the centre to itself: nothing turned but zeros
    EXPECT_EQ(std::hypot(x, y), 0.0);
    (flag ? a->m_bCollapsed : a->m_bIsPoint) = 0;
    a->GetStartPoint(x, y);
    EXPECT_EQ(x, sx);
    EXPECT_EQ(y, sy);
    a->GetEndPoint(x, y);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, ey);
    a->GetStartTangent(ux, uy);
    EXPECT_EQ(ux, tx);
    EXPECT_EQ(uy, ty);
  }
}

// The tangents UpdateTangents stores after an end was moved, however the arc was asked before:
// those of a fresh arc of the same angles. The arc 0..pi/2 about (0,0) of radius 10, asked for
// its start, end and middle, then its end moved to (-10,0), must start along (0,1).
TEST(GeArc2d, TangentsAfterAnEndMovedAreThoseOfAFreshArc) {
  struct Case {
    const char* name;
    double a1, a2;
    int dir;
    const char* asked;  // s start, e end, m middle, in this order
    bool moveEnd;       // else the start is moved
    double x, y;        // where to
    double tx, ty;      // the start tangent then
  };
  const Case cases[] = {
      {"end to (-10,0) after start, end, middle", 0, kPi / 2, 1, "sem", true, -10, 0, 0, 1},
      {"end to (-10,0) after middle, start, end", 0, kPi / 2, 1, "mse", true, -10, 0, 0, 1},
      {"end to (-10,0) never asked", 0, kPi / 2, 1, "", true, -10, 0, 0, 1},
      {"clockwise, end to (0,-10) after start, end, middle", kPi / 2, kPi, 0, "sem", true, 0, -10, 0, 1},
      {"start to (0,-10) after end, start, middle", 0, kPi / 2, 1, "esm", false, 0, -10, 1, 0},
      {"clockwise, start to (10,0) after start, end, middle", kPi / 2, kPi, 0, "sem", false, 10, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Arc(0, 0, 10, c.a1, c.a2, c.dir);
    for (const char* q = c.asked; *q; ++q) {
      double x, y;
      if (*q == 's') a->GetStartPoint(x, y);
      else if (*q == 'e') a->GetEndPoint(x, y);
      else a->GetMidPoint(x, y);
    }
    if (c.moveEnd) a->ResetEndPt(c.x, c.y);
    else a->ResetStartPt(c.x, c.y);
    ASSERT_TRUE(a->UpdateTangents());
    EXPECT_NEAR(a->m_vecStartTan.x, c.tx, 1e-12);
    EXPECT_NEAR(a->m_vecStartTan.y, c.ty, 1e-12);
    auto fresh = Arc(0, 0, 10, a->m_dAngle1, a->m_dAngle2, c.dir);
    ASSERT_TRUE(fresh->UpdateTangents());
    EXPECT_EQ(a->m_vecStartTan.x, fresh->m_vecStartTan.x);
    EXPECT_EQ(a->m_vecStartTan.y, fresh->m_vecStartTan.y);
    EXPECT_EQ(a->m_vecEndTan.x, fresh->m_vecEndTan.x);
    EXPECT_EQ(a->m_vecEndTan.y, fresh->m_vecEndTan.y);
    // Each tangent is square to the radius at its end and runs the way of travel.
    double sx, sy, ex, ey;
    a->GetStartPoint(sx, sy);
    a->GetEndPoint(ex, ey);
    const double turn = c.dir ? 1 : -1;
    EXPECT_NEAR(a->m_vecStartTan.x, -turn * sy / 10, 1e-9);
    EXPECT_NEAR(a->m_vecStartTan.y, turn * sx / 10, 1e-9);
    EXPECT_NEAR(a->m_vecEndTan.x, -turn * ey / 10, 1e-9);
    EXPECT_NEAR(a->m_vecEndTan.y, turn * ex / 10, 1e-9);
  }
}
