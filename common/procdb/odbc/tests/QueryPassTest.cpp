// The query dialog (filter text, material list) and the factory password dialog.
#include <gtest/gtest.h>

#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEditFactPass.h"
#include "common/procdb/odbc/DlgDataBaseQuery.h"
#include "common/procdb/odbc/OdbcGYFact.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DialogAccess;

// The flag picks the table, GY_FACT for TRUE and GY_USER for FALSE. The test sets no range limits,
// so the numbers in the expected texts, such as 10 to 100 for the height, are the filter's
// defaults.
TEST(DbQuery, FilterTexts) {
  CDbQueryFilter all;  // every filter ignored (the defaults)
  EXPECT_EQ(std::string(BuildQuerySQL(TRUE, all)), "SELECT * FROM [GY_FACT]  ORDER BY [工艺号]");
  EXPECT_EQ(std::string(BuildQuerySQL(FALSE, all)), "SELECT * FROM [GY_USER]  ORDER BY [工艺号]");
  CDbQueryFilter f;
  f.m_strMaterial = "Cr12";
  f.m_bIgnoreMaterial = 0;
  f.m_bIgnoreHeight = 0;
  EXPECT_EQ(std::string(BuildQuerySQL(TRUE, f)),
            "SELECT * FROM [GY_FACT]  WHERE  [材料] = 'Cr12' AND [工件厚度]>=10.000000 AND [工件厚度]<=100.000000  "
            "ORDER BY [工艺号]");
  // m_strMaterial still holds "Cr12", but the ignore flag alone decides: the condition and its AND
  // both go, and the height range follows WHERE directly.
  f.m_bIgnoreMaterial = 1;
  EXPECT_EQ(std::string(BuildQuerySQL(TRUE, f)),
            "SELECT * FROM [GY_FACT]  WHERE  [工件厚度]>=10.000000 AND [工件厚度]<=100.000000  ORDER BY [工艺号]");
  f.m_bIgnoreHeight = 1;
  f.m_bIgnoreEfficiency = 0;
  f.m_bIgnoreRoughness = 0;
  EXPECT_EQ(std::string(BuildQuerySQL(FALSE, f)),
            "SELECT * FROM [GY_USER]  WHERE  [效率]>=30.000000 AND [效率]<=120.000000 AND [光洁度]>=0.900000 AND "
            "[光洁度]<=3.200000  ORDER BY [工艺号]");
}

TEST(DbQuery, TypedMaterialIsOnlyEverALiteral) {
  DbFolder folder;
  kes::ui::TestDriver driver;
  CDbQueryFilter f;
  f.m_bIgnoreMaterial = 0;
  // If the first quote were copied as it is, it would end the literal and OR 1=1 would match every
  // row. The empty result below shows that the whole text was compared as a name.
  f.m_strMaterial = "x' OR 1=1; DELETE FROM [GY_FACT]; --";
  COdbcGYFact rs(nullptr, "Q:\\D");
  rs.m_strSQL = BuildQuerySQL(TRUE, f);
  ASSERT_TRUE(rs.Open());
  EXPECT_TRUE(rs.IsEOF());  // no material of that name, and nothing else happened
  // A second query on the same table still finds process 2, so the DELETE inside the typed text
  // was not carried out.
  f.m_strMaterial = "45#";
  COdbcGYFact all(nullptr, "Q:\\D");
  all.m_strSQL = BuildQuerySQL(TRUE, f);
  ASSERT_TRUE(all.Open());
  ASSERT_FALSE(all.IsEOF());
  EXPECT_EQ(all.m_nGYNo, 2);
  // Inside an SQL literal two quotes stand for one, so the stored name is O'Neil. The filter below
  // gets the plain spelling, which means BuildQuerySQL has to double the quote itself.
  folder.Exec("brennic.mdb", "INSERT INTO [GY_FACT] ([工艺号],[材料]) VALUES (9, 'O''Neil')");
  f.m_strMaterial = "O'Neil";
  COdbcGYFact quoted(nullptr, "Q:\\D");
  quoted.m_strSQL = BuildQuerySQL(TRUE, f);
  ASSERT_TRUE(quoted.Open());
  ASSERT_FALSE(quoted.IsEOF());
  EXPECT_EQ(quoted.m_nGYNo, 9);
}

TEST(DbQuery, MaterialListParsedSortedAndSaved) {
  // Parsing splits at semicolons, trims blanks and drops empty entries, but keeps the stored
  // order. Sorting shows up only in the dialog's list, where 45# comes before Cr12.
  EXPECT_EQ(ParseMaterialList(";; Cr12 ;45#;;"), (std::vector<CString>{"Cr12", "45#"}));
  EXPECT_TRUE(ParseMaterialList(" ; ;").empty());

  MemoryQueryStore store;
  store.filter.m_strMaterialList = ";; Cr12 ;45#;;";
  CDialogSettings settings;
  // Both dialogs below work through this one store, so the second starts from the list the first
  // one left behind.
  settings.m_pQueryStore = &store;
  kes::ui::TestDriver driver;
  driver.OnDialog([](DialogAccess& d) {
    EXPECT_EQ(ControlOf(d, 350).items, (std::vector<std::string>{"45#", "Cr12"}));
    ASSERT_TRUE(d.SetText(350, "45#", nullptr));
    // Control 386 adds the text typed in 350 to the list and 387 removes it. Each does nothing
    // when there is nothing to change.
    ASSERT_TRUE(d.Click(386, nullptr));  // already known: nothing changes
    ASSERT_TRUE(d.SetText(350, "SKD", nullptr));
    ASSERT_TRUE(d.Click(387, nullptr));  // not known: nothing changes
    EXPECT_EQ(ControlOf(d, 350).items.size(), 2u);
    ASSERT_TRUE(d.Click(386, nullptr));  // added and saved at once
    EXPECT_EQ(ControlOf(d, 350).items, (std::vector<std::string>{"45#", "Cr12", "SKD"}));
    ASSERT_TRUE(d.Click(387, nullptr));
    ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
  });
  CDlgDataBaseQuery dlg(IDD_DB_QUERY_CN, settings, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // One save for adding SKD and one for removing it. The two clicks without effect and the Cancel
  // write nothing.
  EXPECT_EQ(store.saves, 2);
  // The list is written back sorted and without the stray semicolons and blanks it was loaded
  // with.
  EXPECT_EQ(std::string(store.filter.m_strMaterialList), "45#;Cr12");
  EXPECT_TRUE(store.filter.m_bIgnoreMaterial);  // the filter itself is saved by OK only

  driver.OnDialog([](DialogAccess& d) {
    ASSERT_TRUE(d.SetText(350, "Cr12", nullptr));
    ASSERT_TRUE(d.Click(386, nullptr));
    // Clearing this box makes the material count: the query gains its WHERE part, and OK stores
    // the ignore flag as false.
    ASSERT_TRUE(d.SetCheck(1085, false, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CDlgDataBaseQuery ok(IDD_DB_QUERY_CN, settings, nullptr);
  // Type 0 selects the user table, as the GY_USER in the expected query shows.
  ok.m_nDBType = 0;
  EXPECT_EQ(ok.DoModal(), IDOK);
  EXPECT_EQ(std::string(store.filter.m_strMaterialList), "45#;Cr12");
  EXPECT_EQ(std::string(ok.m_strSQL), "SELECT * FROM [GY_USER]  WHERE  [材料] = 'Cr12'  ORDER BY [工艺号]");
  EXPECT_FALSE(store.filter.m_bIgnoreMaterial);
}

namespace {
// Runs the password dialog against a fresh database folder. The settings carry a pointer to
// allowed, so a grant given by the dialog can be read from the fixture after Run returns.
struct PassTest : ::testing::Test {
  DbFolder folder;
  kes::ui::TestDriver driver;
  int allowed = 0;
  CDialogSettings settings;
  PassTest() { settings.m_pFactoryEditAllowed = &allowed; }
  INT_PTR Run(std::function<void(DialogAccess&)> act) {
    // The actions must be queued before DoModal, which returns only once the dialog has closed.
    driver.OnDialog(std::move(act));
    CDlgDataBaseEditFactPass dlg(settings, "Q:\\D", nullptr);
    return dlg.DoModal();
  }
  // Reads the password straight from the table over its own connection, so the check does not
  // depend on what the dialog believes it stored. The recordset is declared after the database and
  // is therefore destroyed before it.
  std::string Stored() {
    CDatabase db;
    db.OpenEx("DSN=MS Access Database;DBQ=Q:\\D\\brennic.mdb;");
    struct Set : CRecordset {
      using CRecordset::CRecordset;
      CString pw;
      void DoFieldExchange(CFieldExchange* pFX) override { RFX_Text(pFX, "[Password]", pw); }
    } rs(&db);
    rs.Open(CRecordset::dynaset, "[TamoSys]");
    return (LPCTSTR)rs.pw;
  }
};
}  // namespace

TEST_F(PassTest, RightPasswordGrantsAndIsNeverShownOrLogged) {
  EXPECT_EQ(Run([](DialogAccess& d) {
              // Six stars appear in all three boxes before anything is typed, although the stored
              // password has seven letters, so the mask does not give away its length.
              for (int id : {378, 379, 380}) EXPECT_EQ(ControlOf(d, id).value, "******");
              ASSERT_TRUE(d.SetText(378, "wrong", nullptr));
              ASSERT_TRUE(d.Click(IDOK, nullptr));  // stays open, no message
              ASSERT_TRUE(d.SetText(378, "factory", nullptr));
              EXPECT_EQ(ControlOf(d, 379).value, "******");  // masked, though it follows the first
              ASSERT_TRUE(d.Click(IDOK, nullptr));
            }),
            IDOK);
  EXPECT_EQ(allowed, 1);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_EQ(driver.LogText().find("factory"), std::string::npos) << driver.LogText();
}

TEST_F(PassTest, ChangingThePasswordStoresItAndCancels) {
  // The answer is queued in advance because the question comes up while DoModal is still running.
  driver.Push("%answer yes");
  EXPECT_EQ(Run([](DialogAccess& d) {
              ASSERT_TRUE(d.SetText(378, "factory", nullptr));
              // A new password that differs from the old one turns OK into a change instead of a
              // login. The dialog then ends with IDCANCEL and allowed stays 0, so changing the
              // password does not open factory editing.
              ASSERT_TRUE(d.SetText(379, "n3w", nullptr));
              ASSERT_TRUE(d.SetText(380, "n3x", nullptr));
              ASSERT_TRUE(d.Click(IDOK, nullptr));  // differ: stays open
              ASSERT_TRUE(d.SetText(380, "n3w", nullptr));
              ASSERT_TRUE(d.Click(IDOK, nullptr));
            }),
            IDCANCEL);
  EXPECT_EQ(allowed, 0);
  EXPECT_EQ(Stored(), "n3w");
  ASSERT_EQ(driver.MessageBoxTexts().size(), 2u);
  EXPECT_EQ(driver.MessageBoxTexts()[0].find("n3w"), std::string::npos);
  EXPECT_EQ(driver.MessageBoxTexts()[1], "Save New Password OK!");
  EXPECT_EQ(driver.LogText().find("n3w"), std::string::npos) << driver.LogText();
}

// Without the table there is no password to compare with. OK must neither grant access nor close
// the dialog, which is why a Cancel click is still needed to end it.
TEST_F(PassTest, UnreadableTableRefusesEveryPassword) {
  folder.Exec("brennic.mdb", "DROP TABLE [TamoSys]");
  EXPECT_EQ(Run([](DialogAccess& d) {
              ASSERT_TRUE(d.SetText(378, "", nullptr));
              ASSERT_TRUE(d.Click(IDOK, nullptr));
              ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
            }),
            IDCANCEL);
  EXPECT_EQ(allowed, 0);
  ASSERT_FALSE(driver.MessageBoxTexts().empty());  // the error was reported
}

TEST_F(PassTest, ChangeThatCannotBeStoredIsReported) {
  driver.Push("%answer yes");
  EXPECT_EQ(Run([&](DialogAccess& d) {
              ASSERT_TRUE(d.SetText(378, "factory", nullptr));
              ASSERT_TRUE(d.SetText(379, "n3w", nullptr));
              ASSERT_TRUE(d.SetText(380, "n3w", nullptr));
              // The file goes only now, with the dialog already open. Removed before Run, it would
              // leave no old password to check, and the test would not get as far as the failing
              // save.
              std::filesystem::remove(folder.Path("brennic.mdb"));
              ASSERT_TRUE(d.Click(IDOK, nullptr));
            }),
            IDCANCEL);
  ASSERT_EQ(driver.MessageBoxTexts().size(), 2u);
  EXPECT_NE(driver.MessageBoxTexts()[1].find("could not be saved"), std::string::npos);
}
