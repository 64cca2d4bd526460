/*
 * Holds a contour as a list of lines and arcs, filled by deep copies or by appending pieces, and
 * passes moves, updates and reversals on to each member. An appended arc is found from its end
 * points and start tangent alone. AppendLine and AppendArc leave the direction at the end of the
 * new piece in m_vtCur; CopyFrom and Reverse do not touch it.
 */
#include "plugin/legacy/EntPline2d.h"

#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntIntersect2d.h"
#include "plugin/legacy/EntLine2d.h"

namespace {
// The cached direction at one end (the start when atStart), computed first when still zero.
template <class Ent>
CVector2d CachedDirection(Ent* e, bool atStart) {
  // v refers to the entity's own member, so the Calc call fills it before it is returned.
  CVector2d& v = atStart ? e->m_vtStart : e->m_vtEnd;
  if (v.IsZero()) atStart ? e->CalcStartTangent() : e->CalcEndTangent();
  return v;
}

CVector2d DirectionOf(CEntity* e, bool atStart) {
  if (e == nullptr) return {};
  // The casts rely on m_nType matching the real class.
  if (e->m_nType == ENT_LINE) return CachedDirection(static_cast<CEntLine2d*>(e), atStart);
  if (e->m_nType == ENT_ARC) return CachedDirection(static_cast<CEntArc2d*>(e), atStart);
  return {};
}
}  // namespace

CVector2d legacy::StartDirectionOf(CEntity* e) { return DirectionOf(e, true); }
CVector2d legacy::EndDirectionOf(CEntity* e) { return DirectionOf(e, false); }

void legacy::CalcTangentsOf(CEntity* e) {
  if (e->m_nType == ENT_LINE) {
    static_cast<CEntLine2d*>(e)->CalcStartTangent();
    static_cast<CEntLine2d*>(e)->CalcEndTangent();
  } else if (e->m_nType == ENT_ARC) {
    static_cast<CEntArc2d*>(e)->CalcStartTangent();
    static_cast<CEntArc2d*>(e)->CalcEndTangent();
  }
}

// Existing members stay in front of the copies, and their tangents are recomputed too.
void CEntPline2d::CopyFrom(const CEntList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CEntity* e = list.GetNext(pos);
    if (e == nullptr) continue;
    if (e->m_nType == ENT_LINE) m_lstEnt.AddTail(new CEntLine2d(*static_cast<CEntLine2d*>(e)));
    else if (e->m_nType == ENT_ARC) m_lstEnt.AddTail(new CEntArc2d(*static_cast<CEntArc2d*>(e)));
  }
  CalcTangents();
}

void CEntPline2d::CalcTangents() {
  for (POSITION pos = m_lstEnt.GetHeadPosition(); pos;) legacy::CalcTangentsOf(m_lstEnt.GetNext(pos));
}

void CEntPline2d::AppendLine(const CPoint2d& p, const CPoint2d& q) {
  auto* l = new CEntLine2d(p, q);
  l->m_vtStart = l->m_vtEnd = q - p;
  m_lstEnt.AddTail(l);
  m_vtCur = q - p;
}

// The centre lies on the chord's perpendicular bisector and on the normal to t at s. From (0, 0)
// to (2, 2) with t = (1, 0), these are x + y = 2 and x = 0, so the centre is (0, 2). On failure
// center is left unchanged.
bool CEntPline2d::CalcCenterFromTangent(const CPoint2d& s, const CPoint2d& e, const CVector2d& t, CPoint2d& center) {
  CEntLine2d bisector, radial;
  bisector.SetDirectionThrough(CVector2d(s, e).TurnedLeft(), MidPoint(s, e));
  radial.SetDirectionThrough(t.TurnedLeft(), s);
  CPoint2d x;
  if (CEntIntersect2d().IntersectLines(x, bisector, radial) != 1) return false;
  center = x;
  return true;
}

int CEntPline2d::GetArcDirection(const CVector2d& t, const CPoint2d& s, const CPoint2d& e) {
  switch (t.CrossSign(CVector2d(s, e))) {
    case -1: return ARC_CCW;
    case 1: return ARC_CW;
    default: return 1;
  }
}

bool CEntPline2d::AppendArc(const CPoint2d& s, const CPoint2d& e, const CVector2d& t) {
  CPoint2d center;
  if (!CalcCenterFromTangent(s, e, t, center)) return false;
  auto* a = new CEntArc2d(center, s, e);
  // The way round decides which way the end tangent points, so the direction is set first.
  a->m_nDir = GetArcDirection(t, s, e);
  a->CalcEndTangent();
  a->m_doRadius = a->GetMeanRadius();
  m_lstEnt.AddTail(a);
  m_vtCur = a->m_vtEnd;
  return true;
}

void CEntPline2d::Move(double dx, double dy) {
  for (POSITION pos = m_lstEnt.GetHeadPosition(); pos;) m_lstEnt.GetNext(pos)->Move(dx, dy);
}

void CEntPline2d::Update() {
  for (POSITION pos = m_lstEnt.GetHeadPosition(); pos;) m_lstEnt.GetNext(pos)->Update();
}

// Both steps are needed: A to B, B to C must become C to B, B to A. Only pointers change lists, so
// the members stay the same objects.
void CEntPline2d::Reverse() {
  for (POSITION pos = m_lstEnt.GetHeadPosition(); pos;) m_lstEnt.GetNext(pos)->Reverse();
  CEntList reversed;
  while (!m_lstEnt.IsEmpty()) reversed.AddHead(m_lstEnt.RemoveHead());
  legacy::MoveEntList(reversed, m_lstEnt);
}

// An empty polyline leaves pt as the caller set it.
void CEntPline2d::GetStartPoint(CPoint2d& pt) const {
  if (!m_lstEnt.IsEmpty()) m_lstEnt.GetHead()->GetStartPoint(pt);
}

void CEntPline2d::GetEndPoint(CPoint2d& pt) const {
  if (!m_lstEnt.IsEmpty()) m_lstEnt.GetTail()->GetEndPoint(pt);
}
