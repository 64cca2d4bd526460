// The part of the rounded rectangle (0, 0)-(40, 30) of corner radius 3, 20 high, cut as a variable
// taper whose nine elements (the left edge's lower half, the lower left arc, the bottom edge, the
// lower right arc, the right edge, the upper right arc, the top edge, the upper left arc, the left
// edge's upper half) lean inwards towards the upper face each by its own angle, worked out on its
// own for the taper tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/path/testing/TaperEdge.h"

namespace taperfix {

constexpr double kRoundedPi = 3.14159265358979323846;

// That part's contour at the height share s, worked out on its own: each wall moved inwards by
// s x 20 x the tangent of its angle (the edges' planes, the corners' cones about the arcs' axes),
// the part what lies inside every moved edge and, in each corner's quadrant, inside its moved
// arc. It is convex, so each ray from the centre leaves it once: traced by rays, one every 0.005
// degrees and one through every point where two walls meet.
inline kes::reach::Contour RoundedRectanglePart(const double (&angle)[9], double s) {
  const auto in = [&](int i) { return s * 20 * std::tan(angle[i] * kRoundedPi / 180); };
  const double left = std::max(in(0), in(8)), bottom = in(2), right = 40 - in(4), top = 30 - in(6);
  struct Corner {
    double cx, cy, r;
    int qx, qy;  // the quadrant of the arc: the side of its centre it lies on
  };
  const Corner corners[4] = {{3, 3, 3 - in(1), -1, -1}, {37, 3, 3 - in(3), 1, -1}, {37, 27, 3 - in(5), 1, 1},
                             {3, 27, 3 - in(7), -1, 1}};
  const double ox = 20, oy = 15;
  // How far the ray of direction (ux, uy) runs inside the part, and which wall stops it: 0 to 3
  // the left, right, bottom and top edge, 4 a corner.
  int wall = 0;
  const auto reach = [&](double ux, double uy) {
    double t = 1e9;
    const auto stop = [&](double at, int w) {
      if (at < t) t = at, wall = w;
    };
    if (ux < 0) stop((left - ox) / ux, 0);
    if (ux > 0) stop((right - ox) / ux, 1);
    if (uy < 0) stop((bottom - oy) / uy, 2);
    if (uy > 0) stop((top - oy) / uy, 3);
    for (const Corner& c : corners) {
      if (ux * c.qx <= 0 || uy * c.qy <= 0) continue;
      const double quadrant = std::max((c.cx - ox) / ux, (c.cy - oy) / uy);
      const double b = (ox - c.cx) * ux + (oy - c.cy) * uy;
      const double disc = b * b - ((ox - c.cx) * (ox - c.cx) + (oy - c.cy) * (oy - c.cy) - c.r * c.r);
      const double circle = disc < 0 ? -1e9 : -b + std::sqrt(disc);
      stop(std::max(quadrant, circle), 4);
    }
    return t;
  };
  std::vector<double> rays;
  for (int k = 0; k < 72000; ++k) rays.push_back(2 * kRoundedPi * k / 72000);
  std::vector<kes::reach::Pt> meet;
  for (const double x : {left, right})
    for (const double y : {bottom, top}) meet.push_back({x, y});
  for (const Corner& c : corners) {
    for (const double x : {left, right}) {
      const double h = c.r * c.r - (x - c.cx) * (x - c.cx);
      if (h >= 0) meet.insert(meet.end(), {{x, c.cy + std::sqrt(h)}, {x, c.cy - std::sqrt(h)}});
    }
    for (const double y : {bottom, top}) {
      const double h = c.r * c.r - (y - c.cy) * (y - c.cy);
      if (h >= 0) meet.insert(meet.end(), {{c.cx + std::sqrt(h), y}, {c.cx - std::sqrt(h), y}});
    }
    meet.insert(meet.end(), {{c.cx + c.qx * c.r, c.cy}, {c.cx, c.cy + c.qy * c.r}});
  }
  for (const kes::reach::Pt& q : meet) {
    const double d = std::hypot(q.x - ox, q.y - oy), a = std::atan2(q.y - oy, q.x - ox);
    if (std::fabs(reach((q.x - ox) / d, (q.y - oy) / d) - d) < 1e-9) rays.push_back(a < 0 ? a + 2 * kRoundedPi : a);
  }
  std::sort(rays.begin(), rays.end());
  // The points where the rays leave, each with the wall it lies on. A point between two on the same
  // edge lies on the straight line through them and is left out: the contour is the same, with far
  // fewer points for the checks to go round.
  std::vector<kes::reach::Pt> out;
  std::vector<int> on;
  for (const double a : rays) {
    const double t = reach(std::cos(a), std::sin(a));
    const kes::reach::Pt q{ox + t * std::cos(a), oy + t * std::sin(a)};
    if (out.empty() || std::hypot(q.x - out.back().x, q.y - out.back().y) > 1e-7) {
      out.push_back(q);
      on.push_back(wall);
    }
  }
  kes::reach::Contour part;
  const size_t n = out.size();
  for (size_t i = 0; i < n; ++i) {
    const int w = on[i];
    if (w < 4 && on[(i + n - 1) % n] == w && on[(i + 1) % n] == w) continue;
    part.v.push_back({out[i].x, out[i].y, 0});
  }
  return part;
}

}  // namespace taperfix
