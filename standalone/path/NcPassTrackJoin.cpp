// The corner repairs of the multi-pass builder: every offset copy of a pass has its neighbouring
// segments extended, trimmed or bridged by the opening of their corner, the bridges made into
// straight segments, and degenerate segments removed with the loops they leave.
#include <cmath>
#include <vector>

#include "common/path/WirePathFit.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/path/NcPassTrackBuilder.h"

namespace {
constexpr double kParallel = 1e-6;      // |cross| below this: the directions are parallel
constexpr double kSamePoint = 0.001;    // ends this close meet
constexpr double kMinBridge = 0.0001;   // shortest bridge segment
constexpr double kMinTrimmed = 0.001;   // a line trimmed shorter collapses
constexpr double kMinLine = 0.0001;     // shortest line left by a continuation
constexpr double kApart = 1e-7;         // offset ends farther apart than this did not meet when drawn

struct Pt {
  double x, y;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(double k, Pt a) { return {k * a.x, k * a.y}; }
double Len(Pt a) { return std::hypot(a.x, a.y); }
double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }

Pt Start(const CNcTrackSeg* s) {
  Pt p;
  s->GetStartPoint(p.x, p.y);
  return p;
}
Pt End(const CNcTrackSeg* s) {
  Pt p;
  s->GetEndPoint(p.x, p.y);
  return p;
}
Pt EndTan(const CNcTrackSeg* s) { return {s->m_doEndTanX, s->m_doEndTanY}; }
Pt StartTan(const CNcTrackSeg* s) { return {s->m_doStartTanX, s->m_doStartTanY}; }
bool IsLine(const CNcTrackSeg* s) { return s->m_nKind == kNcSegLine; }
bool IsArc(const CNcTrackSeg* s) { return s->m_nKind == kNcSegArc; }
CNcTrackLineSeg* AsLine(CNcTrackSeg* s) { return static_cast<CNcTrackLineSeg*>(s); }
CNcTrackArcSeg* AsArc(CNcTrackSeg* s) { return static_cast<CNcTrackArcSeg*>(s); }
double Polar(const CNcTrackArcSeg* a, Pt p) { return std::atan2(p.y - a->m_doCY, p.x - a->m_doCX); }

void SetBridge(tagNcTrackBridge& b, Pt p0) {
  b.m_nCount = 1;
  b.x[0] = p0.x;
  b.y[0] = p0.y;
}
void SetBridge(tagNcTrackBridge& b, Pt p0, Pt p1) {
  b.m_nCount = 2;
  b.x[0] = p0.x;
  b.y[0] = p0.y;
  b.x[1] = p1.x;
  b.y[1] = p1.y;
}

// How the corner between two segments looks from the offset side.
enum class Corner { Real, Continuation, Reversal };
struct CornerShape {
  Corner kind;
  double D;  // opening seen from the offset side (real corners)
};

CornerShape Classify(Pt e, Pt n, int side) {
  const Pt v = -1.0 * e;
  const double cross = n.y * v.x - n.x * v.y;
  if (std::fabs(cross) < kParallel) return {Len(n + e) >= 1.0 ? Corner::Continuation : Corner::Reversal, 0.0};
  Pt b = (cross > 0 ? side : -side) * (n + v);
  b = (1.0 / Len(b)) * b;
  const double c = Dot(v, b) / Len(v);
  const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
  return {Corner::Real, kAcGe2Pi - 2.0 * angle};
}

// Sharp corner: both ends extended by x (lines grow, arcs get a tangent point) and joined through
// the midpoint of the extended ends.
void Bridge(CNcTrackSeg* prev, CNcTrackSeg* next, double x) {
  const Pt e = EndTan(prev), n = StartTan(next);
  Pt p1, p2;
  if (IsLine(prev)) {
    AsLine(prev)->m_doLength += x;
    p1 = End(prev);
  } else {
    p1 = End(prev) + x * e;
  }
  if (IsLine(next)) {
    CNcTrackLineSeg* l = AsLine(next);
    l->m_doX -= x * n.x;
    l->m_doY -= x * n.y;
    l->m_doLength += x;
    p2 = Start(next);
  } else {
    p2 = Start(next) - x * n;
  }
  const Pt m = Mid(p1, p2);
  if (IsLine(prev))
    SetBridge(prev->m_endBridge, m);
  else
    SetBridge(prev->m_endBridge, p1, m);
  if (IsLine(next))
    SetBridge(next->m_startBridge, m);
  else
    SetBridge(next->m_startBridge, p2, m);
}

double BridgeExtension(double D, double d) { return D < kAcGePi / 6.0 ? 1.5 * d : d; }

// Moves a line's start along its direction to p, keeping its end; at least kMinLine long.
void StartLineAt(CNcTrackLineSeg* l, Pt p) {
  const Pt end = End(l);
  double len = Len(end - p);
  if (len > 0.0) {
    l->m_doDirX = (end.x - p.x) / len;
    l->m_doDirY = (end.y - p.y) / len;
  }
  if (len < kMinLine) len = kMinLine;
  l->m_doX = p.x;
  l->m_doY = p.y;
  l->m_doLength = len;
  l->SetTangentsFromDirection();
}

// A line from a to b stored reversed with a negative length: same points, marked collapsed.
CNcTrackLineSeg* CollapsedLine(Pt a, Pt b, INT id) {
  auto* l = new CNcTrackLineSeg(a.x, a.y, b.x, b.y);
  l->m_doDirX = -l->m_doDirX;
  l->m_doDirY = -l->m_doDirY;
  l->m_doLength = -l->m_doLength;
  l->SetTangentsFromDirection();
  l->m_nId = id;
  l->m_bCollapsed = true;
  return l;
}

// Of two intersection points, the one nearer q.
Pt Nearer(const double x[2], const double y[2], Pt q) {
  const Pt a{x[0], y[0]}, b{x[1], y[1]};
  return Len(b - q) < Len(a - q) ? b : a;
}

// Of the line-circle points, the one less far along the line when it lies on the arc, else the
// other.
Pt ContinuationPoint(const CNcTrackLineSeg* line, const CNcTrackArcSeg* arc, const double x[2], const double y[2]) {
  const Pt s = Start(line), dir{line->m_doDirX, line->m_doDirY};
  Pt a{x[0], y[0]}, b{x[1], y[1]};
  if (Dot(b - s, dir) < Dot(a - s, dir)) std::swap(a, b);
  return arc->IsPointOn(a.x, a.y) ? a : b;
}

// Where the lines through prev and next cross, a along prev from its end and b along next from its
// start, when that point lies within reach of both (the corner's extension and twice the gap
// between the ends): the point of a corner whose neighbouring ends lie apart.
bool LinesCross(const CNcTrackLineSeg* prev, const CNcTrackLineSeg* next, double extension, double& a, double& b) {
  const Pt e = End(prev), s = Start(next), u{prev->m_doDirX, prev->m_doDirY}, v{next->m_doDirX, next->m_doDirY};
  const double den = u.x * v.y - u.y * v.x;
  if (std::fabs(den) < kParallel) return false;
  // e + a u = s + b v
  const Pt w = s - e;
  a = (w.x * v.y - w.y * v.x) / den, b = (w.x * u.y - w.y * u.x) / den;
  const double reach = extension + 2 * Len(w);
  return std::fabs(a) <= reach && std::fabs(b) <= reach;
}

int JoinLineLine(CNcTrackLineSeg* prev, CNcTrackLineSeg* next, double d, int side) {
  const CornerShape c = Classify(EndTan(prev), StartTan(next), side);
  if (c.kind == Corner::Continuation) {
    const Pt s = Start(next);
    prev->SetEndPoint(s.x, s.y);
    return 1;
  }
  if (c.kind == Corner::Reversal) {
    Bridge(prev, next, 1.5 * d);
    return 1;
  }
  if (c.D < kAcGePi / 3.0) {
    Bridge(prev, next, BridgeExtension(c.D, d));
    return 1;
  }
  // Extended to (or shortened back to) the crossing of the two lines.
  const double t = d / std::tan(c.D / 2.0);
  // Offsets whose ends lie apart (a piece far shorter than the compensation went from between
  // the drawn lines) meet where the lines cross, not a distance t from each of their ends.
  double a = 0, b = 0;
  if (Len(Start(next) - End(prev)) > kApart && LinesCross(prev, next, std::fabs(t), a, b)) {
    prev->m_bCollapsed = false;
    prev->m_doLength += a;
    next->m_doX += b * next->m_doDirX;
    next->m_doY += b * next->m_doDirY;
    next->m_doLength -= b;
    return 1;
  }
  prev->m_bCollapsed = false;
  prev->m_doLength += t;
  next->m_doX -= t * next->m_doDirX;
  next->m_doY -= t * next->m_doDirY;
  next->m_doLength += t;
  return 1;
}

// Whether the point p of the arc's circle lies off the arc, nearer its end than its start (past
// its end), or nearer its start (before its start).
bool ArcEndsBefore(const CNcTrackArcSeg* arc, Pt p) { return !arc->IsPointOn(p.x, p.y) && arc->IsNearerEnd(p.x, p.y); }
bool ArcStartsAfter(const CNcTrackArcSeg* arc, Pt p) {
  return !arc->IsPointOn(p.x, p.y) && arc->IsNearerStart(p.x, p.y);
}

int JoinLineArc(CNcTrackLineSeg* line, CNcTrackSeg*& arcRef, double d, int side) {
  CNcTrackArcSeg* arc = AsArc(arcRef);
  const CornerShape c = Classify(EndTan(line), StartTan(arc), side);
  double x[2], y[2];
  const int k = line->IntersectWithArc(*arc, x, y);
  if (c.kind == Corner::Continuation) {
    if (k < 2) {
      const Pt s = Start(arc);
      line->SetEndPoint(s.x, s.y);
      return 1;
    }
    const Pt p = ContinuationPoint(line, arc, x, y);
    arc->SetStartAngle(Polar(arc, p));
    line->m_doLength = std::fmax(kMinLine, Dot(p - Start(line), Pt{line->m_doDirX, line->m_doDirY}));
    return 1;
  }
  if (c.kind == Corner::Reversal) {
    if (k >= 1) {
      const Pt p = k == 2 ? Nearer(x, y, Start(line)) : Pt{x[0], y[0]};
      if (line->IsPointOn(p.x, p.y) && arc->IsPointOn(p.x, p.y)) {
        line->SetEndPoint(p.x, p.y);
        arc->SetStartAngle(Polar(arc, p));
        return 1;
      }
    }
    Bridge(line, arc, 1.5 * d);
    return 1;
  }
  if (c.D < kAcGePi / 3.0) {
    Bridge(line, arc, BridgeExtension(c.D, d));
    return 1;
  }
  if (c.D < kAcGePi) {
    line->m_doLength += d / std::tan(c.D / 2.0);
    const Pt e = End(line), s = Start(arc);
    if (Len(e - s) <= kSamePoint)
      line->SetEndPoint(s.x, s.y);
    else
      SetBridge(arc->m_startBridge, e);
    return 1;
  }
  // Overlapping: trimmed at the crossing, or the arc that does not reach is dropped.
  if (k <= 0) {
    arcRef = CollapsedLine(End(line), End(arc), arc->m_nId);
    delete arc;
    return 1;
  }
  const Pt p = k == 2 ? Nearer(x, y, End(line)) : Pt{x[0], y[0]};
  line->SetEndPoint(p.x, p.y);
  // A crossing past the arc's end leaves nothing of it (the stretch of a bump far smaller than
  // the offset, turned round in parts): it collapses, and the line is trimmed to what follows.
  if (ArcEndsBefore(arc, p)) {
    arc->m_bCollapsed = true;
    return 1;
  }
  arc->SetStartAngle(Polar(arc, p));
  return 1;
}

int JoinArcLine(CNcTrackSeg*& arcRef, CNcTrackLineSeg* line, double d, int side) {
  CNcTrackArcSeg* arc = AsArc(arcRef);
  const CornerShape c = Classify(EndTan(arc), StartTan(line), side);
  double x[2], y[2];
  const int k = line->IntersectWithArc(*arc, x, y);
  if (c.kind == Corner::Continuation) {
    if (k < 2) {
      StartLineAt(line, End(arc));
      return 1;
    }
    const Pt p = ContinuationPoint(line, arc, x, y);
    arc->SetEndAngle(Polar(arc, p));
    StartLineAt(line, p);
    return 1;
  }
  if (c.kind == Corner::Reversal) {
    if (k >= 1) {
      const Pt p = k == 2 ? Nearer(x, y, End(arc)) : Pt{x[0], y[0]};
      if (line->IsPointOn(p.x, p.y) && arc->IsPointOn(p.x, p.y)) {
        arc->SetEndAngle(Polar(arc, p));
        line->SetStartPoint(p.x, p.y);
        return 1;
      }
    }
    Bridge(arc, line, 1.5 * d);
    return 1;
  }
  if (c.D < kAcGePi / 3.0) {
    Bridge(arc, line, BridgeExtension(c.D, d));
    return 1;
  }
  if (c.D < kAcGePi) {
    const double t = d / std::tan(c.D / 2.0);
    line->m_doX -= t * line->m_doDirX;
    line->m_doY -= t * line->m_doDirY;
    line->m_doLength += t;
    SetBridge(arc->m_endBridge, Start(line));
    return 1;
  }
  if (k <= 0) {
    arcRef = CollapsedLine(Start(arc), Start(line), arc->m_nId);
    delete arc;
    return 1;
  }
  const Pt p = k == 2 ? Nearer(x, y, Start(line)) : Pt{x[0], y[0]};
  line->SetStartPoint(p.x, p.y);
  // A crossing before the arc's start leaves nothing of it, as above: the line is trimmed to
  // what comes before.
  if (ArcStartsAfter(arc, p)) {
    arc->m_bCollapsed = true;
    return 1;
  }
  arc->SetEndAngle(Polar(arc, p));
  return 1;
}

// Ends more than kSamePoint apart are joined by a straight piece after the previous arc.
void BridgeGap(CNcTrackArcSeg* prev, CNcTrackArcSeg* next) {
  const Pt s = Start(next);
  if (Len(End(prev) - s) > kSamePoint) SetBridge(prev->m_endBridge, s);
}

void TrimArcsAt(CNcTrackArcSeg* prev, CNcTrackArcSeg* next, Pt p) {
  prev->SetEndAngle(Polar(prev, p));
  next->SetStartAngle(Polar(next, p));
}

int JoinArcArc(CNcTrackArcSeg* prev, CNcTrackArcSeg* next, double d, int side) {
  const Pt e = EndTan(prev), n = StartTan(next);
  const CornerShape c = Classify(e, n, side);
  double x[2], y[2];
  const int k = prev->IntersectWithArc(*next, x, y);
  if (c.kind == Corner::Continuation) {
    BridgeGap(prev, next);
    return 1;
  }
  if (c.kind == Corner::Reversal) {
    if (k == 2 || k == 1) {
      Pt p{x[0], y[0]};
      if (k == 2) {
        // The one whose direction from the previous end is nearer n.
        const Pt q{x[1], y[1]}, from = End(prev);
        const Pt dp = p - from, dq = q - from;
        const double cp = Len(dp) > 0 ? Dot(dp, n) / Len(dp) : -2.0;
        const double cq = Len(dq) > 0 ? Dot(dq, n) / Len(dq) : -2.0;
        if (cq > cp) p = q;
      }
      if (prev->IsPointOn(p.x, p.y) && next->IsPointOn(p.x, p.y)) {
        TrimArcsAt(prev, next, p);
        return 1;
      }
    }
    Bridge(prev, next, 1.5 * d);
    return 1;
  }
  if (c.D < kAcGePi / 3.0) {
    Bridge(prev, next, BridgeExtension(c.D, d));
    return 1;
  }
  if (c.D < kAcGePi) {
    if (k == 2) {
      TrimArcsAt(prev, next, Nearer(x, y, End(prev)));
    } else if (k == 1) {
      BridgeGap(prev, next);
    } else {
      double t = d / std::tan(c.D / 2.0);
      if (t <= 1.2 * d) {
        const Pt p = End(prev) + t * e;
        SetBridge(prev->m_endBridge, p);
        SetBridge(next->m_startBridge, p);
      } else {
        t = 1.2 * d;
        const Pt t1 = End(prev) + t * e, t2 = Start(next) - t * n;
        if (Len(t2 - t1) <= kSamePoint) {
          SetBridge(prev->m_endBridge, t1);
          SetBridge(next->m_startBridge, t1);
        } else {
          const Pt m = Mid(t1, t2);
          SetBridge(prev->m_endBridge, t1, m);
          SetBridge(next->m_startBridge, t2, m);
        }
      }
    }
    return 1;
  }
  if (k <= 0) {
    double mx, my;
    prev->GetMidPoint(mx, my);
    const Pt s = Start(prev), ns = Start(next);
    prev->SetThroughPoints(s.x, s.y, mx, my, ns.x, ns.y);
    return 1;
  }
  if (k == 1) {
    BridgeGap(prev, next);
    return 1;
  }
  TrimArcsAt(prev, next, Nearer(x, y, Start(next)));
  return 1;
}
}  // namespace

int CNcPassTrackBuilder::JoinCorner(CNcTrackSeg*& prev, CNcTrackSeg*& next, double d, int side) {
  d = std::fabs(d);
  if (IsLine(prev) && IsLine(next)) return JoinLineLine(AsLine(prev), AsLine(next), d, side);
  // A piece its previous corner trimmed to nothing (a short piece of an inner corner whose
  // neighbours' offsets cross beyond it) is not joined to an arc after it: reversed, it would
  // look like a turn back and be bridged. Its neighbours are trimmed to each other when it is
  // removed.
  if (prev->m_bCollapsed && IsArc(next)) return 0;
  if (IsLine(prev) && IsArc(next)) return JoinLineArc(AsLine(prev), next, d, side);
  if (IsArc(prev) && prev->m_bCollapsed) return 0;
  if (IsArc(prev) && IsLine(next)) return JoinArcLine(prev, AsLine(next), d, side);
  if (IsArc(prev) && IsArc(next)) return JoinArcArc(AsArc(prev), AsArc(next), d, side);
  return 0;
}

void CNcPassTrackBuilder::JoinAt(CNcTrackSegList& a, POSITION pa, CNcTrackSegList& b, POSITION pb, double d,
                                  int side) {
  CNcTrackSeg* prev = a.GetAt(pa);
  CNcTrackSeg* next = b.GetAt(pb);
  JoinCorner(prev, next, d, side);
  prev->CheckCollapsed();
  next->CheckCollapsed();
  a.SetAt(pa, prev);
  b.SetAt(pb, next);
}

void CNcPassTrackBuilder::JoinCorners(double d, int side, CNcTrackSegList& list) {
  POSITION prevPos = list.GetHeadPosition();
  if (prevPos == nullptr) return;
  POSITION nextPos = prevPos;
  list.GetNext(nextPos);
  while (nextPos != nullptr) {
    JoinAt(list, prevPos, list, nextPos, d, side);
    prevPos = nextPos;
    list.GetNext(nextPos);
  }
}

void CNcPassTrackBuilder::JoinCollapsedSeam(double d, int side, CNcTrackSegList& list) {
  if (list.GetCount() < 3 || !list.GetTail()->m_bCollapsed) return;
  // Tried on copies (which keep the marks), and done only where the tail runs on again: one that
  // stays a point leaves the ends as they were for the loop over the seam to be cut out.
  CNcTrackSeg* tail = list.GetTail()->Clone();
  CNcTrackSeg* head = list.GetHead()->Clone();
  tail->m_bCollapsed = true;
  head->m_bCollapsed = list.GetHead()->m_bCollapsed;
  JoinCorner(tail, head, d, side);
  const bool runsOn = !tail->CheckCollapsed() && !head->CheckCollapsed();
  delete tail;
  delete head;
  if (runsOn) JoinAt(list, list.GetTailPosition(), list, list.GetHeadPosition(), d, side);
}

namespace {
CNcTrackLineSeg* BridgeLine(Pt from, Pt to) {
  auto* l = new CNcTrackLineSeg(from.x, from.y, to.x, to.y);
  if (l->m_doLength < kMinBridge) l->m_doLength = kMinBridge;
  return l;
}
}  // namespace

void CNcPassTrackBuilder::InsertStartBridge(CNcTrackSegList& list, POSITION pos) {
  CNcTrackSeg* seg = list.GetAt(pos);
  tagNcTrackBridge& b = seg->m_startBridge;
  // Built backwards from the segment: point 0 to the start, then point 1 to point 0.
  Pt to = Start(seg);
  POSITION at = pos;
  for (int k = 0; k < b.m_nCount && k < 2; ++k) {
    const Pt from{b.x[k], b.y[k]};
    at = list.InsertBefore(at, BridgeLine(from, to));
    to = from;
  }
  b.m_nCount = 0;
}

void CNcPassTrackBuilder::InsertEndBridge(CNcTrackSegList& list, POSITION pos) {
  CNcTrackSeg* seg = list.GetAt(pos);
  tagNcTrackBridge& b = seg->m_endBridge;
  Pt from = End(seg);
  POSITION at = pos;
  for (int k = 0; k < b.m_nCount && k < 2; ++k) {
    const Pt to{b.x[k], b.y[k]};
    at = list.InsertAfter(at, BridgeLine(from, to));
    from = to;
  }
  b.m_nCount = 0;
}

void CNcPassTrackBuilder::InsertBridges(CNcTrackSegList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CNcTrackSeg* seg = list.GetNext(pos);
    seg->CheckCollapsed();
    // The next segment's position stays valid: the bridges go in before it.
    InsertStartBridge(list, at);
    InsertEndBridge(list, at);
  }
}

int CNcPassTrackBuilder::TrimPair(CNcTrackSeg* a, CNcTrackSeg* b, bool strict) {
  if (!(IsLine(a) || IsArc(a)) || !(IsLine(b) || IsArc(b))) return 1;
  double x[2], y[2];
  int k;
  if (IsLine(a))
    k = a->IntersectWith(*b, x, y);
  else if (IsLine(b))
    k = b->IntersectWith(*a, x, y);
  else
    k = a->IntersectWith(*b, x, y);
  if (k <= 0) return 0;
  if (IsLine(a) && IsLine(b) && k != 1) return 0;
  Pt p{x[0], y[0]};
  if (k == 2) p = IsArc(a) && IsLine(b) ? Nearer(x, y, End(a)) : Nearer(x, y, Start(b));
  const bool onA = a->IsPointOn(p.x, p.y), onB = b->IsPointOn(p.x, p.y);
  if (strict && !(onA && onB)) return 0;
  // On neither: a point behind a's start and beyond b's end would turn both pieces round.
  if (!onA && !onB && a->IsNearerStart(p.x, p.y) && b->IsNearerEnd(p.x, p.y)) return 0;
  if (IsLine(a) && IsLine(b)) {
    a->SetEndPoint(p.x, p.y);
    b->SetStartPoint(p.x, p.y);
    return 1;
  }
  if (IsLine(a)) {
    CNcTrackLineSeg* l = AsLine(a);
    l->m_doLength = Dot(p - Start(l), Pt{l->m_doDirX, l->m_doDirY});
    if (l->m_doLength < kMinTrimmed) l->m_bCollapsed = true;
  } else {
    a->SetEndAngle(Polar(AsArc(a), p));
  }
  if (IsLine(b)) {
    CNcTrackLineSeg* l = AsLine(b);
    const Pt end = End(l);
    l->m_doLength = Dot(end - p, Pt{l->m_doDirX, l->m_doDirY});
    l->m_doX = p.x;
    l->m_doY = p.y;
    if (l->m_doLength < kMinTrimmed) l->m_bCollapsed = true;
  } else {
    b->SetStartAngle(Polar(AsArc(b), p));
  }
  return 1;
}

POSITION CNcPassTrackBuilder::CutLoop(CNcTrackSegList& list, POSITION before, POSITION after, bool overStart) {
  // A pass that closes on itself, entered inside a feature it goes across: the loop runs over the
  // list's end and its head, and meets where a later segment crosses one near the tail.
  if (overStart && m_bClosed && m_boss.IsEmpty() && CutLoopOverStart(list, before, after)) return nullptr;
  // Each later segment against the earlier ones, nearest first, until a pair meets.
  for (POSITION l = after; l != nullptr; list.GetNext(l)) {
    CNcTrackSeg* later = list.GetAt(l);
    for (POSITION e = before; e;) {
      const POSITION earlierPos = e;
      CNcTrackSeg* earlier = list.GetPrev(e);
      if (!TrimPair(earlier, later, true)) continue;
      // Everything between the two goes.
      POSITION p = earlierPos;
      list.GetNext(p);
      while (p != l) {
        const POSITION gone = p;
        delete list.GetNext(p);
        list.RemoveAt(gone);
      }
      if (earlierPos == list.GetHeadPosition()) return nullptr;
      POSITION resume = earlierPos;
      list.GetPrev(resume);
      return resume;
    }
  }
  // None meets: the side where the wire cannot be goes, or else everything after the removed one.
  POSITION resume = nullptr;
  if (DropDeadSide(list, before, after, resume)) return resume;
  while (after != nullptr) {
    const POSITION gone = after;
    list.GetNext(after);
    delete list.GetAt(gone);
    list.RemoveAt(gone);
  }
  return nullptr;
}

namespace {
// The point at share u of the segment, along its way.
void PointAlong(const CNcTrackSeg* s, double u, double& x, double& y) {
  if (IsArc(s)) {
    const auto* a = static_cast<const CNcTrackArcSeg*>(s);
    const double angle = a->m_bCCW ? a->m_doA0 + u * (a->m_doA1 - a->m_doA0) : a->m_doA1 - u * (a->m_doA1 - a->m_doA0);
    x = a->m_doCX + a->m_doRadius * std::cos(angle);
    y = a->m_doCY + a->m_doRadius * std::sin(angle);
    return;
  }
  double sx, sy, ex, ey;
  s->GetStartPoint(sx, sy);
  s->GetEndPoint(ex, ey);
  x = sx + u * (ex - sx);
  y = sy + u * (ey - sy);
}
}  // namespace

bool CNcPassTrackBuilder::DropDeadSide(CNcTrackSegList& list, POSITION before, POSITION after, POSITION& resume) {
  if (m_bClosed || m_openChain == nullptr || m_openChain->drawn == nullptr || m_openChain->drawn->empty()) return false;
  // The segments of each side.
  std::vector<const CNcTrackSeg*> head, tail;
  for (POSITION p = list.GetHeadPosition(); p;) {
    const POSITION cur = p;
    head.push_back(list.GetNext(p));
    if (cur == before) break;
  }
  for (POSITION p = after; p;) tail.push_back(list.GetNext(p));
  auto anyClear = [&](const std::vector<const CNcTrackSeg*>& side) {
    return passclear::AnyPointClear(*m_openChain, side.size(),
                                    [&](size_t k, double u, double& x, double& y) { PointAlong(side[k], u, x, y); });
  };
  const bool headDead = !anyClear(head), tailDead = !anyClear(tail);
  if (headDead == tailDead) return false;
  if (headDead) {
    while (list.GetHeadPosition() != after) delete list.RemoveHead();
    resume = list.GetHeadPosition();
  } else {
    while (list.GetTailPosition() != before) delete list.RemoveTail();
    resume = nullptr;
  }
  return true;
}

namespace {

// A pass list as the shared fitting of an open pass's ends takes it.
class SegPass : public passclear::OpenPassElements {
public:
  explicit SegPass(CNcTrackSegList& list) : m_list(list) {}
  size_t Count() const override { return static_cast<size_t>(m_list.GetCount()); }
  void PointAt(bool atStart, size_t k, double u, double& x, double& y) const override {
    PointAlong(Nth(atStart, k), atStart ? u : 1 - u, x, y);
  }
  bool EndOf(bool atStart, double& x, double& y, double& ux, double& uy) const override {
    const CNcTrackSeg* e = atStart ? m_list.GetHead() : m_list.GetTail();
    if (atStart) e->GetStartPoint(x, y);
    else e->GetEndPoint(x, y);
    if (IsArc(e) || !(e->GetLength() > 0)) return false;
    const auto* line = static_cast<const CNcTrackLineSeg*>(e);
    const double s = atStart ? -1 : 1;
    ux = s * line->m_doDirX, uy = s * line->m_doDirY;
    return true;
  }
  void RunEndTo(bool atStart, double x, double y) override {
    CNcTrackSeg* e = atStart ? m_list.GetHead() : m_list.GetTail();
    if (atStart) e->SetStartPoint(x, y);
    else e->SetEndPoint(x, y);
  }
  void AddEndLine(bool atStart, double x, double y) override {
    const CNcTrackSeg* e = atStart ? m_list.GetHead() : m_list.GetTail();
    double fx, fy;
    if (atStart) e->GetStartPoint(fx, fy);
    else e->GetEndPoint(fx, fy);
    auto* line = atStart ? new CNcTrackLineSeg(x, y, fx, fy) : new CNcTrackLineSeg(fx, fy, x, y);
    line->m_nId = e->m_nId;
    if (atStart) m_list.AddHead(line);
    else m_list.AddTail(line);
  }
  void CutEnd(bool atStart, const passclear::EndCut& cut) override {
    for (size_t k = 0; k < cut.element; ++k) delete (atStart ? m_list.RemoveHead() : m_list.RemoveTail());
    CNcTrackSeg* e = atStart ? m_list.GetHead() : m_list.GetTail();
    if (IsArc(e)) {
      // The arc's angles moved by the share of its sweep: its start is A0 going counter-clockwise,
      // A1 going clockwise.
      auto* a = static_cast<CNcTrackArcSeg*>(e);
      const double by = cut.share * (a->m_doA1 - a->m_doA0);
      if (atStart == (a->m_bCCW != 0)) a->m_doA0 += by;
      else a->m_doA1 -= by;
      a->UpdateTangents();
      return;
    }
    double x, y;
    PointAlong(e, atStart ? cut.share : 1 - cut.share, x, y);
    if (atStart) e->SetStartPoint(x, y);
    else e->SetEndPoint(x, y);
  }

private:
  CNcTrackSeg* Nth(bool atStart, size_t k) const {
    POSITION pos = atStart ? m_list.GetHeadPosition() : m_list.GetTailPosition();
    for (size_t i = 0; i < k; ++i) {
      if (atStart) m_list.GetNext(pos);
      else m_list.GetPrev(pos);
    }
    return m_list.GetAt(pos);
  }
  CNcTrackSegList& m_list;
};

// The pass list's end (its start when atStart) cut back on a line that leaves a square turn round
// a corner of the chain short of its foot there turned round that corner on the circle of the
// compensation instead (passclear::FindCornerTurn), the line before the turn ending at its foot.
void RoundCutCorner(CNcTrackSegList& list, const passclear::OpenChain& chain, bool atStart) {
  if (list.GetCount() < 2) return;
  const POSITION endPos = atStart ? list.GetHeadPosition() : list.GetTailPosition();
  POSITION inPos = endPos;
  if (atStart) list.GetNext(inPos);
  else list.GetPrev(inPos);
  CNcTrackSeg* e = list.GetAt(endPos);
  CNcTrackSeg* p = list.GetAt(inPos);
  if (IsArc(e) || IsArc(p)) return;
  // The turn, the cut end, and the far end of the line before the turn.
  double mx, my, xx, xy, fx, fy, px, py;
  if (atStart) {
    e->GetEndPoint(mx, my), e->GetStartPoint(xx, xy), p->GetEndPoint(fx, fy), p->GetStartPoint(px, py);
  } else {
    e->GetStartPoint(mx, my), e->GetEndPoint(xx, xy), p->GetStartPoint(fx, fy), p->GetEndPoint(px, py);
  }
  if (std::hypot(px - mx, py - my) > 1e-9) return;
  passclear::CornerTurn turn;
  if (!passclear::FindCornerTurn(chain, atStart, mx, my, xx, xy, fx, fy, turn)) return;
  if (atStart) p->SetStartPoint(turn.fx, turn.fy);
  else p->SetEndPoint(turn.fx, turn.fy);
  list.SetAt(endPos, NcSegmentOf(turn.arc, e->m_nId));
  delete e;
}

}  // namespace

void CNcPassTrackBuilder::FitOpenPassEnds(CNcTrackSegList& list, const passclear::OpenChain& chain) {
  if (list.IsEmpty()) return;
  SegPass pass(list);
  passclear::FitOpenEnds(chain, pass);
  for (const bool atStart : {false, true}) RoundCutCorner(list, chain, atStart);
}

bool CNcPassTrackBuilder::Meet(const CNcTrackSeg* a, const CNcTrackSeg* b) {
  CNcTrackSeg* ca = a->Clone();
  CNcTrackSeg* cb = b->Clone();
  const bool met = TrimPair(ca, cb, true) != 0;
  delete ca;
  delete cb;
  return met;
}

bool CNcPassTrackBuilder::CutLoopOverStart(CNcTrackSegList& list, POSITION before, POSITION after) {
  // The removed piece was the list's head or tail: the gap is where the pass closes on itself, and
  // any loop over the list's end and its head holds it.
  const bool atSeam = before == list.GetTailPosition() && after == list.GetHeadPosition();
  // Otherwise only where no later segment meets an earlier one before the list's end (the loop
  // within the list, looked for as usual, comes first).
  for (POSITION l = atSeam ? nullptr : after; l;) {
    CNcTrackSeg* later = list.GetNext(l);
    for (POSITION e = before; e;) {
      CNcTrackSeg* earlier = list.GetPrev(e);
      if (Meet(earlier, later)) return false;
    }
  }
  double total = 0;
  for (POSITION p = list.GetHeadPosition(); p;) total += std::fabs(list.GetNext(p)->GetLength());
  // The pass kept from the later segment to the earlier one, both trimmed to where they meet: the
  // tail past the earlier one and the head up to the later one go.
  auto cut = [&](POSITION earlierPos, POSITION laterPos) {
    CNcTrackSeg* earlier = list.GetAt(earlierPos);
    CNcTrackSeg* later = list.GetAt(laterPos);
    CNcTrackSeg* a = earlier->Clone();
    CNcTrackSeg* b = later->Clone();
    if (!TrimPair(a, b, true)) {
      delete a;
      delete b;
      return false;
    }
    list.SetAt(earlierPos, a);
    list.SetAt(laterPos, b);
    delete earlier;
    delete later;
    while (list.GetTailPosition() != earlierPos) delete list.RemoveTail();
    while (list.GetHeadPosition() != laterPos) delete list.RemoveHead();
    return true;
  };
  // Each later segment against those after it, from the list's tail back, nearest first; the
  // loop cut out (the tail past the earlier one, the head up to the later one) is the shorter
  // part of the pass. At the seam, the head and the tail meeting each other are left to the
  // closure's join.
  double ahead = 0;  // the length from the list's head up to the later segment
  for (POSITION p = list.GetHeadPosition(); p != after;) ahead += std::fabs(list.GetNext(p)->GetLength());
  for (POSITION l = after; l;) {
    const POSITION laterPos = l;
    CNcTrackSeg* later = list.GetNext(l);
    double behind = 0;  // from the earlier segment's end to the list's tail
    for (POSITION e = list.GetTailPosition(); e && e != laterPos;) {
      const POSITION earlierPos = e;
      CNcTrackSeg* earlier = list.GetPrev(e);
      // The one right after it meets it at their shared corner: no loop.
      if (earlierPos != l && ahead + behind < total / 2 && !(atSeam && laterPos == after && earlierPos == before) &&
          Meet(earlier, later))
        return cut(earlierPos, laterPos);
      behind += std::fabs(earlier->GetLength());
    }
    ahead += std::fabs(later->GetLength());
  }
  if (atSeam) return false;
  // The removed piece near the tail (the chain entered on a slot's wall, leaving the slot first
  // and coming back down its other wall): each earlier segment, from the removed piece back,
  // against those before it from the list's head, nearest first, the same way.
  double behind = 0;  // from the earlier segment's end to the list's tail
  for (POSITION p = list.GetTailPosition(); p != before;) behind += std::fabs(list.GetPrev(p)->GetLength());
  for (POSITION e = before; e;) {
    const POSITION earlierPos = e;
    CNcTrackSeg* earlier = list.GetPrev(e);
    double head = 0;  // from the list's head up to the later segment
    for (POSITION l = list.GetHeadPosition(); l && l != earlierPos;) {
      const POSITION laterPos = l;
      CNcTrackSeg* later = list.GetNext(l);
      if (l != earlierPos && head + behind < total / 2 && Meet(earlier, later)) return cut(earlierPos, laterPos);
      head += std::fabs(later->GetLength());
    }
    behind += std::fabs(earlier->GetLength());
  }
  return false;
}

void CNcPassTrackBuilder::RemoveCollapsed(CNcTrackSegList& list, double d, bool overStart) {
  POSITION pos = list.GetHeadPosition();
  bool endRemoved = false;  // a collapsed head or tail went
  while (pos != nullptr) {
    const POSITION at = pos;
    CNcTrackSeg* seg = list.GetNext(pos);
    if (!seg->m_bCollapsed) continue;
    POSITION before = at, after = at;
    list.GetPrev(before);
    list.GetNext(after);
    const double removed = std::fabs(seg->GetLength());
    delete seg;
    list.RemoveAt(at);
    if (before == nullptr || after == nullptr) {
      endRemoved = true;
      pos = list.GetHeadPosition();
      continue;
    }
    CNcTrackSeg* a = list.GetAt(before);
    CNcTrackSeg* b = list.GetAt(after);
    // Neighbours that already meet running on the same way keep their ends (they cross nowhere);
    // so do lines that meet (within a wire's path fit) running back along each other: the walls
    // of a slot exactly as wide as the path, whose floor came to the point where the wire turns
    // back.
    const double turn = Dot(EndTan(a), StartTan(b)), apart = Len(Start(b) - End(a));
    if ((apart <= kSamePoint && turn > 1 - kParallel) ||
        (apart <= passclear::kWirePathFit && turn < kParallel - 1 && a->m_nKind != kNcSegArc &&
         b->m_nKind != kNcSegArc)) {
      pos = before;
      continue;
    }
    // Trimmed to where they cross; but neighbours that would both grow farther than the mitre of
    // a corner the joins extend to (twice the offset) to get there part from each other beyond the
    // removed piece (the walls of a slot widening behind its floor that collapsed): their crossing
    // is a spike through the part. They are bridged as a sharp corner is.
    CNcTrackSeg* keepA = a->Clone();
    CNcTrackSeg* keepB = b->Clone();
    const double la = a->GetLength(), lb = b->GetLength(), reach = 2 * d + removed + kSamePoint;
    const bool trimmed = TrimPair(a, b, false);
    const bool spike = trimmed && d > 0 && a->GetLength() > la + reach && b->GetLength() > lb + reach;
    if (trimmed && !spike) {
      delete keepA;
      delete keepB;
      pos = before;
      continue;
    }
    list.SetAt(before, keepA);
    list.SetAt(after, keepB);
    delete a;
    delete b;
    if (spike) {
      Bridge(keepA, keepB, 1.5 * d);
      InsertEndBridge(list, before);
      InsertStartBridge(list, after);
      pos = after;
      continue;
    }
    pos = CutLoop(list, before, after, overStart);
  }
  // A pass closing on itself whose head or tail collapsed (the chain entered on the floor of a slot
  // narrower than the path, both halves of the floor gone): the loop its walls leave runs over
  // the seam, and is cut out as one over the list's end and its head is.
  if (endRemoved && overStart && m_bClosed && m_boss.IsEmpty() && list.GetCount() > 2)
    CutLoopOverStart(list, list.GetTailPosition(), list.GetHeadPosition());
}
