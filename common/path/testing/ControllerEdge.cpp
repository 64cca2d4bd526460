#include "common/path/testing/ControllerEdge.h"

#include <cmath>
#include <map>
#include <utility>

#include "common/path/testing/SegmentMath.h"

namespace kes::reach {

void PutOnto(std::vector<Pt>& pts, const std::vector<std::vector<Pt>>& on, double reach) {
  // The segments of `on` in a grid of cells `reach` wide: a point looks in its cell's neighbours.
  auto cell = [reach](double v) { return static_cast<long long>(std::floor(v / reach)); };
  std::map<std::pair<long long, long long>, std::vector<std::pair<size_t, size_t>>> grid;
  for (size_t l = 0; l < on.size(); ++l)
    for (size_t i = 0; i + 1 < on[l].size(); ++i) {
      const Pt a = on[l][i], b = on[l][i + 1];
      for (long long x = cell(std::fmin(a.x, b.x)); x <= cell(std::fmax(a.x, b.x)); ++x)
        for (long long y = cell(std::fmin(a.y, b.y)); y <= cell(std::fmax(a.y, b.y)); ++y) grid[{x, y}].push_back({l, i});
    }
  for (Pt& p : pts) {
    double best = reach;
    Pt to = p;
    for (long long x = cell(p.x) - 1; x <= cell(p.x) + 1; ++x)
      for (long long y = cell(p.y) - 1; y <= cell(p.y) + 1; ++y) {
        const auto found = grid.find({x, y});
        if (found == grid.end()) continue;
        for (const auto& [l, i] : found->second) {
          const Pt q = At(on[l][i], on[l][i + 1], ProjectShare(p, on[l][i], on[l][i + 1]));
          const double d = Dist(p, q);
          if (d <= best) best = d, to = q;
        }
      }
    p = to;
  }
}

Reach ControllerEdge(const Contour& program, Side side, double comp, double fit, Pt entry) {
  Reach cut = ReachableEdge(program, side, comp - fit / 2, entry);
  if (cut.verdict != Verdict::Cut || cut.edge.empty()) return cut;
  const Reach whole = ReachableEdge(program, side, comp, entry);
  if (whole.verdict != Verdict::Cut || whole.edge.empty()) return cut;
  for (std::vector<Pt>& line : cut.edge) PutOnto(line, whole.edge, kOntoWhole);
  return cut;
}

}  // namespace kes::reach
