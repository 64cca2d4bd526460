// ISO program import: a program of n moves (lines, and every fourth an arc back and forth),
// interpreted into a fresh drawing with every entity labelled and put on its layer; and n
// straight moves written one to a line or all on one line, which should cost about the same.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/aids/IsoImport.h"

namespace {

std::string WriteProgram(int n) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kes_iso_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".iso"))
                               .string();
  std::ofstream out(path);
  out << "%\nN0000 G92X0Y0\nN0001 G91\n";
  for (int i = 0; i < n; ++i) {
    if (i % 4 == 3) out << "N" << i + 2 << " G0" << (i % 8 == 3 ? 2 : 3) << "X2.000Y0I1.000J0\n";
    else out << "N" << i + 2 << " G01X1.000Y" << (i % 2 ? "0.500" : "-0.500") << "\n";
  }
  out << "M02\n";
  return path;
}

// n straight moves, one to a line or all on one line.
std::string WriteMoves(int n, bool oneLine) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kes_iso_bench_moves_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".iso"))
                               .string();
  std::ofstream out(path);
  out << "G92X0Y0\n";
  for (int i = 1; i <= n; ++i) out << "G01X" << i << "Y" << (i % 2) << (oneLine ? "" : "\n");
  out << "\nM02\n";
  return path;
}

// Imports the program into a fresh drawing per iteration; the drawing is made and dropped
// outside the timing.
void Import(benchmark::State& state, const std::string& path) {
  kes::ui::ScriptDriver driver;  // the echoed program goes to memory
  kes::ed::InitHost();           // the command line goes to the driver
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  for (auto _ : state) {
    state.PauseTiming();
    auto* db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    state.ResumeTiming();
    CCmdLoadIso cmd;
    cmd.LoadFile(path.c_str());
    state.PauseTiming();
    acdbHostApplicationServices()->setWorkingDatabase(before);
    delete db;
    state.ResumeTiming();
  }
  kes::ui::SetDriver(previous);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(path);
}

void BM_IsoImport(benchmark::State& state) { Import(state, WriteProgram(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_IsoImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_IsoImportMovePerLine(benchmark::State& state) {
  Import(state, WriteMoves(static_cast<int>(state.range(0)), false));
}
BENCHMARK(BM_IsoImportMovePerLine)->Arg(1000)->Arg(10000)->Arg(125000)->Unit(benchmark::kMillisecond);

void BM_IsoImportMovesOnOneLine(benchmark::State& state) {
  Import(state, WriteMoves(static_cast<int>(state.range(0)), true));
}
BENCHMARK(BM_IsoImportMovesOnOneLine)->Arg(1000)->Arg(10000)->Arg(125000)->Unit(benchmark::kMillisecond);

}  // namespace
