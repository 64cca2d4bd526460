// Drawn contours of the checks' tests as pieces: a point loop as lines.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/testing/ReachableEdge.h"

namespace piecetest {

// The points as lines, closed back to the first.
inline std::vector<passclear::Piece> Ring(const std::vector<kes::reach::Pt>& pts) {
  std::vector<passclear::Piece> out;
  for (size_t i = 0; i < pts.size(); ++i) {
    const kes::reach::Pt& a = pts[i];
    const kes::reach::Pt& b = pts[(i + 1) % pts.size()];
    out.push_back(passclear::Piece::Line(a.x, a.y, b.x, b.y));
  }
  return out;
}

// The contours of the checks' cost, each with a pass that keeps the compensation 0.1 from it and
// one that comes to 0.05: a 10 x 10 square with one vertex pulled out to x = 10^6 (its pass the
// edges moved out, right of the counter-clockwise edges, with an arc about each corner), and 10^5
// lines of no length at one point. A grid sized by the extent took half a minute on the first and
// did not finish the second.
struct CostOutline {
  std::string name;
  std::vector<passclear::Piece> contour, clear, near;
};

inline std::vector<CostOutline> CostOutlines() {
  using passclear::Piece;
  auto polygon = [](const std::vector<kes::reach::Pt>& v, double d) {
    std::vector<Piece> out;
    for (size_t i = 0; i < v.size(); ++i) {
      const kes::reach::Pt& a = v[i];
      const kes::reach::Pt& b = v[(i + 1) % v.size()];
      if (d == 0) {
        out.push_back(Piece::Line(a.x, a.y, b.x, b.y));
        continue;
      }
      const double t = std::atan2(-(b.x - a.x), b.y - a.y);
      const kes::reach::Pt& c = v[(i + 2) % v.size()];
      const double u = std::atan2(-(c.x - b.x), c.y - b.y);
      out.push_back(Piece::Line(a.x + d * std::cos(t), a.y + d * std::sin(t), b.x + d * std::cos(t), b.y + d * std::sin(t)));
      out.push_back(Piece::Arc(b.x, b.y, d, t, std::remainder(u - t, 2 * 3.14159265358979323846)));
    }
    return out;
  };
  const std::vector<kes::reach::Pt> far{{0, 0}, {10, 0}, {1e6, 5}, {10, 10}, {0, 10}};
  return {
      {"square pulled to 10^6", polygon(far, 0), polygon(far, 0.1), polygon(far, 0.05)},
      {"10^5 points at one place", std::vector<Piece>(100000, Piece::Line(0, 0, 0, 0)),
       std::vector<Piece>(100000, Piece::Line(0.2, 0, 0.2, 0)), std::vector<Piece>(100000, Piece::Line(0.05, 0, 0.05, 0))},
  };
}

}  // namespace piecetest
