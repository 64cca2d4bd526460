/*
 * Implements the spatial vector, point and plane operations that need square roots, angles,
 * tolerances or a matrix. Rotations and general transforms are handed to AcGeMatrix3d, which
 * treats vectors and points through separate calls. The perpendicular chosen by perpVector also
 * fixes the in-plane axes of a plane, so a change to that choice turns every coordinate system
 * derived from a normal.
 */
#include "platform/cad/AcGe3d.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/AcGeMatrix3d.h"

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);
const AcGePlane AcGePlane::kXYPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));

double AcGeVector3d::length() const { return std::sqrt(lengthSqrd()); }

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  double len = length();
  if (len >= tol.equalVector() && len > 0.0) { x /= len; y /= len; z /= len; }
  return *this;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d v = *this;
  return v.normalize(tol);
}

AcGeVector3d kesUnitDirection(const double v[3]) {
  double largest = 0.0;
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(v[k])) return AcGeVector3d();
    largest = std::max(largest, std::fabs(v[k]));
  }
  if (largest == 0.0) return AcGeVector3d();
  // For (3e200, 0, 4e200), whose squares would overflow, this gives (0.75, 0, 1) with length 1.25,
  // and the result is (0.6, 0, 0.8).
  const AcGeVector3d scaled(v[0] / largest, v[1] / largest, v[2] / largest);
  return scaled / scaled.length();  // the length lies in [1, sqrt 3]
}

AcGeVector3d& AcGeVector3d::setLength(double len) {
  double l = length();
  if (l > 0.0) *this *= len / l;
  return *this;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  *this = AcGeMatrix3d::rotation(angle, axis) * *this;
  return *this;
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane) {
  // Twice the component along the normal is removed, and dividing by the squared length lets the
  // normal have any non-zero length. For (1, 2, 3) and normal (0, 0, 2) the factor is 2 * 6 / 4 =
  // 3, which gives (1, 2, -3).
  double l2 = normalToPlane.lengthSqrd();
  if (l2 <= 0.0) return *this;
  *this -= normalToPlane * (2.0 * dotProduct(normalToPlane) / l2);
  return *this;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
  *this = m.transformVector(*this);
  return *this;
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // Using both cross and dot product needs no unit vectors and stays accurate near 0 and pi, where
  // an arc cosine loses digits.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const {
  double a = angleTo(v);
  // A cross product pointing against refVec means the short way round is clockwise. From X to -Y
  // about Z the unsigned angle is pi/2, so the result is 3pi/2.
  if (crossProduct(v).dotProduct(refVec) < 0.0) a = AcGe::kTwoPi - a;
  if (a >= AcGe::kTwoPi) a -= AcGe::kTwoPi;
  return a;
}

AcGeVector3d AcGeVector3d::perpVector() const {
  AcGeVector3d n = normal();
  // Close to the Z axis a cross product with Z would nearly vanish, so Y is used there instead. A
  // normal of (0, 0, 1) gives (1, 0, 0), and (1, 0, 0) gives (0, 1, 0).
  AcGeVector3d ax = (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64)
                        ? AcGeVector3d::kYAxis.crossProduct(n)
                        : AcGeVector3d::kZAxis.crossProduct(n);
  return ax.normalize();
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() < tol.equalVector(); }

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
  return std::fabs(length() - 1.0) < tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  double a = length(), b = v.length();
  if (a < tol.equalVector() || b < tol.equalVector()) return false;
  return crossProduct(v).length() / (a * b) < tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  double a = length(), b = v.length();
  if (a < tol.equalVector() || b < tol.equalVector()) return false;
  return std::fabs(dotProduct(v)) / (a * b) < tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return (*this - v).length() < tol.equalVector();
}

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return distanceTo(p) < tol.equalPoint();
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
  *this = m.transformPoint(*this);
  return *this;
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint) {
  *this = AcGeMatrix3d::rotation(angle, axis, wrtPoint) * *this;
  return *this;
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
  *this = wrtPoint + (*this - wrtPoint) * factor;
  return *this;
}

// The normal is brought to unit length here because signedDistanceTo uses a bare dot product as a
// distance.
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal)
    : m_origin(origin), m_normal(normal.normal()) {}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const {
  origin = m_origin;
  axis1 = m_normal.perpVector();
  // Normal cross axis1 makes axis1, axis2 and the normal right-handed; a Z normal gives the X and
  // Y axes.
  axis2 = m_normal.crossProduct(axis1).normalize();
}
