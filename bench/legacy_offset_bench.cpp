// The legacy builder's contour offset on closed contours of n elements (lines with every third
// element an arc, on a wavy circle so that corners turn both ways): copy, offset, join corners.
#include <benchmark/benchmark.h>

#include <cmath>

#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntContourOffset.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/EntPline2d.h"

namespace {

void MakeContour(int n, CEntList& out) {
  auto at = [n](int i) {
    const double a = 2 * M_PI * i / n, r = 50 + 3 * std::sin(7 * a);
    return CPoint2d(r * std::cos(a), r * std::sin(a));
  };
  for (int i = 0; i < n; ++i) {
    const CPoint2d p = at(i), q = at((i + 1) % n);
    if (i % 3 == 2) {
      auto* arc = new CEntArc2d(CEntArc2d::CalcArcCenter(p, q, 0.2), p, q);
      arc->m_doRadius = arc->GetMeanRadius();
      out.AddTail(arc);
    } else {
      out.AddTail(new CEntLine2d(p, q));
    }
  }
}

void BM_LegacyContourOffset(benchmark::State& state) {
  CEntList contour;
  MakeContour(static_cast<int>(state.range(0)), contour);
  for (auto _ : state) {
    CEntPline2d copy;
    copy.CopyFrom(contour);
    CEntContourOffset offset;
    offset.Init(0.2, 1, 160.0, true);
    offset.Process(&copy);
    benchmark::DoNotOptimize(copy.GetList()->GetCount());
    legacy::DeleteEntList(*copy.GetList());
  }
  legacy::DeleteEntList(contour);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LegacyContourOffset)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace
