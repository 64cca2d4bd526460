// The skin-14 editor: its four code lists as one table, the rows' exchange with the opener's cut
// records (codes, hidden carriers, values without an entry), and its database side over a copy
// of the test database (free numbers, checks, query per table, failed stores and deletes).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/testing/FieldRangeTable.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_KT.h"
#include "plugin/procdb/makers/KtCodes.h"
#include "plugin/procdb/makers/KtTemplate.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"

using kes::ui::DialogAccess;

// The cases here run from the plain code functions up to the whole dialog. Most editor cases set
// up the settings, the records or the GY_USER table first, then hand Run a script that works the
// open modal dialog and must end by closing it. Only after Run returns are the result code, the
// seven cut records, the collected message boxes and the stored rows checked. The records travel
// into the dialog's cells on opening and come back only on OK, while Add, Update and Delete act on
// the table at once.
TEST(KtCodes, ListsSelectReadAndLabelByTheTable) {
  struct Case {
    KtList list;
    double code;
    int selected;       // entry shown for the code
    double codeAfter;   // the code once selected
    const char* text;   // tree text of the code
  } cases[] = {
      {KtList::PulseWidth, 8, 1, 8, "1us"},       {KtList::PulseWidth, 1, 8, 1, "15us"},
      {KtList::PulseWidth, 5, 10, 5, "30us"},     {KtList::PulseWidth, 15, 15, 15, "80us"},
      {KtList::PulseWidth, 0, 0, 0, "0.5us"},     {KtList::PulseWidth, 16, 10, 5, "30us"},
      {KtList::PulseWidth, 2.5, 10, 5, "30us"},   {KtList::Ratio, 0, 0, 0, "1:5"},
      {KtList::Ratio, 2, 2, 2, "1:8"},            {KtList::Ratio, 3, 3, 3, "1:10"},
      {KtList::Ratio, 7, 3, 3, "1:8"},            {KtList::Wave, 0, 0, 0, "快速"},
      {KtList::Wave, 2, 2, 2, "高效"},            {KtList::Wave, 9, 1, 1, "低损"},
      {KtList::Peak, 0, 0, 0, "低"},              {KtList::Peak, 1, 1, 1, "高"},
      {KtList::Peak, 2, 1, 1, "低"},
  };
  for (const Case& c : cases) {
    // Kt_SelectCode writes the selected entry's code back through its argument, so it works on a
    // copy; the untouched c.code is still needed for the text check below.
    double code = c.code;
    EXPECT_EQ(Kt_SelectCode(c.list, code), c.selected) << int(c.list) << " " << c.code;
    EXPECT_DOUBLE_EQ(code, c.codeAfter) << int(c.list) << " " << c.code;
    // The label comes from the original code and has its own fallback. Ratio 7 selects entry 3,
    // which reads "1:10", yet is labelled "1:8"; Peak 2 selects entry 1, "高", yet is labelled "低".
    EXPECT_EQ(std::string(Kt_CodeText(c.list, c.code)), c.text) << int(c.list) << " " << c.code;
  }
  // An entry's code is its index with the four bits in reverse order: entry 1 is 0001 and gives
  // 1000, code 8; entry 10 is 1010 and gives 0101, code 5. Reversing twice restores the index, so
  // the same table serves both directions.
  const int reversed[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Kt_ReadSelection(KtList::PulseWidth, i), reversed[i]);
  // A list without a selection.
  const struct {
    KtList list;
    int code;
  } none[] = {{KtList::PulseWidth, 9}, {KtList::Ratio, 3}, {KtList::Wave, 1}, {KtList::Peak, 1}};
  // Having no selection is not the same as having an unknown code: for the pulse width, -1 reads
  // as code 9, while the unknown code 16 above selects code 5.
  for (const auto& n : none) EXPECT_EQ(Kt_ReadSelection(n.list, -1), n.code) << int(n.list);
}

namespace {
// The constructor fills the global string set before a test body makes its dialog, because the
// expected labels and messages are Chinese texts.
struct KtEditorTest : DbEditorTestBase {
  KtEditorTest() { LoadChineseTexts(); }
  static std::string Shown(DialogAccess& d, int id) {
    const auto c = ControlOf(d, id);
    return c.value;
  }
  // Switches to the user table, then fills the header with values that Add accepts, the wire
  // diameter 0.18 lying within 0.05 to 0.5. A test that changes one cell afterwards therefore
  // knows which cell caused a refusal.
  static void ValidUserHeader(DialogAccess& d, const char* no) {
    Pick(d, 252, 1);
    Set(d, 347, no);
    Set(d, 348, "0.18");
    Set(d, 349, "40");
    Set(d, 351, "0.1");
    Set(d, 350, "Cr12");
  }
  // The control lists roots and cuts in one flat sequence. Only a root's text starts with "工艺号" (a
  // cut starts with "第1刀" or the like), so this counts process sets, not lines.
  static size_t Roots(const std::vector<std::string>& items) {
    size_t n = 0;
    for (const auto& s : items) n += s.starts_with("工艺号");
    return n;
  }
};
}  // namespace

TEST_F(KtEditorTest, RowsShowTheCodesAndOkReturnsTheCountedRecords) {
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  dlg.m_nTimes = 3;
  // Each record gets its own offset, 0.07 down to 0.01, so a record that ended up in the wrong row
  // would differ from the snapshot.
  for (int i = 0; i < 7; ++i) dlg.m_oTrackParam[i].m_doOffset = 0.01 * (7 - i);
  CTrackParam& c1 = dlg.m_oTrackParam[0];
  c1.m_dwPulseWidth = 8;
  // The ratio list ends at code 3, so 7 has no entry: the row opens on the fallback "1:10" and OK
  // returns 3.
  c1.m_dwPulseInterval = 7;
  c1.m_dwPulse_GroupInterval = 2;
  // Two tubes with a gap between them. The editor keeps only their number, so OK returns the
  // lowest two bits, 0b11.
  c1.m_dwHFChannelCode = 0b101;
  CTrackParam& c2 = dlg.m_oTrackParam[1];
  c2.m_dwPulseWidth = 8;
  c2.m_dwSilkSpeed = 7;      // no entry in its list
  c2.m_dwHFVoltage = 3;      // no entry
  c2.m_dwHFChannelCode = 0xFF;  // eight tubes: beyond the list
  CTrackParam passed[7];
  // A raw snapshot taken before the dialog runs, so that records beyond the counted ones can be
  // compared byte for byte afterwards.
  std::memcpy(static_cast<void*>(passed), dlg.m_oTrackParam, sizeof passed);
  const INT_PTR result = Run(dlg, [](DialogAccess& d) {
    for (int k = 0; k < 7; ++k) EXPECT_EQ(ControlOf(d, 274 + k).value, k < 3 ? "checked" : "unchecked") << k;
    // Each row takes nine consecutive ids from 281 on, so 308 is the first cell of row 4, which is
    // locked while only three cuts are in use.
    EXPECT_FALSE(ControlOf(d, 281 + 9 * 3).enabled);
    EXPECT_FALSE(ControlOf(d, 282).visible);
    EXPECT_EQ(Shown(d, 513), "1us");
    EXPECT_EQ(Shown(d, 520), "1:10");
    EXPECT_EQ(Shown(d, 538), "高");
    EXPECT_EQ(Shown(d, 282), "2.25");  // hidden microseconds of code 8
    EXPECT_EQ(Shown(d, 287 + 9), "7");
    Pick(d, 514, 8);  // row 2: "15us"
    // Box 277 belongs to row 4 and raises the count from 3 to 4. It must come before the pick in
    // 516, since row 4 is locked until then.
    ASSERT_TRUE(d.SetCheck(277, true, nullptr));  // rows 1-4
    Pick(d, 516, 10);  // row 4: "30us"
    Click(d, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_nTimes, 4);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulseWidth}, 8u);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulseInterval}, 3u);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulse_GroupInterval}, 1u);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwHFChannelCode}, 0b11u);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwPulseWidth}, 1u);
  // Unlike the ratio in row 1, a speed or voltage without an entry returns as it came, as does a
  // tube code beyond the list.
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwSilkSpeed}, 7u);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwHFVoltage}, 3u);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwHFChannelCode}, 0xFFu);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[3].m_dwPulseWidth}, 5u);
  // Rows 5 to 7 are not counted, so OK must leave their records exactly as passed in.
  for (int i = 4; i < 7; ++i)
    EXPECT_EQ(std::memcmp(&dlg.m_oTrackParam[i], &passed[i], sizeof(CTrackParam)), 0) << i;
}

TEST_F(KtEditorTest, PowerTubesUpToFifteenWithTheSwitch) {
  settings.m_dwConfigHfType8421 = 1;
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  dlg.m_oTrackParam[0].m_dwHFChannelCode = 0x3FF;  // ten tubes
  Run(dlg, [](DialogAccess& d) {
    const auto tubes = ControlOf(d, 286);
    // With the switch on, the list runs from 0 to 15 tubes. 0x3FF has ten bits set and shows as
    // "10", and ten tubes are written back as the lowest ten bits, again 0x3FF.
    EXPECT_EQ(tubes.items.size(), 16u);
    EXPECT_EQ(tubes.value, "10");
    Click(d, IDOK);
  });
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwHFChannelCode}, 0x3FFu);
}

TEST_F(KtEditorTest, CancelReturnsNothing) {
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  dlg.m_nTimes = 2;
  CTrackParam passed[7];
  std::memcpy(static_cast<void*>(passed), dlg.m_oTrackParam, sizeof passed);
  // One change each to a list, a typed cell and the number of cuts, so that neither the records
  // nor m_nTimes may pick up an edit on Cancel.
  EXPECT_EQ(Run(dlg,
                [](DialogAccess& d) {
                  Pick(d, 513, 3);
                  Set(d, 281, "0.5");
                  ASSERT_TRUE(d.SetCheck(279, true, nullptr));
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(dlg.m_nTimes, 2);
  EXPECT_EQ(std::memcmp(dlg.m_oTrackParam, passed, sizeof passed), 0);
}

TEST_F(KtEditorTest, TreesLabelTheCutsWithTheCodeTexts) {
  // Emptying the table first leaves exactly one root and one cut in the tree, which makes items[1]
  // the inserted row.
  folder.Exec("brennic.mdb", "DELETE FROM [GY_USER]");
  folder.Exec("brennic.mdb",
              "INSERT INTO [GY_USER] ([工艺号],[材料],[加工次数],[第1刀脉宽],[第1刀脉间距],[第1刀分组脉宽],"
              "[第1刀分组脉间距],[第1刀丝速],[第1刀跟踪],[第1刀加工限速]) VALUES (4,'SKD',1,1,0,2,1,3,9,77)");
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    const auto items = ControlOf(d, 346).items;
    ASSERT_EQ(items.size(), 2u);
    // The first four values pass through the code lists: 1 gives "15us", 0 gives "1:5", 2 gives
    // "高效" and 1 gives "高". Speed 3, tracking 9 and limit 77 appear as plain numbers.
    EXPECT_EQ(items[1], "第1刀-脉宽:15us-脉间距:1:5-波形:高效-峰值:高-丝速:3-跟踪:9-加工限速:77步每秒");
    Pick(d, 252, 1);
    Pick(d, 346, 0);
    EXPECT_EQ(ControlOf(d, 513).value, "15us");
    EXPECT_EQ(ControlOf(d, 531).value, "高效");
    Click(d, IDCANCEL);
  });
}

TEST_F(KtEditorTest, AddTakesTheLowestFreeNumberAndChecksTheWire) {
  folder.Exec("brennic.mdb", "DELETE FROM [GY_USER]");
  for (int no : {1, 2, 4})
    folder.Exec("brennic.mdb", ("INSERT INTO [GY_USER] ([工艺号],[加工次数]) VALUES (" + std::to_string(no) + ",1)").c_str());
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    ValidUserHeader(d, "2");
    Set(d, 348, "0.6");
    Click(d, 244);  // refused
    Set(d, 348, "0.18");
    Pick(d, 513, 8);  // "15us"
    Click(d, 244);
    // The typed 2 is already taken, so Add fills the gap between 2 and 4 and shows the number it
    // chose. The Update below relies on this, since it writes to the row shown here.
    EXPECT_EQ(ControlOf(d, 347).value, "3");
    // Update stores a wire diameter that Add refuses.
    Set(d, 348, "0.6");
    Click(d, 245);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"钼丝直径必须在0.05 到 0.5mm之间!"}));
  EXPECT_EQ(Numbers(FALSE), (std::vector<int>{1, 2, 3, 4}));
  auto rs = Row(FALSE, 3);
  EXPECT_DOUBLE_EQ(rs->m_doWireDiameter, 0.6);
  // Entry 8 was picked, but the table stores its code, 1.
  EXPECT_EQ(rs->m_nPulseWidth[0], 1);
  EXPECT_EQ(Row(FALSE, 2)->m_strMaterial, CString());  // the existing row is untouched
}

TEST_F(KtEditorTest, AddWithEveryNumberTakenAddsNothing) {
  FillUserTable();
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    ValidUserHeader(d, "7");
    Click(d, 244);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"数据库中没有要更新的记录, 您可以添加一条新的记录!"}));
  // Number 7 was typed and exists, yet the table still holds its 2999 rows: Add neither inserts
  // nor removes one.
  EXPECT_EQ(Numbers(FALSE).size(), 2999u);
}

TEST_F(KtEditorTest, UserQueryReplacesOnlyTheUserTreeAndQuotesTheMaterial) {
  folder.Exec("brennic.mdb", "INSERT INTO [GY_USER] ([工艺号],[材料],[加工次数]) VALUES (9,'O''Neil',1)");
  store.filter.m_bIgnoreMaterial = 0;
  store.filter.m_strMaterial = "O'Neil";
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  Run(dlg, [this](DialogAccess& d) {
    const size_t factoryBefore = ControlOf(d, 344).items.size();
    // More than one set must be there beforehand, otherwise the single root after the query would
    // prove nothing.
    ASSERT_GT(Roots(ControlOf(d, 346).items), 1u);
    Pick(d, 252, 1);
    // The click on 1080 opens the filter dialog modally, so the handler that answers it has to be
    // registered first.
    driver.OnDialog([](DialogAccess& q) { Click(q, IDOK); });
    Click(d, 1080);
    const auto user = ControlOf(d, 346).items;
    ASSERT_EQ(Roots(user), 1u);
    EXPECT_NE(user[0].find("材料:O'Neil"), std::string::npos) << user[0];
    EXPECT_EQ(ControlOf(d, 344).items.size(), factoryBefore);
    // A material that tries to end the literal matches nothing and breaks nothing.
    store.filter.m_strMaterial = "x' OR '1'='1";
    driver.OnDialog([](DialogAccess& q) { Click(q, IDOK); });
    Click(d, 1080);
    // Were the quotes not doubled, the condition would hold for each row and both sets would
    // appear instead of none.
    EXPECT_EQ(Roots(ControlOf(d, 346).items), 0u);
    Click(d, IDCANCEL);
  });
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  EXPECT_EQ(Numbers(FALSE).size(), 2u);
}

TEST_F(KtEditorTest, FailedStoreOrDeleteLeavesTheTreeAndShowsTheError) {
  // The triggers make the database itself refuse, so the errors come from the statements and not
  // from the editor's own checks.
  folder.Exec("brennic.mdb",
              "CREATE TRIGGER no_add BEFORE INSERT ON [GY_USER] BEGIN SELECT RAISE(ABORT, 'add refused'); END;"
              "CREATE TRIGGER no_del BEFORE DELETE ON [GY_USER] BEGIN SELECT RAISE(ABORT, 'delete refused'); END;");
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    const auto before = ControlOf(d, 346).items;
    ValidUserHeader(d, "20");
    Click(d, 244);
    EXPECT_EQ(ControlOf(d, 346).items, before);
    Pick(d, 346, 0);  // loads user set 1: Delete is enabled
    Click(d, 246);
    EXPECT_EQ(ControlOf(d, 346).items, before);
    Click(d, IDCANCEL);
  });
  const auto& shown = driver.MessageBoxTexts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("add refused"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("delete refused"), std::string::npos) << shown[1];
  EXPECT_EQ(Numbers(FALSE), (std::vector<int>{1}));
}

TEST_F(KtEditorTest, DeleteRemovesTheItemAlsoWhenTheRowIsGone) {
  CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
  Run(dlg, [this](DialogAccess& d) {
    Pick(d, 252, 1);
    Pick(d, 346, 0);
    // The row vanishes after the dialog has loaded it. Deleting nothing counts as success: the
    // tree item goes and no message appears.
    folder.Exec("brennic.mdb", "DELETE FROM [GY_USER] WHERE [工艺号]=1");
    Click(d, 246);
    EXPECT_EQ(Roots(ControlOf(d, 346).items), 0u);
    Click(d, IDCANCEL);
  });
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// The cells a user types in the skin-14 editor (the pulse and interval values ride in hidden
// carriers): the allowance takes any finite number, the tracking what the cut record's unsigned
// word holds, the speed limit what its integer column holds (a record made with 1000 is taken).
TEST_F(KtEditorTest, TypedCellsTakeTheEndsOfTheirRangeAndRefuseJustBeyondThem) {
  const std::string kNumber = "Please enter a number.", kInt = "Please enter an integer.";
  // 1e308 still fits a double, whose largest value is about 1.8e308, while 1e309 does not and is
  // refused as no number. The limits ending in .001 show that the speed limit is checked before
  // any fraction is cut off, because their whole parts alone would fit.
  const kes::ui::testing::FieldRange rows[] = {
      {"KT", IDD_DB_EDIT_KT, 281, "-1e309", "-1e308", "1e308", "1e309", kNumber, kNumber, kNumber},
      {"KT", IDD_DB_EDIT_KT, 289, "-1", "0", "2147483647", "2147483648",
       "Please enter an integer between 0 and 2147483647.", kInt, kInt},
      {"KT", IDD_DB_EDIT_KT, 1064, "-2147483648.001", "-2147483648", "2147483647", "2147483647.001",
       "Please enter a number between -2147483648 and 2147483647.",
       "Please enter a number between -2147483648 and 2147483647.", kNumber},
  };
  for (const auto& row : rows)
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& typed, UINT& templateId, bool& stayedOpen) {
      // Each typed value gets its own dialog, so a refused entry cannot influence the next one.
      CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, settings, texts, nullptr);
      kes::ui::testing::TypeAndPressOnce(driver, typed, IDOK, templateId, stayedOpen, [&] { dlg.DoModal(); });
    });
}
