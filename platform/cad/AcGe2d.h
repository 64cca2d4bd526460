// Planar point and vector value types. Plain layouts (two doubles) so they can sit in filed records.
#pragma once
#include "platform/cad/AcGeTol.h"

// Holds planar displacements and positions as two separate types, so that the operators state what
// makes sense: point minus point gives a vector, and point plus vector gives a point. Short
// arithmetic is inline, while anything needing a square root or an angle is in the .cpp file.
// Comparisons take a tolerance that defaults to the shared AcGeContext::gTol, with vectors using
// its equalVector() and points its equalPoint(). Changing that shared value therefore changes what
// the equality operators answer.
class AcGeVector2d {
 public:
  double x = 0.0, y = 0.0;

  AcGeVector2d() = default;
  AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGeVector2d kIdentity;  // (0,0)
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;

  AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  // Makes this a unit vector; a vector shorter than tol.equalVector() is left as it is.
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  // Works on a copy, so a vector too short to normalize comes back unchanged rather than with unit
  // length.
  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector2d& negate() { x = -x; y = -y; return *this; }
  // Counter-clockwise rotation in radians.
  AcGeVector2d& rotateBy(double angle);
  // Reflection about the line through the origin along axis.
  AcGeVector2d& mirror(const AcGeVector2d& axis);
  // A null vector has no direction to stretch and stays null; a negative len reverses the vector.
  AcGeVector2d& setLength(double len);
  // Angle of this vector from the X axis, in [0, 2pi).
  double angle() const;
  // Unsigned angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector2d& v) const;
  // A quarter turn counter-clockwise that keeps the length: (1, 0) gives (0, 1). The arc code
  // relies on this sense for its y axis and for telling the left side of a chord.
  AcGeVector2d perpVector() const { return AcGeVector2d(-y, x); }
  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  // z component of the 3-D cross product.
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }

  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // Opposite directions count as parallel, and a vector shorter than the tolerance makes the
  // answer false.
  bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel with a positive dot product, which rules out opposite directions.
  bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeVector2d operator+(const AcGeVector2d& v) const { return AcGeVector2d(x + v.x, y + v.y); }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return AcGeVector2d(x - v.x, y - v.y); }
  AcGeVector2d operator-() const { return AcGeVector2d(-x, -y); }
  AcGeVector2d operator*(double s) const { return AcGeVector2d(x * s, y * s); }
  AcGeVector2d operator/(double s) const { return AcGeVector2d(x / s, y / s); }
  AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  AcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  // Equality is by tolerance and so not transitive: a may equal b and b equal c while a differs
  // from c. Don't use it as the basis for hashing or sorting.
  bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
  // Index 0 is x and any other value gives y; there is no range check.
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }
};
inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }

class AcGePoint2d {
 public:
  double x = 0.0, y = 0.0;

  AcGePoint2d() = default;
  AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGePoint2d kOrigin;

  AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
  double distanceTo(const AcGePoint2d& p) const;
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  // The displacement from the origin to this point, for formulas that need dot products or squared
  // lengths of a position.
  AcGeVector2d asVector() const { return AcGeVector2d(x, y); }
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
  // Reflection about the line through the origin-free pair (point on line, direction).
  AcGePoint2d& mirror(const AcGePoint2d& linePoint, const AcGeVector2d& lineDir);
  // A factor of 0 moves the point onto wrtPoint, and -1 carries it to the opposite side at the
  // same distance.
  AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = kOrigin);

  AcGePoint2d operator+(const AcGeVector2d& v) const { return AcGePoint2d(x + v.x, y + v.y); }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return AcGePoint2d(x - v.x, y - v.y); }
  AcGeVector2d operator-(const AcGePoint2d& p) const { return AcGeVector2d(x - p.x, y - p.y); }
  AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  // Scales about the origin; use scaleBy for another base point.
  AcGePoint2d operator*(double s) const { return AcGePoint2d(x * s, y * s); }
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
  double operator[](int i) const { return i == 0 ? x : y; }
  double& operator[](int i) { return i == 0 ? x : y; }
};
inline AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }

// A virtual method or an extra field would change the size and break records that store these
// values directly, so the build stops here instead.
static_assert(sizeof(AcGePoint2d) == 16 && sizeof(AcGeVector2d) == 16, "plain planar layouts");
