// The multi-line of a taper contour cut at the path's own sync points, as the two-contour taper
// takes both of its contours: a closed polygon of n lines with a sync point at every element
// start but the first (one per element, as the per-element angle command leaves them).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/cad/AcDbLine.h"
#include "plugin/taper/TaperMLine.h"

namespace {

// The timed cut of the path into multi-lines at its sync points, which must give `pieces` pieces.
void CutAtSyncPoints(benchmark::State& state, CAcDbPath& path, INT_PTR pieces) {
  INT_PTR got = 0;
  for (auto _ : state) {
    CMLineList list;
    const bool ok = Trans_PathToMLine(list, &path);
    got = list.GetCount();
    for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
    if (!ok) state.SkipWithError("no multi-line");
  }
  if (got != pieces) state.SkipWithError("not cut at every sync point");
}

void BM_PathToMLineWithSyncPoints(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  const double step = 2.0 * 3.14159265358979323846 / n;
  auto at = [&](int i) { return AcGePoint3d(100.0 * std::cos(i * step), 100.0 * std::sin(i * step), 0.0); };
  for (int i = 0; i < n; ++i) {
    path.AddCurve(new AcDbLine(at(i), at(i + 1)), true);
    if (i == 0) continue;
    tagAcDbPathSynPoint rec;
    rec.m_nIndex = 1;
    rec.m_pt = at(i);
    path.m_arSynPoint.Add(rec);
  }
  CutAtSyncPoints(state, path, n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_PathToMLineWithSyncPoints)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The same cut on a contour of n short chords (half a circle) closed by three long lines, two of
// them diagonals across the grid: sync points at every chord's end and at the long lines' corners.
void BM_PathToMLineWithSyncPointsAndLongLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  const double step = 3.14159265358979323846 / n;
  auto at = [&](int i) { return AcGePoint3d(100.0 * std::cos(i * step), 100.0 * std::sin(i * step), 0.0); };
  auto sync = [&path](const AcGePoint3d& p) {
    tagAcDbPathSynPoint rec;
    rec.m_nIndex = 1;
    rec.m_pt = p;
    path.m_arSynPoint.Add(rec);
  };
  for (int i = 0; i < n; ++i) {
    path.AddCurve(new AcDbLine(at(i), at(i + 1)), true);
    sync(at(i + 1));
  }
  const AcGePoint3d corners[] = {at(n), AcGePoint3d(60, -100, 0), AcGePoint3d(-60, -100, 0), at(0)};
  for (int i = 0; i < 3; ++i) {
    path.AddCurve(new AcDbLine(corners[i], corners[i + 1]), true);
    if (i < 2) sync(corners[i + 1]);
  }
  CutAtSyncPoints(state, path, n + 3);
  state.SetComplexityN(n);
}
BENCHMARK(BM_PathToMLineWithSyncPointsAndLongLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
