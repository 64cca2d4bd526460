// COffsetEx: the offset of single elements and the passes that take elements out of the contour
// and put them back (point elements, failed and collapsed elements, the merged first line).
#include <cmath>

#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/offset/OffsetEx.h"

using kesgeo::kPi;
using kesgeo::kTwoPi;

namespace {
// A distance up to this counts as no move: the element stays untouched and the call still reports
// success.
constexpr double kNoMove = 0.0001;

bool IsBaseId(const CGeEnt2d* e) { return e->m_nID % 100 == 0; }

// The right-hand normal of a direction, (Dy, -Dx).
AcGeVector2d RightOf(const AcGeVector2d& d) { return AcGeVector2d(d.y, -d.x); }
}  // namespace

bool Offset_Line(CGeEnt2d* line, double d, int side) {
  CGeLine2d* l = dynamic_cast<CGeLine2d*>(line);
  if (l == nullptr) return false;
  if (std::fabs(d) <= kNoMove || side == 0) return true;
  l->m_dA = l->m_dB = l->m_dC = 0.0;
  // Moving the start is enough, because direction and length are kept. With direction (1,0), d 0.2
  // and side 1 the normal is (0,-1), so the line drops by 0.2.
  if (side == 1) l->m_ptStart += RightOf(l->m_vecDir) * d;
  if (side == -1) l->m_ptStart -= RightOf(l->m_vecDir) * d;
  return true;
}

bool Offset_LineTwoEnds(CGeEnt2d* line, double dStart, int sideStart, double dEnd, int sideEnd) {
  CGeLine2d* l = dynamic_cast<CGeLine2d*>(line);
  if (l == nullptr) return false;
  if ((std::fabs(dStart) <= kNoMove && std::fabs(dEnd) <= kNoMove) || (sideStart == 0 && sideEnd == 0)) return true;
  double ex, ey;
  // The old end is read before any field changes, and both ends are shifted along the normal of
  // the old direction.
  l->GetEndPoint(ex, ey);
  const AcGeVector2d n = RightOf(l->m_vecDir);
  // The side serves as the sign of the shift, so side 0 leaves that end where it is.
  AcGePoint2d s = l->m_ptStart + n * (sideStart * dStart);
  AcGePoint2d e = AcGePoint2d(ex, ey) + n * (sideEnd * dEnd);
  l->m_dA = l->m_dB = l->m_dC = 0.0;
  l->m_ptStart = s;
  // Unequal shifts tilt the line, so length and direction are taken anew: (0,0)-(10,0) with 0 and
  // 1 to side 1 ends at (10,-1), length about 10.05.
  AcGeVector2d v = e - s;
  double len = v.length();
  l->m_dLength = len;
  // Two ends shifted onto one point keep the old direction with length 0.
  if (len > 0.0) l->m_vecDir = v / len;
  l->m_vecStartTan = l->m_vecDir;
  l->m_vecEndTan = l->m_vecDir;
  return true;
}

// A false result makes OffsetAll collapse the element and mark it failed; a distance too small to
// matter is a success.
bool COffsetEx::Offset_Arc(CGeEnt2d* arc, double d, int side) {
  // 1. Nothing or nothing to do.
  if (arc == nullptr) return false;
  if (std::fabs(d) <= kNoMove || side == 0) return true;
  // A circle grows by d to side +1 and shrinks to side -1; no corner next to it is trimmed.
  if (CGeCircle2d* c = dynamic_cast<CGeCircle2d*>(arc)) {
    double r = c->m_dRadius + (side == 1 ? d : side == -1 ? -d : 0.0);
    if (!m_bSmallArcAsCorner && std::fabs(r) <= m_doThreshold_Delete) return false;
    // A circle shrunk past its centre comes out on the other side: radius 1 shrunk by 3 gives 2.
    c->m_dRadius = std::fabs(r);
    return true;
  }
  CGeArc2d* a = dynamic_cast<CGeArc2d*>(arc);
  if (a == nullptr) return false;
  // 2. Small arcs (or every arc) moved as a corner.
  if (m_bSmallArcAsCorner == 1) {
    if (m_bAllArcsAsCorner == 1 || a->m_dRadius <= m_doSmallArcRadius) {
      Offset_ArcAsCorner(a, d, side);
      return true;
    }
  } else if (a->m_dRadius <= m_doThreshold_Delete) {
    // 3. Too small to offset.
    return false;
  }
  // 4. The new radius.
  double r = a->m_dRadius;
  // Side 1 widens an arc with m_bDir set and narrows one without: radius 2 and d 0.5 give 2.5 or
  // 1.5.
  if (a->m_bDir) {
    if (side == 1) r += d;
    if (side == -1) r -= d;
  } else {
    if (side == -1) r += d;
    if (side == 1) r -= d;
  }
  if (!m_bSmallArcAsCorner && std::fabs(r) <= m_doThreshold_Delete) return false;
  // 5. A radius through zero turns the arc through its centre.
  if (r >= 0.0) {
    a->m_dRadius = r;
  } else {
    // A negative radius at some angle names the same point as the positive radius half a turn
    // further. Radius 1 reduced by 3 becomes 2, with both angles raised by pi.
    m_bArcFlipped = 1;
    a->m_dRadius = -r;
    a->m_dAngle1 += kPi;
    a->m_dAngle2 += kPi;
    // Both angles drop together, so the sweep is unchanged.
    if (a->m_dAngle1 > kTwoPi) {
      a->m_dAngle1 -= kTwoPi;
      a->m_dAngle2 -= kTwoPi;
    }
  }
  return true;
}

// The arc keeps its size and its centre goes where the offset corner lies.
bool COffsetEx::Offset_ArcAsCorner(CGeEnt2d* arc, double d, int side) {
  CGeArc2d* a = dynamic_cast<CGeArc2d*>(arc);
  if (a == nullptr) return false;
  m_bArcMoved = 1;
  a->UpdateTangents();
  double s = a->m_dAngle2 - a->m_dAngle1;
  if (s < 0.0) s += kTwoPi;
  if (s > kTwoPi) s -= kTwoPi;
  const bool towardsMiddle = (a->m_bDir && side != -1) || (!a->m_bDir && side == -1);
  // At half a turn cos(s / 2) is zero and the division below would blow up, so that case slides
  // the centre along a tangent instead.
  if (std::fabs(s - kPi) > 0.0001) {
    const double mid = (a->m_dAngle1 + a->m_dAngle2) / 2;
    const AcGeVector2d u(std::cos(mid), std::sin(mid));
    // This is the distance from a corner to its offset corner along the bisector: a quarter-turn
    // arc with d 1 moves by 1 / cos(45 degrees), about 1.414.
    const double k = std::fabs(d) / std::cos(s / 2);
    a->m_ptCenter += u * (towardsMiddle ? k : -k);
  } else {
    a->m_ptCenter += (towardsMiddle ? a->m_vecStartTan : a->m_vecEndTan) * d;
  }
  return true;
}

// The size becomes 0.0001 rather than zero, and a line's direction and an arc's angles are left
// alone, so the element remains as a tiny placeholder.
void COffsetEx::CollapseToPoint(CGeEnt2d* e, double x, double y) {
  if (CGeLine2d* l = dynamic_cast<CGeLine2d*>(e)) {
    l->m_ptStart.set(x, y);
    l->m_dLength = 0.0001;
  } else if (CGeArc2d* a = dynamic_cast<CGeArc2d*>(e)) {
    a->m_ptCenter.set(x, y);
    a->m_dRadius = 0.0001;
  }
}

// Unlike CollapseToPoint this leaves length and radius alone; RestorePoints uses it for point
// elements.
void COffsetEx::MoveToPoint(double x, double y, CGeEnt2d* e) {
  if (CGeLine2d* l = dynamic_cast<CGeLine2d*>(e)) {
    l->m_ptStart.set(x, y);
  } else if (CGeArc2d* a = dynamic_cast<CGeArc2d*>(e)) {
    a->m_ptCenter.set(x, y);
    a->m_dAngle1 = 0.0;
  }
}

// Pair mode walks elements and nodes in step, which is why Offset compares their counts and sets
// the point elements aside first.
void COffsetEx::OffsetAll() {
  POSITION pos = m_pEntList->GetHeadPosition();
  if (!m_bPairMode) {
    while (pos != nullptr) {
      CGeEnt2d* e = m_pEntList->GetNext(pos);
      if (e->m_nType == GE_KIND_LINE) {
        Offset_Line(e, m_doDistance, m_nSide);
      } else if (!Offset_Arc(e, m_doDistance, m_nSide)) {
        // The origin is just a parking place: SetAsideFailed takes the element out next, and
        // RestoreFailed gives it its real position.
        CollapseToPoint(e, 0.0, 0.0);
        e->m_bOffsetFailed = 1;
      }
    }
    return;
  }
  POSITION npos = m_pNodeList->GetHeadPosition();
  while (pos != nullptr && npos != nullptr) {
    CGeEnt2d* e = m_pEntList->GetNext(pos);
    COffsetNode* n = m_pNodeList->GetNext(npos);
    if (e->m_nType == GE_KIND_LINE) {
      Offset_LineTwoEnds(e, n->m_dStartOffset, n->m_nStartSide, n->m_dEndOffset, n->m_nEndSide);
      continue;
    }
    // An arc can take just one distance. Ends within 0.001 are averaged, 0.2000 and 0.2004 giving
    // 0.2002; otherwise the start's distance wins, as its side does in both cases.
    double d = std::fabs(n->m_dStartOffset - n->m_dEndOffset) <= 0.001 ? (n->m_dStartOffset + n->m_dEndOffset) / 2
                                                                       : n->m_dStartOffset;
    if (!Offset_Arc(e, d, n->m_nStartSide)) {
      CollapseToPoint(e, 0.0, 0.0);
      e->m_bOffsetFailed = 1;
    }
  }
}

// Each remaining element records how many points stood directly before it: point, point, line,
// point, arc stores 2 on the line and 1 on the arc. Points after the last element have no such
// record and are left for the end of RestorePoints.
void COffsetEx::SetAsidePoints(CGeEnt2dList& points) {
  int removed = 0;
  POSITION pos = m_pEntList->GetHeadPosition();
  while (pos != nullptr) {
    POSITION cur = pos;
    CGeEnt2d* e = m_pEntList->GetNext(pos);
    if (e->m_bIsPoint) {
      m_pEntList->RemoveAt(cur);
      points.AddTail(e);
      ++removed;
    } else {
      e->m_nSyncPtBefore = removed;
      removed = 0;
    }
  }
}

// Takes points from the head in the order SetAsidePoints stored them, so neither the queue nor the
// counts may be reordered in between.
void COffsetEx::RestorePoints(CGeEnt2dList& points) {
  if (points.IsEmpty()) return;
  CGeEnt2dList& list = *m_pEntList;
  POSITION pos = list.GetHeadPosition();
  while (pos != nullptr) {
    POSITION cur = pos;
    CGeEnt2d* e = list.GetNext(pos);
    const int a = e->m_nSyncPtBefore;
    if (a <= 0) continue;
    double x, y;
    e->GetStartPoint(x, y);
    CGeEnt2dList take;
    MoveHeadEnts(points, take, a);
    const int k = take.GetCount();
    if (k == 0) continue;
    // The corner elements directly in front of e stand in for point elements.
    int b = 0;
    // GetPrev returns the element and steps back, so the loop counts inserted elements until it
    // meets a base element or the head.
    POSITION back = cur;
    list.GetPrev(back);
    while (back != nullptr && !IsBaseId(list.GetPrev(back))) ++b;
    // With three points and two corner elements, two points are deleted, their places go to the
    // corner elements, and one point is inserted. With one point and two corner elements nothing
    // is left to insert.
    const int used = b >= k ? k : b;
    for (int i = 0; i < used; ++i) delete take.RemoveHead();
    if (used > 0) TransAssisToNormal_Before(&list, cur, used, b >= k ? 0 : k - b);
    while (!take.IsEmpty()) {
      CGeEnt2d* p = take.RemoveHead();
      MoveToPoint(x, y, p);
      list.InsertBefore(cur, p);
    }
  }
  // Point elements that stood after the last element.
  if (points.IsEmpty()) return;
  // With no element left there is no corner to move to, so the points go back as they are.
  if (list.IsEmpty()) {
    MoveEntList(points, list);
    return;
  }
  CGeEnt2d* last = list.GetTail();
  double x, y;
  last->GetEndPoint(x, y);
  const int32_t id = last->m_nID;
  for (int j = 1; !points.IsEmpty(); ++j) {
    CGeEnt2d* p = points.RemoveHead();
    // Steps of 100 keep the ids in the base series: after 400 come 500 and 600.
    p->m_nID = id + 100 * j;
    MoveToPoint(x, y, p);
    list.AddTail(p);
  }
}

// Only base elements taken out count towards m_nFailedBefore: they are the ones put back, so an
// inserted element deleted here cannot pull a failed element in front of the wrong neighbour.
void COffsetEx::SetAsideFailed(CGeEnt2dList& failed) {
  int removed = 0;
  POSITION pos = m_pEntList->GetHeadPosition();
  while (pos != nullptr) {
    POSITION cur = pos;
    CGeEnt2d* e = m_pEntList->GetNext(pos);
    // Runs before the corner angles are collected, so that trimming joins the surviving neighbours
    // directly. Base elements pass to the failed list, which then owns them.
    if (e->m_bOffsetFailed == 1 || e->m_bCollapsed == 1 || !IsBaseId(e)) {
      m_pEntList->RemoveAt(cur);
      if (IsBaseId(e)) {
        failed.AddTail(e);
        ++removed;
      } else {
        delete e;
      }
    } else {
      e->m_nFailedBefore = removed;
      removed = 0;
    }
  }
}

void COffsetEx::RestoreFailed(CGeEnt2dList& failed) {
  if (failed.IsEmpty()) return;
  CGeEnt2dList& list = *m_pEntList;
  POSITION pos = list.GetHeadPosition();
  while (pos != nullptr && !failed.IsEmpty()) {
    POSITION cur = pos;
    CGeEnt2d* e = list.GetNext(pos);
    const int n = e->m_nFailedBefore;
    if (n <= 0) continue;
    // The start is read after trimming, so the placeholders sit on the finished corner.
    double x, y;
    e->GetStartPoint(x, y);
    for (int i = 0; i < n && !failed.IsEmpty(); ++i) {
      CGeEnt2d* f = failed.RemoveHead();
      CollapseToPoint(f, x, y);
      list.InsertBefore(cur, f);
    }
  }
  if (failed.IsEmpty()) return;
  // What is left over goes to the end of the last element, or to the origin when the contour is
  // empty.
  double x = 0.0, y = 0.0;
  if (!list.IsEmpty()) list.GetTail()->GetEndPoint(x, y);
  while (!failed.IsEmpty()) {
    CGeEnt2d* f = failed.RemoveHead();
    CollapseToPoint(f, x, y);
    list.AddTail(f);
  }
}

// Must run before the corners are collected, so that the seam inside one straight edge is not
// treated as a corner.
void COffsetEx::MergeFirstLast() {
  CGeEnt2dList& list = *m_pEntList;
  if (list.GetCount() < 2) return;
  CGeEnt2d* first = list.GetHead();
  CGeEnt2d* last = list.GetTail();
  if (first->m_nType != GE_KIND_LINE || last->m_nType != GE_KIND_LINE) return;
  if (!Judge_LinesContinue(last, first)) return;
  m_bMerged = 1;
  // The share of the merged line that came from the last element: lengths 3 and 7 give 0.3.
  m_doMergeRatio = last->GetLength() / (first->GetLength() + last->GetLength());
  m_nMergedID = last->m_nID;
  double x, y;
  first->GetStartPoint(x, y);
  // The old start is saved before ResetStartPt stretches the first line back over the last one.
  m_ptMergeStart.set(x, y);
  last->GetStartPoint(x, y);
  first->ResetStartPt(x, y);
  list.RemoveTail();
  delete last;
}

void COffsetEx::SplitFirst() {
  CGeEnt2dList& list = *m_pEntList;
  if (!m_bClosed || list.IsEmpty() || !m_bMerged || m_doMergeRatio < 0.0001) return;
  CGeLine2d* first = dynamic_cast<CGeLine2d*>(list.GetHead());
  if (first == nullptr) return;
  CGeLine2d* c = static_cast<CGeLine2d*>(first->Clone());
  c->m_nID = m_nMergedID;
  double ex, ey;
  first->GetEndPoint(ex, ey);
  const AcGePoint2d s = first->m_ptStart, e(ex, ey);
  // The old start shifted as Offset_Line shifts a start point.
  AcGePoint2d p = m_ptMergeStart;
  // Mirrors the conditions under which Offset_Line moves a line, so the saved start is shifted
  // exactly when the line was.
  const bool shifted = !(std::fabs(m_doDistance) <= kNoMove || m_nSide == 0) && (m_nSide == 1 || m_nSide == -1);
  if (shifted) p += RightOf(first->m_vecDir) * (m_nSide == 1 ? m_doDistance : -m_doDistance);
  // If the shifted start still lies on the trimmed line, the split falls there: the clone gets the
  // part before it, the first line the rest.
  if (!shifted || first->IsPtOnEnt(p.x, p.y)) {
    first->m_ptStart = p;
    first->m_dLength = (e - p).length();
    c->m_ptStart = s;
    c->m_dLength = (p - s).length();
  } else {
    // Trimming may have cut the old start away, so the line is divided by the saved ratio: length
    // 10 and ratio 0.3 give the clone 3. The clone's length is taken before the first line is
    // shortened.
    c->m_dLength = first->m_dLength * m_doMergeRatio;
    const AcGePoint2d q = s + (e - s) * m_doMergeRatio;
    first->ResetStartPt(q.x, q.y);
  }
  // The clone carries the merged element's id and returns to the tail, where that element stood.
  list.AddTail(c);
}

void COffsetEx::NormaliseArcAngles() {
  POSITION pos = m_pEntList->GetHeadPosition();
  while (pos != nullptr) {
    CGeArc2d* a = dynamic_cast<CGeArc2d*>(m_pEntList->GetNext(pos));
    if (a == nullptr) continue;
    // Without m_bDir the first angle must not exceed the second: 270 and 90 degrees become -90 and
    // 90.
    if (!a->m_bDir && a->m_dAngle1 > a->m_dAngle2) a->m_dAngle1 -= kTwoPi;
    // A difference of a full turn or more loses one turn, so 30 and 400 degrees become 30 and 40.
    if (a->m_dAngle2 - a->m_dAngle1 >= kTwoPi) a->m_dAngle2 -= kTwoPi;
  }
}
