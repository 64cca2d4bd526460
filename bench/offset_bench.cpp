// Cost of the contour offset (wire compensation) on closed outlines of mixed lines and arcs:
// random star-shaped outlines, gear-like outlines and combs with long bowed flanks of 100 to
// 300 000 elements, offset outward and inward with the track generator's settings (SetParam, then
// cross check on, window 4). Reports the time per element and fits the growth. Every case's
// result first goes through the geometric check of the offset tests (every element at the
// distance, no point nearer, neighbours joined; gears and combs within 1e-6); a failed check
// fails the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plugin/geometry/GeEntList.h"
#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/geometry/tests/ContourCheck.h"

namespace {
using offtest::kPi;

bool g_checkFailed = false;

std::vector<offtest::Vtx> Star(int n) { return offtest::StarOutline(n); }
std::vector<offtest::Vtx> Gear(int n) { return offtest::GearOutline(n); }
// n / 4 teeth at a 2 mm pitch round the full ring.
std::vector<offtest::Vtx> Comb(int n) {
  const int teeth = n / 4;
  return offtest::CombOutline(teeth, 2.0, teeth * 2.0 / (2 * kPi));
}

// The track generator's single-mode call.
void RunOffset(CGeEnt2dList& work, int side) {
  COffsetEx off(&work);
  off.SetParam(0.1, side, 0, 0);
  off.m_doThreshold_Delete = 0.0;
  off.m_bSmallArcAsCorner = 0;
  off.m_bCrossCheck = 1;
  off.m_nCross_CheckNum = 4;
  off.Offset();
}

// The result of one run against the shared geometric check; false (and the run marked failed)
// when it does not hold. Strict outlines are held to 1e-6; the others to the tests' tolerances
// (the random star has nearly tangent corners that the offset treats as touching within 0.0001).
bool CheckOnce(CGeEnt2dList& proto, int side, bool strict, benchmark::State& state) {
  CGeEnt2dList work;
  AppendEntClones(proto, work);
  RunOffset(work, side);
  offtest::CheckOptions o = offtest::Single(0.1);
  if (strict) {
    o.tol = 1e-6;
    o.joinTol = 1e-6;
  }
  const std::string fault = offtest::OffsetFault(proto, work, o);
  DeleteEntListAll(work);
  if (fault.empty()) return true;
  g_checkFailed = true;
  std::fprintf(stderr, "%d elements, side %d: %s\n", proto.GetCount(), side, fault.c_str());
  state.SkipWithError("the offset failed the geometric check");
  return false;
}

template <std::vector<offtest::Vtx> (*Shape)(int), int side, bool strict>
void BM_Offset(benchmark::State& state) {
  const int n = (int)state.range(0);
  CGeEnt2dList proto;
  offtest::BuildList(proto, Shape(n), true);
  if (!CheckOnce(proto, side, strict, state)) {
    DeleteEntListAll(proto);
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    CGeEnt2dList work;
    AppendEntClones(proto, work);
    state.ResumeTiming();
    RunOffset(work, side);
    benchmark::DoNotOptimize(work.GetCount());
    state.PauseTiming();
    DeleteEntListAll(work);
    state.ResumeTiming();
  }
  DeleteEntListAll(proto);
  state.SetComplexityN(n);
  state.counters["per_element"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000, 100000, 300000}) b->Arg(n);
  b->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);
}

}  // namespace

// Side +1 is outward (the outlines run counter-clockwise), -1 inward.
BENCHMARK_TEMPLATE(BM_Offset, Star, 1, false)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Star, -1, false)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Gear, 1, true)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Gear, -1, true)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Comb, 1, true)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_Offset, Comb, -1, true)->Apply(Sizes);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_checkFailed) std::fprintf(stderr, "offset_bench: a result failed the geometric check\n");
  return g_checkFailed ? 1 : 0;
}
