// COffsetEx: closing the corners of an offset contour (dispatch and the normal corners), the
// follow-up of inverted lines and the conversion of corner elements into normal ones.
#include <cmath>
#include <unordered_map>

#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/Intersection.h"
#include "plugin/geometry/offset/OffsetEx.h"

namespace {
constexpr double kGuideLength = 1000.0;
constexpr double kMinNewLine = 0.001;
constexpr double kTouchTol = 0.0005;

// a ends and b starts at p.
void TrimBoth(CGeEnt2d* a, CGeEnt2d* b, const AcGePoint2d& p) {
  a->ResetEndPt(p.x, p.y);
  b->ResetStartPt(p.x, p.y);
}
// Of two points the one nearer to ref; the second on a tie.
const AcGePoint2d& NearerTo(const AcGePoint2d& ref, const AcGePoint2d& p1, const AcGePoint2d& p2) {
  return ref.distanceTo(p1) < ref.distanceTo(p2) ? p1 : p2;
}
void AppendLine(CGeEnt2dList& added, CGeLine2d* l) {
  if (l != nullptr) added.AddTail(l);
}
bool IsArc(const CGeEnt2d* e) { return e->m_nType == GE_KIND_ARC; }
bool IsLine(const CGeEnt2d* e) { return e->m_nType == GE_KIND_LINE; }

// How far a point may lie from an element's carrier and still count as on it, for coordinates
// of the given size.
double OnCarrierTol(const AcGePoint2d& p) { return 1e-10 * (1.0 + std::fabs(p.x) + std::fabs(p.y)); }
// Where a line through p along the unit direction u crosses the circle, without counting a
// near miss as touching: the foot of the perpendicular from the centre plus and minus the half
// chord. 0, 1 (a tangent) or 2.
int CircleLineCrossings(const AcGePoint2d& c, double r, const AcGePoint2d& p, const AcGeVector2d& u,
                        AcGePoint2d& p1, AcGePoint2d& p2) {
  const double t = (c - p).dotProduct(u);
  const AcGePoint2d foot = p + u * t;
  const double d = foot.distanceTo(c);
  if (d > r) return 0;
  const double h = std::sqrt((r - d) * (r + d));
  p1 = foot + u * h;
  p2 = foot - u * h;
  return h > 0.0 ? 2 : 1;
}
double CarrierDistance(CGeEnt2d* e, const AcGePoint2d& p) {
  if (IsArc(e)) {
    const CGeArc2d* a = static_cast<CGeArc2d*>(e);
    return std::fabs(p.distanceTo(a->m_ptCenter) - a->m_dRadius);
  }
  return static_cast<CGeLine2d*>(e)->GetDistToLine(p.x, p.y);
}
}  // namespace

// Ends that touch within the contiguity tolerance but not exactly (a nearly straight corner
// leaves a gap of the distance times its turn) meet at the carriers' crossing nearest to them,
// so that the offset closes and both elements stay on their offset carriers. Without such a
// crossing within the tolerance the corner stays as it is.
void COffsetEx::CloseTouchingCorner(CGeEnt2d* a, CGeEnt2d* b) {
  const AcGePoint2d e = EntEndPoint(a), s = EntStartPoint(b);
  if (e.distanceTo(s) <= OnCarrierTol(e)) return;
  AcGePoint2d p1, p2;
  int n = 0;
  if (IsLine(a) && IsLine(b)) {
    n = Intersection_LineLine_Ent(p1, a, b) == 1 ? 1 : 0;
  } else if (IsLine(a) || IsLine(b)) {
    const CGeArc2d* arc = static_cast<CGeArc2d*>(IsArc(a) ? a : b);
    CGeLine2d* line = static_cast<CGeLine2d*>(IsLine(a) ? a : b);
    n = CircleLineCrossings(arc->m_ptCenter, arc->m_dRadius, line->m_ptStart, line->m_vecDir, p1, p2);
  } else {
    const CGeArc2d* aa = static_cast<CGeArc2d*>(a);
    const CGeArc2d* ab = static_cast<CGeArc2d*>(b);
    // The radical line of the two circles, through the first circle.
    const AcGeVector2d d = ab->m_ptCenter - aa->m_ptCenter;
    const double len = d.length();
    if (!(len > 0.0)) return;
    const AcGeVector2d u = d / len;
    const double t = (len * len + aa->m_dRadius * aa->m_dRadius - ab->m_dRadius * ab->m_dRadius) / (2 * len);
    const AcGePoint2d foot = aa->m_ptCenter + u * t;
    n = CircleLineCrossings(aa->m_ptCenter, aa->m_dRadius, foot, AcGeVector2d(-u.y, u.x), p1, p2);
  }
  if (n != 1 && n != 2) return;
  const AcGePoint2d mid((e.x + s.x) / 2, (e.y + s.y) / 2);
  const AcGePoint2d p = n == 1 ? p1 : NearerTo(mid, p1, p2);
  const double tol = g_pGlobalParam->m_doTlrc_Contiguous;
  if (p.distanceTo(e) > tol || p.distanceTo(s) > tol) return;
  if (CarrierDistance(a, p) > OnCarrierTol(p) || CarrierDistance(b, p) > OnCarrierTol(p)) return;
  TrimBoth(a, b, p);
}

CGeLine2d* COffsetEx::MakeLine(const AcGePoint2d& from, const AcGePoint2d& to, int32_t id) {
  if (from.distanceTo(to) < kMinNewLine) return nullptr;
  CGeLine2d* l = new CGeLine2d();
  l->SetPoints(from.x, from.y, to.x, to.y);
  l->m_nID = id;
  return l;
}

CGeLine2d* COffsetEx::MakeLineByDir(const AcGePoint2d& start, const AcGeVector2d& dir, double length,
                                    int32_t id) {
  if (length < kMinNewLine) return nullptr;
  CGeLine2d* l = new CGeLine2d();
  l->m_ptStart = start;
  l->m_vecDir = dir;
  l->m_dLength = length;
  l->m_vecStartTan = dir;
  l->m_vecEndTan = dir;
  l->m_nID = id;
  return l;
}

double COffsetEx::CornerAngle(CGeEnt2d* a, CGeEnt2d* b) {
  a->UpdateTangents();
  b->UpdateTangents();
  return a->m_vecEndTan.angleTo(b->m_vecStartTan);
}

// Corner i of the trimmed contour takes its point from the record of the same two elements; a
// corner whose elements were not neighbours before the offset (an element between them was taken
// out) gets none, and the sharp routines then recover it from the elements themselves.
void COffsetEx::ListTrim_All(COffsetAngleList& angles, COffsetCornerList& points) {
  CGeEnt2dList& list = *m_pEntList;
  if (list.GetCount() < 2) return;
  std::unordered_map<const CGeEnt2d*, const COffsetCorner*> byNext;
  byNext.reserve((size_t)points.GetCount());
  POSITION ppos = points.GetHeadPosition();
  while (ppos != nullptr) {
    const COffsetCorner* c = points.GetNext(ppos);
    byNext[c->m_pNext] = c;
  }
  auto cornerPoint = [&](CGeEnt2d* a, CGeEnt2d* b) -> const AcGePoint2d* {
    auto it = byNext.find(b);
    return (it != byNext.end() && it->second->m_pPrev == a) ? &it->second->m_pt : nullptr;
  };
  POSITION apos = angles.GetHeadPosition();
  auto nextAngle = [&]() { return apos != nullptr ? angles.GetNext(apos) : 0.0; };

  CGeEnt2dList added;
  auto close = [&](CGeEnt2d* a, CGeEnt2d* b, POSITION bpos) {
    ListTrim(a, b, added, cornerPoint(a, b), nextAngle());
    const int k = added.GetCount();
    if (bpos != nullptr) {
      InsertEntList(list, added, bpos);
    } else {
      MoveEntList(added, list);
    }
    if (k > 0) {
      a->m_nInsertedAfter += k;
      b->m_nInsertedBefore += k;
    }
  };
  CGeEnt2d* first = list.GetHead();
  POSITION pos = list.GetHeadPosition();
  CGeEnt2d* a = list.GetNext(pos);
  while (pos != nullptr) {
    POSITION bpos = pos;
    CGeEnt2d* b = list.GetNext(pos);
    close(a, b, bpos);
    a = b;
  }
  if (m_bClosed) close(a, first, nullptr);
}

void COffsetEx::ListTrim(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added, const AcGePoint2d* corner,
                         double angle) {
  if (a == nullptr || b == nullptr) return;
  if (!(IsLine(a) || IsArc(a)) || !(IsLine(b) || IsArc(b))) return;  // a circle: left open
  if (angle < m_doSharpAngle) {
    NormalCorner(a, b, added);
    return;
  }
  if (m_bPairMode) {
    PairCorner(a, b, added, IsArc(a), IsArc(b));
    return;
  }
  AcGePoint2d c;
  if (corner != nullptr) {
    c = *corner;
  } else {
    CornerPointOf(a, b, c);
  }
  SharpCorner(a, b, added, c, m_doDistance, IsArc(a), IsArc(b));
}

void COffsetEx::NormalCorner(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  if (Judge_Contiguous(a, b)) {
    CloseTouchingCorner(a, b);
    return;
  }
  if (IsLine(a) && IsLine(b)) ListTrim_Normal_LineLine(a, b, added);
  if (IsLine(a) && IsArc(b)) ListTrim_Normal_LineArc(a, b, added);
  if (IsArc(a) && IsLine(b)) ListTrim_Normal_ArcLine(a, b, added);
  if (IsArc(a) && IsArc(b)) ListTrim_Normal_ArcArc(a, b, added);
}

void COffsetEx::ListTrim_Normal_LineLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  if (Judge_Contiguous(a, b)) return;
  AcGePoint2d p;
  int r = Intersection_LineSegLineSeg(p, a, b);
  if (r == 1) {
    TrimBoth(a, b, p);
    return;
  }
  if (r != 0) return;  // overlapping pieces of one line
  if (Intersection_LineLine_Ent(p, a, b) == 1) {
    TrimBoth(a, b, p);
    return;
  }
  AppendLine(added, MakeLine(EntEndPoint(a), EntStartPoint(b), a->m_nID + 1));
}

void COffsetEx::ListTrim_Normal_LineArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  if (Judge_Contiguous(a, b)) return;
  CGeLine2d* la = static_cast<CGeLine2d*>(a);
  AcGePoint2d p1, p2, p;
  // 1. The arc against the segment.
  int n = Intersection_ArcLineSeg(p1, p2, b, a);
  if (n == 1 || n == 2) {
    TrimBoth(a, b, n == 1 ? p1 : NearerTo(EntStartPoint(a), p1, p2));
    return;
  }
  // 2. First attempt: a guide back from the arc's start along its start tangent.
  b->UpdateTangents();
  AcGeVector2d back = -b->m_vecStartTan;
  CGeLine2d* h = MakeLineByDir(EntStartPoint(b), back, kGuideLength, a->m_nID + 1);
  int s = Intersection_LineLine_Ent(p, a, h);
  if (s == 1 && h->IsPtOnEnt(p.x, p.y)) {
    a->ResetEndPt(p.x, p.y);
    h->ResetEndPt(p.x, p.y);
    h->Reverse();
    added.AddTail(h);
    return;
  }
  if (s == GE_INTERSECT_SAME_CARRIER) la->m_dLength = la->m_ptStart.distanceTo(EntStartPoint(b));
  delete h;
  // 3. Second attempt: the arc against the line's carrier.
  n = Intersection_ArcLine(p1, p2, b, a);
  if (n == 1 || n == 2) {
    TrimBoth(a, b, n == 1 ? p1 : NearerTo(EntEndPoint(a), p1, p2));
    return;
  }
  h = MakeLineByDir(EntStartPoint(b), back, kGuideLength, a->m_nID + 1);
  s = Intersection_LineLine_Ent(p, a, h);
  if (s == 1) {
    a->ResetEndPt(p.x, p.y);
    h->ResetEndPt(p.x, p.y);
    h->Reverse();
    added.AddTail(h);
    return;
  }
  delete h;
  AppendLine(added, MakeLine(EntEndPoint(a), EntStartPoint(b), a->m_nID + 1));
}

void COffsetEx::ListTrim_Normal_ArcLine(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  if (Judge_Contiguous(a, b)) return;
  CGeLine2d* lb = static_cast<CGeLine2d*>(b);
  AcGePoint2d p1, p2, p;
  // 1. The arc against the segment.
  int n = Intersection_ArcLineSeg(p1, p2, a, b);
  if (n == 1 || n == 2) {
    TrimBoth(a, b, n == 1 ? p1 : NearerTo(EntEndPoint(a), p1, p2));
    return;
  }
  // 2. First attempt: a guide on from the arc's end along its end tangent.
  a->UpdateTangents();
  const AcGeVector2d on = a->m_vecEndTan;
  CGeLine2d* h = MakeLineByDir(EntEndPoint(a), on, kGuideLength, a->m_nID + 1);
  int s = Intersection_LineLine_Ent(p, b, h);
  if (s == 1 && h->IsPtOnEnt(p.x, p.y)) {
    h->ResetEndPt(p.x, p.y);
    b->ResetStartPt(p.x, p.y);
    added.AddTail(h);
    return;
  }
  if (s == GE_INTERSECT_SAME_CARRIER) {
    const AcGePoint2d ae = EntEndPoint(a), be = EntEndPoint(b);
    lb->m_ptStart = ae;
    lb->m_dLength = ae.distanceTo(be);
  }
  delete h;
  // 3. Second attempt: the arc against the line's carrier.
  n = Intersection_ArcLine(p1, p2, a, b);
  if (n == 1 || n == 2) {
    TrimBoth(a, b, n == 1 ? p1 : NearerTo(EntEndPoint(a), p1, p2));
    return;
  }
  h = MakeLineByDir(EntEndPoint(a), on, kGuideLength, a->m_nID + 1);
  s = Intersection_LineLine_Ent(p, b, h);
  if (s == 1) {
    h->ResetEndPt(p.x, p.y);
    b->ResetStartPt(p.x, p.y);
    added.AddTail(h);
    return;
  }
  delete h;
  AppendLine(added, MakeLine(EntEndPoint(a), EntStartPoint(b), b->m_nID + 1));
}

void COffsetEx::ListTrim_Normal_ArcArc(CGeEnt2d* a, CGeEnt2d* b, CGeEnt2dList& added) {
  if (Judge_Contiguous(a, b)) return;
  AcGePoint2d p1, p2, p;
  int n = Intersection_ArcArc(p1, p2, a, b);
  if (n == 1 || n == 2) {
    TrimBoth(a, b, n == 1 ? p1 : NearerTo(EntEndPoint(a), p1, p2));
    return;
  }
  if (n != 0) return;  // one circle: left open
  a->UpdateTangents();
  b->UpdateTangents();
  CGeLine2d* h1 = MakeLineByDir(EntEndPoint(a), a->m_vecEndTan, kGuideLength, a->m_nID + 1);
  CGeLine2d* h2 = MakeLineByDir(EntStartPoint(b), -b->m_vecStartTan, kGuideLength, a->m_nID + 2);
  if (Intersection_LineLine_Ent(p, h1, h2) == 1) {
    h1->ResetEndPt(p.x, p.y);
    h2->ResetEndPt(p.x, p.y);
    h2->Reverse();
    added.AddTail(h1);
    added.AddTail(h2);
    return;
  }
  delete h1;
  delete h2;
  AppendLine(added, MakeLine(EntEndPoint(a), EntStartPoint(b), a->m_nID + 1));
}

void COffsetEx::ListTrim_Neighbours(POSITION pos) {
  CGeEnt2dList& list = *m_pEntList;
  if (pos == nullptr || list.GetCount() < 3) return;
  POSITION ppos = PrevWrap(pos), npos = NextWrap(pos);
  if (ppos == nullptr || npos == nullptr) return;
  CGeEnt2d* prev = list.GetAt(ppos);
  CGeEnt2d* next = list.GetAt(npos);
  CGeEnt2dList added;
  ListTrim(prev, next, added, nullptr, CornerAngle(prev, next));
  InsertEntList(list, added, npos);
}

bool COffsetEx::IsDetachedLine(POSITION pos) {
  CGeEnt2dList& list = *m_pEntList;
  if (pos == nullptr || list.GetCount() < 3) return false;
  POSITION ppos = PrevWrap(pos), npos = NextWrap(pos);
  if (ppos == nullptr || npos == nullptr) return false;
  CGeEnt2d* e = list.GetAt(pos);
  const bool touchStart = EntEndPoint(list.GetAt(ppos)).distanceTo(EntStartPoint(e)) <= kTouchTol;
  const bool touchEnd = EntEndPoint(e).distanceTo(EntStartPoint(list.GetAt(npos))) <= kTouchTol;
  return !(touchStart && touchEnd);
}

void COffsetEx::FixInvertedLines() {
  CGeEnt2dList& list = *m_pEntList;
  if (list.IsEmpty()) return;
  auto turnBack = [](CGeEnt2d* e) {
    CGeLine2d* l = static_cast<CGeLine2d*>(e);
    l->m_dLength = std::fabs(l->m_dLength);
    l->UpdateTangents();
    l->m_bError = 0;
  };
  const uint8_t r = list.GetHead()->m_bError;
  bool mixed = false;
  POSITION pos = list.GetHeadPosition();
  list.GetNext(pos);
  while (pos != nullptr && !mixed) {
    CGeEnt2d* e = list.GetNext(pos);
    mixed = IsLine(e) && e->m_bError != r;
  }
  if (!mixed) {
    if (r != 1) return;
    pos = list.GetHeadPosition();
    while (pos != nullptr) {
      CGeEnt2d* e = list.GetNext(pos);
      if (IsLine(e)) turnBack(e);
    }
    m_bLinesReversed = 1;
    return;
  }
  pos = list.GetHeadPosition();
  while (pos != nullptr) {
    POSITION cur = pos;
    CGeEnt2d* e = list.GetNext(pos);
    if (!IsLine(e) || e->m_bError != 1) continue;
    if (IsDetachedLine(cur)) {
      ListTrim_Neighbours(cur);
      pos = cur;
      list.GetNext(pos);
      list.RemoveAt(cur);
      delete e;
      continue;
    }
    const bool atEnd = cur == list.GetHeadPosition() || cur == list.GetTailPosition();
    if (!m_bClosed && atEnd) continue;
    turnBack(e);
  }
}

void COffsetEx::TransAssisToNormal_Before(CGeEnt2dList* list, POSITION pos, int count, int base) {
  if (list == nullptr || pos == nullptr || count == 0) return;
  CGeEnt2d* q = list->GetAt(pos);
  if (q->m_nInsertedBefore < count) {
    AfxMessageBox("COffsetEx::TransAssisToNormal_Before(...), 转换数量大于辅助图元数量！", MB_OK);
  }
  POSITION back = pos;
  list->GetPrev(back);
  for (int i = 1; i <= count && back != nullptr; ++i) {
    CGeEnt2d* e = list->GetPrev(back);
    if (e->m_nID % 100 == 0) break;
    e->m_bNoCrossCheck = 0;
    e->m_nID = q->m_nID - base * 100 - i * 100;
  }
}
