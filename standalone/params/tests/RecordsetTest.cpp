// Horvik's recordset over brennic.mdb: its 86 columns in their order, read from the shared
// 100-column tables and from a table that has only the 86, written and read back whole, and a
// failed open shown with the driver's text alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/params/OdbcGYFact.h"

namespace {
struct HorvikRecordsetTest : ::testing::Test {
  DbFolder folder;
  kes::ui::TestDriver driver;
};

// The 86 columns of the layout in their order, with their SQL types.
std::vector<std::pair<std::string, const char*>> Columns86() {
  std::vector<std::pair<std::string, const char*>> cols = {
      {"工艺号", "INTEGER"}, {"材料", "VARCHAR(255)"}, {"钼丝直径", "DOUBLE"}, {"工件厚度", "DOUBLE"},
      {"钼丝补偿", "DOUBLE"}, {"效率", "DOUBLE"},      {"光洁度", "DOUBLE"},   {"是内孔", "INTEGER"},
      {"加工次数", "INTEGER"}};
  const char* cut[] = {"余量", "脉宽", "脉间距", "分组脉宽", "分组脉间距", "波形", "功放", "丝速", "电压", "跟踪", "加工限速"};
  // 9 header columns and 7 cuts of 11 give 86, so cut 2 starts at index 9 + 11 = 20. Only the
  // first column of a cut is a DOUBLE.
  for (int n = 1; n <= 7; ++n)
    for (const char* suffix : cut)
      cols.push_back({"第" + std::to_string(n) + "刀" + suffix, std::string(suffix) == "余量" ? "DOUBLE" : "INTEGER"});
  return cols;
}

// Replaces a table of brennic.mdb by one of the 86 columns only.
void Make86ColumnTable(const DbFolder& folder, const char* table) {
  std::string sql = std::string("CREATE TABLE [") + table + "] (";
  bool first = true;
  for (const auto& [name, type] : Columns86()) {
    // The comma goes in front of each column but the first, which leaves none trailing before the
    // closing bracket.
    sql += (first ? "[" : ", [") + name + "] " + type;
    first = false;
  }
  // The old table has to go first, since CREATE TABLE fails while the name is taken.
  folder.Exec("brennic.mdb", (std::string("DROP TABLE [") + table + "]").c_str());
  folder.Exec("brennic.mdb", (sql + ")").c_str());
}

// Every bound value of a recordset as text, in column order.
std::vector<std::string> Values(const ::COdbcGYFact& rs) {
  // std::to_string writes six decimals, so doubles are compared to that precision.
  std::vector<std::string> v = {std::to_string(rs.m_nGYNo),        std::string(rs.m_strMaterial),
                                std::to_string(rs.m_doWireDiameter), std::to_string(rs.m_doHeight),
                                std::to_string(rs.m_doWireComp),     std::to_string(rs.m_doEfficiency),
                                std::to_string(rs.m_doRoughness),    std::to_string(rs.m_nInnerHole),
                                std::to_string(rs.m_nTimes)};
  // Cut n fills indices 9 + 11n to 19 + 11n with its offset first: the third cut (n = 2) starts at
  // 31. The round-trip test relies on this layout.
  for (int n = 0; n < 7; ++n) {
    for (double d : {rs.m_doOffset[n]}) v.push_back(std::to_string(d));
    for (LONG x : {rs.m_nPulseWidth[n], rs.m_nPulseInterval[n], rs.m_nGroupWidth[n], rs.m_nGroupInterval[n],
                   rs.m_nWave[n], rs.m_nPowerTube[n], rs.m_nWireSpeed[n], rs.m_nVoltage[n], rs.m_nTracking[n],
                   rs.m_nLimitSpeed[n]})
      v.push_back(std::to_string(x));
  }
  return v;
}
}  // namespace

TEST_F(HorvikRecordsetTest, BindsTheFirst86ColumnsOfTheProgramFoldersFile) {
  // Nothing is opened in this test; the field count, the SQL and the connect string can be checked
  // on a recordset that was merely constructed.
  horvik::COdbcGYFact rs(nullptr, "C:\\CAM\\BIN");
  EXPECT_EQ(rs.m_nFields, 86u);
  EXPECT_EQ(std::string(rs.m_strSQL), "SELECT * FROM [GY_FACT] ORDER BY [工艺号]");
  EXPECT_EQ(std::string(rs.GetDefaultConnect()),
            "DSN=MS Access Database;DBQ=C:\\CAM\\BIN\\brennic.mdb;DefaultDir=C:\\CAM\\BIN;DriverId=25;FIL=MS Access;"
            "MaxBufferSize=2048;PageTimeout=5;UID=admin;");
  EXPECT_EQ(Columns86().size(), 86u);
}

TEST_F(HorvikRecordsetTest, ReadsWhatTheFullLayoutReadsWithoutTheGeneratorWords) {
  for (BOOL factory : {TRUE, FALSE}) {
    ::COdbcGYFact full(nullptr, "Q:\\D");
    horvik::COdbcGYFact own(nullptr, "Q:\\D");
    full.OpenAll(factory);
    own.OpenAll(factory);
    int rows = 0;
    // Both recordsets advance together. A row missing from own stops the test inside the loop, and
    // an extra one is caught by the IsEOF check after it.
    for (; !full.IsEOF(); full.MoveNext(), own.MoveNext(), ++rows) {
      ASSERT_FALSE(own.IsEOF());
      EXPECT_EQ(Values(full), Values(own));
      for (int n = 0; n < 7; ++n) EXPECT_EQ(own.m_nBM0[n], 0) << "never bound";
    }
    EXPECT_TRUE(own.IsEOF());
    // With an empty table the loop would compare nothing and the test would still pass.
    EXPECT_GT(rows, 0);
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(HorvikRecordsetTest, EveryColumnOfAn86ColumnTableRoundTrips) {
  Make86ColumnTable(folder, "GY_USER");
  {
    // The inner block ends the recordset and then its connection, so the reading below goes
    // through a new connection and sees what was stored.
    CDatabase db;
    ASSERT_TRUE(OpenProcDb(db, "Q:\\D", "brennic.mdb"));
    horvik::COdbcGYFact rs(&db, "Q:\\D");
    rs.OpenAll(FALSE);
    ASSERT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.IsEOF());
    rs.AddNew();
    rs.m_nGYNo = 12;
    rs.m_strMaterial = "Cr12MoV";
    rs.m_doWireDiameter = 0.18;
    rs.m_doHeight = 40.5;
    rs.m_doWireComp = 0.1;
    rs.m_doEfficiency = 80.25;
    rs.m_doRoughness = 1.6;
    rs.m_nInnerHole = 1;
    rs.m_nTimes = 7;
    // Each cut value distinct, so a column bound one place off shows.
    for (int n = 0; n < 7; ++n) {
      rs.m_doOffset[n] = 0.001 * (n + 1);
      // The arrays stand in the order of the table's columns after the offset, so c is also the
      // column's place within the cut.
      LONG* cut[] = {rs.m_nPulseWidth, rs.m_nPulseInterval, rs.m_nGroupWidth, rs.m_nGroupInterval, rs.m_nWave,
                     rs.m_nPowerTube,  rs.m_nWireSpeed,     rs.m_nVoltage,    rs.m_nTracking,      rs.m_nLimitSpeed};
      // The value names its place: the third cut's power tube (n = 2, c = 5) gets 305 and the
      // seventh cut's last column (n = 6, c = 9) gets 709.
      for (int c = 0; c < 10; ++c) cut[c][n] = 100 * (n + 1) + c;
    }
    rs.Update();
  }
  horvik::COdbcGYFact back(nullptr, "Q:\\D");
  back.OpenLine(FALSE, 12);
  ASSERT_TRUE(back.IsOpen());
  ASSERT_FALSE(back.IsEOF());
  const std::vector<std::string> v = Values(back);
  // ASSERT, because the fixed indices below would run past the end of a shorter list.
  ASSERT_EQ(v.size(), 86u);
  EXPECT_EQ(v[1], "Cr12MoV");
  EXPECT_EQ(v[5], std::to_string(80.25));
  EXPECT_EQ(v[8], "7");
  for (int n = 0; n < 7; ++n) {
    // For n = 6 this is index 75, and the loop below covers 76 to 85, the last of the 86.
    EXPECT_EQ(v[9 + 11 * n], std::to_string(0.001 * (n + 1)));
    for (int c = 0; c < 10; ++c) EXPECT_EQ(v[10 + 11 * n + c], std::to_string(100 * (n + 1) + c)) << n << " " << c;
  }
  // The columns three of the values went to, by name.
  struct Probe : CRecordset {
    // Must equal the number of RFX calls in DoFieldExchange.
    explicit Probe(CDatabase* db) : CRecordset(db) { m_nFields = 3; }
    // Asks for the columns by name and without COdbcGYFact. Two columns swapped alike on writing
    // and on reading would pass the round trip above but show up here.
    CString GetDefaultSQL() override { return "SELECT [第7刀加工限速], [第3刀功放], [是内孔] FROM [GY_USER]"; }
    void DoFieldExchange(CFieldExchange* pFX) override {
      pFX->SetFieldType(CFieldExchange::outputColumn);
      RFX_Long(pFX, "[第7刀加工限速]", limit7);
      RFX_Long(pFX, "[第3刀功放]", tubes3);
      RFX_Long(pFX, "[是内孔]", inner);
    }
    LONG limit7 = 0, tubes3 = 0, inner = 0;
  };
  CDatabase db;
  ASSERT_TRUE(OpenProcDb(db, "Q:\\D", "brennic.mdb"));
  Probe probe(&db);
  probe.Open(CRecordset::snapshot);
  ASSERT_FALSE(probe.IsEOF());
  // The expected 709 and 305 follow from 100 * (n + 1) + c, as written above.
  EXPECT_EQ(probe.limit7, 709);
  EXPECT_EQ(probe.tubes3, 305);
  EXPECT_EQ(probe.inner, 1);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(HorvikRecordsetTest, AFailedOpenShowsTheDriversTextAloneAndReadsEmpty) {
  // With the table gone, opening the whole table and opening a single set must both fail.
  folder.Exec("brennic.mdb", "DROP TABLE [GY_USER]");
  for (bool all : {true, false}) {
    horvik::COdbcGYFact rs(nullptr, "Q:\\D");
    // Taken anew on each pass, so that exactly one message can be demanded for each failed open.
    const size_t before = driver.MessageBoxTexts().size();
    if (all) rs.OpenAll(FALSE);
    else rs.OpenLine(FALSE, 1);
    EXPECT_FALSE(rs.IsOpen());
    // BOF and EOF together are how MFC marks an empty recordset, so a loop that tests IsEOF ends
    // at once.
    EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());
    ASSERT_EQ(driver.MessageBoxTexts().size(), before + 1);
    const std::string& text = driver.MessageBoxTexts().back();
    EXPECT_FALSE(text.empty());
    // Both suffixes are empty in this class, so no "--[" part may follow the driver's text.
    EXPECT_EQ(text.find("--["), std::string::npos) << text;
  }
}
