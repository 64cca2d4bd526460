// The plain generation run (also over the contour left open) and the run with node lists on a closed 7-pass outer contour of n
// elements (lines and arcs in turn around a circle, segments about 0.6 mm long), with a 2 mm
// tab; the run with nodes also places a pause and three time-wait points, its excursion variant
// adds corner clearings, wire changes and grafts up to their slot limits, and the repair run
// recuts the middle third of the contour with a repair section of seven passes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<CAcDbPath> MakeBenchPath(int n, bool open = false) {
  auto path = std::make_unique<CAcDbPath>();
  const double r = n * 0.6 / (2 * kPi);
  auto pt = [&](int i) {
    double a = 2 * kPi * (i % n) / n;
    return AcGePoint3d(r * std::cos(a), r * std::sin(a), 0);
  };
  for (int i = 0; i < (open ? n - 1 : n); ++i) {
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

// Track generation over the bench contour of n elements, closed or left open.
void RunCalcTrack(benchmark::State& state, bool open) {
  const int n = static_cast<int>(state.range(0));
  auto path = MakeBenchPath(n, open);
  for (auto _ : state) {
    BOOL ok = path->Calc_Track();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("generation failed");
  }
  state.counters["tracks"] = static_cast<double>(path->m_listTrack.GetCount());
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_CalcTrack(benchmark::State& state) {
  RunCalcTrack(state, false);
  state.counters["per_element"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same run over the contour left open, its last element not drawn: each pass's ends are
// cut back to where the wire clears the chain.
void BM_CalcTrackOpenChain(benchmark::State& state) { RunCalcTrack(state, true); }

BENCHMARK(BM_CalcTrackOpenChain)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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

// Corner clearings at the arc-to-line corners of the inside cut (one per pass in turn, every
// shape kind, every tenth beside the track), wire changes on pass 0 and grafts of a two-line chain on the last pass,
// each up to its slot limit and each found again from its element at every run.
void AddExcursionNodes(CAcDbPath& path, int n) {
  int corners = 0;
  for (int k = 2; k < n && corners < CAcDbPath::kClearAngleSlots; k += 2, ++corners) {
    // Arc k - 1 ends where element k (a line) starts: a corner that every outer pass keeps.
    AcDbCurve* line = nullptr;
    CCurveHelper::GetCurveAt(path.m_listCurve, k, line);
    AcGePoint3d end;
    line->getStartPoint(end);
    CNode_ClearAngle* node = new CNode_ClearAngle();
    node->m_ptRef = end;
    node->m_ptNode = end;
    node->m_nPass = corners % 7;
    node->m_nType = 1 + corners % 7;
    node->m_bInTrack = corners % 10 == 9 ? 0 : 1;
    node->m_doL1 = node->m_doL2 = node->m_doR = 0.1;
    path.m_listClearAngle.AddTail(node);
  }
  path.m_nClearAngleCount = corners;
  for (int k = 0; k < CAcDbPath::kWireChangeSlots; ++k) {
    CNode_WireChange* node = new CNode_WireChange();
    node->m_ptNode.set(1e6, 1e6, 0);
    node->m_nPass = 0;
    node->m_nEntId = 10000 + 100 * (1 + 2 * (k * n / 2 / CAcDbPath::kWireChangeSlots));
    node->m_doParam = 0.5;
    node->m_doLegLength = 3.0;
    node->m_doHoleRadius = 1.0;
    node->m_doRingStep = 0.25;
    path.m_listWireChange.AddTail(node);
  }
  path.m_nWireChangeCount = CAcDbPath::kWireChangeSlots;
  for (int k = 0; k < CAcDbPath::kGraftSlots; ++k) {
    CNode_Graft* node = new CNode_Graft();
    node->m_ptNode.set(1e6, 1e6, 0);
    node->m_nPass = 6;
    node->m_nEntId = 10000 + 100 * (2 * (k * n / 2 / CAcDbPath::kGraftSlots));
    node->m_doParam = 0.5;
    node->m_bInTrack = k % 2;
    path.m_listGraft.AddTail(node);
    path.m_listGraftCurve[k].AddTail(new AcDbLine(AcGePoint3d(1e6, 1e6, 0), AcGePoint3d(1e6 + 2, 1e6, 0)));
    path.m_listGraftCurve[k].AddTail(new AcDbLine(AcGePoint3d(1e6 + 2, 1e6, 0), AcGePoint3d(1e6 + 2, 1e6 + 2, 0)));
    path.m_listGraftDir[k].AddTail(new bool(true));
    path.m_listGraftDir[k].AddTail(new bool(true));
  }
  path.m_nGraftCount = CAcDbPath::kGraftSlots;
}

void BM_CalcTrackWithExcursions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kes::ui::TestDriver driver;
  auto path = MakeBenchPath(n);
  // Cut inside, threaded inside: the contour's corners stay corners in every pass.
  path->m_GY_nOffsetType = 1;
  const double r = n * 0.6 / (2 * kPi);
  path->m_ptStart = AcGePoint3d(r - 3, 0, 0);
  path->SetPtEnd(AcGePoint3d(r - 3, 0, 0));
  AddNodes(*path, n);
  AddExcursionNodes(*path, n);
  RunWithNodes(state, *path, n);
  auto done = [](auto& list) {
    int d = 0;
    for (POSITION p = list.GetHeadPosition(); p;) d += list.GetNext(p)->m_bDone ? 1 : 0;
    return static_cast<double>(d);
  };
  state.counters["corners"] = done(path->m_listClearAngle);
  state.counters["wirechanges"] = done(path->m_listWireChange);
  state.counters["grafts"] = done(path->m_listGraft);
}

BENCHMARK(BM_CalcTrackWithExcursions)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
