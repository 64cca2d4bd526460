// 3B program import: a program of n lines (straight lines, and every fourth a half circle back and
// forth), read into a fresh drawing with every segment labelled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cad/cad.h"
#include "platform/cad/ed/ed.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "plugin/core/LangStrings.h"
#include "plugin/taskio/C3BLine.h"

namespace {

std::string WriteProgram(int n) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kes_3b_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".3B"))
                               .string();
  std::ofstream out(path);
  out << "Kestrova 3B\n";
  for (int i = 0; i < n; ++i) {
    // Labels count from 1 while i counts from 0. For i = 0 to 7 the endings are L4, L1, L4, NR1,
    // L4, L1, L4, SR3, so the two arc forms alternate.
    out << "N" << i + 1 << ": ";
    if (i % 4 == 3) out << (i % 8 == 3 ? "B1000 B0 B2000 GY NR1" : "B1000 B0 B2000 GY SR3") << "\n";
    else out << "B1000 B500 B1000 GX " << (i % 2 ? "L1" : "L4") << "\n";
  }
  out << "DD\n";
  // The stream's destructor flushes and closes the file on return, before the caller reads it.
  return path;
}

void BM_Load3B(benchmark::State& state) {
  const std::string path = WriteProgram(static_cast<int>(state.range(0)));
  g_pLangStrings->FillChinese();
  kes::ui::ScriptDriver driver;  // the echoed lines go to memory
  kes::ed::InitHost();
  // The driver is a local, so the previous one must be put back before this function returns.
  kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
  AcDbDatabase* before = acdbHostApplicationServices()->workingDatabase();
  for (auto _ : state) {
    // Creating and deleting the database stay outside the measured time.
    state.PauseTiming();
    auto* db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    state.ResumeTiming();
    {
      // The inner scope destroys the reader while the clock still runs and before its database is
      // deleted.
      C3BLine reader;
      reader.m_strFile = path.c_str();
      reader.Read3BFile();
    }
    state.PauseTiming();
    // Restored before the delete, so the host is not left pointing at a freed database.
    acdbHostApplicationServices()->setWorkingDatabase(before);
    delete db;
    state.ResumeTiming();
  }
  kes::ui::SetDriver(previous);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_Load3B)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
