// The looks at what the wire can reach that the clearance check cannot make: a hole no wider than
// the wire's path, whose pass shrinks to nothing, to a line run in and back or turns inside out
// (every point of such a pass may keep the compensation, and yet nothing of the hole is cut); and
// a contour that touches or crosses itself. The run stops and names the place.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/path/BoxGrid.h"
#include "common/path/LeadInCrossing.h"
#include "common/path/TurnRemainder.h"
#include "platform/cad/AcutPrint.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/PathHelper3.h"

using namespace trackgen;

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The area of a speck, in square millimetres: a circle of about 2 micrometres.
constexpr double kSpeck = 0.00001;

struct Arc {
  double cx, cy, r, a0, sweep;  // signed sweep, counter-clockwise positive
};

// The arc of an element as it runs; false for a line or an arc without a shape.
bool ArcOf(CGeEnt2d* e, Arc& out) {
  if (e->m_nType != GE_KIND_ARC) return false;
  const auto* arc = static_cast<const CGeArc2d*>(e);
  double ccw = passclear::FmodTurn(arc->m_dAngle2 - arc->m_dAngle1, kTwoPi);
  if (ccw <= 0) ccw += kTwoPi;
  if (arc->m_dRadius <= 0) return false;
  out = arc->m_bDir ? Arc{arc->m_ptCenter.x, arc->m_ptCenter.y, arc->m_dRadius, arc->m_dAngle1, ccw}
                    : Arc{arc->m_ptCenter.x, arc->m_ptCenter.y, arc->m_dRadius, arc->m_dAngle2, -ccw};
  return true;
}

// Twice the signed area (counter-clockwise positive) of the chain of the lists' elements, closed
// by a line from its end back to its start when it does not close itself, and joined by a line
// wherever an element does not start where the one before ended (as the track joins them: a pass
// shrunk to stubs that leave one point in turn encloses nothing). Measured from the chain's first
// point, so that a chain far from the origin keeps its digits.
double Area2(std::initializer_list<CGeEnt2dList*> lists) {
  double a = 0;
  bool any = false;
  AcGePoint2d first, last;
  auto cross = [&](const AcGePoint2d& s, const AcGePoint2d& t) {
    return (s.x - first.x) * (t.y - first.y) - (t.x - first.x) * (s.y - first.y);
  };
  for (CGeEnt2dList* list : lists)
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      CGeEnt2d* e = list->GetNext(pos);
      if (e->m_nType != GE_KIND_LINE && e->m_nType != GE_KIND_ARC) continue;
      const AcGePoint2d s = StartPt(e), t = EndPt(e);
      if (!any) first = s, any = true;
      else a += cross(last, s);
      last = t;
      a += cross(s, t);
      Arc arc;
      if (ArcOf(e, arc)) a += arc.r * arc.r * (arc.sweep - std::sin(arc.sweep));
    }
  if (any) a += cross(last, first);
  return a;
}

// The chain as points: line ends, arcs in steps of at most 0.01 (and 512 to an arc).
std::vector<AcGePoint2d> Points(CGeEnt2dList& list) {
  std::vector<AcGePoint2d> pts;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e->m_nType != GE_KIND_LINE && e->m_nType != GE_KIND_ARC) continue;
    pts.push_back(StartPt(e));
    Arc arc;
    if (!ArcOf(e, arc)) continue;
    const int n = std::clamp(static_cast<int>(std::fabs(arc.sweep) * arc.r / 0.01), 8, 512);
    for (int i = 1; i < n; ++i) {
      const double t = arc.a0 + arc.sweep * i / n;
      pts.emplace_back(arc.cx + arc.r * std::cos(t), arc.cy + arc.r * std::sin(t));
    }
  }
  return pts;
}

double SegDistance(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b) {
  const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

// Distance from p to the closed ring and whether p lies inside it.
double RingDistance(const std::vector<AcGePoint2d>& ring, const AcGePoint2d& p, bool& inside) {
  double d = 1e300;
  inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const AcGePoint2d& a = ring[j];
    const AcGePoint2d& b = ring[i];
    d = std::min(d, SegDistance(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return d;
}

// The widest place of the ring's inside: the centre of the largest circle it holds and its radius,
// found on a grid and refined about the best point.
AcGePoint2d WidestPlace(const std::vector<AcGePoint2d>& ring, double& radius) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const AcGePoint2d& p : ring) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  AcGePoint2d best((x0 + x1) / 2, (y0 + y1) / 2);
  radius = 0;
  double sx = (x1 - x0) / 40, sy = (y1 - y0) / 40;
  double cx = best.x, cy = best.y, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i <= 40; ++i)
      for (int j = 0; j <= 40; ++j) {
        const AcGePoint2d p(cx - hx + 2 * hx * i / 40, cy - hy + 2 * hy * j / 40);
        bool inside = false;
        const double d = RingDistance(ring, p, inside);
        if (inside && d > radius) radius = d, best = p;
      }
    cx = best.x, cy = best.y;
    hx = sx, hy = sy;
    sx /= 10, sy /= 10;
  }
  return best;
}

// Whether segments ab and cd cross or touch, and where.
bool Crossing(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d,
              AcGePoint2d& at) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  if (std::fabs(den) < 1e-15) return false;
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den, u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  at.set(a.x + t * rx, a.y + t * ry);
  return true;
}

void SayTouches(const AcGePoint2d& place) {
  const AcGePoint2d at(passclear::ShownCoordinate(place.x), passclear::ShownCoordinate(place.y));
  char text[300];
  switch (g_pGlobalParam->m_dwLanguageID) {
    case 1:
      std::snprintf(text, sizeof text, "\n图形在(%.3f, %.3f)处自身相接, 会切入工件!", at.x, at.y);
      break;
    case 3:
      std::snprintf(text, sizeof text, "\nКонтур касается сам себя в (%.3f, %.3f)!", at.x, at.y);
      break;
    default:
      std::snprintf(text, sizeof text, "\nThe contour touches itself at (%.3f, %.3f): it would cut into the part!", at.x, at.y);
      break;
  }
  acutPrintf("%s", text);
}

// A segment of the sampled contour and the element it belongs to.
struct Piece {
  AcGePoint2d a, b;
  int element;
  double x0, x1;
};

double SegSeg(const Piece& p, const Piece& q, AcGePoint2d& at) {
  if (Crossing(p.a, p.b, q.a, q.b, at)) return 0;
  double best = 1e300;
  for (int k = 0; k < 4; ++k) {
    const AcGePoint2d& x = k == 0 ? p.a : k == 1 ? p.b : k == 2 ? q.a : q.b;
    const double d = k < 2 ? SegDistance(x, q.a, q.b) : SegDistance(x, p.a, p.b);
    if (d < best) best = d, at = x;
  }
  return best;
}

// Two segments of the contour nearer than this touch.
constexpr double kTouch = 1e-6;

// The steps the touch search follows an arc in: at most 0.01 long, 8 to 512 of them.
int ArcSteps(const Arc& arc) { return std::clamp(static_cast<int>(std::fabs(arc.sweep) * arc.r / 0.01), 8, 512); }

// The points the touch search follows an element by: its start, an arc's points in its steps,
// its end. False for an element that is neither line nor arc.
bool Sampled(CGeEnt2d* e, std::vector<AcGePoint2d>& pts) {
  pts.clear();
  if (e->m_nType != GE_KIND_LINE && e->m_nType != GE_KIND_ARC) return false;
  pts.push_back(StartPt(e));
  Arc arc;
  if (ArcOf(e, arc)) {
    const int k = ArcSteps(arc);
    for (int i = 1; i < k; ++i) {
      const double t = arc.a0 + arc.sweep * i / k;
      pts.emplace_back(arc.cx + arc.r * std::cos(t), arc.cy + arc.r * std::sin(t));
    }
  }
  pts.push_back(EndPt(e));
  return true;
}

// How near two elements of the list, as they are drawn (pieces, one to an element), may come to
// each other while the segments the touch search follows them by keep farther apart than the
// touch distance: an arc's chords lie within their sagitta of it, its ends within a rounding of
// its circle. Below 0 when the drawn pieces are not the elements themselves (elements of other
// kinds, arcs of no proper sweep the pieces hold otherwise, lines of no length).
double TouchGapOfDrawn(CGeEnt2dList& list, const std::vector<passclear::Piece>& drawn) {
  if (drawn.size() != static_cast<size_t>(list.GetCount())) return -1;
  double most = 0;
  size_t i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
    CGeEnt2d* e = list.GetNext(pos);
    const passclear::Piece& p = drawn[i];
    if (!std::isfinite(p.ax + p.ay + p.bx + p.by)) return -1;
    if (e->m_nType == GE_KIND_LINE) {
      if (p.arc || (p.ax == p.bx && p.ay == p.by)) return -1;
      continue;
    }
    if (e->m_nType != GE_KIND_ARC || !p.arc) return -1;
    // The arc as it is held, as its piece and the touch search have it alike.
    const auto* a = static_cast<const CGeArc2d*>(e);
    double ccw = passclear::FmodTurn(a->m_dAngle2 - a->m_dAngle1, kTwoPi);
    if (ccw <= 0) ccw += kTwoPi;
    const double sweep = std::fabs(p.sweep);
    if (a->m_bCollapsed || a->m_bIsPoint || !(a->m_dRadius > 0) || !(ccw > 1e-9 && ccw < kTwoPi - 1e-9) ||
        p.r != a->m_dRadius || sweep != ccw || !std::isfinite(p.cx + p.cy + p.r))
      return -1;
    const double half = std::sin(sweep / ArcSteps(Arc{p.cx, p.cy, p.r, p.a0, p.sweep}) / 4);
    const double sagitta = 2 * p.r * half * half;
    // Its ends are held to a tenth of a micrometre; the points' rounding grows with their size.
    most = std::fmax(most, sagitta + 2e-7 + 1e-12 * (std::fabs(p.cx) + std::fabs(p.cy) + p.r));
  }
  return kTouch + 1e-9 + 2 * most;
}

// The box of the arc about (cx, cy) of radius r from angle t0 to t1 (either way round, less than
// a turn): its ends and the points where it runs across an axis direction.
passclear::Box ArcBox(double cx, double cy, double r, double t0, double t1) {
  passclear::Box b{cx + r * std::cos(t0), cy + r * std::sin(t0), 0, 0};
  b.x1 = b.x0, b.y1 = b.y0;
  auto take = [&](double x, double y) {
    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
  };
  take(cx + r * std::cos(t1), cy + r * std::sin(t1));
  const double lo = std::min(t0, t1), span = std::fabs(t1 - t0);
  // The turn from lo to the first axis direction at or after it, then a quarter turn each.
  double from = std::fmod(-lo, kTwoPi);
  if (from < 0) from += kTwoPi;
  for (int q = 0; q < 4; ++q) {
    // Taken when it lies within the sweep, or within a hair of its ends (a box a little too large
    // only costs a look).
    double at = from + q * kTwoPi / 4;
    if (at >= kTwoPi) at -= kTwoPi;
    if (at <= span + 1e-9 || at >= kTwoPi - 1e-9) take(cx + r * (q == 0 ? 1 : q == 2 ? -1 : 0), cy + r * (q == 1 ? 1 : q == 3 ? -1 : 0));
  }
  return b;
}

// Whether two elements of the contour that are not neighbours come within the touch distance of
// each other, as the segments the touch search follows them by. The elements are cut into
// stretches (of whole segments on an arc) no longer than a cell of a grid sized by their number
// and length (a cell about as large as they are long on average), each stretch's box holding its
// segments; only elements whose boxes share a cell are followed segment by segment.
bool TouchesSomewhere(CGeEnt2dList& list, bool closed) {
  const int n = static_cast<int>(list.GetCount());
  // What the search keeps of an element: the element, its place in the list, the box of its
  // stretches.
  struct Element {
    CGeEnt2d* e;
    int index;
    passclear::Box box;
  };
  // The shape of an element as its boxes are made: an arc's, its steps, its length.
  struct Shape {
    bool isArc = false;
    Arc arc{};
    int steps = 1;
    double length = 0;
  };
  auto shapeOf = [](CGeEnt2d* e) {
    Shape sh;
    sh.isArc = ArcOf(e, sh.arc);
    if (sh.isArc) {
      sh.steps = ArcSteps(sh.arc);
      sh.length = std::fabs(sh.arc.sweep) * sh.arc.r;
    } else {
      sh.length = StartPt(e).distanceTo(EndPt(e));
    }
    return sh;
  };
  auto taken = [](CGeEnt2d* e) { return e->m_nType == GE_KIND_LINE || e->m_nType == GE_KIND_ARC; };
  // The cell from the elements' number and length first.
  double total = 0;
  size_t count = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (!taken(e)) continue;
    const double length = shapeOf(e).length;
    if (!std::isfinite(length)) return true;  // nothing to bound: the search itself decides
    total += length;
    ++count;
  }
  const double cell = std::max(total / static_cast<double>(count + 16), 1e-4);
  std::vector<Element> elements;
  elements.reserve(count);
  std::vector<passclear::Box> boxes;
  std::vector<int> owners;
  boxes.reserve(count + count / 2);
  owners.reserve(count + count / 2);
  int index = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++index) {
    CGeEnt2d* e = list.GetNext(pos);
    if (!taken(e)) continue;
    const Shape sh = shapeOf(e);
    elements.push_back({e, index, {}});
    Element& el = elements.back();
    const size_t u = elements.size() - 1;
    const AcGePoint2d s = StartPt(el.e), t = EndPt(el.e);
    int stretches = std::max(1, static_cast<int>(std::min(std::ceil(sh.length / cell), 65536.0)));
    if (sh.isArc) stretches = std::min(std::max(stretches, static_cast<int>(std::ceil(std::fabs(sh.arc.sweep) / (kTwoPi / 4)))), sh.steps);
    // A hair for the rounding of the points, which grows with their distance from the origin.
    const double w = kTouch + 1e-9 + 1e-12 * (std::fabs(s.x) + std::fabs(s.y) + std::fabs(t.x) + std::fabs(t.y) + sh.length);
    for (int j = 0; j < stretches; ++j) {
      passclear::Box b;
      if (sh.isArc) {
        const int i0 = static_cast<int>(static_cast<int64_t>(j) * sh.steps / stretches);
        const int i1 = static_cast<int>(static_cast<int64_t>(j + 1) * sh.steps / stretches);
        const Arc& a = sh.arc;
        b = ArcBox(a.cx, a.cy, a.r, a.a0 + a.sweep * i0 / sh.steps, a.a0 + a.sweep * i1 / sh.steps);
      } else {
        const double f0 = static_cast<double>(j) / stretches, f1 = static_cast<double>(j + 1) / stretches;
        const double x0 = s.x + f0 * (t.x - s.x), y0 = s.y + f0 * (t.y - s.y);
        const double x1 = j + 1 == stretches ? t.x : s.x + f1 * (t.x - s.x), y1 = j + 1 == stretches ? t.y : s.y + f1 * (t.y - s.y);
        b = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
      }
      if (j == 0) b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
      if (j + 1 == stretches) b = {std::min(b.x0, t.x), std::min(b.y0, t.y), std::max(b.x1, t.x), std::max(b.y1, t.y)};
      b = {b.x0 - w, b.y0 - w, b.x1 + w, b.y1 + w};
      el.box = j == 0 ? b : passclear::Box{std::min(el.box.x0, b.x0), std::min(el.box.y0, b.y0), std::max(el.box.x1, b.x1),
                                           std::max(el.box.y1, b.y1)};
      boxes.push_back(b);
      owners.push_back(static_cast<int>(u));
    }
  }
  passclear::BoxGrid grid(boxes, owners, static_cast<int>(elements.size()), cell);
  auto neighbours = [&](int i, int j) {
    const int d = std::abs(i - j);
    return d <= 1 || (closed && d == n - 1);
  };
  // The segments of two elements, as the search below looks at them.
  std::vector<AcGePoint2d> pu, pv;
  auto segmentsTouch = [&](const Element& u, const Element& v) {
    Sampled(u.e, pu);
    Sampled(v.e, pv);
    for (size_t a = 0; a + 1 < pu.size(); ++a) {
      const Piece p{pu[a], pu[a + 1], 0, std::min(pu[a].x, pu[a + 1].x), std::max(pu[a].x, pu[a + 1].x)};
      for (size_t b = 0; b + 1 < pv.size(); ++b) {
        const Piece q{pv[b], pv[b + 1], 0, std::min(pv[b].x, pv[b + 1].x), std::max(pv[b].x, pv[b + 1].x)};
        if (p.x1 + kTouch < q.x0 || q.x1 + kTouch < p.x0) continue;
        if (std::max(p.a.y, p.b.y) + kTouch < std::min(q.a.y, q.b.y) || std::max(q.a.y, q.b.y) + kTouch < std::min(p.a.y, p.b.y))
          continue;
        AcGePoint2d where;
        if (SegSeg(p, q, where) <= kTouch) return true;
      }
    }
    return false;
  };
  bool found = false;
  size_t at = 0;
  for (size_t u = 0; u < elements.size() && !found; ++u) {
    const Element& eu = elements[u];
    grid.NewRound();
    for (; at < boxes.size() && owners[at] == static_cast<int>(u) && !found; ++at) {
      const passclear::Box& b = boxes[at];
      grid.Cells(b.x0, b.y0, b.x1, b.y1, [&](int vv) {
        const size_t v = static_cast<size_t>(vv);
        if (v <= u) return true;
        const Element& ev = elements[v];
        if (neighbours(eu.index, ev.index)) return true;
        const passclear::Box& c = ev.box;
        if (c.x0 > eu.box.x1 || eu.box.x0 > c.x1 || c.y0 > eu.box.y1 || eu.box.y0 > c.y1) return true;
        found = segmentsTouch(eu, ev);
        return !found;
      });
    }
  }
  return found;
}

}  // namespace

bool CAcDbPathHelper3::Check_PassEncloses() {
  const int side = OffsetSide();
  if (!m_bClosed || side == 0 || m_listEnt.GetCount() < 1) return true;
  const double contour = Area2({&m_listEnt});
  // Inside: the compensation on the left of a counter-clockwise contour, or the right of a
  // clockwise one.
  if ((contour > 0) != (side < 0) || contour == 0) return true;
  const int last = std::min(m_nTimesValid, kPasses - 1);
  for (int p = 0; p <= last; ++p) {
    const double pass = Area2({&m_listPass[p], &m_listPassTaiJie[p]});
    // A pass that keeps some area the contour's way round cuts something out; one that shrank to
    // a speck of a few micrometres (the point a hole of the compensation's radius leaves) does not.
    if (pass * contour > 0 && std::fabs(pass) > 2 * kSpeck) continue;
    const std::vector<AcGePoint2d> ring = Points(m_listEnt);
    if (ring.size() < 3) return true;
    double radius = 0;
    const AcGePoint2d at = WidestPlace(ring, radius);
    Say_TooNarrow(at.x, at.y, 2 * radius, 2 * std::fabs(m_oTrackParam[p].m_doOffset));
    return false;
  }
  return true;
}

bool CAcDbPathHelper3::Check_ContourTouches() {
  const int n = static_cast<int>(m_listEnt.GetCount());
  if (n < 3) return true;
  // Most contours keep clear of themselves: the clearance the pass check takes (made here from
  // the drawn pieces, the elements as they stand) tells most of them, a search over the elements'
  // boxes the others, and only where both find a touch the search below names the place.
  if (m_bDrawnKept) {
    const double gap = TouchGapOfDrawn(m_listEnt, m_drawnKept);
    if (gap > 0 && DrawnKeepsClear(gap)) return true;
  }
  if (!TouchesSomewhere(m_listEnt, m_bClosed)) return true;
  // The elements as segments, swept in the order of their left ends.
  std::vector<Piece> pieces;
  std::vector<AcGePoint2d> pts;
  int element = 0;
  for (POSITION pos = m_listEnt.GetHeadPosition(); pos; ++element) {
    CGeEnt2d* e = m_listEnt.GetNext(pos);
    if (!Sampled(e, pts)) continue;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      pieces.push_back({pts[i], pts[i + 1], element, std::min(pts[i].x, pts[i + 1].x), std::max(pts[i].x, pts[i + 1].x)});
  }
  // A grid of cells about as large as the pieces are long: each piece in the cells its box
  // covers, pairs looked at within a cell (a pair sharing several cells is looked at in each).
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300, total = 0;
  for (const Piece& p : pieces) {
    x0 = std::min(x0, p.x0), x1 = std::max(x1, p.x1);
    y0 = std::min({y0, p.a.y, p.b.y}), y1 = std::max({y1, p.a.y, p.b.y});
    total += p.a.distanceTo(p.b);
  }
  const double span = std::max(x1 - x0, y1 - y0);
  const int side = static_cast<int>(std::clamp(std::sqrt(static_cast<double>(pieces.size())), 1.0, 1024.0));
  const double cell = std::max({span / side, 2 * total / std::max<size_t>(pieces.size(), 1), 1e-9});
  const int nx = static_cast<int>((x1 - x0) / cell) + 1, ny = static_cast<int>((y1 - y0) / cell) + 1;
  std::vector<std::vector<int>> cells(static_cast<size_t>(nx) * static_cast<size_t>(ny));
  auto at = [&](double v, double lo, int n) { return std::clamp(static_cast<int>((v - lo) / cell), 0, n - 1); };
  for (size_t k = 0; k < pieces.size(); ++k) {
    const Piece& p = pieces[k];
    const int i0 = at(p.x0 - kTouch, x0, nx), i1 = at(p.x1 + kTouch, x0, nx);
    const int j0 = at(std::min(p.a.y, p.b.y) - kTouch, y0, ny), j1 = at(std::max(p.a.y, p.b.y) + kTouch, y0, ny);
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j) cells[static_cast<size_t>(j) * nx + i].push_back(static_cast<int>(k));
  }
  auto neighbours = [&](int i, int j) {
    const int d = std::abs(i - j);
    return d <= 1 || (m_bClosed && d == n - 1);
  };
  for (const std::vector<int>& in : cells)
    for (size_t a = 0; a < in.size(); ++a)
      for (size_t b = a + 1; b < in.size(); ++b) {
        const Piece& p = pieces[static_cast<size_t>(in[a])];
        const Piece& q = pieces[static_cast<size_t>(in[b])];
        if (neighbours(p.element, q.element)) continue;
        if (p.x1 + kTouch < q.x0 || q.x1 + kTouch < p.x0) continue;
        if (std::max(p.a.y, p.b.y) + kTouch < std::min(q.a.y, q.b.y) || std::max(q.a.y, q.b.y) + kTouch < std::min(p.a.y, p.b.y))
          continue;
        AcGePoint2d where;
        if (SegSeg(p, q, where) > kTouch) continue;
        SayTouches(where);
        return false;
      }
  return true;
}
