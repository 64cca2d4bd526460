// Task output of multi-pass paths: the move records of tracks of 10^3 to 10^5 vertices (straight
// pieces and arcs cut into chords), written through the task-file writer into memory, and the
// builder's first steps over contours of many members. Ten times the vertices should cost about
// ten times the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcMultiPassTaskWriter.h"
#include "standalone/path/NcPassTrackBuilder.h"

namespace {

// A zigzag of n vertices, every other piece a small arc (bulge 0.3, about ten chords).
std::unique_ptr<CAcDbPathNTimes> MakeMultiPass(int n) {
  auto p = std::make_unique<CAcDbPathNTimes>();
  auto* t = new CNcTrack;
  for (int i = 0; i < n; ++i) t->AddVertex(i, i * 0.5, (i % 2) * 0.5, i % 2 ? 0.3 : 0.0);
  p->AddTrack(t);
  return p;
}

void BM_WriteTrackRecords(benchmark::State& state) {
  const auto path = MakeMultiPass(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    CNcMultiPassTaskWriter w;
    w.AddPath(path.get());
    CMemFile file(1 << 20);
    w.WriteTask(file);
    bytes = file.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["records"] = static_cast<double>((bytes - 128 - 512) / 20);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteTrackRecords)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// A lead-in and n members alternating lines and 200-degree arcs (each split in three).
std::unique_ptr<CAcDbPath> MakeContour(int n) {
  auto path = std::make_unique<CAcDbPath>();
  CAcGePath2d& c = *path->GetGePath();
  c.AddCurve(new CAcGeLine2d(CAcGePoint2d(-1, 0), CAcGePoint2d(0, 0)));
  CAcGePoint2d at(0, 0);
  for (int i = 0; i < n; ++i) {
    CAcGeCurve2d* m = nullptr;
    if (i % 2 == 0) {
      const CAcGePoint2d to(at.x + 2, at.y);
      m = new CAcGeLine2d(at, to);
      at = to;
    } else {
      auto* a = new CAcGeArc2d;
      const double e = 200.0 * M_PI / 180.0;
      const CAcGePoint2d centre(at.x + 1, at.y);
      const CAcGePoint2d to(centre.x + std::cos(M_PI - e), centre.y + std::sin(M_PI - e));
      a->SetFromStartCenterEnd(at, centre, to, 1);
      m = a;
      at = to;
    }
    if (c.AddCurve(m) < 0) delete m;
  }
  return path;
}

void BM_BuilderFirstSteps(benchmark::State& state) {
  const auto source = MakeContour(static_cast<int>(state.range(0)));
  CAcDbPathNTimes path;
  path.SetSource(source.get());
  CNcSettings settings;
  settings.m_GY_nTimes = 2;
  settings.m_GY_nOffsetType = 2;
  for (auto _ : state) {
    CNcPassTrackBuilder b(settings);
    b.SetPath(&path);
    benchmark::DoNotOptimize(b.Build());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuilderFirstSteps)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
