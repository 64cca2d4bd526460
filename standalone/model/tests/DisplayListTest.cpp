// The display list: it grows with the drawing, paints by pen with lower colours first, and pans
// without a rebuild.
#include <gtest/gtest.h>

#include <vector>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/NcViewport.h"

namespace {

// A point that notes the order in which the display pass draws it.
std::vector<INT>* g_drawn = nullptr;
class CCountedPoint : public CAcDbPoint {
public:
  void DrawCached(CNcViewport* vp) override {
    if (g_drawn) g_drawn->push_back(m_nId);
    CAcDbPoint::DrawCached(vp);
  }
};

struct BoundDC {
  BoundDC(CNcViewport& vp) : vp_(vp) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 64, 64);
    old = dc.SelectObject(&bitmap);
    vp.SetDC(&dc);
  }
  ~BoundDC() {
    vp_.SetDC(nullptr);
    dc.SelectObject(old);
  }
  CNcViewport& vp_;
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

TEST(DisplayList, EveryEntityOfALargeDrawingIsDrawn) {
  CNcViewport vp;
  CAcDbDatabase db;
  db.SetViewport(&vp);
  const int n = kNcDisplayListInitialSize + 7;
  for (int i = 0; i < n; i++) {
    auto* p = new CCountedPoint;
    p->m_nId = db.NewId();
    db.Add(p);
  }
  std::vector<INT> drawn;
  g_drawn = &drawn;
  {
    BoundDC bound(vp);
    db.RegenAll();
    EXPECT_EQ(n, vp.GetDisplayCount());
    vp.DrawAll();
  }
  g_drawn = nullptr;
  ASSERT_EQ(static_cast<size_t>(n), drawn.size());
  EXPECT_EQ(n, drawn.back());  // the last one added, beyond the first size of the list
  db.SetViewport(nullptr);
}

TEST(DisplayList, LowerColoursFirstListOrderWithinAPenHiddenSkipped) {
  CNcViewport vp;
  CAcDbDatabase db;
  db.SetViewport(&vp);
  // id: colour, line type
  const struct { int color, style; } rows[] = {{47, 0}, {3, 1}, {3, 0}, {47, 0}, {0, 4}, {3, 0}};
  std::vector<CAcDbEntity*> made;
  for (const auto& r : rows) {
    auto* p = new CCountedPoint;
    p->m_nId = db.NewId();
    p->m_nColor = r.color;
    p->m_nLineType = r.style;
    db.Add(p);
    made.push_back(p);
  }
  vp.HideEntity(made[3]);
  std::vector<INT> drawn;
  g_drawn = &drawn;
  {
    BoundDC bound(vp);
    vp.DrawAll();
  }
  g_drawn = nullptr;
  EXPECT_EQ((std::vector<INT>{5, 3, 6, 2, 1}), drawn);
  db.SetViewport(nullptr);
}

TEST(DisplayList, PanMovesTheOriginAndTheCachedPixels) {
  CNcViewport vp;
  vp.OnSize(CRect(0, 0, 400, 300));
  CAcDbDatabase db;
  db.SetViewport(&vp);
  auto* line = new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(10, 0));
  line->m_nId = db.NewId();
  db.Add(line);
  CAcGePoint2d before = vp.ScreenToWorld(POINT{100, 100});
  vp.Pan(POINT{100, 100}, POINT{130, 80});
  // The world point that was under the first pixel is now under the second.
  CAcGePoint2d after = vp.ScreenToWorld(POINT{130, 80});
  EXPECT_NEAR(before.x, after.x, 1e-12);
  EXPECT_NEAR(before.y, after.y, 1e-12);
  // The shifted cache equals a fresh build.
  POINT shifted[2] = {line->ScreenPoint(0), line->ScreenPoint(1)};
  db.RegenAll();
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(shifted[i].x, line->ScreenPoint(i).x);
    EXPECT_EQ(shifted[i].y, line->ScreenPoint(i).y);
  }
  db.SetViewport(nullptr);
}

}  // namespace
