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
  // How far the ray of direction (ux, uy) runs inside the part.
  const auto reach = [&](double ux, double uy) {
    double t = 1e9;
    if (ux < 0) t = std::min(t, (left - ox) / ux);
    if (ux > 0) t = std::min(t, (right - ox) / ux);
    if (uy < 0) t = std::min(t, (bottom - oy) / uy);
    if (uy > 0) t = std::min(t, (top - oy) / uy);
    for (const Corner& c : corners) {
      if (ux * c.qx <= 0 || uy * c.qy <= 0) continue;
      const double quadrant = std::max((c.cx - ox) / ux, (c.cy - oy) / uy);
      const double b = (ox - c.cx) * ux + (oy - c.cy) * uy;
      const double disc = b * b - ((ox - c.cx) * (ox - c.cx) + (oy - c.cy) * (oy - c.cy) - c.r * c.r);
      const double circle = disc < 0 ? -1e9 : -b + std::sqrt(disc);
      t = std::min(t, std::max(quadrant, circle));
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
  kes::reach::Contour part;
  for (const double a : rays) {
    const double t = reach(std::cos(a), std::sin(a));
    const kes::reach::Pt q{ox + t * std::cos(a), oy + t * std::sin(a)};
    if (part.v.empty() || std::hypot(q.x - part.v.back().x, q.y - part.v.back().y) > 1e-7) part.v.push_back({q.x, q.y, 0});
  }
  return part;
}

}  // namespace taperfix
