// The side checks of a path against its drawn contour, as the path commands run them once per path:
// a closed contour of n elements about a circle (chords and arcs of the circle in turn, about
// 0.6 mm each) with its pass 0.2 outside it, checked for running on the part's side (the wire
// inside, so it does), and the lead-in from the centre to the pass checked for crossing the
// contour (it does).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/path/LeadInCrossing.h"

namespace {

using passclear::Piece;

constexpr double kPi = 3.14159265358979323846;

struct Shape {
  std::vector<Piece> contour, pass;
  double r = 0;
};

Shape MakeShape(int n, double d) {
  Shape s;
  s.r = n * 0.6 / (2 * kPi);
  const double step = 2 * kPi / n;
  for (int i = 0; i < n; ++i) {
    const double a0 = i * step, a1 = (i + 1) * step;
    if (i % 2 == 1) {
      s.contour.push_back(Piece::Arc(0, 0, s.r, a0, step));
    } else {
      s.contour.push_back(Piece::Line(s.r * std::cos(a0), s.r * std::sin(a0), s.r * std::cos(a1), s.r * std::sin(a1)));
    }
    const double R = s.r + d;
    s.pass.push_back(Piece::Line(R * std::cos(a0), R * std::sin(a0), R * std::cos(a1), R * std::sin(a1)));
  }
  return s;
}

void BM_PassOnPartSide(benchmark::State& state) {
  const Shape s = MakeShape(static_cast<int>(state.range(0)), 0.2);
  for (auto _ : state) {
    double x = 0, y = 0;
    benchmark::DoNotOptimize(passclear::PassOnPartSide(s.contour, true, -1, s.pass, x, y));
  }
}
BENCHMARK(BM_PassOnPartSide)->Arg(1000)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

void BM_LeadInCrossing(benchmark::State& state) {
  const Shape s = MakeShape(static_cast<int>(state.range(0)), 0.2);
  const std::vector<Piece> lead{Piece::Line(0, 0, s.r + 0.2, 0)};
  for (auto _ : state) {
    double x = 0, y = 0;
    benchmark::DoNotOptimize(passclear::LeadInCrossing(s.contour, true, -1, lead, x, y));
  }
}
BENCHMARK(BM_LeadInCrossing)->Arg(1000)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
