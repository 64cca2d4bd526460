// A plane pass written to the task file with time-wait points on the way: n records of a zigzag
// of 0.5 mm lines and a wait at every tenth vertex (the clearing waits put one at every sharp
// corner), each recorded where a record reaches it.
#include <benchmark/benchmark.h>

#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/taskio/TrackWriters.h"
#include "plugin/taskio/TskStep.h"

namespace {

void BM_WriteTskLineWithWaits(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbTrack track;
  CAcDbPath path;
  for (int i = 0; i <= n; ++i) {
    const AcGePoint2d p(0.4 * i, (i % 2) * 0.3);
    track.m_oPolyline.addVertexAt(static_cast<unsigned>(i), p, 0.0, -1.0, -1.0);
    if (i % 10 == 5) {
      path.m_arTimeWaitX.Add(p.x);
      path.m_arTimeWaitY.Add(p.y);
      path.m_arTimeWaitValue.Add(100);
    }
  }
  for (auto _ : state) {
    ResetTskStepPointer();
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    int segment = 0, count = 0;
    WriteTskLine(track, ar, segment, count, 0.0, 0.0, FALSE, FALSE, FALSE, &path);
    ar.Close();
    benchmark::DoNotOptimize(count);
  }
  if (track.m_arrWaitPoint.GetSize() != path.m_arTimeWaitX.GetSize()) state.SkipWithError("waits were lost");
  state.counters["waits"] = static_cast<double>(track.m_arrWaitPoint.GetSize());
  state.SetComplexityN(n);
}
BENCHMARK(BM_WriteTskLineWithWaits)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
