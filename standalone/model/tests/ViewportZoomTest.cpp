// Zooming the viewport: about the cursor, and to the extents of the drawing.
#include <gtest/gtest.h>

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

TEST(ViewportZoomTest, ZoomAllFitsAndCentresTheExtentsWithAMargin) {
  CNcViewport vp;
  vp.OnSize(CRect(0, 0, 1000, 800));
  struct Case {
    const char* name;
    double maxX, minX, maxY, minY;
    bool heightLimits;
  } cases[] = {
      {"an empty drawing", 10, -10, 10, -10, true},
      {"wider than the view", 110, 90, 5, 0, false},
      {"a point-thin vertical line", 3, 3, 50, -50, true},
      {"a horizontal line", 100, -100, 7, 7, false},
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
    POINT lo{}, hi{};
    vp.WorldToScreen(CAcGePoint2d(c.minX, c.minY), lo);
    vp.WorldToScreen(CAcGePoint2d(c.maxX, c.maxY), hi);
    // Centred in the view.
    EXPECT_NEAR(500, (lo.x + hi.x) / 2.0, 1) << c.name;
    EXPECT_NEAR(400, (lo.y + hi.y) / 2.0, 1) << c.name;
    // Inside it with a margin, and filling the limiting direction to 95 %.
    EXPECT_GE(lo.x, 0) << c.name;
    EXPECT_LE(hi.x, 1000) << c.name;
    EXPECT_GE(hi.y, 0) << c.name;
    EXPECT_LE(lo.y, 800) << c.name;
    if (c.heightLimits) EXPECT_NEAR(0.95 * 800, lo.y - hi.y, 1) << c.name;
    else EXPECT_NEAR(0.95 * 1000, hi.x - lo.x, 1) << c.name;
  }
}

}  // namespace
