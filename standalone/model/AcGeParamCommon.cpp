/*
 * Supplies the common part of curves described in a local frame, which is placed in the plane by a
 * rotation followed by a shift to an origin. Evaluation by parameter is refused at this level, so
 * end points, chord samples and the sampled box yield results only when a derived class overrides
 * it. Chord samples are evaluated across the curve's parameter range, and the box is built from
 * them.
 */
#include "standalone/model/AcGeParamCommon.h"

#include <cmath>
#include <cstring>

#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeMath.h"

IMPLEMENT_SERIAL(CAcGeParamCommon, CAcGeCurve2d, VERSIONABLE_SCHEMA | 1)

CAcGeParamCommon::CAcGeParamCommon() : m_doRotation(0.0) {}

CAcGeParamCommon::CAcGeParamCommon(const CAcGeParamCommon& o)
    : CAcGeCurve2d(), m_doRotation(o.m_doRotation), m_ptOrigin(o.m_ptOrigin) {}

CAcGeParamCommon& CAcGeParamCommon::operator=(const CAcGeParamCommon& o) {
  m_doRotation = o.m_doRotation;
  m_ptOrigin = o.m_ptOrigin;
  return *this;
}

void CAcGeParamCommon::Serialize(CArchive& ar) {
  CAcGeCurve2d::Serialize(ar);
  BYTE block[64];
  if (ar.IsStoring()) {
    std::memset(block, 0, sizeof block);
    acge::PutField<double>(block, 0, m_doRotation);
    m_ptOrigin.PutImage(block + 8, 0);
    ar.Write(block, sizeof block);
  } else {
    acge::ReadBlock(ar, block, sizeof block);
    m_doRotation = acge::GetField<double>(block, 0);
    m_ptOrigin.GetImage(block + 8);
  }
}

CAcGeCurve2d* CAcGeParamCommon::Clone() const { return new CAcGeParamCommon(*this); }

void CAcGeParamCommon::TranslateBy(const CAcGeVector2d& v) { m_ptOrigin.TranslateBy(v); }

void CAcGeParamCommon::ScaleBy(double, double, double) {}

// The origin is mirrored even if the axis cannot supply its end points; the angle then stays
// unchanged. Reflection turns an angle r into twice the axis angle minus r: a horizontal axis
// pointing right takes 3/2 pi to -3/2 pi, which wraps to pi/2.
void CAcGeParamCommon::Mirror(CAcGeCurve2d& axis) {
  m_ptOrigin.Mirror(axis);
  CAcGePoint2d s, e;
  if (axis.GetStartPoint(s) && axis.GetEndPoint(e)) {
    m_doRotation = 2.0 * (e - s).Angle() - m_doRotation;
    WrapRotation();
  }
  MirrorShape();
}

void CAcGeParamCommon::RotateBy(const CAcGePoint2d& centre, double angle) {
  m_ptOrigin.RotateBy(angle, centre);
  m_doRotation += angle;
  // The box is rebuilt last because it depends on both the moved origin and the new angle.
  UpdateExtents();
}

BOOL CAcGeParamCommon::IsClosed() { return 0; }
BOOL CAcGeParamCommon::TrimEndAt(double) { UpdateExtents(); return 1; }
BOOL CAcGeParamCommon::TrimStartAt(double) { UpdateExtents(); return 1; }
BOOL CAcGeParamCommon::Reverse() { return 0; }
BOOL CAcGeParamCommon::GetStartParam(double& t) { t = 0.0; return 1; }
BOOL CAcGeParamCommon::GetEndParam(double& t) { t = 1.0; return 1; }
BOOL CAcGeParamCommon::GetStartPoint(CAcGePoint2d& pt) { return GetPointAtParam(0.0, pt); }
BOOL CAcGeParamCommon::GetEndPoint(CAcGePoint2d& pt) { return GetPointAtParam(1.0, pt); }
BOOL CAcGeParamCommon::GetPointAtParam(double, CAcGePoint2d&) { return 0; }
BOOL CAcGeParamCommon::GetParamAtPoint(const CAcGePoint2d&, double&) { return 0; }
int CAcGeParamCommon::GetSegmentCount() { return kAcGeParamSegments; }

BOOL CAcGeParamCommon::GetSegment(int index, CAcGeSegment2d& seg) {
  // The upper bound is inclusive because a chain of chords has one more point than it has chords.
  // Index 250 evaluates the point a quarter of the way through the parameter range.
  if (index < 0 || index > kAcGeParamSegments) return 0;
  double t0 = 0.0, t1 = 1.0;
  GetStartParam(t0);
  GetEndParam(t1);
  CAcGePoint2d p;
  if (!GetPointAtParam(t0 + index * 0.001 * (t1 - t0), p)) return 0;
  seg.m_doEndX = p.x;
  seg.m_doEndY = p.y;
  seg.m_bIsArc = 0;
  return 1;
}

// Corrects by one turn at most, so the angle must not be further than that outside the range.
void CAcGeParamCommon::WrapRotation() {
  if (m_doRotation > kAcGe2Pi) m_doRotation -= kAcGe2Pi;
  if (m_doRotation < 0.0) m_doRotation += kAcGe2Pi;
}

// Rotation has to come before the shift: with a half turn and origin (10,0), local (1,0) becomes
// (-1,0) and then (9,0). ToLocal undoes the two steps in reverse order.
CAcGePoint2d CAcGeParamCommon::Place(double lx, double ly) const {
  CAcGePoint2d p(lx, ly);
  p.RotateBy(m_doRotation, CAcGePoint2d::kOrigin);
  return CAcGePoint2d(p.x + m_ptOrigin.x, p.y + m_ptOrigin.y);
}

CAcGePoint2d CAcGeParamCommon::ToLocal(const CAcGePoint2d& p) const {
  CAcGePoint2d l(p.x - m_ptOrigin.x, p.y - m_ptOrigin.y);
  l.RotateBy(-m_doRotation, CAcGePoint2d::kOrigin);
  return l;
}

// If the first sample fails, the existing box is kept; later samples that fail are skipped. The
// result is collected in a local box and stored only at the end.
BOOL CAcGeParamCommon::UpdateSampledExtents() {
  CAcGeSegment2d seg;
  if (!GetSegment(0, seg)) return 0;
  CAcGeExtents2d box;
  box.Set(seg.m_doEndX, seg.m_doEndY, seg.m_doEndX, seg.m_doEndY);
  for (int i = 1; i <= kAcGeParamSegments; ++i) {
    if (!GetSegment(i, seg)) continue;
    CAcGeExtents2d pb;
    pb.Set(seg.m_doEndX, seg.m_doEndY, seg.m_doEndX, seg.m_doEndY);
    box.Union(pb);
  }
  m_extents = box;
  return 1;
}
