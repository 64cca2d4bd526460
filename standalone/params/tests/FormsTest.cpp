// Horvik's forms driven as a user drives them: the database editor on its own templates over the
// 86-column recordset, factory sets changed without a password, one connection for both trees,
// its query form with the material as a plain edit; the parameter library in the older form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/params/generator/tests/LibraryDialogTest.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "common/params/generator/TaperTemplates.h"
#include "standalone/params/DlgCmdHS4AxisParamEx.h"
#include "standalone/params/DlgCmdParamLibrary.h"
#include "standalone/params/DlgDataBaseEdit.h"
#include "standalone/params/DlgDataBaseQuery.h"
#include "standalone/params/NcParamTemplates.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/testing/FieldRangeTable.h"

namespace {
struct DbFormsTest : DbEditorTestBase {
  DbFormsTest() { settings.m_dwConfigHfType8421 = 1; }  // the older form never reads it
};
}  // namespace

TEST_F(DbFormsTest, EditorUsesItsOwnTemplatesAndAlwaysOffersSixTubes) {
  EXPECT_EQ(horvik::CDlgDataBaseEdit::TemplateFor(1), 257u);
  // 2 stands for any language other than 1, since TemplateFor compares with 1 alone.
  EXPECT_EQ(horvik::CDlgDataBaseEdit::TemplateFor(2), 262u);
  for (DWORD language : {1u, 2u}) {
    horvik::CDlgDataBaseEdit dlg(horvik::CDlgDataBaseEdit::TemplateFor(language), settings, texts, nullptr);
    Run(dlg, [&](kes::ui::DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), language == 1 ? 257u : 262u);
      // The fixture sets m_dwConfigHfType8421 to 1, so this list also shows that the option has no
      // effect on the tubes here.
      EXPECT_EQ(ControlOf(d, 286).items, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
      const auto factory = ControlOf(d, 344).items;
      // Guards factory[0] below. An ASSERT inside a lambda leaves only the lambda, so after a
      // failure the IDCANCEL click is not reached.
      ASSERT_FALSE(factory.empty());
      // The label is the whole formatted record, which pins its decimals as well: wire 0.180,
      // thickness 40.000, compensation 0.100, efficiency 80.0 and roughness 2.5.
      EXPECT_EQ(factory[0], "工艺号1-材料:Cr12-钼丝0.180mm-厚度40.000mm-补偿0.100mm-加工次数3--效率80.0-光洁度2.5--外形");
      EXPECT_FALSE(ControlOf(d, 346).items.empty());
      Click(d, IDCANCEL);
    });
    // Looked up after the dialog has been built, because its constructor is what registers both
    // templates.
    EXPECT_EQ(std::string(kes::ui::FindDialogTemplate(257)->caption), "专家库");
    EXPECT_EQ(std::string(kes::ui::FindDialogTemplate(262)->caption), "Database");
  }
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

TEST_F(DbFormsTest, FactorySetsChangeWithoutAPasswordAndTheGeneratorWordsStay) {
  const LONG bm0 = Row(TRUE, 1)->m_nBM0[1];
  // A zero here would make the later comparison worthless, as a column that the update had cleared
  // would look the same as one left alone.
  ASSERT_NE(bm0, 0);
  horvik::CDlgDataBaseEdit dlg(257, settings, texts, nullptr);
  Run(dlg, [](kes::ui::DialogAccess& d) {
    Pick(d, 344, 0);  // factory set 1
    Set(d, 350, "Horvik");
    // A fraction on purpose: the stored value is a LONG, and the check below expects 77, the
    // fraction cut off and not rounded up to 78.
    Set(d, 1064, "77.9");
    Click(d, 245);  // no password dialog comes up
    Click(d, IDCANCEL);
  });
  // The row is fetched anew after the dialog has closed, so the checks look at the stored record
  // and not at the editor's controls.
  auto rs = Row(TRUE, 1);
  EXPECT_EQ(std::string(rs->m_strMaterial), "Horvik");
  EXPECT_EQ(rs->m_nLimitSpeed[0], 77);
  EXPECT_EQ(rs->m_nBM0[1], bm0);  // a column the recordset does not bind
  EXPECT_EQ(allowed, 0);
}

TEST_F(DbFormsTest, ChosenSetComesBackToTheCaller) {
  horvik::CDlgDataBaseEdit dlg(257, settings, texts, nullptr);
  // Factory set 1 has 3 cuts, as its label in the first test shows, so starting from 1 proves that
  // OK replaced the count.
  dlg.m_nTimes = 1;
  // ASSERT rather than EXPECT, because without IDOK the values compared below would not come from
  // the chosen set.
  ASSERT_EQ(IDOK, Run(dlg, [](kes::ui::DialogAccess& d) {
    Pick(d, 344, 0);
    Click(d, IDOK);
  }));
  auto rs = Row(TRUE, 1);
  EXPECT_EQ(dlg.m_nTimes, int(rs->m_nTimes));
  EXPECT_DOUBLE_EQ(dlg.m_doWireComp, rs->m_doWireComp);
  // Runs over the cuts the set uses, 0 to m_nTimes - 1, which depends on the count having been
  // checked above.
  for (int i = 0; i < dlg.m_nTimes; ++i) {
    EXPECT_DOUBLE_EQ(double{dlg.m_oTrackParam[i].m_doOffset}, rs->m_doOffset[i]);
    EXPECT_EQ(LONG(dlg.m_oTrackParam[i].m_dwPulseWidth), rs->m_nPulseWidth[i]);
    EXPECT_EQ(LONG(dlg.m_oTrackParam[i].m_dwHFChannelCode), rs->m_nPowerTube[i]);
  }
}

TEST_F(DbFormsTest, QueryIsTheOlderFormAndRefillsTheTree) {
  // The list is filled to show two things: the plain edit does not offer it, and confirming the
  // query leaves it unchanged.
  store.filter.m_strMaterialList = "Cr12;45#";
  settings.m_dwLanguageID = 2;
  horvik::CDlgDataBaseEdit dlg(262, settings, texts, nullptr);
  Run(dlg, [this](kes::ui::DialogAccess& d) {
    // Queued before the click on 1080, since that click opens the query modally and comes back
    // only once it has closed.
    driver.OnDialog([](kes::ui::DialogAccess& q) {
      EXPECT_EQ(q.TemplateId(), 264u);
      EXPECT_EQ(FindControl(q.Controls(), 386), nullptr);  // no Add and Delete
      EXPECT_EQ(FindControl(q.Controls(), 387), nullptr);
      EXPECT_TRUE(ControlOf(q, 350).items.empty());  // a plain edit
      Set(q, 350, "Cr12");
      // A click toggles the box, so the test counts on the filter starting with the material
      // ignored; afterwards m_bIgnoreMaterial is 0.
      q.Click(1085, nullptr);  // material no longer ignored
      Click(q, IDOK);
    });
    Click(d, 1080);
    const auto items = ControlOf(d, 344).items;
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
      // Other items of the tree are passed over; only titles that begin with the set number are
      // expected to name the material.
      if (item.starts_with("工艺号")) {
        EXPECT_NE(item.find("材料:Cr12"), std::string::npos) << item;
      }
    }
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(std::string(store.filter.m_strMaterial), "Cr12");
  EXPECT_EQ(store.filter.m_bIgnoreMaterial, 0);
  EXPECT_EQ(std::string(store.filter.m_strMaterialList), "Cr12;45#");  // kept as it was
}

TEST_F(DbFormsTest, AMaterialWithAQuoteFiltersAsText) {
  store.filter.m_bIgnoreMaterial = 0;
  // Pasted into the SQL as it stands, this would read 'x' OR '1'='1' and match every set. Treated
  // as text it is a material that no set has, hence the empty tree below.
  store.filter.m_strMaterial = "x' OR '1'='1";
  horvik::CDlgDataBaseEdit dlg(257, settings, texts, nullptr);
  Run(dlg, [this](kes::ui::DialogAccess& d) {
    // OK alone is enough, as the query form loads the stored filter when it opens.
    driver.OnDialog([](kes::ui::DialogAccess& q) { Click(q, IDOK); });
    Click(d, 1080);
    EXPECT_TRUE(ControlOf(d, 344).items.empty());
    Click(d, IDCANCEL);
  });
  // SQL broken by the quotes would have brought up a database error, so the empty tree comes from
  // a query that ran.
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// The query's six bounds in the table of every dialog's ranges: any finite number; OK keeps them
// as typed.
TEST_F(DbFormsTest, QueryBoundsTakeAnyFiniteNumberAndRefuseTheRest) {
  const std::string kNotANumber = "Please enter a number.";
  std::vector<kes::ui::testing::FieldRange> rows;
  // The limits sit at the edge of a double: 1e308 is still finite, while 1e309 overflows to
  // infinity. So both 1e308 values are accepted and both 1e309 values refused.
  for (int field : {1081, 1082, 1083, 1084, 1035, 1036})
    rows.push_back({"query", 264, field, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber, kNotANumber});
  for (const auto& row : rows) {
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& texts, UINT& templateId, bool& stayedOpen) {
      // The typing is queued before the dialog exists; DoModal below then plays it.
      kes::ui::testing::QueueTypeAndClick(driver, texts, IDOK, templateId, stayedOpen);
      horvik::CDlgDataBaseQuery dlg(264, settings, nullptr);
      // A refused value never reaches IDOK, so there is no stored bound to compare.
      if (dlg.DoModal() != IDOK) return;
      const double typed = std::strtod(texts.back().second.c_str(), nullptr);
      // bounds and fields run in parallel: bounds[2], the lower efficiency, belongs to fields[2],
      // edit 1083. A new bound needs an entry in both at the same place.
      const double bounds[] = {store.filter.m_doHeightMin,     store.filter.m_doHeightMax,
                               store.filter.m_doEfficiencyMin, store.filter.m_doEfficiencyMax,
                               store.filter.m_doRoughnessMin,  store.filter.m_doRoughnessMax};
      const int fields[] = {1081, 1082, 1083, 1084, 1035, 1036};
      for (size_t i = 0; i < std::size(fields); ++i)
        if (fields[i] == texts.back().first) EXPECT_EQ(bounds[i], typed);
    });
  }
}

// ---- the parameter library ----

namespace {
struct LibraryFormTest : DlgParamLibraryTest {
  // Queues the user's actions first and then opens the library on the fixture's cut, so whatever
  // OK confirms can be read from cut afterwards.
  INT_PTR OpenOwn(std::function<void(DialogAccess&)> act, int nCut = 1) {
    driver.OnDialog(std::move(act));
    return horvik::OpenParamLibrary(folder.settings, texts, nCut, cut);
  }
};
}  // namespace

TEST_F(LibraryFormTest, OlderFormRules) {
  folder.settings.m_dwConfigHfType8421 = 1;  // never read
  // 9 and 0.05 differ from the 40 and 0.3 entered below, so the checks after IDOK prove that the
  // record was copied back.
  cut.m_dwVFSpeed = 9;
  cut.m_doOffset = 0.05;
  // A record with offset 0.3 and tracking 40 added, the offset changed, the record clicked: its
  // offset comes back (no offset lock).
  ASSERT_EQ(IDOK, OpenOwn([](DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), 259u);
    EXPECT_EQ(Find(d.Controls(), 240)->items, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_TRUE(IsEnabled(d, 243));
    EXPECT_EQ(Find(d.Controls(), 215)->caption, "第2刀加工参数");
    Set(d, 243, "0.3");
    Set(d, 1043, "40");
    Click(d, 244);
    // Moves the offset away from the record's 0.3; if the click on the record left the offset
    // alone, the edit would still show 0.1.
    Set(d, 243, "0.1");
    Pick(d, 213, 0);
    EXPECT_EQ(ValueOf(d, 243), "0.3");
    Click(d, IDOK);
  }, 2));
  EXPECT_DOUBLE_EQ(double{cut.m_doOffset}, 0.3);
  EXPECT_EQ(DWORD{cut.m_dwVFSpeed}, 40u);
  EXPECT_EQ(folder.Exists("HFParam.dat"), true);

  // Tracking is taken from 0 to 50.
  const struct {
    const char* tracking;
    bool accepted;
  } cases[] = {{"50", true}, {"51", false}, {"250", false}, {"0", true}};
  for (const auto& c : cases) {
    // Counted for each case, because the boxes of earlier cases stay in the driver's list.
    const size_t before = driver.MessageBoxTexts().size();
    const INT_PTR result = OpenOwn([&](DialogAccess& d) {
      Set(d, 1043, c.tracking);
      Click(d, IDOK);
      // A refused value leaves the dialog open after OK, so it takes IDCANCEL to end it; an
      // accepted one has already ended it with IDOK.
      if (!c.accepted) Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.tracking;
    EXPECT_EQ(driver.MessageBoxTexts().size(), before + (c.accepted ? 0 : 1)) << c.tracking;
    if (!c.accepted) {
      EXPECT_EQ(driver.MessageBoxTexts().back(), "跟踪的有效范围:0-50");
    }
  }
}

TEST_F(LibraryFormTest, EnglishRunTitlesTheCutNo) {
  folder.settings.m_dwLanguageID = 2;
  OpenOwn([](DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), 261u);
    EXPECT_EQ(Find(d.Controls(), 215)->caption, "No. 3");
    Click(d, IDCANCEL);
  }, 3);
  EXPECT_EQ(std::string(kes::ui::FindDialogTemplate(261)->caption), "Technics Database");
}

TEST_F(LibraryFormTest, TaperCutRowOpensTheOwnLibrary) {
  CTaperDialogSettings settings;
  settings.m_base = folder.settings;
  settings.m_mode = TaperDialogMode::Horvik;
  settings.m_strVoskArxFile = folder.Path("VoskArx.INI").c_str();
  settings.m_strDataFolder = folder.dir.string().c_str();
  UINT opened = 0;
  std::string row;
  // The three actions are used in the order they are queued: the taper dialog picks its first cut
  // row, the library opened by that pick takes a new offset, and the taper dialog then shows the
  // result.
  driver.OnDialog([](DialogAccess& d) { Pick(d, 213, 0); });
  driver.OnDialog([&](DialogAccess& d) {
    opened = d.TemplateId();
    Set(d, 243, "0.04");
    Click(d, IDOK);
  });
  driver.OnDialog([&](DialogAccess& d) {
    // Column 1 of the first cut row shows the offset with three decimals, so 0.04 appears as
    // "0.040".
    row = Rows(d).at(0).at(1);
    Click(d, IDCANCEL);
  });
  CTaperDefaults path;
  horvik::CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(int(TaperDialogMode::Horvik), 1, 0), settings, texts);
  dlg.m_pPath = &path;
  dlg.DoModal();
  EXPECT_EQ(opened, 259u);
  EXPECT_EQ(row, "0.040");
  EXPECT_DOUBLE_EQ(double{dlg.m_oTrackParam[0].m_doOffset}, 0.04);
}
