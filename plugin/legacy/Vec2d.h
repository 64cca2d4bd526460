// The legacy builder's planar point and vector values.
#pragma once

class CPoint2d {
 public:
  double x = 0.0;
  double y = 0.0;

  CPoint2d() = default;
  CPoint2d(double ax, double ay) : x(ax), y(ay) {}

  double DistanceTo(const CPoint2d& pt) const;
  // Turns this point counter-clockwise about the centre by an angle in degrees.
  void RotateBy(const CPoint2d& center, double angleDeg);
};

class CVector2d {
 public:
  double x = 0.0;
  double y = 0.0;

  CVector2d() = default;
  CVector2d(double ax, double ay) : x(ax), y(ay) {}
  // to - from.
  CVector2d(const CPoint2d& from, const CPoint2d& to) : x(to.x - from.x), y(to.y - from.y) {}

  double Length() const;
  bool IsZero() const { return x == 0.0 && y == 0.0; }
  // -1 when v lies to the left (counter-clockwise) of this vector, +1 to the right, 0 when the
  // cross product is at most 0.00001 in size.
  int CrossSign(const CVector2d& v) const;
  // Signed angle from this vector to v: (0, 2pi) for a left turn, (-2pi, 0) for a right turn,
  // 0 or pi for (nearly) parallel vectors.
  double AngleTo(const CVector2d& v) const;
  // The bisecting direction of the two vectors (not normalised); zero when one of them is zero.
  CVector2d HalfSum(const CVector2d& v) const;

  // Helpers of the builder's own arithmetic.
  CVector2d operator-() const { return {-x, -y}; }
  CVector2d operator*(double k) const { return {x * k, y * k}; }
  CVector2d TurnedLeft() const { return {-y, x}; }    // turned +90 degrees
  CVector2d TurnedRight() const { return {y, -x}; }   // turned -90 degrees
  // The unit vector; the zero vector stays zero.
  CVector2d Unit() const;
};

inline CPoint2d operator+(const CPoint2d& p, const CVector2d& v) { return {p.x + v.x, p.y + v.y}; }
inline CPoint2d operator-(const CPoint2d& p, const CVector2d& v) { return {p.x - v.x, p.y - v.y}; }
inline CVector2d operator-(const CPoint2d& a, const CPoint2d& b) { return {a.x - b.x, a.y - b.y}; }
inline CVector2d operator+(const CVector2d& a, const CVector2d& b) { return {a.x + b.x, a.y + b.y}; }
inline CPoint2d MidPoint(const CPoint2d& a, const CPoint2d& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
