#include "plugin/legacy/Polygon2d.h"

#include <cmath>

#include "plugin/legacy/LegacyConst.h"

namespace {
double TriangleArea(const CPoint2d& a, const CPoint2d& b, const CPoint2d& c) {
  return std::fabs(a.x * b.y + b.x * c.y + c.x * a.y - b.x * a.y - b.y * c.x - a.x * c.y) / 2;
}
}  // namespace

CPolygon2d::~CPolygon2d() {
  while (!m_lstVertex.IsEmpty()) delete m_lstVertex.RemoveHead();
}

POSITION CPolygon2d::AddVertex(CPoint2d pt) { return m_lstVertex.AddTail(new CPoint2d(pt)); }

bool CPolygon2d::Judge_IsPtInside(CPoint2d pt) const {
  if (m_nMethod == 1) return Judge_IsPtInside_ByAngle(pt);
  if (m_nMethod == 0) return Judge_IsPtInside_ByArea(pt);
  return false;
}

double CPolygon2d::AngleSum(const CPoint2d& pt) const {
  if (m_lstVertex.IsEmpty()) return 0.0;
  POSITION pos = m_lstVertex.GetHeadPosition();
  const CVector2d first(pt, *m_lstVertex.GetNext(pos));
  CVector2d prev = first;
  double sum = 0.0;
  while (pos) {
    const CVector2d v(pt, *m_lstVertex.GetNext(pos));
    sum += prev.AngleTo(v);
    prev = v;
  }
  return sum + prev.AngleTo(first);
}

// Inside when the turns add up to +-2pi within 3 degrees; a polygon without vertices has none.
bool CPolygon2d::Judge_IsPtInside_ByAngle(const CPoint2d& pt) const {
  const double sum = AngleSum(pt);
  return std::fabs(sum - legacy::kTwoPi) <= 0.05236 || std::fabs(sum + legacy::kTwoPi) <= 0.05236;
}

// Inside when the triangles from pt over every edge add up to the polygon's fan area.
bool CPolygon2d::Judge_IsPtInside_ByArea(const CPoint2d& pt) const {
  if (m_lstVertex.GetCount() < 3) return false;
  POSITION pos = m_lstVertex.GetHeadPosition();
  const CPoint2d p0 = *m_lstVertex.GetNext(pos);
  CPoint2d prev = p0;
  double fan = 0.0, around = 0.0;
  while (pos) {
    const CPoint2d cur = *m_lstVertex.GetNext(pos);
    fan += TriangleArea(p0, prev, cur);  // zero for the first edge, which starts at p0
    around += TriangleArea(pt, prev, cur);
    prev = cur;
  }
  around += TriangleArea(pt, prev, p0);
  return std::fabs(fan - around) <= 0.00001;
}
