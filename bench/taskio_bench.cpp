// Task output of taper passes: the 52-byte records and the node refinement of a swinging guide,
// over passes of 1 000 to 100 000 nodes (ten times the nodes should cost about ten times the time).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/taskio/TrackWriters.h"

namespace {

// A taper pass round a circle of radius 50 at the bottom and 45 at the top, so the wire leans
// inwards everywhere and swings through both axes once per turn.
void FillPass(CAcDbTrack4Axis& t, int n, int guideType) {
  t.DeleteNodes();
  t.m_doH1 = 400.0;
  t.m_doH2 = 50.0;
  t.m_doh = 30.0;
  t.m_doR1 = 20.0;
  t.m_doR2 = 5.0;
  t.m_nMachineType = guideType;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / n;
    CAcDbTrack4AxisNode* node = new CAcDbTrack4AxisNode;
    node->m_ptUpper.set(45.0 * std::cos(a), 45.0 * std::sin(a), 30.0);
    node->m_ptLower.set(50.0 * std::cos(a), 50.0 * std::sin(a), 0.0);
    t.m_listTrackPoint.AddTail(node);
  }
}

void BM_WriteTskLine4Axis(benchmark::State& state) {
  CAcDbTrack4Axis t;
  FillPass(t, static_cast<int>(state.range(0)), 1);
  for (auto _ : state) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    int count = 0;
    benchmark::DoNotOptimize(WriteTskLine(t, ar, count, 1.0, 2.0, FALSE));
    ar.Close();
    benchmark::DoNotOptimize(count);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteTskLine4Axis)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_Calc_NodeTaper(benchmark::State& state) {
  CAcDbTrack4Axis t;
  for (auto _ : state) {
    state.PauseTiming();
    FillPass(t, static_cast<int>(state.range(0)), 1);
    state.ResumeTiming();
    t.Calc_NodeTaper();
    benchmark::DoNotOptimize(t.m_listTrackPoint.GetCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Calc_NodeTaper)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace
