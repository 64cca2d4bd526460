// Load and save of a .qyt process database of n records (1 000 to 100 000), each with three
// cuts, in the one-maker layout: ten times the records should take about ten times as long.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/QytDatabase.h"

namespace {

struct BenchDatabase {
  explicit BenchDatabase(int n) {
    g_pGlobalParam->m_dwOemSkin = 17;
    dir = std::filesystem::temp_directory_path() / ("kes_qyt_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / "Brennic_Varsen.qyt").string();
    CQytDatabase db;
    for (int i = 0; i < n; ++i) {
      tagQytRecord* r = new tagQytRecord;
      r->m_dwProcessNo = static_cast<DWORD>(i / 2 + 1);
      r->m_byLevel[2] = static_cast<BYTE>(i % 8);
      r->m_byLevel[3] = static_cast<BYTE>(i % 10);
      r->Set_Date(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 0);
      tagQytStep step;
      for (int cut = 0; cut < 3; ++cut) {
        step.m_doOffset = 0.01 * (3 - cut);
        r->Add_Step(step);
      }
      db.Add_Record(r, i % 2 != 0);
    }
    db.Save_File(file);
  }
  ~BenchDatabase() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string file;
};

void BM_LoadQyt(benchmark::State& state) {
  BenchDatabase bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CQytDatabase* db = new CQytDatabase;
    benchmark::DoNotOptimize(db->Load_File(bench.file));
    state.PauseTiming();  // closing the database is not part of loading it
    delete db;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveQyt(benchmark::State& state) {
  BenchDatabase bench(static_cast<int>(state.range(0)));
  CQytDatabase db;
  db.Load_File(bench.file);
  for (auto _ : state) benchmark::DoNotOptimize(db.Save_File(bench.file));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadQyt)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveQyt)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
