// The wire's centre for a contour programmed with the compensation on (what the controller cuts
// from G41/G42 and its D word), worked out by the test on its own: every edge of the point loop
// shifted by the compensation to its side, neighbours meeting where their shifted lines cross;
// an edge that turns round under the shift (shorter than its corners trim) goes and its
// neighbours meet instead; two neighbours running back along each other (a slot narrower than
// the wire's path) both go. And the distance from a point to a point loop, to compare two paths.
#pragma once
#include <cmath>
#include <vector>

#include "apps/crosscheck/tests/CutReading.h"

namespace crosscheck {

// The loop (closed, last point not repeated) shifted by d to the right of travel (left when
// right is false). Empty when nothing is left.
inline std::vector<Pt> WireCentre(std::vector<Pt> loop, double d, bool right) {
  // Points a hair apart are one.
  std::vector<Pt> pts;
  for (const Pt& p : loop)
    if (pts.empty() || std::hypot(p.x - pts.back().x, p.y - pts.back().y) > 1e-9) pts.push_back(p);
  while (pts.size() > 1 && std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) <= 1e-9) pts.pop_back();
  struct Edge {
    Pt a, t;  // a point of the shifted line and the unit direction of travel
  };
  std::vector<Edge> edges;
  const double s = right ? 1.0 : -1.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Pt& p = pts[i];
    const Pt& q = pts[(i + 1) % pts.size()];
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    const Pt t{(q.x - p.x) / len, (q.y - p.y) / len};
    edges.push_back({{p.x + s * d * t.y, p.y - s * d * t.x}, t});
  }
  // Where the shifted lines of e and f meet (f's own point when they run on in one line);
  // false when they run back along each other.
  auto meet = [](const Edge& e, const Edge& f, Pt& at) {
    const double cross = e.t.x * f.t.y - e.t.y * f.t.x;
    if (std::fabs(cross) < 1e-12) {
      at = f.a;
      return e.t.x * f.t.x + e.t.y * f.t.y > 0;
    }
    const double u = ((f.a.x - e.a.x) * f.t.y - (f.a.y - e.a.y) * f.t.x) / cross;
    at = {e.a.x + u * e.t.x, e.a.y + u * e.t.y};
    return true;
  };
  for (bool changed = true; changed && edges.size() >= 3;) {
    changed = false;
    const size_t n = edges.size();
    std::vector<Pt> corner(n);
    for (size_t i = 0; i < n && !changed; ++i) {
      if (!meet(edges[(i + n - 1) % n], edges[i], corner[i])) {
        // Running back along each other: both go.
        const size_t prev = (i + n - 1) % n;
        edges.erase(edges.begin() + static_cast<long>(std::max(i, prev)));
        edges.erase(edges.begin() + static_cast<long>(std::min(i, prev)));
        changed = true;
      }
    }
    if (changed) continue;
    // The edge that turns round most (relative to its own length) goes first.
    double worst = 0;
    size_t at = n;
    for (size_t i = 0; i < n; ++i) {
      const Pt& a = corner[i];
      const Pt& b = corner[(i + 1) % n];
      const double along = (b.x - a.x) * edges[i].t.x + (b.y - a.y) * edges[i].t.y;
      if (along < worst) worst = along, at = i;
    }
    if (at < n) {
      edges.erase(edges.begin() + static_cast<long>(at));
      changed = true;
    }
  }
  std::vector<Pt> out;
  if (edges.size() < 3) return out;
  const size_t n = edges.size();
  for (size_t i = 0; i < n; ++i) {
    Pt c{0, 0};
    meet(edges[(i + n - 1) % n], edges[i], c);
    out.push_back(c);
  }
  return out;
}

inline double SegmentDistance(const Pt& p, const Pt& a, const Pt& b) {
  const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
  double t = l2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / l2 : 0.0;
  t = std::fmin(1.0, std::fmax(0.0, t));
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// Distance from p to the closed point loop.
inline double DistanceToLoop(const std::vector<Pt>& loop, const Pt& p) {
  double best = 1e300;
  for (size_t i = 0; i < loop.size(); ++i) best = std::fmin(best, SegmentDistance(p, loop[i], loop[(i + 1) % loop.size()]));
  return best;
}

// Points along the closed loop no farther apart than step, its corners among them.
inline std::vector<Pt> Samples(const std::vector<Pt>& loop, double step) {
  std::vector<Pt> out;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Pt& a = loop[i];
    const Pt& b = loop[(i + 1) % loop.size()];
    const int n = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step);
    for (int k = 0; k < n; ++k) out.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
  }
  return out;
}

}  // namespace crosscheck
