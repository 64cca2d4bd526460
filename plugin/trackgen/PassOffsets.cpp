// Per-pass offset contours: offset validation, element-wise offset copies, the zoom offset, the
// corner sweeps over all pass lists, the closing corner, the main-to-tab junction and the trim of
// the one-time tab cut.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/path/OpenPassEnds.h"
#include "common/path/WirePathFit.h"
#include "platform/win/win32.h"
#include "plugin/curvetools/CurrentLayer.h"
#include "plugin/trackgen/CornerParts.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;


int CAcDbPathHelper3::Calc_PassOffsets() {
  m_nTimesValid = -1;
  int n = m_nTimes;
  if (n < 0 || n > 6) return 0;
  // Every pass must lie strictly closer to the contour than the one before it.
  for (int i = 0; i <= n; ++i) {
    if (std::fabs(m_oTrackParam[i].m_doOffset) < 0.002) n = i;
    if (i > 0 && std::fabs(m_oTrackParam[i - 1].m_doOffset) <= std::fabs(m_oTrackParam[i].m_doOffset)) {
      n = i - 1;
      break;
    }
  }
  // ... and by at least 0.002.
  for (int i = 1; i <= n; ++i) {
    if (std::fabs(m_oTrackParam[i - 1].m_doOffset) - std::fabs(m_oTrackParam[i].m_doOffset) < 0.002) {
      n = i - 1;
      break;
    }
  }
  m_nTimes = n;
  m_nTimesValid = n;
  int side = OffsetSide();
  for (int i = 0; i <= n; ++i) {
    double d = std::fabs(m_oTrackParam[i].m_doOffset);
    if (m_nOffsetType == 0) {
      AppendEntClones(m_listEnt_Main, m_listPass[0]);
      AppendEntClones(m_listEnt_TaiJie, m_listPassTaiJie[0]);
      return 0;
    }
    if (side == 0) return 0;
    OffsetEntListCopy(d, side, m_listEnt_Main, m_listPass[i]);
    OffsetEntListCopy(d, side, m_listEnt_TaiJie, m_listPassTaiJie[i]);
  }
  if (m_bTaiJieOneTime) OffsetEntListCopy(m_doOffsetOfTaiJie + m_doOffset, side, m_listEnt_TaiJie, m_listTaiJieOnce);
  return 1;
}

namespace {
// The radius an arc keeps when its offset shrinks it to a point.
constexpr double kPointArcRadius = 0.0005;
constexpr double kTwoPiOffsets = 6.283185307179586;

// The last and the first element of the list not marked degenerate; null when there is none.
POSITION LastKept(CGeEnt2dList& list) {
  for (POSITION pos = list.GetTailPosition(); pos;) {
    POSITION cur = pos;
    if (!list.GetPrev(pos)->m_bError) return cur;
  }
  return nullptr;
}
POSITION FirstKept(CGeEnt2dList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    if (!list.GetNext(pos)->m_bError) return cur;
  }
  return nullptr;
}

// Whether `last` runs on into `first` as two parts of one element (a closed contour's last and
// first elements where the entry split it): one circle the same way round, or one straight line,
// meeting end to start.
bool SplitByEntry(CGeEnt2d* last, CGeEnt2d* first) {
  if (last->m_nType != first->m_nType || EndPt(last).distanceTo(StartPt(first)) > 1e-9) return false;
  if (last->m_nType == GE_KIND_ARC) {
    const auto* a = static_cast<const CGeArc2d*>(last);
    const auto* b = static_cast<const CGeArc2d*>(first);
    return a->m_ptCenter.distanceTo(b->m_ptCenter) < 1e-9 && std::fabs(a->m_dRadius - b->m_dRadius) < 1e-9 &&
           a->m_bDir == b->m_bDir;
  }
  return last->m_nType == GE_KIND_LINE && (EndTan(last) - StartTan(first)).length() < 1e-9;
}
}  // namespace

int CAcDbPathHelper3::OffsetEntListCopy(double distance, int side, CGeEnt2dList& source, CGeEnt2dList& dest) {
  double d = side * distance;
  double& extra = m_pPath->m_GY_doExtra;
  if (extra > 0.01) extra = 0.01;
  if (extra < -0.01) extra = -0.01;
  for (POSITION pos = source.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    CGeEnt2d* e = source.GetNext(pos);
    CGeEnt2d* copy = e->GetOffsetCopy(d, extra);
    if (copy) {
      dest.AddTail(copy);
      continue;
    }
    if (e->m_nType != GE_KIND_ARC) continue;
    // A concave arc of the compensation's radius (to a micrometre) shrinks to its centre, which the
    // wire still reaches: a dip of that radius is cut to its floor, not passed by.
    CGeArc2d* concave = static_cast<CGeArc2d*>(e);
    const double left = (concave->m_bDir ? concave->m_dRadius + d : concave->m_dRadius - d) + extra;
    if (left > -0.000001) {
      CGeArc2d* point = static_cast<CGeArc2d*>(concave->Clone());
      point->m_dRadius = kPointArcRadius;
      point->UpdateTangents();
      dest.AddTail(point);
      continue;
    }
    if (IsArcGapCorner(source, cur)) {
      // The arc vanished at a corner: the wire turns round its ends where a neighbour meets them
      // at an angle, up to where the circles about its ends meet, not only to where the
      // neighbours' offsets meet.
      AddVanishedArcCorners(source, cur, distance, side, dest);
      continue;
    }
    // The arc vanished between tangent neighbours: its chord stands in for it from now on.
    CGeArc2d* arc = static_cast<CGeArc2d*>(e);
    AcGePoint2d p1(arc->m_ptCenter.x + arc->m_dRadius * std::cos(arc->m_dAngle1),
                   arc->m_ptCenter.y + arc->m_dRadius * std::sin(arc->m_dAngle1));
    AcGePoint2d p2(arc->m_ptCenter.x + arc->m_dRadius * std::cos(arc->m_dAngle2),
                   arc->m_ptCenter.y + arc->m_dRadius * std::sin(arc->m_dAngle2));
    if (p1.distanceTo(p2) < 0.001) {
      source.RemoveAt(cur);
      delete e;
      continue;
    }
    CGeLine2d* chord = arc->m_bDir ? NewLine(p1, p2) : NewLine(p2, p1);
    chord->m_nID = arc->m_nID;
    source.SetAt(cur, chord);
    delete e;
    dest.AddTail(chord->GetOffsetCopy(d, 0.0));
  }
  return 1;
}

void CAcDbPathHelper3::AddVanishedArcCorners(CGeEnt2dList& source, POSITION pos, double d, int side,
                                             CGeEnt2dList& dest) {
  // The neighbours, round the ends of a closed contour's list.
  auto prevOf = [&](POSITION p) {
    source.GetPrev(p);
    return p ? p : (m_bClosed ? source.GetTailPosition() : nullptr);
  };
  auto nextOf = [&](POSITION p) {
    source.GetNext(p);
    return p ? p : (m_bClosed ? source.GetHeadPosition() : nullptr);
  };
  CGeEnt2d* arc = source.GetAt(pos);
  // An arc the entry splits is one arc with the other part: its ends are the two parts' far ends.
  auto sameCircle = [arc](CGeEnt2d* e) {
    if (e == arc || e->m_nType != GE_KIND_ARC) return false;
    const auto* a = static_cast<const CGeArc2d*>(arc);
    const auto* b = static_cast<const CGeArc2d*>(e);
    return a->m_ptCenter.distanceTo(b->m_ptCenter) < 1e-9 && std::fabs(a->m_dRadius - b->m_dRadius) < 1e-9 &&
           a->m_bDir == b->m_bDir;
  };
  POSITION before = prevOf(pos), after = nextOf(pos);
  if (before == nullptr || after == nullptr) return;
  AcGePoint2d e1 = StartPt(arc), e2 = EndPt(arc);
  bool cornerAtStart = true, cornerAtEnd = true;
  if (sameCircle(source.GetAt(before))) {
    e1 = StartPt(source.GetAt(before));
    cornerAtStart = false;  // the other part turns round it
  }
  if (sameCircle(source.GetAt(after))) {
    e2 = EndPt(source.GetAt(after));
    cornerAtEnd = false;
  }
  const double chord = e1.distanceTo(e2);
  if (chord < 1e-9 || chord >= 2 * d) return;
  const AcGeVector2d u = (e2 - e1) / chord;
  // The wire's side of travel: the right for side 1.
  auto wireNormal = [side](const AcGeVector2d& t) { return AcGeVector2d(side * t.y, -side * t.x); };
  const AcGePoint2d mid((e1.x + e2.x) / 2, (e1.y + e2.y) / 2);
  const AcGePoint2d peak = mid + wireNormal(u) * std::sqrt(d * d - chord * chord / 4);
  auto angleTo = [](const AcGePoint2d& c, const AcGePoint2d& p) { return std::atan2(p.y - c.y, p.x - c.x); };
  // An arc of radius d about c from angle `from` to angle `to`, turning the way the wire turns
  // round a corner on its other side.
  auto addArc = [&](const AcGePoint2d& c, double from, double to) {
    const bool ccw = side > 0;
    double sweep = ccw ? to - from : from - to;
    while (sweep < 0) sweep += kTwoPiOffsets;
    while (sweep >= kTwoPiOffsets) sweep -= kTwoPiOffsets;
    if (sweep < 1e-9 || sweep > kTwoPiOffsets / 2) return;
    CGeArc2d* a = new CGeArc2d();
    a->m_nID = arc->m_nID;
    a->m_ptCenter = c;
    a->m_dRadius = d;
    a->m_dAngle1 = ccw ? from : to;
    a->m_dAngle2 = a->m_dAngle1 + sweep;
    a->m_bDir = ccw ? 1 : 0;
    a->UpdateTangents();
    dest.AddTail(a);
  };
  constexpr double kTangent = 1e-4;
  CGeEnt2d* prev = source.GetAt(before);
  CGeEnt2d* next = source.GetAt(after);
  // A neighbour shorter than the compensation may be a piece of the same feature (an arc's end
  // drawn as its chord): its corners are left to the neighbours' offsets. A neighbour the entry
  // splits is as long as its two parts: entered beside the arc, its part there may be short.
  auto wholeLength = [&](POSITION p) {
    double length = source.GetAt(p)->GetLength();
    if (!m_bClosed || source.GetCount() < 3) return length;
    POSITION head = source.GetHeadPosition(), tail = source.GetTailPosition();
    if (p != head && p != tail) return length;
    CGeEnt2d* other = source.GetAt(p == head ? tail : head);
    if (SplitByEntry(source.GetAt(tail), source.GetAt(head))) length += other->GetLength();
    return length;
  };
  if ((cornerAtStart && wholeLength(before) < d) || (cornerAtEnd && wholeLength(after) < d)) return;
  if (cornerAtStart && (EndTan(prev) - StartTan(arc)).length() > kTangent)
    addArc(e1, angleTo(e1, e1 + wireNormal(EndTan(prev)) * d), angleTo(e1, peak));
  if (cornerAtEnd && (StartTan(next) - EndTan(arc)).length() > kTangent)
    addArc(e2, angleTo(e2, peak), angleTo(e2, e2 + wireNormal(StartTan(next)) * d));
}

int CAcDbPathHelper3::IsArcGapCorner(CGeEnt2dList& source, POSITION pos) {
  POSITION before = pos, after = pos;
  source.GetPrev(before);
  source.GetNext(after);
  if (before == nullptr || after == nullptr) return 1;
  AcGeVector2d v = (StartTan(source.GetAt(after)) - EndTan(source.GetAt(before))) * 0.1;
  return v.length() > 0.0001 ? 1 : 0;
}

int CAcDbPathHelper3::Calc_ZoomOffset() {
  int side = OffsetSide();
  if (side == 0) return 0;
  double d = std::fabs(m_doZoomOffset);
  if (m_doZoomOffset < 0) side = -side;
  // A closed contour stays closed: its closing corner is solved as the passes solve theirs.
  const bool closed = EntListIsClosed(m_listEnt);
  CGeEnt2dList local;
  OffsetEntListCopy(d, side, m_listEnt, local);
  Calc_ListCorners(d, side, local);
  Add_CornerLinks(local);
  if (closed && local.GetCount() >= 2) SolvePairAndLink(local, local.GetTailPosition(), local, local.GetHeadPosition(), d, side);
  Remove_MarkedEnts(local);
  FreeList(m_listEnt);
  MoveEntList(local, m_listEnt);
  // The offset contour is drawn on the helper layer from now on; the previous layer stays off.
  SetCurLayer_BrennicHelper();
  for (POSITION p = m_listEnt.GetHeadPosition(); p;) m_listEnt.GetNext(p)->DumpToDebugger();
  return 1;
}

int CAcDbPathHelper3::Calc_PassCorners() {
  int side = OffsetSide();
  if (side == 0) return 0;
  for (int i = 0; i < kPasses; ++i) {
    double d = std::fabs(m_oTrackParam[i].m_doOffset);
    Calc_ListCorners(d, side, m_listPass[i]);
    Calc_ListCorners(d, side, m_listPassTaiJie[i]);
  }
  if (m_bTaiJieOneTime)
    Calc_ListCorners(std::fabs(m_doOffset) + std::fabs(m_doOffsetOfTaiJie), side, m_listTaiJieOnce);
  return 1;
}

void CAcDbPathHelper3::Calc_PassCornerLinks() {
  for (int i = 0; i < kPasses; ++i) {
    Add_CornerLinks(m_listPass[i]);
    Add_CornerLinks(m_listPassTaiJie[i]);
  }
  Add_CornerLinks(m_listTaiJieOnce);
}

namespace {

// The point of the element nearest p: on a line its foot, on an arc the nearer end.
AcGePoint2d NearestOnElement(CGeEnt2d* e, const AcGePoint2d& p) {
  const AcGePoint2d s = StartPt(e), t = EndPt(e);
  if (e->m_nType != GE_KIND_LINE) return s.distanceTo(p) <= t.distanceTo(p) ? s : t;
  const double vx = t.x - s.x, vy = t.y - s.y, l2 = vx * vx + vy * vy;
  const double u = l2 > 0 ? std::clamp(((p.x - s.x) * vx + (p.y - s.y) * vy) / l2, 0.0, 1.0) : 0.0;
  return AcGePoint2d(s.x + u * vx, s.y + u * vy);
}

// Whether the pass, its marked elements removed, comes round to its start: its ends stand as far
// apart as the offsets of a slot's walls pass each other, and within the rounding of a slot that
// fits the wire's path (common/path/WirePathFit.h) it is cut down its middle, in and out. A slot
// narrower than that the wire cannot enter, and the pass goes across its mouth.
bool ClosesWithoutMarked(CGeEnt2dList& list) {
  CGeEnt2dList trial;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    CGeEnt2d* copy = e->Clone();
    copy->m_bError = e->m_bError;  // a clone starts unmarked
    trial.AddTail(copy);
  }
  CAcDbPathHelper3::Remove_MarkedEnts(trial);
  const bool closes = !trial.IsEmpty() && EndPt(trial.GetTail()).distanceTo(StartPt(trial.GetHead())) <= passclear::kWirePathFit;
  FreeList_Ent(trial);
  return closes;
}

}  // namespace

// The marked elements of a closed pass go as those inside the list do, their neighbours joined
// (or the pass cut across to the nearest elements that join): a pass whose ends are marked
// (an entry inside a slot narrower than the wire's path, whose walls' offsets pass each other)
// is turned to start between two elements that stay, cleared, and turned back to start at its
// point nearest the entry. A pass that comes round when its marked ends are just dropped is left
// as it was.
void CAcDbPathHelper3::Remove_MarkedEntsRound(CGeEnt2dList& list, const AcGePoint2d& entry,
                                              const std::vector<passclear::Piece>* drawn, double d) {
  if (list.GetCount() < 3 || (!list.GetHead()->m_bError && !list.GetTail()->m_bError) || ClosesWithoutMarked(list)) {
    Remove_MarkedEnts(list);
    return;
  }
  // Turn: an element that stays after one that stays leads, looked for from halfway round, so
  // that the marked ends lie amid the turned list with room on both sides of them: their removal
  // may have to cut across elements that stay, before them and after them (a wall of a slot
  // narrower than the wire's path drawn in two pieces, the entry at its foot).
  std::vector<POSITION> order;
  order.reserve(static_cast<size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos; list.GetNext(pos)) order.push_back(pos);
  POSITION lead = nullptr;
  const size_t n = order.size();
  for (size_t k = 0; k < n && lead == nullptr; ++k) {
    const size_t i = (n / 2 + k) % n;
    if (!list.GetAt(order[i])->m_bError && !list.GetAt(order[(i + n - 1) % n])->m_bError) lead = order[i];
  }
  if (lead == nullptr) {
    Remove_MarkedEnts(list);
    return;
  }
  while (list.GetHeadPosition() != lead) list.AddTail(list.RemoveHead());
  Remove_MarkedEnts(list);
  if (list.IsEmpty()) return;
  // Back: the pass starts at its point nearest the entry (or where the wire reaches it from the
  // entry), a line split there.
  AcGePoint2d aim = entry;
  if (drawn != nullptr && !drawn->empty()) Get_PassStartForEntry(list, *drawn, d, aim);
  POSITION best = nullptr;
  AcGePoint2d at;
  double bestDistance = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    CGeEnt2d* e = list.GetNext(pos);
    const AcGePoint2d p = NearestOnElement(e, aim);
    if (best == nullptr || p.distanceTo(aim) < bestDistance) best = cur, at = p, bestDistance = p.distanceTo(aim);
  }
  CGeEnt2d* e = list.GetAt(best);
  if (at.distanceTo(EndPt(e)) < 1e-6) {
    list.GetNext(best);
    if (best == nullptr) return;
  } else if (at.distanceTo(StartPt(e)) >= 1e-6) {
    CGeEnt2d* rest = e->Clone();
    e->SetEndPt(at.x, at.y);
    rest->SetStartPt(at.x, at.y);
    best = list.InsertAfter(best, rest);
  }
  while (list.GetHeadPosition() != best) list.AddTail(list.RemoveHead());
}

namespace {

// The chain of the open pass, for the search shared with the other program.
passclear::OpenChain ChainOf(const CAcDbPathHelper3::OpenPass& open) {
  passclear::OpenChain chain;
  chain.drawn = open.drawn;
  chain.sx = open.start.x, chain.sy = open.start.y, chain.ex = open.end.x, chain.ey = open.end.y;
  chain.d = open.d;
  return chain;
}

// The point at the share t of the element, from its start along its way.
AcGePoint2d PointAlong(CGeEnt2d* e, double t) {
  if (e->m_nType == GE_KIND_ARC) {
    const auto* arc = static_cast<const CGeArc2d*>(e);
    const double from = arc->m_bDir ? arc->m_dAngle1 : arc->m_dAngle2;
    const double a = from + (arc->m_bDir ? 1 : -1) * t * (arc->m_dAngle2 - arc->m_dAngle1);
    return AcGePoint2d(arc->m_ptCenter.x + arc->m_dRadius * std::cos(a), arc->m_ptCenter.y + arc->m_dRadius * std::sin(a));
  }
  const AcGePoint2d s = StartPt(e), q = EndPt(e);
  return AcGePoint2d(s.x + t * (q.x - s.x), s.y + t * (q.y - s.y));
}

// Whether some point of the elements from `from` up to `to` (both included; null: the list's
// end) keeps the compensation from every piece of the chain (the search shared with the other
// program): a side with none lies wholly in a feature the wire cannot enter.
bool AnyPointClear(CGeEnt2dList& list, POSITION from, POSITION to, const CAcDbPathHelper3::OpenPass& open) {
  std::vector<CGeEnt2d*> side;
  for (POSITION pos = from; pos;) {
    POSITION cur = pos;
    side.push_back(list.GetNext(pos));
    if (cur == to) break;
  }
  return passclear::AnyPointClear(ChainOf(open), side.size(), [&](size_t k, double u, double& x, double& y) {
    const AcGePoint2d p = PointAlong(side[k], u);
    x = p.x, y = p.y;
  });
}

// The points where the element crosses the circle of radius r about c.
int CircleCrossings(CGeEnt2d* e, const AcGePoint2d& c, double r, AcGePoint2d out[2]) {
  int n = 0;
  if (e->m_nType == GE_KIND_LINE) {
    const auto* line = static_cast<const CGeLine2d*>(e);
    const AcGeVector2d f = line->m_ptStart - c;
    const double b = f.x * line->m_vecDir.x + f.y * line->m_vecDir.y, q = f.x * f.x + f.y * f.y - r * r;
    const double disc = b * b - q;
    if (disc < 0) return 0;
    for (const double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)})
      if (t >= 0 && t <= line->m_dLength) out[n++] = line->m_ptStart + line->m_vecDir * t;
    return n;
  }
  if (e->m_nType != GE_KIND_ARC) return 0;
  auto* arc = static_cast<CGeArc2d*>(e);
  const AcGeVector2d v = c - arc->m_ptCenter;
  const double l = v.length();
  if (l < 1e-12 || l > arc->m_dRadius + r || l < std::fabs(arc->m_dRadius - r)) return 0;
  const double a = (arc->m_dRadius * arc->m_dRadius - r * r + l * l) / (2 * l);
  const double h = std::sqrt(std::fmax(0.0, arc->m_dRadius * arc->m_dRadius - a * a));
  const AcGeVector2d u = v / l, w(-u.y, u.x);
  for (const double s : {-h, h}) {
    const AcGePoint2d p = arc->m_ptCenter + u * a + w * s;
    if (arc->IsPtOnEnt(p.x, p.y)) out[n++] = p;
  }
  return n;
}

// The length of the element from its start to p (fromStart) or from p to its end.
double LengthTo(CGeEnt2d* e, const AcGePoint2d& p, bool fromStart) {
  CGeEnt2d* part = e->Clone();
  if (fromStart) part->SetEndPt(p.x, p.y);
  else part->SetStartPt(p.x, p.y);
  const double len = part->GetLength();
  delete part;
  return len;
}

// The open pass whose element at the chain's end (its first when atStart) went as marked, its
// offset trimmed to nothing by the next corner: the pass runs on from its end to where the wire
// touches the chain's end, as the other program's does (common/path/OpenPassEnds.h), else it
// stays as it is.
void ExtendToChainEnd(CGeEnt2dList& list, const CAcDbPathHelper3::OpenPass& open, bool atStart) {
  if (list.IsEmpty()) return;
  POSITION pos = atStart ? list.GetHeadPosition() : list.GetTailPosition();
  CGeEnt2d* e = list.GetAt(pos);
  const AcGePoint2d from = atStart ? StartPt(e) : EndPt(e);
  const bool line = e->m_nType == GE_KIND_LINE;
  const AcGeVector2d u = line ? (atStart ? -StartTan(e) : EndTan(e)) : AcGeVector2d();
  const passclear::EndReach reach = passclear::FindEndReach(ChainOf(open), atStart, from.x, from.y, line, u.x, u.y);
  const AcGePoint2d to(reach.x, reach.y);
  if (reach.kind == passclear::EndReach::Kind::Extend) {
    CGeLine2d* longer = atStart ? NewLine(to, EndPt(e)) : NewLine(StartPt(e), to);
    longer->m_nID = e->m_nID;
    list.SetAt(pos, longer);
    delete e;
  } else if (reach.kind == passclear::EndReach::Kind::Add) {
    CGeLine2d* added = atStart ? NewLine(to, from) : NewLine(from, to);
    added->m_nID = e->m_nID;
    if (atStart) list.AddHead(added);
    else list.AddTail(added);
  }
}

// The open pass's end (its start when atStart) cut back to where the wire can be, as the other
// program cuts its open passes (common/path/OpenPassEnds.h): what lies beyond goes. Where two
// such ends run into each other the two stops meet where they cross. A pass with no point clear
// past the end is left as it is, for the check to refuse.
void TrimEndToClear(CGeEnt2dList& list, const CAcDbPathHelper3::OpenPass& open, bool atStart) {
  if (list.IsEmpty()) return;
  // The elements from the chain's end inwards.
  std::vector<POSITION> order;
  for (POSITION pos = atStart ? list.GetHeadPosition() : list.GetTailPosition(); pos;) {
    order.push_back(pos);
    if (atStart) list.GetNext(pos);
    else list.GetPrev(pos);
  }
  // The share along an element from the chain's end inwards.
  auto at = [&](CGeEnt2d* e, double u) { return PointAlong(e, atStart ? u : 1 - u); };
  passclear::EndCut found;
  if (!passclear::FindEndCut(
          ChainOf(open), order.size(),
          [&](size_t k, double u, double& x, double& y) {
            const AcGePoint2d p = at(list.GetAt(order[k]), u);
            x = p.x, y = p.y;
          },
          found))
    return;
  // Everything before this element (from the chain's end) goes; the element is cut.
  CGeEnt2d* e = list.GetAt(order[found.element]);
  const AcGePoint2d cut = at(e, found.share);
  for (size_t k = 0; k < found.element; ++k) {
    CGeEnt2d* d = list.GetAt(order[k]);
    list.RemoveAt(order[k]);
    delete d;
  }
  // A line's end is moved to the cut itself: its usual move keeps at least a tenth of a micrometre
  // of it, which would carry the end past the cut back to where the wire cannot be.
  if (atStart) e->SetStartPt(cut.x, cut.y);
  else if (e->m_nType == GE_KIND_LINE) e->ResetEndPt(cut.x, cut.y);
  else e->SetEndPt(cut.x, cut.y);
  e->UpdateTangents();
}

// The open pass's end (its start when atStart) cut back on a line that leaves a square turn round
// a corner of the chain, short of its foot there: the wire turns round the corner on the circle of
// the compensation about it instead, as the other program's passes do (passclear::FindCornerTurn),
// the line before the turn ending at its foot there.
void RoundCutCorner(CGeEnt2dList& list, const CAcDbPathHelper3::OpenPass& open, bool atStart) {
  if (list.GetCount() < 2 || open.drawn == nullptr || open.drawn->size() < 2) return;
  const POSITION endPos = atStart ? list.GetHeadPosition() : list.GetTailPosition();
  POSITION inPos = endPos;
  if (atStart) list.GetNext(inPos);
  else list.GetPrev(inPos);
  CGeEnt2d* e = list.GetAt(endPos);
  CGeEnt2d* p = list.GetAt(inPos);
  if (e->m_nType != GE_KIND_LINE || p->m_nType != GE_KIND_LINE) return;
  // The turn, the cut end, and the far end of the line before the turn.
  const AcGePoint2d m = atStart ? EndPt(e) : StartPt(e), x = atStart ? StartPt(e) : EndPt(e);
  const AcGePoint2d far = atStart ? EndPt(p) : StartPt(p);
  if ((atStart ? StartPt(p) : EndPt(p)).distanceTo(m) > 1e-9) return;
  passclear::CornerTurn turn;
  if (!passclear::FindCornerTurn(ChainOf(open), atStart, m.x, m.y, x.x, x.y, far.x, far.y, turn)) return;
  const passclear::Piece& a = turn.arc;
  CGeArc2d* arc = new CGeArc2d();
  arc->m_nID = e->m_nID;
  arc->m_ptCenter = AcGePoint2d(a.cx, a.cy);
  arc->m_dRadius = a.r;
  arc->m_bDir = a.sweep > 0 ? 1 : 0;
  arc->m_dAngle1 = std::min(a.a0, a.a0 + a.sweep);
  arc->m_dAngle2 = std::max(a.a0, a.a0 + a.sweep);
  arc->UpdateTangents();
  if (atStart) p->SetStartPt(turn.fx, turn.fy);
  else p->ResetEndPt(turn.fx, turn.fy);
  p->UpdateTangents();
  list.SetAt(endPos, arc);
  delete e;
}

}  // namespace

bool CAcDbPathHelper3::Drop_DeadEnd(POSITION p, POSITION q, CGeEnt2dList& list, const OpenPass& open, POSITION& resume) {
  if (open.drawn == nullptr || open.drawn->empty() || p == nullptr || q == nullptr) return false;
  const bool headDead = !AnyPointClear(list, list.GetHeadPosition(), p, open);
  const bool tailDead = !AnyPointClear(list, q, nullptr, open);
  if (headDead == tailDead) return false;
  // The side that goes.
  POSITION pos = headDead ? list.GetHeadPosition() : q;
  while (pos) {
    POSITION dead = pos;
    CGeEnt2d* e = list.GetNext(pos);
    list.RemoveAt(dead);
    delete e;
    if (headDead && dead == p) break;
  }
  // The side that stays, walked from its far end towards the dead end: the wire keeps the
  // compensation from the chain's end there up to the first point where it comes within it.
  const AcGePoint2d chainEnd = headDead ? open.start : open.end;
  for (POSITION at = headDead ? list.GetTailPosition() : list.GetHeadPosition(); at;) {
    POSITION cur = at;
    CGeEnt2d* e = headDead ? list.GetPrev(at) : list.GetNext(at);
    AcGePoint2d x[2];
    const int n = CircleCrossings(e, chainEnd, open.d, x);
    if (n == 0) continue;
    // The crossing nearest the end the walk came from.
    int k = 0;
    if (n == 2 && LengthTo(e, x[1], !headDead) < LengthTo(e, x[0], !headDead)) k = 1;
    if (headDead) e->SetStartPt(x[k].x, x[k].y);
    else e->SetEndPt(x[k].x, x[k].y);
    e->UpdateTangents();
    // What lies beyond the cut goes.
    POSITION beyond = cur;
    if (headDead) list.GetPrev(beyond);
    else list.GetNext(beyond);
    while (beyond) {
      POSITION dead = beyond;
      CGeEnt2d* d = headDead ? list.GetPrev(beyond) : list.GetNext(beyond);
      list.RemoveAt(dead);
      delete d;
    }
    break;
  }
  // The head's side went: the sweep goes on over what stays; the tail's went: the sweep is done.
  resume = headDead ? list.GetHeadPosition() : nullptr;
  return true;
}

void CAcDbPathHelper3::Calc_PassRemoveMarked() {
  const bool round = m_bClosed && !m_listEnt.IsEmpty();
  const AcGePoint2d entry = m_bDrawnKept ? m_ptEntryPicked : (round ? StartPt(m_listEnt.GetHead()) : AcGePoint2d());
  // An open chain's passes are held to the chain where a marked element parts them for good.
  OpenPass open;
  const bool openChain = !m_bClosed && m_bDrawnKept && !m_listEnt.IsEmpty();
  if (openChain) {
    open.start = StartPt(m_listEnt.GetHead());
    open.end = EndPt(m_listEnt.GetTail());
    open.drawn = &m_drawnKept;
  }
  for (int i = 0; i < kPasses; ++i) {
    open.d = std::fabs(m_oTrackParam[i].m_doOffset);
    CGeEnt2dList& pass = m_listPass[i];
    if (round && m_listPassTaiJie[i].IsEmpty()) {
      Remove_MarkedEntsRound(pass, entry, m_bDrawnKept ? &m_drawnKept : nullptr, open.d);
    } else if (openChain && !pass.IsEmpty()) {
      // With a tab left at the chain's end the pass runs on into the tab's pass: only its start is
      // the chain's.
      const bool toTab = !m_listPassTaiJie[i].IsEmpty();
      const bool headMarked = pass.GetHead()->m_bError != 0, tailMarked = pass.GetTail()->m_bError != 0;
      Remove_MarkedEnts(pass, &open);
      if (headMarked) ExtendToChainEnd(pass, open, true);
      if (!toTab) {
        if (tailMarked) ExtendToChainEnd(pass, open, false);
        TrimEndToClear(pass, open, false);
        RoundCutCorner(pass, open, false);
      }
      TrimEndToClear(pass, open, true);
      RoundCutCorner(pass, open, true);
    } else {
      Remove_MarkedEnts(pass);
    }
    Remove_MarkedEnts(m_listPassTaiJie[i]);
  }
  Remove_MarkedEnts(m_listTaiJieOnce);
}

// Solves the corner between the element at prevPos and the one at nextPos and turns its corner
// points into link lines at once: the following element's start links go in front of it, the
// previous element's end links after it.
void CAcDbPathHelper3::SolvePairAndLink(CGeEnt2dList& prevList, POSITION prevPos, CGeEnt2dList& nextList,
                                        POSITION nextPos, double d, int s) {
  CGeEnt2d* prev = prevList.GetAt(prevPos);
  CGeEnt2d* next = nextList.GetAt(nextPos);
  Calc_Corner(prev, next, d, s);
  prev->IsDegenerate();
  next->IsDegenerate();
  prevList.SetAt(prevPos, prev);
  nextList.SetAt(nextPos, next);
  POSITION before = nextPos;
  for (int k = 0; k < next->m_nStartCornerNum; ++k) {
    AcGePoint2d from(next->m_dStartCornerX[k], next->m_dStartCornerY[k]);
    AcGePoint2d to = k == 0 ? StartPt(next) : AcGePoint2d(next->m_dStartCornerX[k - 1], next->m_dStartCornerY[k - 1]);
    CGeLine2d* link = NewLine(from, to);
    link->IsDegenerate();
    before = nextList.InsertBefore(before, link);
  }
  next->m_nStartCornerNum = 0;
  POSITION after = prevPos;
  for (int k = 0; k < prev->m_nEndCornerNum; ++k) {
    AcGePoint2d from = k == 0 ? EndPt(prev) : AcGePoint2d(prev->m_dEndCornerX[k - 1], prev->m_dEndCornerY[k - 1]);
    AcGePoint2d to(prev->m_dEndCornerX[k], prev->m_dEndCornerY[k]);
    CGeLine2d* link = NewLine(from, to);
    link->IsDegenerate();
    after = prevList.InsertAfter(after, link);
  }
  prev->m_nEndCornerNum = 0;
}

int CAcDbPathHelper3::Calc_ClosingCorner() {
  int side = OffsetSide();
  if (side == 0) return 0;
  if (m_listEnt.IsEmpty()) return 1;
  if (EndPt(m_listEnt.GetTail()).distanceTo(StartPt(m_listEnt.GetHead())) > 0.05) return 1;
  for (int p = 0; p <= m_nTimesValid && p < kPasses; ++p) {
    // Pass lists that came out empty have no corner to solve.
    if (m_listPass[p].IsEmpty()) continue;
    CGeEnt2dList& prevList = m_listPassTaiJie[p].IsEmpty() ? m_listPass[p] : m_listPassTaiJie[p];
    // Elements marked degenerate at either end (the offset of an entry's half that the corners
    // trimmed to nothing, as on the floor of a slot exactly as wide as the wire's path) go with the
    // removal sweep: the corner is the one between the elements that stay. The direction of such a
    // remnant is noise.
    POSITION prevPos = LastKept(prevList), nextPos = FirstKept(m_listPass[p]);
    const bool skipped = prevPos != prevList.GetTailPosition() || nextPos != m_listPass[p].GetHeadPosition();
    if (prevPos == nullptr) prevPos = prevList.GetTailPosition();
    if (nextPos == nullptr) nextPos = m_listPass[p].GetHeadPosition();
    // Remnants at both sides of a turn right round: the walls of a slot about as wide as the
    // wire's path, entered on its floor, whose offsets the floor's trimmed to nothing. The remnants
    // are the corner already; whether the pass goes down the slot or across its mouth is the
    // removal sweep's to decide, not a sharp turn below the floor.
    if (skipped && corner::Measure(prevList.GetAt(prevPos), m_listPass[p].GetAt(nextPos), side).kind == corner::kReversal)
      continue;
    SolvePairAndLink(prevList, prevPos, m_listPass[p], nextPos, std::fabs(m_oTrackParam[p].m_doOffset), side);
  }
  return 1;
}

int CAcDbPathHelper3::Calc_TaiJieJunction() {
  int side = OffsetSide();
  for (int p = 0; p <= m_nTimesValid && p < kPasses; ++p) {
    if (m_listPassTaiJie[p].IsEmpty()) return 1;
    if (m_listPass[p].IsEmpty()) continue;
    SolvePairAndLink(m_listPass[p], m_listPass[p].GetTailPosition(), m_listPassTaiJie[p],
                     m_listPassTaiJie[p].GetHeadPosition(), std::fabs(m_oTrackParam[p].m_doOffset), side);
  }
  return 1;
}

int CAcDbPathHelper3::Trim_TaiJieOnce() {
  if (OffsetSide() == 0) return 0;
  if (m_listEnt_Main.IsEmpty() || m_listEnt_TaiJie.IsEmpty() || m_listTaiJieOnce.IsEmpty()) return 0;
  // The cutting line through the junction's midpoint, along the bisector of the tangent change.
  auto cutter = [](CGeEnt2d* a, CGeEnt2d* b) {
    AcGePoint2d P = EndPt(a), Q = StartPt(b);
    AcGePoint2d M((P.x + Q.x) / 2, (P.y + Q.y) / 2);
    AcGeVector2d t1 = EndTan(a), t2 = StartTan(b);
    AcGeVector2d dir = t2 - t1;
    dir = dir.length() < 0.00001 ? AcGeVector2d(-t1.y, t1.x) : dir / dir.length();
    CGeLine2d* line = new CGeLine2d();
    line->m_ptStart = M;
    line->m_vecDir = dir;
    line->m_dLength = 1.0;
    line->m_vecStartTan = line->m_vecEndTan = dir;
    return line;
  };
  double x[2], y[2];
  {
    CGeLine2d* cut = cutter(m_listEnt_Main.GetTail(), m_listEnt_TaiJie.GetHead());
    CGeEnt2d* e = m_listTaiJieOnce.GetHead();
    int n = cut->IntersectWith(e, x, y);
    if (n >= 1) {
      AcGePoint2d s = StartPt(e);
      int k = (n >= 2 && std::hypot(x[1] - s.x, y[1] - s.y) < std::hypot(x[0] - s.x, y[0] - s.y)) ? 1 : 0;
      e->SetStartPt(x[k], y[k]);
      e->IsDegenerate();
    }
    delete cut;
  }
  {
    CGeLine2d* cut = cutter(m_listEnt_TaiJie.GetTail(), m_listEnt_Main.GetHead());
    CGeEnt2d* e = m_listTaiJieOnce.GetTail();
    int n = cut->IntersectWith(e, x, y);
    if (n >= 1) {
      AcGePoint2d t = EndPt(e);
      int k = (n >= 2 && std::hypot(x[1] - t.x, y[1] - t.y) < std::hypot(x[0] - t.x, y[0] - t.y)) ? 1 : 0;
      e->SetEndPt(x[k], y[k]);
      e->IsDegenerate();
    }
    delete cut;
  }
  return 1;
}
