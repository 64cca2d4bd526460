/*
 * Supplies the default behaviour of planar curves, plus the archive readers and the nesting guard
 * that curve loading uses. Most queries here answer 0 and most edits change no geometry, so a
 * derived class overrides what it supports. The shared operations, such as the end-point tests,
 * IsOnCurve, GetDistanceTo and GetTangentAngleAt, are built on those virtual queries and start
 * working once the class provides GetPointAtParam, GetParamAtPoint and the end points.
 */
#include "standalone/model/AcGeCurve2d.h"

#include <cmath>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeCircle2d.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeIntersect.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/NcLangStrings.h"

IMPLEMENT_SERIAL(CAcGeCurve2d, CObject, VERSIONABLE_SCHEMA | 1)

namespace acge {

void ReadBlock(CArchive& ar, void* block, UINT nBytes) {
  // Throwing on a short read lets callers decode the whole block without checking it again.
  if (ar.Read(block, nBytes) != nBytes) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
}

int32_t ReadCount32(CArchive& ar) {
  int32_t n = 0;
  ReadBlock(ar, &n, 4);
  // Only the sign is checked. A huge positive count passes, so a caller should not allocate by it
  // up front.
  if (n < 0) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  return n;
}

namespace {
// Kept per thread, so loads running in parallel do not use up each other's depth.
thread_local int t_memberDepth = 0;  // curves loading their members, outermost first
}  // namespace

MemberLoadScope::MemberLoadScope(CArchive& ar) {
  // The test precedes the increment because a constructor that throws gets no destructor call to
  // undo it. With a limit of 2, depths 0 and 1 may enter and a third nested scope throws.
  if (t_memberDepth >= kMaxMemberNesting) AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
  ++t_memberDepth;
}

// Also runs while an exception unwinds, so a failed load leaves the depth as it found it.
MemberLoadScope::~MemberLoadScope() { --t_memberDepth; }

}  // namespace acge

CAcGeCurve2d::CAcGeCurve2d() {}
CAcGeCurve2d::~CAcGeCurve2d() {}

// The box comes first in the file, so a derived Serialize has to call this before its own block,
// when loading as well as storing.
void CAcGeCurve2d::Serialize(CArchive& ar) {
  BYTE image[32];
  if (ar.IsStoring()) {
    m_extents.PutImage(image);
    ar.Write(image, sizeof image);
  } else {
    acge::ReadBlock(ar, image, sizeof image);
    m_extents.GetImage(image);
  }
}

void CAcGeCurve2d::AssertValid() const {}
void CAcGeCurve2d::Dump(CDumpContext&) const {}

BOOL CAcGeCurve2d::UpdateExtents() { return 1; }
CAcGeCurve2d* CAcGeCurve2d::Clone() const { return nullptr; }

BOOL CAcGeCurve2d::GetExtents(CAcGeExtents2d& ext) {
  // Setters such as SetRadius of the circle leave the box stale, so it is recomputed on each
  // request.
  UpdateExtents();
  ext = m_extents;
  return 1;
}

void CAcGeCurve2d::TranslateBy(const CAcGeVector2d&) {}
void CAcGeCurve2d::ScaleBy(double, double, double) { UpdateExtents(); }
void CAcGeCurve2d::Mirror(CAcGeCurve2d&) { UpdateExtents(); }
void CAcGeCurve2d::RotateBy(const CAcGePoint2d&, double) { UpdateExtents(); }

void CAcGeCurve2d::IntersectWith(CAcGeCurve2d& other, CAcGePoint2dArray& pts,
                                 const CAcGeTolerance& tol) {
  AcGeIntersectCurves(*this, other, pts, tol);
}

BOOL CAcGeCurve2d::IsStartPoint(const CAcGePoint2d& pt) {
  CAcGePoint2d s;
  // The distance is read only if the curve has a start point; a distance equal to the tolerance
  // does not count as a match.
  return (GetStartPoint(s) && s.DistanceTo(pt) < AcGePointTol()) ? 1 : 0;
}

BOOL CAcGeCurve2d::IsEndPoint(const CAcGePoint2d& pt) {
  CAcGePoint2d e;
  return (GetEndPoint(e) && e.DistanceTo(pt) < AcGePointTol()) ? 1 : 0;
}

BOOL CAcGeCurve2d::IsOnCurve(const CAcGePoint2d& pt) {
  double t = 0.0;
  CAcGePoint2d q;
  // Goes from point to parameter and back to a curve point. On a circle of radius 5 about the
  // origin, (5.001, 0) comes back as (5, 0), 0.001 away, and counts as on the curve.
  if (!GetParamAtPoint(pt, t) || !GetPointAtParam(t, q)) return 0;
  return q.DistanceTo(pt) < kAcGeOnCurveTol ? 1 : 0;
}

BOOL CAcGeCurve2d::IsClosed() { return 0; }
BOOL CAcGeCurve2d::ReservedQuery() { return 0; }
BOOL CAcGeCurve2d::TrimEndAt(double) { UpdateExtents(); return 1; }
BOOL CAcGeCurve2d::TrimStartAt(double) { UpdateExtents(); return 1; }
BOOL CAcGeCurve2d::Reverse() { return 0; }
BOOL CAcGeCurve2d::GetStartParam(double&) { return 0; }
BOOL CAcGeCurve2d::GetEndParam(double&) { return 0; }
BOOL CAcGeCurve2d::GetStartPoint(CAcGePoint2d&) { return 0; }
BOOL CAcGeCurve2d::GetEndPoint(CAcGePoint2d&) { return 0; }
BOOL CAcGeCurve2d::GetPointAtParam(double, CAcGePoint2d&) { return 0; }
BOOL CAcGeCurve2d::GetParamAtPoint(const CAcGePoint2d&, double&) { return 0; }
BOOL CAcGeCurve2d::GetDistAtParam(double, double&) { return 0; }
BOOL CAcGeCurve2d::GetParamAtDist(double, double&) { return 0; }
BOOL CAcGeCurve2d::GetDistAtPoint(const CAcGePoint2d&, double&) { return 0; }
BOOL CAcGeCurve2d::GetPointAtDist(double, CAcGePoint2d&) { return 0; }
void CAcGeCurve2d::GetGripPoints(CAcGePoint2dArray&) {}
BOOL CAcGeCurve2d::ReservedDistanceOp(double, CAcGeCurve2d*&) { return 0; }
BOOL CAcGeCurve2d::GetOffsetCurve(double, CAcGeCurve2d*&) { return 0; }
BOOL CAcGeCurve2d::ReservedValueQuery(double&) { return 0; }
BOOL CAcGeCurve2d::GetArea(double&) { return 0; }
BOOL CAcGeCurve2d::GetAreaContribution(double&) { return 0; }
BOOL CAcGeCurve2d::GetLength(double&) { return 0; }

BOOL CAcGeCurve2d::GetDistanceTo(double x, double y, double& dist) {
  const CAcGePoint2d p(x, y);
  double t = 0.0;
  CAcGePoint2d q;
  // The result is the true shortest distance only as far as the class's GetParamAtPoint finds the
  // nearest point. On failure dist keeps its value.
  if (!GetParamAtPoint(p, t) || !GetPointAtParam(t, q)) return 0;
  dist = p.DistanceTo(q);
  return 1;
}

BOOL CAcGeCurve2d::GetTangentPoints(const CAcGePoint2d&, CAcGePoint2dArray&) { return 0; }
int CAcGeCurve2d::GetSegmentCount() { return 0; }

BOOL CAcGeCurve2d::GetTangentAngleAt(double t, double& angle) {
  CAcGePoint2d a, b;
  // The direction is that of a tiny chord around t. Where one probe falls off the curve, the start
  // or end point takes its place. A circle clamps instead: at t = 0 the first probe is the start
  // point itself.
  const BOOL haveA = GetPointAtParam(t - 0.000001, a);
  const BOOL haveB = GetPointAtParam(t + 0.000001, b);
  if (!haveA) {
    if (!haveB) return 0;
    if (!GetStartPoint(a)) return 0;
  }
  if (!haveB && !GetEndPoint(b)) return 0;
  angle = (b - a).Angle();
  return 1;
}

CString CAcGeCurve2d::GetKindName() const {
  // Tested in this order; the first match names the kind.
  static const struct {
    CRuntimeClass* pClass;
    NcCurveKind kind;
  } kKinds[] = {
      {RUNTIME_CLASS(CAcGeLine2d), NcCurveKind::Line},
      {RUNTIME_CLASS(CAcGeArc2d), NcCurveKind::Arc},
      {RUNTIME_CLASS(CAcGeCircle2d), NcCurveKind::Circle},
      {RUNTIME_CLASS(CAcGeParamArchimedes), NcCurveKind::Archimedes},
      {RUNTIME_CLASS(CAcGeParamCycloid), NcCurveKind::Cycloid},
      {RUNTIME_CLASS(CAcGeParamEllipse), NcCurveKind::Ellipse},
      {RUNTIME_CLASS(CAcGeParamHyperbola), NcCurveKind::Hyperbola},
      {RUNTIME_CLASS(CAcGeParamInvolute), NcCurveKind::Involute},
      {RUNTIME_CLASS(CAcGeParamParabola), NcCurveKind::Parabola},
  };
  for (const auto& k : kKinds) {
    // IsKindOf accepts descendants too, so a class placed ahead of one derived from it would hide
    // the later entry.
    if (IsKindOf(k.pClass)) return g_pNcLangStrings->GetCurveKindName(k.kind);
  }
  // Reached by classes outside the table, such as CAcGeCurveParam2d.
  return CString();
}
