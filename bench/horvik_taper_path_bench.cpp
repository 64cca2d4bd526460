// The stand-alone program's taper path: the 4-axis task file of two paths of two passes of n nodes
// each (pass headers, a lead-in record, the XYUV records) written into memory, and the path filed
// and loaded again through an archive. Ten times the nodes should cost about ten times the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcTaperTaskWriter.h"

namespace {

// A path over a circle of n nodes, the wire leaning outward by 1 over the height, two passes.
std::unique_ptr<CAcDbPath4AxisEx> MakePath(int n, double cx) {
  auto p = std::make_unique<CAcDbPath4AxisEx>();
  p->m_zd_doh = 40.0;
  const double R = n / (2.0 * M_PI);
  for (int pass = 0; pass < 2; ++pass) {
    auto* t = new CNcTrack4Axis;
    t->m_doH1 = p->m_zd_doH1;
    t->m_doH2 = p->m_zd_doH2;
    t->m_doh = p->m_zd_doh;
    t->m_doR1 = p->m_zd_doR1;
    t->m_doR2 = p->m_zd_doR2;
    const double r = R + 0.1 * pass;
    for (int i = 0; i <= n; ++i) {
      const double a = 2.0 * M_PI * (i % n) / n, c = std::cos(a), s = std::sin(a);
      t->AddNode(cx + (r + 1.0) * c, (r + 1.0) * s, cx + r * c, r * s);
      if (pass == 0) p->AddNode(new tagNcTaperPointPair{cx + (R + 1.0) * c, (R + 1.0) * s, cx + R * c, R * s});
    }
    p->AddPass(t);
  }
  p->m_ptLeadInLower = CAcGePoint2d(cx, 0.0);
  p->m_ptLeadInUpper = CAcGePoint2d(cx, 0.0);
  return p;
}

void BM_TaperTaskFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto a = MakePath(n, 0.0);
  auto b = MakePath(n, 3.0 * n);
  size_t bytes = 0;
  for (auto _ : state) {
    CNcTaperTaskWriter w;
    w.AddPath(a.get());
    w.AddPath(b.get());
    CMemFile file(1 << 20);
    w.WriteTask(file);
    bytes = file.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["records"] = static_cast<double>((bytes - 128 - 4 * 512) / 52);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TaperTaskFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_TaperPathFiling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto p = MakePath(n, 0.0);
  size_t bytes = 0;
  for (auto _ : state) {
    CMemFile file(1 << 20);
    {
      CArchive ar(&file, CArchive::store);
      p->Serialize(ar);
      ar.Close();
    }
    bytes = file.GetLength();
    file.SeekToBegin();
    CAcDbPath4AxisEx back;
    {
      CArchive ar(&file, CArchive::load);
      back.Serialize(ar);
      ar.Close();
    }
    benchmark::DoNotOptimize(back.GetPassCount());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TaperPathFiling)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
