#include "common/path/testing/ControllerOffset.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "common/path/testing/SegmentMath.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace kes::reach {
namespace {

using BPt = bg::model::d2::point_xy<double>;
using Box = bg::model::box<BPt>;
using BoxValue = std::pair<Box, size_t>;
using Tree = bgi::rtree<BoxValue, bgi::rstar<16>>;

constexpr double kSame = 1e-9;   // points nearer than this (mm) are one point
constexpr double kNode = 1e-7;   // a piece's end and the next one's start meet within this
constexpr double kKeep = 1e-9;   // an offset point this much nearer the contour than the distance is kept
constexpr double kChord = 1e-5;  // the sampling of the loops' arcs: 0.01 um
// Where two offset arcs of nearly the same circle (an arc written as two halves about centres a
// rounding apart) cross twice nanometres apart, the sliver between the crossings is kept on both;
// the chain takes one, the other is left over. Such leftovers, under a micrometre, are dropped,
// as are loops that short (a piece of no length closing on itself).
constexpr double kSliver = 1e-3;

// A line from a to b, or an arc from a to b about c of radius r from angle a0 through sweep
// (positive counter-clockwise).
struct Elem {
  bool arc = false;
  Pt a, b, c;
  double r = 0, a0 = 0, sweep = 0;

  Pt At(double t) const {
    if (!arc) return reach::At(a, b, t);
    const double ang = a0 + sweep * t;
    return {c.x + r * std::cos(ang), c.y + r * std::sin(ang)};
  }
  double Length() const { return arc ? r * std::fabs(sweep) : Dist(a, b); }
  // The unit direction of travel at share t.
  Pt Tangent(double t) const {
    if (!arc) {
      const double l = Dist(a, b);
      return {(b.x - a.x) / l, (b.y - a.y) / l};
    }
    const double ang = a0 + sweep * t, s = sweep > 0 ? 1 : -1;
    return {-std::sin(ang) * s, std::cos(ang) * s};
  }
  // The share of the point p (on the element's line or circle) along it, unclamped.
  double Share(Pt p) const {
    if (!arc) {
      const double vx = b.x - a.x, vy = b.y - a.y;
      return ((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy);
    }
    const double mid = a0 + sweep / 2;
    const double off = std::remainder(std::atan2(p.y - c.y, p.x - c.x) - mid, 2 * kPi);
    return 0.5 + off / sweep;
  }
  Box Bounds(double pad) const {
    double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    if (arc) {
      // The circle's extreme points the arc passes.
      for (int k = 0; k < 4; ++k) {
        const Pt q{c.x + r * std::cos(k * kPi / 2), c.y + r * std::sin(k * kPi / 2)};
        const double t = Share(q);
        if (t > 0 && t < 1) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
      }
    }
    return Box(BPt(x0 - pad, y0 - pad), BPt(x1 + pad, y1 + pad));
  }
};

Elem Line(Pt a, Pt b) {
  Elem e;
  e.a = a, e.b = b;
  return e;
}

Elem Arc(Pt c, double r, double a0, double sweep) {
  Elem e;
  e.arc = true;
  e.c = c, e.r = r, e.a0 = a0, e.sweep = sweep;
  e.a = e.At(0), e.b = e.At(1);
  return e;
}

// The contour's pieces (closed), dropping those shorter than kSame.
std::vector<Elem> Pieces(const Contour& contour) {
  std::vector<Elem> out;
  const size_t n = contour.v.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& a = contour.v[i];
    const Vertex& b = contour.v[(i + 1) % n];
    if (std::hypot(b.x - a.x, b.y - a.y) <= kSame) continue;
    if (a.bulge == 0) {
      out.push_back(Line({a.x, a.y}, {b.x, b.y}));
      continue;
    }
    const BulgeArc arc(a, b);
    Elem e = Arc({arc.cx, arc.cy}, arc.r, arc.a0, arc.sweep);
    e.a = {a.x, a.y}, e.b = {b.x, b.y};  // the drawn ends themselves
    out.push_back(e);
  }
  return out;
}

// The points where two elements cross or touch, as shares along each.
struct Meeting {
  double t1, t2;
  Pt p;
};

void CircleLine(Pt c, double r, Pt a, Pt u, std::vector<Pt>& out) {
  // Points a + s u (u a unit vector) at distance r from c.
  const double wx = a.x - c.x, wy = a.y - c.y, half = wx * u.x + wy * u.y;
  const double px = wx - half * u.x, py = wy - half * u.y, off = std::hypot(px, py);
  if (off > r + kSame) return;
  const double h = std::sqrt(std::max(0.0, r * r - off * off));
  if (h <= kSame) {
    out.push_back({a.x - half * u.x, a.y - half * u.y});
    return;
  }
  out.push_back({a.x + (-half - h) * u.x, a.y + (-half - h) * u.y});
  out.push_back({a.x + (-half + h) * u.x, a.y + (-half + h) * u.y});
}

void CircleCircle(Pt c1, double r1, Pt c2, double r2, std::vector<Pt>& out) {
  const double dx = c2.x - c1.x, dy = c2.y - c1.y, d = std::hypot(dx, dy);
  if (d <= kSame) return;  // concentric: no crossing
  if (d > r1 + r2 + kSame || d < std::fabs(r1 - r2) - kSame) return;
  const double along = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
  const double mx = c1.x + dx * along / d, my = c1.y + dy * along / d;
  if (h <= kSame) {
    out.push_back({mx, my});
    return;
  }
  out.push_back({mx - dy * h / d, my + dx * h / d});
  out.push_back({mx + dy * h / d, my - dx * h / d});
}

std::vector<Meeting> Meet(const Elem& e1, const Elem& e2) {
  std::vector<Pt> pts;
  if (!e1.arc && !e2.arc) {
    const double den = (e1.b.x - e1.a.x) * (e2.b.y - e2.a.y) - (e1.b.y - e1.a.y) * (e2.b.x - e2.a.x);
    if (std::fabs(den) <= 1e-18) return {};
    const double t = ((e2.a.x - e1.a.x) * (e2.b.y - e2.a.y) - (e2.a.y - e1.a.y) * (e2.b.x - e2.a.x)) / den;
    pts.push_back(e1.At(t));
  } else if (e1.arc != e2.arc) {
    const Elem& l = e1.arc ? e2 : e1;
    const Elem& c = e1.arc ? e1 : e2;
    const double len = Dist(l.a, l.b);
    CircleLine(c.c, c.r, l.a, {(l.b.x - l.a.x) / len, (l.b.y - l.a.y) / len}, pts);
  } else {
    CircleCircle(e1.c, e1.r, e2.c, e2.r, pts);
  }
  std::vector<Meeting> out;
  for (const Pt& p : pts) {
    const double t1 = e1.Share(p), t2 = e2.Share(p);
    const double s1 = kSame / e1.Length(), s2 = kSame / e2.Length();
    if (t1 < -s1 || t1 > 1 + s1 || t2 < -s2 || t2 > 1 + s2) continue;
    out.push_back({std::clamp(t1, 0.0, 1.0), std::clamp(t2, 0.0, 1.0), p});
  }
  return out;
}

// The distance from p to the element.
double DistanceTo(const Elem& e, Pt p) {
  if (!e.arc) return PointSegment(p, e.a, e.b);
  const double t = e.Share(p);
  if (t >= 0 && t <= 1) return std::fabs(Dist(p, e.c) - e.r);
  return std::min(Dist(p, e.a), Dist(p, e.b));
}

// The elements' pairs whose boxes (padded by kSame) overlap, each once.
template <class F>
void OverlappingPairs(const std::vector<Elem>& elems, F f) {
  std::vector<Box> boxes;
  std::vector<size_t> order(elems.size());
  for (size_t i = 0; i < elems.size(); ++i) boxes.push_back(elems[i].Bounds(kSame)), order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t i, size_t j) { return boxes[i].min_corner().x() < boxes[j].min_corner().x(); });
  for (size_t k = 0; k < order.size(); ++k) {
    const Box& bi = boxes[order[k]];
    for (size_t m = k + 1; m < order.size(); ++m) {
      const Box& bj = boxes[order[m]];
      if (bj.min_corner().x() > bi.max_corner().x()) break;
      if (bj.min_corner().y() > bi.max_corner().y() || bi.min_corner().y() > bj.max_corner().y()) continue;
      f(std::min(order[k], order[m]), std::max(order[k], order[m]));
    }
  }
}

// Angle of the vector v.
double Angle(Pt v) { return std::atan2(v.y, v.x); }

// The raw offset: each piece moved `distance` to the wire's side (sign +1 left, -1 right), outer
// corners joined by arcs about their vertices, inner ones by lines through them (parts nearer the
// contour than the distance, dropped later). An arc whose offset collapses to its centre leaves
// that point, which the pieces on either side meet.
std::vector<Elem> RawOffset(const std::vector<Elem>& pieces, double sign, double distance) {
  struct Moved {
    bool point = false;  // collapsed to a point
    Elem e;
    Pt n0, n1;  // the wire-side normals at the piece's ends
    Pt start, end;
  };
  std::vector<Moved> moved;
  for (const Elem& p : pieces) {
    Moved m;
    const Pt t0 = p.Tangent(0), t1 = p.Tangent(1);
    m.n0 = {-t0.y * sign, t0.x * sign}, m.n1 = {-t1.y * sign, t1.x * sign};
    m.start = {p.a.x + distance * m.n0.x, p.a.y + distance * m.n0.y};
    m.end = {p.b.x + distance * m.n1.x, p.b.y + distance * m.n1.y};
    if (!p.arc) {
      m.e = Line(m.start, m.end);
    } else {
      // The wire's side is towards the centre where it lies left of a counter-clockwise arc.
      const double towards = (p.sweep > 0 ? 1 : -1) * sign;
      const double r = p.r - towards * distance;
      if (std::fabs(r) <= kSame) {
        m.point = true;
        m.start = m.end = p.c;
      } else if (r > 0) {
        m.e = Arc(p.c, r, p.a0, p.sweep);
      } else {
        m.e = Arc(p.c, -r, p.a0 + kPi, p.sweep);
      }
      if (!m.point) m.start = m.e.a, m.end = m.e.b;
    }
    moved.push_back(m);
  }
  std::vector<Elem> out;
  const size_t n = pieces.size();
  for (size_t i = 0; i < n; ++i) {
    const Moved& m = moved[i];
    if (!m.point) out.push_back(m.e);
    // The join from this piece's end to the next one's start about their shared vertex.
    const Moved& next = moved[(i + 1) % n];
    const Pt from = m.end, to = next.start, v = pieces[i].b;
    if (Dist(from, to) <= kSame) continue;
    if (m.point || next.point) {
      out.push_back(Line(from, to));
      continue;
    }
    const Pt ta = pieces[i].Tangent(1), tb = pieces[(i + 1) % n].Tangent(0);
    const double turn = ta.x * tb.y - ta.y * tb.x, along = ta.x * tb.x + ta.y * tb.y;
    const bool reversal = std::fabs(turn) <= 1e-12 && along < 0;
    if (turn * sign < 0 || reversal) {
      // Turning away from the wire: round the vertex.
      double sweep = std::atan2(m.n1.x * next.n0.y - m.n1.y * next.n0.x, m.n1.x * next.n0.x + m.n1.y * next.n0.y);
      if (reversal) sweep = -sign * kPi;
      out.push_back(Arc(v, distance, Angle(m.n1), sweep));
      out.back().a = from, out.back().b = to;
    } else {
      out.push_back(Line(from, v));
      out.push_back(Line(v, to));
    }
  }
  return out;
}

struct Piece {
  size_t elem;
  double t0, t1;
  Pt p0, p1;
};

// Points along a piece of an element: its ends exact, an arc sampled to the chord error.
void AppendPoints(const Elem& e, const Piece& p, std::vector<Pt>& out) {
  if (out.empty() || Dist(out.back(), p.p0) > kSame) out.push_back(p.p0);
  if (e.arc) {
    const double sweep = e.sweep * (p.t1 - p.t0);
    const double step = e.r > kChord ? 2 * std::acos(1 - kChord / e.r) : kPi / 2;
    const int k = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    for (int i = 1; i < k; ++i) out.push_back(e.At(p.t0 + (p.t1 - p.t0) * i / k));
  }
  out.push_back(p.p1);
}

}  // namespace

OffsetLoops ExactOffset(const Contour& contour, Side side, double distance) {
  OffsetLoops result;
  const std::vector<Elem> pieces = Pieces(contour);
  if (pieces.size() < 2 || !(distance > 0)) return result;
  const double sign = side == Side::Left ? 1 : -1;
  const std::vector<Elem> raw = RawOffset(pieces, sign, distance);
  if (raw.empty()) return result;

  // Where the raw offset's elements cross one another: their splits.
  std::vector<std::vector<std::pair<double, Pt>>> splits(raw.size());
  OverlappingPairs(raw, [&](size_t i, size_t j) {
    for (const Meeting& m : Meet(raw[i], raw[j])) {
      splits[i].push_back({m.t1, m.p});
      splits[j].push_back({m.t2, m.p});
    }
  });

  // The drawn pieces in a box tree, for the distance of an offset point from the contour.
  std::vector<BoxValue> boxes;
  for (size_t i = 0; i < pieces.size(); ++i) boxes.push_back({pieces[i].Bounds(0), i});
  const Tree tree(boxes.begin(), boxes.end());
  auto keeps = [&](Pt p) {
    const double reach = distance - kKeep;
    const Box around(BPt(p.x - reach, p.y - reach), BPt(p.x + reach, p.y + reach));
    for (auto it = tree.qbegin(bgi::intersects(around)); it != tree.qend(); ++it)
      if (DistanceTo(pieces[it->second], p) < reach) return false;
    return true;
  };

  // The pieces of the raw offset between its crossings, in its order, and whether each is kept.
  std::vector<Piece> parts;
  std::vector<char> kept;
  for (size_t i = 0; i < raw.size(); ++i) {
    const Elem& e = raw[i];
    std::vector<std::pair<double, Pt>> s = splits[i];
    std::sort(s.begin(), s.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    Piece cur{i, 0, 0, e.a, e.a};
    for (const auto& [t, p] : s) {
      if (Dist(p, cur.p0) <= kSame || Dist(p, e.b) <= kSame) continue;
      cur.t1 = t, cur.p1 = p;
      parts.push_back(cur);
      cur = {i, t, t, p, p};
    }
    cur.t1 = 1, cur.p1 = e.b;
    parts.push_back(cur);
  }
  for (const Piece& p : parts) {
    const Elem& e = raw[p.elem];
    kept.push_back(Dist(p.p0, p.p1) > kSame || e.arc ? keeps(e.At((p.t0 + p.t1) / 2)) : 0);
  }

  // The kept pieces chained into loops: on along the raw offset where its next piece is kept
  // (through a point where the loop touches itself), else closed where the first one starts, else
  // onto a kept piece that starts where this one ends.
  std::multimap<std::pair<long long, long long>, size_t> starts, ends;
  auto cell = [](Pt p) {
    return std::make_pair(static_cast<long long>(std::floor(p.x / (10 * kNode))),
                          static_cast<long long>(std::floor(p.y / (10 * kNode))));
  };
  for (size_t i = 0; i < parts.size(); ++i)
    if (kept[i]) starts.insert({cell(parts[i].p0), i}), ends.insert({cell(parts[i].p1), i});
  // Whether a kept piece (`from` the map of starts or of ends) lies at `at`, found by `pick`.
  auto anyAt = [&](const std::multimap<std::pair<long long, long long>, size_t>& from, Pt at, bool start, auto pick) -> long {
    const auto c = cell(at);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto range = from.equal_range({c.first + dx, c.second + dy});
        for (auto it = range.first; it != range.second; ++it) {
          const Piece& q = parts[it->second];
          if (kept[it->second] && pick(it->second) && Dist(start ? q.p0 : q.p1, at) <= kNode)
            return static_cast<long>(it->second);
        }
      }
    return -1;
  };
  // Where two offset arcs of nearly the same circle cross a few nanometres apart, each keeps the
  // piece between their crossing and its end: a spur no loop runs through (the inner corner's
  // lines that would lead on are dropped). Pieces that lead nowhere, or that nothing leads into,
  // are dropped until none is left.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!kept[i]) continue;
      const auto any = [](size_t) { return true; };
      if (anyAt(starts, parts[i].p1, true, any) < 0 || anyAt(ends, parts[i].p0, false, any) < 0) kept[i] = 0, changed = true;
    }
  }
  std::vector<char> used(parts.size(), 0);
  auto startingAt = [&](Pt at) { return anyAt(starts, at, true, [&](size_t j) { return !used[j]; }); };
  // Each chain starts on the longest piece left, never on a sliver between two crossings a
  // nanometre apart (which the chain, coming round, may pass by on the other arc's sliver).
  std::vector<size_t> byLength;
  for (size_t i = 0; i < parts.size(); ++i)
    if (kept[i]) byLength.push_back(i);
  std::stable_sort(byLength.begin(), byLength.end(), [&](size_t i, size_t j) {
    return Dist(parts[i].p0, parts[i].p1) > Dist(parts[j].p0, parts[j].p1);
  });
  for (const size_t first : byLength) {
    if (used[first]) continue;
    std::vector<Pt> loop;
    size_t cur = first;
    used[cur] = 1;
    bool closed = false;
    while (true) {
      AppendPoints(raw[parts[cur].elem], parts[cur], loop);
      const Pt end = parts[cur].p1;
      const size_t next = (cur + 1) % parts.size();
      long to = -1;
      if (kept[next] && !used[next] && Dist(parts[next].p0, end) <= kNode) to = static_cast<long>(next);
      if (to < 0 && Dist(end, parts[first].p0) <= kNode) {
        closed = true;
        break;
      }
      if (to < 0) to = startingAt(end);
      if (to < 0) break;
      cur = static_cast<size_t>(to);
      used[cur] = 1;
    }
    double length = 0;
    for (size_t i = 0; i + 1 < loop.size(); ++i) length += Dist(loop[i], loop[i + 1]);
    if (length <= kSliver) continue;  // a sliver's leftover, or a piece of no length on its own
    if (closed) {
      loop.back() = loop.front();
      result.loops.push_back(loop);
    } else {
      result.broken.push_back(loop);
    }
  }
  return result;
}

bool ContourTouchesItself(const Contour& contour, Pt& where) {
  const std::vector<Elem> pieces = Pieces(contour);
  const size_t n = pieces.size();
  bool found = false;
  OverlappingPairs(pieces, [&](size_t i, size_t j) {
    if (found) return;
    const bool after = j == i + 1, wraps = i == 0 && j == n - 1;
    for (const Meeting& m : Meet(pieces[i], pieces[j])) {
      // Neighbours meet at their shared vertex.
      if (after && Dist(m.p, pieces[i].b) <= 1e-7) continue;
      if (wraps && Dist(m.p, pieces[i].a) <= 1e-7) continue;
      found = true;
      where = m.p;
      return;
    }
    // Neighbouring lines that run back over each other.
    if ((after || wraps) && !pieces[i].arc && !pieces[j].arc) {
      const Elem& first = after ? pieces[i] : pieces[j];
      const Elem& second = after ? pieces[j] : pieces[i];
      const Pt ta = first.Tangent(1), tb = second.Tangent(0);
      if (std::fabs(ta.x * tb.y - ta.y * tb.x) <= 1e-12 && ta.x * tb.x + ta.y * tb.y < 0) found = true, where = first.b;
    }
  });
  return found;
}

}  // namespace kes::reach
