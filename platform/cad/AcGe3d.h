// Spatial point and vector value types. Plain layouts (three doubles) so they can sit in filed records.
#pragma once
#include "platform/cad/AcGe2d.h"

class AcGeMatrix3d;

class AcGeVector3d {
 public:
  double x = 0.0, y = 0.0, z = 0.0;

  AcGeVector3d() = default;
  AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGeVector3d kIdentity;  // (0,0,0)
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  AcGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  // Makes this a unit vector; a vector shorter than tol.equalVector() is left as it is.
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }
  AcGeVector3d& setLength(double len);
  // Right-handed rotation about axis by angle (radians).
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  // Reflection in the plane through the origin with the given normal.
  AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);
  // Unsigned angle between the vectors, in [0, pi].
  double angleTo(const AcGeVector3d& v) const;
  // Angle from this to v measured counter-clockwise about refVec, in [0, 2pi).
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const;
  // A unit vector perpendicular to this one (the arbitrary-axis choice).
  AcGeVector3d perpVector() const;
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return AcGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  AcGeVector2d convert2d() const { return AcGeVector2d(x, y); }

  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeVector3d operator+(const AcGeVector3d& v) const { return AcGeVector3d(x + v.x, y + v.y, z + v.z); }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return AcGeVector3d(x - v.x, y - v.y, z - v.z); }
  AcGeVector3d operator-() const { return AcGeVector3d(-x, -y, -z); }
  AcGeVector3d operator*(double s) const { return AcGeVector3d(x * s, y * s, z * s); }
  AcGeVector3d operator/(double s) const { return AcGeVector3d(x / s, y / s, z / s); }
  AcGeVector3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGeVector3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  AcGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};
inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }

// The unit vector along (x, y, z) as a file gives a direction (an extrusion): the components are
// divided by the largest of their magnitudes first, then by the length of what that gives, so
// neither the squares overflow nor do they underflow, however long or short the vector. The zero
// vector for (0, 0, 0) or a component that is not finite.
AcGeVector3d kesUnitDirection(const double v[3]);

class AcGePoint3d {
 public:
  double x = 0.0, y = 0.0, z = 0.0;

  AcGePoint3d() = default;
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGePoint3d kOrigin;

  AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  double distanceTo(const AcGePoint3d& p) const;
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d asVector() const { return AcGeVector3d(x, y, z); }
  AcGePoint2d convert2d() const { return AcGePoint2d(x, y); }
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);

  AcGePoint3d operator+(const AcGeVector3d& v) const { return AcGePoint3d(x + v.x, y + v.y, z + v.z); }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return AcGePoint3d(x - v.x, y - v.y, z - v.z); }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return AcGeVector3d(x - p.x, y - p.y, z - p.z); }
  AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGePoint3d operator*(double s) const { return AcGePoint3d(x * s, y * s, z * s); }
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};
inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }

static_assert(sizeof(AcGePoint3d) == 24 && sizeof(AcGeVector3d) == 24, "plain spatial layouts");

// An infinite plane: a point on it and its unit normal.
class AcGePlane {
 public:
  AcGePlane() = default;
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  static const AcGePlane kXYPlane;

  AcGePoint3d pointOnPlane() const { return m_origin; }
  AcGeVector3d normal() const { return m_normal; }
  // Origin and the in-plane axes given by the arbitrary-axis rule of the normal.
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;
  double signedDistanceTo(const AcGePoint3d& p) const { return (p - m_origin).dotProduct(m_normal); }
  AcGePoint3d closestPointTo(const AcGePoint3d& p) const { return p - m_normal * signedDistanceTo(p); }

 private:
  AcGePoint3d m_origin;
  AcGeVector3d m_normal = AcGeVector3d(0, 0, 1);
};
