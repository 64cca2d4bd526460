// The check of a taper wire between its faces, as the taper commands and SENDPATH4AXIS run it once
// per path: a polygon of n chords about a circle (about 0.6 mm each), the wire outside at 0.1, its
// upper face 0.5 further out (the part grows by the lean towards the upper face); every piece
// leans evenly, so each eighth of the height is looked at once. With odd set, one node in a
// hundred is given twice (a piece of no length at both faces, which does not lean evenly), and
// that piece is looked at finely. With back set, the upper face lies 0.5 further in instead: the
// part draws back by more than the compensation, and its wall, moved, is worked out at each eighth
// of the height. With plain set, the wire runs without compensation on the contour at the lower face
// and on the part's wall at the upper one, held off the wall worn into the part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/path/TaperWireClearance.h"

namespace {

using passclear::Piece;
using passclear::WireNode;

constexpr double kPi = 3.14159265358979323846;
constexpr double kComp = 0.1, kLean = 0.5;

struct Shape {
  std::vector<Piece> contour;
  std::vector<std::vector<WireNode>> ways;
};

Shape MakeShape(int n, bool odd, bool back, bool plain) {
  Shape s;
  const double r = n * 0.6 / (2 * kPi), step = 2 * kPi / n;
  // The chords of the contour, and the pass's nodes at the corners' bisectors so that each face
  // keeps its offset from every chord.
  const double comp = plain ? 0.0 : kComp;
  const double lower = (r + comp / std::cos(step / 2));
  const double upper = (r + (comp + (back ? -kLean : kLean)) / std::cos(step / 2));
  s.ways.emplace_back();
  for (int i = 0; i <= n; ++i) {
    const double a = i * step, b = (i + 1) * step;
    if (i < n) s.contour.push_back(Piece::Line(r * std::cos(a), r * std::sin(a), r * std::cos(b), r * std::sin(b)));
    const WireNode node{lower * std::cos(a), lower * std::sin(a), upper * std::cos(a), upper * std::sin(a)};
    s.ways[0].push_back(node);
    if (odd && i % 100 == 50) s.ways[0].push_back(node);
  }
  return s;
}

void BM_CheckTaperWire(benchmark::State& state) {
  const bool plain = state.range(3) != 0;
  const Shape s = MakeShape(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0, plain);
  for (auto _ : state) {
    // Counter-clockwise, the wire outside: on the right.
    benchmark::DoNotOptimize(passclear::CheckTaperWire(s.contour, true, 1, 0.0, s.ways, plain ? 0.0 : kComp, 0.002));
  }
}
BENCHMARK(BM_CheckTaperWire)
    ->Args({1000, 0, 0, 0})
    ->Args({8000, 0, 0, 0})
    ->Args({64000, 0, 0, 0})
    ->Args({8000, 1, 0, 0})
    ->Args({1000, 0, 1, 0})
    ->Args({64000, 0, 1, 0})
    ->Args({8000, 0, 0, 1})
    ->Args({64000, 0, 0, 1})
    ->Args({64000, 0, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
