/*
 * Joins an ordered list of owned curves into one curve whose parameter runs through the members in
 * turn. Each member adds its end parameter to the total, and a query turns the overall value into
 * a member's own by subtracting what came before. Moves, mirrors and rotations go to every member
 * and marker, while trims delete whole members from one end and then cut the one that remains.
 * Both lists own their heap objects, so copying and loading empty them first.
 */
#include "standalone/model/AcGeToothOutline2d.h"

#include <cmath>
#include <vector>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"

IMPLEMENT_DYNAMIC(CAcGeToothOutline2d, CAcGeCurve2d)

CAcGeToothOutline2d::CAcGeToothOutline2d() {}
CAcGeToothOutline2d::~CAcGeToothOutline2d() { ClearOutline(); }

void CAcGeToothOutline2d::ClearOutline() {
  while (!m_outline.IsEmpty()) delete m_outline.RemoveHead();
  for (int i = 0; i < m_markers.GetSize(); i++) delete m_markers[i];
  m_markers.RemoveAll();
}

void CAcGeToothOutline2d::CopyOutlineFrom(const CAcGeToothOutline2d& o) {
  ClearOutline();
  for (POSITION pos = o.m_outline.GetHeadPosition(); pos != nullptr;) {
    // GetNext also advances pos. A member whose Clone gives null is left out, so the copy can hold
    // fewer curves than the source.
    CAcGeCurve2d* c = o.m_outline.GetNext(pos)->Clone();
    if (c != nullptr) m_outline.AddTail(c);
  }
  for (int i = 0; i < o.m_markers.GetSize(); i++) AddMarker(*o.m_markers[i]);
}

void CAcGeToothOutline2d::AddOutlineCopy(const CAcGeCurve2d& curve) {
  if (!curve.IsKindOf(RUNTIME_CLASS(CAcGeLine2d)) && !curve.IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) return;
  if (CAcGeCurve2d* c = curve.Clone()) m_outline.AddTail(c);
}

CAcGeCurve2d* CAcGeToothOutline2d::GetCurveAt(int index) const {
  if (index < 0 || index >= GetCurveCount()) return nullptr;
  // FindIndex walks the list from its head, so a loop over indexes takes quadratic time; Curves()
  // suits a full pass.
  return m_outline.GetAt(m_outline.FindIndex(index));
}

void CAcGeToothOutline2d::SerializeOutline(CArchive& ar) {
  if (ar.IsStoring()) {
    // The cast fixes the filed count at 32 bits, the width ReadCount32 takes back, whatever the
    // width of GetCount's result.
    ar << static_cast<LONG>(m_outline.GetCount());
    for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) ar.WriteObject(m_outline.GetNext(pos));
    ar << static_cast<LONG>(m_markers.GetSize());
    BYTE image[kAcGePointImageSize];
    for (int i = 0; i < m_markers.GetSize(); i++) {
      m_markers[i]->PutImage(image, kAcGeLivePointTypeWord);
      ar.Write(image, sizeof image);
    }
    return;
  }
  ClearOutline();
  const acge::MemberLoadScope scope(ar);
  // The counts come from the file: each item is read as it comes, so a count beyond the data
  // ends in the archive's end-of-file error instead of a huge allocation.
  const int32_t nCurves = acge::ReadCount32(ar);
  for (int32_t i = 0; i < nCurves; i++) {
    // The outline owns its members: a reference to a curve read before is an archive error.
    CObject* pOb = ar.ReadOwnedObject(RUNTIME_CLASS(CAcGeCurve2d));
    if (pOb == nullptr) AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    // An outline nested in an outline member would let a crafted file recurse without bound.
    if (pOb->IsKindOf(RUNTIME_CLASS(CAcGeToothOutline2d))) {
      // The object is not in the list yet, so nothing else would free it when the exception
      // leaves.
      delete pOb;
      AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    }
    // Once in the list the curve belongs to the outline, so a throw on a later item does not leak
    // it.
    m_outline.AddTail(static_cast<CAcGeCurve2d*>(pOb));
  }
  const int32_t nMarkers = acge::ReadCount32(ar);
  BYTE image[kAcGePointImageSize];
  for (int32_t i = 0; i < nMarkers; i++) {
    // Reading before the allocation means a throw on short data leaves no loose point behind.
    acge::ReadBlock(ar, image, sizeof image);
    auto* p = new CAcGePoint2d;
    p->GetImage(image);
    m_markers.Add(p);
  }
}

BOOL CAcGeToothOutline2d::UpdateExtents() { return 1; }

void CAcGeToothOutline2d::TranslateBy(const CAcGeVector2d& v) {
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) m_outline.GetNext(pos)->TranslateBy(v);
  for (int i = 0; i < m_markers.GetSize(); i++) m_markers[i]->TranslateBy(v);
}

void CAcGeToothOutline2d::ScaleBy(double, double, double) {}

void CAcGeToothOutline2d::Mirror(CAcGeCurve2d& axis) {
  UpdateExtents();
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) m_outline.GetNext(pos)->Mirror(axis);
  for (int i = 0; i < m_markers.GetSize(); i++) m_markers[i]->Mirror(axis);
}

void CAcGeToothOutline2d::RotateBy(const CAcGePoint2d& centre, double angle) {
  UpdateExtents();
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) m_outline.GetNext(pos)->RotateBy(centre, angle);
  // Points take the angle first, curves the centre first.
  for (int i = 0; i < m_markers.GetSize(); i++) m_markers[i]->RotateBy(angle, centre);
}

BOOL CAcGeToothOutline2d::IsClosed() { return 0; }

// Walks back from the tail: after subtracting a member's end parameter, p is where that member
// starts in the whole outline. Members starting at or after t are deleted, and the first one
// starting before it is cut at t - p. With three members ending at 1 and t = 1.5, p goes 3, 2
// (delete), 1, and the second member is cut at 0.5.
BOOL CAcGeToothOutline2d::TrimEndAt(double t) {
  if (t < 0.0 || t > GetCurveCount()) return 0;
  double p = 0.0;
  GetEndParam(p);
  while (!m_outline.IsEmpty()) {
    CAcGeCurve2d* c = m_outline.GetTail();
    double e = 0.0;
    c->GetEndParam(e);
    p -= e;
    if (p < t) return c->TrimEndAt(t - p);
    delete m_outline.RemoveTail();
  }
  return 0;
}

// Counts one parameter unit per member: t = 1.5 deletes one member and cuts the next at 0.5. The
// strict upper bound leaves at least one member for GetHead and turns away an empty outline;
// written as a negation, it also refuses NaN.
BOOL CAcGeToothOutline2d::TrimStartAt(double t) {
  if (t < 0.0 || !(t < GetCurveCount())) return 0;
  const int n = static_cast<int>(std::floor(t));
  for (int i = 0; i < n; i++) delete m_outline.RemoveHead();
  return m_outline.GetHead()->TrimStartAt(t - n);
}

BOOL CAcGeToothOutline2d::Reverse() {
  std::vector<CAcGeCurve2d*> members;
  while (!m_outline.IsEmpty()) members.push_back(m_outline.RemoveHead());
  // Both the order and each member's direction must flip for the ends to keep meeting: A, B
  // becomes reversed B, then reversed A.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    (*it)->Reverse();
    m_outline.AddTail(*it);
  }
  return 1;
}

BOOL CAcGeToothOutline2d::GetStartParam(double& t) {
  t = 0.0;
  return 1;
}

BOOL CAcGeToothOutline2d::GetEndParam(double& t) {
  t = 0.0;
  if (m_outline.IsEmpty()) return 0;
  double sum = 0.0;
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) {
    double e = 0.0;
    m_outline.GetNext(pos)->GetEndParam(e);
    sum += e;
  }
  t = sum;
  return 1;
}

BOOL CAcGeToothOutline2d::GetStartPoint(CAcGePoint2d& pt) {
  return m_outline.IsEmpty() ? 0 : m_outline.GetHead()->GetStartPoint(pt);
}

BOOL CAcGeToothOutline2d::GetEndPoint(CAcGePoint2d& pt) {
  return m_outline.IsEmpty() ? 0 : m_outline.GetTail()->GetEndPoint(pt);
}

// x is reduced by each member passed, so it is always in the current member's terms: with members
// running 0 to 1, x = 1.5 misses the first and asks the second for 0.5. Both bounds are inclusive,
// so at a joint the earlier member answers.
BOOL CAcGeToothOutline2d::GetPointAtParam(double x, CAcGePoint2d& pt) {
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) {
    CAcGeCurve2d* c = m_outline.GetNext(pos);
    double s = 0.0, e = 0.0;
    if (!c->GetStartParam(s) || !c->GetEndParam(e)) return 0;
    if (s <= x && x <= e) return c->GetPointAtParam(x, pt);
    x -= e;
  }
  return 0;
}

BOOL CAcGeToothOutline2d::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  double running = 0.0, best = 0.0, bestDist = 0.0;
  bool found = false;
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) {
    CAcGeCurve2d* c = m_outline.GetNext(pos);
    double tc = 0.0;
    if (c->GetParamAtPoint(pt, tc)) {
      double d = 0.0;
      c->GetDistanceTo(pt.x, pt.y, d);
      // Among the members that yield a parameter the nearest wins, and a tie keeps the earlier
      // one. The running total grows even for members that yield none, since later parameters are
      // counted from it.
      if (!found || d < bestDist) {
        found = true;
        bestDist = d;
        best = running + tc;
      }
    }
    double e = 0.0;
    c->GetEndParam(e);
    running += e;
  }
  if (!found) return 0;
  t = best;
  return 1;
}

// These four answer 0 and leave the output argument untouched.
BOOL CAcGeToothOutline2d::GetDistAtParam(double, double&) { return 0; }
BOOL CAcGeToothOutline2d::GetParamAtDist(double, double&) { return 0; }
BOOL CAcGeToothOutline2d::GetDistAtPoint(const CAcGePoint2d&, double&) { return 0; }
BOOL CAcGeToothOutline2d::GetPointAtDist(double, CAcGePoint2d&) { return 0; }

// Appends without emptying pts, so points already there stay.
void CAcGeToothOutline2d::GetGripPoints(CAcGePoint2dArray& pts) {
  for (int i = 0; i < m_markers.GetSize(); i++) pts.Add(*m_markers[i]);
}

BOOL CAcGeToothOutline2d::GetOffsetCurve(double, CAcGeCurve2d*&) { return 0; }
BOOL CAcGeToothOutline2d::GetArea(double&) { return 0; }
BOOL CAcGeToothOutline2d::GetLength(double&) { return 1; }

BOOL CAcGeToothOutline2d::GetDistanceTo(double x, double y, double& dist) {
  bool found = false;
  double best = 0.0;
  for (POSITION pos = m_outline.GetHeadPosition(); pos != nullptr;) {
    double d = 0.0;
    if (m_outline.GetNext(pos)->GetDistanceTo(x, y, d) && (!found || d < best)) {
      found = true;
      best = d;
    }
  }
  if (!found) return 0;
  dist = best;
  return 1;
}

BOOL CAcGeToothOutline2d::GetTangentPoints(const CAcGePoint2d&, CAcGePoint2dArray&) { return 0; }
int CAcGeToothOutline2d::GetSegmentCount() { return 1; }
