// File output of the stand-alone program: the ISO code program of many paths and the DXF export
// of a drawing of many paths, over 100 to 10 000 paths (ten times the paths should cost about ten
// times the time); the program of a plate whose top edge holds 10 to 1000 slots narrower than the
// wire's path, each closed across its mouth; and the look at one compensated closed path of 100 to
// 100 000 lines that comes before its program is written, alone and as a listed task checks it,
// and the look SENDCUTTASKNTIMES takes at a multi-pass path made from it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/horvik_nc_program.h"
#include "bench/horvik_polygon_path.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcDxfWriter.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTaskList.h"

namespace {

// A lead-in and a rounded square, side 8, at (x, y): four lines and four arcs.
CAcDbPath* MakeBenchPath(double x, double y) {
  auto* path = new CAcDbPath;
  CAcGePath2d& c = *path->GetGePath();
  auto line = [&](double x0, double y0, double x1, double y1) {
    auto* l = new CAcGeLine2d(CAcGePoint2d(x + x0, y + y0), CAcGePoint2d(x + x1, y + y1));
    if (c.AddCurve(l) < 0) delete l;
  };
  auto arc = [&](double x0, double y0, double cx, double cy, double x1, double y1) {
    auto* a = new CAcGeArc2d;
    a->SetFromStartCenterEnd(CAcGePoint2d(x + x0, y + y0), CAcGePoint2d(x + cx, y + cy), CAcGePoint2d(x + x1, y + y1), 0);
    if (c.AddCurve(a) < 0) delete a;
  };
  line(-2, 1, 0, 1);
  line(0, 1, 0, 7);
  arc(0, 7, 1, 7, 1, 8);
  line(1, 8, 7, 8);
  arc(7, 8, 7, 7, 8, 7);
  line(8, 7, 8, 1);
  arc(8, 1, 7, 1, 7, 0);
  line(7, 0, 1, 0);
  arc(1, 0, 1, 1, 0, 1);
  c.SetClosed(1);
  c.SetSide(1);
  c.SetOffset(5.0);
  return path;
}

struct BenchDrawing {
  CAcDbDatabase db;
  std::vector<CAcDbPath*> paths;
  explicit BenchDrawing(int n) {
    for (int i = 0; i < n; ++i) {
      CAcDbPath* p = MakeBenchPath((i % 100) * 12.0, (i / 100) * 12.0);
      p->m_nId = db.NewId();
      p->m_bRapidLink = i % 2;
      db.Add(p);
      paths.push_back(p);
    }
  }
};

void BM_NcProgram(benchmark::State& state) {
  BenchDrawing d(static_cast<int>(state.range(0)));
  CNcIsoTemplate iso;
  size_t bytes = 0;
  for (auto _ : state) bytes = WriteNcProgram(iso, d.paths);
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NcProgram)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_NcWriteFile(benchmark::State& state) {
  BenchDrawing d(static_cast<int>(state.range(0)));
  CNcIsoTemplate iso;
  const std::string file = "/tmp/horvik_bench_" + std::to_string(getpid()) + ".tsk";
  for (auto _ : state) {
    CNcNcWriter writer;
    writer.SetTemplate(&iso);
    for (CAcDbPath* p : d.paths) writer.m_listPaths.AddTail(p);
    benchmark::DoNotOptimize(writer.WriteFile(file.c_str()));
    writer.m_listPaths.RemoveAll();
  }
  std::remove(file.c_str());
  std::remove((file + ".bak").c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NcWriteFile)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_DxfExport(benchmark::State& state) {
  BenchDrawing d(static_cast<int>(state.range(0)));
  const std::string file = "/tmp/horvik_bench_" + std::to_string(getpid()) + ".dxf";
  for (auto _ : state) benchmark::DoNotOptimize(CNcDxfWriter::WriteDrawing(d.db, file.c_str()));
  std::remove(file.c_str());
  std::remove((file + ".bak").c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfExport)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// A plate 10 high, its top edge holding n slots 0.15 wide and 0.5 deep a millimetre apart,
// walked from its bottom edge's middle (the threading point 2 below it, or above it with the wire
// inside) round to `gap` short of it, cut on `side` at 0.1; closed or not.
void MakeSlottedPlate(CAcDbPath& path, int n, int side, double gap, bool closed) {
  CAcGePath2d& c = *path.GetGePath();
  const double w = n + 1.0;
  std::vector<CAcGePoint2d> pts{{w / 2, side == 2 ? -2.0 : 2.0}, {w / 2, 0}, {w, 0}, {w, 10}};
  for (int i = n; i >= 1; --i) {
    pts.emplace_back(i + 0.15, 10);
    pts.emplace_back(i + 0.15, 9.5);
    pts.emplace_back(i, 9.5);
    pts.emplace_back(i, 10);
  }
  pts.emplace_back(0, 10);
  pts.emplace_back(0, 0);
  pts.emplace_back(w / 2 - gap, 0);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    auto* line = new CAcGeLine2d(pts[i], pts[i + 1]);
    if (c.AddCurve(line) < 0) delete line;
  }
  c.SetClosed(closed ? TRUE : FALSE);
  c.SetSide(side);
  c.SetOffset(100.0);
}

// The plate entered from below its bottom edge's middle, cut outside at 0.1 on the right: the
// program closes each slot across its mouth.
void MakeSlottedPath(CAcDbPath& path, int n) { MakeSlottedPlate(path, n, 2, 0, true); }

void BM_NcProgramOfASlottedPlate(benchmark::State& state) {
  CAcDbPath path;
  MakeSlottedPath(path, static_cast<int>(state.range(0)));
  CNcIsoTemplate iso;
  size_t bytes = 0;
  for (auto _ : state) bytes = WriteNcProgram(iso, {&path});
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NcProgramOfASlottedPlate)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMillisecond);

// The look at the same plate that comes before its program is written.
void BM_SlottedPlateClearance(benchmark::State& state) {
  CAcDbPath path;
  MakeSlottedPath(path, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double d = 0;
    const passclear::Finding f = NcCheckPathClearance(path, d);
    if (f.fault != passclear::Fault::None) state.SkipWithError("the plate was refused");
    benchmark::DoNotOptimize(f);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlottedPlateClearance)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMillisecond);

// The same plate as an open chain, the path not made closed: walked round to 0.05 short of its
// start, cut inside on the left at 0.1 (both ends of the wire's path cut back beside the chain's
// other end) or outside on the right (the ends keep the compensation, and the room about them is
// looked for), threaded on that side.
void MakeOpenSlottedPath(CAcDbPath& path, int n, int side) { MakeSlottedPlate(path, n, side, 0.05, false); }

void BM_OpenChainClearance(benchmark::State& state) {
  CAcDbPath path;
  MakeOpenSlottedPath(path, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    double d = 0;
    benchmark::DoNotOptimize(NcCheckPathClearance(path, d));
  }
}
BENCHMARK(BM_OpenChainClearance)
    ->ArgsProduct({{10, 100, 1000}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

// The same plate as an open chain entered halfway down its last slot's right wall, the wire inside
// the slot on the right (threaded above its mouth), walked down it and round the plate to its top
// right corner: the wire cannot be down the slot, whose walls' offsets part for good at its floor;
// its path comes up the left wall's offset from beside the entry.
void MakeSlotEnteredPath(CAcDbPath& path, int n) {
  CAcGePath2d& c = *path.GetGePath();
  const double w = n + 1.0, x = n + 0.15;
  std::vector<CAcGePoint2d> pts{{n + 0.075, 11}, {x, 9.75}, {x, 9.5}, {static_cast<double>(n), 9.5},
                                {static_cast<double>(n), 10}};
  for (int i = n - 1; i >= 1; --i) {
    pts.emplace_back(i + 0.15, 10);
    pts.emplace_back(i + 0.15, 9.5);
    pts.emplace_back(i, 9.5);
    pts.emplace_back(i, 10);
  }
  for (const CAcGePoint2d& p : {CAcGePoint2d(0, 10), CAcGePoint2d(0, 0), CAcGePoint2d(w, 0), CAcGePoint2d(w, 10)})
    pts.push_back(p);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    auto* line = new CAcGeLine2d(pts[i], pts[i + 1]);
    if (c.AddCurve(line) < 0) delete line;
  }
  c.SetClosed(FALSE);
  c.SetSide(2);
  c.SetOffset(100.0);
}

void BM_SlotEnteredOpenChainClearance(benchmark::State& state) {
  CAcDbPath path;
  MakeSlotEnteredPath(path, static_cast<int>(state.range(0)));
  bool refused = false;
  for (auto _ : state) {
    double d = 0;
    refused = NcCheckPathClearance(path, d).fault != passclear::Fault::None;
  }
  state.counters["refused"] = refused ? 1 : 0;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlotEnteredOpenChainClearance)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ClosedPathClearance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  MakePolygonPath(path, n);
  path.GetGePath()->SetSide(2);
  path.GetGePath()->SetOffset(100.0);
  for (auto _ : state) {
    double d = 0;
    benchmark::DoNotOptimize(NcCheckPathClearance(path, d));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ClosedPathClearance)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The same path as a listed task checks it before writing: its clearance, its lead-in and the
// features its wire bridges, all on one compensated copy of it.
void BM_ListedPathClearance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath path;
  MakePolygonPath(path, n);
  path.GetGePath()->SetSide(2);
  path.GetGePath()->SetOffset(100.0);
  CNcTaskList list;
  list.m_listPaths.AddTail(&path);
  for (auto _ : state) benchmark::DoNotOptimize(NcCheckListedClearance(list));
  state.SetComplexityN(n);
}
BENCHMARK(BM_ListedPathClearance)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Two passes outside the same path (wire offset 0.1, the first 0.05 farther), looked at as
// SENDCUTTASKNTIMES looks at them before writing: the passes against the source's contour, the
// lead-in and the features the wire bridges.
void BM_MultiPassPathClearance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CAcDbPath source;
  MakePolygonPath(source, n);
  source.GetGePath()->SetSide(2);
  source.GetGePath()->SetOffset(100.0);
  CAcDbPathNTimes multi;
  multi.SetSource(&source);
  source.GetGePath()->GetStartPoint(multi.m_ptStart);
  multi.m_ptEnd = multi.m_ptStart;
  CNcSettings settings;
  settings.m_GY_nTimes = 1;
  settings.m_GY_nOffsetType = 2;
  settings.m_GY_doOffset = 0.1;
  settings.m_GY_doTaiJie = 0;
  settings.m_GY_oTrackParam[0].m_doOffset = 0.05;
  settings.m_GY_oTrackParam[1].m_doOffset = 0.0;
  CNcPassTrackBuilder builder(settings);
  builder.SetPath(&multi);
  if (builder.Build() != 1) state.SkipWithError("no passes");
  const std::vector<CAcDbPathNTimes*> paths{&multi};
  for (auto _ : state)
    benchmark::DoNotOptimize(NcCheckMultiPassPaths(paths, [](CAcDbPathNTimes&) { return nullptr; }));
  state.SetComplexityN(n);
}
BENCHMARK(BM_MultiPassPathClearance)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
