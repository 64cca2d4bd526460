// OpenAll, the filtered query and an editor's tree fill over a factory table of 1 000 to 100 000
// sets: the editors read whole tables into their trees, so the time should grow with the rows and
// no faster.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/core/TextProvider.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "common/procdb/odbc/DlgDataBaseQuery.h"
#include "common/procdb/odbc/OdbcGYFact.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
// brennic.mdb on drive B with n factory sets of the full layout.
void MakeTable(int n) {
  static int made = -1;
  if (made == n) return;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("kes_procdb_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "D");
  setenv("KESTROVA_DRIVE_B", root.c_str(), 1);
  const std::filesystem::path file = root / "D" / "brennic.mdb";
  std::filesystem::remove(file);
  std::ofstream(file).close();
  std::string cols = "[工艺号] INTEGER, [材料] TEXT, [钼丝直径] DOUBLE, [工件厚度] DOUBLE, [钼丝补偿] DOUBLE, [效率] DOUBLE, "
                     "[光洁度] DOUBLE, [是内孔] INTEGER, [加工次数] INTEGER";
  for (int i = 9; i < 100; ++i) cols += ", c" + std::to_string(i) + " INTEGER";
  CDatabase db;
  db.OpenEx("DSN=MS Access Database;DBQ=B:\\D\\brennic.mdb;");
  db.ExecuteSQL(("CREATE TABLE [GY_FACT] (" + cols + ")").c_str());
  db.ExecuteSQL(("CREATE TABLE [GY_USER] (" + cols + ")").c_str());
  const std::string sql =
      "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + std::to_string(n) +
      ") INSERT INTO [GY_FACT] ([工艺号],[材料],[工件厚度],[加工次数]) SELECT i, CASE i % 3 WHEN 0 THEN 'Cr12' ELSE '45#' END, i % 200, 1 FROM s";
  db.ExecuteSQL(sql.c_str());
  made = n;
}

void BM_OpenAll(benchmark::State& state) {
  MakeTable(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    COdbcGYFact rs(nullptr, "B:\\D");
    rs.OpenAll(TRUE);
    long rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Query(benchmark::State& state) {
  MakeTable(static_cast<int>(state.range(0)));
  CDbQueryFilter f;
  f.m_bIgnoreMaterial = 0;
  f.m_strMaterial = "Cr12";
  f.m_bIgnoreHeight = 0;
  for (auto _ : state) {
    COdbcGYFact rs(nullptr, "B:\\D");
    rs.m_strSQL = BuildQuerySQL(TRUE, f);
    rs.Open();
    long rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Query)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The texts an editor's trees need.
class BenchTexts : public CTextProvider {
 public:
  CString Text(SharedText id) const override {
    switch (id) {
      case SharedText::DataFolder: return "B:\\D";
      case SharedText::DbFmtProcessInner:
      case SharedText::DbFmtProcessOuter:
        return "工艺号%d-材料:%s-钼丝%.3fmm-厚度%.3fmm-补偿%.3fmm-加工次数%d--效率%.1f-光洁度%.1f";
      case SharedText::DbFmtPassParams: return "第%d刀-脉宽%.2fus-脉间%d-分组脉宽%d-分组脉间%d-功放%d-%s-丝速%d-%s-跟踪%d-加工限速%d步每秒";
      default: return "";
    }
  }
};

// An editor opened on the table: both trees filled (a root line and a cut line per set), closed.
void BM_EditorTreeFill(benchmark::State& state) {
  MakeTable(static_cast<int>(state.range(0)));
  BenchTexts texts;
  kes::ui::TestDriver driver;
  CDialogSettings settings;
  for (auto _ : state) {
    CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
    driver.OnDialog([](kes::ui::DialogAccess& d) { d.ForceEnd(IDCANCEL); });
    benchmark::DoNotOptimize(dlg.DoModal());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditorTreeFill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace
