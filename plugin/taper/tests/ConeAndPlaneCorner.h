// Whether a straight wire can cut the lower left corner of the rounded rectangle (0, 0)-(40, 30)
// of corner radius 3, 20 high, cut outside, where the bottom edge leans inwards towards the upper
// face by its own angle and the left edge and the corner's arc by 1.5 degrees, worked out on its
// own for the variable taper tests. The part there at the height share s is what lies right of
// the left edge moved by s x 20 x tan 1.5, above the bottom edge moved by s x 20 x tan(its angle)
// and, in the corner's quadrant, inside the arc's circle shrunk by s x 20 x tan 1.5 (the arc's
// cone). With the bottom edge leaning at least as much as the arc the part is convex there.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace taperfix {

struct CornerReach {
  bool cut = true;     // every lower point tried has a wire that keeps its distance
  double worst = 0.0;    // where not: the first such lower point's angle about the arc's centre, degrees
  double nearest = 0.0;  // and the most any wire from there keeps from the part at every height
};

// Each wire runs from a point of the lower face's contour (the drawn one moved out by comp) to a
// point of the upper face's (the part's contour there moved out by comp), as the faces are cut.
// For each lower point on the corner's arc, one a degree, every upper point is tried (one every
// 0.01 degrees of the direction the contour faces there, round the arc and round a corner's
// apex): the wire must keep comp - tol from the part and come no farther than comp + tol at every
// sixty-fourth of the height. Where no upper point does for some lower point, no straight wire
// follows the part there.
inline CornerReach ConeAndPlaneCornerReach(double bottomAngle, double comp, double tol) {
  constexpr double pi = 3.14159265358979323846;
  const double arcLean = 20 * std::tan(1.5 * pi / 180), bottomLean = 20 * std::tan(bottomAngle * pi / 180);
  struct Section {
    double left, bottom, r;
  };
  const auto at = [&](double s) { return Section{s * arcLean, s * bottomLean, 3 - s * arcLean}; };
  const auto inside = [](const Section& c, double x, double y) {
    if (x < c.left - 1e-12 || y < c.bottom - 1e-12) return false;
    return !(x < 3 && y < 3 && std::hypot(x - 3, y - 3) > c.r + 1e-12);
  };
  // Where the arc meets the two edges (when they cross it).
  const auto meets = [](const Section& c) {
    std::vector<std::pair<double, double>> m;
    double h = c.r * c.r - (3 - c.bottom) * (3 - c.bottom);
    if (h >= 0) m.push_back({3 - std::sqrt(h), c.bottom});
    h = c.r * c.r - (3 - c.left) * (3 - c.left);
    if (h >= 0) m.push_back({c.left, 3 - std::sqrt(h)});
    return m;
  };
  // The distance from (x, y) outside the part to it: the part is convex, so its nearest point is
  // the nearest of the feet on its walls and the walls' meetings that lie on the part.
  const auto distance = [&](const Section& c, double x, double y) {
    std::vector<std::pair<double, double>> feet = meets(c);
    feet.push_back({x, c.bottom});
    feet.push_back({c.left, y});
    const double d = std::hypot(x - 3, y - 3);
    if (d > 0) feet.push_back({3 + (x - 3) * c.r / d, 3 + (y - 3) * c.r / d});
    double best = 1e300;
    for (const auto& f : feet)
      if (inside(c, f.first, f.second)) best = std::min(best, std::hypot(x - f.first, y - f.second));
    return best;
  };
  std::vector<Section> sections;
  for (int k = 0; k <= 64; ++k) sections.push_back(at(k / 64.0));
  const Section& top = sections.back();
  // The upper face's contour point facing the direction phi: the part's point furthest that way,
  // moved out by comp.
  std::vector<std::pair<double, double>> upper;
  for (int k = 0; k <= 9000; ++k) {
    const double phi = (180 + 90 * k / 9000.0) * pi / 180, nx = std::cos(phi), ny = std::sin(phi);
    double x = 3 + top.r * nx, y = 3 + top.r * ny;
    if (!inside(top, x, y)) {
      double far = -1e300;
      for (const auto& m : meets(top))
        if (-(m.first * nx + m.second * ny) > far) far = -(m.first * nx + m.second * ny), x = m.first, y = m.second;
    }
    upper.push_back({x + comp * nx, y + comp * ny});
  }
  CornerReach out;
  // The least distance the wire from (lx, ly) to u keeps from the part at the sixty-fourths of the
  // height, and the most; given up once below floor.
  const auto span = [&](double lx, double ly, const std::pair<double, double>& u, double floor) {
    double lo = 1e300, hi = 0;
    for (size_t k = 0; k < sections.size() && lo >= floor; ++k) {
      const double s = k / 64.0;
      const double d = distance(sections[k], lx + s * (u.first - lx), ly + s * (u.second - ly));
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    return std::make_pair(lo, hi);
  };
  for (int deg = 180; deg <= 270; ++deg) {
    const double th = deg * pi / 180;
    const double lx = 3 + (3 + comp) * std::cos(th), ly = 3 + (3 + comp) * std::sin(th);
    bool found = false;
    for (size_t k = 0; k < upper.size() && !found; ++k) {
      const auto [lo, hi] = span(lx, ly, upper[k], comp - tol);
      found = lo >= comp - tol && hi <= comp + tol;
    }
    if (found) continue;
    // The first lower point without a wire: how near the best of them comes.
    out = {false, static_cast<double>(deg), 0.0};
    for (const auto& u : upper) out.nearest = std::max(out.nearest, span(lx, ly, u, -1).first);
    break;
  }
  return out;
}

}  // namespace taperfix
