// Distances between points and segments, the arcs of bulged pieces, shared by the reachable edge
// and its check.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

constexpr double kPi = 3.14159265358979323846;

// The signed area of the closed polygon: positive counter-clockwise.
inline double SignedArea(const std::vector<Pt>& pts) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Pt& p = pts[i];
    const Pt& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

// The point of segment ab nearest p, as its share t along ab.
inline double ProjectShare(Pt p, Pt a, Pt b) {
  const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
  if (l2 <= 0) return 0;
  return std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / l2, 0.0, 1.0);
}

inline Pt At(Pt a, Pt b, double t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

inline double Dist(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline double PointSegment(Pt p, Pt a, Pt b) { return Dist(p, At(a, b, ProjectShare(p, a, b))); }

inline double Cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether segments ab and cd share a point (exact for proper crossings, touching ends counted).
inline bool SegmentsMeet(Pt a, Pt b, Pt c, Pt d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto on = [](Pt p, Pt q, Pt r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (d1 == 0 && on(c, d, a)) || (d2 == 0 && on(c, d, b)) || (d3 == 0 && on(a, b, c)) || (d4 == 0 && on(a, b, d));
}

inline double SegmentSegment(Pt a, Pt b, Pt c, Pt d) {
  if (SegmentsMeet(a, b, c, d)) return 0;
  return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}

// The arc of a bulged piece from a to b: centre, radius, start angle and signed sweep.
struct BulgeArc {
  double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0;
  BulgeArc(Vertex a, Vertex b) {
    const double dx = b.x - a.x, dy = b.y - a.y, c = std::hypot(dx, dy);
    sweep = 4 * std::atan(a.bulge);
    r = c / (2 * std::sin(std::fabs(sweep) / 2));
    const double h = r * std::cos(sweep / 2) * (a.bulge > 0 ? 1 : -1);
    cx = (a.x + b.x) / 2 - h * dy / c;
    cy = (a.y + b.y) / 2 + h * dx / c;
    a0 = std::atan2(a.y - cy, a.x - cx);
  }
};

}  // namespace kes::reach
