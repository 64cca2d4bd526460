// Drawing-file filing of the taper paths: the older one with its contour nodes and two passes of
// as many nodes, and the newer one with as many nodes and passes and a tenth as many contour and
// pass curves, written and read back, over paths of 10 000 to 1 000 000 nodes (ten times the nodes
// and curves should cost at most about twelve times the time).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"

namespace {

// Fills a path's nodes and two passes: a frustum round a circle of radius 50 at the bottom and 45 at the top.
template <class Path>
void FillNodesAndPasses(Path* p, int n) {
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
}

std::unique_ptr<CAcDbPath4AxisEx> MakePath(int n) {
  auto p = std::make_unique<CAcDbPath4AxisEx>();
  FillNodesAndPasses(p.get(), n);
  return p;
}

// The newer path: nodes and passes as above, and n / 10 lines in the contour (with their flags)
// and in the lower list of each of the two passes.
std::unique_ptr<CAcDbPath4AxisNew> MakeNewPath(int n) {
  auto p = std::make_unique<CAcDbPath4AxisNew>();
  FillNodesAndPasses(p.get(), n);
  const int curves = n / 10;
  for (int i = 0; i < curves; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / curves;
    const double b = 2.0 * 3.14159265358979323846 * (i + 1) / curves;
    const AcGePoint3d pa(50.0 * std::cos(a), 50.0 * std::sin(a), 0.0), pb(50.0 * std::cos(b), 50.0 * std::sin(b), 0.0);
    p->m_listCurve.AddTail(new AcDbLine(pa, pb));
    p->m_listCurveDir.AddTail(new bool(true));
    for (int k = 0; k < 2; ++k) {
      p->m_listPassLower[k].AddTail(new AcDbLine(pa, pb));
      p->m_listPassLowerDir[k].AddTail(new bool(true));
    }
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

void BM_NewTaperPathFileOut(benchmark::State& state) {
  const auto p = MakeNewPath(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
    benchmark::DoNotOptimize(p->dwgOutFields(&out));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NewTaperPathFileOut)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_NewTaperPathFileIn(benchmark::State& state) {
  CAcDbPath4AxisNew::rxInit();
  const auto p = MakeNewPath(static_cast<int>(state.range(0)));
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  p->dwgOutFields(&out);
  KesTypedDwgFiler in(out.bytes(), AcDb::kCopyFiler, nullptr);
  for (auto _ : state) {
    CAcDbPath4AxisNew back;
    in.rewind();
    benchmark::DoNotOptimize(back.dwgInFields(&in));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NewTaperPathFileIn)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
