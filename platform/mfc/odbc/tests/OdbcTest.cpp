// The ODBC classes over a SQLite file reached through an Access connection text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/mfc/odbc/afxdb.h"

namespace fs = std::filesystem;

namespace {
// A recordset over [工艺] with Chinese bracketed columns, bound by position.
class CTestSet : public CRecordset {
 public:
  // The count of three stands for the three RFX calls in DoFieldExchange, so the two change
  // together. Without a database the recordset connects through GetDefaultConnect below.
  explicit CTestSet(CDatabase* db = nullptr) : CRecordset(db) { m_nFields = 3; m_nDefaultType = dynaset; }
  CString GetDefaultConnect() override { return m_strConnect; }
  CString GetDefaultSQL() override { return m_strSQL; }
  void DoFieldExchange(CFieldExchange* pFX) override {
    // One function serves loading and storing, with the direction held in pFX. The order of the
    // calls is the column position: the first RFX takes the first selected column, whatever its
    // name.
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[工艺号]", m_nNo);
    RFX_Text(pFX, "[材料]", m_strName, 255, SQL_VARCHAR, 0);
    RFX_Double(pFX, "[厚度]", m_doHeight);
  }
  LONG m_nNo = 0;
  CString m_strName;
  double m_doHeight = 0;
  CString m_strConnect, m_strSQL;
};

struct OdbcFixture : ::testing::Test {
  fs::path dir;
  CString connect;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kes_odbc_" + std::to_string(::getpid()));
    fs::create_directories(dir / "d");
    // Drive Q: is mapped to the temporary directory through this variable, so Q:\D\t.mdb means
    // d/t.mdb under dir. It has to be set before the first connect.
    setenv("KESTROVA_DRIVE_Q", dir.c_str(), 1);
    std::ofstream(dir / "d" / "t.mdb").close();  // an empty file is an empty database
    connect = "DSN=MS Access Database;DBQ=Q:\\D\\t.mdb;DefaultDir=Q:\\D;DriverId=25;FIL=MS Access;UID=admin;";
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(connect));
    db.ExecuteSQL("CREATE TABLE [工艺] ([工艺号] INTEGER, [材料] TEXT, [厚度] DOUBLE, [多余] INTEGER)");
    // The rows go in out of key order, so tests that list them must sort. Row 3 carries the NULLs,
    // and 9 in the last column marks data the recordset does not bind.
    db.ExecuteSQL("INSERT INTO [工艺] VALUES (2, 'Cr12', 40.5, 9), (1, '45#', 10, 9), (3, NULL, NULL, 9)");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Call this before Open, which asks the two GetDefault overrides for these texts.
  void Use(CTestSet& rs, const char* sql) {
    rs.m_strConnect = connect;
    rs.m_strSQL = sql;
  }
};

std::string DbMessage(CDBException* e) {
  // The text is copied out first because Delete frees the exception that holds it.
  std::string s = (LPCTSTR)e->m_strError;
  e->Delete();
  return s;
}
}  // namespace

TEST_F(OdbcFixture, AccessTextOpensTheSqliteFileOfThatName) {
  CString file;
  CString mapped = CDatabase::MapConnectString(connect, &file);
  EXPECT_EQ(std::string(file), (dir / "d" / "t.mdb").string());  // D resolved case-insensitively
  EXPECT_NE(std::string(mapped).find("NoCreat=1"), std::string::npos);
  // A connection text that is not for Access comes back unchanged.
  EXPECT_EQ(std::string(CDatabase::MapConnectString("DSN=Other;UID=x;")), "DSN=Other;UID=x;");
}

TEST_F(OdbcFixture, MissingFileThrowsNamingIt) {
  CDatabase db;
  try {
    db.OpenEx("DSN=MS Access Database;DBQ=Q:\\D\\none.mdb;");
    FAIL() << "no exception";
  } catch (CDBException* e) {
    EXPECT_NE(DbMessage(e).find("none.mdb"), std::string::npos);
  }
  // SQLite by default creates a missing file on open, so the test also checks that none appeared.
  EXPECT_FALSE(fs::exists(dir / "d" / "none.mdb"));
}

TEST_F(OdbcFixture, ConnectAnswersForTestsReachOpenEx) {
  // The first number is the outcome: 0 makes OpenEx return FALSE without an exception, -1 makes it
  // throw with the given text.
  const kes::odbc::ConnectAnswer declined{0, ""}, failed{-1, "driver says no"};
  CDatabase db;
  kes::odbc::SetConnectAnswerForTests(&declined);
  EXPECT_FALSE(db.OpenEx(connect));
  EXPECT_FALSE(db.IsOpen());
  kes::odbc::SetConnectAnswerForTests(&failed);
  try {
    db.OpenEx(connect);
    ADD_FAILURE() << "no exception";
  } catch (CDBException* e) {
    // rfind from position 0 compared with 0 is a prefix test, so more text may follow the driver's
    // words.
    EXPECT_EQ(DbMessage(e).rfind("driver says no", 0), 0u);
  }
  // Null takes the planned answer away, and the same text then opens the real file.
  kes::odbc::SetConnectAnswerForTests(nullptr);
  EXPECT_TRUE(db.OpenEx(connect));
}

TEST_F(OdbcFixture, ReadsRowsByPositionWithNullsAsZero) {
  CTestSet rs;
  Use(rs, "SELECT * FROM [工艺] ORDER BY [工艺号]");
  ASSERT_TRUE(rs.Open());
  std::vector<std::tuple<int, std::string, double>> got;
  for (; !rs.IsEOF(); rs.MoveNext()) got.emplace_back(rs.m_nNo, (LPCTSTR)rs.m_strName, rs.m_doHeight);
  // Row 3 is read after row 2, so "" and 0 also show that a NULL clears the members; otherwise
  // "Cr12" and 40.5 would still be there.
  EXPECT_EQ(got, (std::vector<std::tuple<int, std::string, double>>{{1, "45#", 10}, {2, "Cr12", 40.5}, {3, "", 0}}));
}

TEST_F(OdbcFixture, EmptyResultIsOpenAtBofAndEof) {
  CTestSet rs;
  Use(rs, "SELECT * FROM [工艺] WHERE [工艺号]=17");
  ASSERT_TRUE(rs.Open());
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_TRUE(rs.IsEOF());
}

TEST_F(OdbcFixture, FewerColumnsThanBoundFailsTheOpen) {
  CTestSet rs;
  Use(rs, "SELECT [工艺号], [材料] FROM [工艺]");
  EXPECT_THROW(rs.Open(), CDBException*);
  EXPECT_FALSE(rs.IsOpen());
  CTestSet bad;
  Use(bad, "SELECT * FROM [无表]");
  try {
    bad.Open();
    FAIL();
  } catch (CDBException* e) {
    EXPECT_FALSE(DbMessage(e).empty());
  }
}

TEST_F(OdbcFixture, BareTableNameSelectsTheBoundColumns) {
  CTestSet rs;
  Use(rs, "[工艺]");
  ASSERT_TRUE(rs.Open());
  // The names given to the RFX calls, in call order, become the select list.
  EXPECT_EQ(std::string(rs.GetSQL()), "SELECT [工艺号],[材料],[厚度] FROM [工艺]");
  EXPECT_FALSE(rs.IsEOF());
}

TEST_F(OdbcFixture, AddNewEditDeleteWriteThroughTheRow) {
  {
    CTestSet rs;
  Use(rs, "SELECT * FROM [工艺] WHERE [工艺号]=2");
    ASSERT_TRUE(rs.Open());
    rs.Edit();
    rs.m_strName = "O'Brien; DROP TABLE x";  // text travels as a parameter
    ASSERT_TRUE(rs.Update());
    // AddNew has to blank the members: the name is not set for row 7 and is expected to be empty,
    // not the text just edited.
    rs.AddNew();
    rs.m_nNo = 7;
    rs.m_doHeight = 1.25;
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(rs.m_nNo, 2);  // back on the record current before AddNew
  }
  {
    CTestSet rs;
  Use(rs, "SELECT * FROM [工艺] WHERE [工艺号]=1");
    ASSERT_TRUE(rs.Open());
    // Delete takes effect at once, with no Update after it.
    rs.Delete();
  }
  CTestSet rs;
  Use(rs, "SELECT * FROM [工艺] ORDER BY [工艺号]");
  ASSERT_TRUE(rs.Open());
  std::vector<std::pair<int, std::string>> got;
  for (; !rs.IsEOF(); rs.MoveNext()) got.emplace_back(rs.m_nNo, (LPCTSTR)rs.m_strName);
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{2, "O'Brien; DROP TABLE x"}, {3, ""}, {7, ""}}));
  // The column the recordset does not bind keeps its value on edit; a new row leaves it NULL.
  CDatabase db;
  db.OpenEx(connect);
  CTestSet extra(&db);
  // The unbound column is selected three times to satisfy the three bindings; m_nNo receives the
  // first copy.
  extra.m_strSQL = "SELECT [多余], [多余], [多余] FROM [工艺] ORDER BY [工艺号]";
  ASSERT_TRUE(extra.Open());
  std::vector<int> kept;
  for (; !extra.IsEOF(); extra.MoveNext()) kept.push_back(extra.m_nNo);
  // Rows 2 and 3 keep their 9, and the NULL of new row 7 reads as 0.
  EXPECT_EQ(kept, (std::vector<int>{9, 9, 0}));
}

TEST_F(OdbcFixture, EditWritesOnlyChangedFields) {
  CDatabase db;
  ASSERT_TRUE(db.OpenEx(connect));
  CTestSet rs(&db);
  rs.m_strSQL = "SELECT * FROM [工艺] WHERE [工艺号]=2";
  ASSERT_TRUE(rs.Open());
  // The recordset still holds 40.5 for this row. If Update wrote every field, it would put 40.5
  // back over the 99.
  db.ExecuteSQL("UPDATE [工艺] SET [厚度]=99 WHERE [工艺号]=2");  // changed behind the recordset
  rs.Edit();
  rs.m_strName = "X";
  ASSERT_TRUE(rs.Update());
  // Closing and opening again runs the select anew, so the checks below see the table and not the
  // members left from the edit.
  rs.Close();
  rs.Open();
  EXPECT_EQ(std::string(rs.m_strName), "X");
  EXPECT_EQ(rs.m_doHeight, 99);
  EXPECT_TRUE(db.IsOpen());  // a recordset leaves a connection it was given open
}
