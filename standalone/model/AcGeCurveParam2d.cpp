/*
 * Implements a curve as an ordered list of heap points that it owns, joined by straight pieces.
 * The whole part of a parameter picks the piece and the fraction the place on it, so four points
 * span 0 to 3. Copying and loading both fill the list through AddPoint, and RemoveAll frees it.
 * Geometric edits work on the points in place and leave the box to GetExtents, while the stored
 * length is independent of the points.
 */
#include "standalone/model/AcGeCurveParam2d.h"

#include <cmath>
#include <vector>

#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"

IMPLEMENT_SERIAL(CAcGeCurveParam2d, CAcGeCurve2d, VERSIONABLE_SCHEMA | 1)

CAcGeCurveParam2d::CAcGeCurveParam2d() : m_points(10), m_doTolerance(0.005), m_doLength(0.0) {}

CAcGeCurveParam2d::CAcGeCurveParam2d(const CAcGeCurveParam2d& o)
    : CAcGeCurve2d(), m_points(10), m_doTolerance(o.m_doTolerance), m_doLength(o.m_doLength) {
  // Each point is allocated anew, because both destructors delete what their lists hold.
  for (POSITION pos = o.m_points.GetHeadPosition(); pos;) AddPoint(*o.m_points.GetNext(pos));
}

CAcGeCurveParam2d::~CAcGeCurveParam2d() { RemoveAll(); }

void CAcGeCurveParam2d::RemoveAll() {
  while (!m_points.IsEmpty()) delete m_points.RemoveHead();
}

// The list keeps ownership, so the pointer is good only until its point is removed. Null past the
// end is relied on by GetPointAtParam at the last point. Each call walks the list, which makes
// loops by index quadratic.
CAcGePoint2d* CAcGeCurveParam2d::GetPointAt(int index) const {
  if (index < 0 || index >= GetPointCount()) return nullptr;
  return m_points.GetAt(m_points.FindIndex(index));
}

void CAcGeCurveParam2d::Serialize(CArchive& ar) {
  CAcGeCurve2d::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_doTolerance << m_doLength;
    const int32_t n = static_cast<int32_t>(m_points.GetCount());
    // The count is filed as exactly four bytes, whatever width GetCount returns, to match
    // ReadCount32.
    ar.Write(&n, 4);
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
      BYTE image[kAcGePointImageSize];
      m_points.GetNext(pos)->PutImage(image, kAcGeLivePointTypeWord);
      ar.Write(image, sizeof image);
    }
    return;
  }
  ar >> m_doTolerance >> m_doLength;
  // Loading replaces the points already held; without this the new ones would be appended to them.
  RemoveAll();
  // Points are read one at a time: a corrupt count meets the end of the file.
  const int32_t n = acge::ReadCount32(ar);
  for (int32_t i = 0; i < n; ++i) {
    BYTE image[kAcGePointImageSize];
    acge::ReadBlock(ar, image, sizeof image);
    CAcGePoint2d p;
    p.GetImage(image);
    // Adding at once gives the point an owner, so a read that throws later leaks nothing.
    AddPoint(p);
  }
}

CAcGeCurve2d* CAcGeCurveParam2d::Clone() const { return new CAcGeCurveParam2d(*this); }

BOOL CAcGeCurveParam2d::UpdateExtents() {
  POSITION pos = m_points.GetHeadPosition();
  // An empty list keeps the previous box.
  if (!pos) return 1;
  const CAcGePoint2d* p = m_points.GetNext(pos);
  CAcGeExtents2d box;
  // Starting from the first point keeps the origin out of the box: (3,4) and (1,9) give 1 to 3 in
  // x and 4 to 9 in y.
  box.Set(p->x, p->y, p->x, p->y);
  while (pos) {
    p = m_points.GetNext(pos);
    CAcGeExtents2d pb;
    pb.Set(p->x, p->y, p->x, p->y);
    box.Union(pb);
  }
  m_extents = box;
  return 1;
}

void CAcGeCurveParam2d::TranslateBy(const CAcGeVector2d& v) {
  for (POSITION pos = m_points.GetHeadPosition(); pos;) m_points.GetNext(pos)->TranslateBy(v);
}

void CAcGeCurveParam2d::ScaleBy(double, double, double) {}

void CAcGeCurveParam2d::Mirror(CAcGeCurve2d& axis) {
  for (POSITION pos = m_points.GetHeadPosition(); pos;) m_points.GetNext(pos)->Mirror(axis);
}

void CAcGeCurveParam2d::RotateBy(const CAcGePoint2d& centre, double angle) {
  for (POSITION pos = m_points.GetHeadPosition(); pos;) m_points.GetNext(pos)->RotateBy(angle, centre);
}

BOOL CAcGeCurveParam2d::TrimEndAt(double) { return 0; }
BOOL CAcGeCurveParam2d::TrimStartAt(double) { return 0; }

BOOL CAcGeCurveParam2d::Reverse() {
  // Pointers are moved, not copied, so those obtained from GetPointAt stay valid. Filling at the
  // head turns 1,2,3 into 3,2,1, and the second loop keeps that order.
  CTypedPtrList<CPtrList, CAcGePoint2d*> reversed(10);
  while (!m_points.IsEmpty()) reversed.AddHead(m_points.RemoveHead());
  while (!reversed.IsEmpty()) m_points.AddTail(reversed.RemoveHead());
  return 1;
}

BOOL CAcGeCurveParam2d::GetStartParam(double& t) { t = 0.0; return 1; }
// An empty list gives -1; GetPointAtParam turns such a list away by its own test.
BOOL CAcGeCurveParam2d::GetEndParam(double& t) { t = GetPointCount() - 1.0; return 1; }
BOOL CAcGeCurveParam2d::GetStartPoint(CAcGePoint2d& pt) { return GetPointAtParam(0.0, pt); }

BOOL CAcGeCurveParam2d::GetEndPoint(CAcGePoint2d& pt) {
  double e = 0.0;
  GetEndParam(e);
  return GetPointAtParam(e, pt);
}

BOOL CAcGeCurveParam2d::GetPointAtParam(double t, CAcGePoint2d& pt) {
  const double tol = AcGePointTol();
  double e = 0.0;
  GetEndParam(e);
  if (m_points.IsEmpty() || t < -tol || t > e + tol) return 0;
  // Snapping keeps a rounding error from choosing the wrong piece: -0.0000001 would floor to -1,
  // and a value just short of the end would miss the last point.
  if (std::fabs(t) < tol) t = 0.0;
  if (std::fabs(t - e) < tol) t = e;
  int i = static_cast<int>(std::floor(t));
  if (i < 0) i = 0;
  const double f = t - i;
  const CAcGePoint2d* a = GetPointAt(i);
  const CAcGePoint2d* b = GetPointAt(i + 1);
  if (!a) return 0;
  // With t = 1.25 the result lies a quarter of the way from point 1 to point 2. At the last point
  // there is no successor, so that point itself is returned.
  pt = b ? CAcGePoint2d(a->x + f * (b->x - a->x), a->y + f * (b->y - a->y)) : *a;
  return 1;
}

BOOL CAcGeCurveParam2d::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  // Cleared even when the call then fails for want of two points.
  t = 0.0;
  if (GetPointCount() < 2) return 0;
  BOOL first = 1;
  double best = 0.0;
  int n = 0;
  POSITION pos = m_points.GetHeadPosition();
  const CAcGePoint2d* a = m_points.GetNext(pos);
  while (pos) {
    const CAcGePoint2d* b = m_points.GetNext(pos);
    const CAcGePoint2d f = ClosestPointOnSegment(*a, *b, pt);
    const double d = f.DistanceTo(pt);
    const double len = b->DistanceTo(*a);
    // For piece 2 from (0,0) to (10,0) and the point (4,3), the foot is (4,0) and the parameter
    // 2.4. A piece of almost no length takes its start index, which avoids dividing by nearly
    // zero.
    const double param = len < 0.000001 ? n : n + f.DistanceTo(*a) / len;
    // The strict comparison lets the earliest of equally near pieces win.
    if (first || d < best) {
      first = 0;
      best = d;
      t = param;
    }
    a = b;
    ++n;
  }
  return 1;
}

void CAcGeCurveParam2d::GetGripPoints(CAcGePoint2dArray& pts) {
  CAcGePoint2d p;
  double t = 0.0;
  GetStartParam(t);
  // A single point is added twice, as start and as end; an empty list adds nothing.
  if (GetPointAtParam(t, p)) pts.Add(p);
  GetEndParam(t);
  if (GetPointAtParam(t, p)) pts.Add(p);
}

BOOL CAcGeCurveParam2d::GetLength(double& length) {
  length = m_doLength;
  return 1;
}

int CAcGeCurveParam2d::GetSegmentCount() { return 0; }

int CAcGeCurveParam2d::ThinPoints() {
  if (GetPointCount() < 3) return 1;
  const double tol = AcGePointTol();
  POSITION posA = m_points.GetHeadPosition();
  POSITION posB = posA;
  m_points.GetNext(posB);
  POSITION posC = posB;
  m_points.GetNext(posC);
  while (posA && posB && posC) {
    const CAcGePoint2d A = *m_points.GetAt(posA), B = *m_points.GetAt(posB), C = *m_points.GetAt(posC);
    // Deviation of C from the line through A and B (vertical distance unless the line is upright).
    const double dev = std::fabs(B.x - A.x) < tol ? std::fabs(C.x - A.x)
                                                   : std::fabs(C.y - (A.y + (B.y - A.y) * (C.x - A.x) / (B.x - A.x)));
    // The successor is fetched before any removal, since RemoveAt frees the node that posC stands
    // on.
    POSITION afterC = posC;
    m_points.GetNext(afterC);
    if (dev > m_doTolerance) {
      delete m_points.GetAt(posB);
      m_points.RemoveAt(posB);
      posA = posC;
      posB = afterC;
      posC = nullptr;
      if (posB) {
        posC = posB;
        m_points.GetNext(posC);
      }
    } else if (!afterC) {
      delete m_points.GetAt(posB);
      m_points.RemoveAt(posB);
      break;
    } else {
      delete m_points.GetAt(posC);
      m_points.RemoveAt(posC);
      posC = afterC;
    }
  }
  // A removed point may have defined an edge of the box.
  UpdateExtents();
  return 1;
}
