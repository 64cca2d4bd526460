// Zooming the viewport: about the cursor, and to the extents of the drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/mfc/mfc.h"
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

TEST(ViewportZoomTest, ZoomAllSpansTheSmallerViewSideWithTheLargerExtentAndCentresIt) {
  CNcViewport vp;
  vp.OnSize(CRect(0, 0, 1000, 800));
  struct Case {
    const char* name;
    double maxX, minX, maxY, minY;
    double scale;  // the smaller view side (800) over the larger side of the extents
  } cases[] = {
      {"an empty drawing (-10 to 10 both ways)", 10, -10, 10, -10, 40},
      {"wider than the view", 110, 90, 5, 0, 40},
      {"a point-thin vertical line", 3, 3, 50, -50, 8},
      {"a horizontal line", 100, -100, 7, 7, 4},
      {"taller than wide", 30, 10, 200, 0, 4},
  };
  // A view block read from a drawing saved in a view of another size puts the centre elsewhere.
  CMemFile mem;
  {
    CNcViewport other;
    other.OnSize(CRect(0, 0, 300, 1900));
    CArchive ar(&mem, CArchive::store);
    other.Serialize(ar);
  }
  mem.SeekToBegin();
  {
    CArchive ar(&mem, CArchive::load);
    vp.Serialize(ar);
  }
  for (const Case& c : cases) {
    vp.ZoomAll(c.maxX, c.minX, c.maxY, c.minY);
    EXPECT_DOUBLE_EQ(c.scale, vp.GetScale()) << c.name;
    POINT lo{}, hi{};
    vp.WorldToScreen(CAcGePoint2d(c.minX, c.minY), lo);
    vp.WorldToScreen(CAcGePoint2d(c.maxX, c.maxY), hi);
    // Centred in the view.
    EXPECT_NEAR(500, (lo.x + hi.x) / 2.0, 1) << c.name;
    EXPECT_NEAR(400, (lo.y + hi.y) / 2.0, 1) << c.name;
    // Wholly inside it, the larger extent spanning the view's height.
    EXPECT_GE(lo.x, 0) << c.name;
    EXPECT_LE(hi.x, 1000) << c.name;
    EXPECT_GE(hi.y, 0) << c.name;
    EXPECT_LE(lo.y, 800) << c.name;
    EXPECT_NEAR(800, std::max(hi.x - lo.x, lo.y - hi.y), 1) << c.name;
  }
}

}  // namespace
