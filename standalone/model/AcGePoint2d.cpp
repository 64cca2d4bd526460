/*
 * Does the plane arithmetic for vectors, points and boxes, and moves points and boxes to and from
 * raw file images. Angles are in radians. Reflecting a point is built from the vector's Angle and
 * RotateBy, and projecting it on a line is built from reflection in turn. Images are copied field
 * by field at fixed offsets, so the filed layout does not follow the objects' layout in memory.
 */
#include "standalone/model/AcGePoint2d.h"

#include <cmath>
#include <cstring>

#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGePoint2dArray.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeTolerance.h"

// ---- vector ----

double CAcGeVector2d::Length() const { return std::sqrt(LengthSqrd()); }

double CAcGeVector2d::Angle() const {
  double a = std::atan2(y, x);
  // atan2 is negative below the x axis; a full turn lifts it, so (0, -1) gives 3*pi/2.
  if (a < 0.0) a += kAcGe2Pi;
  return a;
}

double CAcGeVector2d::AngleTo(const CAcGeVector2d& other) const { return other.Angle() - Angle(); }

double CAcGeVector2d::AngleBetween(const CAcGeVector2d& other) const {
  double d = other.Angle() - Angle();
  // Directions of 350 and 10 degrees differ by -340, which wraps to 20; 10 and 350 differ by 340,
  // which folds back to 20.
  if (d < 0.0) d += kAcGe2Pi;
  if (d > kAcGePi) d = kAcGe2Pi - d;
  return d;
}

void CAcGeVector2d::RotateBy(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both results need the old x and y, so neither field is written until both are computed.
  const double nx = c * x - s * y;
  const double ny = c * y + s * x;
  x = nx;
  y = ny;
}

CAcGeVector2d CAcGeVector2d::Normalize() {
  double len = Length();
  if (std::fabs(len) < 0.00001) len = 1.0;
  x /= len;
  y /= len;
  return *this;
}

BOOL CAcGeVector2d::IsNegativeXWhenTurned(const CAcGeVector2d& other) const {
  CAcGeVector2d v = other;
  v.RotateBy(Angle());
  return v.x < 0.0 ? 1 : 0;
}

double CrossProduct(const CAcGeVector2d& a, const CAcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// ---- point ----

const CAcGePoint2d CAcGePoint2d::kOrigin(0.0, 0.0);

double CAcGePoint2d::DistanceTo(const CAcGePoint2d& o) const { return (*this - o).Length(); }

BOOL CAcGePoint2d::IsEqualTo(const CAcGePoint2d& o, const CAcGeTolerance& tol) const {
  // The comparison is strict: points exactly the tolerance apart are different.
  return DistanceTo(o) < tol.m_doPointTol ? 1 : 0;
}

void CAcGePoint2d::RotateBy(double angle, const CAcGePoint2d& centre) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = x - centre.x, dy = y - centre.y;
  x = centre.x + (c * dx - s * dy);
  y = centre.y + (s * dx + c * dy);
}

void CAcGePoint2d::MirrorAbout(const CAcGePoint2d& s, const CAcGePoint2d& e) {
  CAcGeVector2d v = *this - s;
  const CAcGeVector2d d = e - s;
  // A vector at angle a, turned by twice the difference to the axis angle b, ends at 2b - a. With
  // a = 0 and b = 45 degrees, (1, 0) becomes (0, 1).
  v.RotateBy(2.0 * v.AngleTo(d));
  x = s.x + v.x;
  y = s.y + v.y;
}

void CAcGePoint2d::Mirror(CAcGeCurve2d& axis) {
  CAcGePoint2d s, e;
  if (!axis.GetStartPoint(s) || !axis.GetEndPoint(e)) return;
  MirrorAbout(s, e);
}

CAcGePoint2d CAcGePoint2d::ProjectOnLine(const CAcGePoint2d& p, CAcGeCurve2d& axis) {
  CAcGePoint2d m = p;
  m.Mirror(axis);
  // The foot lies midway between the point and its mirror image.
  return CAcGePoint2d((p.x + m.x) / 2.0, (p.y + m.y) / 2.0);
}

void CAcGePoint2d::PutImage(BYTE* image, DWORD typeWord) const {
  std::memcpy(image, &typeWord, 4);
  std::memcpy(image + 4, &x, 8);
  // The doubles sit at offsets 4 and 12, not multiples of 8, hence memcpy instead of a cast
  // pointer.
  std::memcpy(image + 12, &y, 8);
  std::memset(image + 20, 0, 8);
}

void CAcGePoint2d::GetImage(const BYTE* image) {
  std::memcpy(&x, image + 4, 8);
  std::memcpy(&y, image + 12, 8);
}

// ---- box ----

void CAcGeExtents2d::Set(double x1, double y1, double x2, double y2) {
  m_doMinX = x1 < x2 ? x1 : x2;
  m_doMaxX = x1 < x2 ? x2 : x1;
  m_doMinY = y1 < y2 ? y1 : y2;
  m_doMaxY = y1 < y2 ? y2 : y1;
}

void CAcGeExtents2d::Union(const CAcGeExtents2d& o) {
  // A cleared box counts as a real box at the origin, so a union that starts from one takes in (0,
  // 0).
  if (o.m_doMinX < m_doMinX) m_doMinX = o.m_doMinX;
  if (o.m_doMinY < m_doMinY) m_doMinY = o.m_doMinY;
  if (o.m_doMaxX > m_doMaxX) m_doMaxX = o.m_doMaxX;
  if (o.m_doMaxY > m_doMaxY) m_doMaxY = o.m_doMaxY;
}

BOOL CAcGeExtents2d::Overlaps(const CAcGeExtents2d& o) const {
  // Compares summed widths with twice the centre distance, which saves halving. Spans 0..2 and
  // 2..5 give 5 against 5, so touching counts.
  const double wx = (m_doMaxX - m_doMinX) + (o.m_doMaxX - o.m_doMinX);
  const double wy = (m_doMaxY - m_doMinY) + (o.m_doMaxY - o.m_doMinY);
  const double cx = std::fabs((m_doMinX + m_doMaxX) - (o.m_doMinX + o.m_doMaxX));
  const double cy = std::fabs((m_doMinY + m_doMaxY) - (o.m_doMinY + o.m_doMaxY));
  return (wx >= cx && wy >= cy) ? 1 : 0;
}

void CAcGeExtents2d::PutImage(BYTE* image) const {
  std::memcpy(image, &m_doMinX, 8);
  std::memcpy(image + 8, &m_doMinY, 8);
  std::memcpy(image + 16, &m_doMaxX, 8);
  std::memcpy(image + 24, &m_doMaxY, 8);
}

void CAcGeExtents2d::GetImage(const BYTE* image) {
  std::memcpy(&m_doMinX, image, 8);
  std::memcpy(&m_doMinY, image + 8, 8);
  std::memcpy(&m_doMaxX, image + 16, 8);
  std::memcpy(&m_doMaxY, image + 24, 8);
}

template <>
void SerializeElements<CAcGePoint2d>(CArchive& ar, CAcGePoint2d* pElements, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    BYTE image[kAcGePointImageSize];
    if (ar.IsStoring()) {
      pElements[i].PutImage(image, kAcGeLivePointTypeWord);
      ar.Write(image, sizeof image);
    } else {
      acge::ReadBlock(ar, image, sizeof image);
      pElements[i].GetImage(image);
    }
  }
}
