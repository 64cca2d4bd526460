#include "common/path/testing/EdgeCheck.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "common/path/testing/SegmentMath.h"
#include "platform/win/point_tolerance.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace kes::reach {
namespace {

using BPt = bg::model::d2::point_xy<double>;
using Box = bg::model::box<BPt>;
using BoxValue = std::pair<Box, size_t>;
using Tree = bgi::rtree<BoxValue, bgi::rstar<16>>;

constexpr double kChord = 0.00005;  // arcs of the path and the contour sampled to 0.05 um

struct Seg {
  Pt a, b;
};

Box BoxOf(const Seg& s, double grow) {
  return Box(BPt(std::min(s.a.x, s.b.x) - grow, std::min(s.a.y, s.b.y) - grow),
             BPt(std::max(s.a.x, s.b.x) + grow, std::max(s.a.y, s.b.y) + grow));
}

struct SegTree {
  std::vector<Seg> segs;
  Tree tree;
  explicit SegTree(std::vector<Seg> s) : segs(std::move(s)) {
    std::vector<BoxValue> boxes;
    for (size_t i = 0; i < segs.size(); ++i) boxes.emplace_back(BoxOf(segs[i], 0), i);
    tree = Tree(boxes);
  }
  template <class F>
  void Near(const Seg& s, double r, F f) const {
    for (auto it = tree.qbegin(bgi::intersects(BoxOf(s, r))); it != tree.qend(); ++it) f(segs[it->second]);
  }
};

std::vector<Seg> PathSegments(const Path& path) {
  std::vector<Seg> out;
  for (const auto& line : path) {
    const std::vector<Pt> pts = Sample(line, false, kChord);
    for (size_t i = 0; i + 1 < pts.size(); ++i) out.push_back({pts[i], pts[i + 1]});
    if (pts.size() == 1) out.push_back({pts[0], pts[0]});
  }
  return out;
}

// The shares t of segment ab (within 0..1) whose points lie within r of segment cd: one interval,
// the meet of a line with a convex stadium; false when empty.
bool WithinShares(Pt a, Pt b, Pt c, Pt d, double r, double& lo, double& hi) {
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  const double dx = b.x - a.x, dy = b.y - a.y, dd = dx * dx + dy * dy;
  auto take = [&](double l, double h) {
    if (l > h) return;
    lo = std::min(lo, l);
    hi = std::max(hi, h);
  };
  auto disc = [&](Pt q) {
    const double fx = a.x - q.x, fy = a.y - q.y;
    const double bq = fx * dx + fy * dy, cq = fx * fx + fy * fy - r * r;
    if (dd == 0) {
      if (cq <= 0) take(0, 1);
      return;
    }
    const double disc2 = bq * bq - dd * cq;
    if (disc2 < 0) return;
    const double sq = std::sqrt(disc2);
    take((-bq - sq) / dd, (-bq + sq) / dd);
  };
  disc(c);
  disc(d);
  const double L = Dist(c, d);
  if (L > 0) {
    const double ux = (d.x - c.x) / L, uy = (d.y - c.y) / L;
    // along = a0 + a1 t within [0, L]; across = n0 + n1 t within [-r, r].
    const double a0 = (a.x - c.x) * ux + (a.y - c.y) * uy, a1 = dx * ux + dy * uy;
    const double n0 = -(a.x - c.x) * uy + (a.y - c.y) * ux, n1 = -dx * uy + dy * ux;
    double l = -std::numeric_limits<double>::infinity(), h = -l;
    auto clip = [&](double v0, double v1, double from, double to) {
      if (v1 == 0) {
        if (v0 < from || v0 > to) l = 1, h = 0;
        return;
      }
      double t1 = (from - v0) / v1, t2 = (to - v0) / v1;
      if (t1 > t2) std::swap(t1, t2);
      l = std::max(l, t1);
      h = std::min(h, t2);
    };
    clip(a0, a1, 0, L);
    clip(n0, n1, -r, r);
    take(l, h);
  }
  lo = std::max(lo, 0.0);
  hi = std::min(hi, 1.0);
  return lo <= hi;
}

std::string Where(Pt p) {
  std::ostringstream o;
  o.precision(9);
  o << "(" << p.x << ", " << p.y << ")";
  return o.str();
}

}  // namespace

std::string CheckClearance(const Contour& contour, double comp, const Path& path, double tol) {
  const std::vector<Pt> pts = Sample(contour.v, contour.closed, kChord);
  std::vector<Seg> drawn;
  for (size_t i = 0; i + 1 < pts.size(); ++i) drawn.push_back({pts[i], pts[i + 1]});
  if (contour.closed && pts.size() > 2) drawn.push_back({pts.back(), pts.front()});
  if (pts.size() == 1) drawn.push_back({pts[0], pts[0]});
  const SegTree tree(std::move(drawn));
  const double need = comp - tol;
  double worst = std::numeric_limits<double>::infinity();
  Pt at;
  for (const Seg& p : PathSegments(path))
    tree.Near(p, need, [&](const Seg& c) {
      const double d = SegmentSegment(p.a, p.b, c.a, c.b);
      if (d < worst && d < need) {
        worst = d;
        // The path's point nearest the contour piece.
        const double ta = PointSegment(c.a, p.a, p.b), tb = PointSegment(c.b, p.a, p.b);
        const double pa = PointSegment(p.a, c.a, c.b), pb = PointSegment(p.b, c.a, c.b);
        const double m = std::min({ta, tb, pa, pb});
        at = m == pa ? p.a : (m == pb ? p.b : At(p.a, p.b, ProjectShare(m == ta ? c.a : c.b, p.a, p.b)));
      }
    });
  if (worst >= need) return "";
  std::ostringstream o;
  o.precision(6);
  o << "the path at " << Where(at) << " is only " << worst << " from the contour (compensation " << comp << ")";
  return o.str();
}

namespace {

// The shares of segment ab within r of any of the segments near it, merged into sorted intervals.
std::vector<std::pair<double, double>> SharesWithin(Pt a, Pt b, const SegTree& tree, double r) {
  std::vector<std::pair<double, double>> shares;
  tree.Near({a, b}, r, [&](const Seg& p) {
    double lo, hi;
    if (WithinShares(a, b, p.a, p.b, r, lo, hi)) shares.emplace_back(lo, hi);
  });
  std::sort(shares.begin(), shares.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& s : shares) {
    if (!merged.empty() && s.first <= merged.back().second + 1e-12) merged.back().second = std::max(merged.back().second, s.second);
    else merged.push_back(s);
  }
  return merged;
}

// How near the edge a point of the contour must come to count as reachable, above the
// compensation: the sampling of contour and edge stays well under it.
constexpr double kReachable = 0.0005;

}  // namespace

std::string CheckSwept(const Contour& contour, double comp, const std::vector<std::vector<Pt>>& edge, const Path& path,
                       double tol, const Path& apart, double apartComp) {
  std::vector<Seg> edgeSegs;
  for (const auto& line : edge)
    for (size_t i = 0; i + 1 < line.size(); ++i) edgeSegs.push_back({line[i], line[i + 1]});
  if (edgeSegs.empty()) return "";
  const SegTree edgeTree(std::move(edgeSegs));
  const std::vector<Seg> pathSegs = PathSegments(path);
  const SegTree pathTree(pathSegs);
  const SegTree apartTree(PathSegments(apart));
  const std::vector<Pt> pts = Sample(contour.v, contour.closed, kChord);
  const size_t n = pts.size() < 2 ? 0 : (contour.closed ? pts.size() : pts.size() - 1);
  for (size_t i = 0; i < n; ++i) {
    const Pt a = pts[i], b = pts[(i + 1) % pts.size()];
    const auto reached = SharesWithin(a, b, edgeTree, comp + kReachable);
    if (reached.empty()) continue;
    auto swept = SharesWithin(a, b, pathTree, comp + tol);
    if (!apart.empty()) {
      // The shares either pass takes, joined where they meet.
      const auto taken = SharesWithin(a, b, apartTree, apartComp + tol);
      swept.insert(swept.end(), taken.begin(), taken.end());
      std::sort(swept.begin(), swept.end());
      std::vector<std::pair<double, double>> joined;
      for (const auto& s : swept) {
        if (!joined.empty() && s.first <= joined.back().second + 1e-12) joined.back().second = std::max(joined.back().second, s.second);
        else joined.push_back(s);
      }
      swept = std::move(joined);
    }
    for (const auto& r : reached) {
      bool held = false;
      for (const auto& s : swept)
        if (s.first <= r.first + 1e-9 && s.second >= r.second - 1e-9) held = true;
      if (held) continue;
      // The first point of the reachable share the path does not sweep.
      double t = r.first;
      for (const auto& s : swept)
        if (s.first <= t + 1e-9 && s.second > t) t = s.second;
      t = std::min(r.second, t + 1e-9);
      const Pt p = At(a, b, t);
      double d = std::numeric_limits<double>::infinity();
      for (const Seg& s : pathSegs) d = std::min(d, PointSegment(p, s.a, s.b));
      std::ostringstream o;
      o.precision(6);
      o << "material left at " << Where(p) << ": the wire could reach it, "
        << (pathSegs.empty() ? std::string("nothing is cut") : "the path passes " + std::to_string(d) + " from it");
      return o.str();
    }
  }
  return "";
}

namespace {

// A vertex of the contour where its direction jumps, and how far a pass turning it square may
// stand: the mitre of the turn (any distance for a turn of nearly a half turn, which a pass
// cuts off instead). An open chain's free end is one too: the wire going round it or leaving it
// for a lead stands anywhere beyond it, along the end piece's direction away from the chain.
struct Corner {
  Pt at;
  Pt in, out;  // the directions arriving and leaving
  double reach;
  bool end = false;  // a free end; `out` points away from the chain
};

// Whether p, standing d from the contour, lies within what the corner lets a pass stand off: a
// corner's mitre (past the end of the piece arriving, before the start of the one leaving, no
// farther from the corner than the mitre reaches); for a free end, beyond it along the end piece
// and nearest the chain there.
bool Excuses(const Corner& c, Pt p, double d, double tol) {
  const double ux = p.x - c.at.x, uy = p.y - c.at.y;
  if (c.end) return ux * c.out.x + uy * c.out.y >= -1e-9 && Dist(p, c.at) <= d + tol;
  return ux * c.in.x + uy * c.in.y >= -1e-9 && ux * c.out.x + uy * c.out.y <= 1e-9 && Dist(p, c.at) <= c.reach + tol;
}

// The unit directions at the start and end of the piece from a to b.
void PieceTangents(const Vertex& a, const Vertex& b, Pt& start, Pt& end) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  start = end = {dx / len, dy / len};
  if (a.bulge == 0) return;
  const double half = 2 * std::atan(a.bulge);  // half the sweep
  const double c = std::cos(half), s = std::sin(half);
  start = {start.x * c + start.y * s, -start.x * s + start.y * c};
  end = {end.x * c - end.y * s, end.x * s + end.y * c};
}

// The carrier of a piece at the corner v, offset by `off` to the left of its direction t there:
// a line, or the circle about the arc's centre through the offset point.
struct Carrier {
  bool circle;
  Pt p, t;  // a point and the direction of a line
  Pt c;     // the centre and radius of a circle
  double r;
};

Carrier CarrierOf(Pt v, Pt t, bool arc, Pt centre, double off) {
  const Pt p{v.x - off * t.y, v.y + off * t.x};
  if (!arc) return {false, p, t, {}, 0};
  return {true, p, t, centre, Dist(centre, p)};
}

void Meet(const Carrier& a, const Carrier& b, std::vector<Pt>& out) {
  if (!a.circle && !b.circle) {
    const double den = a.t.x * b.t.y - a.t.y * b.t.x;
    if (std::fabs(den) < 1e-15) return;
    const double u = ((b.p.x - a.p.x) * b.t.y - (b.p.y - a.p.y) * b.t.x) / den;
    out.push_back({a.p.x + u * a.t.x, a.p.y + u * a.t.y});
    return;
  }
  if (a.circle && b.circle) {
    const double dx = b.c.x - a.c.x, dy = b.c.y - a.c.y, D = std::hypot(dx, dy);
    if (D < 1e-15) return;
    const double along = (a.r * a.r - b.r * b.r + D * D) / (2 * D), h2 = a.r * a.r - along * along;
    if (h2 < 0) return;
    const double h = std::sqrt(h2), mx = a.c.x + along * dx / D, my = a.c.y + along * dy / D;
    out.push_back({mx - h * dy / D, my + h * dx / D});
    out.push_back({mx + h * dy / D, my - h * dx / D});
    return;
  }
  const Carrier& l = a.circle ? b : a;
  const Carrier& c = a.circle ? a : b;
  // p + u t on the circle: u^2 + 2 u (f.t) + |f|^2 - r^2 = 0 with f = p - c.
  const double fx = l.p.x - c.c.x, fy = l.p.y - c.c.y, bq = fx * l.t.x + fy * l.t.y;
  const double disc = bq * bq - (fx * fx + fy * fy - c.r * c.r);
  if (disc < 0) return;
  for (double u : {-bq - std::sqrt(disc), -bq + std::sqrt(disc)}) out.push_back({l.p.x + u * l.t.x, l.p.y + u * l.t.y});
}

void OffsetMeets(Pt v, Pt tin, bool arcIn, Pt cin, Pt tout, bool arcOut, Pt cout, double off, std::vector<Pt>& out) {
  Meet(CarrierOf(v, tin, arcIn, cin, off), CarrierOf(v, tout, arcOut, cout, off), out);
}

std::vector<Corner> CornersOf(const Contour& contour, double comp) {
  std::vector<Corner> out;
  const size_t n = contour.v.size();
  const double free = std::numeric_limits<double>::infinity();
  if (n == 0) return out;
  // The pieces of some length, each with its tangents, in order. A piece shorter than the drawing's
  // point tolerance (a fillet of a few tenths of a micrometre) is a point to both programs: the
  // pieces either side of it meet at a corner.
  struct Piece {
    size_t from;
    Pt start, end;
    bool arc;
    Pt centre;
  };
  std::vector<Piece> pieces;
  const size_t count = contour.closed ? n : n - 1;
  for (size_t i = 0; i < count; ++i) {
    const Vertex& a = contour.v[i];
    const Vertex& b = contour.v[(i + 1) % n];
    if (std::hypot(b.x - a.x, b.y - a.y) < kes::kPointTolerance) continue;
    Piece p{i, {}, {}, a.bulge != 0, {}};
    PieceTangents(a, b, p.start, p.end);
    if (p.arc) {
      const BulgeArc arc(a, b);
      p.centre = {arc.cx, arc.cy};
    }
    pieces.push_back(p);
  }
  if (!contour.closed) {
    // A chain with no piece of length is a point: all round it lies beyond its ends.
    const Pt first = pieces.empty() ? Pt{} : pieces.front().start, last = pieces.empty() ? Pt{} : pieces.back().end;
    out.push_back({{contour.v.front().x, contour.v.front().y}, {}, {-first.x, -first.y}, free, true});
    out.push_back({{contour.v.back().x, contour.v.back().y}, {}, last, free, true});
  }
  const size_t m = pieces.size();
  for (size_t k = 0; k < m; ++k) {
    if (!contour.closed && k == 0) continue;
    const Piece& before = pieces[(k + m - 1) % m];
    const Piece& after = pieces[k];
    const double dot = before.end.x * after.start.x + before.end.y * after.start.y;
    const double cross = before.end.x * after.start.y - before.end.y * after.start.x;
    const double turn = std::fabs(std::atan2(cross, dot));
    if (turn < 1e-9) continue;
    const double half = std::cos(turn / 2);
    const Pt v{contour.v[after.from].x, contour.v[after.from].y};
    double reach = half < 0.01 ? free : comp / half;
    // Where the two pieces' offsets, carried on past the corner, meet on the side the corner turns
    // away from: of arcs that bend, farther than the mitre of their tangents.
    if (reach < free && (before.arc || after.arc)) {
      const double side = cross > 0 ? -1 : 1;  // the normal's sense, looking along the way, outside the turn
      std::vector<Pt> meets;
      OffsetMeets(v, before.end, before.arc, before.centre, after.start, after.arc, after.centre, side * comp, meets);
      double nearest = free;
      for (const Pt& m : meets) {
        const double ux = m.x - v.x, uy = m.y - v.y;
        if (ux * before.end.x + uy * before.end.y >= -1e-9 && ux * after.start.x + uy * after.start.y <= 1e-9)
          nearest = std::min(nearest, Dist(m, v));
      }
      if (nearest < free) reach = std::max(reach, nearest);
    }
    out.push_back({v, before.end, after.start, reach});
  }
  return out;
}

}  // namespace

std::string CheckFar(const Contour& contour, double comp, const Path& path, double tol) {
  const std::vector<Pt> pts = Sample(contour.v, contour.closed, kChord);
  std::vector<Seg> drawn;
  for (size_t i = 0; i + 1 < pts.size(); ++i) drawn.push_back({pts[i], pts[i + 1]});
  if (contour.closed && pts.size() > 2) drawn.push_back({pts.back(), pts.front()});
  if (pts.size() == 1) drawn.push_back({pts[0], pts[0]});
  if (drawn.empty()) return "";
  double span = 0;
  for (const Pt& p : pts) span = std::max({span, std::fabs(p.x - pts[0].x), std::fabs(p.y - pts[0].y)});
  const SegTree tree(std::move(drawn));
  const std::vector<Corner> corners = CornersOf(contour, comp);
  const double limit = comp + tol;
  // The distance from p to the contour: the nearest piece within a box grown until one is in it.
  auto distance = [&](Pt p) {
    double d = std::numeric_limits<double>::infinity();
    for (double r = limit;; r *= 2) {
      tree.Near({p, p}, r, [&](const Seg& s) { d = std::min(d, PointSegment(p, s.a, s.b)); });
      if (d <= r || r > 4 * (span + Dist(p, pts[0])) + 1) return d;
    }
  };
  double worst = 0;
  Pt at;
  const double step = std::max(comp / 20, 0.0001);
  for (const Seg& s : PathSegments(path)) {
    const int k = std::max(1, static_cast<int>(std::ceil(Dist(s.a, s.b) / step)));
    for (int j = 0; j <= k; ++j) {
      const Pt p = At(s.a, s.b, static_cast<double>(j) / k);
      const double d = distance(p);
      if (d <= limit || d <= worst) continue;
      bool excused = false;
      for (const Corner& c : corners) excused = excused || Excuses(c, p, d, tol);
      if (!excused) worst = d, at = p;
    }
  }
  if (worst == 0) return "";
  std::ostringstream o;
  o.precision(6);
  o << "the path at " << Where(at) << " stands " << worst << " from the contour (compensation " << comp
    << "): material left beside it";
  return o.str();
}

std::string CheckEnterable(const Contour& contour, Side side, double comp, const Path& path, double tol) {
  std::vector<size_t> pieceOf;
  const std::vector<Pt> pts = Sample(contour.v, true, kChord, &pieceOf);
  const SegTree tree(PathSegments(path));
  const size_t n = pts.size();
  if (n < 3 || tree.segs.empty()) return "nothing to look at";
  // What the contour's own vertices and pieces hold: whether the contour turns towards the wire at
  // the vertex (a corner), and whether the piece from it is an arc bending towards the wire
  // tighter than the compensation (the wire cannot follow it).
  const size_t nv = contour.v.size();
  const double toWire = side == Side::Right ? -1 : 1;
  std::vector<bool> corner(nv, false), tight(nv, false);
  {
    // The unit tangent of piece i at its start or its end.
    auto tangent = [&](size_t i, bool atEnd) {
      const Vertex& a = contour.v[i];
      const Vertex& b = contour.v[(i + 1) % nv];
      if (a.bulge == 0 || (a.x == b.x && a.y == b.y)) {
        const double l = std::max(std::hypot(b.x - a.x, b.y - a.y), 1e-300);
        return Pt{(b.x - a.x) / l, (b.y - a.y) / l};
      }
      const BulgeArc arc(a, b);
      const double s = arc.sweep > 0 ? 1 : -1, at = arc.a0 + (atEnd ? arc.sweep : 0);
      return Pt{-s * std::sin(at), s * std::cos(at)};
    };
    for (size_t i = 0; i < nv; ++i) {
      const Pt in = tangent((i + nv - 1) % nv, true), out = tangent(i, false);
      corner[i] = toWire * std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y) > 1e-9;
      const Vertex& a = contour.v[i];
      const Vertex& b = contour.v[(i + 1) % nv];
      tight[i] = a.bulge != 0 && toWire * a.bulge > 0 && !(a.x == b.x && a.y == b.y) && BulgeArc(a, b).r < comp;
    }
  }
  // Samples of the contour, each vertex's turn towards the wire (radians) on its own sample.
  struct Sampled {
    Pt p;
    double turn;
    bool left;    // farther than comp + tol from the path
    size_t piece;  // the piece of the contour it lies on
    bool vertex;  // the contour's own vertex, the start of that piece
  };
  constexpr double kStep = 0.005;
  const double reach = comp + tol;
  std::vector<Sampled> samples;
  for (size_t k = 0; k < n; ++k) {
    const Pt& a = pts[(k + n - 1) % n];
    const Pt& b = pts[k];
    const Pt& c = pts[(k + 1) % n];
    const double ix = b.x - a.x, iy = b.y - a.y, ox = c.x - b.x, oy = c.y - b.y;
    const double turn = std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
    const int steps = 1 + static_cast<int>(std::hypot(ox, oy) / kStep);
    for (int j = 0; j < steps; ++j) {
      const Pt p = At(b, c, static_cast<double>(j) / steps);
      double nearest = std::numeric_limits<double>::infinity();
      tree.Near({p, p}, reach, [&](const Seg& s) { nearest = std::min(nearest, PointSegment(p, s.a, s.b)); });
      const Vertex& own = contour.v[pieceOf[k]];
      const bool vertex = j == 0 && (k == 0 || pieceOf[k - 1] != pieceOf[k]) && own.x == b.x && own.y == b.y;
      samples.push_back({p, j == 0 ? (side == Side::Right ? -turn : turn) : 0.0, nearest > reach, pieceOf[k], vertex});
    }
  }
  size_t start = 0;
  while (start < samples.size() && samples[start].left) ++start;
  if (start == samples.size()) return "nothing of the contour is reached, first at " + Where(samples.front().p);
  for (size_t i = 1; i <= samples.size(); ++i) {
    const size_t first = (start + i) % samples.size();
    if (!samples[first].left) continue;
    // The stretch left from here: its length along the contour and its turns, the contour's
    // corners in it and whether it runs along an arc the wire cannot follow.
    double length = 0, turn = samples[first].turn;
    int corners = samples[first].vertex && corner[samples[first].piece] ? 1 : 0;
    bool tightArc = tight[samples[first].piece];
    size_t k = first;
    for (size_t next = (k + 1) % samples.size(); samples[next].left; k = next, next = (k + 1) % samples.size(), ++i) {
      length += Dist(samples[next].p, samples[k].p);
      turn += samples[next].turn;
      if (samples[next].vertex && corner[samples[next].piece]) ++corners;
      tightArc = tightArc || tight[samples[next].piece];
    }
    // The sliver of one corner whose walls the wire follows up to where it touches both: left
    // whatever its length (walls bowing towards the wire leave more than lines meeting at the
    // same angle would). Any other stretch longer than the sliver of lines turning as it does
    // holds a feature.
    const bool oneCorner = corners <= 1 && !tightArc;
    if (turn >= kPi - 1e-6 || (!oneCorner && length > 2 * comp * std::tan(std::max(turn, 0.0) / 2) + 2 * tol + kStep)) {
      std::ostringstream o;
      o << "the wire cannot enter the contour from " << Where(samples[first].p) << " on, " << length << " along it";
      return o.str();
    }
  }
  return "";
}

std::string CheckCrossing(const Contour& contour, const Path& path) {
  const std::vector<Pt> pts = Sample(contour.v, contour.closed, kChord);
  std::vector<Seg> drawn;
  for (size_t i = 0; i + 1 < pts.size(); ++i) drawn.push_back({pts[i], pts[i + 1]});
  if (contour.closed && pts.size() > 2) drawn.push_back({pts.back(), pts.front()});
  const SegTree tree(std::move(drawn));
  for (const Seg& p : PathSegments(path)) {
    std::string found;
    tree.Near(p, 0, [&](const Seg& c) {
      if (found.empty() && SegmentsMeet(p.a, p.b, c.a, c.b)) found = "the lead from " + Where(p.a) + " to " + Where(p.b) + " crosses the contour near " + Where(c.a);
    });
    if (!found.empty()) return found;
  }
  return "";
}

std::string Judge(const Contour& contour, double comp, const Reach& reach, bool refused, const Path& path,
                  double tol) {
  const bool cuttable = reach.verdict == Verdict::Cut;
  if (refused) {
    if (cuttable && !reach.marginal) return "refused, though it can be cut: " + Describe(reach);
    return "";
  }
  if (!cuttable && !reach.marginal) return "cut, though " + Describe(reach);
  std::string why = CheckClearance(contour, comp, path, tol);
  const std::string left = CheckSwept(contour, comp, reach.edge, path, tol);
  if (!left.empty()) why += (why.empty() ? "" : "; ") + left;
  const std::string far = CheckFar(contour, comp, path, tol);
  if (!far.empty()) why += (why.empty() ? "" : "; ") + far;
  return why;
}

}  // namespace kes::reach
