/*
 * Exercises the closed circle element and the stub element CGeAssis2d through the calls they share
 * with lines and arcs. The circle tests build their subject with one helper, then check its fixed
 * points, offset limits, on-curve tolerances, cloning and text. Much of the shared interface has
 * no meaning for a closed curve, so the tests also pin what such calls return and whether they
 * touch their output arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeAssis2d.h"
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/tests/GeTestUtil.h"

namespace {
// Only centre and radius are written; other members keep their constructor values, so a test must
// call CalcExtents before reading the box.
std::unique_ptr<CGeCircle2d> Circle(double cx, double cy, double r) {
  auto c = std::make_unique<CGeCircle2d>();
  c->m_ptCenter.set(cx, cy);
  c->m_dRadius = r;
  return c;
}
}  // namespace

TEST(GeCircle2d, ConstructionAndPoints) {
  CGeCircle2d d;
  EXPECT_EQ(d.m_nType, 3);
  EXPECT_EQ(d.m_dRadius, 1.0);
  EXPECT_EQ(d.m_vecStartTan.y, 1.0);
  EXPECT_EQ(d.m_vecEndTan.x, 0.0);
  auto c = Circle(2, 3, 4);
  double x, y;
  // Start and end coincide at the top of the circle, 3 + 4 = 7, and the middle is the bottom, 3 -
  // 4 = -1.
  c->GetStartPoint(x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 7);
  c->GetEndPoint(x, y);
  EXPECT_EQ(y, 7);
  c->GetMidPoint(x, y);
  EXPECT_EQ(y, -1);
  EXPECT_NEAR(c->GetLength(), 8 * getest::kPi, 1e-12);
  EXPECT_EQ(c->GetSweepAngle(), 0.0);
  // A zero radius does not make a circle degenerate.
  auto z = Circle(0, 0, 0);
  EXPECT_FALSE(z->IsDegenerate());
  EXPECT_EQ(z->GetLength(), 0.0);
}

TEST(GeCircle2d, OffsetCopy) {
  struct Case {
    double r, dist, extra;
    bool exists;
  };
  // The first two rows bracket the smallest radius accepted: 1 - 0.9989 = 0.0011 gives a copy, 1 -
  // 0.9991 = 0.0009 gives null. The last row reaches 0.0011 through both distances, 0.5 - 0.2 -
  // 0.2989.
  const Case cases[] = {{1, -0.9989, 0, true}, {1, -0.9991, 0, false}, {1, 0.5, 0.25, true}, {0.5, -0.2, -0.2989, true}};
  for (const Case& c : cases) {
    auto k = Circle(1, 1, c.r);
    std::unique_ptr<CGeEnt2d> o(k->GetOffsetCopy(c.dist, c.extra));
    ASSERT_EQ(o != nullptr, c.exists) << c.dist;
    if (o) {
      EXPECT_NEAR(static_cast<CGeCircle2d*>(o.get())->m_dRadius, c.r + c.dist + c.extra, 1e-12);
    }
  }
}

TEST(GeCircle2d, PointOnTests) {
  auto c = Circle(1, 1, 2);
  struct Case {
    double d;
    bool onEnt, onDef;
  };
  // With radius 2, these distances from the centre bracket a tolerance near 0.0001 for IsPtOnEnt
  // and near 0.0005 for IsPtOnEntDef.
  const Case cases[] = {{2.00009, true, true}, {1.99991, true, true}, {2.00011, false, true},
                        {1.99989, false, true}, {2.00049, false, true}, {2.00051, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.d);
    const double x = 1 + k.d * std::cos(0.3), y = 1 + k.d * std::sin(0.3);
    EXPECT_EQ(c->IsPtOnEnt(x, y), k.onEnt);
    EXPECT_EQ(c->IsPtOnEntDef(x, y), k.onDef);
  }
  double x, y, ax, ay;
  uint8_t inside;
  // The point is 0.001 off the circle, within the 0.01 passed in, and is projected radially to (1,
  // 3); ax and ay receive the centre.
  ASSERT_TRUE(c->IsPtOnEntEx(1, 3.001, x, y, inside, ax, ay, 0.01));
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(ax, 1);
  EXPECT_EQ(ay, 1);
  ASSERT_TRUE(c->IsPtOnEntClosest(3.001, 1, x, y, 0.01));
  EXPECT_NEAR(x, 3, 1e-12);
  // The centre itself: angle 0, the rightmost point.
  c->GetClosestPoint(1, 1, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 1);
  // (1, 3) is exactly where the start and end points lie, yet a circle reports no point as near
  // either.
  EXPECT_FALSE(c->IsPtNearEnd(1, 3));
  EXPECT_FALSE(c->IsPtNearStart(1, 3));
}

// Operations meaningful only for open elements are inert; parameter queries leave outputs alone.
TEST(GeCircle2d, InertOperations) {
  auto c = Circle(1, 1, 2);
  // Distinct starting values reveal any output that gets overwritten or swapped.
  double x = 42, y = 43, b = 44, dx = 45, dy = 46;
  c->GetPtAtParam(x, y, 0.5);
  c->GetTangentAtParam(dx, dy, 0.5);
  c->GetPtBulgeAtParam(x, y, b, 0.5);
  c->GetPtTangentBulgeAtParam(x, y, dx, dy, b, 0.5);
  EXPECT_FALSE(c->GetEndVertex(x, y, b));
  EXPECT_FALSE(c->GetStartVertex(x, y, b));
  EXPECT_EQ(x, 42);
  EXPECT_EQ(y, 43);
  EXPECT_EQ(b, 44);
  EXPECT_EQ(dx, 45);
  EXPECT_EQ(dy, 46);
  EXPECT_FALSE(c->SetStartPt(0, 0));
  EXPECT_FALSE(c->SetEndPt(0, 0));
  EXPECT_FALSE(c->TrimStartByLength(1));
  EXPECT_FALSE(c->TrimEndByLength(1));
  EXPECT_FALSE(c->TrimEndByLength2(1));
  EXPECT_FALSE(c->SetStartAngle(1));
  EXPECT_FALSE(c->SetEndAngle(1));
  EXPECT_EQ(c->ToPline(), nullptr);
  double px[2], py[2];
  auto l = getest::Line(-5, 1, 5, 1);
  // The line runs through the centre, so 0 comes from the operation being inert and not from a
  // miss.
  EXPECT_EQ(c->IntersectWithLine(l.get(), px, py), 0);
  EXPECT_EQ(l->IntersectWith(c.get(), px, py), -1);  // a circle partner is not dispatched
  // Unlike the parameter queries above, this one does write its outputs, setting both to zero.
  c->GetStartTangent(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  c->Reverse();
  c->Move(1, -1);
  EXPECT_EQ(c->m_ptCenter.x, 2);
  EXPECT_EQ(c->m_ptCenter.y, 0);
  c->CalcExtents();
  EXPECT_EQ(c->m_dMinX, 0);
  EXPECT_EQ(c->m_dMaxY, 2);
  EXPECT_EQ(c->m_bExtentsValid, 1);
}

// Both kinds of clone keep the identifier, geometry, insertion and offset-failure members, but the
// collapsed and point flags start cleared.
TEST(GeCircle2d, CloneCarriesOnlyItsList) {
  auto c = Circle(1, 2, 3);
  c->m_nID = 10300;
  c->m_bCollapsed = 1;
  c->m_bIsPoint = 1;
  c->m_nInsertedBefore = 2;
  c->m_bOffsetFailed = 1;
  c->m_nFailedBefore = 4;
  for (bool reverse : {false, true}) {
    std::unique_ptr<CGeCircle2d> k(static_cast<CGeCircle2d*>(reverse ? c->CloneReverse() : c->Clone()));
    EXPECT_EQ(k->m_nID, 10300);
    EXPECT_EQ(k->m_dRadius, 3);
    EXPECT_EQ(k->m_ptCenter.y, 2);
    EXPECT_EQ(k->m_bCollapsed, 0);
    EXPECT_EQ(k->m_bIsPoint, 0);
    EXPECT_EQ(k->m_nInsertedBefore, 2);
    EXPECT_EQ(k->m_bOffsetFailed, 1);
    EXPECT_EQ(k->m_nFailedBefore, 4);
  }
}

// The description formats only the values it is given: centre and radius.
TEST(GeCircle2d, DescriptionFormatsOnlyItsValues) {
  auto c = Circle(1, 2, 3);
  CString t("a");
  c->GetDescription(t);
  // The text is appended, so the caller's "a" stays in front.
  EXPECT_STREQ((const char*)t, "a\n本圆: 圆心: (1.000000,2.000000),半径:3.000000");
}

TEST(GeAssis2d, EveryOperationIsAStub) {
  CGeAssis2d a;
  EXPECT_EQ(a.m_nType, 4);
  EXPECT_EQ(a.m_vecA.x, 1.0);
  a.m_nID = 77;
  // Cloning yields a fresh default element: the identifier 77 is not carried over.
  std::unique_ptr<CGeEnt2d> c(a.Clone());
  EXPECT_EQ(c->m_nID, 0);
  EXPECT_EQ(c->m_nType, 4);
  std::unique_ptr<CGeEnt2d> r(a.CloneReverse());
  EXPECT_EQ(r->m_nID, 0);
  double x = 5, y = 5, b = 5;
  a.GetStartPoint(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(a.GetOffsetCopy(1, 0), nullptr);
  EXPECT_EQ(a.ToPline(), nullptr);
  EXPECT_FALSE(a.IsPtOnEnt(0, 0));
  EXPECT_FALSE(a.IsDegenerate());
  EXPECT_EQ(a.GetLength(), 0.0);
  // GetStartPoint zeroed x, whereas the parameter query must leave this 9 alone.
  x = 9;
  a.GetPtAtParam(x, y, 0.5);
  EXPECT_EQ(x, 9);
  EXPECT_FALSE(a.GetEndVertex(x, y, b));
  CString t("z");
  a.GetDescription(t);
  EXPECT_STREQ((const char*)t, "z");
}
