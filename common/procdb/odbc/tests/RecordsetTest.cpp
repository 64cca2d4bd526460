// The recordsets over the three test databases: connection texts, the SQL they send, the rows
// they read, and what an unreadable table shows.
#include <gtest/gtest.h>

#include "common/procdb/odbc/OdbcGYFact.h"
#include "common/procdb/odbc/OdbcTamoSys.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
// The recordsets reach the folder's databases as Q:\D, so a change made with Exec is seen by the
// next Open. The driver collects the message boxes, which lets a test count them.
struct RecordsetTest : ::testing::Test {
  DbFolder folder;
  kes::ui::TestDriver driver;
};
}  // namespace

TEST_F(RecordsetTest, ConnectionTextNamesTheFileAndFolder) {
  // No database is needed at C:\D, since only the text is built and nothing is opened.
  COdbcGYFact rs(nullptr, "C:\\D");
  EXPECT_EQ(std::string(rs.GetDefaultConnect()),
            "DSN=MS Access Database;DBQ=C:\\D\\brennic.mdb;DefaultDir=C:\\D;DriverId=25;FIL=MS Access;"
            "MaxBufferSize=2048;PageTimeout=5;UID=admin;");
  COdbcGYFact_MV mv(nullptr, "C:\\D");
  COdbcGYFact_DX dx(nullptr, "C:\\D");
  EXPECT_NE(std::string(mv.GetDefaultConnect()).find("DBQ=C:\\D\\brennic_mv.mdb;"), std::string::npos);
  EXPECT_NE(std::string(dx.GetDefaultConnect()).find("DBQ=C:\\D\\brennic_dx.mdb;"), std::string::npos);
}

TEST_F(RecordsetTest, InitialValuesBeforeAnyLoad) {
  COdbcGYFact rs(nullptr, "Q:\\D");
  COdbcGYFact_MV mv(nullptr, "Q:\\D");
  COdbcGYFact_DX dx(nullptr, "Q:\\D");
  EXPECT_EQ(std::string(rs.m_strSQL), "SELECT * FROM [GY_FACT] ORDER BY [工艺号]");
  EXPECT_EQ(std::string(mv.m_strSQL), "SELECT * FROM [GY_FACT_MV] ORDER BY [工艺号]");
  // MFC expects m_nFields to equal the number of RFX calls in the class's field exchange, so a
  // column added there has to be counted here as well.
  EXPECT_EQ(rs.m_nFields, 100u);
  EXPECT_EQ(mv.m_nFields, 107u);
  EXPECT_EQ(dx.m_nFields, 102u);
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(mv.m_nPOn[n], 30);
    EXPECT_EQ(mv.m_nPOff[n], 10);
  }
  EXPECT_EQ(std::string(dx.m_strFluid), "水基液");
}

TEST_F(RecordsetTest, OpenLineOfAMissingNumberIsOpenAndEmptyWithoutMessage) {
  // 17 is simply not in the table. 0 and -3 show that such numbers have no special meaning.
  for (int no : {17, 0, -3}) {
    COdbcGYFact rs(nullptr, "Q:\\D");
    rs.OpenLine(TRUE, no);
    EXPECT_TRUE(rs.IsOpen());
    // Both flags true on an open recordset means no rows. After a failed open they are true as
    // well, so only IsOpen tells the two cases apart.
    EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());
  }
  COdbcGYFact rs(nullptr, "Q:\\D");
  rs.OpenLine(TRUE, 17);
  EXPECT_EQ(std::string(rs.m_strSQL), "SELECT * FROM [GY_FACT] WHERE [工艺号]=17");
  // The same object is reused without a Close by the caller. SKD11 proves that the user table was
  // read, as process 1 of the factory table has Cr12.
  rs.OpenLine(FALSE, 1);
  EXPECT_EQ(std::string(rs.m_strSQL), "SELECT * FROM [GY_USER] WHERE [工艺号]=1");
  EXPECT_EQ(std::string(rs.m_strMaterial), "SKD11");
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(RecordsetTest, OpenAllReadsEveryColumnInNumberOrder) {
  COdbcGYFact rs(nullptr, "Q:\\D");
  rs.OpenAll(TRUE);
  std::vector<int> numbers;
  for (; !rs.IsEOF(); rs.MoveNext()) {
    numbers.push_back(rs.m_nGYNo);
    if (rs.m_nGYNo == 1) {
      EXPECT_EQ(std::string(rs.m_strMaterial), "Cr12");
      EXPECT_DOUBLE_EQ(double{rs.m_doHeight}, 40.0);
      EXPECT_EQ(rs.m_nTimes, 3);
      EXPECT_EQ(rs.m_nPulseWidth[0], 119);
      EXPECT_EQ(rs.m_nPowerTube[0], 7);
      EXPECT_EQ(rs.m_nLimitSpeed[2], 300);
      // The value sits in bit 20, so a field cut to 16 bits would read 0.
      EXPECT_EQ(rs.m_nBM0[1], 0x00100000);
      EXPECT_EQ(rs.m_nBM1[0], 5);  // the last column
    }
  }
  // The numbers have a gap, so a row's position cannot stand in for its process number.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(std::string(rs.m_strSQL), "SELECT * FROM [GY_FACT] ORDER BY [工艺号]");

  COdbcGYFact_MV mv(nullptr, "Q:\\D");
  mv.OpenLine(FALSE, 3);
  ASSERT_FALSE(mv.IsEOF());
  EXPECT_EQ(std::string(mv.m_strSQL), "SELECT * FROM [GY_USER_MV] WHERE [工艺号]=3");
  EXPECT_EQ(mv.m_nPOn[0], 40);
  EXPECT_EQ(mv.m_nLimitSpeedMV[0], 90);

  COdbcGYFact_DX dx(nullptr, "Q:\\D");
  dx.OpenAll(FALSE);
  ASSERT_FALSE(dx.IsEOF());
  EXPECT_EQ(std::string(dx.m_strFluid), "油基液");
  EXPECT_EQ(std::string(dx.m_strType), "17039378");
}

TEST_F(RecordsetTest, EmptyTableOpensEmpty) {
  folder.Exec("brennic.mdb", "DELETE FROM [GY_USER]");
  COdbcGYFact rs(nullptr, "Q:\\D");
  rs.OpenAll(FALSE);
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_TRUE(rs.IsEOF());
}

TEST_F(RecordsetTest, FailuresShowTheErrorWithTheClassSuffixAndLeaveItClosed) {
  // A factory table without the BM columns (86 columns) in brennic.mdb; brennic_mv.mdb missing.
  std::string cols = "[工艺号] INTEGER";
  // c1 to c85 plus the key column make 86 columns, fewer than the 100 that COdbcGYFact binds, so
  // opening the table fails.
  for (int i = 1; i < 86; ++i) cols += ", c" + std::to_string(i) + " INTEGER";
  folder.Exec("brennic.mdb", "DROP TABLE [GY_FACT]");
  folder.Exec("brennic.mdb", ("CREATE TABLE [GY_FACT] (" + cols + ")").c_str());
  std::filesystem::remove(folder.Path("brennic_mv.mdb"));
  // OpenLine of the _MV class reports its own name, but OpenAll reports COdbcGYFact even for an
  // _MV object, as the last case expects.
  const struct {
    int kind;  // 0 COdbcGYFact, 1 _MV, 2 _DX
    bool all;
    const char* suffix;
  } cases[] = {
      {0, true, "--[COdbcGYFact::OpenAll]"},
      {0, false, "--[COdbcGYFact::OpenLine]"},
      {1, false, "--[COdbcGYFact_MV::OpenLine]"},
      {1, true, "--[COdbcGYFact::OpenAll]"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<COdbcGYFact> rs;
    if (c.kind == 0) rs = std::make_unique<COdbcGYFact>(nullptr, "Q:\\D");
    else rs = std::make_unique<COdbcGYFact_MV>(nullptr, "Q:\\D");
    // Messages pile up over the cases, so each one is measured against the count before it: a
    // failure must show exactly one box.
    const size_t before = driver.MessageBoxTexts().size();
    if (c.all) rs->OpenAll(TRUE);
    else rs->OpenLine(TRUE, 1);
    EXPECT_FALSE(rs->IsOpen()) << c.suffix;
    // Although closed, the recordset reports its end, so a loop that runs until IsEOF does nothing
    // after a failed open.
    EXPECT_TRUE(rs->IsEOF() && rs->IsBOF());
    ASSERT_EQ(driver.MessageBoxTexts().size(), before + 1) << c.suffix;
    const std::string& text = driver.MessageBoxTexts().back();
    EXPECT_TRUE(text.ends_with(c.suffix)) << text;
    EXPECT_GT(text.size(), std::string(c.suffix).size() + 1) << "the error text comes first";
  }
  // Index 2 is the third case, the first to look for the missing file. Its message has to name
  // that file.
  EXPECT_NE(driver.MessageBoxTexts()[2].find("brennic_mv.mdb"), std::string::npos);
}

TEST_F(RecordsetTest, PasswordTableFollowsTheThreeBitSwitch) {
  // The two databases now hold different passwords, so the value read tells which file was opened.
  folder.Exec("brennic_mv.mdb", "UPDATE [TamoSys] SET [Password]='mv'");
  for (int mursel : {0, 1}) {
    // The switch is written before the recordset is constructed, and each pass builds a new one. 1
    // leads to brennic_mv.mdb and 0 to brennic.mdb.
    WritePrivateProfileString("General", "IsMurselHf", mursel ? "1" : "0", "Q:\\D\\Quorlan.INI");
    COdbcTamoSys rs(nullptr, "Q:\\D");
    ASSERT_TRUE(rs.Open());
    EXPECT_EQ(std::string(rs.GetSQL()), "SELECT [Password] FROM [TamoSys]");
    EXPECT_EQ(std::string(rs.m_strPassword), mursel ? "mv" : "factory");
  }
}
