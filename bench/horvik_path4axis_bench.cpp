// The build of the stand-alone program's taper path command: a closed wire path of 10^2 to 10^4
// lines (or of lines and arcs, a gear, also as an inner hole) with a constant taper angle, three
// passes on the right (or, without compensation, one on the contour) with a boss or without one, from the contour to the
// finished tracks with their return move; the polygon also as an open chain without its last line. Ten times the lines should cost about ten times the time.
// The send's look at a built gear path: its faces, then the wire between them held to the part
// leaning as its walls do.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/horvik_polygon_path.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGePath2d.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTaperWireCheck.h"

namespace {

// The polygon without its last line: an open chain of n - 1 lines, whose passes are fitted to its
// two ends.
void MakeOpenPolygonPath(CAcDbPath& path, int n) {
  CAcGePath2d& c = *path.GetGePath();
  const double R = n / (2.0 * M_PI);
  CAcGePoint2d at(R + 2.0, 0.0);
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * M_PI * i / n;
    const CAcGePoint2d to(R * std::cos(a), R * std::sin(a));
    auto* line = new CAcGeLine2d(at, to);
    if (c.AddCurve(line) < 0) delete line;
    at = to;
  }
  c.SetClosed(FALSE);
}

// The constant taper the builds below use: 40 high at the angle, two passes 0.1 apart, the wire
// on offsetType's side, with the boss given.
void SetConstantTaper(CAcDbPath4AxisEx& p, double angle, int offsetType, double boss, bool inner) {
  p.m_zd_n4AxisType = 1;
  p.m_zd_doAngle = angle;
  p.m_zd_doh = 40.0;
  p.m_zd_doH1 = 300.0;
  p.m_zd_doH2 = 70.0;
  p.m_zd_doR1 = p.m_zd_doR2 = 15.5;
  p.m_GY_nTimes = 2;
  p.m_GY_nOffsetType = offsetType;
  p.m_GY_doOffset = 0.1;
  p.m_GY_doTaiJie = boss;
  p.m_GY_bIsNeiKong = inner ? 1 : 0;
}

// With a boss, or without one: then each pass runs round the whole contour. Either way each pass
// (and each of the boss's) is looked at for the loops and narrow mouths of its faces.
void Path4AxisBuild(benchmark::State& state, double boss, bool gear = false, double angle = 3.0, double tipBulge = 0.0,
                    int offsetType = 2, bool inner = false, bool open = false, double notch = 0.0) {
  CAcDbPath lower;
  if (gear)
    MakeGearPath(lower, static_cast<int>(state.range(0)), tipBulge, notch);
  else if (open)
    MakeOpenPolygonPath(lower, static_cast<int>(state.range(0)));
  else
    MakePolygonPath(lower, static_cast<int>(state.range(0)));
  int passes = 0;
  for (auto _ : state) {
    CNcCmdPath4Axis cmd(nullptr, nullptr);
    cmd.m_pPath = new CAcDbPath4AxisEx;
    CAcDbPath4AxisEx& p = *cmd.m_pPath;
    SetConstantTaper(p, angle, offsetType, boss, inner);
    cmd.m_pLower = &lower;
    if (cmd.Build(CAcGePoint2d(0.0, 0.0)) != NcTaperBuildError::kNone) state.SkipWithError("build failed");
    passes = p.GetPassCount();
    benchmark::DoNotOptimize(passes);
  }
  state.SetComplexityN(state.range(0));
}
void BM_Path4AxisBuild(benchmark::State& state) { Path4AxisBuild(state, 5.0); }
BENCHMARK(BM_Path4AxisBuild)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();
void BM_Path4AxisBuildNoBoss(benchmark::State& state) { Path4AxisBuild(state, 0.0); }
BENCHMARK(BM_Path4AxisBuildNoBoss)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();
void BM_Path4AxisBuildOpen(benchmark::State& state) { Path4AxisBuild(state, 0.0, false, 3.0, 0.0, 2, false, true); }
BENCHMARK(BM_Path4AxisBuildOpen)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();
// The gear's lines meet its arcs at every member's end: at each tip corner the wire follows the
// flank's wall and the tip arc's cone, the lower face running out past the corner and back round
// the arc's circle; each root corner's wires start off the root arc.
void BM_Path4AxisBuildGear(benchmark::State& state) { Path4AxisBuild(state, 5.0, true); }
// (A gear of many more members has tip arcs too flat to be drawn through three points.)
BENCHMARK(BM_Path4AxisBuildGear)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
// The gear with a notch 0.1 wide in every root arc, narrower than the wire's path at both faces
// and closed at the upper: the upper face goes across each notch, the lower one straight over its
// mouth from foot to foot. (Its members are n plus four a tooth.)
void BM_Path4AxisBuildNotchedGear(benchmark::State& state) { Path4AxisBuild(state, 5.0, true, 3.0, 0.0, 2, false, false, 0.1); }
BENCHMARK(BM_Path4AxisBuildNotchedGear)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
// The gear of small tip arcs shrinking towards the upper face: the flanks meet the tips at
// corners the taper moves in along the tip arcs, which the wire goes round, pivoting.
void BM_Path4AxisBuildShrinkingTips(benchmark::State& state) { Path4AxisBuild(state, 5.0, true, -3.0, 1.5); }
BENCHMARK(BM_Path4AxisBuildShrinkingTips)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
// The same two gears without compensation: one pass on the contour, its wire going round the tip
// corners (along the tip arcs' cones where they grow, pivots where they shrink) and into the root
// corners as well.
void BM_Path4AxisBuildGearPlain(benchmark::State& state) { Path4AxisBuild(state, 5.0, true, 3.0, 0.0, 0); }
BENCHMARK(BM_Path4AxisBuildGearPlain)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
void BM_Path4AxisBuildShrinkingTipsPlain(benchmark::State& state) { Path4AxisBuild(state, 5.0, true, -3.0, 1.5, 0); }
BENCHMARK(BM_Path4AxisBuildShrinkingTipsPlain)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// The gear as an inner hole without compensation, its part growing towards the upper face: the
// wire goes round the part's corners at the roots, whose faces fan over the root arcs.
void BM_Path4AxisBuildGearHolePlain(benchmark::State& state) { Path4AxisBuild(state, 5.0, true, -3.0, 0.0, 0, true); }
BENCHMARK(BM_Path4AxisBuildGearHolePlain)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
// The gear as an inner hole growing towards the upper face, compensated inside it and without
// compensation: the part's corners at the roots move in along the root arcs, which bend away from
// the part, and the wire pivots round each, the derived face running on along the moved flank to
// where it meets the moved root arc and back to over the corner.
void BM_Path4AxisBuildGearHoleGrowing(benchmark::State& state) { Path4AxisBuild(state, 5.0, true, 3.0, 0.0, 1, true); }
BENCHMARK(BM_Path4AxisBuildGearHoleGrowing)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();
void BM_Path4AxisBuildGearHoleGrowingPlain(benchmark::State& state) { Path4AxisBuild(state, 5.0, true, 3.0, 0.0, 0, true); }
BENCHMARK(BM_Path4AxisBuildGearHoleGrowingPlain)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The send's check of the gear's path as built (kept): the faces, then the wire between them at
// every eighth of the height against the part moved by the lean its walls show.
void BM_Path4AxisSendCheckGear(benchmark::State& state) {
  CAcDbPath lower;
  MakeGearPath(lower, static_cast<int>(state.range(0)), 0.0);
  CNcCmdPath4Axis cmd(nullptr, nullptr);
  cmd.m_pPath = new CAcDbPath4AxisEx;
  CAcDbPath4AxisEx& p = *cmd.m_pPath;
  SetConstantTaper(p, 3.0, 2, 0.0, false);
  cmd.m_pLower = &lower;
  if (cmd.Build(CAcGePoint2d(0.0, 0.0)) != NcTaperBuildError::kNone) state.SkipWithError("build failed");
  for (auto _ : state) {
    double d = 0;
    passclear::Finding f = NcCheckTaperClearance(p, d);
    if (f.fault == passclear::Fault::None) f = NcCheckTaperWire(p, d);
    if (f.fault != passclear::Fault::None) state.SkipWithError("the path was refused");
    benchmark::DoNotOptimize(f);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Path4AxisSendCheckGear)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// Two shapes of n corners each, one pass without offset: both contours split at every corner and
// paired piece by piece, then with eight sync points on each path instead (long pieces, each
// paired at all its vertices). Both should grow about ten times with ten times the corners.
void BM_Path4AxisTwoShapes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool sync = state.range(1) != 0;
  CAcDbPath lower, upper;
  MakePolygonPath(lower, n);
  MakePolygonPath(upper, n, 1.0);
  if (sync)
    for (CAcDbPath* path : {&lower, &upper})
      for (int k = 1; k <= 8; ++k) {
        CAcGePoint2d p;
        path->GetGePath()->GetAt(k * n / 9)->GetEndPoint(p);
        tagAcGePathRecord r{};
        p.PutImage(r.m_byData, kAcGeLivePointTypeWord);
        path->GetGePath()->AddRecord(r);
      }
  for (auto _ : state) {
    CNcCmdPath4Axis cmd(nullptr, nullptr);
    cmd.m_pPath = new CAcDbPath4AxisEx;
    CAcDbPath4AxisEx& p = *cmd.m_pPath;
    p.m_zd_n4AxisType = 0;
    p.m_zd_doh = 40.0;
    p.m_GY_nTimes = 0;
    p.m_GY_nOffsetType = 0;
    p.m_GY_doTaiJie = 0.0;
    cmd.m_pUpper = &upper;
    cmd.m_pLower = &lower;
    if (cmd.Build(CAcGePoint2d(0.0, 0.0)) != NcTaperBuildError::kNone) state.SkipWithError("build failed");
    benchmark::DoNotOptimize(p.GetPassCount());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_Path4AxisTwoShapes)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
