// Load and save of a .qyt process database of n records (1 000 to 100 000), each with three
// cuts, in the one-maker layout, the level search over its list and the opening of the database
// browser (load, choices present, both trees filled, the opener's process searched): ten times
// the records should take about ten times as long.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"
#include "plugin/procdb/makers/QytDatabase.h"

namespace {

struct BenchDatabase {
  // Skin 17 writes the editor's file; skin 50 the browser's, below the data folder.
  explicit BenchDatabase(int n, DWORD skin = 17) {
    g_pGlobalParam->m_dwOemSkin = skin;
    dir = std::filesystem::temp_directory_path() / ("kes_qyt_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "DataBase");
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    file = (dir / (skin == 50 ? "DataBase/database_hobrek.qyt" : "Brennic_Varsen.qyt")).string();
    CQytDatabase db;
    for (int i = 0; i < n; ++i) {
      tagQytRecord* r = new tagQytRecord;
      r->m_dwProcessNo = static_cast<DWORD>(i / 2 + 1);
      r->m_byLevel[2] = static_cast<BYTE>(i % 6);
      r->m_byLevel[3] = static_cast<BYTE>(i % 8);
      r->m_byLevel[4] = 2;
      r->m_byLevel[5] = static_cast<BYTE>(i % 3);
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

// The searches of the browser's level clicks: one level, two, all four, and the full match.
void BM_LevelSearch(benchmark::State& state) {
  BenchDatabase bench(static_cast<int>(state.range(0)), 50);
  CQytDatabase db;
  db.Load_File(bench.file);
  tagQytRecord key;
  key.m_byLevel[2] = 1;
  key.m_byLevel[3] = 3;
  key.m_byLevel[4] = 2;
  key.m_byLevel[5] = 0;
  for (auto _ : state) {
    for (int levels = 1; levels <= 4; ++levels) {
      CQytRecordList found;
      benchmark::DoNotOptimize(db.Filter_RecordsByLevels(found, key, levels, true));
    }
    CQytRecordList found;
    benchmark::DoNotOptimize(db.Find_MatchingRecords(found, key, true));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The browser opened and cancelled: load, choices present, both trees filled, the search.
void BM_BrowserOpen(benchmark::State& state) {
  BenchDatabase bench(static_cast<int>(state.range(0)), 50);
  kes::ui::TestDriver driver;
  for (auto _ : state) {
    CDlgDataBaseNew_XP dlg;
    BYTE choices[12] = {1, 3, 2, 0, 255, 255, 255, 255, 255, 255, 255, 255};
    CTrackParam cuts[7];
    dlg.SetParamIn(3, choices, cuts, 1);
    driver.OnDialog([](kes::ui::DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
    benchmark::DoNotOptimize(dlg.DoModal());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_LevelSearch)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOpen)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadQyt)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveQyt)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
