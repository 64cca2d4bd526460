/*
 * Planar vector arithmetic on two doubles, with angles in radians folded into a single turn. Angle
 * underlies both comparisons: AngleTo turns a copy back by this vector's angle and reads what is
 * left, while AngleBetween subtracts the two angles. Scale, Negate, RotateBy and Normalized change
 * the vector in place.
 */
#include "plugin/geometry/GeVec2d.h"

#include <cmath>

#include "plugin/geometry/GeTol.h"

CGeVec2d& CGeVec2d::Scale(double factor) {
  x *= factor;
  y *= factor;
  return *this;
}

CGeVec2d CGeVec2d::Negated() const { return CGeVec2d(-x, -y); }

CGeVec2d& CGeVec2d::Negate() {
  x = -x;
  y = -y;
  return *this;
}

CGeVec2d CGeVec2d::Perp() const { return CGeVec2d(-y, x); }
double CGeVec2d::Length() const { return std::sqrt(x * x + y * y); }
double CGeVec2d::LengthSq() const { return x * x + y * y; }
double CGeVec2d::Dot(const CGeVec2d& o) const { return x * o.x + y * o.y; }
double CGeVec2d::Cross(const CGeVec2d& a, const CGeVec2d& b) { return a.x * b.y - a.y * b.x; }

double CGeVec2d::Angle() const {
  double a = std::atan2(y, x);
  if (a < 0.0) a += kesgeo::kTwoPi;
  if (a >= kesgeo::kTwoPi) a = 0.0;  // a tiny negative angle rounds up to 2π
  return a;
}

double CGeVec2d::AngleTo(const CGeVec2d& other) const {
  CGeVec2d v = other;
  v.RotateBy(-Angle());
  return v.Angle();
}

double CGeVec2d::AngleBetween(const CGeVec2d& other) const {
  // From 350° to 10° the difference is -340°, which folds to 20°; from 10° to 350° it is 340°,
  // which the last line turns into the same 20°.
  double diff = other.Angle() - Angle();
  if (diff < 0.0) diff += kesgeo::kTwoPi;
  return diff > kesgeo::kPi ? kesgeo::kTwoPi - diff : diff;
}

void CGeVec2d::RotateBy(double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  // Both results are computed before either is stored, because ny still needs the old x.
  double nx = x * c - y * s, ny = x * s + y * c;
  x = nx;
  y = ny;
}

CGeVec2d CGeVec2d::Normalized() {
  double len = Length();
  if (std::fabs(len) < 1e-5) len = 1.0;
  x /= len;
  y /= len;
  return *this;
}
