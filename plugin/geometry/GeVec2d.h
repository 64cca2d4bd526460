// A plain planar vector of two doubles with its own angle arithmetic.
#pragma once

class CGeVec2d {
 public:
  double x, y;

  CGeVec2d() : x(0.0), y(0.0) {}
  CGeVec2d(double xx, double yy) : x(xx), y(yy) {}
  CGeVec2d& operator=(const CGeVec2d& other) = default;
  CGeVec2d(const CGeVec2d& other) = default;

  CGeVec2d& Scale(double factor);
  CGeVec2d Negated() const;
  CGeVec2d& Negate();
  // A quarter turn counter-clockwise.
  CGeVec2d Perp() const;
  double Length() const;
  double LengthSq() const;
  double Dot(const CGeVec2d& other) const;
  static double Cross(const CGeVec2d& a, const CGeVec2d& b);
  // atan2(y, x) in [0, 2π).
  double Angle() const;
  // Counter-clockwise angle from this vector to other, in [0, 2π).
  double AngleTo(const CGeVec2d& other) const;
  // Unsigned angle between the two, in [0, π].
  double AngleBetween(const CGeVec2d& other) const;
  void RotateBy(double angle);
  // Divides this vector in place by its length (a length below 1e-5 counts as 1) and returns it.
  CGeVec2d Normalized();
};
