// The 3-bit process database editor over brennic_mv.mdb: its one template, its fresh values, the
// grid between record and database (the record keeps the low bits, the database the value), the
// trees and the query on the 3-bit tables.
#include <gtest/gtest.h>

#include <functional>

#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit3BitMursel.h"
#include "common/procdb/odbc/DlgDataBaseQuery.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DialogAccess;

namespace {
struct Editor3BitTest : DbEditorTestBase {
  INT_PTR Run(CDlgDataBaseEdit3BitMursel& dlg, std::function<void(DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    return dlg.DoModal();
  }
};
}  // namespace

TEST_F(Editor3BitTest, OneTemplateInEveryLanguageAndItsFreshValues) {
  for (DWORD language : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(language);
    settings.m_dwLanguageID = language;
    CDlgDataBaseEdit3BitMursel dlg(settings, texts, nullptr);
    UINT opened = 0;
    std::string caption, header[4], tab;
    Run(dlg, [&](DialogAccess& d) {
      opened = d.TemplateId();
      caption = d.Caption();
      const int ids[] = {347, 348, 349, 350};
      for (int i = 0; i < 4; ++i) header[i] = ControlOf(d, ids[i]).value;
      tab = ControlOf(d, 252).items.at(0);
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(300u, opened);
    EXPECT_EQ("专家库", caption);
    EXPECT_EQ("1", header[0]);
    EXPECT_EQ("0.17", header[1]);
    EXPECT_EQ("40", header[2]);
    EXPECT_EQ("cr12", header[3]);
    EXPECT_EQ("工厂数据库", tab);
  }
}

// A grid value of 300 under "功放" is 44 in the record (its low 8 bits) and 300 in the database;
// a caller's pulse width of 65535 shows as it is.
TEST_F(Editor3BitTest, GridValuesTheCutRecordCannotHoldAreRefused) {
  CDlgDataBaseEdit3BitMursel dlg(settings, texts, nullptr);
  dlg.m_nTimes = 2;
  dlg.m_oTrackParam[0].m_wPOn = 65535;
  dlg.m_oTrackParam[0].m_dwPulseWidth = 119;
  std::string pulse;
  ASSERT_EQ(IDOK, Run(dlg, [&](DialogAccess& d) {
              pulse = ControlOf(d, 393).value;
              EXPECT_TRUE(ControlOf(d, 281 + 9 * 3).enabled);   // the offset of an unchecked row
              EXPECT_FALSE(ControlOf(d, 396 + 22).enabled);     // its current
              Pick(d, 252, 1);                                  // the user table
              Set(d, 347, "7");
              Set(d, 1065, "99.7");
              // A pulse time beyond the cut record's 16-bit field, a setting beyond its byte: the
              // set is not added.
              Set(d, 393, "70000");
              Click(d, 244);
              Set(d, 393, "4464");
              Set(d, 395, "300");
              Click(d, 244);
              Set(d, 395, "44");
              Click(d, 244);
              Click(d, IDOK);
            }));
  EXPECT_EQ("65535", pulse);
  EXPECT_EQ(2, dlg.m_nTimes);
  const CTrackParam& r = dlg.m_oTrackParam[0];
  EXPECT_EQ(44, int{r.m_byMosfet});
  EXPECT_EQ(4464, int{r.m_wPOn});
  EXPECT_EQ(119u, DWORD{r.m_dwPulseWidth});  // the pulse codes are not the grid's
  // The added set is selected and loaded again: the speed limit comes back as stored.
  EXPECT_DOUBLE_EQ(99.0, double{dlg.m_oTrackParam[1].m_doLimitSpeed});
  ASSERT_EQ(2u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Please enter an integer between 0 and 65535.", driver.MessageBoxTexts()[0]);
  EXPECT_EQ("Please enter an integer between 0 and 255.", driver.MessageBoxTexts()[1]);

  COdbcGYFact_MV rs(nullptr, "Q:\\D");
  rs.OpenLine(FALSE, 7);
  ASSERT_TRUE(rs.IsOpen());
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(44, int(rs.m_nMosfet[0]));
  EXPECT_EQ(4464, int(rs.m_nPOn[0]));
  EXPECT_EQ(99, int(rs.m_nLimitSpeedMV[1]));  // truncated toward zero
  EXPECT_EQ(2, int(rs.m_nTimes));
}

TEST_F(Editor3BitTest, TreesLabelTheSetsAndACutLoadsItsColumns) {
  CDlgDataBaseEdit3BitMursel dlg(settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    const auto factory = ControlOf(d, 344).items;
    ASSERT_GE(factory.size(), 3u);
    EXPECT_EQ(factory[0], "工艺号1-材料:cr12-钼丝0.170mm-厚度40.000mm-补偿0.100mm-加工次数2--效率80.0-光洁度2.5--外形");
    EXPECT_EQ(factory[1], "第1刀-脉宽30-脉间10-功放4-电流5-丝速2-组宽0-组间0-组数0-阶梯0-组状态0-电压1-跟踪8-加工限速120");
    Pick(d, 252, 1);
    const auto user = ControlOf(d, 346).items;
    ASSERT_GE(user.size(), 2u);
    EXPECT_EQ(user[1], "第1刀-脉宽40-脉间12-功放5-电流6-丝速2-组宽0-组间0-组数0-阶梯0-组状态0-电压1-跟踪9-加工限速90");
    Pick(d, 346, 1);
    EXPECT_EQ(ControlOf(d, 347).value, "3");
    EXPECT_EQ(ControlOf(d, 350).value, "45#");
    EXPECT_EQ(ControlOf(d, 393).value, "40");
    EXPECT_EQ(ControlOf(d, 394).value, "12");
    EXPECT_EQ(ControlOf(d, 395).value, "5");
    EXPECT_EQ(ControlOf(d, 396).value, "6");
    EXPECT_EQ(ControlOf(d, 289).value, "9");
    EXPECT_EQ(ControlOf(d, 1064).value, "90");
    EXPECT_EQ(ControlOf(d, 274).value, "checked");
    EXPECT_EQ(ControlOf(d, 275).value, "unchecked");
    Click(d, IDCANCEL);
  });
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// The query names the 3-bit tables: the tree refills from GY_FACT_MV without a database error.
TEST_F(Editor3BitTest, QueryRunsOnTheThreeBitTables) {
  CDbQueryFilter all;
  EXPECT_EQ(std::string(BuildQuerySQL(TRUE, all, "GY_FACT_MV", "GY_USER_MV")),
            "SELECT * FROM [GY_FACT_MV]  ORDER BY [工艺号]");
  EXPECT_EQ(std::string(BuildQuerySQL(FALSE, all, "GY_FACT_MV", "GY_USER_MV")),
            "SELECT * FROM [GY_USER_MV]  ORDER BY [工艺号]");
  store.filter.m_bIgnoreMaterial = FALSE;
  store.filter.m_strMaterial = "cr12";
  CDlgDataBaseEdit3BitMursel dlg(settings, texts, nullptr);
  std::vector<std::string> tree;
  driver.OnDialog([&](DialogAccess& d) { Click(d, 1080); });
  driver.OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(235u, d.TemplateId());
    Click(d, IDOK);
  });
  driver.OnDialog([&](DialogAccess& d) {
    tree = ControlOf(d, 344).items;
    Click(d, IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_TRUE(driver.MessageBoxTexts().empty()) << driver.MessageBoxTexts().at(0);
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(0u, tree[0].find("工艺号1-材料:cr12"));
}
