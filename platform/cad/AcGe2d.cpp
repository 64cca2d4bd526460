/*
 * Implements the planar vector and point operations that need trigonometry, square roots or a
 * tolerance. In-place operations change the object and return it, so calls can be chained. The
 * point versions of rotation, mirroring and scaling subtract a base point, work on the resulting
 * vector and add the base point back.
 */
#include "platform/cad/AcGe2d.h"

#include <cmath>

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

double AcGeVector2d::length() const { return std::hypot(x, y); }

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
  double len = length();
  // The second test matters when the tolerance is zero, where a null vector would otherwise be
  // divided by zero.
  if (len >= tol.equalVector() && len > 0.0) { x /= len; y /= len; }
  return *this;
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  AcGeVector2d v = *this;
  return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  // Both results are formed before either field is stored, because ny still needs the old x.
  double nx = x * c - y * s, ny = x * s + y * c;
  x = nx; y = ny;
  return *this;
}

AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& axis) {
  double l2 = axis.lengthSqrd();
  if (l2 <= 0.0) return *this;
  // The result is twice the projection on the axis minus the vector, so axis may have any non-zero
  // length. For (1, 2) about (1, 0), k is 2 and the result is (1, -2).
  double k = 2.0 * dotProduct(axis) / l2;
  x = k * axis.x - x;
  y = k * axis.y - y;
  return *this;
}

AcGeVector2d& AcGeVector2d::setLength(double len) {
  double l = length();
  if (l > 0.0) { x *= len / l; y *= len / l; }
  return *this;
}

double AcGeVector2d::angle() const {
  double a = std::atan2(y, x);
  if (a < 0.0) a += AcGe::kTwoPi;
  // A tiny negative angle plus 2pi can round to exactly 2pi, which has to become 0 to stay in the
  // half-open range.
  if (a >= AcGe::kTwoPi) a -= AcGe::kTwoPi;
  return a;
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
  return std::fabs(std::atan2(crossProduct(v), dotProduct(v)));
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return length() < tol.equalVector(); }

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const {
  return std::fabs(length() - 1.0) < tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  double a = length(), b = v.length();
  // A vector without a usable direction is parallel to nothing, and the division below never sees
  // a zero length.
  if (a < tol.equalVector() || b < tol.equalVector()) return false;
  // Dividing by both lengths leaves the sine of the angle, so the vector tolerance acts here as an
  // angular one.
  return std::fabs(crossProduct(v)) / (a * b) < tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  double a = length(), b = v.length();
  if (a < tol.equalVector() || b < tol.equalVector()) return false;
  return std::fabs(dotProduct(v)) / (a * b) < tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return (*this - v).length() < tol.equalVector();
}

double AcGePoint2d::distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return distanceTo(p) < tol.equalPoint();
}

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
  AcGeVector2d v = (*this - wrtPoint).rotateBy(angle);
  *this = wrtPoint + v;
  return *this;
}

AcGePoint2d& AcGePoint2d::mirror(const AcGePoint2d& linePoint, const AcGeVector2d& lineDir) {
  AcGeVector2d v = (*this - linePoint).mirror(lineDir);
  *this = linePoint + v;
  return *this;
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& wrtPoint) {
  *this = wrtPoint + (*this - wrtPoint) * factor;
  return *this;
}
