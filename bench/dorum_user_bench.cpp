// The user-table editor of brennic_dx.mdb over a user table of 1 000 to 100 000 sets: an option
// click in the collapsed form (the key list filtered and the next groups narrowed) and the query
// that OK runs. Both walk the table once, so ten times the rows should cost about ten times the
// time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
struct BenchTexts : CTextProvider {
  CString Text(SharedText id) const override { return id == SharedText::DataFolder ? "B:\\D" : ""; }
};

// The editor with its query reachable from the benchmark.
struct BenchEditor : CDlgDataBaseEdit_Dorum_DBUser {
  using CDlgDataBaseEdit_Dorum_DBUser::CDlgDataBaseEdit_Dorum_DBUser;
  using CDlgDataBaseEdit_Dorum_DBUser::Query_ParamByKey;
};

// brennic_dx.mdb on drive B with n user sets whose keys run through the option combinations.
void MakeTable(int n) {
  static int made = -1;
  if (made == n) return;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kes_dorum_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "D");
  setenv("KESTROVA_DRIVE_B", root.c_str(), 1);
  const std::filesystem::path file = root / "D" / "brennic_dx.mdb";
  std::filesystem::copy_file(std::filesystem::path(KES_BINARY_DIR) / "testdata" / "procdb" / "brennic_dx.mdb", file,
                             std::filesystem::copy_options::overwrite_existing);
  CDatabase db;
  db.OpenEx("DSN=MS Access Database;DBQ=B:\\D\\brennic_dx.mdb;");
  db.ExecuteSQL("DELETE FROM [GY_USER]");
  db.ExecuteSQL("DELETE FROM [GY_FACT]");
  // wire i%3, fluid i/3%2, material i/6%5, thickness 1+i/30%11, cuts i/330%4, roughness i/1320%3
  const std::string sql =
      "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " + std::to_string(n - 1) +
      ") INSERT INTO [GY_USER] ([工艺号],[材料],[钼丝直径],[工件厚度],[加工次数],[第1刀BM0],[第2刀BM0],[类型]) "
      "SELECT i + 1, '铜', 0.18, 30, i / 330 % 4 + 1, 4161407, 4161407, CAST(((i % 3) << 24) | ((i / 3 % 2) << 20) | "
      "((i / 6 % 5) << 16) | ((1 + i / 30 % 11) << 8) | ((i / 330 % 4) << 4) | (i / 1320 % 3) AS TEXT) FROM s";
  db.ExecuteSQL(sql.c_str());
  made = n;
}

// Runs fn inside the open editor over n sets (its set-up is not timed).
template <class Fn>
void InEditor(benchmark::State& state, Fn fn) {
  MakeTable(static_cast<int>(state.range(0)));
  kes::ui::TestDriver driver;
  CDialogSettings settings;
  BenchTexts texts;
  BenchEditor dlg(IDD_DB_DORUM_USER, settings, texts, nullptr);
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    fn(dlg, d);
    d.Click(IDCANCEL, nullptr);
  });
  dlg.DoModal();
  state.SetComplexityN(state.range(0));
}

void BM_OptionCascade(benchmark::State& state) {
  InEditor(state, [&](BenchEditor&, kes::ui::DialogAccess& d) {
    int k = 0;
    for (auto _ : state) d.Click(k++ % 2 ? 503 : 504, nullptr);  // wire 0.12 and 0.18 in turn
  });
}
BENCHMARK(BM_OptionCascade)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_QueryByKey(benchmark::State& state) {
  InEditor(state, [&](BenchEditor& dlg, kes::ui::DialogAccess&) {
    for (auto _ : state) benchmark::DoNotOptimize(dlg.Query_ParamByKey(0));
  });
}
BENCHMARK(BM_QueryByKey)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace
