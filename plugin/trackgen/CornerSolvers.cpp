// A second set of corner solvers that take one distance per element (d1 before the corner, d2
// after it) and work with their mean where one distance is needed. They differ from the live
// solvers in the open and overlapping corners; the other cases are the live ones at the mean.
// No generation run calls them; neither do the reserve-point members below.
#include <cmath>

#include "plugin/trackgen/CornerParts.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;
using namespace trackgen::corner;

namespace {

// A line from a to b stored with negated length (degenerate at its next refresh), id of the
// element it stands in for.
CGeLine2d* NegatedLine(const AcGePoint2d& a, const AcGePoint2d& b, int id) {
  CGeLine2d* l = NewLine(a, b);
  l->m_dLength = -l->m_dLength;
  l->m_nID = id;
  return l;
}

// Replaces the element behind ref (deleting it) by a stand-in.
void Replace(CGeEnt2d*& ref, CGeLine2d* standIn) {
  delete ref;
  ref = standIn;
}

// The overlap of a line and an arc in either order: both ends move to the intersection that lies
// nearer the line's corner end. A line the point is not on gets a negated length; an arc the
// point is not on gives way to a degenerate line from the point to its far end. Without any
// intersection the arc gives way to a degenerate line from the line's corner end.
void OverlapLineArc(const LineArcCorner& c, CGeEnt2d*& arcRef) {
  CGeLine2d* line = c.line;
  CGeArc2d* arc = c.arc;
  const AcGePoint2d corner = c.LineCorner();
  double x[2], y[2];
  const int cnt = Intersect(line, arc, x, y);
  auto standIn = [&](const AcGePoint2d& p) {
    CGeLine2d* l = c.lineFirst ? ReversedStandIn(p, c.ArcFar()) : ReversedStandIn(c.ArcFar(), p);
    l->m_nID = arc->m_nID;
    Replace(arcRef, l);
  };
  if (cnt == 0) {
    standIn(corner);
    return;
  }
  const int k = cnt >= 2 ? Nearer(x, y, corner) : 0;
  const AcGePoint2d p(x[k], y[k]);
  const bool onLine = line->IsPtOnEnt(p.x, p.y) != 0;
  const bool onArc = arc->IsPtOnEnt(p.x, p.y) != 0;
  const AcGePoint2d far = c.LineFar();
  const double len = far.distanceTo(p);
  if (!c.lineFirst) line->m_ptStart = p;
  line->m_dLength = onLine ? len : -len;
  if (onArc) c.SetArcCorner(p);
  else standIn(p);
}

}  // namespace

int CAcDbPathHelper3::Calc_Corner2(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s) {
  if (prev == nullptr || next == nullptr) return 0;
  if (prev->m_bError) return 1;
  const bool l1 = prev->m_nType == GE_KIND_LINE, a1 = prev->m_nType == GE_KIND_ARC;
  const bool l2 = next->m_nType == GE_KIND_LINE, a2 = next->m_nType == GE_KIND_ARC;
  if (l1 && l2) Calc_Corner2_LineLine(prev, next, d1, d2, s);
  else if (l1 && a2) Calc_Corner2_LineArc(prev, next, d1, d2, s);
  else if (a1 && l2) Calc_Corner2_ArcLine(prev, next, d1, d2, s);
  else if (a1 && a2) Calc_Corner2_ArcArc(prev, next, d1, d2, s);
  else return 0;
  return 1;
}

void CAcDbPathHelper3::Calc_Corner2_LineLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s) {
  const CornerMeasure m = Measure(prev, next, s);
  if (m.kind == kOverlap || m.kind == kOpen) {
    // Both lines grow (an overlap: shrink) by the same length, no intersection computed.
    const double e = d1 / std::tan(m.phi / 2);
    AsLine(prev)->m_dLength += e;
    ExtendStart(AsLine(next), e);
    return;
  }
  Calc_Corner_LineLine(prev, next, (d1 + d2) / 2, s);
}

void CAcDbPathHelper3::Calc_Corner2_LineArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s) {
  const CornerMeasure m = Measure(prev, next, s);
  const double mean = (d1 + d2) / 2;
  const LineArcCorner c{AsLine(prev), AsArc(next), true};
  if (m.kind == kOverlap) {
    OverlapLineArc(c, next);
    return;
  }
  if (m.kind == kOpen) {
    // The line grows by the mean's extension; a gap left to the arc becomes a corner point.
    c.line->m_dLength += mean / std::tan(m.phi / 2);
    const AcGePoint2d le = EndPt(c.line);
    if (le.distanceTo(m.S) >= 0.001) c.AddArcCorner(le);
    else c.PointLineAt(m.S);
    return;
  }
  Calc_Corner_LineArc(prev, next, mean, s);
}

void CAcDbPathHelper3::Calc_Corner2_ArcLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s) {
  const CornerMeasure m = Measure(prev, next, s);
  if (m.kind == kOverlap) {
    OverlapLineArc(LineArcCorner{AsLine(next), AsArc(prev), false}, prev);
    return;
  }
  Calc_Corner_ArcLine(prev, next, (d1 + d2) / 2, s);
}

void CAcDbPathHelper3::Calc_Corner2_ArcArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d1, double d2, int s) {
  const CornerMeasure m = Measure(prev, next, s);
  if (m.kind != kOverlap) {
    Calc_Corner_ArcArc(prev, next, (d1 + d2) / 2, s);
    return;
  }
  CGeArc2d* a = AsArc(prev);
  CGeArc2d* b = AsArc(next);
  double x[2], y[2];
  const int cnt = Intersect(a, b, x, y);
  if (cnt == 1) {
    if (m.E.distanceTo(m.S) > 0.001) AddEndCorner(a, m.S);
    return;
  }
  if (cnt >= 2) {
    const int k = Nearer(x, y, m.S);
    const AcGePoint2d p(x[k], y[k]);
    const bool onA = a->IsPtOnEnt(p.x, p.y) != 0, onB = b->IsPtOnEnt(p.x, p.y) != 0;
    if (onA) a->SetEndAngle(AngleOf(a, p));
    else Replace(prev, NegatedLine(StartPt(a), p, a->m_nID));
    if (onB) b->SetStartAngle(AngleOf(b, p));
    else Replace(next, NegatedLine(p, EndPt(b), b->m_nID));
    return;
  }
  // No intersection: the smaller arc (the following one on a tie) gives way to a degenerate line.
  if (a->m_dRadius < b->m_dRadius) {
    CGeLine2d* l = ReversedStandIn(StartPt(a), StartPt(b));
    l->m_nID = a->m_nID;
    Replace(prev, l);
  } else {
    CGeLine2d* l = ReversedStandIn(EndPt(a), EndPt(b));
    l->m_nID = b->m_nID;
    Replace(next, l);
  }
}

int CAcDbPathHelper3::Calc_Reserved() { return 1; }

void CAcDbPathHelper3::Apply_ReservePoints() {
  for (int i = 0; i < m_arrReserve1.GetSize() && i < m_arrReserve2.GetSize(); ++i)
    Apply_ReservePoint(m_arrReserve1[i], m_arrReserve2[i]);
  m_arrReserve1.RemoveAll();
  m_arrReserve2.RemoveAll();
}

// A reserve point changes nothing on the tracks.
void CAcDbPathHelper3::Apply_ReservePoint(double, double) {}
