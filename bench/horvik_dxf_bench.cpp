// DXF import of the stand-alone program: generated drawings of 1 000 to 100 000 entities (lines,
// arcs, circles and lightweight polylines on a grid of cells), read through the DXF library into
// entities and their undo snapshots, and the whole import that also enters them into the drawing
// (ten times the entities should cost about ten times the time); and the same cells drawn as one
// block placed by that many turned and scaled references; and LINEs that all coincide (duplicates
// of one line, as real drawings have them) against as many spread apart: the coinciding ones cost
// no more than a small share over the spread ones, and both grow no faster than n log n (the fitted
// growth is printed); and the undo of an import whose lines cross everywhere (a quarter of n
// squared crossings), which takes every crossing out of the intersection table again; and two
// nested arrays of n x n cells of an empty block, which place nothing but count each cell, so
// that the time stops growing where the cells pass the budget of placed entities; and the budget's
// stop beside n references kept: nested arrays that would place 8.1e9 lines are counted and left
// out before they place anything, so the import grows with the references kept (the fitted growth
// is printed), not with what the arrays would place. The import of a drawing as CAD programs write
// one (dxf_realistic.h) from its file, 50 000 and 200 000 entities, and of the file KES_BENCH_DXF
// names (for bench/dxf_peer_compare.py); and the undo and redo of an import, linear in its entities;
// and the guard's scan of a text before the library reads it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dxf_realistic.h"
#include "standalone/path/NcDxfGuard.h"
#include "standalone/path/NcDxfImporter.h"
#include "standalone/path/tests/ImportTestUtil.h"

namespace {

// One cell of 10 x 10 at (x, y): a line, an arc, a circle and a closed polyline of four vertices
// with one bulge, eight entities in all.
void AppendCell(std::string& s, double x, double y) {
  char buf[640];
  std::snprintf(buf, sizeof buf,
                "0\nLINE\n8\n0\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n"
                "0\nARC\n8\n0\n10\n%g\n20\n%g\n40\n2\n50\n0\n51\n90\n"
                "0\nCIRCLE\n8\n0\n10\n%g\n20\n%g\n40\n1\n"
                "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n%g\n20\n%g\n42\n0.5\n10\n%g\n20\n%g\n10\n%g\n20\n%g\n10\n%g\n20\n%g\n",
                x, y, x + 8, y, x + 5, y + 5, x + 2, y + 7, x + 5, y + 1, x + 8, y + 1, x + 8, y + 4, x + 5, y + 4);
  s += buf;
}

std::string MakeDrawing(int entities) {
  std::string s = "0\nSECTION\n2\nHEADER\n9\n$DIMLFAC\n40\n1.0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < entities / 8; ++i) AppendCell(s, (i % 100) * 10.0, (i / 100) * 10.0);
  return s + "0\nENDSEC\n0\nEOF\n";
}

// One cell as the block CELL, placed entities / 8 times, turned and scaled.
std::string MakeBlockDrawing(int entities) {
  std::string s = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nCELL\n70\n0\n10\n0\n20\n0\n3\nCELL\n";
  AppendCell(s, 0, 0);
  s += "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  char buf[160];
  for (int i = 0; i < entities / 8; ++i) {
    std::snprintf(buf, sizeof buf, "0\nINSERT\n8\n0\n2\nCELL\n10\n%g\n20\n%g\n41\n1.5\n42\n1.5\n50\n30\n",
                  (i % 100) * 20.0, (i / 100) * 20.0);
    s += buf;
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

// Reading and building the entities with their snapshots, from a drawing of plain entities or of
// block references (each placing the block's eight entities).
void BM_DxfRead(benchmark::State& state, std::string (*make)(int)) {
  const std::string text = make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CImportView view;
    CNcDxfImporter importer(nullptr, &view);
    importer.ReadText(text);
    benchmark::DoNotOptimize(view.db.GetLastId());
    importer.UndoScope().Discard();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_DxfRead, entities, MakeDrawing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfRead, block_references, MakeBlockDrawing)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The whole import: read, then the undo step applied to the drawing.
void BM_DxfImport(benchmark::State& state) {
  const std::string text = MakeDrawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CImportView view;
    {
      CNcDxfImporter importer(nullptr, &view);
      importer.ReadText(text);
    }
    benchmark::DoNotOptimize(view.db.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DxfImport)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The guard's scan of the text the import hands to the library (nothing to mend: nothing copied).
void BM_DxfGuard(benchmark::State& state) {
  const std::string text = MakeDrawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    NcDxfScan scan;
    std::string mended;
    benchmark::DoNotOptimize(NcDxfGuardMend(text, scan, mended));
    benchmark::DoNotOptimize(scan.marks.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DxfGuard)->Arg(200000)->Unit(benchmark::kMillisecond);

// The whole import of a drawing file, as the user starts it: read from disk, then the undo step.
void ImportFile(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    CImportView view;
    {
      CNcDxfImporter importer(nullptr, &view);
      if (!importer.ReadFile(path.c_str())) state.SkipWithError("the drawing cannot be read");
    }
    benchmark::DoNotOptimize(view.db.GetCount());
  }
}

// A drawing of n entities as CAD programs write one (dxf_realistic.h).
void BM_DxfImportRealistic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kes_horvik_dxf_bench_" + std::to_string(::getpid()) + ".dxf"))
                               .string();
  if (!kes_bench::WriteRealisticDxf(path, n)) return state.SkipWithError("the drawing cannot be written");
  ImportFile(state, path);
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DxfImportRealistic)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The drawing file named by KES_BENCH_DXF (bench/dxf_peer_compare.py sets it).
void BM_DxfImportFile(benchmark::State& state) {
  const char* path = std::getenv("KES_BENCH_DXF");
  if (path == nullptr) return state.SkipWithError("KES_BENCH_DXF names no drawing");
  ImportFile(state, path);
}
BENCHMARK(BM_DxfImportFile)->Unit(benchmark::kMillisecond);

// Undoing an import of n entities and redoing it: each grows as n (the fitted growth is printed).
void BM_DxfImportUndoRedo(benchmark::State& state) {
  const std::string text = MakeDrawing(static_cast<int>(state.range(0)));
  CImportView view;
  {
    CNcDxfImporter importer(nullptr, &view);
    importer.ReadText(text);
  }
  const int imported = view.db.GetCount();
  for (auto _ : state) {
    view.undo.Undo();
    view.undo.Redo();
  }
  if (view.db.GetCount() != imported) state.SkipWithError("the import did not come back whole");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfImportUndoRedo)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// n LINEs from (0, 0) to (10, 10), every one on the others.
std::string MakeCoincidingLines(int n) {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < n; ++i) s += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n10\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

// n LINEs of the same length, each in a cell of its own on a square grid.
std::string MakeSpreadLines(int n) {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  char buf[160];
  for (int i = 0; i < n; ++i) {
    const double x = (i % 200) * 20.0, y = (i / 200) * 20.0;
    std::snprintf(buf, sizeof buf, "0\nLINE\n8\n0\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", x, y, x + 10, y + 10);
    s += buf;
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

void BM_DxfImportLines(benchmark::State& state, std::string (*make)(int)) {
  const std::string text = make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CImportView view;
    {
      CNcDxfImporter importer(nullptr, &view);
      importer.ReadText(text);
    }
    benchmark::DoNotOptimize(view.db.GetIntersectTable().GetCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_DxfImportLines, coinciding, MakeCoincidingLines)
    ->RangeMultiplier(2)
    ->Range(3750, 30000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportLines, spread, MakeSpreadLines)
    ->RangeMultiplier(2)
    ->Range(3750, 30000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// n / 2 horizontal and n / 2 vertical LINEs, every one crossing every one of the other kind.
std::string MakeCrossingLines(int n) {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  char buf[160];
  for (int i = 0; i < n / 2; ++i) {
    std::snprintf(buf, sizeof buf, "0\nLINE\n8\n0\n10\n0\n20\n%d\n11\n%d\n21\n%d\n", i + 1, n, i + 1);
    s += buf;
    std::snprintf(buf, sizeof buf, "0\nLINE\n8\n0\n10\n%d\n20\n0\n11\n%d\n21\n%d\n", i + 1, i + 1, n);
    s += buf;
  }
  return s + "0\nENDSEC\n0\nEOF\n";
}

// Times the undo of the text's import (drawn first when asked).
void TimeUndoOfImport(benchmark::State& state, const std::string& text, bool drawn) {
  for (auto _ : state) {
    state.PauseTiming();
    CImportView view;
    {
      CNcDxfImporter importer(nullptr, &view);
      importer.ReadText(text);
    }
    if (drawn) view.db.RegenAll();
    state.ResumeTiming();
    view.undo.Undo();
    benchmark::DoNotOptimize(view.db.GetIntersectTable().GetCount());
    benchmark::DoNotOptimize(view.viewport.GetDisplayCount());
  }
}

void BM_DxfImportUndo(benchmark::State& state) {
  TimeUndoOfImport(state, MakeCrossingLines(static_cast<int>(state.range(0))), false);
  state.SetComplexityN(state.range(0) * state.range(0) / 4);
}
BENCHMARK(BM_DxfImportUndo)->Arg(200)->Arg(400)->Arg(800)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Undoing the import of n lines that were drawn: each line leaves the view's display list, a
// look-up per line (the time grows as n).
void BM_DxfImportUndoDrawn(benchmark::State& state) {
  TimeUndoOfImport(state, MakeSpreadLines(static_cast<int>(state.range(0))), true);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfImportUndoDrawn)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// An array of n x n references to an array of n x n references to an empty block.
std::string MakeNestedArraysOfNothing(int n) {
  auto insert = [n](const char* block) {
    return std::string("0\nINSERT\n8\n0\n2\n") + block + "\n10\n0\n20\n0\n70\n" + std::to_string(n) + "\n71\n" +
           std::to_string(n) + "\n44\n2\n45\n2\n";
  };
  return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nL0\n10\n0\n20\n0\n0\nENDBLK\n8\n0\n"
         "0\nBLOCK\n8\n0\n2\nL1\n10\n0\n20\n0\n" +
         insert("L0") + "0\nENDBLK\n8\n0\n0\nBLOCK\n8\n0\n2\nL2\n10\n0\n20\n0\n" + insert("L1") +
         "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + insert("L2") + "0\nENDSEC\n0\nEOF\n";
}

void BM_DxfImportNestedArraysOfNothing(benchmark::State& state) {
  const std::string text = MakeNestedArraysOfNothing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CImportView view;
    {
      CNcDxfImporter importer(nullptr, &view);
      importer.ReadText(text);
    }
    benchmark::DoNotOptimize(view.db.GetCount());
  }
}
BENCHMARK(BM_DxfImportNestedArraysOfNothing)->Arg(10)->Arg(32)->Arg(100)->Arg(316)->Unit(benchmark::kMillisecond);

// n references of a block of one line, then a reference to an array of 300 x 300 arrays of
// 300 x 300 of that block.
std::string MakeKeptBesideNestedArrays(int n) {
  std::string s = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
                  "0\nENDBLK\n8\n0\n0\nBLOCK\n8\n0\n2\nA1\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n70\n300\n71\n300\n"
                  "44\n2\n45\n2\n0\nENDBLK\n8\n0\n0\nBLOCK\n8\n0\n2\nA2\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nA1\n10\n0\n20\n0\n"
                  "70\n300\n71\n300\n44\n600\n45\n600\n0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  char buf[96];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "0\nINSERT\n8\n0\n2\nB\n10\n%d\n20\n%d\n", (i % 100) * 2, (i / 100) * 2);
    s += buf;
  }
  return s + "0\nINSERT\n8\n0\n2\nA2\n10\n0\n20\n-1000\n0\nENDSEC\n0\nEOF\n";
}

void BM_DxfImportBudgetStop(benchmark::State& state) {
  const std::string text = MakeKeptBesideNestedArrays(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CImportView view;
    {
      CNcDxfImporter importer(nullptr, &view);
      importer.ReadText(text);
    }
    if (view.db.GetCount() != state.range(0)) state.SkipWithError("the references kept were not placed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfImportBudgetStop)->RangeMultiplier(4)->Range(1000, 64000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The crafted drawings (fuzz seeds) whose references would place many entities: nested arrays
// (451 and 763 bytes) that would place 8.1e9 and 4e6, the same (766 bytes) placing 15 048 curves
// of which 6000 lie billions of units out (their intersections found by place), a fan-out of ten references a level nine
// levels deep (10^9), one five levels deep (10^5) and a binary tree 30 deep (2^30): each import
// ends within a few seconds, keeping what fits the budget (the entities placed are counted).
void BM_DxfImportCraftedNestedArrays(benchmark::State& state, const char* file) {
  std::ifstream in(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/dxf_import/" + file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) state.SkipWithError("the drawing cannot be read");
  for (auto _ : state) {
    CImportView view;
    {
      CNcDxfImporter importer(nullptr, &view);
      importer.ReadText(text);
    }
    benchmark::DoNotOptimize(view.db.GetCount());
    state.counters["placed"] = static_cast<double>(view.db.GetCount());
  }
}
BENCHMARK_CAPTURE(BM_DxfImportCraftedNestedArrays, bytes451, "horvik_nested_arrays_451.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportCraftedNestedArrays, bytes763, "horvik_nested_arrays_763.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportCraftedNestedArrays, bytes766_far, "horvik_nested_arrays_766.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportCraftedNestedArrays, fan_out_1e9, "fan_out.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportCraftedNestedArrays, fan_out_1e5, "horvik_fan_out_100000.dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportCraftedNestedArrays, binary_tree_30, "binary_tree.dxf")->Unit(benchmark::kMillisecond);

}  // namespace
