// Spline to polyline on splines of n knot spans (smooth, a closed periodic ring whose knot vector
// runs past both ends of its curve, and a zigzag whose n corners are control points given three
// times), and text to curves on texts of n characters
// (every character's outline read and flattened), and the special curves' polylines: a spiral of
// 30 turns at 1 mm pitch, 30 turns of an involute of radius 10, and a spiral whose refinement
// reaches the bound of vertices and is refused; and the closest point of the zigzag to a point
// beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/aids/DlgEntText.h"
#include "plugin/aids/SpecialCurves.h"
#include "plugin/geometry/CurveFit.h"

namespace {

// A closed periodic cubic spline round a wavy ring of n control points, its first three repeated
// at its end, uniform knots.
AcDbSpline* Ring(int points) {
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots;
  for (int i = 0; i < points + 3; ++i) {
    const double a = 6.283185307179586 * (i % points) / points, r = (i % 2) ? 110.0 : 90.0;
    ctrl.append(AcGePoint3d(r * std::cos(a), r * std::sin(a), 0));
  }
  for (int k = 0; k < points + 7; ++k) knots.append(k);
  return new AcDbSpline(3, false, true, true, ctrl, knots, AcGeDoubleArray());
}

// A clamped cubic spline of n spans waving along x.
AcDbSpline* Wave(int spans) {
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots;
  for (int i = 0; i < spans + 3; ++i) ctrl.append(AcGePoint3d(i * 10.0, (i % 2) ? 15.0 : -15.0, 0));
  for (int k = 0; k < 4; ++k) knots.append(0.0);
  for (int k = 1; k < spans; ++k) knots.append(k);
  for (int k = 0; k < 4; ++k) knots.append(spans);
  return new AcDbSpline(3, false, false, false, ctrl, knots, AcGeDoubleArray());
}

// The conversion of one spline to a polyline, timed; items are the spline's spans or corners.
void TimeSplineToPline(benchmark::State& state, AcDbSpline* spline) {
  for (auto _ : state) {
    AcDbPolyline* pl = Trans_SplineToPline(spline);
    benchmark::DoNotOptimize(pl);
    delete pl;
  }
  delete spline;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SplineToPline(benchmark::State& state) { TimeSplineToPline(state, Wave(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_SplineToPline)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ClosedPeriodicSplineToPline(benchmark::State& state) {
  TimeSplineToPline(state, Ring(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ClosedPeriodicSplineToPline)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// A clamped cubic zigzag of n corners, each a control point given three times (uniform knots).
AcDbSpline* Zigzag(int corners) {
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots;
  for (int i = 0; i <= corners + 1; ++i)
    for (int k = 0; k < (i == 0 || i == corners + 1 ? 2 : 3); ++k)
      ctrl.append(AcGePoint3d(i * 10.0, (i % 2) ? 15.0 : -15.0, 0));
  for (int k = 0; k < 4; ++k) knots.append(0.0);
  for (int k = 1; k <= ctrl.length() - 4; ++k) knots.append(k);
  for (int k = 0; k < 4; ++k) knots.append(ctrl.length() - 3);
  return new AcDbSpline(3, false, false, false, ctrl, knots, AcGeDoubleArray());
}

void BM_SplineWithCornersToPline(benchmark::State& state) {
  TimeSplineToPline(state, Zigzag(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SplineWithCornersToPline)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// The closest point of the spline to a point beside it, as an entry pick asks every curve it may
// lie on: the zigzag of n corners, the point beside its middle.
void BM_SplineClosestPoint(benchmark::State& state) {
  const int corners = static_cast<int>(state.range(0));
  AcDbSpline* spline = Zigzag(corners);
  const AcGePoint3d beside(corners / 2 * 10.0 + 3, 2, 0);
  for (auto _ : state) {
    AcGePoint3d on;
    spline->getClosestPointTo(beside, on, false);
    benchmark::DoNotOptimize(on);
  }
  delete spline;
}
BENCHMARK(BM_SplineClosestPoint)->Arg(20)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_TextOutlines(benchmark::State& state) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CDlgEntText dlg(177);
  const std::string sample = "Wire EDM 线切割 ";  // 13 characters
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += sample;
  dlg.m_strText = text.c_str();
  for (auto _ : state) benchmark::DoNotOptimize(dlg.BuildSegments(&dc));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 13);
}
// 39 and 390 characters.
BENCHMARK(BM_TextOutlines)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

// The polyline of a special curve from t 0 to t2 with coefficient r; items are its vertices (the
// bound's, for a curve refused).
template <class Dialog>
void TimeSpecialCurve(benchmark::State& state, SpecialCurve kind, double t2, double r) {
  Dialog dlg(SpecialCurveRowOf(kind).idZh);
  dlg.m_doT1 = 0;
  dlg.m_doT2 = t2;
  dlg.m_doCoef[0] = r;
  size_t vertices = CDlgCmdDrawCurve::kMaxVertices;
  for (auto _ : state) {
    AcDbPolyline* pl = dlg.MakePolyline();
    if (pl != nullptr) vertices = pl->numVerts();
    delete pl;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * vertices));
}
void BM_SpiralOf30Turns(benchmark::State& state) {
  TimeSpecialCurve<CDlgCmdDrawArchimedes>(state, kArchimedes, 188.5, 0.15915494309189535);
}
void BM_InvoluteOf30Turns(benchmark::State& state) { TimeSpecialCurve<CDlgCmdDrawInvolute>(state, kInvolute, 188.5, 10); }
void BM_SpiralRefusedAtTheBound(benchmark::State& state) {
  TimeSpecialCurve<CDlgCmdDrawArchimedes>(state, kArchimedes, 6283185, 1);
}
BENCHMARK(BM_SpiralOf30Turns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoluteOf30Turns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpiralRefusedAtTheBound)->Unit(benchmark::kMillisecond);

}  // namespace
