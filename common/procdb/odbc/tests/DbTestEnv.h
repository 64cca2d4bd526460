// What the process database tests share: the Chinese texts a program answers, a data folder on
// drive Q holding fresh copies of the test databases, and helpers on an open dialog.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"
#include "common/procdb/odbc/OdbcGYFact.h"
#include "platform/mfc/odbc/afxdb.h"
#include "platform/mfc/ui/TestDriver.h"
#include "platform/mfc/ui/UiDriver.h"

class DbTestTexts : public CTextProvider {
 public:
  CString Text(SharedText id) const override {
    static const struct {
      SharedText id;
      const char* text;
    } kTexts[] = {
        {SharedText::DataFolder, "Q:\\D"},
        {SharedText::HighVoltage, "高压"},
        {SharedText::LowVoltage, "低压"},
        {SharedText::WaveRect, "矩形波"},
        {SharedText::WaveTrapezoid, "梯形波"},
        {SharedText::WaveUnknown, "未知波"},
        {SharedText::DbFactory, "工厂数据库"},
        {SharedText::DbUser, "用户数据库"},
        {SharedText::DbFmtProcessInner, "工艺号%d-材料:%s-钼丝%.3fmm-厚度%.3fmm-补偿%.3fmm-加工次数%d--效率%.1f-光洁度%.1f--内孔"},
        {SharedText::DbFmtProcessOuter, "工艺号%d-材料:%s-钼丝%.3fmm-厚度%.3fmm-补偿%.3fmm-加工次数%d--效率%.1f-光洁度%.1f--外形"},
        {SharedText::DbFmtPassParams, "第%d刀-脉宽%.2fus-脉间%d-分组脉宽%d-分组脉间%d-功放%d-%s-丝速%d-%s-跟踪%d-加工限速%d步每秒"},
        {SharedText::DbFmtProcessNo, "工艺号:%d"},
        {SharedText::DbNoRecordToUpdate, "数据库中没有要更新的记录, 您可以添加一条新的记录!"},
        {SharedText::DbProcessNoExists, "工艺号已经存在，请换个工艺号!"},
        {SharedText::DbProcessNoFull, "工艺号已满，请整理工艺库!"},
        {SharedText::DbRangeWireDiameter, "钼丝直径必须在0.05 到 0.5mm之间!"},
        {SharedText::DbRangeThickness, "工件厚度必须在0.1到2000mm之间!"},
        {SharedText::DbRangeProcessNo, "工艺号必须在1到3000之间!"},
        {SharedText::DbRangeWireComp, "钼丝补偿值在0.05到0.15之间!"},
    };
    for (const auto& t : kTexts)
      if (t.id == id) return t.text;
    return "";
  }
};

// Drive Q's folder D with fresh copies of brennic.mdb, brennic_mv.mdb and brennic_dx.mdb.
struct DbFolder {
  std::filesystem::path root, dir;
  DbFolder() {
    static int serial = 0;
    root = std::filesystem::temp_directory_path() /
           ("kes_procdb_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    dir = root / "D";
    std::filesystem::create_directories(dir);
    setenv("KESTROVA_DRIVE_Q", root.c_str(), 1);
    for (const char* f : {"brennic.mdb", "brennic_mv.mdb", "brennic_dx.mdb"})
      std::filesystem::copy_file(std::filesystem::path(KES_BINARY_DIR) / "testdata" / "procdb" / f, dir / f);
  }
  ~DbFolder() { std::filesystem::remove_all(root); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // Runs statements on a file of the folder.
  void Exec(const char* file, const char* sql) const {
    CDatabase db;
    db.OpenEx(CString("DSN=MS Access Database;DBQ=Q:\\D\\") + file + ";");
    db.ExecuteSQL(sql);
  }
};

// The query filter kept in memory, as a program's settings object keeps it.
struct MemoryQueryStore : CDbQueryStore {
  CDbQueryFilter filter;
  int saves = 0;
  CDbQueryFilter Load() const override { return filter; }
  void Save(const CDbQueryFilter& f) override {
    filter = f;
    ++saves;
  }
};

inline const kes::ui::ControlInfo* FindControl(const std::vector<kes::ui::ControlInfo>& controls, int id) {
  for (const auto& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}
inline kes::ui::ControlInfo ControlOf(kes::ui::DialogAccess& d, int id) {
  const auto controls = d.Controls();
  const auto* c = FindControl(controls, id);
  return c ? *c : kes::ui::ControlInfo{};
}

// The editors' fixture: the test databases, the texts, a driver, and settings that keep the
// password flag and the query filter in the test.
struct DbEditorTestBase : ::testing::Test {
  DbFolder folder;
  DbTestTexts texts;
  kes::ui::TestDriver driver;
  int allowed = 0;
  MemoryQueryStore store;
  CDialogSettings settings;
  DbEditorTestBase() {
    settings.m_pFactoryEditAllowed = &allowed;
    settings.m_pQueryStore = &store;
  }
  // Runs the dialog with one action on it.
  INT_PTR Run(CDialog& dlg, std::function<void(kes::ui::DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    return dlg.DoModal();
  }
  // One row of a table as the editors' recordset reads it, and the numbers a table holds.
  std::unique_ptr<COdbcGYFact> Row(BOOL factory, int no) const {
    auto rs = std::make_unique<COdbcGYFact>(nullptr, "Q:\\D");
    rs->OpenLine(factory, no);
    return rs;
  }
  std::vector<int> Numbers(BOOL factory) const {
    COdbcGYFact rs(nullptr, "Q:\\D");
    rs.OpenAll(factory);
    std::vector<int> out;
    for (; !rs.IsEOF(); rs.MoveNext()) out.push_back(rs.m_nGYNo);
    return out;
  }
  // The user table of brennic.mdb with every number from 1 to 2999 taken.
  void FillUserTable() const {
    folder.Exec("brennic.mdb", "DELETE FROM [GY_USER]");
    folder.Exec("brennic.mdb",
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                "INSERT INTO [GY_USER] ([工艺号],[加工次数]) SELECT i, 1 FROM n");
  }
  static void Set(kes::ui::DialogAccess& d, int id, const std::string& text) {
    ASSERT_TRUE(d.SetText(id, text, nullptr)) << id;
  }
  static void Click(kes::ui::DialogAccess& d, int id) { ASSERT_TRUE(d.Click(id, nullptr)) << id; }
  static void Pick(kes::ui::DialogAccess& d, int id, int index) { ASSERT_TRUE(d.Select(id, index, nullptr)) << id; }
  // Fills the header with a valid set for the user table under the process number `no`.
  static void ValidHeader(kes::ui::DialogAccess& d, const char* no) {
    Pick(d, 252, 1);  // the user table
    Set(d, 347, no);
    Set(d, 348, "0.18");
    Set(d, 349, "40");
    Set(d, 351, "0.1");
    Set(d, 350, "Cr12");
  }
};
