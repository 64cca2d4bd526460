// DXF import of a drawing full of block references (a slot block inserted n times, turned and
// scaled, beside n lines), and the extents of every reference through its block transform.
// Opening (import and extents, as the host zooms to them) of the crafted drawings that place
// very many lines through references: arrays of arrays of n x n cells, fan-outs of ten n levels
// deep, chains of n blocks, and a spline of n control points. The time grows with what the file
// holds, not with what its references would place. A plate of n outlines with a title block of n
// lines on its sheet (paper space, left out), and n lines in either order of their groups. The
// export of the drawing of n references and n lines, written as it goes; the open and export of
// a 316 x 316 array on a layer of n characters (left out past the budget of bytes its copies add).
// The open of a drawing as CAD programs write one (dxf_realistic.h) and of the file KES_BENCH_DXF
// names (for bench/dxf_peer_compare.py); the reading of its groups alone in bytes per second,
// beside reading its bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dxf_realistic.h"
#include "platform/cad/DxfGroups.h"
#include "platform/cad/cad.h"
#include "platform/cad/tests/CraftedDrawings.h"

namespace {

std::string WriteDrawing(int n) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kes_dxf_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".dxf"))
          .string();
  std::ofstream out(path);
  out << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nSLOT\n70\n0\n10\n0\n20\n0\n"
         "0\nLINE\n8\n0\n10\n0\n20\n-2.5\n11\n10\n21\n-2.5\n"
         "0\nARC\n8\n0\n10\n10\n20\n0\n40\n2.5\n50\n270\n51\n90\n"
         "0\nLINE\n8\n0\n10\n10\n20\n2.5\n11\n0\n21\n2.5\n"
         "0\nARC\n8\n0\n10\n0\n20\n0\n40\n2.5\n50\n90\n51\n270\n"
         "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i) {
    out << "0\nINSERT\n8\n0\n2\nSLOT\n10\n" << (i % 100) * 20 << "\n20\n" << (i / 100) * 10 << "\n41\n1.5\n42\n1.5\n50\n"
        << (i % 360) << "\n";
    out << "0\nLINE\n8\n0\n10\n" << i << "\n20\n-5\n11\n" << i + 0.5 << "\n21\n-5\n";
  }
  out << "0\nENDSEC\n0\nEOF\n";
  return path;
}

void BM_DxfImportBlockReferences(benchmark::State& state) {
  const std::string path = WriteDrawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    AcDbDatabase db;
    if (db.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(db.handseed());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_DxfImportBlockReferences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BlockReferenceExtents(benchmark::State& state) {
  const std::string path = WriteDrawing(static_cast<int>(state.range(0)));
  AcDbDatabase db;
  if (db.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("import failed");
  std::filesystem::remove(path);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead);
  const std::vector<AcDbObjectId> ids = ms->kesEntities();
  ms->close();
  for (auto _ : state) {
    AcDbExtents all;
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbExtents one;
      if (e->getGeomExtents(one) == Acad::eOk) all.addExt(one);
      e->close();
    }
    benchmark::DoNotOptimize(all);
  }
}
BENCHMARK(BM_BlockReferenceExtents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reads the drawing file and measures model space, as the host does when it opens a drawing.
void OpenPath(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    AcDbDatabase db;
    if (db.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("import failed");
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead);
    AcDbExtents all;
    for (const AcDbObjectId& id : ms->kesEntities()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbExtents one;
      if (e->getGeomExtents(one) == Acad::eOk) all.addExt(one);
      e->close();
    }
    ms->close();
    benchmark::DoNotOptimize(all);
  }
}

std::string TempDrawingPath(const char* name) {
  return (std::filesystem::temp_directory_path() / ("kes_dxf_bench_" + std::string(name) + "_" + std::to_string(::getpid()) + ".dxf"))
      .string();
}

// The same for a drawing text, written to a file of its own first.
void Open(benchmark::State& state, const std::string& text, long long items) {
  const std::string path = TempDrawingPath("open");
  std::ofstream(path, std::ios::binary) << text;
  OpenPath(state, path);
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * items);
}

// Two nested arrays of n x n cells: 2 n^2 references made, n^4 lines they would place.
void BM_OpenNestedArrays(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Open(state, kes_crafted::NestedArrays(n, 2), 2LL * n * n);
}
BENCHMARK(BM_OpenNestedArrays)->Arg(10)->Arg(32)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);

// Ten references each, n levels deep: 10 n references in the file, 10^n lines they would place.
void BM_OpenFanOut(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Open(state, kes_crafted::FanOut(10, n), 10LL * n);
}
BENCHMARK(BM_OpenFanOut)->Arg(3)->Arg(5)->Arg(7)->Arg(9)->Arg(30)->Unit(benchmark::kMillisecond);

// A chain of n blocks of two references each to the one below (a binary tree n deep): 2 n
// references in the file, each checked for a loop of blocks.
void BM_OpenLongChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Open(state, kes_crafted::FanOut(2, n), 2LL * n);
}
BENCHMARK(BM_OpenLongChain)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A plate as CAD programs write one with its sheet: n closed lightweight polylines of 2-D
// vertices (owned by model space) and a title block of n lines on the layout (owned by the
// layout's block, flagged 67 = 1). Only the model is built.
std::string PlateWithSheet(int n) {
  std::string s =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
      "0\nBLOCK_RECORD\n5\n1F\n2\n*Model_Space\n0\nBLOCK_RECORD\n5\n1B\n2\n*Paper_Space\n"
      "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i) {
    const std::string x = kes_crafted::Num((i % 100) * 20), y = kes_crafted::Num((i / 100) * 20);
    s += "0\nLWPOLYLINE\n5\n" + std::to_string(1000 + i) + "\n330\n1F\n8\n0\n90\n4\n70\n1\n"
         "10\n" + x + "\n20\n" + y + "\n10\n" + x + "\n20\n" + y + ".5\n42\n0.4\n"
         "10\n" + x + ".5\n20\n" + y + ".5\n10\n" + x + ".5\n20\n" + y + "\n";
    s += "0\nLINE\n5\n" + std::to_string(1000 + n + i) + "\n330\n1B\n67\n1\n8\n0\n10\n" + kes_crafted::Num(i) +
         "\n20\n-5\n11\n" + kes_crafted::Num(i + 0.5) + "\n21\n-5\n";
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

void BM_OpenPlateWithSheet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Open(state, PlateWithSheet(n), 2LL * n);
}
BENCHMARK(BM_OpenPlateWithSheet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// n lines, their coordinate groups in the usual order 10 20 11 21 (0) or in the old one 10 11 20 21 (1).
void BM_OpenLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i) {
    const std::string a = kes_crafted::Num(i), b = kes_crafted::Num(i + 0.5);
    s += state.range(1) ? "0\nLINE\n8\n0\n10\n" + a + "\n11\n" + b + "\n20\n-5\n21\n-5\n"
                        : "0\nLINE\n8\n0\n10\n" + a + "\n20\n-5\n11\n" + b + "\n21\n-5\n";
  }
  Open(state, s + "0\nENDSEC\n0\nEOF\n", n);
}
BENCHMARK(BM_OpenLines)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// A drawing of n entities as CAD programs write one (dxf_realistic.h).
void BM_OpenRealistic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Open(state, kes_bench::RealisticDxf(n), n);
}
BENCHMARK(BM_OpenRealistic)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The drawing file named by KES_BENCH_DXF (bench/dxf_peer_compare.py sets it).
void BM_OpenFile(benchmark::State& state) {
  const char* path = std::getenv("KES_BENCH_DXF");
  if (path == nullptr) return state.SkipWithError("KES_BENCH_DXF names no drawing");
  OpenPath(state, path);
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

// The first stage of an open alone, the text's groups, in bytes per second; beside it the yardstick,
// reading the file's bytes (from the page cache) into memory.
void BM_ReadGroups(benchmark::State& state) {
  const std::string text = kes_bench::RealisticDxf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KesDxfGroupList groups;
    int line = 0;
    std::string why;
    if (!kesReadDxfGroups(text, groups, line, why)) state.SkipWithError(why.c_str());
    benchmark::DoNotOptimize(groups.groups.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadGroups)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ReadFileBytes(benchmark::State& state) {
  const std::string path = TempDrawingPath("bytes");
  std::ofstream(path, std::ios::binary) << kes_bench::RealisticDxf(static_cast<int>(state.range(0)));
  const auto size = static_cast<size_t>(std::filesystem::file_size(path));
  for (auto _ : state) {
    std::string bytes(size, '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr || std::fread(bytes.data(), 1, size, f) != size) state.SkipWithError("cannot read the drawing");
    if (f != nullptr) std::fclose(f);
    benchmark::DoNotOptimize(bytes.data());
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_ReadFileBytes)->Arg(200000)->Unit(benchmark::kMillisecond);

// A spline of n control points.
void BM_OpenSpline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Open(state, kes_crafted::Spline(n), n);
}
BENCHMARK(BM_OpenSpline)->Arg(10000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The export of the drawing of n references and n lines (bytes written per second).
void BM_DxfExport(benchmark::State& state) {
  const std::string path = WriteDrawing(static_cast<int>(state.range(0)));
  const std::string out = path + ".out.dxf";
  AcDbDatabase db;
  if (db.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("import failed");
  for (auto _ : state)
    if (db.dxfOut(out.c_str()) != Acad::eOk) state.SkipWithError("export failed");
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(std::filesystem::file_size(out)));
  std::filesystem::remove(path);
  std::filesystem::remove(out);
}
BENCHMARK(BM_DxfExport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A one-line block in a 316 x 316 array on a layer of n characters, opened and exported.
void BM_OpenAndExportLongLayerArray(benchmark::State& state) {
  const std::string layer(static_cast<size_t>(state.range(0)), 'L');
  const std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n"
                           "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n" +
                           layer + "\n2\nB\n10\n0\n20\n0\n70\n316\n71\n316\n44\n2\n45\n2\n0\nENDSEC\n0\nEOF\n";
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kes_dxf_bench_layer_" + std::to_string(::getpid()) + ".dxf"))
                               .string();
  std::ofstream(path, std::ios::binary) << text;
  const std::string out = path + ".out.dxf";
  for (auto _ : state) {
    AcDbDatabase db;
    if (db.dxfIn(path.c_str()) != Acad::eOk || db.dxfOut(out.c_str()) != Acad::eOk) state.SkipWithError("failed");
  }
  state.counters["written"] = static_cast<double>(std::filesystem::file_size(out));
  std::filesystem::remove(path);
  std::filesystem::remove(out);
}
BENCHMARK(BM_OpenAndExportLongLayerArray)->Arg(1)->Arg(100)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
