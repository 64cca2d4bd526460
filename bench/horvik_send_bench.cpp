// What the send commands make the user wait for: a click that looks for the path under it in a
// drawing of n paths (SENDCUTTASK, the last path added), and the multi-pass task file written to
// disk as a send writes it (under a temporary name, the previous file kept as backup) for ten
// paths of n vertices each. Both should grow linearly with n.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "standalone/framework/tests/FakeCommandView.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcMultiPassTaskWriter.h"
#include "standalone/path/NcTrack.h"

namespace {

void BM_SendPick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CFakeView view;
  for (int i = 0; i < n; ++i) {
    auto* p = new CAcDbPath;
    const double y = 2.0 * i;
    p->GetGePath()->AddCurve(new CAcGeLine2d(CAcGePoint2d(0, y), CAcGePoint2d(1, y)));
    view.db.Add(p);
  }
  CNcCmdSendCutTask cmd(nullptr, &view);
  POINT pixel{};
  view.viewport.WorldToScreen(CAcGePoint2d(0.5, 2.0 * (n - 1)), pixel);
  for (auto _ : state) {
    cmd.OnLButtonDown(0, pixel.x, pixel.y);  // listed, then taken off again
    benchmark::DoNotOptimize(cmd.writer.GetCount());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SendPick)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void BM_SendMultiPassTaskFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<CAcDbPathNTimes>> paths;
  for (int k = 0; k < 10; ++k) {
    auto p = std::make_unique<CAcDbPathNTimes>();
    p->m_ptStart = CAcGePoint2d(k * 1000.0, 0);
    auto* t = new CNcTrack;
    for (int i = 0; i < n; ++i) t->AddVertex(i, k * 1000.0 + i * 0.5, (i % 2) * 0.5, 0.0);
    p->AddTrack(t);
    paths.push_back(std::move(p));
  }
  const std::string file = "/tmp/horvik_send_bench_" + std::to_string(getpid()) + ".tsk";
  for (auto _ : state) {
    CNcMultiPassTaskWriter writer;
    for (auto& p : paths) writer.AddPath(p.get());
    benchmark::DoNotOptimize(writer.WriteFile(file.c_str()));
  }
  std::remove(file.c_str());
  std::remove((file + ".bak").c_str());
  state.SetComplexityN(n);
}
BENCHMARK(BM_SendMultiPassTaskFile)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
