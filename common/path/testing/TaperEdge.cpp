#include "common/path/testing/TaperEdge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "common/path/testing/RingCells.h"
#include "common/path/testing/SegmentMath.h"

namespace kes::reach {
namespace {

constexpr double kChord = 0.00005;  // the contour sampled to 0.05 um
constexpr int kLevels = 128;

// Whether the wire runs inside the closed contour (a hole).
bool WireInside(const Taper& t) {
  const std::vector<Pt> pts = Sample(t.contour.v, true, kChord);
  return (SignedArea(pts) > 0) == (t.side == Side::Left);
}

// How far the part has grown beyond its drawn contour at the height share s.
double Lean(const Taper& t, double s) { return (s - t.drawn) * t.growth; }

Pt NearestOn(const Contour& c, Pt p) {
  Pt best = p;
  double bd = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < c.v.size(); ++i) {
    const Pt a{c.v[i].x, c.v[i].y}, b{c.v[(i + 1) % c.v.size()].x, c.v[(i + 1) % c.v.size()].y};
    const Pt q = At(a, b, ProjectShare(p, a, b));
    if (Dist(p, q) < bd) bd = Dist(p, q), best = q;
  }
  return best;
}

std::string LevelName(double s) {
  std::ostringstream o;
  o << "at height share " << s << ": ";
  return o.str();
}

}  // namespace

namespace {

// The part's contour at a height is asked for at each of 129 levels by every judgement of a path,
// and a test judges several paths of one part (at several compensations, or moved on purpose).
// The contours of the last part asked for are kept, by how far its walls have moved.
struct KeptContours {
  std::vector<Vertex> drawn;
  bool sharp = true;
  std::map<double, std::pair<Contour, bool>> byGrowth;
  size_t points = 0;  // held in byGrowth: past kKeptPoints the kept contours are let go
};

constexpr size_t kKeptPoints = size_t{1} << 22;

bool SameDrawing(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Vertex& p, const Vertex& q) { return p.x == q.x && p.y == q.y && p.bulge == q.bulge; });
}

Contour ContourGrown(const Taper& t, double grow, bool& whole);

}  // namespace

Contour ContourAt(const Taper& t, double s, bool* whole) {
  // The region the contour holds is the part's (an outline) or the wire's (a hole).
  const double grow = WireInside(t) ? -Lean(t, s) : Lean(t, s);
  thread_local KeptContours kept;
  if (kept.sharp != t.sharp || !SameDrawing(kept.drawn, t.contour.v) || kept.points > kKeptPoints) {
    kept.drawn = t.contour.v;
    kept.sharp = t.sharp;
    kept.byGrowth.clear();
    kept.points = 0;
  }
  auto it = kept.byGrowth.find(grow);
  if (it == kept.byGrowth.end()) {
    bool all = true;
    Contour c = ContourGrown(t, grow, all);
    kept.points += c.v.size();
    it = kept.byGrowth.emplace(grow, std::make_pair(std::move(c), all)).first;
  }
  if (whole) *whole = it->second.second;
  return it->second.first;
}

namespace {

Contour ContourGrown(const Taper& t, double grow, bool& whole) {
  const std::vector<Pt> pts = Sample(t.contour.v, true, kChord);
  const bool ccw = SignedArea(pts) > 0;
  // Sharp, the walls move as lines and arcs where they make a region of their own; else the
  // sampled contour is grown.
  std::vector<std::vector<Pt>> rings;
  if (t.sharp && grow != 0) {
    std::vector<Pt> moved = MovedWallsRing(t.contour.v, grow, kChord);
    if (!moved.empty()) rings.push_back(std::move(moved));
  }
  // Where they run into each other (a notch closing) or a wall vanishes, the region grown round
  // with each corner made sharp by its moved walls.
  if (rings.empty()) rings = t.sharp && grow != 0 ? SharpGrownRegion(t.contour.v, grow, kChord) : GrownRegion(pts, grow);
  Contour c;
  if (rings.empty()) return c;
  if (rings.size() > 1) whole = false;
  std::vector<Pt> ring(rings.front().begin(), rings.front().end() - 1);
  if (!ccw) std::reverse(ring.begin(), ring.end());
  for (const Pt& p : ring) c.v.push_back({p.x, p.y, 0});
  return c;
}

}  // namespace

Path PathAt(const TaperPath& path, double s) {
  Path out;
  for (const std::vector<WirePair>& run : path) {
    out.emplace_back();
    for (const WirePair& w : run) out.back().push_back({w.lower.x + s * (w.upper.x - w.lower.x), w.lower.y + s * (w.upper.y - w.lower.y), 0});
  }
  return out;
}

std::string CheckTaperClearance(const Taper& t, const TaperPath& path, double tol) {
  for (int k = 0; k <= kLevels; ++k) {
    const double s = static_cast<double>(k) / kLevels;
    const Contour c = ContourAt(t, s);
    if (c.v.empty()) return LevelName(s) + "nothing is left of the part";
    const std::string why = CheckClearance(c, t.comp, PathAt(path, s), tol);
    if (!why.empty()) return LevelName(s) + why;
  }
  return "";
}

Reach TaperReach(const Taper& t, Pt entry) {
  const double wide = Lean(t, 1) > Lean(t, 0) ? 1.0 : 0.0;
  bool whole = true;
  const Contour c = ContourAt(t, wide, &whole);
  Reach r;
  if (c.v.empty() || !whole) {
    r.verdict = c.v.empty() ? Verdict::Empty : Verdict::FallsApart;
    r.where = entry;
    return r;
  }
  return ReachableEdge(c, t.side, t.comp, NearestOn(c, entry));
}

// The edge the wire can reach at the height share s: the reach at the face where the part is
// widest, grown back by the lean between the two and kept within that height's own wall shrunk by
// the compensation.
static std::vector<std::vector<Pt>> TaperEdgeAt(const Taper& t, const Reach& reach, double s, const Contour& wall) {
  const double wide = Lean(t, 1) > Lean(t, 0) ? 1.0 : 0.0;
  const bool inside = WireInside(t);
  std::vector<std::vector<Pt>> edge = reach.edge;
  const double back = std::fabs(Lean(t, wide) - Lean(t, s));
  if (back > 0 && !edge.empty() && edge.front().size() > 3) {
    const std::vector<Pt> ring(edge.front().begin(), edge.front().end() - 1);
    edge = GrownRegion(ring, inside ? back : -back, t.sharp);
    if (!edge.empty()) edge.resize(1);
    // Grown back as a ring of points, the edge runs on along the last chord of an arc past a
    // corner where the moved arc meets a line, where the wire cannot be at this height: it is
    // kept to the shrunk side of this height's own wall (inside a hole; outside an outline, the
    // part grown by the compensation is added to what the edge holds).
    if (!edge.empty() && t.comp > 0 && wall.v.size() >= 3) {
      std::vector<Pt> own;
      for (const Vertex& v : wall.v) own.push_back({v.x, v.y});
      const std::vector<std::vector<Pt>> reachable = GrownRegion(own, inside ? -t.comp : t.comp);
      if (!reachable.empty()) {
        const std::vector<Pt> grown(edge.front().begin(), edge.front().end() - 1);
        const std::vector<Pt> limit(reachable.front().begin(), reachable.front().end() - 1);
        std::vector<std::vector<Pt>> kept = CombinedRegion(grown, limit, inside);
        if (!kept.empty()) edge = {kept.front()};
      }
    }
  }
  return edge;
}

std::string CheckTaperSweptAt(const Taper& t, const Reach& reach, const TaperPath& path, double s, double tol,
                              const TaperPath& apart, double apartComp) {
  const Contour wall = ContourAt(t, s);
  const std::string left =
      CheckSwept(wall, t.comp, TaperEdgeAt(t, reach, s, wall), PathAt(path, s), tol, PathAt(apart, s), apartComp);
  return left.empty() ? left : LevelName(s) + left;
}

std::string CheckTaperSwept(const Taper& t, const Reach& reach, const TaperPath& path, double tol,
                            const TaperPath& apart, double apartComp) {
  std::string why;
  for (const double face : {0.0, 1.0}) {
    const std::string left = CheckTaperSweptAt(t, reach, path, face, tol, apart, apartComp);
    if (!left.empty()) why += (why.empty() ? "" : "; ") + left;
  }
  return why;
}

namespace {

// Segments in square cells, for the distances from many points to a few thousand segments.
class SegmentGrid {
public:
  SegmentGrid(std::vector<std::pair<Pt, Pt>> segs, double cell) : segs_(std::move(segs)), cell_(cell) {
    if (segs_.empty()) return;
    x0_ = x1_ = segs_[0].first.x, y0_ = y1_ = segs_[0].first.y;
    for (const auto& seg : segs_)
      for (const Pt& q : {seg.first, seg.second})
        x0_ = std::min(x0_, q.x), x1_ = std::max(x1_, q.x), y0_ = std::min(y0_, q.y), y1_ = std::max(y1_, q.y);
    nx_ = KeyX(x1_) + 1, ny_ = KeyY(y1_) + 1;
    cells_.resize(static_cast<size_t>(nx_ * ny_));
    for (size_t i = 0; i < segs_.size(); ++i) {
      const Pt a = segs_[i].first, b = segs_[i].second;
      for (long x = KeyX(std::min(a.x, b.x)); x <= KeyX(std::max(a.x, b.x)); ++x)
        for (long y = KeyY(std::min(a.y, b.y)); y <= KeyY(std::max(a.y, b.y)); ++y)
          cells_[static_cast<size_t>(x * ny_ + y)].push_back(i);
    }
  }
  // The distance from p to the nearest segment within `reach` of it (infinity where none is), and
  // that segment's index (the lowest of equally near ones). The cells are looked at ring by ring
  // outwards from p's own, until no segment beyond can be nearer or the rings pass the reach.
  double Nearest(Pt p, double reach, size_t* which = nullptr) const {
    double best = std::numeric_limits<double>::infinity();
    size_t found = 0;
    if (segs_.empty()) return best;
    const long px = KeyX(p.x), py = KeyY(p.y);
    const long last = static_cast<long>(std::ceil(reach / cell_)) + 1;
    auto look = [&](long x, long y) {
      for (const size_t i : cells_[static_cast<size_t>(x * ny_ + y)]) {
        const double d = PointSegment(p, segs_[i].first, segs_[i].second);
        if (d < best || (d == best && i < found)) best = d, found = i;
      }
    };
    for (long r = FirstRing(px, py, nx_, ny_); r <= last; ++r) {
      if (!LookAtRing(px, py, r, nx_, ny_, look)) break;  // every cell looked at
      // A segment in no cell of the rings so far lies more than r cells away.
      if (best < static_cast<double>(r) * cell_) break;
    }
    if (best > reach) return std::numeric_limits<double>::infinity();
    if (which) *which = found;
    return best;
  }
  const std::vector<std::pair<Pt, Pt>>& Segments() const { return segs_; }

private:
  long KeyX(double v) const { return static_cast<long>(std::floor((v - x0_) / cell_)); }
  long KeyY(double v) const { return static_cast<long>(std::floor((v - y0_) / cell_)); }
  std::vector<std::pair<Pt, Pt>> segs_;
  double cell_;
  double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
  long nx_ = 0, ny_ = 0;
  std::vector<std::vector<size_t>> cells_;
};

std::vector<std::pair<Pt, Pt>> RingSegments(const Contour& c) {
  std::vector<std::pair<Pt, Pt>> out;
  for (size_t i = 0; i < c.v.size(); ++i) {
    const Vertex& a = c.v[i];
    const Vertex& b = c.v[(i + 1) % c.v.size()];
    out.push_back({{a.x, a.y}, {b.x, b.y}});
  }
  return out;
}

// The unit normal of the segment towards the wire's side.
Pt WireNormal(const std::pair<Pt, Pt>& seg, Side side) {
  const double dx = seg.second.x - seg.first.x, dy = seg.second.y - seg.first.y, len = std::hypot(dx, dy);
  if (!(len > 0)) return {0, 0};
  return side == Side::Right ? Pt{dy / len, -dx / len} : Pt{-dy / len, dx / len};
}

// How far p stands from the part's wall at a height, outside the part (negative inside it): the
// side of the nearest segment, or at a vertex shared by two, of the sum of both normals. Infinity
// where no segment lies within `reach` (taken as inside by the caller).
double SignedClearance(const SegmentGrid& wall, Side side, Pt p, double reach) {
  size_t i = 0;
  const double d = wall.Nearest(p, reach, &i);
  if (!std::isfinite(d)) return -std::numeric_limits<double>::infinity();
  const auto& segs = wall.Segments();
  const auto& seg = segs[i];
  const double t = ProjectShare(p, seg.first, seg.second);
  Pt n = WireNormal(seg, side);
  if (t <= 0 || t >= 1) {
    const size_t j = t <= 0 ? (i + segs.size() - 1) % segs.size() : (i + 1) % segs.size();
    const Pt m = WireNormal(segs[j], side);
    n = {n.x + m.x, n.y + m.y};
  }
  const Pt foot = At(seg.first, seg.second, t);
  return (p.x - foot.x) * n.x + (p.y - foot.y) * n.y >= 0 ? d : -d;
}

}  // namespace

LeftBetween LeftBetweenFaces(const Taper& t, const Reach& reach, const TaperPath& path, const std::vector<double>& shares,
                             double tol) {
  constexpr int kWireLevels = 32;    // the straight wire is held clear at each 32nd of the height
  constexpr double kSpacing = 0.005; // the wall is looked at every 5 um
  constexpr double kNear = 2.0;      // how far about a point its wall is looked at
  const double comp = t.comp;
  std::vector<SegmentGrid> walls;
  for (int k = 0; k <= kWireLevels; ++k) walls.emplace_back(RingSegments(ContourAt(t, double(k) / kWireLevels)), 0.25);
  LeftBetween worst;
  for (const double s : shares) {
    const Contour wall = ContourAt(t, s);
    const SegmentGrid edge(
        [&] {
          std::vector<std::pair<Pt, Pt>> segs;
          for (const auto& line : TaperEdgeAt(t, reach, s, wall))
            for (size_t i = 0; i + 1 < line.size(); ++i) segs.push_back({line[i], line[i + 1]});
          return segs;
        }(),
        0.25);
    // The wire at this height, each segment with the lean of the nodes it joins.
    std::vector<std::pair<Pt, Pt>> wireSegs;
    std::vector<Pt> lean;
    for (const std::vector<WirePair>& run : path)
      for (size_t i = 0; i + 1 < run.size(); ++i) {
        const WirePair& a = run[i];
        const WirePair& b = run[i + 1];
        wireSegs.push_back({{a.lower.x + s * (a.upper.x - a.lower.x), a.lower.y + s * (a.upper.y - a.lower.y)},
                            {b.lower.x + s * (b.upper.x - b.lower.x), b.lower.y + s * (b.upper.y - b.lower.y)}});
        lean.push_back({(a.upper.x - a.lower.x + b.upper.x - b.lower.x) / 2, (a.upper.y - a.lower.y + b.upper.y - b.lower.y) / 2});
      }
    const SegmentGrid wire(wireSegs, 0.25);
    const std::vector<std::pair<Pt, Pt>> ring = RingSegments(wall);
    // The worst point of each run of the wall left farther than the compensation and tol from the
    // wire where the edge comes within the compensation of it.
    struct Left {
      double left;
      Pt at, normal;
    };
    std::vector<Left> runs;
    bool in = false;
    for (const auto& seg : ring) {
      const int steps = std::max(1, static_cast<int>(std::ceil(Dist(seg.first, seg.second) / kSpacing)));
      for (int q = 0; q < steps; ++q) {
        const Pt p = At(seg.first, seg.second, double(q) / steps);
        const double dw = wire.Nearest(p, comp + 0.25);
        const bool left = dw > comp + tol && std::isfinite(edge.Nearest(p, comp + 0.0005));
        if (!left) {
          in = false;
          continue;
        }
        const double amount = std::isfinite(dw) ? dw - comp : 0.25;
        if (!in) runs.push_back({amount, p, WireNormal(seg, t.side)});
        else if (amount > runs.back().left) runs.back() = {amount, p, WireNormal(seg, t.side)};
        in = true;
      }
    }
    // Of those, what a straight wire spanning the height could take: one through the point at the
    // compensation off the wall at this height, leaning as the wire nearest it does or up to a
    // millimetre either way, that keeps the compensation from the part at every height.
    for (const Left& l : runs) {
      if (l.left <= worst.left) continue;
      const Pt w{l.at.x + comp * l.normal.x, l.at.y + comp * l.normal.y};
      size_t nearest = 0;
      if (!std::isfinite(wire.Nearest(w, 1.0, &nearest))) continue;
      const Pt v0 = lean[nearest];
      // The least clearance over the heights, less the compensation; given up once no better
      // than `floor`.
      auto margin = [&](Pt d, double floor) {
        double least = std::numeric_limits<double>::infinity();
        for (int k = 0; k <= kWireLevels && least > floor; ++k) {
          const double h = double(k) / kWireLevels - s;
          const Pt q{w.x + h * (v0.x + d.x), w.y + h * (v0.y + d.y)};
          least = std::min(least, SignedClearance(walls[k], t.side, q, kNear) - comp);
        }
        return least;
      };
      // A coarse grid of leans, then a search about the best one in finer steps.
      Pt best{0, 0};
      double bestMargin = margin(best, -std::numeric_limits<double>::infinity());
      for (double dx = -1; dx <= 1 + 1e-9 && bestMargin < -tol; dx += 0.05)
        for (double dy = -1; dy <= 1 + 1e-9 && bestMargin < -tol; dy += 0.05) {
          const double m = margin({dx, dy}, bestMargin);
          if (m > bestMargin) bestMargin = m, best = {dx, dy};
        }
      for (double step = 0.025; step > 1e-5 && bestMargin < -tol; step /= 2)
        for (bool moved = true; moved && bestMargin < -tol;) {
          moved = false;
          for (const Pt dir : {Pt{1, 0}, Pt{-1, 0}, Pt{0, 1}, Pt{0, -1}, Pt{1, 1}, Pt{-1, -1}, Pt{1, -1}, Pt{-1, 1}}) {
            const Pt d{best.x + step * dir.x, best.y + step * dir.y};
            const double m = margin(d, bestMargin);
            if (m > bestMargin) bestMargin = m, best = d, moved = true;
          }
        }
      if (bestMargin < -tol) continue;
      worst = {l.left, l.at, s};
    }
  }
  return worst;
}

std::string JudgeTaper(const Taper& t, Pt entry, bool refused, const TaperPath& path, double tol) {
  const Reach reach = TaperReach(t, entry);
  const bool cuttable = reach.verdict == Verdict::Cut;
  if (refused) return cuttable && !reach.marginal ? "refused, though it can be cut: " + Describe(reach) : "";
  if (!cuttable && !reach.marginal) return "cut, though " + Describe(reach);
  std::string why = CheckTaperClearance(t, path, tol);
  const std::string left = CheckTaperSwept(t, reach, path, tol);
  if (!left.empty()) why += (why.empty() ? "" : "; ") + left;
  return why;
}

std::string JudgeSections(const TaperPath& path, const std::function<TaperSection(double)>& at, Side side,
                          double comp, const std::vector<double>& shares, double tol) {
  std::ostringstream out;
  for (const double s : shares) {
    const TaperSection section = at(s);
    const Path wire = PathAt(path, s);
    const Reach edge = ReachableEdge(section.reachable, side, comp, section.entry);
    std::string why;
    if (edge.verdict != Verdict::Cut && !edge.marginal) why = "the oracle refuses: " + Describe(edge);
    const std::string near = CheckClearance(section.drawn, comp, wire, tol);
    const std::string left = CheckSwept(section.reachable, comp, edge.edge, wire, tol);
    const std::string far = CheckFar(section.reachable, comp, wire, tol);
    for (const std::string* w : {&near, &left, &far})
      if (!w->empty()) why += (why.empty() ? "" : "; ") + *w;
    if (!why.empty()) out << LevelName(s) << why << "\n";
  }
  return out.str();
}

std::vector<double> Shares(int n) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(static_cast<double>(i) / n);
  return v;
}

}  // namespace kes::reach
