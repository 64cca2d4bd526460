// Point and vector values: the signs, angles and bisectors every other step relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/legacy/LegacyConst.h"
#include "plugin/legacy/Vec2d.h"

namespace {

TEST(LegacyValues, CrossSignTable) {
  struct Row {
    CVector2d a, b;
    int sign;
  } rows[] = {
      {{1, 0}, {0, 1}, -1},         // left turn
      {{0, 1}, {1, 0}, 1},          // right turn
      {{1, 0}, {1, 0.00001}, 0},    // cross product exactly at the tolerance
      {{1, 0}, {1, -0.00001}, 0},
      {{1, 0}, {1, 0.000011}, -1},  // just above it
      {{1, 0}, {-1, 0}, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.a.CrossSign(r.b), r.sign) << r.b.x << "," << r.b.y;
}

TEST(LegacyValues, AngleToTable) {
  struct Row {
    CVector2d a, b;
    double angle;
  } rows[] = {
      {{1, 0}, {0, 1}, legacy::kPi / 2},
      {{0, 1}, {1, 0}, -legacy::kPi / 2},
      {{1, 0}, {-1, 0}, 3.141592654},     // opposite: exactly the builder's pi
      {{1, 0}, {1, 0}, 0.0},
      {{1, 0}, {1, 0.0000001}, 0.0},      // parallel rule
      {{-1, 0.0000001}, {-1, -0.0000001}, 0.0},  // across +-180 degrees
      {{1, 0}, {0, -1}, -legacy::kPi / 2},
      {{0, -1}, {1, 0}, legacy::kPi / 2},
      {{1, 0}, {-1, -1}, -3 * legacy::kPi / 4},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(r.a.AngleTo(r.b), r.angle, 1e-9) << r.a.x << "," << r.a.y << " -> " << r.b.x << "," << r.b.y;
  }
  EXPECT_EQ(CVector2d(1, 0).AngleTo(CVector2d(-1, 0)), 3.141592654);
  // Nearly opposite but a real left turn: the signed formula, not the parallel rule.
  EXPECT_NEAR(CVector2d(1, 0).AngleTo(CVector2d(-1, 0.01)), M_PI - std::atan(0.01), 1e-9);
}

TEST(LegacyValues, HalfSumScalesTheSecondVectorFirst) {
  const CVector2d h = CVector2d(2, 0).HalfSum(CVector2d(0, 1));
  EXPECT_DOUBLE_EQ(h.x, 1.0);
  EXPECT_DOUBLE_EQ(h.y, 1.0);
  const CVector2d same = CVector2d(1, 0).HalfSum(CVector2d(0, 1));
  EXPECT_DOUBLE_EQ(same.x, 0.5);
  EXPECT_DOUBLE_EQ(same.y, 0.5);
  EXPECT_TRUE(CVector2d(1, 0).HalfSum(CVector2d()).IsZero());
}

TEST(LegacyValues, PointsRotateAndMeasure) {
  CPoint2d p(1, 0);
  p.RotateBy({0, 0}, 90);
  EXPECT_NEAR(p.x, 0.0, 1e-9);
  EXPECT_NEAR(p.y, 1.0, 1e-12);
  CPoint2d q(3, 1);
  q.RotateBy({2, 1}, 180);
  EXPECT_NEAR(q.x, 1.0, 1e-9);
  EXPECT_NEAR(q.y, 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(CPoint2d(0, 0).DistanceTo({3, 4}), 5.0);
  EXPECT_DOUBLE_EQ(CVector2d(CPoint2d(1, 1), CPoint2d(4, 5)).Length(), 5.0);
  EXPECT_TRUE(CVector2d().IsZero());
  EXPECT_FALSE(CVector2d(0, 1e-300).IsZero());
}

}  // namespace
