// Entities drawn through the device context and a drawing rendered to PNG, checked by pixels.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "standalone/model/NcDrawingPng.h"
#include "standalone/model/NcViewport.h"
#include "standalone/model/tests/DocumentTestUtil.h"
#include "standalone/model/tests/PictureTestUtil.h"

namespace {

// Builds entities in code, draws them and checks the result by colour or by counting lit pixels.
// Most tests fill the fixture's drawing, render it to a PNG in the test temp folder and read that
// file back as a Picture. Two tests instead draw on a bitmap in a memory device context, where
// UpdateScreenCache must run before DrawCached because it computes the screen position that
// DrawCached uses. Both ways share the fixture's viewport, which decides where a world point
// lands.
std::string TempPng(const char* name) { return ::testing::TempDir() + name; }

// A 200 x 100 picture at scale 10, origin in the middle: world (x, y) is pixel (100 + 10x, 50 - 10y).
class Rendering : public ::testing::Test {
protected:
  void Add(CAcDbEntity* e) {
    e->m_nId = db.NewId();
    db.Add(e);
  }
  // EXPECT_TRUE is used because GoogleTest's ASSERT macros need a function that returns void.
  // After a failed render the caller still gets a Picture, so callers test Ok() before reading
  // pixels.
  Picture Render(const char* name) {
    const std::string path = TempPng(name);
    EXPECT_TRUE(NcRenderDrawingToPng(db, vp, 200, 100, path.c_str()));
    return Picture(path);
  }
  CAcDbDatabase db;
  CNcViewport vp;
};

TEST_F(Rendering, EntitiesAppearInTheirColoursOnBlack) {
  auto* line = new CAcDbLine(CAcGePoint2d(-5, 0), CAcGePoint2d(5, 0));
  line->m_nColor = 0;  // red
  Add(line);
  auto* circle = new CAcDbCircle(CAcGePoint2d(0, 0), 3);
  circle->m_nColor = 28;  // blue
  Add(circle);
  auto* point = new CAcDbPoint(CAcGePoint2d(-8, 3));
  point->m_nColor = 18;  // green
  Add(point);
  Picture pic = Render("hmodel2_colours.png");
  ASSERT_TRUE(pic.Ok());
  EXPECT_EQ(pic.Width(), 200);
  // Pixel (75, 50) is world (-2.5, 0): on the line, and clear of the circle, which meets the line
  // at pixel 70.
  EXPECT_EQ(pic.At(75, 50), RGB(255, 0, 0));
  EXPECT_EQ(pic.At(100, 20), RGB(0, 0, 255));   // top of the circle
  EXPECT_EQ(pic.At(20, 20), RGB(0, 255, 0));    // centre of the point's cross
  EXPECT_EQ(pic.At(22, 20), RGB(0, 255, 0));
  EXPECT_EQ(pic.At(100, 90), RGB(0, 0, 0));     // background
  // World (-4, -1) is below the line and about 4.12 from the centre, so outside the circle of
  // radius 3.
  EXPECT_EQ(pic.At(60, 60), RGB(0, 0, 0));
}

TEST_F(Rendering, HighlightedLineIsDottedAndSolidLineIsNot) {
  auto* solid = new CAcDbLine(CAcGePoint2d(-9, 2), CAcGePoint2d(9, 2));
  solid->m_nColor = 1;
  Add(solid);
  auto* selected = new CAcDbLine(CAcGePoint2d(-9, -2), CAcGePoint2d(9, -2));
  selected->m_nColor = 1;
  selected->SetHighlight(1);
  Add(selected);
  Picture pic = Render("hmodel2_dotted.png");
  ASSERT_TRUE(pic.Ok());
  int litSolid = 0, litDotted = 0;
  // The lines lie on rows 30 and 70 and run from pixel 10 to 190. The scan covers the 160 columns
  // 20 to 179, staying clear of both ends.
  for (int x = 20; x < 180; x++) {
    litSolid += pic.At(x, 30) != RGB(0, 0, 0);
    litDotted += pic.At(x, 70) != RGB(0, 0, 0);
  }
  EXPECT_EQ(litSolid, 160);
  // The wide bounds accept various dot patterns: over 20 shows that the line is drawn, under 140
  // that it has gaps.
  EXPECT_GT(litDotted, 20);
  EXPECT_LT(litDotted, 140);
}

TEST_F(Rendering, GearOutlineIsDrawnCurveByCurve) {
  auto* gear = new CAcDbGear;
  gear->GetGear().SetModule(0.25);
  gear->GetGear().BuildExternal();  // tip radius 3, root radius 2.4375
  gear->m_nColor = 4;
  Add(gear);
  Picture pic = Render("hmodel2_gear.png");
  ASSERT_TRUE(pic.Ok());
  int lit = 0;
  // The tips reach 30 pixels from (100, 50), so this square of 70 x 70 pixels holds the whole
  // outline with a small margin.
  for (int y = 15; y < 85; y++)
    for (int x = 65; x < 135; x++) lit += pic.At(x, y) != RGB(0, 0, 0);
  EXPECT_GT(lit, 100);
  EXPECT_EQ(pic.At(100, 50), RGB(0, 0, 0));  // nothing at the centre
  EXPECT_EQ(pic.At(100, 5), RGB(0, 0, 0));   // nothing beyond the tips
}

TEST_F(Rendering, EveryKindDrawsWithoutFault) {
  FillEveryKind(db);
  Picture pic = Render("hmodel2_every_kind.png");
  EXPECT_TRUE(pic.Ok());
  // A far zoom puts everything outside the clip rectangle.
  vp.SetOrigin(1e6, 1e6);
  Picture far = Render("hmodel2_far.png");
  ASSERT_TRUE(far.Ok());
  // A step of 7 samples 29 x 15 pixels instead of all 20000.
  for (int x = 0; x < 200; x += 7)
    for (int y = 0; y < 100; y += 7) EXPECT_EQ(far.At(x, y), RGB(0, 0, 0));
}

TEST_F(Rendering, HighlightedEllipseIsSkippedByTheCacheParabolaIsNot) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 200, 100));
  dc.SelectObject(&bitmap);
  vp.OnSize(RECT{0, 0, 200, 100});
  vp.SetDC(&dc);
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  dc.SelectObject(&pen);
  // Counts over the whole bitmap, so it must be filled with black before a new figure is measured.
  auto lit = [&dc] {
    int n = 0;
    for (int y = 0; y < 100; y++)
      for (int x = 0; x < 200; x++) n += dc.GetPixel(x, y) != RGB(0, 0, 0);
    return n;
  };
  CAcDbEllipse ellipse;
  ellipse.GetCurve().m_doA = 5.0;
  ellipse.GetCurve().m_doB = 3.0;
  ellipse.SetHighlight(1);
  ellipse.UpdateScreenCache(&vp);
  dc.FillSolidRect(0, 0, 200, 100, RGB(0, 0, 0));
  ellipse.DrawCached(&vp);
  EXPECT_EQ(lit(), 0);
  // The cache is not updated again after the highlight is cleared, yet the ellipse now appears.
  // The highlight is therefore checked when drawing, not when the cache is filled.
  ellipse.SetHighlight(0);
  ellipse.DrawCached(&vp);
  EXPECT_GT(lit(), 20);

  CAcDbParabola parabola;
  parabola.SetHighlight(1);
  parabola.UpdateScreenCache(&vp);
  dc.FillSolidRect(0, 0, 200, 100, RGB(0, 0, 0));
  parabola.DrawCached(&vp);
  EXPECT_GT(lit(), 5);
  // The viewport belongs to the fixture and outlives dc, so it must not keep a pointer to it.
  vp.SetDC(nullptr);
}

TEST(GearEntity, NearestOutlineCurveGivesTheDistanceAndClonesOwnTheirOutline) {
  CAcDbGearBar rack;
  rack.GetGearBar().AddOutlineCopy(CAcGeLine2d(CAcGePoint2d(100, 0), CAcGePoint2d(101, 0)));
  rack.GetGearBar().AddOutlineCopy(CAcGeLine2d(CAcGePoint2d(0, 1), CAcGePoint2d(2, 1)));
  double d = 0.0;
  ASSERT_TRUE(rack.GetDistanceTo(1, 0, d));
  EXPECT_NEAR(d, 1.0, 1e-12);
  EXPECT_TRUE(rack.IsPointOn(CAcGePoint2d(1, 1)));
  EXPECT_FALSE(rack.IsPointOn(CAcGePoint2d(1, 2)));
  std::unique_ptr<CAcDbEntity> copy(rack.Clone());
  static_cast<CAcDbGearBar*>(copy.get())->GetGearBar().TranslateBy(CAcGeVector2d(0, 5));
  // Had the copy shared its outline with the rack, the near line would now be at y = 6 and the
  // distance would be 6.
  ASSERT_TRUE(rack.GetDistanceTo(1, 0, d));
  EXPECT_NEAR(d, 1.0, 1e-12);
  CAcDbGear empty;
  EXPECT_FALSE(empty.GetDistanceTo(0, 0, d));
  CAcDbEntity* offset = nullptr;
  EXPECT_FALSE(rack.GetOffsetEntity(1.0, offset));
}

TEST_F(Rendering, PointsBeyondPixel2000AreNotDrawn) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 40));
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 0));
  vp.SetDC(&dc);
  // With the world origin at pixel (0, 0), the point (200.1, -1) falls on (2001, 10) at scale 10.
  vp.SetCenterPixel(0, 0);
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  dc.SelectObject(&pen);
  CAcDbPoint far(CAcGePoint2d(200.1, -1.0));  // pixel (2001, 10)
  far.UpdateScreenCache(&vp);
  EXPECT_EQ(far.ScreenPoint().x, 2001);
  far.OffsetScreenCache(-1991, 0);  // a pan brings it to (10, 10)
  far.DrawCached(&vp);
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 255, 255));
  dc.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 0));
  // The update replaces the panned position with pixel 2001 again, so pixel (10, 10) must stay
  // black.
  far.UpdateScreenCache(&vp);
  far.DrawCached(&vp);
  far.Draw(&vp);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) ASSERT_EQ(dc.GetPixel(x, y), RGB(0, 0, 0));
  vp.SetDC(nullptr);
}

}  // namespace
