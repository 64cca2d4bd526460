// Document manager, windows and view, and the model-space picture.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/cad/ed/ModelRender.h"
#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/mfc/CString.h"

namespace {
using HostTest = EdFixture;

// Locks nest and are counted: a read lock taken inside a write lock leaves the reported mode at
// kWrite, and each of the two needs its own unlock before the depth is back at 0.
TEST_F(HostTest, DocumentLocksAreCountedAndCanBeRefused) {
  AcApDocManager* dm = acDocManagerPtr();
  AcApDocument* doc = dm->curDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->database(), db.get());
  EXPECT_EQ(doc->lockMode(), AcAp::kNotLocked);
  EXPECT_EQ(dm->unlockDocument(doc), Acad::eNotApplicable);  // nothing to unlock
  EXPECT_EQ(dm->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true), Acad::eOk);
  EXPECT_EQ(dm->lockDocument(doc, AcAp::kRead), Acad::eOk);
  EXPECT_EQ(doc->lockMode(), AcAp::kWrite);
  EXPECT_EQ(dm->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(dm->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(doc->kesLockDepth(), 0);

  // A refused lock adds nothing to the depth, so a caller that gets an error has no lock to
  // release.
  kes::ed::FailNextDocumentLock();
  EXPECT_NE(dm->lockDocument(doc), Acad::eOk);
  EXPECT_EQ(doc->kesLockDepth(), 0);
  EXPECT_EQ(dm->lockDocument(doc), Acad::eOk);  // only the next lock was refused
  dm->unlockDocument(doc);

  kes::ed::SetDocumentOpen(false);
  EXPECT_EQ(dm->curDocument(), nullptr);
  EXPECT_EQ(dm->lockDocument(nullptr), Acad::eNullPtr);
  // Opens the document again so that the test leaves the host as it found it.
  kes::ed::SetDocumentOpen(true);
}

TEST_F(HostTest, ResourceHandlesStackAndRestore) {
  AcApDocManager* dm = acDocManagerPtr();
  HINSTANCE original = AfxGetResourceHandle();
  // Made-up handle values: the test only compares them and looks up no resource through them.
  HINSTANCE a = reinterpret_cast<HINSTANCE>(0x1000), b = reinterpret_cast<HINSTANCE>(0x2000);
  dm->pushResourceHandle(a);
  EXPECT_EQ(AfxGetResourceHandle(), a);
  {
    // Depth 2 is the explicit push of a plus the one this object makes. Its destructor pops at the
    // closing brace, which is why a is current again right after the block.
    CAcModuleResourceOverride scope(b);
    EXPECT_EQ(AfxGetResourceHandle(), b);
    EXPECT_EQ(kes::ed::ResourceStackDepth(), 2);
  }
  EXPECT_EQ(AfxGetResourceHandle(), a);
  dm->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), original);
  dm->popResourceHandle();  // an empty stack changes nothing
  EXPECT_EQ(AfxGetResourceHandle(), original);
}

TEST_F(HostTest, WindowsExistAndTheViewMapsWorldToPixels) {
  ASSERT_NE(acedGetAcadFrame(), nullptr);
  ASSERT_NE(acedGetAcadDwgView(), nullptr);
  EXPECT_TRUE(::IsWindow(acedGetAcadDwgView()->GetSafeHwnd()));
  EXPECT_EQ(acedGetAcadDwgView()->GetParent(), acedGetAcadFrame());
  EXPECT_EQ(AfxGetMainWnd(), acedGetAcadFrame());
  RECT rc;
  acedGetAcadDwgView()->GetClientRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 1000);

  // The view shows (0,0)-(100,100) on 1000 x 1000 pixels, y growing downwards.
  CPoint px;
  ads_point w = {0, 0, 0};
  // The scale is 1000 / 100 = 10 pixels a unit. World y = 0 is the bottom edge, hence pixel row
  // 1000. Going back, pixel (250, 250) is x = 250 / 10 = 25 and y = 100 - 250 / 10 = 75.
  ASSERT_TRUE(acedCoordFromWorldToPixel(0, w, px));
  EXPECT_EQ(px.x, 0);
  EXPECT_EQ(px.y, 1000);
  ads_point back;
  ASSERT_TRUE(acedCoordFromPixelToWorld(CPoint(250, 250), back));
  EXPECT_NEAR(back[0], 25, 1e-9);
  EXPECT_NEAR(back[1], 75, 1e-9);
  // The world distance between pixels (0,0) and (20,20) is 20 pixel lengths on the diagonal.
  ads_point p0, p1;
  acedCoordFromPixelToWorld(0, CPoint(0, 0), p0);
  acedCoordFromPixelToWorld(0, CPoint(20, 20), p1);
  EXPECT_NEAR(std::hypot(p1[0] - p0[0], p1[1] - p0[1]), 20 * std::sqrt(2.0) * kes::ed::PixelSize(), 1e-9);
  // Round trip of an arbitrary point, within half a pixel.
  ads_point q = {12.34, 56.78, 0};
  // CPoint holds whole pixels, so the fraction is lost: (12.34, 56.78) falls at (123.4, 432.2),
  // becomes (123, 432) and comes back as (12.3, 56.8). Each axis may be off by half a pixel, so
  // the bound is half a pixel's diagonal.
  acedCoordFromWorldToPixel(0, q, px);
  acedCoordFromPixelToWorld(px, back);
  EXPECT_LE(std::hypot(back[0] - q[0], back[1] - q[1]), 0.5 * std::sqrt(2.0) * kes::ed::PixelSize());
}

TEST_F(HostTest, ZoomExtentsShowsEveryEntity) {
  AddLine(-500, 20, 300, 40);
  AddCircle(100, -200, 50);
  kes::ed::ZoomExtents();
  // The line's two ends, then the lowest and the rightmost point of the circle: (100, -200 - 50)
  // and (100 + 50, -200). Together they reach the left, right, bottom and top limits of the
  // drawing.
  const double pts[4][3] = {{-500, 20, 0}, {300, 40, 0}, {100, -250, 0}, {150, -200, 0}};
  for (const auto& p : pts) {
    CPoint px;
    acedCoordFromWorldToPixel(0, p, px);
    EXPECT_GE(px.x, 0);
    EXPECT_LE(px.x, 1000);
    EXPECT_GE(px.y, 0);
    EXPECT_LE(px.y, 1000);
  }
}

// The colour of a pixel of an RGB24 picture, as 0xRRGGBB.
uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Rows are stride bytes apart, which need not equal width * 4. Cairo keeps an RGB24 pixel as a
  // native 32-bit word whose top byte is unused, so that byte is masked off before colours are
  // compared.
  return *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
}

TEST_F(HostTest, PictureHasDrawnPixelsWhereTheGeometryIs) {
  AddLine(0, 0, 100, 0);
  AcDbObjectId c = AddCircle(50, 40, 20);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, c, AcDb::kForWrite), Acad::eOk);
  // Colour index 1 is red; the channel checks on the circle's edge below depend on it.
  ent->setColorIndex(1);
  ent->close();
  std::string path = (std::filesystem::temp_directory_path() / "cad2_render_test.png").string();
  kes::ed::RenderOptions opt;
  opt.width = 400;
  opt.height = 300;
  std::string error;
  ASSERT_TRUE(kes::ed::RenderModelSpaceToPng(db.get(), path, opt, &error)) << error;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(s), 400);
  // With the fit worked out below, this corner is about world (-4.5, 70.7), outside the geometry,
  // so it shows the bare background.
  uint32_t background = PixelAt(s, 2, 2);
  // The same fit as the renderer: extents (0,0)-(100,60), height 60*1.1 or 100/aspect*1.1.
  double viewHeight = std::max(60.0, 100.0 / (400.0 / 300.0)) * 1.1, scale = 300 / viewHeight;
  auto X = [&](double x) { return static_cast<int>(std::lround(200 + (x - 50) * scale)); };
  auto Y = [&](double y) { return static_cast<int>(std::lround(150 - (y - 30) * scale)); };
  int drawn = 0;
  for (double x = 5; x <= 95; x += 10) drawn += PixelAt(s, X(x), Y(0)) != background;
  EXPECT_EQ(drawn, 10);  // along the line
  uint32_t edge = PixelAt(s, X(70), Y(40));  // the circle's right end: red (lines are smoothed)
  EXPECT_GE((edge >> 16) & 0xFF, 0x80u);
  EXPECT_LT((edge >> 8) & 0xFF, 0x40u);
  EXPECT_LT(edge & 0xFF, 0x40u);
  EXPECT_EQ(PixelAt(s, X(50), Y(40)), background);  // its centre is empty
  cairo_surface_destroy(s);
  std::remove(path.c_str());
  // The directory does not exist, so the picture cannot be written and the call has to report
  // failure.
  EXPECT_FALSE(kes::ed::RenderModelSpaceToPng(db.get(), "/nonexistent/dir/x.png", opt, &error));
}
}  // namespace
