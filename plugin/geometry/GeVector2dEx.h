// The host's planar vector with the kernel's side test, bisector and negation.
#pragma once
#include "platform/cad/AcGe2d.h"

class CGeVector2dEx : public AcGeVector2d {
 public:
  CGeVector2dEx() : AcGeVector2d() {}
  CGeVector2dEx(double xx, double yy) : AcGeVector2d() { set(xx, yy); }
  CGeVector2dEx(const CGeVector2dEx& other) = default;
  CGeVector2dEx& operator=(const CGeVector2dEx& other) = default;
  ~CGeVector2dEx() {}

  // this = p2 - p1, normalised with the host's global tolerance.
  CGeVector2dEx& SetFromPoints(const AcGePoint2d& p1, const AcGePoint2d& p2);
  // Side of other relative to this vector: -1 left (counter-clockwise), +1 right, 0 parallel
  // (cross product within ±1e-6, or not a number).
  int SideOf(const AcGeVector2d& other) const;
  void RotateBy(double angle);
  void Mirror(const AcGeVector2d& axis);
  // Normalises this and other in place, then out = their normalised mean.
  void Bisector(CGeVector2dEx& out, CGeVector2dEx& other);
  CGeVector2dEx& Negate();
};
