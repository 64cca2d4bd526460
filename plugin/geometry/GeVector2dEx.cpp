/*
 * Adds a side test and direction building to the host's vector; normalising goes through the
 * host's global tolerance, and SideOf alone leaves its operands unchanged.
 */
#include "plugin/geometry/GeVector2dEx.h"

#include <cmath>

CGeVector2dEx& CGeVector2dEx::SetFromPoints(const AcGePoint2d& p1, const AcGePoint2d& p2) {
  set(p2.x - p1.x, p2.y - p1.y);
  normalize(AcGeContext::gTol);
  return *this;
}

int CGeVector2dEx::SideOf(const AcGeVector2d& other) const {
  double cross = x * other.y - y * other.x;
  // NaN fails both comparisons below and would otherwise come out as 1.
  if (std::isnan(cross)) return 0;
  // The bound applies to the raw cross product, so it depends on both lengths as well as the
  // angle.
  if (cross >= -1e-6 && cross <= 1e-6) return 0;
  return cross > 1e-6 ? -1 : 1;
}

void CGeVector2dEx::RotateBy(double angle) { rotateBy(angle); }

void CGeVector2dEx::Mirror(const AcGeVector2d& axis) { mirror(axis); }

void CGeVector2dEx::Bisector(CGeVector2dEx& out, CGeVector2dEx& other) {
  normalize(AcGeContext::gTol);
  other.normalize(AcGeContext::gTol);
  out.set((x + other.x) * 0.5, (y + other.y) * 0.5);
  out.normalize(AcGeContext::gTol);
}

CGeVector2dEx& CGeVector2dEx::Negate() {
  x = -x;
  y = -y;
  return *this;
}
