// Generated contours at and about the compensation, drawn from a seed the same way for both
// programs' runs: the older shapes (polygons, arc polygons, filleted polygons, slots and necks)
// and the families held to the reachable edge (holes, slots, waves of arcs, bumps and notches,
// inner corners, contours that touch or cross themselves, half-turn and nearly full arcs), each
// with its entry, way, side and compensation; plain geometry, no entity of either program.
#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/path/testing/SegmentMath.h"

namespace clearcase {

constexpr double kPi = 3.14159265358979323846;
// Records are whole micrometres.
constexpr double kTol = 0.002;

// A vertex of a closed loop with the bulge of the segment that leaves it.
struct V {
  double x, y, b;
};

// The arc from a to b with bulge: centre, radius, start angle and signed sweep.
struct ArcOf : kes::reach::BulgeArc {
  ArcOf(const V& a, const V& b) : BulgeArc({a.x, a.y, a.b}, {b.x, b.y, b.b}) {}
};

inline double SegDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / l2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// Distance from (x, y) to the line or bulged arc from a to b.
inline double DistanceToElement(const V& a, const V& b, double x, double y) {
  if (a.b == 0) return SegDistance(x, y, a.x, a.y, b.x, b.y);
  const ArcOf arc(a, b);
  double at = std::atan2(y - arc.cy, x - arc.cx) - arc.a0;
  if (arc.sweep < 0) at = -at;
  at = std::fmod(at + 8 * kPi, 2 * kPi);
  return at <= std::fabs(arc.sweep) ? std::fabs(std::hypot(x - arc.cx, y - arc.cy) - arc.r)
                                    : std::fmin(std::hypot(x - a.x, y - a.y), std::hypot(x - b.x, y - b.y));
}

// Distance from (x, y) to the closed loop of lines and bulged arcs.
inline double DistanceToLoop(const std::vector<V>& loop, double x, double y) {
  double best = 1e300;
  for (size_t i = 0; i < loop.size(); ++i)
    best = std::fmin(best, DistanceToElement(loop[i], loop[(i + 1) % loop.size()], x, y));
  return best;
}

// Twice the signed area of a loop of lines and bulged arcs (counter-clockwise positive).
inline double Area2(const std::vector<V>& loop) {
  double a = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const V& p = loop[i];
    const V& q = loop[(i + 1) % loop.size()];
    a += p.x * q.y - q.x * p.y;
    if (p.b != 0) {
      const ArcOf arc(p, q);
      a += arc.r * arc.r * (arc.sweep - std::sin(arc.sweep));
    }
  }
  return a;
}

// ---------------------------------------------------------------- the generators

// A counter-clockwise polygon with n corners about the origin, radii drawn between lo and hi (the
// short ones make inner corners).
inline std::vector<V> StarPolygon(std::mt19937& rng, int n, double lo, double hi) {
  std::uniform_real_distribution<double> rad(lo, hi), jit(-0.3, 0.3);
  std::vector<V> v;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * (i + 0.5 + jit(rng)) / n, r = rad(rng);
    v.push_back({r * std::cos(t), r * std::sin(t), 0});
  }
  return v;
}

// Some edges of the polygon bowed into arcs (bulges up to 0.25 either way).
inline std::vector<V> Bowed(std::mt19937& rng, std::vector<V> v) {
  std::uniform_real_distribution<double> b(-0.25, 0.25);
  std::bernoulli_distribution bow(0.5);
  for (V& p : v)
    if (bow(rng)) p.b = b(rng);
  return v;
}

// Every corner of the polygon rounded with a fillet of radius between the least (0.0005 unless
// given) and 1, drawn on a log scale, as far as its edges allow.
inline std::vector<V> Filleted(std::mt19937& rng, const std::vector<V>& v, double least = 0.0005) {
  std::uniform_real_distribution<double> lg(std::log(least), std::log(1.0));
  std::vector<V> out;
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i) {
    const V& a = v[(i + n - 1) % n];
    const V& c = v[i];
    const V& d = v[(i + 1) % n];
    const double ux = a.x - c.x, uy = a.y - c.y, wx = d.x - c.x, wy = d.y - c.y;
    const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
    const double cosang = (ux * wx + uy * wy) / (lu * lw);
    const double half = std::acos(std::fmax(-1.0, std::fmin(1.0, cosang))) / 2;
    double r = std::exp(lg(rng));
    double t = r / std::tan(half);
    if (t > 0.4 * std::fmin(lu, lw)) t = 0.4 * std::fmin(lu, lw), r = t * std::tan(half);
    const double turn = (c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x);
    const double sweep = kPi - 2 * half;
    out.push_back({c.x + ux / lu * t, c.y + uy / lu * t, (turn > 0 ? 1 : -1) * std::tan(sweep / 4)});
    out.push_back({c.x + wx / lw * t, c.y + wy / lw * t, 0});
  }
  return out;
}

// A 40 x 30 plate with a slot of the width from the top edge down to depth, at x 20.
inline std::vector<V> SlotPlate(double width, double depth) {
  return {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + width, 30, 0}, {20 + width, 30 - depth, 0}, {20, 30 - depth, 0},
          {20, 30, 0}, {0, 30, 0}};
}

// Two 10 x 10 squares joined by a neck of the width and length 2.
inline std::vector<V> Neck(double width) {
  const double y0 = 5 - width / 2, y1 = 5 + width / 2;
  return {{0, 0, 0}, {10, 0, 0}, {10, y0, 0}, {12, y0, 0}, {12, 0, 0}, {22, 0, 0}, {22, 10, 0}, {12, 10, 0},
          {12, y1, 0}, {10, y1, 0}, {10, 10, 0}, {0, 10, 0}};
}

// ---------------------------------------------------------------- one case

struct Case {
  std::string name;
  std::vector<V> contour;  // counter-clockwise, closed
  size_t edge = 0;         // the edge the entry lies on
  double at = 0;           // the entry's share along that edge
  bool ccw = true;         // the way picked
  bool right = true;       // the side of the compensation
  double comp = 0.1;
  // The drawing's elements, each from .first to .second with .first's bulge, when the contour is
  // drawn otherwise than as its own edges (pieces that overlap); empty: the edges.
  std::vector<std::pair<V, V>> drawn;
};

// Distance from (x, y) to what is drawn of the case's contour.
inline double DistanceToDrawn(const Case& c, double x, double y) {
  if (c.drawn.empty()) return DistanceToLoop(c.contour, x, y);
  double best = 1e300;
  for (const auto& e : c.drawn) best = std::fmin(best, DistanceToElement(e.first, e.second, x, y));
  return best;
}

// The point and unit tangent at the share t of the edge from a to b.
inline void PointOn(const V& a, const V& b, double t, double& x, double& y, double& tx, double& ty) {
  if (a.b == 0) {
    x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    tx = (b.x - a.x) / l, ty = (b.y - a.y) / l;
    return;
  }
  const ArcOf arc(a, b);
  const double ang = arc.a0 + t * arc.sweep;
  x = arc.cx + arc.r * std::cos(ang), y = arc.cy + arc.r * std::sin(ang);
  const double s = arc.sweep > 0 ? 1 : -1;
  tx = -s * std::sin(ang), ty = s * std::cos(ang);
}

// The loop walked the way picked from the entry: the entry's edge split there, reversed for a
// clockwise way. The first vertex is the entry.
inline std::vector<V> FromEntry(const Case& c) {
  const size_t n = c.contour.size();
  std::vector<V> loop;
  const V& a = c.contour[c.edge];
  const V& b = c.contour[(c.edge + 1) % n];
  double ex, ey, tx, ty;
  PointOn(a, b, c.at, ex, ey, tx, ty);
  // The bulge of a part of an arc: the tangent of a quarter of its share of the sweep.
  const double sweep = 4 * std::atan(a.b);
  const double bAfter = std::tan(sweep * (1 - c.at) / 4), bBefore = std::tan(sweep * c.at / 4);
  if (c.at <= 0) {
    for (size_t k = 0; k < n; ++k) loop.push_back(c.contour[(c.edge + k) % n]);
  } else {
    loop.push_back({ex, ey, bAfter});
    for (size_t k = 1; k < n; ++k) loop.push_back(c.contour[(c.edge + k) % n]);
    loop.push_back({a.x, a.y, bBefore});
  }
  if (!c.ccw) {
    // Reversed: each vertex takes the negated bulge of the segment that arrived at it.
    std::vector<V> r;
    const size_t m = loop.size();
    r.push_back({loop[0].x, loop[0].y, -loop[m - 1].b});
    for (size_t k = m - 1; k >= 1; --k) r.push_back({loop[k].x, loop[k].y, -loop[k - 1].b});
    loop = r;
  }
  return loop;
}

// The threading point off the entry (the loop's first vertex) on the compensated side, along the
// bisector of the two edges that meet there (the normal itself inside an edge).
inline std::pair<double, double> ThreadAt(const Case& c, const std::vector<V>& loop) {
  double ex, ey, tx, ty, lx, ly, ux, uy;
  PointOn(loop[0], loop[1 % loop.size()], 0, ex, ey, tx, ty);
  PointOn(loop.back(), loop[0], 1, lx, ly, ux, uy);
  // Right of the way is (ty, -tx).
  const double s = c.right ? 1 : -1;
  double nx = s * (ty + uy), ny = -s * (tx + ux);
  const double nl = std::hypot(nx, ny);
  if (nl < 1e-9) nx = s * ty, ny = -s * tx;
  else nx /= nl, ny /= nl;
  return {ex + 1.5 * c.comp * nx, ey + 1.5 * c.comp * ny};
}


inline std::string Describe(const Case& c) {
  std::ostringstream o;
  o.precision(10);
  o << c.name << " edge " << c.edge << " at " << c.at << (c.ccw ? " ccw" : " cw") << (c.right ? " right " : " left ")
    << c.comp << " contour:";
  for (const V& v : c.contour) o << " (" << v.x << "," << v.y << "," << v.b << ")";
  return o.str();
}

// The generated contours: each drawn from the random source, the compensation and the least
// fillet radius.
struct Shape {
  const char* name;
  std::vector<V> (*make)(std::mt19937& rng, double comp, double leastFillet);
};
inline int Corners(std::mt19937& rng, int spread) { return 5 + static_cast<int>(rng() % spread); }
inline double Share(std::mt19937& rng) { return std::uniform_real_distribution<double>(0, 1)(rng); }
inline const Shape kShapes[] = {
    {"polygon", [](std::mt19937& rng, double, double) { return StarPolygon(rng, Corners(rng, 6), 4, 12); }},
    {"arc polygon",
     [](std::mt19937& rng, double, double) { return Bowed(rng, StarPolygon(rng, Corners(rng, 6), 4, 12)); }},
    {"filleted polygon",
     [](std::mt19937& rng, double, double least) {
       return Filleted(rng, StarPolygon(rng, Corners(rng, 4), 5, 12), least);
     }},
    // Slots and necks from half to twice and a half the wire's path.
    {"slot", [](std::mt19937& rng, double comp, double) {
       const double width = comp * (1 + 4 * Share(rng));
       return SlotPlate(width, 2 + 6 * Share(rng));
     }},
    {"neck", [](std::mt19937& rng, double comp, double) { return Neck(comp * (1 + 4 * Share(rng))); }},
};

// The entry on the case's contour: at a corner, 0.01 to 0.2 after a corner or before the next
// one, or mid-edge; then the way and the side.
inline void PickEntry(std::mt19937& rng, Case& c) {
  const size_t n = c.contour.size();
  c.edge = rng() % n;
  const V& a = c.contour[c.edge];
  const V& b = c.contour[(c.edge + 1) % n];
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const int where = static_cast<int>(rng() % 4);
  const double off = 0.01 + 0.19 * Share(rng);
  if (where == 0 || len < 2 * off) c.at = 0;           // at the corner
  else if (where == 1) c.at = off / len;               // just after the corner
  else if (where == 2) c.at = 1 - off / len;           // just before the next one
  else c.at = 0.5;                                     // mid-edge
  c.ccw = rng() % 2 == 0;
  c.right = rng() % 2 == 0;
}

// One case drawn from the seed: a shape from the table, its entry, way, side and compensation.
inline Case MakeCase(uint32_t seed, double leastFillet = 0.0005) {
  std::mt19937 rng(seed);
  Case c;
  c.comp = 0.05 + 0.15 * Share(rng);
  const Shape& shape = kShapes[rng() % (sizeof kShapes / sizeof kShapes[0])];
  c.name = shape.name;
  c.contour = shape.make(rng, c.comp, leastFillet);
  PickEntry(rng, c);
  return c;
}
}  // namespace clearcase

namespace reachcase {

using clearcase::kPi;
using clearcase::V;

inline double Uniform(std::mt19937& rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}
inline bool Coin(std::mt19937& rng) { return rng() % 2 == 0; }
template <class T>
T Pick(std::mt19937& rng, std::initializer_list<T> from) {
  return *(from.begin() + rng() % from.size());
}

// The contour turned by angle a about the origin and moved by (dx, dy).
inline std::vector<V> Placed(std::vector<V> v, double a, double dx, double dy) {
  const double c = std::cos(a), s = std::sin(a);
  for (V& p : v) {
    const double x = p.x * c - p.y * s, y = p.x * s + p.y * c;
    p.x = x + dx, p.y = y + dy;
  }
  return v;
}
inline std::vector<V> Scattered(std::mt19937& rng, std::vector<V> v) {
  return Placed(std::move(v), Uniform(rng, 0, 2 * kPi), Uniform(rng, -20, 20), Uniform(rng, -20, 20));
}

// The side that puts the wire inside (true) or outside a counter-clockwise contour, for the way.
inline void Walk(std::mt19937& rng, clearcase::Case& c, bool inside) {
  c.ccw = Coin(rng);
  c.right = c.ccw != inside;
}

// An entry on edge i: at its start, its middle or anywhere.
inline void EntryOn(std::mt19937& rng, clearcase::Case& c, size_t i) {
  c.edge = i % c.contour.size();
  c.at = Pick(rng, {0.0, 0.5, Uniform(rng, 0.05, 0.95)});
}

inline double EdgeLength(const V& a, const V& b) {
  if (a.b == 0) return std::hypot(b.x - a.x, b.y - a.y);
  const clearcase::ArcOf arc(a, b);
  return arc.r * std::fabs(arc.sweep);
}

// ---------------------------------------------------------------- the families

// A hole whose inradius is the compensation, a micrometre less or more: a circle of two half
// turns or of one nearly full turn and a line of 0.001, a square, a triangle; cut inside.
inline void SmallHole(std::mt19937& rng, clearcase::Case& c) {
  const double rho = c.comp + Pick(rng, {-0.001, 0.0, 0.001});
  const int kind = static_cast<int>(rng() % 4);
  if (kind == 0) {
    c.name = "hole: circle";
    c.contour = {{rho, 0, 1}, {-rho, 0, 1}};
  } else if (kind == 1) {
    c.name = "hole: nearly full circle and a short line";
    const double g = 2 * std::asin(0.0005 / rho);
    c.contour = {{rho * std::cos(g / 2), rho * std::sin(g / 2), std::tan((2 * kPi - g) / 4)},
                 {rho * std::cos(g / 2), -rho * std::sin(g / 2), 0}};
  } else if (kind == 2) {
    c.name = "hole: square";
    c.contour = {{-rho, -rho, 0}, {rho, -rho, 0}, {rho, rho, 0}, {-rho, rho, 0}};
  } else {
    c.name = "hole: triangle";
    const double s = 2 * std::sqrt(3.0) * rho, h = s * std::sqrt(3.0) / 2;
    c.contour = {{-s / 2, -rho, 0}, {s / 2, -rho, 0}, {0, h - rho, 0}};
  }
  c.contour = Scattered(rng, c.contour);
  EntryOn(rng, c, rng());
  Walk(rng, c, true);
}

// A slot twice the compensation wide, a micrometre less or more: closed with square or half-turn
// ends (cut inside), or open at a plate's top edge (cut outside); entered at an end, on a side,
// or (the open one) from the plate's edge.
inline void Slot(std::mt19937& rng, clearcase::Case& c) {
  const double w = 2 * c.comp + Pick(rng, {-0.001, 0.001}), len = Uniform(rng, 1, 6);
  const int kind = static_cast<int>(rng() % 3);
  if (kind == 0) {
    c.name = "closed slot";
    c.contour = Scattered(rng, {{0, 0, 0}, {len, 0, 0}, {len, w, 0}, {0, w, 0}});
    EntryOn(rng, c, rng());
    Walk(rng, c, true);
  } else if (kind == 1) {
    c.name = "closed slot, round ends";
    c.contour = Scattered(rng, {{0, 0, 0}, {len, 0, 1}, {len, w, 0}, {0, w, 1}});
    EntryOn(rng, c, rng());
    Walk(rng, c, true);
  } else {
    c.name = "open slot";
    c.contour = clearcase::SlotPlate(w, len);
    // 0 bottom (outside), 3 right wall, 4 floor, 5 left wall.
    EntryOn(rng, c, Pick(rng, {0u, 3u, 4u, 5u}));
    Walk(rng, c, false);
  }
}

// A plate 5 high whose top edge, from 2 short of its right end leftwards, is half circles of the
// radii in turn, each ending 2 from the left end: the first bulges down into the plate, the next
// up out of it, and so on; counter-clockwise.
inline std::vector<clearcase::V> WavyPlate(const std::vector<double>& radii) {
  double width = 4;
  for (double r : radii) width += 2 * r;
  std::vector<clearcase::V> v{{0, 0, 0}, {width, 0, 0}, {width, 5, 0}};
  double at = width - 2;
  for (size_t i = 0; i < radii.size(); ++i) {
    v.push_back({at, 5, i % 2 == 1 ? 1.0 : -1.0});
    at -= 2 * radii[i];
  }
  v.push_back({at, 5, 0});
  v.push_back({0, 5, 0});
  return v;
}

// A plate's top edge of half circles, convex and concave by turns: the concave ones of radius the
// compensation or a micrometre either way, the convex ones larger; cut on either side.
inline void Waves(std::mt19937& rng, clearcase::Case& c) {
  c.name = "waves";
  const int n = 2 + static_cast<int>(rng() % 4);
  std::vector<V> top;
  double x = 0;
  std::vector<double> widths;
  for (int i = 0; i < n; ++i) {
    const bool dip = i % 2 == 1;
    const double r = dip ? c.comp + Pick(rng, {-0.001, 0.0, 0.001}) : Uniform(rng, c.comp, 1.0);
    widths.push_back(2 * r);
    x += 2 * r;
  }
  const double w = x + 4, h = 5;
  // From the right along the top to the left: a bump above the edge runs clockwise.
  c.contour = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}};
  double at = w - 2;
  c.contour.push_back({at, h, 0});
  for (int i = 0; i < n; ++i) {
    c.contour.back().b = i % 2 == 1 ? 1 : -1;
    at -= widths[static_cast<size_t>(i)];
    c.contour.push_back({at, h, 0});
  }
  c.contour.push_back({0, h, 0});
  EntryOn(rng, c, 3 + rng() % static_cast<unsigned>(n + 1));
  Walk(rng, c, Coin(rng));
}

// A small outline (7 x 4.7) whose edges carry bumps and notches of half circles smaller than the
// compensation; cut on either side.
inline void BumpsAndNotches(std::mt19937& rng, clearcase::Case& c) {
  c.name = "bumps and notches";
  c.comp = Pick(rng, {0.2, c.comp});
  const V corners[4] = {{0, 0, 0}, {7, 0, 0}, {7, 4.7, 0}, {0, 4.7, 0}};
  for (int e = 0; e < 4; ++e) {
    const V& a = corners[e];
    const V& b = corners[(e + 1) % 4];
    const double len = std::hypot(b.x - a.x, b.y - a.y), ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    c.contour.push_back(a);
    const int features = 1 + static_cast<int>(rng() % 3);
    for (int f = 0; f < features; ++f) {
      const double r = Uniform(rng, 0.02, c.comp * 0.95);
      const double mid = len * (f + 1) / (features + 1);
      // A bump (outward, clockwise on a counter-clockwise edge) or a notch.
      const double bulge = Coin(rng) ? -1 : 1;
      c.contour.push_back({a.x + ux * (mid - r), a.y + uy * (mid - r), bulge});
      c.contour.push_back({a.x + ux * (mid + r), a.y + uy * (mid + r), 0});
    }
  }
  EntryOn(rng, c, rng());
  Walk(rng, c, Coin(rng));
}

// An inner corner of 30 to 160 degrees between lines, a line and an arc or two arcs: a notch in a
// plate's top edge cut outside, or the corner of a hole cut inside; entered at the corner or 0.03
// or 0.06 before or after it.
inline void InnerCorner(std::mt19937& rng, clearcase::Case& c) {
  const double theta = Uniform(rng, 30, 160) * kPi / 180, L = 3;
  const int bowed = static_cast<int>(rng() % 3);
  auto bulge = [&] { return (Coin(rng) ? 1 : -1) * Uniform(rng, 0.05, 0.2); };
  size_t apex = 0;
  if (Coin(rng)) {
    c.name = "inner corner: notch";
    const double s = L * std::sin(theta / 2), d = L * std::cos(theta / 2), w = 2 * s + 10;
    c.contour = {{0, 0, 0}, {w, 0, 0}, {w, 10, 0}, {w / 2 + s, 10, 0}, {w / 2, 10 - d, 0}, {w / 2 - s, 10, 0},
                 {0, 10, 0}};
    apex = 4;
    Walk(rng, c, false);
  } else {
    c.name = "inner corner: hole";
    const double s = L * std::sin(theta / 2), d = L * std::cos(theta / 2);
    c.contour = {{0, 0, 0}, {d, -s, 0}, {d + 4, -s - 1, 0}, {d + 4, s + 1, 0}, {d, s, 0}};
    apex = 0;
    Walk(rng, c, true);
  }
  const size_t n = c.contour.size();
  const size_t before = (apex + n - 1) % n;
  if (bowed >= 1) c.contour[before].b = bulge();
  if (bowed == 2) c.contour[apex].b = bulge();
  c.name += bowed == 0 ? " line-line" : (bowed == 1 ? " line-arc" : " arc-arc");
  const double off = Pick(rng, {0.0, 0.03, 0.06});
  if (off == 0 || Coin(rng)) {
    c.edge = apex;
    c.at = off / EdgeLength(c.contour[apex], c.contour[(apex + 1) % n]);
  } else {
    c.edge = before;
    c.at = 1 - off / EdgeLength(c.contour[before], c.contour[apex]);
  }
  c.contour = Scattered(rng, c.contour);
}

// Two outlines that share one vertex, walked as one contour through it (squares, or one with a
// bowed edge); either side.
inline void SharedVertex(std::mt19937& rng, clearcase::Case& c) {
  c.name = "outlines sharing a vertex";
  const double a = Uniform(rng, 1, 5), b = Uniform(rng, 1, 5);
  c.contour = {{0, 0, 0}, {a, 0, 0}, {a, a, 0}, {a + b, a, 0}, {a + b, a + b, 0}, {a, a + b, 0}, {a, a, 0}, {0, a, 0}};
  if (Coin(rng)) c.contour[3].b = Uniform(rng, -0.3, 0.3);
  c.contour = Scattered(rng, c.contour);
  EntryOn(rng, c, Pick(rng, {0u, 1u, 3u, 4u, 7u}));
  Walk(rng, c, Coin(rng));
}

// A figure-eight: a loop whose edges cross, of lines or bowed; either side.
inline void FigureEight(std::mt19937& rng, clearcase::Case& c) {
  c.name = "figure-eight";
  const double a = Uniform(rng, 1, 6), h = Uniform(rng, 1, 6);
  c.contour = {{0, 0, 0}, {a, h, 0}, {a, 0, 0}, {0, h, 0}};
  if (Coin(rng)) c.contour[1].b = Uniform(rng, -0.3, 0.3), c.contour[3].b = Uniform(rng, -0.3, 0.3);
  c.contour = Scattered(rng, c.contour);
  EntryOn(rng, c, Pick(rng, {1u, 3u}));
  Walk(rng, c, Coin(rng));
}

// Half-turn arcs at any angle: a slot with round ends (wider than the wire's path), and a circle of
// one nearly full turn beside a line of 0.001, entered on the short line or the arc; either side.
inline void HalfTurns(std::mt19937& rng, clearcase::Case& c) {
  if (Coin(rng)) {
    c.name = "slot of half turns";
    const double w = 2 * c.comp + Uniform(rng, 0.01, 3), len = Uniform(rng, 0.5, 8);
    c.contour = Scattered(rng, {{0, 0, 0}, {len, 0, 1}, {len, w, 0}, {0, w, 1}});
    EntryOn(rng, c, rng());
  } else {
    c.name = "nearly full circle and a line of 0.001";
    const double r = Uniform(rng, 0.5, 6), g = 2 * std::asin(0.0005 / r);
    c.contour = Scattered(rng, {{r * std::cos(g / 2), r * std::sin(g / 2), std::tan((2 * kPi - g) / 4)},
                                {r * std::cos(g / 2), -r * std::sin(g / 2), 0}});
    EntryOn(rng, c, rng());
  }
  Walk(rng, c, Coin(rng));
}

struct Family {
  const char* name;
  void (*make)(std::mt19937& rng, clearcase::Case& c);
};
inline const Family kFamilies[] = {
    {"small hole", SmallHole},       {"slot", Slot},
    {"waves", Waves},                {"bumps and notches", BumpsAndNotches},
    {"inner corner", InnerCorner},   {"shared vertex", SharedVertex},
    {"figure-eight", FigureEight},   {"half turns", HalfTurns},
};

// One case of the family drawn from the seed, at the compensation 0.1, 0.2 or between 0.05 and 0.2.
inline clearcase::Case MakeFamilyCase(const Family& f, uint32_t seed) {
  std::mt19937 rng(seed);
  clearcase::Case c;
  c.comp = Pick(rng, {0.1, 0.2, Uniform(rng, 0.05, 0.2)});
  f.make(rng, c);
  return c;
}

}  // namespace reachcase
