// Corner transitions between element-wise offset elements: solve each corner (trim, extend or
// record corner points), turn corner points into link lines, drop degenerate elements and
// re-join their neighbours.
#include <cmath>

#include "common/path/WirePathFit.h"
#include "plugin/trackgen/CornerParts.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace trackgen::corner {

// Classifies the corner from the previous element's end to the following element's start.
CornerMeasure Measure(CGeEnt2d* prev, CGeEnt2d* next, int s) {
  CornerMeasure m;
  m.E = EndPt(prev);
  m.S = StartPt(next);
  m.t1 = EndTan(prev);
  m.t2 = StartTan(next);
  m.phi = 0.0;
  AcGeVector2d a = -m.t1, b = m.t2;
  double cross = a.x * b.y - b.x * a.y;
  if (std::fabs(cross) < 1e-6) {
    m.kind = (m.t1 + m.t2).length() >= 1.0 ? kStraight : kReversal;
    return m;
  }
  AcGeVector2d v = (a + b) * static_cast<double>(s);
  if (cross <= 0) v = -v;
  double vl = v.length();
  if (vl > 0) v = v / vl;
  double al = a.length();
  double c = al > 0 ? (a.x * v.x + a.y * v.y) / al : 1.0;
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  m.phi = 2 * kPi - 2 * std::acos(c);
  m.kind = m.phi >= kPi ? kOverlap : (m.phi >= kPi3 ? kOpen : kSharp);
  return m;
}

double SharpExt(double phi, double d) { return phi < kPi6 ? 2.0 * d : 1.5 * d; }

void AddEndCorner(CGeEnt2d* e, const AcGePoint2d& p) {
  if (e->m_nEndCornerNum >= 2) return;
  e->m_dEndCornerX[e->m_nEndCornerNum] = p.x;
  e->m_dEndCornerY[e->m_nEndCornerNum] = p.y;
  ++e->m_nEndCornerNum;
}

void AddStartCorner(CGeEnt2d* e, const AcGePoint2d& p) {
  if (e->m_nStartCornerNum >= 2) return;
  e->m_dStartCornerX[e->m_nStartCornerNum] = p.x;
  e->m_dStartCornerY[e->m_nStartCornerNum] = p.y;
  ++e->m_nStartCornerNum;
}

CGeLine2d* AsLine(CGeEnt2d* e) { return static_cast<CGeLine2d*>(e); }
CGeArc2d* AsArc(CGeEnt2d* e) { return static_cast<CGeArc2d*>(e); }

double AngleOf(CGeArc2d* arc, const AcGePoint2d& p) {
  return std::atan2(p.y - arc->m_ptCenter.y, p.x - arc->m_ptCenter.x);
}

// Points the line from its start at p (new direction and length).
void Redirect(CGeLine2d* line, const AcGePoint2d& p) {
  AcGeVector2d v = p - line->m_ptStart;
  double len = v.length();
  if (len > 1e-12) line->m_vecDir = v / len;
  line->m_dLength = len;
  line->m_vecStartTan = line->m_vecDir;
  line->m_vecEndTan = line->m_vecDir;
}

// Moves the line's start back by e along its direction; the length grows by e.
void ExtendStart(CGeLine2d* line, double e) {
  line->m_ptStart -= line->m_vecDir * e;
  line->m_dLength += e;
}

// A line from a to b kept with negated length and reversed direction: its next refresh marks it
// degenerate, so the removal sweep deletes it.
CGeLine2d* ReversedStandIn(const AcGePoint2d& a, const AcGePoint2d& b) {
  CGeLine2d* l = NewLine(a, b);
  l->m_vecDir = -l->m_vecDir;
  l->m_dLength = -l->m_dLength;
  l->m_vecStartTan = l->m_vecDir;
  l->m_vecEndTan = l->m_vecDir;
  return l;
}

// Intersection count (negative results count as none).
int Intersect(CGeEnt2d* a, CGeEnt2d* b, double* x, double* y) {
  int n = a->IntersectWith(b, x, y);
  return n < 0 ? 0 : n;
}

// Of two points, index 1 when it is strictly nearer to ref, else 0.
int Nearer(const double* x, const double* y, const AcGePoint2d& ref) {
  double d0 = std::hypot(x[0] - ref.x, y[0] - ref.y), d1 = std::hypot(x[1] - ref.x, y[1] - ref.y);
  return d1 < d0 ? 1 : 0;
}

// Parameter of a point along a line, on the larger of the direction's components.
double ParamOnLine(CGeLine2d* line, const AcGePoint2d& p) {
  const AcGeVector2d& d = line->m_vecDir;
  if (std::fabs(d.x) >= std::fabs(d.y)) return (p.x - line->m_ptStart.x) / d.x;
  return (p.y - line->m_ptStart.y) / d.y;
}

}  // namespace trackgen::corner

using namespace trackgen::corner;

namespace {

// Whether p, a point on the arc's circle, lies off the arc nearer its far end than its corner end,
// going round from the corner end the way the arc runs away from the corner.
bool PastFarEnd(const LineArcCorner& c, const AcGePoint2d& p) {
  constexpr double kTwoPi = 2 * kPi;
  CGeArc2d* arc = c.arc;
  double sweep = arc->m_dAngle2 - arc->m_dAngle1;
  while (sweep < 0) sweep += kTwoPi;
  while (sweep > kTwoPi) sweep -= kTwoPi;
  const double corner = AngleOf(arc, c.lineFirst ? StartPt(arc) : EndPt(arc));
  // Away from the corner: the arc's own way from its start, against it from its end.
  const bool ccwAway = (arc->m_bDir != 0) == c.lineFirst;
  double away = std::atan2(p.y - arc->m_ptCenter.y, p.x - arc->m_ptCenter.x) - corner;
  if (!ccwAway) away = -away;
  away = std::fmod(away, kTwoPi);
  if (away < 0) away += kTwoPi;
  return away > sweep && away - sweep < kTwoPi - away;
}

// The line-arc corner in either order; arcRef is the caller's reference to the arc, which the
// overlap without an intersection replaces.
void SolveLineArcCorner(const LineArcCorner& c, CGeEnt2d*& arcRef, const CornerMeasure& m, double d) {
  CGeLine2d* line = c.line;
  CGeArc2d* arc = c.arc;
  // The corner as measured: the line's and the arc's ends there, and the direction that leaves
  // the arc at the corner.
  const AcGePoint2d lineAt = c.lineFirst ? m.E : m.S;
  const AcGePoint2d arcAt = c.lineFirst ? m.S : m.E;
  const AcGeVector2d fromArc = c.lineFirst ? -m.t2 : m.t1;
  double x[2], y[2];
  auto sharp = [&](double ext) {
    AcGePoint2d P0 = arcAt + fromArc * ext;
    c.ExtendLine(ext);
    AcGePoint2d le = c.LineCorner();
    AcGePoint2d M((le.x + P0.x) / 2, (le.y + P0.y) / 2);
    c.AddArcCorner(P0);
    c.AddArcCorner(M);
    c.AddLineCorner(M);
  };
  switch (m.kind) {
    case kOverlap: {
      int cnt = Intersect(line, arc, x, y);
      if (cnt == 0) {
        CGeLine2d* standIn = c.lineFirst ? ReversedStandIn(lineAt, c.ArcFar()) : ReversedStandIn(c.ArcFar(), lineAt);
        standIn->m_nID = arc->m_nID;
        delete arcRef;
        arcRef = standIn;
        return;
      }
      int k = cnt >= 2 ? Nearer(x, y, lineAt) : 0;
      AcGePoint2d p(x[k], y[k]);
      if (PastFarEnd(c, p)) {
        // The line's offset crosses the arc's circle beyond the arc's far end: the whole offset
        // arc lies within the corner (a short piece before an acute corner, as a spline's last
        // pieces are). Trimmed to the point it would turn the other way round nearly a whole
        // circle; it goes instead, and the removal sweep joins the line with the element before it.
        CGeLine2d* standIn = c.lineFirst ? ReversedStandIn(lineAt, c.ArcFar()) : ReversedStandIn(c.ArcFar(), lineAt);
        standIn->m_nID = arc->m_nID;
        delete arcRef;
        arcRef = standIn;
        return;
      }
      c.SetLineCorner(p);
      c.SetArcCorner(p);
      break;
    }
    case kOpen: {
      double e = d / std::tan(m.phi / 2);
      if (!c.lineFirst) {
        // The following line's start moves back; its new start is the corner point.
        c.ExtendLine(e);
        c.AddArcCorner(c.LineCorner());
        break;
      }
      double oldLen = line->m_dLength;
      double newLen = oldLen + e;  // the generator's lines carry no further length value
      line->m_dLength = newLen;
      if (oldLen * newLen < 0) {
        line->m_vecDir = -line->m_vecDir;
        line->m_dLength = -newLen;
        line->m_vecStartTan = line->m_vecDir;
        line->m_vecEndTan = line->m_vecDir;
      }
      if (line->m_bError && line->m_dLength >= 1e-6) line->m_bError = 0;
      AcGePoint2d le = EndPt(line);
      if (le.distanceTo(arcAt) >= 0.001) c.AddArcCorner(le);
      else c.PointLineAt(arcAt);
      break;
    }
    case kSharp: sharp(SharpExt(m.phi, d)); break;
    case kStraight: {
      int cnt = Intersect(line, arc, x, y);
      if (cnt < 2) {
        c.PointLineAt(arcAt);
        break;
      }
      int k = arc->IsPtOnEnt(x[1], y[1]) ? 1 : 0;
      AcGePoint2d p(x[k], y[k]);
      c.SetArcCorner(p);
      if (c.lineFirst) {
        double len = line->m_ptStart.distanceTo(p);
        line->m_dLength = len < 0.0001 ? 0.0001 : len;
      } else {
        c.PointLineAt(p);
      }
      break;
    }
    case kReversal: {
      int cnt = Intersect(line, arc, x, y);
      int k = cnt >= 2 ? Nearer(x, y, c.LineFar()) : 0;
      if (cnt == 0 || !line->IsPtOnEnt(x[k], y[k]) || !arc->IsPtOnEnt(x[k], y[k])) {
        sharp(1.5 * d);
      } else {
        AcGePoint2d p(x[k], y[k]);
        c.TrimLineTo(p);
        c.SetArcCorner(p);
      }
      break;
    }
  }
}

// The point-on tests shared by the joins.
bool JoinTests(CGeEnt2d* prev, CGeEnt2d* next, const AcGePoint2d& x, bool strict) {
  bool on1 = prev->IsPtOnEnt(x.x, x.y), on2 = next->IsPtOnEnt(x.x, x.y);
  if (strict) return on1 && on2;
  if (on1 || on2) return true;
  if (prev->IsPtNearStart(x.x, x.y) && next->IsPtNearEnd(x.x, x.y)) return false;
  if (next->IsPtNearStart(x.x, x.y) && prev->IsPtNearEnd(x.x, x.y)) return false;
  return true;
}

bool Join_LineLine(CGeEnt2d* prev, CGeEnt2d* next, bool strict) {
  double x[2], y[2];
  if (prev->IntersectWithLine(next, x, y) != 1) return false;
  AcGePoint2d p(x[0], y[0]);
  if (!JoinTests(prev, next, p, strict)) return false;
  prev->SetEndPt(p.x, p.y);
  next->SetStartPt(p.x, p.y);
  return true;
}

bool Join_LineArc(CGeEnt2d* prev, CGeEnt2d* next, bool strict) {
  double x[2], y[2];
  int n = Intersect(prev, next, x, y);
  if (n < 1) return false;
  int k = n >= 2 ? Nearer(x, y, StartPt(next)) : 0;
  AcGePoint2d p(x[k], y[k]);
  if (!JoinTests(prev, next, p, strict)) return false;
  CGeLine2d* line = AsLine(prev);
  line->m_dLength = ParamOnLine(line, p);
  if (line->m_dLength < 0.001) line->m_bError = 1;
  next->SetStartAngle(AngleOf(AsArc(next), p));
  return true;
}

bool Join_ArcLine(CGeEnt2d* prev, CGeEnt2d* next, bool strict) {
  double x[2], y[2];
  int n = Intersect(next, prev, x, y);
  if (n < 1) return false;
  int k = n >= 2 ? Nearer(x, y, EndPt(prev)) : 0;
  AcGePoint2d p(x[k], y[k]);
  if (!JoinTests(prev, next, p, strict)) return false;
  prev->SetEndAngle(AngleOf(AsArc(prev), p));
  CGeLine2d* line = AsLine(next);
  double t = ParamOnLine(line, p);
  line->m_ptStart = p;
  line->m_dLength -= t;
  if (line->m_dLength < 0.001) line->m_bError = 1;
  return true;
}

bool Join_ArcArc(CGeEnt2d* prev, CGeEnt2d* next, bool strict) {
  double x[2], y[2];
  int n = Intersect(prev, next, x, y);
  if (n < 1) return false;
  int k = n >= 2 ? Nearer(x, y, StartPt(next)) : 0;
  AcGePoint2d p(x[k], y[k]);
  if (!JoinTests(prev, next, p, strict)) return false;
  prev->SetEndAngle(AngleOf(AsArc(prev), p));
  next->SetStartAngle(AngleOf(AsArc(next), p));
  return true;
}

}  // namespace

// ---------------------------------------------------------------- corner solving

int CAcDbPathHelper3::Calc_ListCorners(double d, int s, CGeEnt2dList& list) {
  POSITION prevPos = list.GetHeadPosition();
  if (prevPos == nullptr) return 1;
  POSITION pos = prevPos;
  list.GetNext(pos);
  while (pos) {
    POSITION cur = pos;
    CGeEnt2d* prev = list.GetAt(prevPos);
    CGeEnt2d* next = list.GetAt(cur);
    Calc_Corner(prev, next, d, s);
    prev->IsDegenerate();
    next->IsDegenerate();
    list.SetAt(prevPos, prev);
    list.SetAt(cur, next);
    list.GetNext(pos);
    prevPos = cur;
  }
  return 1;
}

int CAcDbPathHelper3::Calc_Corner(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s) {
  if (prev == nullptr || next == nullptr) return 0;
  bool l1 = prev->m_nType == GE_KIND_LINE, a1 = prev->m_nType == GE_KIND_ARC;
  bool l2 = next->m_nType == GE_KIND_LINE, a2 = next->m_nType == GE_KIND_ARC;
  if (a1 && prev->m_bError) return 1;
  // The degenerate mark stays once set, even where a solver moves an end of the element.
  const bool prevMarked = prev->m_bError != 0, nextMarked = next->m_bError != 0;
  if (l1 && l2) Calc_Corner_LineLine(prev, next, d, s);
  else if (l1 && a2) Calc_Corner_LineArc(prev, next, d, s);
  else if (a1 && l2) Calc_Corner_ArcLine(prev, next, d, s);
  else if (a1 && a2) Calc_Corner_ArcArc(prev, next, d, s);
  else return 0;
  if (prevMarked) prev->m_bError = 1;
  if (nextMarked) next->m_bError = 1;
  return 1;
}

void CAcDbPathHelper3::Calc_Corner_LineLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s) {
  CornerMeasure m = Measure(prev, next, s);
  CGeLine2d* p = AsLine(prev);
  CGeLine2d* n = AsLine(next);
  auto sharp = [&](double ext) {
    p->m_dLength += ext;
    ExtendStart(n, ext);
    AcGePoint2d pe = EndPt(p), ns = StartPt(n);
    AcGePoint2d M((pe.x + ns.x) / 2, (pe.y + ns.y) / 2);
    AddEndCorner(p, M);
    AddStartCorner(n, M);
  };
  switch (m.kind) {
    case kOverlap:
    case kOpen: {
      double x[2], y[2];
      if (p->IntersectWithLine(n, x, y) == 1) {
        p->SetEndPt(x[0], y[0]);
        n->SetStartPt(x[0], y[0]);
      } else {
        Redirect(p, m.S);
      }
      break;
    }
    case kSharp: sharp(SharpExt(m.phi, d)); break;
    case kStraight: Redirect(p, m.S); break;
    case kReversal: sharp(1.5 * d); break;
  }
}

void CAcDbPathHelper3::Calc_Corner_LineArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s) {
  SolveLineArcCorner(LineArcCorner{AsLine(prev), AsArc(next), true}, next, Measure(prev, next, s), d);
}

void CAcDbPathHelper3::Calc_Corner_ArcLine(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s) {
  SolveLineArcCorner(LineArcCorner{AsLine(next), AsArc(prev), false}, prev, Measure(prev, next, s), d);
}

void CAcDbPathHelper3::Calc_Corner_ArcArc(CGeEnt2d*& prev, CGeEnt2d*& next, double d, int s) {
  CornerMeasure m = Measure(prev, next, s);
  CGeArc2d* a = AsArc(prev);
  CGeArc2d* b = AsArc(next);
  double x[2], y[2];
  auto setBoth = [&](const AcGePoint2d& p) {
    a->SetEndAngle(AngleOf(a, p));
    b->SetStartAngle(AngleOf(b, p));
  };
  auto sharp = [&](double ext) {
    AcGePoint2d P1 = m.E + m.t1 * ext, P2 = m.S - m.t2 * ext;
    AcGePoint2d M((P1.x + P2.x) / 2, (P1.y + P2.y) / 2);
    AddEndCorner(a, P1);
    AddEndCorner(a, M);
    AddStartCorner(b, P2);
    AddStartCorner(b, M);
  };
  auto gapPoint = [&]() {
    if (m.E.distanceTo(m.S) > 0.001) AddEndCorner(a, m.S);
  };
  switch (m.kind) {
    case kOverlap: {
      int cnt = Intersect(a, b, x, y);
      if (cnt == 0) {
        AcGePoint2d st = StartPt(a), mid;
        a->GetMidPoint(mid.x, mid.y);
        a->Set3Pt(st.x, st.y, mid.x, mid.y, m.S.x, m.S.y);
      } else if (cnt == 1) {
        gapPoint();
      } else {
        // The nearer of the two to the following arc's start, unless only the other lies on both
        // arcs: where the first arc ends away from the second's start (the turn round a vanished
        // pocket's corner ends beside the pocket, not at its neighbour's offset), both points may
        // lie almost as near, and the one off the arcs turns the pass into the pocket.
        int k = Nearer(x, y, m.S);
        auto onBoth = [&](int i) { return a->IsPtOnEnt(x[i], y[i]) && b->IsPtOnEnt(x[i], y[i]); };
        if (!onBoth(k) && onBoth(1 - k)) k = 1 - k;
        setBoth(AcGePoint2d(x[k], y[k]));
      }
      break;
    }
    case kOpen: {
      int cnt = Intersect(a, b, x, y);
      if (cnt >= 2) {
        int k = Nearer(x, y, m.E);
        setBoth(AcGePoint2d(x[k], y[k]));
      } else if (cnt == 1) {
        gapPoint();
      } else {
        double e = d / std::tan(m.phi / 2);
        if (e <= 1.2 * d) {
          AcGePoint2d P = m.E + m.t1 * e;
          AddEndCorner(a, P);
          AddStartCorner(b, P);
        } else {
          e = 1.2 * d;
          AcGePoint2d P1 = m.E + m.t1 * e, P2 = m.S - m.t2 * e;
          AcGePoint2d M((P1.x + P2.x) / 2, (P1.y + P2.y) / 2);
          if (M.distanceTo(P1) < 0.001) {
            AddEndCorner(a, P1);
            AddStartCorner(b, P1);
          } else {
            AddEndCorner(a, P1);
            AddEndCorner(a, M);
            AddStartCorner(b, P2);
            AddStartCorner(b, M);
          }
        }
      }
      break;
    }
    case kSharp: sharp(SharpExt(m.phi, d)); break;
    case kStraight: gapPoint(); break;
    case kReversal: {
      int cnt = Intersect(a, b, x, y);
      int k = 0;
      if (cnt >= 2) {
        double best = -1;
        for (int i = 0; i < 2; ++i) {
          AcGeVector2d u(x[i] - m.E.x, y[i] - m.E.y);
          double l = u.length();
          if (l < 1e-6) l = 1e-6;
          double v = (u / l + m.t2).length();
          if (v > best) {
            best = v;
            k = i;
          }
        }
      }
      if (cnt == 0 || !a->IsPtOnEnt(x[k], y[k]) || !b->IsPtOnEnt(x[k], y[k])) sharp(1.5 * d);
      else setBoth(AcGePoint2d(x[k], y[k]));
      break;
    }
  }
}

// ---------------------------------------------------------------- links and removal

int CAcDbPathHelper3::Add_CornerLinks(CGeEnt2dList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    CGeEnt2d* e = list.GetNext(pos);
    e->IsDegenerate();
    if (e->m_nStartCornerNum > 0) {
      POSITION before = cur;
      for (int k = 0; k < e->m_nStartCornerNum; ++k) {
        AcGePoint2d from(e->m_dStartCornerX[k], e->m_dStartCornerY[k]);
        AcGePoint2d to = k == 0 ? StartPt(e) : AcGePoint2d(e->m_dStartCornerX[k - 1], e->m_dStartCornerY[k - 1]);
        CGeLine2d* link = NewLine(from, to);
        link->IsDegenerate();
        before = list.InsertBefore(before, link);
      }
      e->m_nStartCornerNum = 0;
    }
    if (e->m_nEndCornerNum > 0) {
      POSITION after = cur;
      for (int k = 0; k < e->m_nEndCornerNum; ++k) {
        AcGePoint2d from = k == 0 ? EndPt(e) : AcGePoint2d(e->m_dEndCornerX[k - 1], e->m_dEndCornerY[k - 1]);
        AcGePoint2d to(e->m_dEndCornerX[k], e->m_dEndCornerY[k]);
        CGeLine2d* link = NewLine(from, to);
        link->IsDegenerate();
        after = list.InsertAfter(after, link);
      }
      e->m_nEndCornerNum = 0;
      pos = after;
      list.GetNext(pos);  // the links carry no corner points
    }
  }
  return 1;
}

int CAcDbPathHelper3::Remove_MarkedEnts(CGeEnt2dList& list, const OpenPass* open) {
  POSITION pos = list.GetHeadPosition();
  while (pos) {
    CGeEnt2d* e = list.GetAt(pos);
    if (!e->m_bError) {
      list.GetNext(pos);
      continue;
    }
    POSITION before = pos, after = pos;
    list.GetPrev(before);
    list.GetNext(after);
    list.RemoveAt(pos);
    delete e;
    if (before == nullptr || after == nullptr) {
      pos = list.GetHeadPosition();
      continue;
    }
    if (Join_Ents(list.GetAt(before), list.GetAt(after), false)) {
      pos = before;
    } else if (EndPt(list.GetAt(before)).distanceTo(StartPt(list.GetAt(after))) <= passclear::kWirePathFit) {
      // The neighbours meet already, as the walls' offsets of a slot that fits the wire's path
      // do at its floor: the pass goes down the slot and back, not across its mouth.
      pos = after;
    } else {
      pos = Search_Join(before, after, list, open);
    }
  }
  return 1;
}

bool CAcDbPathHelper3::Join_Ents(CGeEnt2d* prev, CGeEnt2d* next, bool strict) {
  bool l1 = prev->m_nType == GE_KIND_LINE, a1 = prev->m_nType == GE_KIND_ARC;
  bool l2 = next->m_nType == GE_KIND_LINE, a2 = next->m_nType == GE_KIND_ARC;
  if (l1 && l2) return Join_LineLine(prev, next, strict);
  if (l1 && a2) return Join_LineArc(prev, next, strict);
  if (a1 && l2) return Join_ArcLine(prev, next, strict);
  if (a1 && a2) return Join_ArcArc(prev, next, strict);
  return true;
}

POSITION CAcDbPathHelper3::Search_Join(POSITION p, POSITION q, CGeEnt2dList& list, const OpenPass* open) {
  for (POSITION at = q; at; list.GetNext(at)) {
    for (POSITION s = p; s;) {
      POSITION sCur = s;
      CGeEnt2d* se = list.GetPrev(s);
      if (Join_Ents(se, list.GetAt(at), true)) {
        // Drop everything between s and the element joined.
        POSITION m = sCur;
        list.GetNext(m);
        while (m && m != at) {
          POSITION dead = m;
          CGeEnt2d* de = list.GetNext(m);
          list.RemoveAt(dead);
          delete de;
        }
        // Go on before s; at the head of the list, at s itself.
        return s ? s : sCur;
      }
    }
  }
  // Nothing from q on meets anything before it.
  POSITION resume = nullptr;
  if (open && Drop_DeadEnd(p, q, list, *open, resume)) return resume;
  while (q) {
    POSITION dead = q;
    CGeEnt2d* de = list.GetNext(q);
    list.RemoveAt(dead);
    delete de;
  }
  return nullptr;
}
