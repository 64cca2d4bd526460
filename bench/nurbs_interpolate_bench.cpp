// Interpolation through n fit points (the clamped cubic of chord-length parameters, without and
// with end tangents), and DXF import of a spline given by n fit points alone, which interpolates
// them with end tangents estimated from the points. The system is banded, so the
// time grows with n, not with n^3.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cad/KesNurbs.h"
#include "platform/cad/KesNurbsFit.h"
#include "platform/cad/cad.h"

namespace {

std::vector<AcGePoint3d> FitPoints(int n) {
  std::vector<AcGePoint3d> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) pts.emplace_back(i + 0.3 * std::sin(i * 1.7), 10 * std::sin(i * 0.013), 0.0);
  return pts;
}

void BM_InterpolateFitPoints(benchmark::State& state) {
  const std::vector<AcGePoint3d> pts = FitPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KesNurbs out;
    if (!KesNurbs::interpolate(pts, 3, out)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(out.ctrl.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InterpolateFitPoints)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_InterpolateFitPointsEndTangents(benchmark::State& state) {
  const std::vector<AcGePoint3d> pts = FitPoints(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KesNurbs out;
    if (!KesInterpolateCubic(pts, AcGeVector3d(), AcGeVector3d(), out)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(out.ctrl.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InterpolateFitPointsEndTangents)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfImportFitPointSpline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kes_nurbs_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".dxf"))
                               .string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n100\nAcDbSpline\n70\n8\n71\n3\n74\n" << n << "\n";
    char buf[96];
    for (const AcGePoint3d& p : FitPoints(n)) {
      std::snprintf(buf, sizeof buf, "11\n%.6f\n21\n%.6f\n31\n0\n", p.x, p.y);
      out << buf;
    }
    out << "0\nENDSEC\n0\nEOF\n";
  }
  for (auto _ : state) {
    AcDbDatabase db;
    if (db.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(db.handseed());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_DxfImportFitPointSpline)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
