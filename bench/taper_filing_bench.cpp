// Drawing-file filing of a taper path: its contour nodes and two passes of as many nodes, written
// and read back, over paths of 10 000 to 1 000 000 nodes (ten times the nodes should cost at most
// about twelve times the time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {

// A frustum round a circle of radius 50 at the bottom and 45 at the top.
std::unique_ptr<CAcDbPath4AxisEx> MakePath(int n) {
  auto p = std::make_unique<CAcDbPath4AxisEx>();
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / n;
    auto* node = new CAcDbPath4AxisNode;
    node->m_ptUpper.set(45.0 * std::cos(a), 45.0 * std::sin(a));
    node->m_ptLower.set(50.0 * std::cos(a), 50.0 * std::sin(a));
    p->m_listNode.AddTail(node);
  }
  for (int k = 0; k < 2; ++k) {
    auto* t = new CAcDbTrack4Axis;
    t->m_doh = 30.0;
    for (int i = 0; i < n; ++i) {
      const double a = 2.0 * 3.14159265358979323846 * i / n;
      auto* node = new CAcDbTrack4AxisNode;
      node->m_ptUpper.set(45.1 * std::cos(a), 45.1 * std::sin(a), 30.0);
      node->m_ptLower.set(50.1 * std::cos(a), 50.1 * std::sin(a), 0.0);
      t->m_listTrackPoint.AddTail(node);
    }
    p->m_listTrack.AddTail(t);
  }
  return p;
}

void BM_TaperPathFileOut(benchmark::State& state) {
  const auto p = MakePath(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
    benchmark::DoNotOptimize(p->dwgOutFields(&out));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaperPathFileOut)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TaperPathFileIn(benchmark::State& state) {
  const auto p = MakePath(static_cast<int>(state.range(0)));
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  p->dwgOutFields(&out);
  KesTypedDwgFiler in(out.bytes(), AcDb::kCopyFiler, nullptr);
  for (auto _ : state) {
    CAcDbPath4AxisEx back;
    in.rewind();
    benchmark::DoNotOptimize(back.dwgInFields(&in));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaperPathFileIn)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
