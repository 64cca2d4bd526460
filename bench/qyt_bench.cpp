// Load and save of a .qyt process database of n records (1 000 to 100 000), each with three
// cuts, in the one-maker layout, the expert editor's tree fill and query over it, the level search
// of the database browser and its opening (load, choices present, both trees filled, the opener's
// process searched): ten times
// the records should take about ten times as long.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/GlobalParam.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_Varsen.h"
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

// Both lists into two trees as the expert editor fills them: a root line per record, a line per cut.
void BM_VarsenTreeFill(benchmark::State& state) {
  BenchDatabase bench(static_cast<int>(state.range(0)));
  CQytDatabase db;
  db.Load_File(bench.file);
  CWnd parent;
  parent.CreateEx(0, nullptr, "bench", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
  for (auto _ : state) {
    CTreeCtrl tree;
    tree.Create(WS_CHILD, CRect(0, 0, 200, 200), &parent, 344);
    for (int user = 0; user < 2; ++user) {
      const CQytRecordList& list = db.List(user != 0);
      for (POSITION pos = list.GetHeadPosition(); pos;) {
        const tagQytRecord* r = list.GetNext(pos);
        HTREEITEM root = tree.InsertItem(Varsen_RecordSummary(*r));
        int i = 0;
        for (POSITION s = r->m_lstSteps.GetHeadPosition(); s; ++i)
          tree.InsertItem(Varsen_StepLine(i, *r->m_lstSteps.GetNext(s)), root);
      }
    }
    state.PauseTiming();  // destroying the tree is not part of filling it
    tree.DestroyWindow();
    state.ResumeTiming();
  }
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

void BM_VarsenQuery(benchmark::State& state) {
  BenchDatabase bench(static_cast<int>(state.range(0)));
  CQytDatabase db;
  db.Load_File(bench.file);
  tagQytQuery q;
  q.m_bIgnoreMaterial = false;
  q.m_nMaterial = 3;
  q.m_bIgnoreThickness = false;
  q.m_doThicknessMin = 0;
  q.m_doThicknessMax = 200;
  for (auto _ : state) {
    CQytRecordList found;
    benchmark::DoNotOptimize(db.Query_Records(found, q, false));
    benchmark::DoNotOptimize(found.GetCount());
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

BENCHMARK(BM_VarsenTreeFill)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VarsenQuery)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSearch)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOpen)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadQyt)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveQyt)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
