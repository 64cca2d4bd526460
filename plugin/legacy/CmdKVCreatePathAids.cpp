// Helpers of the automatic path command that its flow does not call: kind tests on legacy
// elements, snapping the entry point, direction checks and list reversal.
#include "plugin/legacy/CmdKVCreatePath.h"

#include "plugin/legacy/EntIntersect2d.h"
#include "plugin/legacy/EntPline2d.h"

using legacy::EndPointOf;
using legacy::StartPointOf;

namespace {
CPoint2d P2(const AcGePoint3d& p) { return {p.x, p.y}; }
}  // namespace

// The start is tested before the end, so a line shorter than the tolerance reports -1. The
// directions are full-length chord vectors, not unit ones, and lead from the point into the line.
// On false, pt and pos are untouched but both directions are zero.
bool CCmdKVCreatePath::Judge_LineSegAtPoint(CEntLine2d line, CPoint2d& pt, int& pos, CVector2d& v1,
                                            CVector2d& v2) {
  const CVector2d d = line.m_ptEnd - line.m_ptStart;
  v1 = {};
  v2 = {};
  if (pt.DistanceTo(line.m_ptStart) <= 0.005) {
    pos = -1;
    pt = line.m_ptStart;
    v1 = d;
  } else if (pt.DistanceTo(line.m_ptEnd) <= 0.005) {
    pos = 1;
    pt = line.m_ptEnd;
    v1 = -d;
  } else if (line.IsPointOn(pt)) {
    CPoint2d foot;
    line.GetFoot(pt, foot);
    pt = foot;
    pos = 0;
    v1 = d;
    v2 = -d;
  } else {
    return false;
  }
  return true;
}

bool CCmdKVCreatePath::Judge_ArcSegAtPoint(CEntArc2d arc, CPoint2d& pt, int& pos, CVector2d& v1, CVector2d& v2) {
  v1 = {};
  v2 = {};
  if (pt.DistanceTo(arc.m_ptStart) < 0.001) {
    pos = -1;
    arc.GetStartTangent(v1);
  } else if (pt.DistanceTo(arc.m_ptEnd) < 0.001) {
    pos = 1;
    arc.GetEndTangent(v1);
    // The end tangent runs out of the arc along its travel, so it is negated to lead back into it.
    v1 = -v1;
  } else if (arc.IsPointOn(pt)) {
    pos = 0;
    arc.GetTangentAt(pt, v1);
    v2 = -v1;
  } else {
    return false;
  }
  return true;
}

void CCmdKVCreatePath::Snap_EntryToEnt(CEntity* ent, int& pos) {
  CEntLine2d seg(P2(m_ptThread), P2(m_ptEntry));
  CEntIntersect2d meet;
  CPoint2d p, q;
  int n = 0;
  if (ent->m_nType == ENT_LINE) n = meet.IntersectSegments(p, seg, *static_cast<CEntLine2d*>(ent));
  else if (ent->m_nType == ENT_ARC) n = meet.IntersectSegmentArc(p, q, *static_cast<CEntArc2d*>(ent), seg);
  // Only x and y move and z is kept; without an intersection the entry point stays where it was.
  // If an arc is met twice, p is used and q ignored.
  if (n > 0) m_ptEntry.set(p.x, p.y, m_ptEntry.z);
  pos = 0;
  if (p.DistanceTo(StartPointOf(ent)) <= 0.001) pos = -1;
  // Tested after the start without an else, so 1 wins when both ends lie within 0.001 of the
  // point.
  if (p.DistanceTo(EndPointOf(ent)) <= 0.001) pos = 1;
}

bool CCmdKVCreatePath::Judge_FirstEntDirection() {
  if (m_lstChain.IsEmpty()) return false;
  CEntity* first = m_lstChain.GetHead();
  if (m_bClosed) {
    CVector2d t;
    if (first->m_nType == ENT_LINE) static_cast<CEntLine2d*>(first)->GetStartTangent(t);
    else if (first->m_nType == ENT_ARC) static_cast<CEntArc2d*>(first)->GetStartTangent(t);
    return (P2(m_ptEntry) - P2(m_ptThread)).CrossSign(t) * m_nDirection != -1;
  }
  return StartPointOf(first).DistanceTo(P2(m_ptEntry)) <= 0.001;
}

// The closed case applies the same sign rule to the vector from pt to the line's end. The open
// case asks only that the line ends more than 0.001 away from pt.
bool CCmdKVCreatePath::Judge_EntDirectionAt(CEntLine2d* line, const CPoint2d& pt, bool closed) {
  if (closed) return (P2(m_ptEntry) - P2(m_ptThread)).CrossSign(line->m_ptEnd - pt) * m_nDirection != -1;
  return line->m_ptEnd.DistanceTo(pt) > 0.001;
}

void CCmdKVCreatePath::Reverse_ClosedEntList(CEntList& list) {
  if (list.IsEmpty()) return;
  // The first element, once reversed, starts where it ends now.
  if (!m_bClosed || EndPointOf(list.GetHead()).DistanceTo(P2(m_ptEntry)) <= 0.001) {
    Reverse_EntList(list);
    return;
  }
  // With elements A, B, C the result is A, C, B, each reversed. Reversed A ends where A began,
  // which on a closed contour is where reversed C begins, so the ring still joins.
  CEntity* first = list.RemoveHead();
  Reverse_EntList(list);
  first->Reverse();
  legacy::CalcTangentsOf(first);
  list.AddHead(first);
}

void CCmdKVCreatePath::Update_ChainEnts() {
  for (POSITION pos = m_lstChain.GetHeadPosition(); pos;) m_lstChain.GetNext(pos)->Update();
}
