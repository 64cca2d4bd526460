#include "common/path/testing/ReachableEdge.h"

#include <boost/geometry.hpp>
#include <boost/geometry/algorithms/point_on_surface.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <sstream>
#include <utility>

#include "common/path/testing/SegmentMath.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace kes::reach {
namespace {

using BPt = bg::model::d2::point_xy<double>;
using Poly = bg::model::polygon<BPt, false, true>;  // counter-clockwise, closed
using MPoly = bg::model::multi_polygon<Poly>;
using Line = bg::model::linestring<BPt>;
using Ring = bg::model::linestring<BPt>;
using MLine = bg::model::multi_linestring<Line>;
using Box = bg::model::box<BPt>;
using BoxValue = std::pair<Box, size_t>;
using Tree = bgi::rtree<BoxValue, bgi::rstar<16>>;

constexpr double kChord = 0.00005;   // sampling of the contour: 0.05 um
constexpr double kHair = 0.00025;    // how near the compensation an answer may change
constexpr double kDrop = 1e-7;
constexpr double kOnBand = 2 * kChord;  // a point of the band's edge keeps the distance to this: where two round joins cross, their chords meet inside both circles
constexpr double kSpeck = 0.00002;   // a shrunk inside of this area (mm², a circle of 2.5 um) may be refused       // points nearer than this to the one before are dropped

Pt P(const BPt& b) { return {b.x(), b.y()}; }

// Points of a round join or cap: their chord error stays under 0.1 um.
int CirclePoints(double comp) {
  const double step = 2 * std::acos(std::max(-1.0, 1 - kChord / comp));
  return std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), 36, 20000);
}

// The buffer's distance, but simplifying the polyline before it is buffered by no more than a
// tenth of the sampling's chord error (the buffer's own simplifies by a thousandth of the
// distance: a micrometre at a lean of a millimetre).
struct FineDistance : bg::strategy::buffer::distance_symmetric<double> {
  using bg::strategy::buffer::distance_symmetric<double>::distance_symmetric;
  double simplify_distance() const { return kChord / 10; }
};

// The buffer of the polyline by the distance strategy, round joins and ends of n points.
template <class Distance>
MPoly Buffered(const Line& line, const Distance& dist, int n) {
  bg::strategy::buffer::side_straight side;
  bg::strategy::buffer::join_round join(n);
  bg::strategy::buffer::end_round end(n);
  bg::strategy::buffer::point_circle circle(n);
  MPoly out;
  bg::buffer(line, out, dist, side, join, end, circle);
  return out;
}

// The points within `distance` of the polyline: round joins and ends; fine, the polyline kept to
// a tenth of its sampling's chord error.
MPoly Band(const Line& line, double distance, bool fine = false) {
  const int n = CirclePoints(distance);
  if (fine) return Buffered(line, FineDistance(distance), n);
  return Buffered(line, bg::strategy::buffer::distance_symmetric<double>(distance), n);
}

// The points within `distance` of a closed ring: the bands of its two halves joined (the buffer of
// a polyline that ends where it starts leaves the ends' caps undissolved).
MPoly RingBand(const Poly& poly, double distance, bool fine = false) {
  const auto& ring = poly.outer();
  const size_t half = ring.size() / 2;
  const Line first(ring.begin(), ring.begin() + static_cast<long>(half) + 1);
  const Line second(ring.begin() + static_cast<long>(half), ring.end());
  MPoly band;
  bg::union_(Band(first, distance, fine), Band(second, distance, fine), band);
  return band;
}

// The segments of a point list (closed: the last runs back to the first) in a box tree.
struct Segments {
  std::vector<Pt> pts;
  bool closed = true;
  Tree tree;
  Segments(std::vector<Pt> p, bool c) : pts(std::move(p)), closed(c) {
    std::vector<BoxValue> boxes;
    for (size_t i = 0; i < Count(); ++i) {
      const Pt a = A(i), b = B(i);
      boxes.emplace_back(Box(BPt(std::min(a.x, b.x), std::min(a.y, b.y)), BPt(std::max(a.x, b.x), std::max(a.y, b.y))),
                         i);
    }
    tree = Tree(boxes);
  }
  size_t Count() const { return pts.size() < 2 ? 0 : (closed ? pts.size() : pts.size() - 1); }
  Pt A(size_t i) const { return pts[i]; }
  Pt B(size_t i) const { return pts[(i + 1) % pts.size()]; }
  template <class F>
  void Near(Pt p, double r, F f) const {
    const Box q(BPt(p.x - r, p.y - r), BPt(p.x + r, p.y + r));
    for (auto it = tree.qbegin(bgi::intersects(q)); it != tree.qend(); ++it) f(it->second);
  }
  template <class F>
  void NearSegment(Pt a, Pt b, double r, F f) const {
    const Box q(BPt(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r), BPt(std::max(a.x, b.x) + r, std::max(a.y, b.y) + r));
    for (auto it = tree.qbegin(bgi::intersects(q)); it != tree.qend(); ++it) f(it->second);
  }
  // The first point where segment ab meets the contour (nearest a), or false.
  bool FirstMeeting(Pt a, Pt b, Pt& at) const {
    double best = std::numeric_limits<double>::infinity();
    NearSegment(a, b, 0, [&](size_t i) {
      const Pt c = A(i), d = B(i);
      if (!SegmentsMeet(a, b, c, d)) return;
      // The meeting point: where ab crosses cd (or the nearer end on a touch).
      const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
      double t = 0;
      if (den != 0) t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
      else t = std::min(ProjectShare(c, a, b), ProjectShare(d, a, b));
      t = std::clamp(t, 0.0, 1.0);
      if (t < best) best = t, at = At(a, b, t);
    });
    return best <= 1;
  }
};

Poly PolygonOf(const std::vector<Pt>& pts) {
  Poly poly;
  for (const Pt& p : pts) bg::append(poly.outer(), BPt(p.x, p.y));
  bg::append(poly.outer(), BPt(pts.front().x, pts.front().y));
  bg::correct(poly);
  return poly;
}

// A point where segments ab and cd come nearest.
Pt Closest(Pt a, Pt b, Pt c, Pt d) {
  const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
  if (den != 0 && SegmentsMeet(a, b, c, d)) {
    const double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
    return At(a, b, std::clamp(t, 0.0, 1.0));
  }
  const Pt cand[4][2] = {{a, At(c, d, ProjectShare(a, c, d))}, {b, At(c, d, ProjectShare(b, c, d))},
                         {c, At(a, b, ProjectShare(c, a, b))}, {d, At(a, b, ProjectShare(d, a, b))}};
  int best = 0;
  for (int k = 1; k < 4; ++k)
    if (Dist(cand[k][0], cand[k][1]) < Dist(cand[best][0], cand[best][1])) best = k;
  return cand[best][0];
}

// A place where the contour touches or crosses itself: two pieces that are not neighbours meet,
// or a piece runs back over the one before.
bool TouchesItself(const Segments& s, Pt& where) {
  const size_t n = s.Count();
  for (size_t i = 0; i < n; ++i) {
    const Pt a = s.A(i), b = s.B(i);
    bool found = false;
    s.NearSegment(a, b, 1e-9, [&](size_t j) {
      if (found || j <= i) return;
      const bool next = j == i + 1 || (s.closed && i == 0 && j == n - 1);
      if (next) {
        // Neighbours share one end; they touch elsewhere only when one folds back over the other.
        const Pt shared = j == i + 1 ? b : a;
        const Pt p = j == i + 1 ? a : b;
        const Pt q = j == i + 1 ? s.B(j) : s.A(j);
        const double cr = Cross(shared, p, q);
        const double dot = (p.x - shared.x) * (q.x - shared.x) + (p.y - shared.y) * (q.y - shared.y);
        if (dot > 0 && std::fabs(cr) <= 1e-12 * Dist(shared, p) * Dist(shared, q)) found = true, where = shared;
        return;
      }
      if (SegmentSegment(a, b, s.A(j), s.B(j)) <= 1e-9) {
        found = true;
        where = Closest(a, b, s.A(j), s.B(j));
      }
    });
    if (found) return true;
  }
  return false;
}

// The point of the polylines nearest p.
Pt NearestOn(const std::vector<std::vector<Pt>>& lines, Pt p) {
  Pt best = p;
  double bd = std::numeric_limits<double>::infinity();
  for (const auto& l : lines)
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      const Pt q = At(l[i], l[i + 1], ProjectShare(p, l[i], l[i + 1]));
      const double d = Dist(p, q);
      if (d < bd) bd = d, best = q;
    }
  if (lines.size() == 1 && lines[0].size() == 1) best = lines[0][0];
  return best;
}

// The point of the polylines nearest p that p sees: the straight way from p to it, less its first
// `skip` (a micrometre: p lies on the contour), meets no piece of the contour. Tried: each
// segment's point nearest p, nearest first. False when p sees none.
bool NearestSeen(const Segments& s, const std::vector<std::vector<Pt>>& lines, Pt p, Pt& seen, double skip = 0.001) {
  std::vector<std::pair<double, Pt>> tried;
  for (const auto& l : lines)
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      const Pt q = At(l[i], l[i + 1], ProjectShare(p, l[i], l[i + 1]));
      tried.emplace_back(Dist(p, q), q);
    }
  std::sort(tried.begin(), tried.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Pt meet;
  for (const auto& [len, q] : tried)
    if (len <= skip || !s.FirstMeeting(At(p, q, skip / len), q, meet)) {
      seen = q;
      return true;
    }
  return false;
}

// The point of the edge an entry that sees none of it reaches by the shortest way on the wire's
// side (up a bent feature too narrow for the wire, round its corners): the way bends only at the
// contour's corners that stand into the wire's side, so it is sought from corner to corner, each
// passed a micrometre off on the wire's side (arcs sampled to half a micrometre for it), nearest
// first. onSide tells a point on the wire's side. False when no way is found.
template <class OnSide>
bool NearestByWay(const Contour& contour, Side side, const Segments& s, const std::vector<std::vector<Pt>>& edge, Pt entry,
                  OnSide onSide, Pt& start) {
  constexpr double kOff = 0.001, kRelayChord = 0.0005;
  constexpr size_t kMostTurns = 4000;
  const std::vector<Pt> pts = Sample(contour.v, contour.closed, kRelayChord);
  const size_t n = pts.size();
  if (n < 2) return false;
  // The corners the way may bend at: where the contour turns away from the wire's side, each a
  // micrometre off along its bisector (not round an open contour's free ends: the way would pass
  // to the part's side).
  const double toWire = side == Side::Right ? 1 : -1;  // turning left, a corner stands into the wire's right
  std::vector<Pt> relays;
  auto unit = [](Pt a, Pt b) {
    const double l = Dist(a, b);
    return l > 0 ? Pt{(b.x - a.x) / l, (b.y - a.y) / l} : Pt{0, 0};
  };
  for (size_t i = 0; i < n; ++i) {
    if (!contour.closed && (i == 0 || i + 1 == n)) continue;
    const Pt a = pts[(i + n - 1) % n], p = pts[i], b = pts[(i + 1) % n];
    if (Cross(a, p, b) * toWire <= 0) continue;
    const Pt d1 = unit(a, p), d2 = unit(p, b);
    // The wire's side of each piece: right of the way for Side::Right.
    Pt bis{toWire * (d1.y + d2.y), -toWire * (d1.x + d2.x)};
    const double l = std::hypot(bis.x, bis.y);
    bis = l > 1e-9 ? Pt{bis.x / l, bis.y / l} : d1;
    const Pt q{p.x + kOff * bis.x, p.y + kOff * bis.y};
    if (onSide(q)) relays.push_back(q);
  }
  auto clear = [&](Pt a, Pt b, double skip) {
    const double len = Dist(a, b);
    Pt meet;
    return len <= skip || !s.FirstMeeting(At(a, b, skip / len), b, meet);
  };
  // Dijkstra over the corners, from the entry (its first micrometre skipped: it lies on the contour).
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> dist(relays.size(), inf);
  std::vector<char> done(relays.size(), 0);
  using Item = std::pair<double, size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  for (size_t k = 0; k < relays.size(); ++k)
    if (clear(entry, relays[k], 0.001)) dist[k] = Dist(entry, relays[k]), queue.push({dist[k], k});
  double best = inf;
  size_t turns = 0;
  while (!queue.empty() && turns < kMostTurns) {
    const auto [d, k] = queue.top();
    queue.pop();
    if (d >= best) break;
    if (done[k]) continue;
    done[k] = 1;
    ++turns;
    Pt seen;
    if (NearestSeen(s, edge, relays[k], seen, 0) && d + Dist(relays[k], seen) < best) best = d + Dist(relays[k], seen), start = seen;
    for (size_t j = 0; j < relays.size(); ++j) {
      if (done[j]) continue;
      const double nd = d + Dist(relays[k], relays[j]);
      if (nd >= dist[j] || nd >= best || !clear(relays[k], relays[j], 0)) continue;
      dist[j] = nd;
      queue.push({nd, j});
    }
  }
  return best < inf;
}

std::vector<Pt> RingPoints(const Poly::ring_type& ring) {
  std::vector<Pt> out;
  for (const BPt& b : ring) out.push_back(P(b));
  return out;
}

// A point inside the polygon (a hair inside its outer ring).
Pt InsidePoint(const Poly& poly) {
  BPt c;
  bg::point_on_surface(poly, c);
  return P(c);
}

// The shrunk inside of a closed contour: its pieces. (The polygon less the band round its
// boundary: the buffer of a polygon by a negative distance is not reliable where the compensation
// nears the polygon's inradius.)
MPoly ShrunkInside(const Poly& poly, double comp) {
  MPoly m;
  bg::difference(poly, RingBand(poly, comp), m);
  MPoly kept;
  for (const Poly& p : m)
    if (bg::area(p) > 0) kept.push_back(p);
  return kept;
}

// Where two pieces of the shrunk side come nearest: a point between them.
Pt Neck(const MPoly& parts) {
  Pt best{};
  double bd = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j)
      for (const BPt& a : parts[i].outer())
        for (const BPt& b : parts[j].outer()) {
          const double d = bg::distance(a, b);
          if (d < bd) bd = d, best = {(a.x() + b.x()) / 2, (a.y() + b.y()) / 2};
        }
  return best;
}

void InsideEdge(const Poly& poly, double comp, Reach& r) {
  MPoly parts = ShrunkInside(poly, comp);
  auto verdictOf = [](const MPoly& m) {
    return m.empty() ? Verdict::Empty : (m.size() == 1 ? Verdict::Cut : Verdict::FallsApart);
  };
  r.verdict = verdictOf(parts);
  // The answer a hair to the other side of the compensation: a hole whose inradius is at most the
  // compensation is refused; a sliver a hair wider may be refused too; a neck of twice the
  // compensation, a hair either way, may be cut or refused.
  MPoly other;
  Verdict otherVerdict = r.verdict;
  if (r.verdict != Verdict::Empty) {
    other = ShrunkInside(poly, r.verdict == Verdict::Cut ? comp + kHair : comp - kHair);
    otherVerdict = verdictOf(other);
  }
  r.marginal = otherVerdict != r.verdict && !(r.verdict == Verdict::FallsApart && otherVerdict != Verdict::Cut);
  if (r.verdict == Verdict::Empty) r.where = InsidePoint(poly);
  if (r.verdict == Verdict::FallsApart) r.where = Neck(parts);
  const MPoly& edgeOf = r.verdict == Verdict::Cut ? parts : (otherVerdict == Verdict::Cut ? other : parts);
  // A piece of the inside a few micrometres across: the wire's path would be a speck, and a
  // refusal is as right as a cut.
  if (r.verdict == Verdict::Cut && bg::area(parts[0]) <= kSpeck) r.marginal = true;
  if (edgeOf.size() == 1) {
    r.edge.push_back(RingPoints(edgeOf[0].outer()));
    for (const auto& inner : edgeOf[0].inners()) r.edge.push_back(RingPoints(inner));
  }
}

void OutsideEdge(const Poly& poly, double comp, Reach& r) {
  MPoly grown;
  bg::union_(poly, RingBand(poly, comp), grown);
  r.verdict = Verdict::Cut;
  if (grown.empty()) return;
  size_t big = 0;
  for (size_t i = 1; i < grown.size(); ++i)
    if (bg::area(grown[i]) > bg::area(grown[big])) big = i;
  r.edge.push_back(RingPoints(grown[big].outer()));
  for (const auto& inner : grown[big].inners()) {
    Poly pocket;
    pocket.outer().assign(inner.begin(), inner.end());
    bg::correct(pocket);
    if (bg::area(pocket) > 1e-12) r.pockets.push_back(InsidePoint(pocket));
  }
}

// The edge beside an open contour: the runs of the buffer's boundary where its nearest contour
// point lies on the wire's side, square to the contour (not round its ends).
std::vector<std::vector<Pt>> OpenRuns(const Segments& s, Side side, double comp) {
  Line line;
  for (const Pt& p : s.pts) bg::append(line, BPt(p.x, p.y));
  MPoly grown = Band(line, comp);
  // The buffer of the whole polyline can come out empty (a piece much shorter than the distance
  // at a turn), or, where the caps about its two ends overlap so that the band closes into a ring,
  // as the hole of that ring alone, larger than any band of the polyline's length: the band is
  // then put together from the pieces' own.
  double length = 0, area = 0;
  for (size_t i = 0; i < s.Count(); ++i) length += Dist(s.A(i), s.B(i));
  for (const Poly& p : grown) area += bg::area(p);
  if (grown.empty() || area > (2 * comp * length + kPi * comp * comp) * 1.001) {
    grown.clear();
    for (size_t i = 0; i < s.Count(); ++i) {
      MPoly joined;
      bg::union_(grown, Band(Line{BPt(s.A(i).x, s.A(i).y), BPt(s.B(i).x, s.B(i).y)}, comp), joined);
      grown = std::move(joined);
    }
  }
  const double sign = side == Side::Left ? 1 : -1;
  const size_t n = s.Count();
  // A point as near two elements (round a corner, where the edge meets or leaves a join; on the
  // extension of one it is on the wire's side of the other) is on the wire's side when it is on
  // the side of either. The buffer puts the meeting of two walls' bands in an inner corner, and
  // the crossing of two round joins, a little nearer the walls than the compensation.
  // Under the floor of a feature narrower than the chords' error (a slot closed to a few
  // micrometres), the floor is nearest square to itself, on the part's side, and the walls' ends
  // as near within that error: the floor decides, the point is not on the wire's side.
  auto onSide = [&](Pt p) {
    struct Foot {
      double d;
      bool here, inside;
    };
    std::vector<Foot> feet;
    s.Near(p, comp * 1.001 + 1e-6, [&](size_t i) {
      const Pt a = s.A(i), b = s.B(i);
      const double raw = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / std::max((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y), 1e-300);
      const double t = ProjectShare(p, a, b);
      const Pt q = At(a, b, t);
      const double d = Dist(p, q);
      const double len = Dist(a, b);
      const bool end = (i == 0 && t <= 0) || (i == n - 1 && t >= 1);
      const double along = ((p.x - q.x) * (b.x - a.x) + (p.y - q.y) * (b.y - a.y)) / len;
      const bool here = Cross(a, b, p) * sign > 0 && (!end || std::fabs(along) <= 1e-7);
      // Square to the piece and well on the part's side of it (not on its line's extension).
      const bool under = raw >= -1e-9 && raw <= 1 + 1e-9 && Cross(a, b, p) * sign < -0.5 * comp * len;
      feet.push_back({d, here, under});
    });
    double bd = std::numeric_limits<double>::infinity();
    for (const Foot& f : feet) bd = std::min(bd, f.d);
    bool ok = false, floor = false;
    for (const Foot& f : feet) {
      if (f.d > bd + kOnBand) continue;
      ok = ok || f.here;
      floor = floor || (f.inside && !f.here && f.d <= bd);
    }
    return ok && !floor && bd >= comp - kOnBand;
  };
  std::vector<std::vector<Pt>> runs;
  auto addRing = [&](const Poly::ring_type& ring) {
    std::vector<Pt> pts = RingPoints(ring);
    if (pts.size() > 1) pts.pop_back();
    std::vector<char> mask(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) mask[i] = onSide(pts[i]);
    size_t off = 0;
    while (off < pts.size() && mask[off]) ++off;
    if (off == pts.size()) {  // the whole ring
      pts.push_back(pts.front());
      runs.push_back(pts);
      return;
    }
    std::vector<Pt> run;
    for (size_t k = 1; k <= pts.size(); ++k) {
      const size_t i = (off + k) % pts.size();
      if (mask[i]) {
        run.push_back(pts[i]);
        continue;
      }
      if (run.size() > 1) runs.push_back(run);
      run.clear();
    }
  };
  for (const Poly& p : grown) {
    addRing(p.outer());
    // A hole of the band smaller than a speck is the rounding of its round joins where bands
    // that overlap by less than the chord error meet, not room for the wire.
    for (const auto& inner : p.inners())
      if (std::fabs(bg::area(inner)) > kSpeck) addRing(inner);
  }
  return runs;
}

Verdict OpenVerdict(const std::vector<std::vector<Pt>>& runs) {
  return runs.empty() ? Verdict::Empty : (runs.size() == 1 ? Verdict::Cut : Verdict::FallsApart);
}

// The edge beside an open contour, one run from its start to its end. The answer a hair to the
// other side of the compensation, as round a closed contour: where the wire passes between the
// chain's end and another part of it across a gap of twice the compensation, a hair either way,
// a cut and a refusal are both right (a cut is then held to the edge of the side that is cut).
void OpenEdge(const Segments& s, Side side, double comp, Reach& r) {
  const std::vector<std::vector<Pt>> runs = OpenRuns(s, side, comp);
  r.verdict = OpenVerdict(runs);
  std::vector<std::vector<Pt>> other;
  Verdict otherVerdict = r.verdict;
  if (r.verdict != Verdict::Empty) {
    other = OpenRuns(s, side, r.verdict == Verdict::Cut ? comp + kHair : comp - kHair);
    otherVerdict = OpenVerdict(other);
  }
  r.marginal = otherVerdict != r.verdict && !(r.verdict == Verdict::FallsApart && otherVerdict != Verdict::Cut);
  if (r.verdict == Verdict::Cut) r.edge = runs;
  else if (otherVerdict == Verdict::Cut) r.edge = other;
  if (r.verdict == Verdict::FallsApart) r.where = runs[1].front();
  if (r.verdict == Verdict::Empty && !s.pts.empty()) r.where = s.pts.front();
}

}  // namespace

const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Cut: return "can be cut";
    case Verdict::Empty: return "nothing keeps the compensation";
    case Verdict::FallsApart: return "the shrunk side falls apart";
    case Verdict::TouchesItself: return "the contour touches itself";
    case Verdict::EntryUnreachable: return "the entry cannot reach the edge";
    case Verdict::LeadCrosses: return "the lead-in crosses the contour";
  }
  return "?";
}

std::vector<Pt> Sample(const std::vector<Vertex>& v, bool closed, double chord, std::vector<size_t>* pieceOf) {
  std::vector<Pt> out;
  size_t piece = 0;
  if (pieceOf) pieceOf->clear();
  auto add = [&](Pt p) {
    if (out.empty() || Dist(out.back(), p) > kDrop) {
      out.push_back(p);
      if (pieceOf) pieceOf->push_back(piece);
    }
  };
  const size_t n = v.size();
  const size_t pieces = n == 0 ? 0 : (closed ? n : n - 1);
  for (size_t i = 0; i < pieces; ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % n];
    piece = i;
    add({a.x, a.y});
    if (a.bulge == 0 || (a.x == b.x && a.y == b.y)) continue;
    const BulgeArc arc(a, b);
    const double step = arc.r > chord ? 2 * std::acos(1 - chord / arc.r) : kPi / 2;
    const int k = std::max(1, static_cast<int>(std::ceil(std::fabs(arc.sweep) / step)));
    for (int j = 1; j < k; ++j) {
      const double t = arc.a0 + arc.sweep * j / k;
      add({arc.cx + arc.r * std::cos(t), arc.cy + arc.r * std::sin(t)});
    }
  }
  if (!closed && n > 0) add({v.back().x, v.back().y});
  if (closed)
    while (out.size() > 1 && Dist(out.back(), out.front()) <= kDrop) {
      out.pop_back();
      if (pieceOf) pieceOf->pop_back();
    }
  return out;
}

Reach ReachableEdge(const Contour& contour, Side side, double comp, Pt entry, const Pt* thread) {
  Reach r;
  const Segments s(Sample(contour.v, contour.closed, kChord), contour.closed);
  if (s.Count() == 0) {
    r.verdict = Verdict::Empty;
    return r;
  }
  if (TouchesItself(s, r.where)) {
    r.verdict = Verdict::TouchesItself;
    return r;
  }
  Poly poly;
  bool inside = false;
  if (contour.closed) {
    const bool ccw = SignedArea(s.pts) > 0;
    inside = ccw == (side == Side::Left);
    poly = PolygonOf(s.pts);
    if (inside) InsideEdge(poly, comp, r);
    else OutsideEdge(poly, comp, r);
  } else {
    OpenEdge(s, side, comp, r);
  }
  if (r.verdict != Verdict::Cut) return r;
  r.start = NearestOn(r.edge, entry);
  // The way from the entry to the edge, less its first micrometre (the entry lies on the contour).
  bool byWay = false;  // round the contour's corners
  const double len = Dist(entry, r.start);
  Pt meet;
  if (len > 0.001 && s.FirstMeeting(At(entry, r.start, 0.001 / len), r.start, meet)) {
    // The nearest point may lie behind a wall (the plate's side beside the floor of a slot too
    // narrow for the wire, deeper than its wall stands from that side): the start is then the
    // nearest point of the edge the entry sees, as up the slot above its mouth.
    // Where it sees none (the floor of a bent slot), the edge it reaches by a way round the
    // contour's corners on the wire's side.
    auto onSide = [&](Pt q) {
      if (!contour.closed) return true;
      const BPt b(q.x, q.y);
      return inside ? bg::within(b, poly) : !bg::covered_by(b, poly);
    };
    if (!NearestSeen(s, r.edge, entry, r.start)) {
      if (!NearestByWay(contour, side, s, r.edge, entry, onSide, r.start)) {
        r.verdict = Verdict::EntryUnreachable;
        r.where = meet;
        return r;
      }
      byWay = true;
    }
  }
  if (thread && contour.closed) {
    const BPt t(thread->x, thread->y);
    if (inside ? !bg::within(t, poly) : bg::covered_by(t, poly)) {
      r.verdict = Verdict::LeadCrosses;
      r.where = s.FirstMeeting(*thread, r.start, meet) ? meet : *thread;
      return r;
    }
    // From the scrap, the straight way to the edge must not run through the part: every
    // micrometre of it on the scrap side or within a micrometre of the contour (touching a corner
    // of the part is no crossing). True when it does, with the place.
    const Ring ring(poly.outer().begin(), poly.outer().end());
    auto crosses = [&](Pt start, Pt& where) {
      // A way that keeps more than a micrometre from the contour all along stays in the scrap.
      if (bg::distance(Line{t, BPt(start.x, start.y)}, ring) > 0.001) return false;
      const double len = Dist(*thread, start);
      const int n = std::max(1, static_cast<int>(std::ceil(len / 0.001)));
      for (int k = 1; k < n; ++k) {
        const Pt p = At(*thread, start, static_cast<double>(k) / n);
        const BPt b(p.x, p.y);
        if ((inside ? bg::within(b, poly) : !bg::covered_by(b, poly)) || bg::distance(b, ring) <= 0.001) continue;
        where = s.FirstMeeting(*thread, p, meet) ? meet : p;
        return true;
      }
      return false;
    };
    if (crosses(r.start, r.where)) r.verdict = Verdict::LeadCrosses;
    // Points of the edge within a hair as near the entry as the nearest are starts as good (round
    // a fillet of a micrometre or two, much of the join about it): where the way to some of them
    // crosses and to others does not, a refusal and a cut are both right. Tried: the edge's
    // vertices among them and the ends of each piece of an edge segment among them. A start
    // reached round corners has those within a hair of it (the points straight nearer the entry
    // lie behind the walls, as far off by the way).
    const Pt about = byWay ? r.start : entry;
    const double reach = byWay ? kHair : Dist(entry, r.start) + kHair;
    std::vector<Pt> near;
    for (const auto& l : r.edge)
      for (size_t i = 0; i < l.size(); ++i) {
        if (Dist(about, l[i]) <= reach) near.push_back(l[i]);
        if (i + 1 == l.size()) continue;
        // Where the segment runs into and out of the circle of that reach.
        const Pt a = l[i], b = l[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, qa = dx * dx + dy * dy;
        if (qa <= 0) continue;
        const double fx = a.x - about.x, fy = a.y - about.y, qb = 2 * (fx * dx + fy * dy);
        const double disc = qb * qb - 4 * qa * (fx * fx + fy * fy - reach * reach);
        if (disc < 0) continue;
        for (const double u : {(-qb - std::sqrt(disc)) / (2 * qa), (-qb + std::sqrt(disc)) / (2 * qa)})
          if (u > 0 && u < 1) near.push_back(At(a, b, u));
      }
    const bool refused = r.verdict == Verdict::LeadCrosses;
    // A threading point within a micrometre of the contour lies on it, the part's side or the
    // scrap's only by a touch: a refusal and a cut are both right.
    if (bg::distance(t, ring) <= 0.001) r.marginal = true;
    Pt ignored;
    for (const Pt& p : near)
      if (crosses(p, ignored) != refused) {
        r.marginal = true;
        break;
      }
  }
  return r;
}

// The counter-clockwise closed ring (its first point repeated) with each wall moved outwards by
// distance and each corner where the moved walls meet; empty where a wall turns back on itself.
static std::vector<Pt> MitredRing(const std::vector<Pt>& closedRing, double distance) {
  std::vector<Pt> pts;
  for (size_t i = 0; i + 1 < closedRing.size(); ++i)
    if (pts.empty() || Dist(pts.back(), closedRing[i]) > kDrop) pts.push_back(closedRing[i]);
  while (pts.size() > 1 && Dist(pts.back(), pts.front()) <= kDrop) pts.pop_back();
  const size_t n = pts.size();
  if (n < 3) return {};
  std::vector<Pt> out;
  for (size_t i = 0; i < n; ++i) {
    const Pt a = pts[(i + n - 1) % n], v = pts[i], b = pts[(i + 1) % n];
    const double l1 = Dist(a, v), l2 = Dist(v, b);
    // Outward of a counter-clockwise ring: right of the direction.
    const Pt n1{(v.y - a.y) / l1, -(v.x - a.x) / l1}, n2{(b.y - v.y) / l2, -(b.x - v.x) / l2};
    const double c = 1 + n1.x * n2.x + n1.y * n2.y;
    if (c < 1e-9) return {};
    // The corner where both moved walls meet: along the sum of the normals, the distance over
    // the cosine of half the turn.
    const double k = distance / (0.5 * c);
    out.push_back({v.x + 0.5 * k * (n1.x + n2.x), v.y + 0.5 * k * (n1.y + n2.y)});
  }
  return out;
}

// The closed ring `grown` without the points that lie nearer the closed ring `drawn` than the
// distance it was grown (or shrunk) by, less a micrometre: a wall moved square to itself keeps
// that distance from every drawn wall, so such a point is a spike the buffer left where short
// walls vanished at a corner, not a corner of the region.
static std::vector<Pt> WithoutSpikes(const std::vector<Pt>& grown, const std::vector<Pt>& drawn, double distance) {
  const double need = std::fabs(distance) - 0.001;
  if (need <= 0 || grown.size() < 4 || drawn.size() < 2) return grown;
  std::vector<BoxValue> boxes;
  boxes.reserve(drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Pt a = drawn[i], b = drawn[(i + 1) % drawn.size()];
    boxes.push_back({Box(BPt(std::min(a.x, b.x), std::min(a.y, b.y)), BPt(std::max(a.x, b.x), std::max(a.y, b.y))), i});
  }
  const Tree tree(boxes.begin(), boxes.end());
  std::vector<Pt> out;
  for (size_t i = 0; i + 1 < grown.size(); ++i) {
    const Pt p = grown[i];
    bool near = false;
    const Box around(BPt(p.x - need, p.y - need), BPt(p.x + need, p.y + need));
    for (auto it = tree.qbegin(bgi::intersects(around)); it != tree.qend() && !near; ++it) {
      const size_t k = it->second;
      near = PointSegment(p, drawn[k], drawn[(k + 1) % drawn.size()]) < need;
    }
    if (!near) out.push_back(p);
  }
  if (out.size() < 3) return grown;
  out.push_back(out.front());
  return out;
}

namespace {

// A piece of a closed contour, counter-clockwise round the region it holds: from a to b, an arc
// about c of radius r (sweep positive counter-clockwise) or a line (sweep 0).
struct Piece {
  Pt a, b, c;
  double r = 0, sweep = 0;
};

// The contour's pieces, counter-clockwise round its region (pieces shorter than kDrop left out).
std::vector<Piece> RegionPieces(const std::vector<Vertex>& v, double chord) {
  std::vector<Piece> pieces;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % n];
    if (std::hypot(b.x - a.x, b.y - a.y) <= kDrop) continue;
    Piece p{{a.x, a.y}, {b.x, b.y}, {}, 0, 0};
    if (a.bulge != 0) {
      const BulgeArc arc(a, b);
      p.c = {arc.cx, arc.cy}, p.r = arc.r, p.sweep = arc.sweep;
    }
    pieces.push_back(p);
  }
  if (SignedArea(Sample(v, true, chord)) < 0) {
    std::reverse(pieces.begin(), pieces.end());
    for (Piece& p : pieces) std::swap(p.a, p.b), p.sweep = -p.sweep;
  }
  return pieces;
}

// A piece's wall moved out (right of its way) by a distance: a line through `at` along u, or a
// circle about c of radius r (not positive where the move made the arc vanish).
struct MovedWall {
  bool circle = false;
  Pt at, u, c;
  double r = 0;
};

MovedWall Moved(const Piece& p, double distance) {
  MovedWall m;
  if (p.sweep == 0) {
    const double len = Dist(p.a, p.b);
    m.u = {(p.b.x - p.a.x) / len, (p.b.y - p.a.y) / len};
    m.at = {p.a.x + distance * m.u.y, p.a.y - distance * m.u.x};
  } else {
    m.circle = true;
    m.c = p.c;
    m.r = p.r + (p.sweep > 0 ? distance : -distance);
  }
  return m;
}

// The crossing of two moved walls nearest the corner `near`, moved by `distance`; false where
// they do not cross.
bool WallsCross(const MovedWall& a, const MovedWall& b, Pt near, double distance, Pt& out) {
  if (!a.circle && !b.circle) {
    const double den = a.u.x * b.u.y - a.u.y * b.u.x;
    if (std::fabs(den) < 1e-12) {
      // In line: the corner moved square to both.
      out = {near.x + distance * a.u.y, near.y - distance * a.u.x};
      return true;
    }
    const double t = ((b.at.x - a.at.x) * b.u.y - (b.at.y - a.at.y) * b.u.x) / den;
    out = {a.at.x + t * a.u.x, a.at.y + t * a.u.y};
    return true;
  }
  Pt x[2];
  if (a.circle != b.circle) {
    const MovedWall& l = a.circle ? b : a;
    const MovedWall& c = a.circle ? a : b;
    const double wx = l.at.x - c.c.x, wy = l.at.y - c.c.y, half = wx * l.u.x + wy * l.u.y;
    const double disc = half * half - (wx * wx + wy * wy - c.r * c.r);
    if (disc < 0) return false;
    const double root = std::sqrt(disc);
    x[0] = {l.at.x + (-half - root) * l.u.x, l.at.y + (-half - root) * l.u.y};
    x[1] = {l.at.x + (-half + root) * l.u.x, l.at.y + (-half + root) * l.u.y};
  } else {
    const double dx = b.c.x - a.c.x, dy = b.c.y - a.c.y, len = std::hypot(dx, dy);
    if (len < 1e-12) return false;
    const double along = (a.r * a.r - b.r * b.r + len * len) / (2 * len), h2 = a.r * a.r - along * along;
    if (h2 < 0) return false;
    const double h = std::sqrt(h2), mx = a.c.x + dx * along / len, my = a.c.y + dy * along / len;
    x[0] = {mx - dy * h / len, my + dx * h / len};
    x[1] = {mx + dy * h / len, my - dx * h / len};
  }
  out = Dist(x[0], near) <= Dist(x[1], near) ? x[0] : x[1];
  return true;
}

}  // namespace

std::vector<Pt> MovedWallsRing(const std::vector<Vertex>& v, double distance, double chord) {
  const std::vector<Piece> pieces = RegionPieces(v, chord);
  if (pieces.size() < 2) return {};
  std::vector<MovedWall> walls;
  for (const Piece& p : pieces) {
    walls.push_back(Moved(p, distance));
    if (walls.back().circle && !(walls.back().r > 0)) return {};
  }
  auto cross = [&](const MovedWall& a, const MovedWall& b, Pt near, Pt& out) { return WallsCross(a, b, near, distance, out); };
  const size_t m = pieces.size();
  std::vector<Pt> corners(m);
  for (size_t j = 0; j < m; ++j) {
    const size_t before = (j + m - 1) % m;
    if (!cross(walls[before], walls[j], pieces[j].a, corners[j])) return {};
    // A corner that runs far off is no corner of the moved walls (they run nearly along each
    // other): the sampled contour serves.
    if (Dist(corners[j], pieces[j].a) > 100 * std::fabs(distance) + 1) return {};
  }
  std::vector<Pt> ring;
  for (size_t j = 0; j < m; ++j) {
    const Pt from = corners[j], to = corners[(j + 1) % m];
    ring.push_back(from);
    if (!walls[j].circle) continue;
    // Round the moved arc from corner to corner, the way the drawn arc turns and about as far: an
    // arc the move turned back has vanished.
    const Pt c = walls[j].c;
    const double a0 = std::atan2(from.y - c.y, from.x - c.x), a1 = std::atan2(to.y - c.y, to.x - c.x);
    double sweep = a1 - a0;
    while (sweep - pieces[j].sweep > kPi) sweep -= 2 * kPi;
    while (sweep - pieces[j].sweep < -kPi) sweep += 2 * kPi;
    if (sweep * pieces[j].sweep <= 0) return {};
    const double r = walls[j].r, step = r > chord ? 2 * std::acos(1 - chord / r) : kPi / 2;
    const int k = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    for (int i = 1; i < k; ++i) ring.push_back({c.x + r * std::cos(a0 + sweep * i / k), c.y + r * std::sin(a0 + sweep * i / k)});
  }
  std::vector<Pt> kept;
  for (const Pt& p : ring)
    if (kept.empty() || Dist(kept.back(), p) > kDrop) kept.push_back(p);
  while (kept.size() > 1 && Dist(kept.back(), kept.front()) <= kDrop) kept.pop_back();
  if (kept.size() < 3) return {};
  const Poly poly = PolygonOf(kept);
  if (!bg::is_valid(poly) || !(bg::area(poly) > 0) || SignedArea(kept) <= 0) return {};
  kept.push_back(kept.front());
  return kept;
}

// The wedge a drawn corner adds to its region grown by `distance` with round corners (takes away
// where it shrinks) to make it sharp: from the corner out to its two walls moved, along each moved
// wall (a line, or an arc's circle about its centre) to where they cross nearest the corner. Empty
// where the growth keeps that corner sharp by itself (it turns the other way), or where the moved
// walls do not cross near it.
Poly CornerWedge(const Piece& before, const MovedWall& movedBefore, const Piece& after, const MovedWall& movedAfter,
                 double distance, double chord) {
  const Pt corner = after.a;
  auto tangent = [&](const Piece& p) {
    if (p.sweep == 0) return Pt{(p.b.x - p.a.x) / Dist(p.a, p.b), (p.b.y - p.a.y) / Dist(p.a, p.b)};
    const double rx = (corner.x - p.c.x) / p.r, ry = (corner.y - p.c.y) / p.r;
    return p.sweep > 0 ? Pt{-ry, rx} : Pt{ry, -rx};
  };
  const Pt in = tangent(before), out = tangent(after);
  const double turn = in.x * out.y - in.y * out.x;
  if (turn * distance <= 0 || std::fabs(turn) < 1e-9) return {};
  // Each wall moved square to itself at the corner (right of the way, out of the region).
  const Pt p1{corner.x + distance * in.y, corner.y - distance * in.x};
  const Pt p2{corner.x + distance * out.y, corner.y - distance * out.x};
  const double limit = 100 * std::fabs(distance) + 1;
  Pt x;
  bool found = (!movedBefore.circle || movedBefore.r > 0) && (!movedAfter.circle || movedAfter.r > 0) && WallsCross(movedBefore, movedAfter, corner, distance, x) &&
               Dist(x, corner) <= limit;
  bool alongTangents = false;
  if (!found) {
    // Where the moved circle misses the moved line near the corner: the tangents moved serve.
    MovedWall a, b;
    a.at = p1, a.u = in, b.at = p2, b.u = out;
    found = WallsCross(a, b, corner, distance, x) && Dist(x, corner) <= limit;
    alongTangents = true;
  }
  if (!found) return {};
  std::vector<Pt> ring{corner, p1};
  // Along a moved wall from p to q: straight, or round its circle the short way.
  auto along = [&](const MovedWall& w, Pt p, Pt q) {
    if (!w.circle || alongTangents) return;
    const double a0 = std::atan2(p.y - w.c.y, p.x - w.c.x);
    const double sweep = std::remainder(std::atan2(q.y - w.c.y, q.x - w.c.x) - a0, 2 * kPi);
    const double step = w.r > chord ? 2 * std::acos(1 - chord / w.r) : kPi / 2;
    const int k = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    for (int i = 1; i < k; ++i) ring.push_back({w.c.x + w.r * std::cos(a0 + sweep * i / k), w.c.y + w.r * std::sin(a0 + sweep * i / k)});
  };
  along(movedBefore, p1, x);
  ring.push_back(x);
  along(movedAfter, x, p2);
  ring.push_back(p2);
  std::vector<Pt> kept;
  for (const Pt& p : ring)
    if (kept.empty() || Dist(kept.back(), p) > kDrop) kept.push_back(p);
  if (kept.size() < 3) return {};
  Poly wedge = PolygonOf(kept);
  if (!bg::is_valid(wedge) || !(bg::area(wedge) > 0)) return {};
  return wedge;
}

std::vector<std::vector<Pt>> GrownRegion(const std::vector<Pt>& ring, double distance, bool sharp) {
  std::vector<std::vector<Pt>> out;
  if (ring.size() < 3) return out;
  const Poly poly = PolygonOf(ring);
  MPoly m;
  bool direct = false;  // the walls moved directly, no buffer
  if (sharp && distance != 0) {
    // Grown by a buffer with mitred joins; shrunk as the hole of a frame about it, grown (a
    // buffer by a negative distance leaves its walls micrometres off).
    bg::strategy::buffer::distance_symmetric<double> dist(std::fabs(distance));
    bg::strategy::buffer::side_straight side;
    bg::strategy::buffer::join_miter join(1000);
    bg::strategy::buffer::end_flat end;
    bg::strategy::buffer::point_square point;
    // Each wall moved square to itself and its neighbours met: exact while no wall vanishes
    // and the walls do not run into each other (the result is then a valid polygon).
    const std::vector<Pt> mitred = MitredRing(RingPoints(poly.outer()), distance);
    Poly moved;
    if (!mitred.empty()) moved = PolygonOf(mitred);
    if (!mitred.empty() && bg::is_valid(moved) && bg::area(moved) > 0) {
      direct = true;
      m.push_back(moved);
    } else if (distance > 0) {
      bg::buffer(MPoly{poly}, m, dist, side, join, end, point);
    } else {
      Box box;
      bg::envelope(poly, box);
      const double g = 10 * std::fabs(distance) + 1;
      Poly frame;
      const double x0 = box.min_corner().x() - g, y0 = box.min_corner().y() - g;
      const double x1 = box.max_corner().x() + g, y1 = box.max_corner().y() + g;
      for (const BPt& b : {BPt(x0, y0), BPt(x1, y0), BPt(x1, y1), BPt(x0, y1), BPt(x0, y0)}) bg::append(frame.outer(), b);
      frame.inners().emplace_back(poly.outer().begin(), poly.outer().end());
      bg::correct(frame);
      MPoly grown;
      bg::buffer(MPoly{frame}, grown, dist, side, join, end, point);
      for (const Poly& p : grown)
        for (const auto& inner : p.inners()) {
          Poly piece;
          piece.outer().assign(inner.begin(), inner.end());
          bg::correct(piece);
          m.push_back(piece);
        }
    }
  } else if (distance > 0) bg::union_(poly, RingBand(poly, distance), m);
  else if (distance < 0) bg::difference(poly, RingBand(poly, -distance), m);
  else m.push_back(poly);
  std::vector<const Poly*> kept;
  for (const Poly& p : m)
    if (bg::area(p) > 0) kept.push_back(&p);
  std::sort(kept.begin(), kept.end(), [](const Poly* a, const Poly* b) { return bg::area(*a) > bg::area(*b); });
  for (const Poly* p : kept) out.push_back(RingPoints(p->outer()));
  // A region the buffer made (not the walls moved directly) may carry spikes at corners.
  if (sharp && distance != 0 && !direct)
    for (std::vector<Pt>& r : out) r = WithoutSpikes(r, RingPoints(poly.outer()), distance);
  return out;
}

std::vector<std::vector<Pt>> CombinedRegion(const std::vector<Pt>& a, const std::vector<Pt>& b, bool common) {
  std::vector<std::vector<Pt>> out;
  if (a.size() < 3 || b.size() < 3) return out;
  MPoly m;
  if (common) bg::intersection(PolygonOf(a), PolygonOf(b), m);
  else bg::union_(PolygonOf(a), PolygonOf(b), m);
  std::vector<const Poly*> kept;
  for (const Poly& p : m)
    if (bg::area(p) > 0) kept.push_back(&p);
  std::sort(kept.begin(), kept.end(), [](const Poly* x, const Poly* y) { return bg::area(*x) > bg::area(*y); });
  for (const Poly* p : kept) out.push_back(RingPoints(p->outer()));
  return out;
}

std::vector<std::vector<Pt>> SharpGrownRegion(const std::vector<Vertex>& v, double distance, double chord) {
  std::vector<std::vector<Pt>> out;
  const std::vector<Pt> pts = Sample(v, true, chord);
  if (pts.size() < 3) return out;
  const Poly poly = PolygonOf(pts);
  MPoly m;
  if (distance > 0) bg::union_(poly, RingBand(poly, distance, true), m);
  else if (distance < 0) bg::difference(poly, RingBand(poly, -distance, true), m);
  else m.push_back(poly);
  const std::vector<Piece> pieces = RegionPieces(v, chord);
  const size_t n = pieces.size();
  if (distance != 0 && n >= 2) {
    std::vector<MovedWall> walls;
    for (const Piece& p : pieces) walls.push_back(Moved(p, distance));
    MPoly wedges;
    for (size_t j = 0; j < n; ++j) {
      const size_t before = (j + n - 1) % n;
      const Poly wedge = CornerWedge(pieces[before], walls[before], pieces[j], walls[j], distance, chord);
      if (wedge.outer().empty()) continue;
      MPoly joined;
      bg::union_(wedges, wedge, joined);
      wedges = std::move(joined);
    }
    if (!wedges.empty()) {
      MPoly sharp;
      if (distance > 0) bg::union_(m, wedges, sharp);
      else bg::difference(m, wedges, sharp);
      m = std::move(sharp);
    }
  }
  // Slivers the boolean operations leave where two boundaries run together are no region.
  constexpr double kSliver = 1e-10;
  std::vector<const Poly*> kept;
  for (const Poly& p : m)
    if (bg::area(p) > kSliver) kept.push_back(&p);
  std::sort(kept.begin(), kept.end(), [](const Poly* a, const Poly* b) { return bg::area(*a) > bg::area(*b); });
  for (const Poly* p : kept) out.push_back(RingPoints(p->outer()));
  return out;
}

std::string Describe(const Reach& r) {
  std::ostringstream o;
  o.precision(9);
  o << VerdictName(r.verdict) << (r.marginal ? " (marginal)" : "");
  if (r.verdict == Verdict::Cut) o << ", start (" << r.start.x << ", " << r.start.y << ")";
  else o << " at (" << r.where.x << ", " << r.where.y << ")";
  for (const Pt& p : r.pockets) o << ", pocket at (" << p.x << ", " << p.y << ")";
  return o.str();
}

}  // namespace kes::reach
