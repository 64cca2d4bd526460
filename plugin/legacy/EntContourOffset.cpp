#include "plugin/legacy/EntContourOffset.h"

#include <cmath>

#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/EntPline2d.h"
#include "plugin/legacy/LegacyConst.h"

namespace {
int SideSign(int side) { return side == -1 ? -1 : 1; }
}  // namespace

void CEntContourOffset::Init(double offset, int side, double sharpAngleDeg, bool closed) {
  m_doOffset = offset;
  m_nSide = side;
  m_doSharpAngle = sharpAngleDeg;
  m_bClosed = closed;
}

void CEntContourOffset::Process(CEntity* ent) {
  if (ent == nullptr) return;
  switch (ent->m_nType) {
    case ENT_PLINE: OffsetPolyline(*static_cast<CEntPline2d*>(ent), m_nSide, m_doOffset, m_bClosed); break;
    case ENT_LINE: OffsetLine(*static_cast<CEntLine2d*>(ent), m_nSide, m_doOffset); break;
    case ENT_ARC: OffsetArc(*static_cast<CEntArc2d*>(ent), m_nSide, m_doOffset); break;
    default: break;
  }
}

// Moves the point along the unit normal of v: the left one for side -1, else the right one.
void CEntContourOffset::OffsetPoint(CPoint2d& pt, const CVector2d& v, int side, double dist) {
  const CVector2d n = (SideSign(side) == -1 ? v.TurnedLeft() : v.TurnedRight()).Unit();
  pt = pt + n * dist;
}

void CEntContourOffset::OffsetLine(CEntLine2d& line, int side, double dist) {
  const CVector2d v = line.m_ptEnd - line.m_ptStart;
  CPoint2d s = line.m_ptStart, e = line.m_ptEnd;
  OffsetPoint(s, v, side, dist);
  OffsetPoint(e, v, side, dist);
  line.m_ptStart = s;
  line.m_ptEnd = e;
  line.ClearCache();
}

// Scales the end points about the centre; the right side of a counter-clockwise arc (and the
// left of a clockwise one) is its outside. The cached tangents keep their directions.
void CEntContourOffset::OffsetArc(CEntArc2d& arc, int side, double dist) {
  const double r = arc.GetMeanRadius();
  const int s = SideSign(side);
  const double t = dist / r;
  const bool cw = arc.m_nDir == ARC_CW;
  const double u = cw ? 1 - s * t : 1 + s * t;
  const CPoint2d& c = arc.m_ptCenter;
  arc.m_ptStart = c + (arc.m_ptStart - c) * u;
  arc.m_ptEnd = c + (arc.m_ptEnd - c) * u;
  double radius = arc.m_doRadius;
  if (arc.m_nDir == ARC_CCW) radius = r + s * dist;
  else if (cw) radius = r - s * dist;
  arc.m_doRadius = radius > 0 ? radius : 0.0;
}

void CEntContourOffset::OffsetPolyline(CEntPline2d& pline, int side, double dist, bool closed) {
  CEntList& list = *pline.GetList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CEntity* e = list.GetNext(pos);
    if (e->m_nType == ENT_LINE) OffsetLine(*static_cast<CEntLine2d*>(e), side, dist);
    else if (e->m_nType == ENT_ARC) OffsetArc(*static_cast<CEntArc2d*>(e), side, dist);
  }
  if (list.GetCount() > 1) TreatCorners(pline, side, closed);
}

// Joins each pair (previous, current) and inserts what the join made between the two; a closed
// contour also joins its last member to its first.
void CEntContourOffset::TreatCorners(CEntPline2d& pline, int side, bool closed) {
  CEntList& list = *pline.GetList();
  const int members = list.GetCount();
  if (members < 2) return;
  const int corners = closed ? members : members - 1;
  POSITION prevPos = list.GetHeadPosition();
  POSITION curPos = prevPos;
  list.GetNext(curPos);
  for (int i = 0; i < corners; ++i) {
    CEntList tmp;
    JoinCorner(tmp, list.GetAt(prevPos), list.GetAt(curPos), side);
    POSITION at = prevPos;
    while (!tmp.IsEmpty()) at = list.InsertAfter(at, tmp.RemoveHead());
    prevPos = curPos;
    list.GetNext(curPos);
    if (curPos == nullptr) curPos = list.GetHeadPosition();
  }
}

void CEntContourOffset::JoinCorner(CEntList& tmp, CEntity* prev, CEntity* cur, int side) {
  const bool sharp = IsSharpCorner(prev, cur, side);
  const bool pLine = prev->m_nType == ENT_LINE, nLine = cur->m_nType == ENT_LINE;
  const bool pArc = prev->m_nType == ENT_ARC, nArc = cur->m_nType == ENT_ARC;
  auto* pl = static_cast<CEntLine2d*>(prev);
  auto* pa = static_cast<CEntArc2d*>(prev);
  auto* nl = static_cast<CEntLine2d*>(cur);
  auto* na = static_cast<CEntArc2d*>(cur);
  if (pLine && nLine) sharp ? JoinSharpLineLine(tmp, *pl, *nl) : JoinLineLine(tmp, *pl, *nl);
  else if (pLine && nArc) sharp ? JoinSharpLineArc(tmp, *pl, *na) : JoinLineArc(tmp, *pl, *na);
  else if (pArc && nLine) sharp ? JoinSharpArcLine(tmp, *pa, *nl) : JoinArcLine(tmp, *pa, *nl);
  else if (pArc && nArc) sharp ? JoinSharpArcArc(tmp, *pa, *na) : JoinArcArc(tmp, *pa, *na);
}

double CEntContourOffset::GetTurnAngle(CEntity* prev, CEntity* next) {
  if (prev == nullptr || next == nullptr) return 0.0;
  auto processed = [](CEntity* e) { return e->m_nType == ENT_LINE || e->m_nType == ENT_ARC; };
  if (!processed(prev) || !processed(next)) return 0.0;
  return std::fabs(legacy::EndDirectionOf(prev).AngleTo(legacy::StartDirectionOf(next)));
}

// Sharp: the contour turns back by at least the sharp angle and the offset lies on the outside
// of the turn. Where the directions are parallel, an arc tells the turn's direction.
bool CEntContourOffset::IsSharpCorner(CEntity* prev, CEntity* next, int side) const {
  if (legacy::RadToDeg(GetTurnAngle(prev, next)) < m_doSharpAngle) return false;
  const CVector2d d1 = legacy::EndDirectionOf(prev), d2 = legacy::StartDirectionOf(next);
  int c = d1.CrossSign(d2);
  if (c == 0) {
    const bool pArc = prev->m_nType == ENT_ARC, nArc = next->m_nType == ENT_ARC;
    if (nArc) {
      const auto* a = static_cast<CEntArc2d*>(next);
      c = d1.CrossSign(a->m_ptCenter - a->m_ptStart);
    } else if (pArc) {
      const auto* a = static_cast<CEntArc2d*>(prev);
      c = d2.CrossSign(a->m_ptCenter - a->m_ptEnd);
    }
  }
  return SideSign(side) * c == -1;
}

bool CEntContourOffset::IsArcCollapsing(const CEntArc2d& arc, double dist, int side) {
  if (arc.GetMeanRadius() > dist) return false;
  if (arc.m_nDir == ARC_CW) return SideSign(side) == 1;
  if (arc.m_nDir == ARC_CCW) return SideSign(side) == -1;
  return false;
}
