// The taper path command's build where users wait: a taper-angle path from a closed contour of n
// lines (derived contour, multi-lines cut at every curve end, node pairing, per-cut offsets of
// both faces, corners, track nodes and the passes of an outer shape with two cuts).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/cad/AcDbLine.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

namespace {

// A closed, counter-clockwise regular polygon of n lines round the origin, radius 100.
void Polygon(CAcDbPath& path, int n) {
  const double step = 2.0 * 3.14159265358979323846 / n;
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d a(100.0 * std::cos(i * step), 100.0 * std::sin(i * step), 0.0);
    const AcGePoint3d b(100.0 * std::cos((i + 1) * step), 100.0 * std::sin((i + 1) * step), 0.0);
    path.AddCurve(new AcDbLine(a, b), true);
  }
  path.m_ptStart = path.m_ptEnd = AcGePoint3d(100.0, 0.0, 0.0);
}

void BM_TaperAngleBuild(benchmark::State& state) {
  CAcDbPath path;
  Polygon(path, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCmdCreatePath4Axis cmd;
    cmd.m_pPath = new CAcDbPath4AxisEx;
    CAcDbPath4AxisEx* p = cmd.m_pPath;
    p->m_GY_nTimes = 1;
    p->m_GY_oTrackParam[0].m_doOffset = 0.02;
    p->m_GY_oTrackParam[1].m_doOffset = 0.0;
    p->m_GY_nOffsetType = 2;
    p->m_GY_doOffset = 0.1;
    p->m_GY_doTaiJie = 0.0;
    p->m_GY_bIsNeiKong = false;
    p->m_zd_doh = 20.0;
    p->m_zd_doAngle = 2.0;
    cmd.GetParamFromPath();
    cmd.m_ptNewStart = AcGePoint2d(100.0, 0.0);
    const bool ok = cmd.Calc_ByTaperAngleContours(&path) && cmd.BuildTracks();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the build failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TaperAngleBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
