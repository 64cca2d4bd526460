// One long wire path, as an imported contour of many small lines gives: its ISO code program, its
// repaint (the plain and the 3D display) and the numbered markers of a conic path. The members
// are reached in order, so ten times the members should cost about ten times the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/horvik_canvas.h"
#include "bench/horvik_nc_program.h"
#include "bench/horvik_polygon_path.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"

namespace {

// The polygon path, on the right of the contour at 5 mm.
void MakePath(CAcDbPath& path, int n) {
  MakePolygonPath(path, n);
  path.GetGePath()->SetSide(1);
  path.GetGePath()->SetOffset(5.0);
}

void BM_LongPathNcProgram(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  MakePath(path, n);
  CNcIsoTemplate iso;
  size_t bytes = 0;
  const std::vector<CAcDbPath*> paths{&path};
  for (auto _ : state) bytes = WriteNcProgram(iso, paths);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LongPathNcProgram)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LongPathDraw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  MakePath(path, n);
  CNcViewport vp;
  const double R = n / (2.0 * M_PI) + 3.0;
  BenchCanvas canvas(vp, R, -R, R, -R);
  for (auto _ : state) path.Draw(&vp);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LongPathDraw)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LongPathDrawGL(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  MakePath(path, n);
  std::vector<NcGLVertex> out;
  for (auto _ : state) {
    out.clear();
    path.DrawGL(0.0, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_LongPathDrawGL)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// The markers of a conic path without synchronisation points: one per member end and the start.
// The parameters are merged in one pass and the points found by a cursor over the members, so
// this one grows linearly.
void BM_ConicMarkers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  MakePath(path, n);
  CAcDbPathConic conic(path);
  std::vector<NcConicMarker> markers;
  for (auto _ : state) {
    conic.GetMarkers(markers);
    benchmark::DoNotOptimize(markers.data());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ConicMarkers)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
