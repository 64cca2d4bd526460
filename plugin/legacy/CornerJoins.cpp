// The eight corner joins of the contour offset. Each gets the previous element P (its end is
// at the corner) and the current element N (its start is there), moves those two ends in place
// and appends any new entities, in travel order, to the temporary list.
#include <cmath>

#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntContourOffset.h"
#include "plugin/legacy/EntIntersect2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/EntPline2d.h"

namespace {
// Of two found points, the one nearer to ref (the second on a tie).
CPoint2d Nearer(const CPoint2d& p1, const CPoint2d& p2, const CPoint2d& ref) {
  return ref.DistanceTo(p1) < ref.DistanceTo(p2) ? p1 : p2;
}

// The point chosen from an intersection result, false when there was none.
bool Choose(int count, const CPoint2d& p1, const CPoint2d& p2, const CPoint2d& ref, CPoint2d& x) {
  if (count == 2) x = Nearer(p1, p2, ref);
  else if (count == 1) x = p1;
  return count > 0;
}

// The infinite line through a line element's current end points.
CEntLine2d LineThrough(const CEntLine2d& l) {
  CEntLine2d line(l.m_ptStart, l.m_ptEnd);
  line.CalcEquation();
  return line;
}

// The tangent line of an arc at one of its ends, along the stored tangent there.
CEntLine2d TangentLine(const CVector2d& tangent, const CPoint2d& at) {
  CEntLine2d line;
  line.SetDirectionThrough(tangent, at);
  return line;
}

void SetEndOf(CEntity* e, const CPoint2d& p) {
  if (e->m_nType == ENT_LINE) static_cast<CEntLine2d*>(e)->SetEnd(p);
  else if (e->m_nType == ENT_ARC) static_cast<CEntArc2d*>(e)->SetEnd(p);
}

void SetStartOf(CEntity* e, const CPoint2d& p) {
  if (e->m_nType == ENT_LINE) static_cast<CEntLine2d*>(e)->SetStart(p);
  else if (e->m_nType == ENT_ARC) static_cast<CEntArc2d*>(e)->SetStart(p);
}

// P's end and N's start both moved to x.
void MeetAt(CEntity* p, CEntity* n, const CPoint2d& x) {
  SetEndOf(p, x);
  SetStartOf(n, x);
}

void AppendLine(CEntList& tmp, const CPoint2d& from, const CPoint2d& to) { tmp.AddTail(new CEntLine2d(from, to)); }

// Where the infinite line meets the full circle (centre, stored radius), if anywhere.
int LineAgainstCircle(const CEntLine2d& line, const CEntArc2d& arc, CPoint2d& p1, CPoint2d& p2) {
  const CEntLine2d l = LineThrough(line);
  return CEntIntersect2d::LineCircle(p1, p2, l.m_doA, l.m_doB, l.m_doC, arc.m_ptCenter, arc.m_doRadius);
}
}  // namespace

bool CEntContourOffset::CloseSmallGap(CEntity* p, CEntity* n) {
  CPoint2d a, b;
  p->GetEndPoint(a);
  n->GetStartPoint(b);
  if (a.DistanceTo(b) > 0.0005) return false;
  MeetAt(p, n, MidPoint(a, b));
  return true;
}

// ---- ordinary joins ----

// Line -> line: the two infinite lines' crossing; parallel lines are bridged by a new line.
void CEntContourOffset::JoinLineLine(CEntList& tmp, CEntLine2d& p, CEntLine2d& n) {
  if (CloseSmallGap(&p, &n)) return;
  CEntLine2d a = LineThrough(p), b = LineThrough(n);
  CPoint2d x;
  if (CEntIntersect2d().IntersectLines(x, a, b) == 1) MeetAt(&p, &n, x);
  else AppendLine(tmp, p.m_ptEnd, n.m_ptStart);
}

// Line -> arc: the segment against the arc, else the line against the full circle, else the
// line extended to the arc's start tangent and a short line along that tangent.
void CEntContourOffset::JoinLineArc(CEntList& tmp, CEntLine2d& p, CEntArc2d& n) {
  if (CloseSmallGap(&p, &n)) return;
  CPoint2d p1, p2, x;
  int count = CEntIntersect2d().IntersectSegmentArcCopy(p1, p2, n, p);
  if (count == 0) count = LineAgainstCircle(p, n, p1, p2);
  if (Choose(count, p1, p2, p.m_ptEnd, x)) {
    MeetAt(&p, &n, x);
  } else {
    CEntLine2d tangent = TangentLine(legacy::StartDirectionOf(&n), n.m_ptStart), line = LineThrough(p);
    if (CEntIntersect2d().IntersectLines(x, tangent, line) == 1) {
      p.SetEnd(x);
      AppendLine(tmp, x, n.m_ptStart);
    }
  }
  n.CalcStartTangent();
  n.CalcEndTangent();
}

// Arc -> line: the mirror of line -> arc, judged from N's start.
void CEntContourOffset::JoinArcLine(CEntList& tmp, CEntArc2d& p, CEntLine2d& n) {
  if (CloseSmallGap(&p, &n)) return;
  CPoint2d p1, p2, x;
  int count = CEntIntersect2d().IntersectSegmentArcCopy(p1, p2, p, n);
  if (count == 0) count = LineAgainstCircle(n, p, p1, p2);
  if (Choose(count, p1, p2, n.m_ptStart, x)) {
    MeetAt(&p, &n, x);
  } else {
    CEntLine2d tangent = TangentLine(legacy::EndDirectionOf(&p), p.m_ptEnd), line = LineThrough(n);
    if (CEntIntersect2d().IntersectLines(x, tangent, line) == 1) {
      n.SetStart(x);
      AppendLine(tmp, p.m_ptEnd, x);
    }
  }
  p.CalcStartTangent();
  p.CalcEndTangent();
}

// Arc -> arc: the arcs' crossing, else two lines along their tangents to where those meet.
void CEntContourOffset::JoinArcArc(CEntList& tmp, CEntArc2d& p, CEntArc2d& n) {
  if (CloseSmallGap(&p, &n)) return;
  CPoint2d p1, p2, x;
  const int count = CEntIntersect2d().IntersectArcsCopy(p1, p2, p, n);
  if (Choose(count, p1, p2, p.m_ptEnd, x)) {
    MeetAt(&p, &n, x);
  } else {
    CEntLine2d t1 = TangentLine(legacy::EndDirectionOf(&p), p.m_ptEnd), t2 = TangentLine(legacy::StartDirectionOf(&n), n.m_ptStart);
    if (CEntIntersect2d().IntersectLines(x, t1, t2) == 1) {
      AppendLine(tmp, p.m_ptEnd, x);
      AppendLine(tmp, x, n.m_ptStart);
    }
  }
  p.CalcStartTangent();
  p.CalcEndTangent();
  n.CalcStartTangent();
  n.CalcEndTangent();
}

// ---- sharp joins ----

struct CEntContourOffset::Fillet {
  CPoint2d f1, f2, center;
};

// The fillet of a sharp corner: its centre lies on the corner's bisector, m_doFilletFactor
// offsets beyond the original corner, and it touches the guide lines g1 and g2 at their feet.
CEntContourOffset::Fillet CEntContourOffset::SharpFillet(const CVector2d& d1, const CVector2d& d2,
                                                         const CPoint2d& pEnd, const CPoint2d& nStart,
                                                         CEntLine2d& g1, CEntLine2d& g2) const {
  // 1. The contour's corner before offsetting.
  const int back = m_nSide == -1 ? 1 : -1;
  CPoint2d k1 = pEnd, k2 = nStart;
  OffsetPoint(k1, d1, back, m_doOffset);
  OffsetPoint(k2, d2, back, m_doOffset);
  const CPoint2d k = MidPoint(k1, k2);
  // 2. The bisector through it, along the direction of the corner's tip.
  CEntLine2d bisector;
  bisector.SetDirectionThrough(d1.HalfSum(-d2), k);
  // 3. The bisector's unit direction.
  CVector2d u(0.0, 1.0);
  if (std::fabs(bisector.m_doB) >= 0.000001) {
    const double slope = -bisector.m_doA / bisector.m_doB;
    u = CVector2d(1.0, slope) * (1.0 / std::sqrt(1 + slope * slope));
  }
  // 4. The centre beyond the tip.
  const double dist = m_doFilletFactor * m_doOffset;
  Fillet f;
  f.center = std::fabs(d1.AngleTo(u)) <= 1.396263 ? k + u * dist : k - u * dist;
  // 5. The feet on the two guide lines.
  g1.GetFoot(f.center, f.f1);
  g2.GetFoot(f.center, f.f2);
  return f;
}

namespace {
// Step 6: the fillet arc, clockwise for a right turn, counter-clockwise for a left one, and by
// the join's own rule (zeroRule) when the directions are parallel.
void AppendFillet(CEntList& tmp, const CPoint2d& center, const CPoint2d& f1, const CPoint2d& f2,
                  const CVector2d& d1, const CVector2d& d2, int zeroRule) {
  auto* arc = new CEntArc2d(center, f1, f2);
  const int c = d1.CrossSign(d2);
  arc->m_nDir = c == 1 ? ARC_CW : c == -1 ? ARC_CCW : zeroRule;
  arc->m_doRadius = arc->GetMeanRadius();
  arc->m_doBulge = arc->GetBulge();
  tmp.AddTail(arc);
}

// A sign of the parallel case turned into a direction code.
int DirFor(int sign, int ifPlus, int ifMinus) { return sign == 1 ? ifPlus : sign == -1 ? ifMinus : ARC_CCW; }
}  // namespace

void CEntContourOffset::JoinSharpLineLine(CEntList& tmp, CEntLine2d& p, CEntLine2d& n) {
  const CVector2d d1 = legacy::EndDirectionOf(&p), d2 = legacy::StartDirectionOf(&n);
  CEntLine2d g1 = LineThrough(p), g2 = LineThrough(n);
  const Fillet f = SharpFillet(d1, d2, p.m_ptEnd, n.m_ptStart, g1, g2);
  p.SetEnd(f.f1);
  n.SetStart(f.f2);
  AppendFillet(tmp, f.center, f.f1, f.f2, d1, d2, ARC_CCW);
}

void CEntContourOffset::JoinSharpLineArc(CEntList& tmp, CEntLine2d& p, CEntArc2d& n) {
  const CVector2d d1 = legacy::EndDirectionOf(&p), d2 = legacy::StartDirectionOf(&n);
  CEntLine2d g1 = LineThrough(p), g2 = TangentLine(d2, n.m_ptStart);
  const Fillet f = SharpFillet(d1, d2, p.m_ptEnd, n.m_ptStart, g1, g2);
  p.SetEnd(f.f1);
  AppendFillet(tmp, f.center, f.f1, f.f2, d1, d2, DirFor(d2.CrossSign(n.m_ptCenter - n.m_ptStart), ARC_CCW, ARC_CW));
  AppendLine(tmp, f.f2, n.m_ptStart);
}

void CEntContourOffset::JoinSharpArcLine(CEntList& tmp, CEntArc2d& p, CEntLine2d& n) {
  const CVector2d d1 = legacy::EndDirectionOf(&p), d2 = legacy::StartDirectionOf(&n);
  CEntLine2d g1 = TangentLine(d1, p.m_ptEnd), g2 = LineThrough(n);
  const Fillet f = SharpFillet(d1, d2, p.m_ptEnd, n.m_ptStart, g1, g2);
  n.SetStart(f.f2);
  AppendLine(tmp, p.m_ptEnd, f.f1);
  AppendFillet(tmp, f.center, f.f1, f.f2, d1, d2, DirFor((p.m_ptEnd - p.m_ptStart).CrossSign(d2), ARC_CW, ARC_CCW));
}

void CEntContourOffset::JoinSharpArcArc(CEntList& tmp, CEntArc2d& p, CEntArc2d& n) {
  const CVector2d d1 = legacy::EndDirectionOf(&p), d2 = legacy::StartDirectionOf(&n);
  CEntLine2d g1 = TangentLine(d1, p.m_ptEnd), g2 = TangentLine(d2, n.m_ptStart);
  const Fillet f = SharpFillet(d1, d2, p.m_ptEnd, n.m_ptStart, g1, g2);
  AppendLine(tmp, p.m_ptEnd, f.f1);
  AppendFillet(tmp, f.center, f.f1, f.f2, d1, d2, DirFor(d1.CrossSign(n.m_ptEnd - n.m_ptStart), ARC_CW, ARC_CCW));
  AppendLine(tmp, f.f2, n.m_ptStart);
}
