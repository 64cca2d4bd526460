// A taper cut of one angle all round along an open chain of lines, judged face by face against the
// chain's reachable edge, worked out on its own: the part's walls are planes leaning by the angle,
// so at a height the chain is the drawn one with each line moved square to itself towards the
// wire's side by that share of the growth (its corners where the moved lines cross, a line that
// turns round between its neighbours dropped), and the wire, keeping the compensation square to
// itself, stands the compensation over the cosine of the angle off them across. Each face is held
// to that chain's reachable edge at that distance (no gouge, nothing left, no stand-off), and the
// wire at every eighth of the height between keeps that distance from the chain there.
#pragma once
#include <cmath>
#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "common/path/testing/GeneratedOpenChains.h"
#include "common/path/testing/TaperEdge.h"

namespace openchain {

// The chain's lines each moved by g square to itself towards the wire's side (right or left of
// its direction), joined where the moved lines cross; a moved line that runs backwards (a slot's
// floor narrower than twice the growth) is dropped and its neighbours crossed, as often as that
// happens. The chain's ends move square to their own lines. Lines only: empty for an arc.
inline kes::reach::Contour MovedChain(const kes::reach::Contour& chain, bool right, double g) {
  kes::reach::Contour out;
  out.closed = false;
  struct Line {
    double ax, ay, bx, by;  // the moved line's ends, before the crossings
    double dx, dy;          // the drawn line's direction (unit)
  };
  std::vector<Line> lines;
  for (size_t i = 0; i + 1 < chain.v.size(); ++i) {
    if (chain.v[i].bulge != 0) return out;
    const double ax = chain.v[i].x, ay = chain.v[i].y, bx = chain.v[i + 1].x, by = chain.v[i + 1].y;
    const double len = std::hypot(bx - ax, by - ay);
    if (!(len > 1e-12)) continue;
    const double dx = (bx - ax) / len, dy = (by - ay) / len;
    // Right of (dx, dy) is (dy, -dx).
    const double nx = right ? dy : -dy, ny = right ? -dx : dx;
    lines.push_back({ax + g * nx, ay + g * ny, bx + g * nx, by + g * ny, dx, dy});
  }
  if (lines.empty()) return out;
  // The crossing of two moved lines, or the end of the first where they run parallel.
  auto cross = [](const Line& a, const Line& b, double& x, double& y) {
    const double den = a.dx * b.dy - a.dy * b.dx;
    if (std::fabs(den) < 1e-12) {
      x = a.bx, y = a.by;
      return;
    }
    const double t = ((b.ax - a.ax) * b.dy - (b.ay - a.ay) * b.dx) / den;
    x = a.ax + t * a.dx, y = a.ay + t * a.dy;
  };
  for (bool dropped = true; dropped;) {
    dropped = false;
    std::vector<kes::reach::Pt> pts{{lines.front().ax, lines.front().ay}};
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      kes::reach::Pt p;
      cross(lines[i], lines[i + 1], p.x, p.y);
      pts.push_back(p);
    }
    pts.push_back({lines.back().bx, lines.back().by});
    // Walls that meet face to face (a slot or a tab that has closed between them) go with it.
    for (size_t i = 0; i + 1 < lines.size() && !dropped; ++i) {
      const Line &a = lines[i], &b = lines[i + 1];
      if (std::fabs(a.dx * b.dy - a.dy * b.dx) < 1e-12 && a.dx * b.dx + a.dy * b.dy < 0 && i > 0 &&
          i + 2 < lines.size()) {
        lines.erase(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(i) + 2);
        dropped = true;
      }
    }
    for (size_t i = 1; i + 1 < lines.size() && !dropped; ++i) {
      const double along = (pts[i + 1].x - pts[i].x) * lines[i].dx + (pts[i + 1].y - pts[i].y) * lines[i].dy;
      if (along < 0) {
        lines.erase(lines.begin() + static_cast<long>(i));
        dropped = true;
      }
    }
    if (dropped) continue;
    for (const kes::reach::Pt& p : pts) out.v.push_back({p.x, p.y, 0});
  }
  return out;
}

// The part of a face's chain (the drawn chain moved by MovedChain) that bounds what the wire can
// reach there. Where the chain's first or last line runs backwards at that face (the corner at its
// other end moved past its free end) with the free end on the part's side of the next line (a
// corner the wire goes round inside), the line lies behind the next wall, in the part: its wall's
// wire side faces the other way, and what lies beyond it from the wire is the part's, within the
// compensation of the chain's end at the drawn face. The chain there starts at the corner, whose
// edge runs square to the next wall as at any chain's end; the line still bounds the wire's
// clearance.
inline kes::reach::Contour ReachChain(const kes::reach::Contour& drawn, const kes::reach::Contour& moved, bool right) {
  kes::reach::Contour out = moved;
  // The unit direction from point a to point b of a chain, zero for none.
  auto dir = [](const kes::reach::Vertex& a, const kes::reach::Vertex& b, double& ux, double& uy) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    ux = len > 1e-12 ? (b.x - a.x) / len : 0, uy = len > 1e-12 ? (b.y - a.y) / len : 0;
  };
  for (const bool atStart : {true, false}) {
    const size_t n = out.v.size(), m = drawn.v.size();
    if (n < 3 || m < 2) break;
    // The end line (free end f, corner c), the next line's far end q, and the drawn end line.
    const kes::reach::Vertex &f = out.v[atStart ? 0 : n - 1], &c = out.v[atStart ? 1 : n - 2],
                             &q = out.v[atStart ? 2 : n - 3];
    double dx = 0, dy = 0, mx = 0, my = 0;
    for (size_t i = 0; i + 1 < m && dx == 0 && dy == 0; ++i)
      atStart ? dir(drawn.v[i], drawn.v[i + 1], dx, dy) : dir(drawn.v[m - 1 - i], drawn.v[m - 2 - i], dx, dy);
    dir(f, c, mx, my);
    if (mx * dx + my * dy >= 0) continue;
    // The next line from the corner on, the wire on its `right` side seen the chain's way.
    double nx = 0, ny = 0;
    dir(c, q, nx, ny);
    const double side = nx * (f.y - c.y) - ny * (f.x - c.x);  // positive: left of the way from c to q
    const bool partSide = atStart ? (right ? side > 0 : side < 0) : (right ? side < 0 : side > 0);
    if (!partSide) continue;
    if (atStart) out.v.erase(out.v.begin());
    else out.v.pop_back();
  }
  return out;
}

// One face's wire as polylines of lines (a run of one node, which goes nowhere, left out).
inline kes::reach::Path FaceOf(const kes::reach::TaperPath& path, bool upper) {
  kes::reach::Path out;
  for (const auto& run : path) {
    if (run.size() < 2) continue;
    out.emplace_back();
    for (const kes::reach::WirePair& n : run) {
      const kes::reach::Pt& p = upper ? n.upper : n.lower;
      out.back().push_back({p.x, p.y, 0});
    }
  }
  return out;
}

// The parts of the edge polylines within `within` of the `keep` polylines, looked at every `step`
// along them: what of a face's edge the wire can also reach at the other face, where the part is
// wider (the wire cannot enter there what is narrower than its path, nor, leaning straight between
// the faces, at this face).
inline std::vector<std::vector<kes::reach::Pt>> EdgeNear(const std::vector<std::vector<kes::reach::Pt>>& edge,
                                                         const std::vector<std::vector<kes::reach::Pt>>& keep,
                                                         double within, double step) {
  // The keep segments in square cells of `cell`, each listed in every cell its box grown by
  // `within` touches.
  const double cell = std::fmax(4 * within, 0.05);
  std::map<std::pair<long, long>, std::vector<std::pair<kes::reach::Pt, kes::reach::Pt>>> cells;
  auto key = [&](double x, double y) {
    return std::make_pair(static_cast<long>(std::floor(x / cell)), static_cast<long>(std::floor(y / cell)));
  };
  for (const auto& line : keep)
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const kes::reach::Pt a = line[i], b = line[i + 1];
      const auto lo = key(std::fmin(a.x, b.x) - within, std::fmin(a.y, b.y) - within);
      const auto hi = key(std::fmax(a.x, b.x) + within, std::fmax(a.y, b.y) + within);
      for (long cx = lo.first; cx <= hi.first; ++cx)
        for (long cy = lo.second; cy <= hi.second; ++cy) cells[{cx, cy}].push_back({a, b});
    }
  auto near = [&](kes::reach::Pt p) {
    const auto it = cells.find(key(p.x, p.y));
    if (it == cells.end()) return false;
    for (const auto& [a, b] : it->second) {
      const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
      if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) <= within) return true;
    }
    return false;
  };
  std::vector<std::vector<kes::reach::Pt>> out;
  for (const auto& line : edge) {
    bool open = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const kes::reach::Pt a = line[i], b = line[i + 1];
      const int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step);
      for (int j = (i == 0 ? 0 : 1); j <= n; ++j) {
        const kes::reach::Pt p{a.x + (b.x - a.x) * j / n, a.y + (b.y - a.y) * j / n};
        if (!near(p)) {
          open = false;
          continue;
        }
        if (!open) out.emplace_back();
        open = true;
        out.back().push_back(p);
      }
    }
  }
  return out;
}

// How far the part's walls move towards the wire's side from the lower face to the upper, for a
// taper of the angle (degrees; positive leans the part towards a wire on its right) over the
// height.
inline double OpenTaperGrowth(bool right, double angle, double height) {
  return std::tan(angle * 3.14159265358979323846 / 180) * height * (right ? 1 : -1);
}

// A taper run of the chain (drawn at the lower face) held to the oracle: refused only where a face
// has no edge the wire can cut at its distance, naming a place; written, each face cut along its
// chain's reachable edge at that distance and the wire between keeping it. Empty when right,
// else what went wrong.
inline std::string JudgeOpenTaper(const kes::reach::Contour& chain, bool right, double comp, double angle,
                                  double height, bool refused, const std::string& printed,
                                  const kes::reach::TaperPath& path) {
  const double faceD = comp / std::cos(angle * 3.14159265358979323846 / 180);
  const double g = OpenTaperGrowth(right, angle, height);
  const kes::reach::Contour faces[2] = {chain, MovedChain(chain, right, g)};
  if (faces[1].v.size() < 2) return "the chain cannot be moved";
  // What bounds the wire's reach at each face.
  const kes::reach::Contour bounds[2] = {chain, ReachChain(chain, faces[1], right)};
  if (refused) {
    for (const kes::reach::Contour& face : bounds)
      if (JudgeOpenPass(face, right, faceD, true, printed, {}).empty()) return "";
    return "refused, though both faces can be cut: " + printed;
  }
  // The face where the part is wider holds the edge the wire can reach at both; at the other, the
  // part narrower, what lies farther from that edge than the walls have moved between them (a
  // right-angled corner moves the square root of two times as far) is left for no wire to reach.
  const int wide = g > 0 ? 1 : 0;
  const kes::reach::Reach reach[2] = {
      kes::reach::ReachableEdge(bounds[0], right ? kes::reach::Side::Right : kes::reach::Side::Left, faceD,
                                {bounds[0].v.front().x, bounds[0].v.front().y}),
      kes::reach::ReachableEdge(bounds[1], right ? kes::reach::Side::Right : kes::reach::Side::Left, faceD,
                                {bounds[1].v.front().x, bounds[1].v.front().y})};
  std::ostringstream why;
  for (int upper = 0; upper < 2; ++upper) {
    const kes::reach::Path face = FaceOf(path, upper == 1);
    const char* name = upper ? "upper face: " : "lower face: ";
    if (reach[upper].verdict != kes::reach::Verdict::Cut && !reach[upper].marginal) {
      why << name << "cut, though " << kes::reach::Describe(reach[upper]) << "\n";
      continue;
    }
    if (face.size() != 1) why << name << face.size() << " pass polylines\n";
    const double moved = std::sqrt(2.0) * std::fabs(g);
    const std::vector<std::vector<kes::reach::Pt>> edge =
        upper == wide ? reach[upper].edge : EdgeNear(reach[upper].edge, reach[wide].edge, moved + kes::reach::kTolerance, 0.002);
    // Where the other face bridges a feature its wire cannot enter, this face's wire, following it,
    // stands off its own chain by as much as the walls moved between the faces.
    for (const std::string& w : {kes::reach::CheckClearance(faces[upper], faceD, face),
                                 kes::reach::CheckSwept(faces[upper], faceD, edge, face),
                                 kes::reach::CheckFar(faces[upper], upper == wide ? faceD : faceD + moved, face)})
      if (!w.empty()) why << name << w << "\n";
  }
  for (int k = 1; k < 8; ++k) {
    const double s = k / 8.0;
    const std::string w =
        kes::reach::CheckClearance(MovedChain(chain, right, s * g), faceD, kes::reach::PathAt(path, s));
    if (!w.empty()) why << "at " << k << "/8 of the height: " << w << "\n";
  }
  return why.str();
}

}  // namespace openchain
