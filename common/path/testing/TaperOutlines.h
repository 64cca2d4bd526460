// Closed outlines both programs' taper tests cut: a square, an L, gears of lines and arcs, a star,
// notches with short legs, a gear of narrow tips and a circular segment (a "D"), each counter-
// clockwise and entered by a lead-in from a wire hole outside it, with the angles each is cut at.
// Test support only: the outlines are plain lines and arcs, each program's test draws them its
// own way and holds its cut to the taper oracle through OutlineVerdict.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/RingCells.h"
#include "common/path/testing/TaperEdge.h"

namespace kes::outlines {

constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x, y;
};
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double Len(Pt a) { return std::hypot(a.x, a.y); }
inline Pt Polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }

// One member of a closed outline: a line, or a counter-clockwise arc about c (the origin unless
// given).
struct Member {
  Pt from, to;
  bool arc = false;
  double r = 0.0;
  Pt c{0, 0};
};

// A closed counter-clockwise outline entered by a lead-in line from the wire hole (outside; inside
// an inner hole, whose part lies outside it).
struct Outline {
  std::string name;
  Pt hole;
  Pt cut;
  std::vector<Member> members;
  bool inner = false;
  // Rectangular notches narrower than the wire's path, each as its mouth's middle on the outline,
  // the unit direction into the part, its width and its depth.
  struct Narrow {
    Pt mouth, in;
    double w, depth;
  };
  std::vector<Narrow> narrow{};

  void Line(Pt to) { members.push_back({At(), to}); }
  void Arc(double r, double a) { members.push_back({At(), Polar(r, a), true, r}); }
  // To the angle a about c.
  void ArcAbout(Pt c, double r, double a) {
    const Pt to = Polar(r, a);
    members.push_back({At(), {c.x + to.x, c.y + to.y}, true, r, c});
  }
  Pt At() const { return members.empty() ? cut : members.back().to; }

  // Unit tangents at the start and the end of a member.
  static Pt Tangent(const Member& m, bool atEnd) {
    if (!m.arc) {
      const Pt d = m.to - m.from;
      return {d.x / Len(d), d.y / Len(d)};
    }
    const Pt p = (atEnd ? m.to : m.from) - m.c;
    return {-p.y / m.r, p.x / m.r};
  }
  // The largest angle between an arc and the chords that stand in for it in the path's contour
  // (chords within 0.001 of the arc).
  static double ChordTurn(const Member& m) { return m.arc ? std::acos(1 - 0.001 / m.r) : 0.0; }
  // The smallest angle between two members meeting at a corner (0 to pi; pi where they run on),
  // less the turn of the chords next to it.
  double SmallestCorner() const {
    double smallest = kPi;
    for (size_t k = 0; k < members.size(); ++k) {
      const Member& before = members[(k + members.size() - 1) % members.size()];
      const Pt in = Tangent(before, true), out = Tangent(members[k], false);
      const double angle = std::acos(std::clamp(-Dot(in, out), -1.0, 1.0));
      smallest = std::min(smallest, angle - ChordTurn(before) - ChordTurn(members[k]));
    }
    return smallest;
  }
  // How far the taper moves the outline's corners when it moves every member by g to the right of
  // the way (outside): the largest distance from a corner to where its two members, moved, cross
  // (nearest the corner). A line meeting an arc crosses the moved arc farther on than the moved
  // tangent would.
  double CornerTravel(double g) const {
    auto moved = [&](const Member& m, Pt at, Pt& p, Pt& u) {
      u = Tangent(m, at.x == m.to.x && at.y == m.to.y);
      p = {at.x + g * u.y, at.y - g * u.x};
    };
    double most = 0.0;
    for (size_t k = 0; k < members.size(); ++k) {
      const Member& a = members[(k + members.size() - 1) % members.size()];
      const Member& b = members[k];
      const Pt corner = b.from;
      Pt pa, ua, pb, ub;
      moved(a, corner, pa, ua);
      moved(b, corner, pb, ub);
      Pt x{};
      if (!a.arc && !b.arc) {
        const double c = ua.x * ub.y - ua.y * ub.x;
        if (std::fabs(c) < 1e-12) continue;
        const double t = ((pb.x - pa.x) * ub.y - (pb.y - pa.y) * ub.x) / c;
        x = {pa.x + t * ua.x, pa.y + t * ua.y};
      } else if (a.arc != b.arc) {
        // The moved line against the moved circle about the origin, the crossing nearest the corner.
        // About the arc's centre.
        const Pt c = a.arc ? a.c : b.c;
        const Pt p = (a.arc ? pb : pa) - c, u = a.arc ? ub : ua;
        const double r = a.arc ? Len(pa - c) : Len(pb - c);
        const double half = Dot(p, u), disc = half * half - (Dot(p, p) - r * r);
        if (disc < 0) continue;
        const Pt x1{c.x + p.x + (-half - std::sqrt(disc)) * u.x, c.y + p.y + (-half - std::sqrt(disc)) * u.y};
        const Pt x2{c.x + p.x + (-half + std::sqrt(disc)) * u.x, c.y + p.y + (-half + std::sqrt(disc)) * u.y};
        x = Len(x1 - corner) < Len(x2 - corner) ? x1 : x2;
      } else {
        continue;  // arcs meet arcs in none of these outlines
      }
      most = std::max(most, Len(x - corner));
    }
    return most;
  }
  // How far from a corner where a line meets an arc (bending round the part) a face compensated by d may stand when the taper moves the corner out past the arc's end
  // by g: along the line moved by d up to the tangent of the arc moved by d in the direction of the
  // moved corner (where the line and the arc moved by g cross), which a straight wire to the moved
  // arc next to the corner must start beyond. 0 where no corner moves so.
  double FanReach(double g, double d) const {
    double most = 0.0;
    ForEachCornerMovedOut(g, [&](const Member& arc, Pt corner, Pt u, Pt x) {
      const Pt e{x.x / Len(x), x.y / Len(x)};
      const Pt q{corner.x + d * u.y, corner.y - d * u.x};
      const double t = (arc.r + d - Dot(q, e)) / Dot(u, e);
      most = std::max(most, Len(Pt{q.x + t * u.x, q.y + t * u.y} - corner));
    });
    return most;
  }
  // How far from such a corner a face compensated by d may stand where the wire follows the line's
  // wall and the arc's cone round it: along the line moved by d on past the corner to under where
  // the line and the arc, moved by g and d, cross (that crossing moved back by g square to the
  // line), and on the arc's circle moved by d under that crossing. 0 where no corner moves out
  // past its arc.
  double LeanReach(double g, double d) const {
    double most = 0.0;
    ForEachCornerMovedOut(g, [&](const Member& arc, Pt corner, Pt u, Pt) {
      Pt xd{};
      if (!MovedCrossing(arc, corner, u, g + d, xd)) return;
      const Pt along{xd.x - g * u.y, xd.y + g * u.x};
      const double r = arc.r + d, l = Len(xd);
      const Pt under{xd.x * r / l, xd.y * r / l};
      most = std::max({most, Len(along - corner), Len(under - corner)});
    });
    return most;
  }
  // Where the line through the corner along u, moved by `by` (to its right), crosses the circle of
  // radius arc.r + by about the arc's centre, nearest the corner (both about that centre).
  static bool MovedCrossing(const Member& arc, Pt corner, Pt u, double by, Pt& x) {
    const Pt p{corner.x + by * u.y, corner.y - by * u.x};
    const double R = arc.r + by, half = Dot(p, u), disc = half * half - (Dot(p, p) - R * R);
    if (disc < 0) return false;
    const Pt x1{p.x + (-half - std::sqrt(disc)) * u.x, p.y + (-half - std::sqrt(disc)) * u.y};
    const Pt x2{p.x + (-half + std::sqrt(disc)) * u.x, p.y + (-half + std::sqrt(disc)) * u.y};
    x = Len(x1 - corner) < Len(x2 - corner) ? x1 : x2;
    return true;
  }
  // Each corner where a line meets an arc that the taper, moving both by g, moves out past the
  // arc's end: the arc, the corner about its centre, the line's direction and the moved crossing.
  template <class Fn>
  void ForEachCornerMovedOut(double g, Fn fn) const {
    for (size_t k = 0; k < members.size(); ++k) {
      const Member& a = members[(k + members.size() - 1) % members.size()];
      const Member& b = members[k];
      if (a.arc == b.arc) continue;
      const Member& line = a.arc ? b : a;
      const Member& arc = a.arc ? a : b;
      // About the arc's centre.
      const Pt corner = b.from - arc.c, u = Tangent(line, false);
      Pt x{};
      if (!MovedCrossing(arc, corner, u, g, x)) continue;
      // Out past the arc's end: the crossing lies on the line's side of the corner.
      const Pt away = a.arc ? Pt{-u.x, -u.y} : u;
      if (Dot(x - corner, away) <= 0) continue;
      fn(arc, corner, u, x);
    }
  }
  double Distance(Pt p) const {
    double best = 1e300;
    for (const Member& m : members) {
      if (m.arc) {
        const Pt f = m.from - m.c, t = m.to - m.c, q = p - m.c;
        const double a0 = std::atan2(f.y, f.x), a1 = std::atan2(t.y, t.x);
        const double span = std::remainder(a1 - a0 - kPi, 2 * kPi) + kPi;
        const double at = std::remainder(std::atan2(q.y, q.x) - a0 - kPi, 2 * kPi) + kPi;
        if (at <= span) best = std::min(best, std::fabs(Len(q) - m.r));
        best = std::min({best, Len(p - m.from), Len(p - m.to)});
      } else {
        const Pt d = m.to - m.from;
        const double t = std::clamp(Dot(p - m.from, d) / Dot(d, d), 0.0, 1.0);
        best = std::min(best, Len(p - Pt{m.from.x + t * d.x, m.from.y + t * d.y}));
      }
    }
    return best;
  }
};

inline Outline Square() {
  Outline o{"square", {10, -2}, {10, 0}, {}};
  for (Pt p : {Pt{20, 0}, Pt{20, 20}, Pt{0, 20}, Pt{0, 0}, Pt{10, 0}}) o.Line(p);
  return o;
}

inline Outline LShape() {
  Outline o{"lshape", {10, -2}, {10, 0}, {}};
  for (Pt p : {Pt{20, 0}, Pt{20, 10}, Pt{10, 10}, Pt{10, 20}, Pt{0, 20}, Pt{0, 0}, Pt{10, 0}}) o.Line(p);
  return o;
}

// The straight way from the 2-tooth gear's wire hole, in its wide gap, to the root corner runs
// through the gear's root disc: with a compensation side the path is made (or its task written)
// only on Yes.
inline bool LeadInThroughThePart(const Outline& o, bool compensated) { return compensated && o.name == "2-tooth gear"; }

// A gear of n teeth about the origin: roots on R30, tips on R38 (or as given), each tooth a flank
// up, a tip arc, a flank down and a root arc (2n lines, 2n arcs); the tip arc spans 0.2 of the
// pitch either side of the tooth's middle, the flanks meet the roots 0.3 of it from there (or
// the shares given); entered at the root corner before the first tooth from a wire hole in the
// gap.
inline Outline Gear(int n, double tipShare = 0.2, double rootShare = 0.3, double tipR = 38, double rootR = 30) {
  const double pitch = 2 * kPi / n, tip = tipShare * pitch, root = rootShare * pitch;
  const bool usual = tipShare == 0.2 && rootShare == 0.3 && tipR == 38 && rootR == 30;
  Outline o{std::to_string(n) + "-tooth gear" + (usual ? "" : " of narrow tips"), Polar((tipR + rootR) / 2, -0.5 * pitch),
            Polar(rootR, -root), {}};
  for (int k = 0; k < n; ++k) {
    const double c = k * pitch;
    o.Line(Polar(tipR, c - tip));
    o.Arc(tipR, c + tip);
    o.Line(Polar(rootR, c + root));
    if (k + 1 < n) {
      o.Arc(rootR, c + pitch - root);
    } else {
      o.members.push_back({o.At(), o.cut, true, rootR});
    }
  }
  return o;
}

// The gear of n teeth with a radial rectangular notch w wide and `depth` deep cut into the middle of
// the second tooth's tip arc (or of the root arc after it): the arc runs to the notch's first wall,
// down it, across the floor square to the notch's middle line, up the other wall and on along the
// arc.
inline Outline NotchedGear(int n, bool inRoot, double w = 0.1, double depth = 0.5) {
  const Outline plain = Gear(n);
  const double pitch = 2 * kPi / n, r = inRoot ? 30 : 38;
  const double middle = pitch + (inRoot ? pitch / 2 : 0.0), half = std::asin(w / 2 / r);
  const Pt in{-std::cos(middle), -std::sin(middle)}, across{-std::sin(middle), std::cos(middle)};
  Outline o{plain.name + " notched in a " + (inRoot ? "root" : "tip"), plain.hole, plain.cut, {}};
  // The member the notch is cut into: the tip arc of tooth 1 (members 4k + 1) or the root after it.
  const size_t cutInto = inRoot ? 7 : 5;
  for (size_t k = 0; k < plain.members.size(); ++k) {
    if (k != cutInto) {
      o.members.push_back({o.At(), plain.members[k].to, plain.members[k].arc, plain.members[k].r});
      continue;
    }
    o.Arc(r, middle - half);
    const Pt floor{-(r - depth) * in.x, -(r - depth) * in.y};
    o.Line({floor.x - w / 2 * across.x, floor.y - w / 2 * across.y});
    o.Line({floor.x + w / 2 * across.x, floor.y + w / 2 * across.y});
    o.Line(Polar(r, middle + half));
    o.Arc(r, std::atan2(plain.members[k].to.y, plain.members[k].to.x));
  }
  o.narrow.push_back({Polar(r * std::cos(half), middle), in, w, depth});
  return o;
}

// Whether p lies in one of the outline's narrow notches (or on its mouth), within tol.
inline bool InNarrow(const Outline& o, Pt p, double tol) {
  for (const Outline::Narrow& n : o.narrow) {
    const Pt d = p - n.mouth;
    const double down = Dot(d, n.in), side = d.x * n.in.y - d.y * n.in.x;
    if (down >= -tol && down <= n.depth + tol && std::fabs(side) <= n.w / 2 + tol) return true;
  }
  return false;
}

// A circular segment (a "D"): the arc of radius r about the origin over the chord at height
// -depth, entered in the middle of the chord from a wire hole 2 below it.
inline Outline Segment(double r = 5, double depth = 3) {
  const double half = std::sqrt(r * r - depth * depth);
  Outline o{"segment of R" + std::to_string(int(r)), {0, -depth - 2}, {0, -depth}, {}};
  o.Line({half, -depth});
  o.Arc(r, kPi + std::atan2(depth, half));
  o.Line({0, -depth});
  return o;
}

// The same circular segment drawn from a corner of its chord: from the chord's left end along the
// chord, then the arc back to it (the arc first, from the chord's right end, with arcFirst),
// entered at that corner from a wire hole 2 below it.
inline Outline SegmentFromItsCorner(bool arcFirst, double r = 5, double depth = 3) {
  const double half = std::sqrt(r * r - depth * depth);
  const Pt corner{arcFirst ? half : -half, -depth};
  Outline o{std::string("segment of R") + std::to_string(int(r)) + (arcFirst ? " from its arc" : " from its chord"),
            {corner.x, -depth - 2}, corner, {}};
  if (arcFirst) {
    o.Arc(r, kPi + std::atan2(depth, half));
    o.Line(corner);
  } else {
    o.Line({half, -depth});
    o.Arc(r, kPi + std::atan2(depth, half));
  }
  return o;
}

// A w by h rectangle about the origin whose corners are rounded to r, entered in the middle of its
// bottom edge from a wire hole 2 below it.
inline Outline RoundedRectangle(double w = 20, double h = 12, double r = 3) {
  const double x = w / 2, y = h / 2;
  Outline o{"rounded rectangle", {0, -y - 2}, {0, -y}, {}};
  o.Line({x - r, -y});
  o.ArcAbout({x - r, -y + r}, r, 0);
  o.Line({x, y - r});
  o.ArcAbout({x - r, y - r}, r, kPi / 2);
  o.Line({-x + r, y});
  o.ArcAbout({-x + r, y - r}, r, kPi);
  o.Line({-x, -y + r});
  o.ArcAbout({-x + r, -y + r}, r, 3 * kPi / 2);
  o.Line(o.cut);
  return o;
}

// A circle of radius r about the origin, two half arcs from its lowest point, entered there from a
// wire hole 2 below it.
inline Outline Circle(double r = 5) {
  Outline o{"circle of R" + std::to_string(int(r)), {0, -r - 2}, {0, -r}, {}};
  o.Arc(r, kPi / 2);
  o.members.push_back({o.At(), o.cut, true, r});
  return o;
}

// The outline as an inner hole: the part outside it, the wire inside, threaded at `inside`.
inline Outline AsHole(Outline o, Pt inside) {
  o.name += " as a hole";
  o.hole = inside;
  o.inner = true;
  return o;
}

// A five-pointed star about (10, 10): tips on R10, inner corners on R4; entered halfway along the
// edge from the top tip, from a wire hole 2 outside that edge.
inline Outline Star() {
  std::vector<Pt> v;
  for (int k = 0; k < 10; ++k) {
    const Pt p = Polar(k % 2 == 0 ? 10.0 : 4.0, kPi / 2 + k * kPi / 5);
    v.push_back({p.x + 10, p.y + 10});
  }
  const Pt cut{(v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2}, e = v[1] - v[0];
  Outline o{"star", {cut.x + 2 * e.y / Len(e), cut.y - 2 * e.x / Len(e)}, cut, {}};
  for (int k = 1; k <= 10; ++k) o.Line(v[k % 10]);
  o.Line(cut);
  return o;
}

// The 20 by 20 square with a notch of `degrees` in the middle of its top edge, both legs 0.3.
inline Outline Notch(int degrees) {
  const double half = degrees * kPi / 360, leg = 0.3;
  const double w = leg * std::sin(half), depth = leg * std::cos(half);
  Outline o{"notch" + std::to_string(degrees), {10, -2}, {10, 0}, {}};
  for (Pt p : {Pt{20, 0}, Pt{20, 20}, Pt{10 + w, 20}, Pt{10, 20 - depth}, Pt{10 - w, 20}, Pt{0, 20}, Pt{0, 0}, Pt{10, 0}})
    o.Line(p);
  return o;
}

// Distance from p to the segment ab.
inline double SegmentDistance(Pt a, Pt b, Pt p) {
  const Pt d = b - a;
  const double dd = Dot(d, d);
  const double t = dd > 0 ? std::clamp(Dot(p - a, d) / dd, 0.0, 1.0) : 0.0;
  return Len(p - Pt{a.x + t * d.x, a.y + t * d.y});
}

// Distance from p to the polyline through `points`.
inline double PolylineDistance(const std::vector<Pt>& points, Pt p) {
  double best = 1e300;
  for (size_t k = 1; k < points.size(); ++k) best = std::min(best, SegmentDistance(points[k - 1], points[k], p));
  return best;
}

// The same distance for many points to one polyline of many pieces (a face sampled along its
// arcs): the pieces are kept in square cells, each in every cell it passes through, and the cells
// are searched ring by ring outwards from the point's own until no piece beyond can be nearer.
// Gives exactly what PolylineDistance gives.
class PolylineCells {
public:
  explicit PolylineCells(const std::vector<Pt>& points, double cell = 0.05) : points_(points), cell_(cell) {
    if (points_.size() < 2) return;
    x0_ = x1_ = points_[0].x, y0_ = y1_ = points_[0].y;
    for (const Pt& p : points_) {
      x0_ = std::min(x0_, p.x), x1_ = std::max(x1_, p.x), y0_ = std::min(y0_, p.y), y1_ = std::max(y1_, p.y);
    }
    nx_ = Key(x1_, x0_) + 1, ny_ = Key(y1_, y0_) + 1;
    cells_.resize(static_cast<size_t>(nx_) * static_cast<size_t>(ny_));
    for (size_t k = 1; k < points_.size(); ++k) {
      // Samples a quarter cell apart, each with the cells round its own: every cell the piece
      // passes through holds it.
      const Pt a = points_[k - 1], d = points_[k] - a;
      const int steps = static_cast<int>(std::ceil(Len(d) / (cell_ / 4))) + 1;
      long lastX = -2, lastY = -2;
      for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const long cx = Key(a.x + t * d.x, x0_), cy = Key(a.y + t * d.y, y0_);
        if (cx == lastX && cy == lastY) continue;
        lastX = cx, lastY = cy;
        for (long x = std::max(0L, cx - 1); x <= std::min(nx_ - 1, cx + 1); ++x)
          for (long y = std::max(0L, cy - 1); y <= std::min(ny_ - 1, cy + 1); ++y) {
            std::vector<size_t>& in = cells_[static_cast<size_t>(x * ny_ + y)];
            if (in.empty() || in.back() != k) in.push_back(k);
          }
      }
    }
  }

  double Distance(Pt p) const {
    if (points_.size() < 2) return 1e300;
    const long px = Key(p.x, x0_), py = Key(p.y, y0_);
    double best = 1e300;
    auto look = [&](long x, long y) {
      for (const size_t k : cells_[static_cast<size_t>(x * ny_ + y)])
        best = std::min(best, SegmentDistance(points_[k - 1], points_[k], p));
    };
    for (long r = kes::reach::FirstRing(px, py, nx_, ny_);; ++r) {
      if (!kes::reach::LookAtRing(px, py, r, nx_, ny_, look)) break;  // every cell looked at
      // A piece in no cell of the rings so far lies more than r cells away.
      if (best <= static_cast<double>(r) * cell_) break;
    }
    return best;
  }

private:
  long Key(double v, double origin) const { return static_cast<long>(std::floor((v - origin) / cell_)); }
  std::vector<Pt> points_;
  double cell_;
  double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
  long nx_ = 0, ny_ = 0;
  std::vector<std::vector<size_t>> cells_;
};

// The outline as the oracle takes it: its vertices with the bulge of each arc.
inline kes::reach::Contour OracleContour(const Outline& o) {
  kes::reach::Contour c;
  for (const Member& m : o.members) {
    double bulge = 0;
    if (m.arc) {
      const Pt f = m.from - m.c, t = m.to - m.c;
      const double a0 = std::atan2(f.y, f.x), a1 = std::atan2(t.y, t.x);
      const double sweep = std::remainder(a1 - a0 - kPi, 2 * kPi) + kPi;
      bulge = std::tan(sweep / 4);
    }
    c.v.push_back({m.from.x, m.from.y, bulge});
  }
  return c;
}

// The height of the plate the outlines are cut on.
constexpr double kHeight = 20;

// An outline at the angles it is cut with (compensated outside by 0.1 on a plate kHeight high).
struct OutlineRow {
  Outline outline;
  std::vector<double> angles;
};

// The gear of narrow tips: its flanks turn onto the tip arcs' chords sharply, outside corners
// the passes that run backwards also meet; at +10 degrees its gaps narrow at the upper face, its
// root corners moving in along the root arcs, and stay open to the wire. The circular segment: its
// chord meets the arc at two corners that move along the arc between the faces, out past the
// arc's ends as the part grows, in along it as it shrinks, where the corner climbs the part along
// a curve that bows out past the straight wire between the faces' corner points (about 11
// micrometres at -3 degrees, 300 at -10); at -10 degrees the arc shrinks to under a third and its
// chords at the upper face to less than the compensation. A cut of the segment must also keep its
// own exact check (SegmentCheck.h).
inline std::vector<OutlineRow> OutlineRows() {
  return {{Square(), {3, -3}},   {LShape(), {3, -3}},    {Gear(2), {3, -3}},   {Gear(4), {3, -3, -2}},
          {Gear(6), {3, -3}},    {Gear(8), {3, -3}},     {Gear(10), {3, -3}},  {Gear(12), {3, -3}},
          {Gear(16), {3, -3}},   {Star(), {3, -3}},      {Notch(30), {3, -3}}, {Notch(45), {3, -3}},
          {Notch(60), {3, -3}},  {Gear(6, 0.05, 0.35, 20, 12), {-3, 10}},
          {Segment(), {3, 6, -3, -6, 10, -10}}};
}

// Gears with a notch 0.1 wide and 0.5 deep in a root arc or in a tip arc, narrower than the wire's
// path at 0.1 on either side: the wire cannot enter it at the face where it is narrowest, goes
// across it at both faces and names it once.
inline std::vector<OutlineRow> NotchedGearRows() {
  return {{NotchedGear(6, true), {3, -3}}, {NotchedGear(6, false), {3, -3}}};
}

// The circular segment drawn from a corner of its chord, chord or arc first: the chord's offset
// crosses the arc's moved circle twice, next to each of its corners, at every angle.
inline std::vector<OutlineRow> CornerStartedRows() {
  return {{SegmentFromItsCorner(false), {3, 6, -3, -6, 10, -10}}, {SegmentFromItsCorner(true), {3, 6, -3, -6, 10, -10}}};
}

// The width a narrow notch of an outline is named with when the wire goes across it: where it is
// narrowest, at the face where the part is largest (closed there once its walls have met).
inline double NarrowestWidth(const Outline::Narrow& n, double angle) {
  const double grow = std::tan(angle * kPi / 180) * kHeight;
  return std::max(0.0, n.w - 2 * std::max(0.0, grow));
}

// The compensation is kept square to the leaning wire: across, each face stands that much farther
// off than the compensation (1.5 micrometres at 10 degrees, a tenth of one at 3).
inline double SquareToWireAllowance(double comp, double angle) { return comp * (1 / std::cos(angle * kPi / 180) - 1); }

inline bool IsSegment(const Outline& o) { return o.name.rfind("segment", 0) == 0; }

// The oracle of the taper wire on the passes of `o` cut at `angle` with compensation `comp` on the
// wire's side, outside an outline and inside an inner hole (the passes in the outline's own
// coordinates, the moves from and to the wire hole left out). The taper moves the upper face to
// the right of the way by tan(angle) times the height: an outline's part grows towards the upper
// face at a positive angle, an inner hole's part (left of the way) shrinks. Empty when the wire keeps the compensation from the part at every height and leaves nothing at
// either face that it could reach there; a refusal is right only where the cut cannot be made.
// The entry handed to the oracle is the middle of the first member (the oracle moves it onto the
// contour of the face where the part is widest).
inline std::string OutlineVerdict(const Outline& o, double angle, double comp, const kes::reach::TaperPath& passes,
                                  bool refused) {
  kes::reach::Taper t;
  t.contour = OracleContour(o);
  t.side = o.inner ? kes::reach::Side::Left : kes::reach::Side::Right;
  t.comp = comp;
  t.growth = (o.inner ? -1 : 1) * std::tan(angle * kPi / 180) * kHeight;
  const Member& first = o.members.front();
  const kes::reach::Pt entry{(first.from.x + first.to.x) / 2, (first.from.y + first.to.y) / 2};
  return kes::reach::JudgeTaper(t, entry, refused, passes, kes::reach::kTolerance + SquareToWireAllowance(comp, angle));
}

}  // namespace kes::outlines
