// Zooming the viewport: about the cursor, and to the extents of the drawing.
#include <gtest/gtest.h>

#include "standalone/model/NcViewport.h"

namespace {

TEST(ViewportZoomTest, ZoomKeepsTheWorldPointUnderTheCursor) {
  CNcViewport vp;
  vp.OnSize(CRect(0, 0, 1000, 800));
  POINT cursor{730, 145};
  CAcGePoint2d before = vp.ScreenToWorld(cursor);
  vp.ZoomIn(cursor);
  EXPECT_NEAR(10 * 1.6181229773462784, vp.GetScale(), 1e-9);
  POINT after{};
  vp.WorldToScreen(before, after);
  EXPECT_NEAR(cursor.x, after.x, 1);
  EXPECT_NEAR(cursor.y, after.y, 1);
  vp.ZoomOut(cursor);
  vp.WorldToScreen(before, after);
  EXPECT_NEAR(cursor.x, after.x, 1);
  EXPECT_NEAR(cursor.y, after.y, 1);
  // A cursor outside the view: only the scale changes.
  CAcGePoint2d centre = vp.ScreenToWorld(POINT{500, 400});
  vp.ZoomIn(POINT{-5, 900});
  CAcGePoint2d centreAfter = vp.ScreenToWorld(POINT{500, 400});
  EXPECT_NEAR(centre.x, centreAfter.x, 1e-9);
  EXPECT_NEAR(centre.y, centreAfter.y, 1e-9);
}

TEST(ViewportZoomTest, ZoomAllFitsTheExtentsIntoTheSmallerSide) {
  CNcViewport vp;
  vp.OnSize(CRect(0, 0, 1000, 800));
  vp.ZoomAll(10, -10, 10, -10);  // an empty drawing
  EXPECT_DOUBLE_EQ(40, vp.GetScale());
  POINT lo{}, hi{};
  vp.WorldToScreen(CAcGePoint2d(-10, -10), lo);
  vp.WorldToScreen(CAcGePoint2d(10, 10), hi);
  EXPECT_EQ(800, lo.y - hi.y);  // the square fills the height
  EXPECT_EQ(500, (lo.x + hi.x) / 2);
  vp.ZoomAll(110, 90, 5, 0);  // wider than high: the width decides
  EXPECT_DOUBLE_EQ(40, vp.GetScale());
  CAcGePoint2d mid = vp.ScreenToWorld(POINT{500, 400});
  EXPECT_NEAR(100, mid.x, 1e-9);
  EXPECT_NEAR(2.5, mid.y, 1e-9);
}

}  // namespace
