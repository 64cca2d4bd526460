// The taper path command's build where users wait: a taper-angle path from a closed contour of n
// lines (derived contour, multi-lines cut at every curve end, node pairing, per-cut offsets of
// both faces, corners, track nodes and the passes of an outer shape with two cuts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <initializer_list>

#include "bench/taper_polygon.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

namespace {

// A new entity of the command: compensation 0.1 mm, no tab, height 20 mm, the angle, and the cut
// offsets (one cut per offset).
CAcDbPath4AxisEx* NewEntity(CCmdCreatePath4Axis& cmd, double angle, std::initializer_list<double> offsets) {
  cmd.m_pPath = new CAcDbPath4AxisEx;
  CAcDbPath4AxisEx* p = cmd.m_pPath;
  p->m_GY_nTimes = static_cast<int>(offsets.size()) - 1;
  int k = 0;
  for (double o : offsets) p->m_GY_oTrackParam[k++].m_doOffset = o;
  p->m_GY_doOffset = 0.1;
  p->m_GY_doTaiJie = 0.0;
  p->m_zd_doh = 20.0;
  p->m_zd_doAngle = angle;
  return p;
}

void BM_TaperAngleBuild(benchmark::State& state) {
  CAcDbPath path;
  Polygon(path, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCmdCreatePath4Axis cmd;
    CAcDbPath4AxisEx* p = NewEntity(cmd, 2.0, {0.02, 0.0});
    p->m_GY_nOffsetType = 2;
    p->m_GY_bIsNeiKong = false;
    cmd.GetParamFromPath();
    cmd.m_ptNewStart = AcGePoint2d(100.0, 0.0);
    const bool ok = cmd.Calc_ByTaperAngleContours(&path) && cmd.BuildTracks();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the build failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperAngleBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The drop-hole command's taper part: the countersink entry on an inner hole of n lines, one cut.
void BM_CountersinkBuild(benchmark::State& state) {
  CAcDbPath path;
  Polygon(path, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCmdCreatePath4Axis cmd;
    NewEntity(cmd, -2.0, {0.0})->m_zd_n4AxisType = 1;
    cmd.m_pPathBtm = &path;
    const bool ok = cmd.Create_Countersink(2.0, 20.0, true, false);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the build failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CountersinkBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
