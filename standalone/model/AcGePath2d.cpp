/*
 * Joins curves end to start into one curve and owns them. The path's parameter runs through the
 * members one after another, each taking up its end parameter, and distances add up the members'
 * lengths in the same way. A query walks the list, subtracts what lies before the wanted member
 * and passes the local value on to it. For output the path is numbered as segments: index 0 is the
 * start point, and the members' segments follow from 1. AddCurve guards the joints, and most
 * changes of geometry are passed on to the members.
 */
#include "standalone/model/AcGePath2d.h"

#include <cmath>
#include <cstring>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeParamCommon.h"
#include "standalone/model/AcGeSegmentIterator.h"

IMPLEMENT_SERIAL(CAcGePath2d, CAcGeCurve2d, VERSIONABLE_SCHEMA | 1)

namespace {
// Joint allowance of AddCurve: a fixed value, not the tolerance record.
constexpr double kJointTol = 0.001;
constexpr int kPathBlockSize = 64;
constexpr int kAreaSteps = 500;

// Distance along a member at a local parameter. A line measures its own length here, since
// its own distance operations refuse: a chain of lines must still be measurable.
BOOL MemberDistAtParam(CAcGeCurve2d* pMember, double t, double& dist) {
  // Other curves answer for themselves. For a line the parameter is taken as the fraction of its
  // length, so t = 0.25 on a line of length 10 gives 2.5.
  if (!pMember->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) return pMember->GetDistAtParam(t, dist);
  double len = 0.0;
  pMember->GetLength(len);
  dist = t * len;
  return 1;
}

// Local parameter of a member at a distance along it (a line as above).
BOOL MemberParamAtDist(CAcGeCurve2d* pMember, double dist, double& t) {
  if (!pMember->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) return pMember->GetParamAtDist(dist, t);
  double len = 0.0;
  pMember->GetLength(len);
  // Refuses a negative distance, and a length that is zero or not a number, before dividing by it.
  // A distance beyond the length is let through and gives t above 1.
  if (dist < 0.0 || !(len > 0.0)) return 0;
  t = dist / len;
  return 1;
}
}  // namespace

CAcGePath2d::CAcGePath2d() : m_members(10), m_nSide(0), m_doOffset(0.0), m_bClosed(0) {}

// Starts out empty, because CopyFrom begins by deleting the members it finds.
CAcGePath2d::CAcGePath2d(const CAcGePath2d& o)
    : CAcGeCurve2d(), m_members(10), m_nSide(0), m_doOffset(0.0), m_bClosed(0) {
  CopyFrom(o);
}

CAcGePath2d::~CAcGePath2d() {
  RemoveAll();
  m_records.RemoveAll();
}

// A deep copy: each member is cloned, so both paths can delete their own. The records and the
// stored box are not touched here.
void CAcGePath2d::CopyFrom(const CAcGePath2d& o) {
  // Without this test RemoveAll would delete the very members that are about to be cloned.
  if (&o == this) return;
  RemoveAll();
  for (POSITION pos = o.m_members.GetHeadPosition(); pos;) {
    CAcGeCurve2d* pMember = o.m_members.GetNext(pos);
    CAcGeCurve2d* pCopy = pMember->Clone();
    if (pCopy) m_members.AddTail(pCopy);
  }
  m_nSide = o.m_nSide;
  m_doOffset = o.m_doOffset;
  m_bClosed = o.m_bClosed;
}

// The order is fixed: base data, a 64-byte block, the member count, the members, and then the
// records if there are some. Storing and loading have to be changed together.
void CAcGePath2d::Serialize(CArchive& ar) {
  CAcGeCurve2d::Serialize(ar);
  BYTE block[kPathBlockSize];
  if (ar.IsStoring()) {
    std::memset(block, 0, sizeof block);
    acge::PutField<int32_t>(block, 0, m_nSide);
    // The double follows a 4-byte value directly at offset 4, so the fields are placed by offset
    // and not by writing a struct with its usual padding.
    acge::PutField<double>(block, 4, m_doOffset);
    acge::PutField<int32_t>(block, 12, m_bClosed);
    // On loading this number only tells whether a record array follows; the array brings its own
    // count.
    acge::PutField<int32_t>(block, 16, static_cast<int32_t>(m_records.GetSize()));
    ar.Write(block, sizeof block);
    const int32_t n = static_cast<int32_t>(m_members.GetCount());
    ar.Write(&n, 4);
    for (POSITION pos = m_members.GetHeadPosition(); pos;) ar.WriteObject(m_members.GetNext(pos));
    if (m_records.GetSize() != 0) {
      ar.WriteCount(static_cast<DWORD>(m_records.GetSize()));
      // Records are written as they lie in memory, so the layout of tagAcGePathRecord is part of
      // the file format.
      ar.Write(m_records.GetData(), static_cast<UINT>(m_records.GetSize() * sizeof(tagAcGePathRecord)));
    }
    return;
  }
  // Loading replaces the contents, so members already held are deleted before new ones are read.
  RemoveAll();
  m_records.RemoveAll();
  const acge::MemberLoadScope scope(ar);
  acge::ReadBlock(ar, block, sizeof block);
  m_nSide = acge::GetField<int32_t>(block, 0);
  m_doOffset = acge::GetField<double>(block, 4);
  m_bClosed = acge::GetField<int32_t>(block, 12);
  const int32_t nRecords = acge::GetField<int32_t>(block, 16);
  const int32_t n = acge::ReadCount32(ar);
  for (int32_t i = 0; i < n; ++i) {
    // The path owns its members: a reference to a curve read before is an archive error.
    CObject* pMember = ar.ReadOwnedObject(RUNTIME_CLASS(CAcGeCurve2d));
    // A null entry is dropped, so the path can end up with fewer members than the count read.
    if (pMember) m_members.AddTail(static_cast<CAcGeCurve2d*>(pMember));
  }
  if (nRecords != 0) {
    // The array's own count decides; records are read one at a time so that a corrupt count
    // meets the end of the file instead of a huge allocation.
    const DWORD count = ar.ReadCount();
    for (DWORD i = 0; i < count; ++i) {
      tagAcGePathRecord rec;
      acge::ReadBlock(ar, &rec, sizeof rec);
      m_records.Add(rec);
    }
  }
}

// Rebuilds the box from the members' boxes. The first member seeds it, so that an empty default
// box does not take part in the union. A path without members keeps the box it had and still
// returns 1.
BOOL CAcGePath2d::UpdateExtents() {
  POSITION pos = m_members.GetHeadPosition();
  if (!pos) return 1;
  CAcGeExtents2d box;
  m_members.GetNext(pos)->GetExtents(box);
  while (pos) {
    CAcGeExtents2d mb;
    m_members.GetNext(pos)->GetExtents(mb);
    box.Union(mb);
  }
  m_extents = box;
  return 1;
}

CAcGeCurve2d* CAcGePath2d::Clone() const { return new CAcGePath2d(*this); }

void CAcGePath2d::TranslateBy(const CAcGeVector2d& v) {
  for (POSITION pos = m_members.GetHeadPosition(); pos;) m_members.GetNext(pos)->TranslateBy(v);
}

// All members are scaled about the same base point, which keeps the chain together. The box is
// rebuilt after that, since it is made from the members' new boxes.
void CAcGePath2d::ScaleBy(double baseX, double baseY, double factor) {
  for (POSITION pos = m_members.GetHeadPosition(); pos;) m_members.GetNext(pos)->ScaleBy(baseX, baseY, factor);
  UpdateExtents();
}

void CAcGePath2d::Mirror(CAcGeCurve2d& axis) {
  for (POSITION pos = m_members.GetHeadPosition(); pos;) m_members.GetNext(pos)->Mirror(axis);
  UpdateExtents();
}

void CAcGePath2d::RotateBy(const CAcGePoint2d& centre, double angle) {
  for (POSITION pos = m_members.GetHeadPosition(); pos;) m_members.GetNext(pos)->RotateBy(centre, angle);
  UpdateExtents();
}

// Reports the stored flag; the end points are not compared, and adding or removing members does
// not update it.
BOOL CAcGePath2d::IsClosed() { return m_bClosed; }
BOOL CAcGePath2d::Reverse() { return 0; }

BOOL CAcGePath2d::GetStartParam(double& t) {
  if (m_members.IsEmpty()) return 0;
  return m_members.GetHead()->GetStartParam(t);
}

// The end parameter is the sum of the members' end parameters: three members that each end at 1
// give 3. One member without an end parameter makes the whole call fail, and t is then left alone.
BOOL CAcGePath2d::GetEndParam(double& t) {
  if (m_members.IsEmpty()) {
    t = 0.0;
    return 0;
  }
  double sum = 0.0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) {
    double e = 0.0;
    if (!m_members.GetNext(pos)->GetEndParam(e)) return 0;
    sum += e;
  }
  t = sum;
  return 1;
}

BOOL CAcGePath2d::GetStartPoint(CAcGePoint2d& pt) {
  if (m_members.IsEmpty()) return 0;
  return m_members.GetHead()->GetStartPoint(pt);
}

BOOL CAcGePath2d::GetEndPoint(CAcGePoint2d& pt) {
  if (m_members.IsEmpty()) return 0;
  return m_members.GetTail()->GetEndPoint(pt);
}

// Turns a path parameter into a member and its local parameter. With members that each run from 0
// to 1, t = 2.3 becomes 1.3 and then 0.3, which is index 2. A t exactly on a joint belongs to the
// earlier member, at its end. On failure local and index are not set.
CAcGeCurve2d* CAcGePath2d::FindMemberAtParam(double t, double& local, int& index) {
  int i = 0;
  for (POSITION pos = m_members.GetHeadPosition(); pos; ++i) {
    CAcGeCurve2d* pMember = m_members.GetNext(pos);
    double s = 0.0, e = 0.0;
    if (!pMember->GetStartParam(s) || !pMember->GetEndParam(e)) return nullptr;
    if (s <= t && t <= e) {
      local = t;
      index = i;
      return pMember;
    }
    t -= e;
  }
  return nullptr;
}

BOOL CAcGePath2d::GetPointAtParam(double t, CAcGePoint2d& pt) {
  double local = 0.0;
  int index = 0;
  CAcGeCurve2d* pMember = FindMemberAtParam(t, local, index);
  return pMember ? pMember->GetPointAtParam(local, pt) : 0;
}

// Asks each member for its parameter at the point and keeps the answer of the nearest one. On
// equal distances the earlier member stays, so a point on a joint can be reported as the end of
// the first of the two.
BOOL CAcGePath2d::GetParamAtPoint(const CAcGePoint2d& pt, double& t) {
  BOOL found = 0;
  double best = 0.0, bestParam = 0.0, before = 0.0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) {
    CAcGeCurve2d* pMember = m_members.GetNext(pos);
    double local = 0.0;
    if (pMember->GetParamAtPoint(pt, local)) {
      // Ranked by the distance the member stores, whatever its result; a member that stores
      // none ranks at the search distance.
      double dist = AcGeDocTolerance().m_doSearchDistance;
      pMember->GetDistanceTo(pt.x, pt.y, dist);
      if (!found || dist < best) {
        found = 1;
        best = dist;
        bestParam = before + local;
      }
    }
    double e = 0.0;
    // Counted even when the member gave no parameter; otherwise the parameters of all later
    // members would be shifted.
    pMember->GetEndParam(e);
    before += e;
  }
  if (found) t = bestParam;
  return found;
}

// Adds the full lengths of the members before the one found and the distance within it. For two
// lines of length 10 and 20, t = 1.5 gives 10 + 10 = 20.
BOOL CAcGePath2d::GetDistAtParam(double t, double& dist) {
  double local = 0.0;
  int index = 0;
  CAcGeCurve2d* pMember = FindMemberAtParam(t, local, index);
  if (!pMember) return 0;
  double sum = 0.0;
  POSITION pos = m_members.GetHeadPosition();
  for (int i = 0; i < index; ++i) {
    double len = 0.0;
    if (!m_members.GetNext(pos)->GetLength(len)) return 0;
    sum += len;
  }
  double d = 0.0;
  if (!MemberDistAtParam(pMember, local, d)) return 0;
  dist = sum + d;
  return 1;
}

// Uses up the members' lengths until the rest falls inside one. For lines of 10 and 20 a distance
// of 15 leaves 5 in the second, so t = 1 + 5 / 20 = 1.25.
BOOL CAcGePath2d::GetParamAtDist(double dist, double& t) {
  double before = 0.0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) {
    CAcGeCurve2d* pMember = m_members.GetNext(pos);
    double len = 0.0;
    if (!pMember->GetLength(len)) return 0;
    // The comparison is strict: a distance exactly on a joint goes to the start of the next
    // member, and one equal to the whole length finds no member and returns 0.
    if (len > dist) {
      double local = 0.0;
      if (!MemberParamAtDist(pMember, dist, local)) return 0;
      t = before + local;
      return 1;
    }
    dist -= len;
    double e = 0.0;
    pMember->GetEndParam(e);
    before += e;
  }
  return 0;
}

// Goes through the parameter, so the member chosen by GetParamAtPoint also decides the distance.
BOOL CAcGePath2d::GetDistAtPoint(const CAcGePoint2d& pt, double& dist) {
  double t = 0.0;
  if (!GetParamAtPoint(pt, t)) return 0;
  return GetDistAtParam(t, dist);
}

BOOL CAcGePath2d::GetPointAtDist(double dist, CAcGePoint2d& pt) {
  double t = 0.0;
  if (!GetParamAtDist(dist, t)) return 0;
  return GetPointAtParam(t, pt);
}

void CAcGePath2d::GetGripPoints(CAcGePoint2dArray& pts) {
  for (POSITION pos = m_members.GetHeadPosition(); pos;) m_members.GetNext(pos)->GetGripPoints(pts);
}

// The result is zeroed first and set only when each member has answered, so a failed call leaves 0
// and not a partial sum. GetLength follows the same rule.
BOOL CAcGePath2d::GetArea(double& area) {
  area = 0.0;
  if (m_members.IsEmpty()) return 0;
  double sum = 0.0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) {
    double part = 0.0;
    if (!m_members.GetNext(pos)->GetAreaContribution(part)) return 0;
    sum += part;
  }
  area = sum;
  return 1;
}

BOOL CAcGePath2d::GetLength(double& length) {
  length = 0.0;
  if (m_members.IsEmpty()) return 0;
  double sum = 0.0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) {
    double len = 0.0;
    if (!m_members.GetNext(pos)->GetLength(len)) return 0;
    sum += len;
  }
  length = sum;
  return 1;
}

BOOL CAcGePath2d::GetDistanceTo(double x, double y, double& dist) {
  if (m_members.IsEmpty()) return 0;
  // The search distance is an upper limit: members farther away still count as found, but the
  // result is never larger than this value.
  double best = AcGeDocTolerance().m_doSearchDistance;
  BOOL found = 0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) {
    double d = 0.0;
    if (m_members.GetNext(pos)->GetDistanceTo(x, y, d)) {
      found = 1;
      if (d < best) best = d;
    }
  }
  if (found) dist = best;
  return found;
}

// The start point is not counted here, so valid segment indices run from 0 up to and including
// this number.
int CAcGePath2d::GetSegmentCount() {
  int n = 0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) n += m_members.GetNext(pos)->GetSegmentCount();
  return n;
}

// Appends a curve and returns its index, or -1 if it is refused. Once accepted it belongs to the
// path, which deletes it later; a refused curve is not deleted here and stays with the caller.
int CAcGePath2d::AddCurve(CAcGeCurve2d* pCurve) {
  if (!pCurve) return -1;
  if (!m_members.IsEmpty()) {
    CAcGePoint2d s, e;
    if (!pCurve->GetStartPoint(s) || !m_members.GetTail()->GetEndPoint(e)) return -1;
    // The negated comparison also refuses a distance that is not a number. An accepted gap is left
    // as it is; neither curve is moved to close it.
    if (!(s.DistanceTo(e) < kJointTol)) return -1;
  }
  const bool wasEmpty = m_members.IsEmpty() != 0;
  m_members.AddTail(pCurve);
  CAcGeExtents2d box;
  pCurve->GetExtents(box);
  // The first curve sets the box outright, so that nothing from an earlier state is merged in.
  if (wasEmpty) {
    m_extents = box;
  } else {
    m_extents.Union(box);
  }
  return GetCount() - 1;
}

// Deletes the last member, so pointers to it obtained from GetAt must no longer be used.
int CAcGePath2d::RemoveLast() {
  if (m_members.IsEmpty()) return 0;
  delete m_members.RemoveTail();
  return 1;
}

void CAcGePath2d::RemoveAll() {
  while (!m_members.IsEmpty()) delete m_members.RemoveHead();
}

// The path keeps ownership of the curve returned. An index outside the list gives null. With ten
// members, index 8 is reached from the tail in two steps.
CAcGeCurve2d* CAcGePath2d::GetAt(int index) const {
  const int count = GetCount();
  if (index < 0 || index >= count) return nullptr;
  if (index < count / 2) {
    POSITION pos = m_members.FindIndex(index);
    return pos ? m_members.GetAt(pos) : nullptr;
  }
  // From the tail: a walk that looks at the member just added stays short.
  POSITION pos = m_members.GetTailPosition();
  CAcGeCurve2d* pMember = nullptr;
  for (int i = count - 1; i >= index && pos != nullptr; --i) pMember = m_members.GetPrev(pos);
  return pMember;
}

// Sums signed trapezoids between the curve and the x axis; on a closed outline the parts outside
// it cancel. For the unit square run through (0,0), (1,0), (1,1) and (0,1), only the top side
// counts, with -1, and the result is 1. Loops that run in opposite directions reduce each other.
double CAcGePath2d::CalcEnclosedArea() {
  double sum = 0.0;
  for (POSITION pos = m_members.GetHeadPosition(); pos;) {
    CAcGeCurve2d* pMember = m_members.GetNext(pos);
    if (pMember->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
      const CAcGeLine2d* pLine = static_cast<CAcGeLine2d*>(pMember);
      const CAcGePoint2d &a = pLine->StartPoint(), &b = pLine->EndPoint();
      // A single trapezoid is exact for a line; the other members are approximated by 500 chords.
      sum += (a.y + b.y) * (b.x - a.x) / 2.0;
      continue;
    }
    double t0 = 0.0, t1 = 0.0;
    CAcGePoint2d p;
    if (!pMember->GetStartParam(t0) || !pMember->GetEndParam(t1) || !pMember->GetStartPoint(p)) continue;
    for (int i = 1; i <= kAreaSteps; ++i) {
      CAcGePoint2d q;
      // When a point is missing, p stays where it was, so the next chord bridges the gap.
      if (!pMember->GetPointAtParam(t0 + (t1 - t0) * i / kAreaSteps, q)) continue;
      sum += (p.y + q.y) * (q.x - p.x) / 2.0;
      p = q;
    }
  }
  // The closing chord from the end back to the start.
  CAcGePoint2d s, e;
  // An open path is closed by a straight chord. When start and end coincide the chord has no width
  // and adds nothing.
  if (GetStartPoint(s) && GetEndPoint(e)) sum += (s.y + e.y) * (s.x - e.x) / 2.0;
  return std::fabs(sum);
}

CAcGeSegmentIterator* CAcGePath2d::NewSegmentIterator() { return new CAcGeSegmentIterator(this); }

int CAcGePath2d::GetFirstSegmentIndex() { return GetSegmentCount() < 1 ? -1 : 0; }

// With three segments the sequence from GetFirstSegmentIndex is 0, 1, 2, 3 and then -1 as the end
// mark. Going back from 0 with GetPrevSegmentIndex gives the same mark.
void CAcGePath2d::GetNextSegmentIndex(int& index) {
  ++index;
  if (index > GetSegmentCount()) index = -1;
}

void CAcGePath2d::GetPrevSegmentIndex(int& index) { --index; }

int CAcGePath2d::GetLastSegmentIndex() { return GetSegmentCount(); }

int CAcGePath2d::GetSegmentInfo(int index, CAcGeSegment2d& seg) {
  if (index > GetSegmentCount()) return 0;
  // Cleared before filling, so arc data from an earlier segment cannot linger in a straight one.
  // An index past the end returns before this and leaves seg as it was.
  seg = CAcGeSegment2d();
  if (index == 0) return GetStartSegment(seg);
  if (index < 0) return 0;
  POSITION pos = m_members.GetHeadPosition();
  // Numbering of the members' segments starts at 1, because 0 stands for the start point.
  int first = 1;
  return GetSegmentFrom(index, pos, first, seg);
}

int CAcGePath2d::GetStartSegment(CAcGeSegment2d& seg) {
  CAcGePoint2d s;
  if (!GetStartPoint(s)) return 0;
  seg.m_doEndX = s.x;
  seg.m_doEndY = s.y;
  return 1;
}

// Finds the member that holds the segment and fills in its end point. Both pos and first are
// updated for the caller: they stay on the member found, so a later search can resume there as
// long as the index does not fall below first.
int CAcGePath2d::GetSegmentFrom(int index, POSITION& pos, int& first, CAcGeSegment2d& seg) {
  while (pos) {
    CAcGeCurve2d* pMember = m_members.GetAt(pos);
    const int count = pMember->GetSegmentCount();
    // For a line followed by a curve of 1000 segments, index 1 is the line. Index 2 moves first to
    // 2 and becomes the curve's segment 1. A member without segments is passed over.
    if (index >= first + count) {
      first += count;
      m_members.GetNext(pos);
      continue;
    }
    const int n = index - first + 1;  // counted from 1 within the member
    // A line is a single segment, so its end point is the answer and n is not needed.
    if (pMember->IsKindOf(RUNTIME_CLASS(CAcGeLine2d))) {
      const CAcGePoint2d& e = static_cast<CAcGeLine2d*>(pMember)->EndPoint();
      seg.m_doEndX = e.x;
      seg.m_doEndY = e.y;
      seg.m_bIsArc = 0;
      return 1;
    }
    if (pMember->IsKindOf(RUNTIME_CLASS(CAcGeArc2d))) {
      CAcGeArc2d* pArc = static_cast<CAcGeArc2d*>(pMember);
      CAcGePoint2d e;
      pArc->GetEndPoint(e);
      // An arc is handed out whole, with centre, radius, direction and sweep, and not broken into
      // chords.
      seg.m_bIsArc = 1;
      seg.m_nDirection = pArc->GetDirection();
      seg.m_doRadius = pArc->GetRadius();
      seg.m_doCenterX = pArc->Center().x;
      seg.m_doCenterY = pArc->Center().y;
      seg.m_doEndX = e.x;
      seg.m_doEndY = e.y;
      pArc->GetSweepAngle(seg.m_doSweep);
      return 1;
    }
    if (pMember->IsKindOf(RUNTIME_CLASS(CAcGeParamCommon))) {
      // The curve's own index 0 would be its start point, which the segment before has already
      // reached, so n starts at 1.
      return static_cast<CAcGeParamCommon*>(pMember)->GetSegment(n, seg);
    }
    // Other kinds of member, a nested path among them, have no segment form here and end the
    // search with 0.
    return 0;
  }
  return 0;
}
