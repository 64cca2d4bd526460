/*
 * Models a full circle by radius, start angle and centre, and maps parameter 0 to 1 onto one
 * counter-clockwise turn that begins at the start angle. Point and parameter queries are each
 * other's inverse for points on the circle, and the start angle takes part in both. The bounding
 * box is derived from centre and radius; the inherited GetExtents rebuilds it through
 * UpdateExtents before handing it out, so a changed centre or radius needs no further call there.
 */
#include "standalone/model/AcGeCircle2d.h"

#include <cmath>
#include <cstring>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeMath.h"

IMPLEMENT_SERIAL(CAcGeCircle2d, CAcGeCurve2d, VERSIONABLE_SCHEMA | 1)

CAcGeCircle2d::CAcGeCircle2d() : m_doRadius(0.0), m_doStartAngle(0.0) { UpdateExtents(); }

// The box is rebuilt from the copied fields instead of being taken over from the source, whose
// cached box may be stale.
CAcGeCircle2d::CAcGeCircle2d(const CAcGeCircle2d& o)
    : CAcGeCurve2d(), m_doRadius(o.m_doRadius), m_doStartAngle(o.m_doStartAngle), m_ptCenter(o.m_ptCenter) {
  UpdateExtents();
}

CAcGeCircle2d& CAcGeCircle2d::operator=(const CAcGeCircle2d& o) {
  m_doRadius = o.m_doRadius;
  m_doStartAngle = o.m_doStartAngle;
  m_ptCenter = o.m_ptCenter;
  UpdateExtents();
  return *this;
}

CAcGeCircle2d::CAcGeCircle2d(const CAcGePoint2d& centre, double radius)
    : m_doRadius(radius), m_doStartAngle(0.0), m_ptCenter(centre) {}

CAcGeCircle2d::CAcGeCircle2d(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& p3)
    : m_doRadius(0.0), m_doStartAngle(0.0) {
  CAcGePoint2d c;
  // With no unique centre, p2 is ignored: p1 (0,0) and p3 (4,0) give centre (2,0) and, measured
  // from p1 below, radius 2.
  if (!AcGeCentreOfThreePoints(p1, p2, p3, c)) c = CAcGePoint2d((p1.x + p3.x) / 2.0, (p1.y + p3.y) / 2.0);
  m_ptCenter = c;
  m_doRadius = p1.DistanceTo(c);
}

CAcGeCircle2d::CAcGeCircle2d(const CAcGePoint2d& a, const CAcGePoint2d& b)
    : m_doRadius(a.DistanceTo(b) / 2.0), m_doStartAngle(0.0),
      m_ptCenter((a.x + b.x) / 2.0, (a.y + b.y) / 2.0) {}

void CAcGeCircle2d::Serialize(CArchive& ar) {
  CAcGeCurve2d::Serialize(ar);
  BYTE block[128];
  if (ar.IsStoring()) {
    // Bytes that no field covers, the first four and the tail, must reach the archive as zeros and
    // not as stack contents.
    std::memset(block, 0, sizeof block);
    acge::PutField<double>(block, 4, m_doRadius);
    acge::PutField<double>(block, 12, m_doStartAngle);
    m_ptCenter.PutImage(block + 20, 0);
    ar.Write(block, sizeof block);
  } else {
    acge::ReadBlock(ar, block, sizeof block);
    m_doRadius = acge::GetField<double>(block, 4);
    m_doStartAngle = acge::GetField<double>(block, 12);
    m_ptCenter.GetImage(block + 20);
  }
}

BOOL CAcGeCircle2d::UpdateExtents() {
  m_extents.Set(m_ptCenter.x - m_doRadius, m_ptCenter.y - m_doRadius, m_ptCenter.x + m_doRadius,
                m_ptCenter.y + m_doRadius);
  return 1;
}

CAcGeCurve2d* CAcGeCircle2d::Clone() const { return new CAcGeCircle2d(*this); }

void CAcGeCircle2d::TranslateBy(const CAcGeVector2d& v) { m_ptCenter.TranslateBy(v); }

void CAcGeCircle2d::ScaleBy(double baseX, double baseY, double factor) {
  m_ptCenter = CAcGePoint2d(baseX + (m_ptCenter.x - baseX) * factor, baseY + (m_ptCenter.y - baseY) * factor);
  m_doRadius *= factor;
}

void CAcGeCircle2d::Mirror(CAcGeCurve2d& axis) {
  m_ptCenter.Mirror(axis);
  // Parameter 0 moves to the rightmost point; it does not follow the mirrored image of the former
  // start.
  m_doStartAngle = 0.0;
  UpdateExtents();
}

void CAcGeCircle2d::RotateBy(const CAcGePoint2d& centre, double angle) {
  m_ptCenter.RotateBy(angle, centre);
  UpdateExtents();
}

BOOL CAcGeCircle2d::IsClosed() { return 1; }
BOOL CAcGeCircle2d::TrimEndAt(double) { return 1; }
BOOL CAcGeCircle2d::TrimStartAt(double) { return 1; }
BOOL CAcGeCircle2d::Reverse() { return 1; }
BOOL CAcGeCircle2d::GetStartParam(double& t) { t = 0.0; return 1; }
BOOL CAcGeCircle2d::GetEndParam(double& t) { t = 1.0; return 1; }
BOOL CAcGeCircle2d::GetStartPoint(CAcGePoint2d& pt) { return GetPointAtParam(0.0, pt); }
// Asks for parameter 0, not 1, so that both ends agree exactly; sine and cosine of a full turn
// would differ by rounding.
BOOL CAcGeCircle2d::GetEndPoint(CAcGePoint2d& pt) { return GetPointAtParam(0.0, pt); }

BOOL CAcGeCircle2d::GetPointAtParam(double t, CAcGePoint2d& pt) {
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  const double a = m_doStartAngle + kAcGe2Pi * t;
  pt = CAcGePoint2d(m_ptCenter.x + m_doRadius * std::cos(a), m_ptCenter.y + m_doRadius * std::sin(a));
  return 1;
}

BOOL CAcGeCircle2d::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  // Only the direction from the centre counts, so a point off the circle gets the parameter of its
  // radial projection. With start angle pi, a point straight above the centre gives pi/2 - pi =
  // -pi/2, wrapped to 3*pi/2, hence t = 0.75. A single wrap is enough only while the start angle
  // stays within one turn.
  double a = (pt - m_ptCenter).Angle() - m_doStartAngle;
  if (a < 0.0) a += kAcGe2Pi;
  if (a > kAcGe2Pi) a -= kAcGe2Pi;
  t = a / kAcGe2Pi;
  return 1;
}

// The order is left, bottom, right, top, unlike GetQuadrantPoints, so indexes into the two results
// are not interchangeable.
void CAcGeCircle2d::GetGripPoints(CAcGePoint2dArray& pts) {
  const double cx = m_ptCenter.x, cy = m_ptCenter.y, r = m_doRadius;
  pts.Add(CAcGePoint2d(cx - r, cy));
  pts.Add(CAcGePoint2d(cx, cy - r));
  pts.Add(CAcGePoint2d(cx + r, cy));
  pts.Add(CAcGePoint2d(cx, cy + r));
}

BOOL CAcGeCircle2d::GetArea(double& area) {
  area = kAcGePi * m_doRadius * m_doRadius;
  return 1;
}

BOOL CAcGeCircle2d::GetLength(double& length) {
  length = kAcGe2Pi * m_doRadius;
  return 1;
}

BOOL CAcGeCircle2d::GetTangentPoints(const CAcGePoint2d& outside, CAcGePoint2dArray& pts) {
  return AcGeCircleTangentPoints(m_ptCenter, m_doRadius, outside, pts);
}

int CAcGeCircle2d::GetSegmentCount() { return 1; }

// The arc starts at angle 0 whatever the start angle is, so parameters on the circle and on the
// arc may differ.
CAcGeArc2d* CAcGeCircle2d::ToArc() const { return new CAcGeArc2d(m_ptCenter, m_doRadius, 0.0, kAcGe2Pi, 0); }

void CAcGeCircle2d::GetQuadrantPoints(CAcGePoint2dArray& pts) const {
  for (int i = 0; i < 4; ++i) {
    const double a = i * kAcGePi / 2.0;
    pts.Add(CAcGePoint2d(m_ptCenter.x + m_doRadius * std::cos(a), m_ptCenter.y + m_doRadius * std::sin(a)));
  }
}
