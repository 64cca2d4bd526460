// The older pairing of two circles: the sorted merge of angles, and the sync points of two circles
// made of arcs, with the question when their last angles point different ways.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/taper/TaperCircleMatch.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> Items(const CList<double, double>& list) {
  std::vector<double> v;
  for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos));
  return v;
}

TEST(TaperCircleMatch, SortedInsertInBothDirections) {
  const struct {
    std::vector<double> list;
    double angle;
    bool descending;
    std::vector<double> expect;
  } cases[] = {
      {{}, 1.0, false, {1.0}},
      {{1, 2, 3}, 0.5, false, {0.5, 1, 2, 3}},
      {{1, 2, 3}, 3.5, false, {1, 2, 3, 3.5}},
      {{1, 2, 3}, 2.5, false, {1, 2, 2.5, 3}},
      {{1, 2, 3}, 2.0005, false, {1, 2, 3}},    // within 0.001 of a listed angle
      {{1, 2, 3}, 0.9995, false, {1, 2, 3}},    // within 0.001 before the head
      {{3, 2, 1}, 2.5, true, {3, 2.5, 2, 1}},
      {{3, 2, 1}, 3.5, true, {3.5, 3, 2, 1}},
      {{3, 2, 1}, 0.5, true, {3, 2, 1, 0.5}},
      {{3, 2, 1}, 1.0004, true, {3, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << (c.descending ? " down" : " up"));
    CList<double, double> list;
    for (double a : c.list) list.AddTail(a);
    Insert_SortedAngle(list, c.angle, c.descending);
    EXPECT_EQ(c.expect, Items(list));
  }
}

class TaperCircles : public HostSessionTest {
 protected:
  // A counter-clockwise circle of n equal arcs from angle a0.
  static void Circle(CGeEnt2dList& list, double cx, double cy, double r, int n, double a0) {
    for (int i = 0; i < n; ++i) {
      const double a1 = a0 + 2 * kPi * i / n, a2 = a0 + 2 * kPi * (i + 1) / n;
      list.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(cx, cy), r, a1, a2, true));
    }
  }
  void TearDown() override {
    DeleteList(top);
    DeleteList(btm);
    HostSessionTest::TearDown();
  }
  CGeEnt2dList top, btm;
  CArray<AcGePoint3d, const AcGePoint3d&> syncTop, syncBtm;
};

// Quarters above, thirds below, both from angle 0: the inner angles of both merged in order, each
// a point on either circle at the same angle.
TEST_F(TaperCircles, SyncPointsAtTheMergedAngles) {
  Circle(top, 1, 2, 10, 4, 0.0);
  Circle(btm, -3, 0, 12, 3, 0.0);
  ASSERT_TRUE(Match_TwoCircles(top, btm, 0, 0, syncTop, syncBtm));
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  const double expect[] = {kPi / 2, 2 * kPi / 3, kPi, 4 * kPi / 3, 3 * kPi / 2};
  ASSERT_EQ(5, syncTop.GetSize());
  ASSERT_EQ(5, syncBtm.GetSize());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const AcGePoint3d t = syncTop[i], b = syncBtm[i];
    EXPECT_NEAR(10.0, t.distanceTo(AcGePoint3d(1, 2, 0)), 1e-9);
    EXPECT_NEAR(12.0, b.distanceTo(AcGePoint3d(-3, 0, 0)), 1e-9);
    EXPECT_NEAR(std::cos(expect[i]), (t.x - 1) / 10, 1e-9);
    EXPECT_NEAR(std::sin(expect[i]), (t.y - 2) / 10, 1e-9);
    EXPECT_NEAR(std::atan2(t.y - 2, t.x - 1), std::atan2(b.y, b.x + 3), 1e-9);
  }
}

// Circles whose last angles differ by an eighth of a turn: the question; no ends with nothing,
// yes goes on.
TEST_F(TaperCircles, DifferentDirectionsAsk) {
  Circle(top, 0, 0, 10, 4, 0.0);
  Circle(btm, 0, 0, 12, 3, kPi / 4);
  driver->Push("%answer no");
  EXPECT_FALSE(Match_TwoCircles(top, btm, 0, 0, syncTop, syncBtm));
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ("温馨提示: 上下2圆的切入点不在同一方向,以此2圆加工出来的不是正常圆锥,是否继续？",
            driver->MessageBoxTexts()[0]);
  EXPECT_EQ(0, syncTop.GetSize());
  driver->Push("%answer yes");
  EXPECT_TRUE(Match_TwoCircles(top, btm, 0, 0, syncTop, syncBtm));
  EXPECT_EQ(syncTop.GetSize(), syncBtm.GetSize());
  EXPECT_EQ(5, syncTop.GetSize());
}

}  // namespace
