// Generated contours cut by the plain generator run, and the check every such cut must pass: the
// run either refuses with its message, or every point of the pass, the lead-in and the lead-out
// keeps the compensation from the drawn contour (the distance measured here, by the drawing's own
// lines and arcs), the pass closes and runs the way picked. Shared by the property test and the
// fuzz target.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/cad.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"

namespace clearcase {

constexpr double kPi = 3.14159265358979323846;
// Records are whole micrometres.
constexpr double kTol = 0.002;

// A vertex of a closed loop with the bulge of the segment that leaves it.
struct V {
  double x, y, b;
};

// The arc from a to b with bulge: centre, radius, start angle and signed sweep.
struct ArcOf {
  double cx, cy, r, a0, sweep;
  ArcOf(const V& a, const V& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, c = std::hypot(dx, dy);
    sweep = 4 * std::atan(a.b);
    r = c / (2 * std::sin(std::fabs(sweep) / 2));
    const double h = r * std::cos(sweep / 2) * (a.b > 0 ? 1 : -1);
    cx = (a.x + b.x) / 2 - h * dy / c;
    cy = (a.y + b.y) / 2 + h * dx / c;
    a0 = std::atan2(a.y - cy, a.x - cx);
  }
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
inline AcGePoint2d ThreadPoint(const Case& c, const std::vector<V>& loop) {
  double ex, ey, tx, ty, lx, ly, ux, uy;
  PointOn(loop[0], loop[1 % loop.size()], 0, ex, ey, tx, ty);
  PointOn(loop.back(), loop[0], 1, lx, ly, ux, uy);
  // Right of the way is (ty, -tx).
  const double s = c.right ? 1 : -1;
  double nx = s * (ty + uy), ny = -s * (tx + ux);
  const double nl = std::hypot(nx, ny);
  if (nl < 1e-9) nx = s * ty, ny = -s * tx;
  else nx /= nl, ny /= nl;
  return AcGePoint2d(ex + 1.5 * c.comp * nx, ey + 1.5 * c.comp * ny);
}

// One pass on the case's side and compensation, threaded and ended at the threading point.
inline void SetCaseRun(CAcDbPath& path, const Case& c, const AcGePoint2d& thread) {
  path.m_GY_nTimes = 0;
  for (int i = 0; i < 7; ++i) path.TrackParam(i).m_doOffset = 0.0;
  path.m_GY_nOffsetType = c.right ? 2 : 1;
  path.m_GY_doOffset = c.comp;
  path.m_GY_doTaiJie = 0.0;
  path.m_GY_doZoomOffset = 0.0;
  path.m_GY_doExtra = 0.0;
  path.m_GY_nClearAngle = 0;
  path.m_GY_doOverCut = 0.0;
  path.m_ptStart.set(thread.x, thread.y, 0);
  path.SetPtEnd(AcGePoint3d(thread.x, thread.y, 0));
}

// The line or arc from a to b as a host curve (arcs run counter-clockwise in the host; forward
// is false when the element runs the other way).
inline AcDbCurve* ElementCurve(const V& a, const V& b, bool& forward) {
  forward = true;
  if (a.b == 0) return new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
  const ArcOf arc(a, b);
  const double e = arc.a0 + arc.sweep;
  forward = arc.sweep > 0;
  return forward ? new AcDbArc(AcGePoint3d(arc.cx, arc.cy, 0), arc.r, arc.a0, e)
                 : new AcDbArc(AcGePoint3d(arc.cx, arc.cy, 0), arc.r, e, arc.a0);
}

// The path of the case: the loop from the entry as lines and arcs, the threading point off the
// entry on the compensated side, one pass.
inline std::unique_ptr<CAcDbPath> MakeCasePath(const Case& c, const std::vector<V>& loop, AcGePoint2d& thread) {
  auto path = std::make_unique<CAcDbPath>();
  for (size_t i = 0; i < loop.size(); ++i) {
    bool forward = true;
    AcDbCurve* curve = ElementCurve(loop[i], loop[(i + 1) % loop.size()], forward);
    path->AddCurve(curve, forward);
  }
  thread = ThreadPoint(c, loop);
  SetCaseRun(*path, c, thread);
  return path;
}

// The path of the case walked from its entry (see MakeCasePath).
inline std::unique_ptr<CAcDbPath> CasePath(const Case& c, AcGePoint2d& thread) {
  return MakeCasePath(c, FromEntry(c), thread);
}

// The run of the path, what it printed added to `printed`; whether it made its tracks.
inline bool CalcTrackSaying(CAcDbPath& path, std::string& printed) {
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { printed += t; });
  const bool ok = path.Calc_Track() != FALSE;
  kes::SetCadPrintSink(previous);
  return ok;
}

// The track polylines as points: vertices, and arcs in steps of about 5 um.
inline void AppendTrackPoints(const AcDbPolyline& pl, std::vector<std::pair<double, double>>& pts) {
  const unsigned n = pl.numVerts();
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    pts.emplace_back(p.x, p.y);
    double b = 0;
    pl.getBulgeAt(i, b);
    if (b == 0 || i + 1 >= n) continue;
    AcGePoint2d q;
    pl.getPointAt(i + 1, q);
    const ArcOf arc({p.x, p.y, b}, {q.x, q.y, 0});
    const int k = 8 + static_cast<int>(std::fabs(arc.sweep) * arc.r / 0.005);
    for (int j = 1; j < k && j < 200000; ++j) {
      const double t = arc.a0 + arc.sweep * j / k;
      pts.emplace_back(arc.cx + arc.r * std::cos(t), arc.cy + arc.r * std::sin(t));
    }
  }
}

// Runs the path made for the case and checks its cut against the case's drawn contour; an empty
// answer when it holds, else what went wrong.
inline std::string CheckCut(const Case& c, CAcDbPath& path, const AcGePoint2d& thread) {
  std::string printed;
  const bool ok = CalcTrackSaying(path, printed);
  std::ostringstream why;
  if (!ok) {
    // A refusal names its reason.
    if (printed.find("会切入工件") == std::string::npos) why << "refused without the message: " << printed;
    return why.str();
  }
  std::vector<std::pair<double, double>> pts;
  int trackCount = 0;
  // Where the last track (the lead-out, from the pass's end back to the threading point) begins.
  size_t lastTrack = 0;
  for (POSITION pos = path.m_listTrack.GetHeadPosition(); pos; ++trackCount) {
    lastTrack = pts.size();
    AppendTrackPoints(path.m_listTrack.GetNext(pos)->m_oPolyline, pts);
  }
  if (pts.size() < 4) return "no pass";
  // The leads keep what the threading point keeps, up to the compensation; a threading point that
  // lies nearer another edge than the entry (in a sharp tip, or across a narrow slot) leaves the
  // leads unchecked: a wire hole there is the user's choice.
  const double threadDistance = DistanceToDrawn(c, thread.x, thread.y);
  const double threadKeeps = threadDistance < 1.5 * c.comp - 1e-6 ? -1.0 : c.comp;
  // The pass: from the lead-in's end to the point where the lead-out starts (back at its start).
  // A threading point within a tenth of a micrometre of the pass's start leaves no lead-in: the
  // generator folds it into the pass, which then starts at the threading point itself.
  size_t last = pts.size() - 1;
  if (trackCount > 1 && lastTrack > 1) last = lastTrack;
  else
    while (last > 1 && std::hypot(pts[last].first - thread.x, pts[last].second - thread.y) < 1e-6) --last;
  auto apart = [&](size_t i) { return std::hypot(pts[last].first - pts[i].first, pts[last].second - pts[i].second); };
  const auto& first = pts[1];
  if (apart(1) > kTol && apart(0) > kTol)
    why << "the pass does not close: (" << first.first << ", " << first.second << ") to (" << pts[last].first << ", "
        << pts[last].second << ")\n";
  std::vector<V> passLoop;
  for (size_t i = 1; i <= last; ++i) passLoop.push_back({pts[i].first, pts[i].second, 0});
  const double area = Area2(passLoop);
  if ((area > 0) != c.ccw) why << "the pass runs the other way\n";
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const bool lead = i == 0 || i >= last;
    const double need = (lead ? threadKeeps : c.comp) - kTol;
    for (int k = 0; k <= 10; ++k) {
      const double x = pts[i].first + (pts[i + 1].first - pts[i].first) * k / 10;
      const double y = pts[i].second + (pts[i + 1].second - pts[i].second) * k / 10;
      const double d = DistanceToDrawn(c, x, y);
      if (d < need) {
        why << (lead ? "lead" : "pass") << " at (" << x << ", " << y << ") only " << d << " from the contour\n";
        return why.str();
      }
    }
  }
  return why.str();
}

// Runs the case; an empty answer when it holds, else what went wrong.
inline std::string RunCase(const Case& c) {
  AcGePoint2d thread;
  auto path = CasePath(c, thread);
  return CheckCut(c, *path, thread);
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
