/*
 * Draws a point as a small cross, or as separate dots while highlighted, and files and measures
 * it. UpdateScreenCache must run before DrawCached: the initial cached position (0,0) lies inside
 * the drawable range and would show a cross there. Draw converts the position afresh and leaves
 * the cache alone.
 */
#include "standalone/model/AcDbPoint.h"

#include "standalone/model/AcGeFiling.h"
#include "standalone/model/NcViewport.h"

IMPLEMENT_SERIAL(CAcDbPoint, CAcDbEntity, VERSIONABLE_SCHEMA | 1)

namespace {
// Points are drawn only inside this pixel range.
bool Drawable(const POINT& p) { return p.x >= 0 && p.x <= 2000 && p.y >= 0 && p.y <= 2000; }

void DrawCross(CDC* pDC, const POINT& p) {
  // LineTo leaves out its end pixel, so -3 and +4 give an arm centred on the point: for x = 100 it
  // covers 97 to 103.
  pDC->MoveTo(p.x - 3, p.y);
  pDC->LineTo(p.x + 4, p.y);
  pDC->MoveTo(p.x, p.y - 3);
  pDC->LineTo(p.x, p.y + 4);
}
}  // namespace

CAcDbPoint::CAcDbPoint() : m_ptScreen{0, 0} {}
CAcDbPoint::CAcDbPoint(const CAcGePoint2d& pt) : m_pt(pt), m_ptScreen{0, 0} {}
CAcDbPoint::CAcDbPoint(const CAcDbPoint& o) : CAcDbEntity(o), m_pt(o.m_pt), m_ptScreen{0, 0} {}

void CAcDbPoint::Serialize(CArchive& ar) {
  CAcDbEntity::Serialize(ar);
  // The point is filed as a fixed-size image, so storing and loading move the same number of
  // bytes.
  BYTE image[kAcGePointImageSize];
  if (ar.IsStoring()) {
    m_pt.PutImage(image, kAcGeLivePointTypeWord);
    ar.Write(image, sizeof image);
  } else {
    acge::ReadBlock(ar, image, sizeof image);
    m_pt.GetImage(image);
  }
}

void CAcDbPoint::OffsetScreenCache(int dx, int dy) {
  m_ptScreen.x += dx;
  m_ptScreen.y += dy;
}

CAcDbEntity* CAcDbPoint::Clone() const { return new CAcDbPoint(*this); }

void CAcDbPoint::UpdateScreenCache(CNcViewport* pViewport) {
  if (pViewport == nullptr) return;
  pViewport->WorldToScreen(m_pt, m_ptScreen);
  RegisterInDisplayList(pViewport);
}

void CAcDbPoint::DrawGrips(CNcViewport*) {}

void CAcDbPoint::DrawCached(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  // The range test uses the cached position, so a point shifted out of range by OffsetScreenCache
  // is no longer drawn.
  if (pDC == nullptr || m_bHighlight || !Drawable(m_ptScreen)) return;
  DrawCross(pDC, m_ptScreen);
}

void CAcDbPoint::Draw(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  POINT p;
  pViewport->WorldToScreen(m_pt, p);
  if (!Drawable(p)) return;
  const COLORREF color = NcColorOf(m_nColor);
  if (!m_bHighlight) {
    CPen pen(PS_SOLID, 1, color);
    CPen* pOld = pDC->SelectObject(&pen);
    DrawCross(pDC, p);
    pDC->SelectObject(pOld);
    return;
  }
  // The centre plus the pixels 2 and 4 away on each arm form a dotted cross nine pixels wide, set
  // directly without a pen.
  static const int kDots[9][2] = {{0, 0}, {-2, 0}, {-4, 0}, {2, 0}, {4, 0}, {0, -2}, {0, -4}, {0, 2}, {0, 4}};
  for (const auto& d : kDots) pDC->SetPixel(p.x + d[0], p.y + d[1], color);
}

BOOL CAcDbPoint::GetDistanceTo(double x, double y, double& dist) {
  dist = m_pt.DistanceTo(CAcGePoint2d(x, y));
  return 1;
}

// A point exactly at the tolerance still counts as on.
BOOL CAcDbPoint::IsPointOn(const CAcGePoint2d& pt) { return m_pt.DistanceTo(pt) <= AcGePointTol() ? 1 : 0; }
