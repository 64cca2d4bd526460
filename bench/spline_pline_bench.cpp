// A picked spline made into the polyline of lines and arcs the path commands take, on the splines a
// drawing brings: a spline through fit points that folds back on itself (76 control points, from
// a drawing that took over a second), the spline of a fuzzer's timeout, an ordinary spline through
// fit points round a wave, a spline of control points with a rational span, and the spline of
// 20 000 control points of the DXF seeds. The counters give the polyline's vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/geometry/CurveFit.h"
#include "plugin/geometry/tests/SplineFromDrawing.h"

namespace {


std::string Seed(const char* folder, const char* name) {
  return std::string(KES_SOURCE_DIR) + "/fuzz/seeds/" + folder + "/" + name;
}

// Through 40 fit points on two turns of a sine wave.
std::unique_ptr<AcDbSpline> FitPointWave() {
  AcGePoint3dArray fit;
  for (int i = 0; i < 40; ++i) fit.append(AcGePoint3d(i * 2.5, 10 * std::sin(i * 0.3), 0));
  return std::make_unique<AcDbSpline>(fit, 4, 0.0);
}

// A clamped cubic of 24 control points on a wavy ring, every third weight 2.
std::unique_ptr<AcDbSpline> RationalControlPoints() {
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n, r = (i % 2) ? 60.0 : 45.0;
    ctrl.append(AcGePoint3d(r * std::cos(a), r * std::sin(a), 0));
    weights.append(i % 3 == 0 ? 2.0 : 1.0);
  }
  for (int k = 0; k < 4; ++k) knots.append(0.0);
  for (int k = 1; k < n - 3; ++k) knots.append(k);
  for (int k = 0; k < 4; ++k) knots.append(n - 3);
  return std::make_unique<AcDbSpline>(3, true, false, false, ctrl, knots, weights);
}

void TimeConversion(benchmark::State& state, std::unique_ptr<AcDbSpline> spline) {
  if (spline == nullptr) {
    state.SkipWithError("no spline");
    return;
  }
  unsigned verts = 0;
  for (auto _ : state) {
    AcDbPolyline* pl = Trans_SplineToPline(spline.get());
    benchmark::DoNotOptimize(pl);
    verts = pl != nullptr ? pl->numVerts() : 0;
    delete pl;
  }
  state.counters["vertices"] = verts;
  state.counters["control_points"] = spline->numControlPoints();
}

void BM_FoldingFitPointSpline(benchmark::State& state) {
  TimeConversion(state, splinefile::FirstSplineOf(Seed("spline_pline", "fit_points_folding_back.dxf")));
}
BENCHMARK(BM_FoldingFitPointSpline)->Unit(benchmark::kMillisecond);

void BM_FuzzTimeoutSpline(benchmark::State& state) {
  TimeConversion(state, splinefile::FirstSplineOf(Seed("spline_pline", "fit_points_folding_back_timeout.dxf")));
}
BENCHMARK(BM_FuzzTimeoutSpline)->Unit(benchmark::kMillisecond);

void BM_FitPointWaveSpline(benchmark::State& state) { TimeConversion(state, FitPointWave()); }
BENCHMARK(BM_FitPointWaveSpline)->Unit(benchmark::kMillisecond);

void BM_RationalControlPointSpline(benchmark::State& state) { TimeConversion(state, RationalControlPoints()); }
BENCHMARK(BM_RationalControlPointSpline)->Unit(benchmark::kMillisecond);

void BM_Spline20000(benchmark::State& state) {
  TimeConversion(state, splinefile::FirstSplineOf(Seed("dxf_import", "spline_20000.dxf")));
}
BENCHMARK(BM_Spline20000)->Unit(benchmark::kMillisecond);

}  // namespace
