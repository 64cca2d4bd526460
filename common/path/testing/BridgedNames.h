// The features a run names as gone across ("图形在(x, y)处宽度只有w, 电极丝轨迹需要n, 已跨过.") held to
// the reachable edge worked out on its own: the wire does not enter what is named.
#pragma once
#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

struct NamedFeature {
  double x = 0, y = 0, width = 0, need = 0;
};

// The features named in what a run said, in the order named.
inline std::vector<NamedFeature> NamedBridged(const std::string& said) {
  static const std::regex line("图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过\\.");
  std::vector<NamedFeature> out;
  for (std::sregex_iterator it(said.begin(), said.end(), line), end; it != end; ++it)
    out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return out;
}

// Empty when the wire's reachable edge comes within the compensation of no named point (three
// decimals allowed for): the wire does not enter what is named; else the points it enters.
inline std::string CheckNamedNotEntered(const Reach& edge, double comp, const std::vector<NamedFeature>& named) {
  constexpr double kShown = 0.0007;
  std::ostringstream why;
  for (const NamedFeature& f : named) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& line : edge.edge)
      for (size_t i = 1; i < line.size(); ++i) {
        const Pt& a = line[i - 1];
        const Pt& b = line[i];
        const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
        const double t = l2 > 0 ? std::fmax(0.0, std::fmin(1.0, ((f.x - a.x) * vx + (f.y - a.y) * vy) / l2)) : 0.0;
        nearest = std::fmin(nearest, std::hypot(f.x - a.x - t * vx, f.y - a.y - t * vy));
      }
    if (nearest < comp + kShown)
      why << "named (" << f.x << ", " << f.y << "), which the wire enters: its edge comes " << nearest << " from it\n";
  }
  return why.str();
}

}  // namespace kes::reach
