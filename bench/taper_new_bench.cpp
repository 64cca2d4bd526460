// Regeneration of a newer taper path where users wait: a positive taper on a closed rounded
// rectangle whose lower side carries notches, about n elements in all (contour conversion, both
// taper offsets, node pairing, the three cuts' offset copies of both faces with their track
// polylines, the track nodes and the passes with their pause nodes).
#include <benchmark/benchmark.h>

#include <memory>

#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {

void BM_TaperNewRegenerate(benchmark::State& state) {
  const int teeth = static_cast<int>(state.range(0) - 6) / 5;
  std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewRoundedRectPath(teeth));
  for (auto _ : state) {
    const bool ok = path->Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the regeneration failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperNewRegenerate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
