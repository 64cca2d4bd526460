// The plain generation run and the run with node lists on a closed 7-pass outer contour of n
// elements (lines and arcs in turn around a circle, segments about 0.6 mm long), with a 2 mm
// tab; the run with nodes also places a pause and three time-wait points, the repair run recuts
// the middle third of the contour with a repair section of seven passes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<CAcDbPath> MakeBenchPath(int n) {
  auto path = std::make_unique<CAcDbPath>();
  const double r = n * 0.6 / (2 * kPi);
  auto pt = [&](int i) {
    double a = 2 * kPi * (i % n) / n;
    return AcGePoint3d(r * std::cos(a), r * std::sin(a), 0);
  };
  for (int i = 0; i < n; ++i) {
    AcGePoint3d a = pt(i), b = pt(i + 1);
    if (i % 2 == 0) {
      path->AddCurve(new AcDbLine(a, b), true);
    } else {
      // An arc bulging outwards over the chord (bulge 0.2).
      double chord = a.distanceTo(b);
      double theta = 4 * std::atan(0.2);
      double rad = chord / (2 * std::sin(theta / 2));
      double h = rad * std::cos(theta / 2);
      double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
      AcGePoint3d c((a.x + b.x) / 2 + uy * h, (a.y + b.y) / 2 - ux * h, 0);
      double a1 = std::atan2(b.y - c.y, b.x - c.x), a2 = std::atan2(a.y - c.y, a.x - c.x);
      path->AddCurve(new AcDbArc(c, rad, a1, a2), false);
    }
  }
  path->m_GY_nTimes = 6;
  const double offsets[7] = {0.2, 0.1, 0.05, 0.03, 0.02, 0.01, 0.005};
  for (int i = 0; i < 7; ++i) path->TrackParam(i).m_doOffset = offsets[i];
  path->m_GY_nOffsetType = 2;
  path->m_GY_doOffset = 0.1;
  path->m_GY_doTaiJie = 2.0;
  path->m_GY_doOverCut = 0.0;
  path->m_ptStart = AcGePoint3d(r + 5, 0, 0);
  path->SetPtEnd(AcGePoint3d(r + 5, 0, 0));
  return path;
}

void BM_CalcTrack(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto path = MakeBenchPath(n);
  for (auto _ : state) {
    BOOL ok = path->Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("generation failed");
  }
  state.counters["tracks"] = static_cast<double>(path->m_listTrack.GetCount());
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_element"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CalcTrack)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Nodes on the middle of elements of pass 0 (the pause) and of the last pass (the waits), found
// again from their element and parameter at every run.
void AddNodes(CAcDbPath& path, int n) {
  CNode_Pause* pause = new CNode_Pause();
  pause->m_ptNode.set(1e6, 1e6, 0);
  pause->m_nPass = 0;
  pause->m_nEntId = 10000 + 100 * (n / 4);
  pause->m_doParam = 0.5;
  path.m_listPause.AddTail(pause);
  for (int k = 1; k <= 3; ++k) {
    CNode_TimeWait* wait = new CNode_TimeWait();
    wait->m_ptNode.set(1e6, 1e6, 0);
    wait->m_nPass = 6;
    wait->m_nEntId = 10000 + 100 * (k * n / 4);
    wait->m_doParam = 0.5;
    path.m_listTimeWait.AddTail(wait);
  }
  path.m_nTimeWaitCount = 3;
  path.m_bApplyPauseNodes = true;
}

// The run with node lists, timed; the track count and the time per element as counters.
void RunWithNodes(benchmark::State& state, CAcDbPath& path, int n) {
  for (auto _ : state) {
    BOOL ok = path.Calc_TrackWithNodes();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("generation failed");
  }
  state.counters["tracks"] = static_cast<double>(path.m_listTrack.GetCount());
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_element"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CalcTrackWithNodes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto path = MakeBenchPath(n);
  AddNodes(*path, n);
  RunWithNodes(state, *path, n);
  state.counters["waits"] = static_cast<double>(path->m_arTimeWaitX.GetSize());
}

BENCHMARK(BM_CalcTrackWithNodes)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One repair section over the middle third, recut in as many passes as the path cuts.
void AddRepaireNode(CAcDbPath& path, int n) {
  CNode_Repaire* node = new CNode_Repaire();
  node->m_nStartEntId = 10000 + 100 * (n / 3);
  node->m_doStartParam = 1.0;
  node->m_nEndEntId = 10000 + 100 * (2 * n / 3);
  node->m_doEndParam = 1.0;
  node->m_nLastPass = 6;
  const double offsets[7] = {0.15, 0.08, 0.04, 0.02, 0.01, 0.005, 0.003};
  for (int i = 0; i < 7; ++i) node->m_oTrackParam[i].m_doOffset = offsets[i];
  path.m_listRepaire.AddTail(node);
  path.m_nRepaireCount = 1;
}

void BM_CalcTrackWithRepaire(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto path = MakeBenchPath(n);
  AddRepaireNode(*path, n);
  RunWithNodes(state, *path, n);
}

BENCHMARK(BM_CalcTrackWithRepaire)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
