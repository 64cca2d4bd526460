// Generated contours held to the reachable edge worked out on its own (common/path/testing):
// families of shapes at and about the compensation (holes, slots, waves of arcs, bumps and
// notches, inner corners, contours that touch or cross themselves, half-turn and nearly full
// arcs), each case cut by the plain generator run and
// judged: cut within the tolerance of the edge the wire can reach, or refused exactly where the
// edge cannot be cut.
#pragma once
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "platform/cad/AcutPrint.h"
#include "plugin/trackgen/tests/ClearanceCases.h"

namespace reachcase {

using clearcase::kPi;
using clearcase::V;

struct Case {
  clearcase::Case c;
  bool ownThread = false;  // threaded at `thread` instead of off the entry
  AcGePoint2d thread;
};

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
inline void SmallHole(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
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
inline void Slot(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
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

// A plate's top edge of half circles, convex and concave by turns: the concave ones of radius the
// compensation or a micrometre either way, the convex ones larger; cut on either side.
inline void Waves(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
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
inline void BumpsAndNotches(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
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
inline void InnerCorner(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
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
inline void SharedVertex(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
  c.name = "outlines sharing a vertex";
  const double a = Uniform(rng, 1, 5), b = Uniform(rng, 1, 5);
  c.contour = {{0, 0, 0}, {a, 0, 0}, {a, a, 0}, {a + b, a, 0}, {a + b, a + b, 0}, {a, a + b, 0}, {a, a, 0}, {0, a, 0}};
  if (Coin(rng)) c.contour[3].b = Uniform(rng, -0.3, 0.3);
  c.contour = Scattered(rng, c.contour);
  EntryOn(rng, c, Pick(rng, {0u, 1u, 3u, 4u, 7u}));
  Walk(rng, c, Coin(rng));
}

// A figure-eight: a loop whose edges cross, of lines or bowed; either side.
inline void FigureEight(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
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
inline void HalfTurns(std::mt19937& rng, Case& k) {
  clearcase::Case& c = k.c;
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
  void (*make)(std::mt19937& rng, Case& k);
};
inline const Family kFamilies[] = {
    {"small hole", SmallHole},       {"slot", Slot},
    {"waves", Waves},                {"bumps and notches", BumpsAndNotches},
    {"inner corner", InnerCorner},   {"shared vertex", SharedVertex},
    {"figure-eight", FigureEight},   {"half turns", HalfTurns},
};

// One case of the family drawn from the seed, at the compensation 0.1, 0.2 or between 0.05 and 0.2.
inline Case MakeCase(const Family& f, uint32_t seed) {
  std::mt19937 rng(seed);
  Case k;
  k.c.comp = Pick(rng, {0.1, 0.2, Uniform(rng, 0.05, 0.2)});
  f.make(rng, k);
  return k;
}

// ---------------------------------------------------------------- the run and its judge

// The track polylines: the first vertex is the threading point, the pass follows; the lead-out
// runs back to the threading point.
struct Cut {
  kes::reach::Path pass;
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> leads;
};

inline Cut TracksOf(CAcDbPath& path, const AcGePoint2d& thread) {
  Cut cut;
  for (POSITION pos = path.m_listTrack.GetHeadPosition(); pos;) {
    const AcDbPolyline& pl = path.m_listTrack.GetNext(pos)->m_oPolyline;
    std::vector<kes::reach::Vertex> v;
    for (unsigned i = 0; i < pl.numVerts(); ++i) {
      AcGePoint2d p;
      double b = 0;
      pl.getPointAt(i, p);
      pl.getBulgeAt(i, b);
      v.push_back({p.x, p.y, b});
    }
    // Leads: straight pieces from and back to the threading point.
    size_t first = 0, last = v.size();
    auto atThread = [&](const kes::reach::Vertex& p) { return std::hypot(p.x - thread.x, p.y - thread.y) < 1e-6; };
    while (first + 1 < last && atThread(v[first])) {
      cut.leads.emplace_back(AcGePoint2d(v[first].x, v[first].y), AcGePoint2d(v[first + 1].x, v[first + 1].y));
      ++first;
    }
    while (last > first + 1 && atThread(v[last - 1])) {
      cut.leads.emplace_back(AcGePoint2d(v[last - 2].x, v[last - 2].y), AcGePoint2d(v[last - 1].x, v[last - 1].y));
      --last;
    }
    if (last > first + 1) {
      std::vector<kes::reach::Vertex> pass(v.begin() + static_cast<long>(first), v.begin() + static_cast<long>(last));
      pass.back().bulge = 0;
      cut.pass.push_back(pass);
    }
  }
  return cut;
}

inline kes::reach::Contour ContourOf(const std::vector<V>& loop) {
  kes::reach::Contour contour;
  for (const V& p : loop) contour.v.push_back({p.x, p.y, p.b});
  return contour;
}

// Runs the path of the case, made ready to run with the threading point `thread`, and judges it;
// empty when it holds, else what went wrong. What the run printed is kept in `said` when given.
inline std::string JudgeRun(const clearcase::Case& c, CAcDbPath& path, const AcGePoint2d& thread,
                            std::string* said = nullptr) {
  const std::vector<V> loop = clearcase::FromEntry(c);
  std::string printed;
  auto previous = kes::SetCadPrintSink([&](const std::string& t) { printed += t; });
  bool refused = path.Calc_Track() == FALSE;
  kes::SetCadPrintSink(previous);
  // The path commands then refuse a lead-in that crosses the contour (the answer a run without a
  // user takes), naming the place.
  double crossX = 0, crossY = 0;
  const bool leadCrosses = !refused && path.Find_LeadInCrossing(crossX, crossY) == TRUE;
  if (leadCrosses) {
    refused = true;
    std::ostringstream o;
    o << "lead-in crosses the contour at (" << crossX << ", " << crossY << ")";
    printed += o.str();
  }
  if (said) *said = printed;

  const kes::reach::Contour contour = ContourOf(loop);
  const kes::reach::Pt entry{loop[0].x, loop[0].y}, threadAt{thread.x, thread.y};
  const kes::reach::Reach reach = kes::reach::ReachableEdge(
      contour, c.right ? kes::reach::Side::Right : kes::reach::Side::Left, c.comp, entry, &threadAt);
  const Cut cut = refused ? Cut{} : TracksOf(path, thread);
  std::ostringstream why;
  why << kes::reach::Judge(contour, c.comp, reach, refused, cut.pass);
  if (refused) {
    // A refusal names a place of the drawing; a lead-in's crossing, a point of the contour.
    if (why.str().empty() && printed.find('(') == std::string::npos) why << "refused without naming a place: " << printed;
    if (why.str().empty() && leadCrosses && clearcase::DistanceToLoop(loop, crossX, crossY) > kes::reach::kTolerance)
      why << "the lead-in's crossing named at (" << crossX << ", " << crossY << "), off the contour";
    return why.str();
  }
  if (reach.verdict != kes::reach::Verdict::Cut) return why.str();
  // The pass closes and runs the way picked.
  if (cut.pass.size() != 1) {
    why << "\n" << cut.pass.size() << " pass polylines";
    return why.str();
  }
  const auto& p = cut.pass.front();
  if (std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) > kes::reach::kTolerance)
    why << "\nthe pass does not close: (" << p.front().x << ", " << p.front().y << ") to (" << p.back().x << ", "
        << p.back().y << ")";
  std::vector<V> passLoop;
  for (const auto& q : p) passLoop.push_back({q.x, q.y, q.bulge});
  if ((clearcase::Area2(passLoop) > 0) != (clearcase::Area2(loop) > 0)) why << "\nthe pass runs the other way";
  // The leads keep the compensation when the threading point does.
  kes::reach::Path leads;
  for (const auto& l : cut.leads) leads.push_back({{l.first.x, l.first.y, 0}, {l.second.x, l.second.y, 0}});
  const double threadKeeps = clearcase::DistanceToLoop(loop, thread.x, thread.y);
  if (threadKeeps >= 1.5 * c.comp - 1e-6) {
    const std::string near = kes::reach::CheckClearance(contour, c.comp, leads);
    if (!near.empty()) why << "\nlead: " << near;
  }
  return why.str();
}

// Runs the case and judges it (JudgeRun).
inline std::string RunCase(const Case& k, std::string* said = nullptr) {
  AcGePoint2d thread;
  auto path = clearcase::MakeCasePath(k.c, clearcase::FromEntry(k.c), thread);
  if (k.ownThread) {
    thread = k.thread;
    clearcase::SetCaseRun(*path, k.c, thread);
  }
  return JudgeRun(k.c, *path, thread, said);
}

// The case threaded on the part's side: the threading point off the entry mirrored through it.
inline Case ThreadedInThePart(Case k) {
  const std::vector<V> loop = clearcase::FromEntry(k.c);
  const AcGePoint2d off = clearcase::ThreadPoint(k.c, loop);
  k.ownThread = true;
  k.thread.set(2 * loop[0].x - off.x, 2 * loop[0].y - off.y);
  return k;
}

inline std::string Describe(const Case& k) {
  std::string d = clearcase::Describe(k.c);
  if (k.ownThread) {
    std::ostringstream o;
    o << " threaded at (" << k.thread.x << ", " << k.thread.y << ")";
    d += o.str();
  }
  return d;
}

}  // namespace reachcase
