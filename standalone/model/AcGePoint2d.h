// Planar value types: point, vector and axis-aligned box.
#pragma once
#include "platform/win/types.h"

class CAcGeCurve2d;
class CAcGeVector2d;

// Image size of a point wherever it is filed as raw bytes.
constexpr int kAcGePointImageSize = 28;
// Type word that writers copying a live point byte for byte put in front of it.
constexpr DWORD kAcGeLivePointTypeWord = 0x004D0D04;

class CAcGeVector2d {
public:
  CAcGeVector2d() : x(0.0), y(0.0) {}
  CAcGeVector2d(double dx, double dy) : x(dx), y(dy) {}

  void SetZero() { x = 0.0; y = 0.0; }
  CAcGeVector2d& operator*=(double f) { x *= f; y *= f; return *this; }
  void Negate() { x = -x; y = -y; }
  // The vector turned a quarter turn counter-clockwise.
  CAcGeVector2d Perpendicular() const { return CAcGeVector2d(-y, x); }
  double LengthSqrd() const { return x * x + y * y; }
  double Length() const;
  // Direction in [0, 2*pi).
  double Angle() const;
  // Other's Angle minus this Angle, not wrapped.
  double AngleTo(const CAcGeVector2d& other) const;
  // Unsigned angle between the two directions, in [0, pi].
  double AngleBetween(const CAcGeVector2d& other) const;
  void RotateBy(double angle);
  // Divides by the length; a length below 0.00001 counts as 1.
  CAcGeVector2d Normalize();
  // 1 when the other vector, turned counter-clockwise by this vector's Angle, has x < 0.
  BOOL IsNegativeXWhenTurned(const CAcGeVector2d& other) const;

  double x;
  double y;
};

double CrossProduct(const CAcGeVector2d& a, const CAcGeVector2d& b);

class CAcGeTolerance;

class CAcGePoint2d {
public:
  CAcGePoint2d() : x(0.0), y(0.0), m_reserved{} {}
  CAcGePoint2d(double px, double py) : x(px), y(py), m_reserved{} {}
  CAcGePoint2d(const CAcGePoint2d& o) : x(o.x), y(o.y), m_reserved{} {}
  CAcGePoint2d& operator=(const CAcGePoint2d& o) { x = o.x; y = o.y; return *this; }
  virtual ~CAcGePoint2d() = default;

  virtual void TranslateBy(const CAcGeVector2d& v) { x += v.x; y += v.y; }
  // Takes three values and leaves the point as it is.
  virtual void TransformReserved(double, double, double) {}

  CAcGeVector2d operator-(const CAcGePoint2d& o) const { return CAcGeVector2d(x - o.x, y - o.y); }
  CAcGePoint2d operator+(const CAcGeVector2d& v) const { return CAcGePoint2d(x + v.x, y + v.y); }
  double DistanceTo(const CAcGePoint2d& o) const;
  BOOL IsEqualTo(const CAcGePoint2d& o, const CAcGeTolerance& tol) const;
  void RotateBy(double angle, const CAcGePoint2d& centre);
  // Reflects about the infinite line through the axis curve's start and end points; the point
  // stays as it is when the axis has no start or end point.
  void Mirror(CAcGeCurve2d& axis);
  // Reflects about the infinite line through s and e.
  void MirrorAbout(const CAcGePoint2d& s, const CAcGePoint2d& e);
  // Foot of the perpendicular from the point on the axis line.
  static CAcGePoint2d ProjectOnLine(const CAcGePoint2d& p, CAcGeCurve2d& axis);

  // The 28-byte file image: type word, x, y, eight reserved bytes.
  void PutImage(BYTE* image, DWORD typeWord) const;
  void GetImage(const BYTE* image);

  static const CAcGePoint2d kOrigin;  // shared point at the origin

  double x;
  double y;
  BYTE m_reserved[8];
};

class CAcGeExtents2d {
public:
  CAcGeExtents2d() : m_doMinX(0.0), m_doMinY(0.0), m_doMaxX(0.0), m_doMaxY(0.0) {}
  void Clear() { m_doMinX = m_doMinY = m_doMaxX = m_doMaxY = 0.0; }
  void Set(double x1, double y1, double x2, double y2);
  void Union(const CAcGeExtents2d& o);
  // Boxes that only touch overlap.
  BOOL Overlaps(const CAcGeExtents2d& o) const;

  // The 32-byte file image: the four doubles in field order.
  void PutImage(BYTE* image) const;
  void GetImage(const BYTE* image);

  double m_doMinX;
  double m_doMinY;
  double m_doMaxX;
  double m_doMaxY;
};
