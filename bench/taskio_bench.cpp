// Task output of taper passes: the 52-byte records and the node refinement of a swinging guide,
// over passes of 1 000 to 100 000 nodes (ten times the nodes should cost about ten times the time).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/taskio/TrackWriters.h"
#include "plugin/taskio/TaperTaskWriter.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"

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

// The taper sender's whole task file: a taper path of n nodes and a plane path of n vertices,
// written to disk with its backup.
void BM_WriteTaperTaskFile(benchmark::State& state) {
  static const bool registered = (CAcDbPath::rxInit(), CAcDbPath4AxisEx::rxInit(), true);
  (void)registered;
  const int n = static_cast<int>(state.range(0));
  CAcDbPath4AxisEx taper;
  auto* pass = new CAcDbTrack4Axis;
  FillPass(*pass, n, 1);
  taper.m_listTrack.AddTail(pass);
  taper.m_ptStartLower.set(50.0, 0.0);
  taper.m_zd_doH1 = 400.0;
  taper.m_zd_doH2 = 50.0;
  taper.m_zd_doh = 30.0;
  taper.m_zd_doR1 = 20.0;
  taper.m_zd_doR2 = 5.0;
  CAcDbPath plane;
  plane.SetPtStart(AcGePoint3d(100.0, 0.0, 0.0));
  auto* track = new CAcDbTrack;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / n;
    track->m_oPolyline.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(100.0 + 20.0 * std::cos(a), 20.0 * std::sin(a)));
    track->m_arrEntId.Add(i);
  }
  plane.m_listTrack.AddTail(track);
  CEntityPtrArray paths;
  paths.Add(&taper);
  paths.Add(&plane);
  const std::string file = "/tmp/kes_taper_bench_" + std::to_string(::getpid()) + ".tsk";
  for (auto _ : state) benchmark::DoNotOptimize(WriteTaperTaskFile(file.c_str(), paths, TaperTaskOptions{}));
  std::remove(file.c_str());
  std::remove((file + ".bak").c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteTaperTaskFile)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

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
