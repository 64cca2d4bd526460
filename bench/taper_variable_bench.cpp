// The variable taper's nodes from the lower contour's multi-line of n chords (a circle of radius
// 100) with a sync point at every vertex but the ends, each with the angles before and after it
// (as the per-element angle command leaves them).
#include <benchmark/benchmark.h>

#include <cmath>

#include "plugin/taper/TaperVariable.h"

namespace {

void BM_VariableTaperNodes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double step = 2.0 * 3.14159265358979323846 / n;
  auto at = [&](int i) { return AcGePoint2d(100.0 * std::cos(i * step), 100.0 * std::sin(i * step)); };
  CAcDbPath path;
  path.m_doSynAngleStart = path.m_doSynAngleEnd = 2.0;
  for (int i = 1; i < n; ++i) {
    tagAcDbPathSynPoint rec;
    rec.m_nIndex = 1;
    rec.m_pt = AcGePoint3d(at(i).x, at(i).y, 0.0);
    rec.m_doValue40 = 2.0 + (i % 3);
    rec.m_doValue48 = 2.0 + ((i + 1) % 3);
    path.m_arSynPoint.Add(rec);
  }
  INT_PTR count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CHelperMLine2d contour;
    for (int i = 0; i <= n; ++i) contour.m_arrPoints.Add(at(i));
    state.ResumeTiming();
    CPath4AxisNodeList nodes;
    const bool ok = Calc_NodeVariableTaper(nodes, contour, path, 20.0);
    count = nodes.GetCount();
    state.PauseTiming();
    for (POSITION pos = nodes.GetHeadPosition(); pos;) delete nodes.GetNext(pos);
    state.ResumeTiming();
    if (!ok) state.SkipWithError("no nodes");
  }
  state.counters["nodes"] = static_cast<double>(count);
  state.SetComplexityN(n);
}
BENCHMARK(BM_VariableTaperNodes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
