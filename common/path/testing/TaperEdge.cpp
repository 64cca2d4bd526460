#include "common/path/testing/TaperEdge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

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

Contour ContourAt(const Taper& t, double s, bool* whole) {
  if (whole) *whole = true;
  const std::vector<Pt> pts = Sample(t.contour.v, true, kChord);
  const bool ccw = SignedArea(pts) > 0;
  // The region the contour holds is the part's (an outline) or the wire's (a hole).
  const double grow = WireInside(t) ? -Lean(t, s) : Lean(t, s);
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
  if (whole && rings.size() > 1) *whole = false;
  std::vector<Pt> ring(rings.front().begin(), rings.front().end() - 1);
  if (!ccw) std::reverse(ring.begin(), ring.end());
  for (const Pt& p : ring) c.v.push_back({p.x, p.y, 0});
  return c;
}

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

std::string CheckTaperSwept(const Taper& t, const Reach& reach, const TaperPath& path, double tol,
                            const TaperPath& apart, double apartComp) {
  std::string why;
  const double wide = Lean(t, 1) > Lean(t, 0) ? 1.0 : 0.0;
  const bool inside = WireInside(t);
  for (const double face : {0.0, 1.0}) {
    // The edge at this face: the wire's side at the widest part's face, grown back by the lean
    // between the faces.
    std::vector<std::vector<Pt>> edge = reach.edge;
    const double back = std::fabs(Lean(t, wide) - Lean(t, face));
    const Contour wall = ContourAt(t, face);
    if (back > 0 && !edge.empty() && edge.front().size() > 3) {
      const std::vector<Pt> ring(edge.front().begin(), edge.front().end() - 1);
      edge = GrownRegion(ring, inside ? back : -back, t.sharp);
      if (!edge.empty()) edge.resize(1);
      // Grown back as a ring of points, the edge runs on along the last chord of an arc past a
      // corner where the moved arc meets a line, where the wire cannot be at this face: it is
      // kept to the shrunk side of this face's own wall (inside a hole; outside an outline, the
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
    const std::string left = CheckSwept(wall, t.comp, edge, PathAt(path, face), tol, PathAt(apart, face), apartComp);
    if (!left.empty()) why += (why.empty() ? "" : "; ") + LevelName(face) + left;
  }
  return why;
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
