// The clearance check alone: a closed contour of n elements about a circle (chords and arcs of the
// circle in turn, about 0.6 mm each) and its pass 0.2 outside it (the elements moved out, arcs of
// the compensation about every corner), made ready and checked as a generation run does once per
// pass, without and with the wire's side. The pass keeps its distance: the check finds nothing.
// Then the shapes whose cost must follow their pieces, not their extent: a 10 x 10 square with one
// vertex pulled out to x = 10^6 and its pass 0.1 outside; n lines of no length at one point checked
// against as many 0.2 beside it. And the look for mouths too narrow for the wire over a run's
// passes, and the contour's look for pieces touching each other.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "common/path/MouthRounding.h"
#include "common/path/PassClearance.h"

namespace {

using passclear::Piece;

constexpr double kPi = 3.14159265358979323846;

struct Shape {
  std::vector<Piece> contour, pass;
};

Shape MakeShape(int n, double d) {
  Shape s;
  const double r = n * 0.6 / (2 * kPi), step = 2 * kPi / n;
  auto at = [&](int i, double rad, double& x, double& y) { x = rad * std::cos(i * step), y = rad * std::sin(i * step); };
  // The outward normal's angle at the start and at the end of element i.
  auto normals = [&](int i, double& from, double& to) {
    if (i % 2 == 1) {
      from = i * step, to = (i + 1) * step;
    } else {
      from = to = (i + 0.5) * step;
    }
  };
  for (int i = 0; i < n; ++i) {
    double ax, ay, bx, by;
    at(i, r, ax, ay);
    at(i + 1, r, bx, by);
    if (i % 2 == 1) {
      s.contour.push_back(Piece::Arc(0, 0, r, i * step, step));
      s.pass.push_back(Piece::Arc(0, 0, r + d, i * step, step));
    } else {
      s.contour.push_back(Piece::Line(ax, ay, bx, by));
      const double a = (i + 0.5) * step, nx = d * std::cos(a), ny = d * std::sin(a);
      s.pass.push_back(Piece::Line(ax + nx, ay + ny, bx + nx, by + ny));
    }
    // The corner at the element's end turns from its normal to the next one's.
    double from, to, nextFrom, nextTo;
    normals(i, from, to);
    normals((i + 1) % n, nextFrom, nextTo);
    double sweep = std::remainder(nextFrom - to, 2 * kPi);
    if (sweep > 1e-12) s.pass.push_back(Piece::Arc(bx, by, d, to, sweep));
  }
  return s;
}

void BM_PassClearance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double d = 0.2;
  const Shape shape = MakeShape(n, d);
  passclear::ContourClearance clearance;
  for (auto _ : state) {
    clearance.Reset(shape.contour, d);
    const passclear::Finding f = clearance.Check(shape.pass, true, d, 0.001, false);
    if (f.fault != passclear::Fault::None) state.SkipWithError("the pass was refused");
    benchmark::DoNotOptimize(f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_PassClearance)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with the wire's side given (outside: right of the counter-clockwise contour), as both
// programs check their passes: approaches within the tolerance are looked at for a part narrower
// than the wire's path as well.
void BM_PassClearanceSided(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double d = 0.2;
  const Shape shape = MakeShape(n, d);
  passclear::ContourClearance clearance;
  for (auto _ : state) {
    clearance.Reset(shape.contour, d);
    const passclear::Finding f = clearance.Check(shape.pass, true, d, 0.001, false, 1);
    if (f.fault != passclear::Fault::None) state.SkipWithError("the pass was refused");
    benchmark::DoNotOptimize(f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PassClearanceSided)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same contour made ready once and checked twice with its crossings looked for, as a run
// checks its first and its last pass: the second look at the crossings costs nothing.
void BM_PassClearanceTwoPasses(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double d = 0.2;
  const Shape shape = MakeShape(n, d);
  passclear::ContourClearance clearance;
  for (auto _ : state) {
    clearance.Reset(shape.contour, d);
    for (int pass = 0; pass < 2; ++pass) {
      const passclear::Finding f = clearance.Check(shape.pass, true, d, 0.001, true);
      if (f.fault != passclear::Fault::None) state.SkipWithError("the pass was refused");
      benchmark::DoNotOptimize(f);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PassClearanceTwoPasses)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The touch look a run makes at its drawn contour before its passes are made: no two pieces of the
// contour above but neighbours within a micrometre of each other (its pieces' boxes, arcs' bulging
// either way, found in the order of the pieces' left ends).
void BM_KeepsApart(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double d = 0.2;
  const Shape shape = MakeShape(n, d);
  passclear::ContourClearance clearance;
  clearance.Borrow(shape.contour, d);
  for (auto _ : state) {
    const bool apart = clearance.KeepsApart(true, 0.001);
    if (!apart) state.SkipWithError("the contour was found touching itself");
    benchmark::DoNotOptimize(apart);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KeepsApart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The features the pass above leaves standing (none: it runs round the whole contour), and the
// same with six pieces of every fifty of the pass left out (a stretch of the contour it leaves
// standing there, sampled and measured); and with those gaps on the contour opened as a chain
// without its last piece (each stretch faces no wall within the wire's path across the circle,
// and is measured to the chain's ends as well); and with those six pieces handed apart as a part
// cut on its own at an allowance of 0.05 (they reach their stretches within it: nothing found).
void BM_BridgedFeatures(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool split = state.range(1) != 0, open = state.range(1) == 2, apart = state.range(1) == 3;
  const bool gaps = split && !apart;
  const double d = 0.2;
  Shape shape = MakeShape(n, d);
  if (open) shape.contour.pop_back();
  std::vector<Piece> standing;
  if (split) {
    std::vector<Piece> kept;
    for (size_t i = 0; i < shape.pass.size(); ++i)
      (i % 50 < 20 || i % 50 >= 26 ? kept : standing).push_back(shape.pass[i]);
    shape.pass.swap(kept);
  }
  if (!apart) standing.clear();
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<passclear::BridgedFeature> features =
        passclear::FindBridgedFeatures(shape.contour, !open, shape.pass, d, 1, 0.002, standing, apart ? d + 0.05 : 0.0);
    found = features.size();
    benchmark::DoNotOptimize(found);
  }
  if ((found == 0) == gaps) state.SkipWithError(gaps ? "the gaps were not found" : "a feature was found");
  state.counters["features"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BridgedFeatures)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 2})
    ->Args({1000, 3})
    ->Unit(benchmark::kMicrosecond);

// The mouths a run's seven passes may go across on the contour above (none), looked for as a
// generation run does: the corners found once, and with the second argument 1 the pairs of
// corners near enough for the largest compensation found once too; 0 looks for the pairs again
// at every pass.
void BM_MouthFinder(benchmark::State& state) {
  const Shape s = MakeShape(static_cast<int>(state.range(0)), 0.2);
  const double offsets[7] = {0.2, 0.1, 0.05, 0.03, 0.02, 0.01, 0.005};
  const double reach = state.range(1) ? offsets[0] : 0.0;
  for (auto _ : state) {
    const passclear::MouthFinder mouths(s.contour, true, 1, reach);
    int any = 0;
    for (double d : offsets) any += mouths.Any(d) ? 1 : 0;
    benchmark::DoNotOptimize(any);
  }
}

BENCHMARK(BM_MouthFinder)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

// The pass at d outside a convex counter-clockwise polygon: its edges moved out, arcs about its
// corners.
std::vector<Piece> PassOutside(const std::vector<std::pair<double, double>>& v, double d) {
  std::vector<Piece> pass;
  const size_t n = v.size();
  auto normal = [&](size_t i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % n];
    return std::atan2(-(b.first - a.first), b.second - a.second);
  };
  for (size_t i = 0; i < n; ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % n];
    const double t = normal(i), nx = d * std::cos(t), ny = d * std::sin(t);
    pass.push_back(Piece::Line(a.first + nx, a.second + ny, b.first + nx, b.second + ny));
    const double sweep = std::remainder(normal((i + 1) % n) - t, 2 * kPi);
    pass.push_back(Piece::Arc(b.first, b.second, d, t, sweep));
  }
  return pass;
}

void BM_PassClearanceFarVertex(benchmark::State& state) {
  const std::vector<std::pair<double, double>> v{{0, 0}, {10, 0}, {1e6, 5}, {10, 10}, {0, 10}};
  std::vector<Piece> contour;
  for (size_t i = 0; i < v.size(); ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % v.size()];
    contour.push_back(Piece::Line(a.first, a.second, b.first, b.second));
  }
  const double d = 0.1;
  const std::vector<Piece> pass = PassOutside(v, d);
  passclear::ContourClearance clearance;
  for (auto _ : state) {
    clearance.Reset(contour, d);
    const passclear::Finding f = clearance.Check(pass, true, d, 0.001, false);
    if (f.fault != passclear::Fault::None) state.SkipWithError("the pass was refused");
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_PassClearanceFarVertex)->Unit(benchmark::kMillisecond);

void BM_PassClearancePoints(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<Piece> contour(static_cast<size_t>(n), Piece::Line(0, 0, 0, 0));
  const std::vector<Piece> pass(static_cast<size_t>(n), Piece::Line(0.2, 0, 0.2, 0));
  const double d = 0.1;
  passclear::ContourClearance clearance;
  for (auto _ : state) {
    clearance.Reset(contour, d);
    const passclear::Finding f = clearance.Check(pass, false, d, 0.001, false);
    if (f.fault != passclear::Fault::None) state.SkipWithError("the pass was refused");
    benchmark::DoNotOptimize(f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PassClearancePoints)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
