// The mouths of a comb: a plate whose top edge holds n slots 4 deep, 0.15 wide (narrower than the
// wire's path at 0.1: the pass goes straight across each mouth) or 0.25 wide (the pass goes down
// each, turning its mouth's corners square), 1 apart, and the pass 0.1 outside it as the plain run
// makes it. Each run finds the mouths once and rounds the pass: across the narrow mouths, or round
// the corners of the wide ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/path/MouthRounding.h"

namespace {

using passclear::Piece;

constexpr double kD = 0.1;

struct Comb {
  std::vector<Piece> contour, pass;
};

// The points as lines, closed back to the first.
std::vector<Piece> Ring(const std::vector<std::pair<double, double>>& pts) {
  std::vector<Piece> out;
  out.reserve(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    out.push_back(Piece::Line(a.first, a.second, b.first, b.second));
  }
  return out;
}

Comb MakeComb(int n, double w) {
  const double top = 10, floor = 6, right = n + 1.0;
  std::vector<std::pair<double, double>> c{{0, 0}, {right, 0}, {right, top}};
  std::vector<std::pair<double, double>> p{{-kD, -kD}, {right + kD, -kD}, {right + kD, top + kD}};
  const bool enters = w > 2 * kD;
  for (int k = n; k >= 1; --k) {
    const double x = k;
    c.insert(c.end(), {{x + w, top}, {x + w, floor}, {x, floor}, {x, top}});
    if (enters) p.insert(p.end(), {{x + w - kD, top + kD}, {x + w - kD, floor + kD}, {x + kD, floor + kD}, {x + kD, top + kD}});
  }
  c.push_back({0, top});
  p.insert(p.end(), {{-kD, top + kD}});
  return {Ring(c), Ring(p)};
}

void BM_RoundCombMouths(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool wide = state.range(1) != 0;
  const Comb comb = MakeComb(n, wide ? 0.25 : 0.15);
  std::vector<passclear::RoundedPiece> out;
  for (auto _ : state) {
    const passclear::MouthFinder mouths(comb.contour, true, 1);
    const bool rounded = wide ? mouths.AnyFacingCorners(kD) && mouths.RoundFacingCorners(comb.pass, kD, out)
                              : mouths.Any(kD) && mouths.Round(comb.pass, kD, out);
    if (!rounded) state.SkipWithError("nothing rounded");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoundCombMouths)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
