// The exact check of a taper cut of the circular segment (TaperOutlines.h): the wire against the
// disc cut by the chord, both grown or shrunk by the lean at every height, and the part's wall at
// either face against that face's pass, worked out from the segment's own geometry rather than a
// sampled contour.
#pragma once
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "common/path/testing/TaperOutlines.h"

namespace kes::outlines {

// Distance from p to the wall of the circular segment's part (the disc of radius r cut by the line
// y = -depth, wire outside) with its walls moved out by g (in where g is negative), its corners
// sharp: the disc of radius r + g cut by the line y = -(depth + g). Negative inside the part.
inline double SegmentWallDistance(double r, double depth, double g, Pt p) {
  const double R = r + g, c = depth + g, half = std::sqrt(R * R - c * c);
  if (Len(p) <= R && p.y >= -c) return -std::min(R - Len(p), p.y + c);
  double best = 1e300;
  const Pt on{p.x * R / Len(p), p.y * R / Len(p)};
  if (on.y >= -c) best = std::min(best, Len(p - on));
  if (std::fabs(p.x) <= half) best = std::min(best, std::fabs(p.y + c));
  return std::min({best, Len(p - Pt{half, -c}), Len(p - Pt{-half, -c})});
}

// The taper passes of a circular segment held to its part worked out exactly: the least distance
// of the wire (sampled every micrometre along each pass at 65 heights) from the part's wall there,
// less comp (negative: a gouge), and the largest distance of the part's wall at either face
// (sampled every micrometre along it) from that face's pass, less comp (positive: material left),
// each with where.
struct OwnFinding {
  double nearest = 1e300, farthest = -1e300;
  std::string nearestAt, farthestAt;
};
// Both checks: the part outside the segment (hole) or the segment itself, the wire on the other
// side of its wall.
inline OwnFinding CheckSegmentSideOnItsOwn(const kes::reach::TaperPath& passes, double r, double depth, double growth,
                                           double comp, bool hole) {
  OwnFinding f;
  const double sign = hole ? -1.0 : 1.0;
  auto at = [](const kes::reach::WirePair& w, double s) {
    return Pt{w.lower.x + s * (w.upper.x - w.lower.x), w.lower.y + s * (w.upper.y - w.lower.y)};
  };
  for (int level = 0; level <= 64; ++level) {
    const double s = level / 64.0;
    std::vector<std::vector<Pt>> runs;
    for (const auto& run : passes) {
      runs.emplace_back();
      for (const auto& w : run) runs.back().push_back(at(w, s));
    }
    for (const auto& run : runs)
      for (size_t k = 1; k < run.size(); ++k) {
        const size_t samples = std::max<size_t>(1, size_t(Len(run[k] - run[k - 1]) / 0.001));
        for (size_t i = 0; i <= samples; ++i) {
          const double t = double(i) / double(samples);
          const Pt p{run[k - 1].x + t * (run[k].x - run[k - 1].x), run[k - 1].y + t * (run[k].y - run[k - 1].y)};
          const double off = sign * SegmentWallDistance(r, depth, growth * s, p) - comp;
          if (off < f.nearest) {
            std::ostringstream where;
            where << "share " << s << " at (" << p.x << ", " << p.y << ")";
            f.nearest = off, f.nearestAt = where.str();
          }
        }
      }
    if (level != 0 && level != 64) continue;
    // At the face: the segment's wall (the arc and the chord grown or shrunk), less comp from the
    // pass; or for a hole, the edge the wire can reach, the wall shrunk by comp, corners and all.
    const double g = growth * s - (hole ? comp : 0), R = r + g, c = depth + g, h = std::sqrt(R * R - c * c);
    std::vector<Pt> wall;
    for (double a = std::atan2(-c, h); a <= kPi - std::atan2(-c, h); a += 0.001 / R) wall.push_back(Polar(R, a));
    for (double x = -h; x <= h; x += 0.001) wall.push_back({x, -c});
    if (hole) {
      wall.push_back({h, -c});
      wall.push_back({-h, -c});
    }
    const double allowed = hole ? 0 : comp;
    std::vector<PolylineCells> cells;
    for (const auto& run : runs) cells.emplace_back(run);
    for (const Pt& q : wall) {
      double best = 1e300;
      for (const PolylineCells& run : cells) best = std::min(best, run.Distance(q));
      if (best - allowed > f.farthest) {
        std::ostringstream where;
        where << (level == 0 ? "lower" : "upper") << " face, " << (hole ? "edge" : "wall") << " at (" << q.x << ", "
              << q.y << ")";
        f.farthest = best - allowed, f.farthestAt = where.str();
      }
    }
  }
  return f;
}

inline OwnFinding CheckSegmentOnItsOwn(const kes::reach::TaperPath& passes, double r, double depth, double growth,
                                       double comp) {
  return CheckSegmentSideOnItsOwn(passes, r, depth, growth, comp, false);
}

// The same for the circular segment cut as a hole (the part outside it, the wire inside), whose
// walls the taper moves out by growth at the upper face: the wire's least distance from the wall
// less comp (negative: a gouge), and the largest distance from that face's pass of the edge the
// wire can reach at either face, the hole shrunk by comp (itself a circular segment, its corners
// sharp, where the wire's centre can go and no farther), which the pass must run on (positive:
// material left).
inline OwnFinding CheckSegmentHoleOnItsOwn(const kes::reach::TaperPath& passes, double r, double depth, double growth,
                                           double comp) {
  return CheckSegmentSideOnItsOwn(passes, r, depth, growth, comp, true);
}

}  // namespace kes::outlines
