/*
 * Does the planar arithmetic for turns and bisectors: AngleTo picks its case by CrossSign before
 * combining two atan2 angles, and HalfSum and Unit test lengths for zero before dividing.
 */
#include "plugin/legacy/Vec2d.h"

#include <cmath>

#include "plugin/legacy/LegacyConst.h"

using legacy::kPi;
using legacy::kTwoPi;

double CPoint2d::DistanceTo(const CPoint2d& pt) const { return std::hypot(pt.x - x, pt.y - y); }

void CPoint2d::RotateBy(const CPoint2d& center, double angleDeg) {
  const double a = legacy::DegToRad(angleDeg);
  const double c = std::cos(a), s = std::sin(a);
  const double dx = x - center.x, dy = y - center.y;
  x = center.x + c * dx - s * dy;
  y = center.y + c * dy + s * dx;
}

double CVector2d::Length() const { return std::sqrt(x * x + y * y); }

int CVector2d::CrossSign(const CVector2d& v) const {
  const double c = x * v.y - y * v.x;
  if (std::fabs(c) <= 0.00001) return 0;
  // The sign is opposite to the cross product's: (1, 0) to (0, 1) has c = 1 and gives -1.
  return c > 0 ? -1 : 1;
}

double CVector2d::AngleTo(const CVector2d& v) const {
  const double a1 = std::atan2(y, x), a2 = std::atan2(v.y, v.x);
  switch (CrossSign(v)) {
    case -1:
      // Adding a full turn bridges the atan2 jump at 180 degrees: from 170 to -170 the difference
      // is -340, giving 20.
      return a1 < a2 ? a2 - a1 : a2 - a1 + kTwoPi;
    case 1:
      return a1 > a2 ? -(a1 - a2) : -(a1 - a2 + kTwoPi);
    default: {
      // Parallel within the tolerance: nearly equal gives 0, nearly opposite gives pi.
      double d = std::fabs(a1 - a2);
      if (std::fabs(d - kTwoPi) <= 0.0872665) d -= kTwoPi;
      if (std::fabs(d) <= 0.05236) d = 0.0;
      if (std::fabs(d - kPi) <= 0.05236) return kPi;
      return d;
    }
  }
}

CVector2d CVector2d::HalfSum(const CVector2d& v) const {
  const double l1 = Length(), l2 = v.Length();
  if (std::fabs(l1 - l2) <= 0.0001) return {(x + v.x) / 2, (y + v.y) / 2};
  if (l1 != 0.0 && l2 != 0.0) {
    // Scaling v to this vector's length makes the sum bisect: (2, 0) and (0, 1) give k = 2 and (1,
    // 1).
    const double k = l1 / l2;
    return {(x + v.x * k) / 2, (y + v.y * k) / 2};
  }
  return {};
}

CVector2d CVector2d::Unit() const {
  const double l = Length();
  if (l == 0.0) return {};
  return {x / l, y / l};
}
