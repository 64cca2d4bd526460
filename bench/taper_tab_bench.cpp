// The taper path command's build with a tab: the chain's last stretch, as long as the tab width,
// is split off point by point from its tail. A dense contour puts many points on that stretch.
#include <benchmark/benchmark.h>

#include "bench/taper_bench_setup.h"

namespace {

// An outer taper-angle path of one cut (compensation 0.1 mm, height 20 mm, 2 degrees) with a tab
// of the given width on the lower face: a 20 mm tab holds about n / 31 points of the polygon.
void Build(benchmark::State& state, double tab) {
  CAcDbPath path;
  Polygon(path, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCmdCreatePath4Axis cmd;
    CAcDbPath4AxisEx* p = NewEntity(cmd, 2.0, {0.0});
    p->m_GY_doTaiJie = tab;
    p->m_GY_bTaiJieIsOnTop = false;
    p->m_GY_nOffsetType = 2;
    p->m_GY_bIsNeiKong = false;
    const bool ok = BuildByTaperAngle(cmd, path);
    benchmark::DoNotOptimize(ok);
    if (!ok || cmd.m_oChainTaiJie.m_listPoint.IsEmpty() != (tab == 0.0)) state.SkipWithError("the build failed");
  }
  state.SetComplexityN(state.range(0));
}
void BM_TaperAngleBuildWithTab(benchmark::State& state) { Build(state, 20.0); }
BENCHMARK(BM_TaperAngleBuildWithTab)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
// The same build without a tab: what the rest of the build costs at these sizes.
void BM_TaperAngleBuildNoTab(benchmark::State& state) { Build(state, 0.0); }
BENCHMARK(BM_TaperAngleBuildNoTab)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
