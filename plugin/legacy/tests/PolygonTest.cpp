// The polygon point test: both methods on convex and concave polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/legacy/LegacyConst.h"
#include "plugin/legacy/Polygon2d.h"

namespace {

void Fill(CPolygon2d& poly, std::initializer_list<CPoint2d> pts) {
  for (const CPoint2d& p : pts) poly.AddVertex(p);
}

// Seen from the centre each side turns a quarter circle, giving plus or minus 2 pi by orientation;
// from outside the turns cancel to 0. Both orientations must still count as inside.
TEST(LegacyPolygon, SquareAngleSumFollowsTheOrientation) {
  CPolygon2d ccw, cw;
  Fill(ccw, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Fill(cw, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  EXPECT_NEAR(ccw.AngleSum({5, 5}), 2 * M_PI, 1e-9);
  EXPECT_NEAR(cw.AngleSum({5, 5}), -2 * M_PI, 1e-9);
  EXPECT_NEAR(ccw.AngleSum({15, 5}), 0.0, 1e-9);
  for (CPolygon2d* p : {&ccw, &cw}) {
    EXPECT_TRUE(p->Judge_IsPtInside({5, 5}));
    EXPECT_TRUE(p->Judge_IsPtInside({0.01, 9.99}));
    EXPECT_FALSE(p->Judge_IsPtInside({15, 5}));
    EXPECT_FALSE(p->Judge_IsPtInside({-0.01, 5}));
    // The method is a setting of the polygon and holds for the calls that follow.
    p->UseAreaMethod();
    EXPECT_TRUE(p->Judge_IsPtInside({5, 5}));
    EXPECT_FALSE(p->Judge_IsPtInside({15, 5}));
    p->m_nMethod = 2;  // no method: outside
    EXPECT_FALSE(p->Judge_IsPtInside({5, 5}));
  }
}

// From the notch the edges turn about +63.4, +26.6, -90, -90, +26.6 and +63.4 degrees, which sum
// to 0.
TEST(LegacyPolygon, ConcaveNotchIsOutsideByTheAngleTest) {
  CPolygon2d l;
  Fill(l, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_FALSE(l.Judge_IsPtInside({1.5, 1.5}));  // the notch
  EXPECT_NEAR(l.AngleSum({1.5, 1.5}), 0.0, 1e-9);
  EXPECT_TRUE(l.Judge_IsPtInside({0.5, 1.5}));   // the upper arm
  EXPECT_TRUE(l.Judge_IsPtInside({1.5, 0.5}));   // the right arm
}

// Two vertices enclose no area, yet from a point between them the turns add up to 2 pi, so the
// angle method says inside and the area method does not. An empty polygon contains nothing.
TEST(LegacyPolygon, DegenerateVertexLists) {
  CPolygon2d two;
  Fill(two, {{0, 0}, {4, 0}});
  EXPECT_TRUE(two.Judge_IsPtInside({2, 0}));  // both turns are pi
  EXPECT_FALSE(two.Judge_IsPtInside({2, 1}));
  two.UseAreaMethod();
  EXPECT_FALSE(two.Judge_IsPtInside({2, 0}));
  CPolygon2d none;
  EXPECT_FALSE(none.Judge_IsPtInside({0, 0}));
  // Method 1, the angle test, is the default.
  EXPECT_EQ(none.m_nMethod, 1);
}

}  // namespace
