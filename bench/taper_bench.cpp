// The taper path command's build where users wait: a taper-angle path from a closed contour of n
// lines (derived contour, multi-lines cut at every curve end, node pairing, per-cut offsets of
// both faces, corners, track nodes and the passes of an outer shape with two cuts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/taper_bench_setup.h"

namespace {

// The taper-angle build of the path at the angle with the cuts' offsets, compensated outside.
// `tabOnce` gives it a tab part of that length cut once on its own (0: no tab part).
void RunTaperAngle(benchmark::State& state, CAcDbPath& path, double angle, std::initializer_list<double> offsets,
                   double tabOnce = 0.0) {
  for (auto _ : state) {
    CCmdCreatePath4Axis cmd;
    CAcDbPath4AxisEx* p = NewEntity(cmd, angle, offsets);
    p->m_GY_nOffsetType = 2;
    p->m_GY_bIsNeiKong = false;
    if (tabOnce > 0.0) {
      p->m_GY_doTaiJie = tabOnce;
      p->m_GY_bTaiJieIsOnTop = false;
      p->m_GY_bTaiJieOneTime = true;
      p->m_GY_doOffsetOfTaiJie = 0.0;
    }
    const bool ok = BuildByTaperAngle(cmd, path);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the build failed");
  }
  state.SetComplexityN(state.range(0));
}

void BM_TaperAngleBuild(benchmark::State& state) {
  CAcDbPath path;
  Polygon(path, static_cast<int>(state.range(0)));
  RunTaperAngle(state, path, 2.0, {0.02, 0.0});
}
BENCHMARK(BM_TaperAngleBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same build of a gear of n teeth: its arcs paired by angle, a fan at every corner where a flank
// meets an arc (at the roots and at the tips).
void BM_TaperAngleGearBuild(benchmark::State& state) {
  CAcDbPath path;
  Gear(path, static_cast<int>(state.range(0)));
  RunTaperAngle(state, path, 3.0, {0.1});
}
BENCHMARK(BM_TaperAngleGearBuild)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond)->Complexity();

// The check the gear's taper-angle path goes through before it is kept, once its passes are built
// (the gear of n teeth at the angle given in tenths of a degree, one cut at the compensation, built
// as the command builds it): the passes at the drawn level against the contour, and the wire
// between the faces against the part at every height. The path is kept: the check runs through
// all of it.
void BM_TaperAngleGearCheck(benchmark::State& state) {
  CAcDbPath path;
  Gear(path, static_cast<int>(state.range(0)));
  CCmdCreatePath4Axis cmd;
  CAcDbPath4AxisEx* p = NewEntity(cmd, static_cast<double>(state.range(1)) / 10, {0.0});
  p->m_GY_nOffsetType = 2;
  p->m_GY_bIsNeiKong = false;
  if (!BuildByTaperAngle(cmd, path)) state.SkipWithError("the build failed");
  // The contour the passes are checked against, kept as the command keeps it at the threading point.
  cmd.m_pPathBtm = &path;
  cmd.Keep_LeadInContour();
  cmd.m_pPathBtm = nullptr;
  std::vector<passclear::BridgedFeature> bridged;
  if (!cmd.CheckNewClearance(cmd.BuiltSide(), bridged)) state.SkipWithError("the path was refused");
  for (auto _ : state) benchmark::DoNotOptimize(cmd.CheckNewClearance(cmd.BuiltSide(), bridged));
}
BENCHMARK(BM_TaperAngleGearCheck)->Args({25, 30})->Args({25, -10})->Unit(benchmark::kMillisecond);

// The same gear with a tab part of 20 mm cut once on its own: the fans are stood clear on the
// whole chain at the one-cut offset as well as on the cut's.
void BM_TaperAngleGearBuildTabOnce(benchmark::State& state) {
  CAcDbPath path;
  Gear(path, static_cast<int>(state.range(0)));
  RunTaperAngle(state, path, 3.0, {0.1}, 20.0);
}
BENCHMARK(BM_TaperAngleGearBuildTabOnce)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond)->Complexity();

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
