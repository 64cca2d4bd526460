// The browser's cut-table validation and its record lists: add, update, delete, the list switch,
// the tree selection and the factory password.
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/tests/BrowserTestEnv.h"

using kes::ui::DialogAccess;

namespace {
// Box ids indexed by cut count minus one: three cuts use kCutBox[2], which is 1436.
constexpr int kCutBox[7] = {1434, 1435, 1436, 1437, 1438, 1439, 1440};

// Types one column of the cut table, rows from the first.
void Type(DialogAccess& d, int BrowserRowIds::*column, const std::vector<const char*>& texts) {
  // The length of texts sets how many rows are typed, so an empty list leaves the column as the
  // dialog shows it. A failed assertion leaves only this helper; the caller goes on with its next
  // step.
  for (size_t k = 0; k < texts.size(); ++k) {
    std::string why;
    ASSERT_TRUE(d.SetText(kBrowserRows[k].*column, texts[k], &why)) << why;
  }
}

// A line break goes before each line, the first included, because the validation message starts
// with one: {a, b} gives "\na\nb".
std::string Joined(const std::vector<const char*>& lines) {
  std::string out;
  for (const char* l : lines) out += std::string("\n") + l;
  return out;
}
}  // namespace

// Offsets may repeat but not grow from one cut to the next: 0.10, 0.05, 0.05 is accepted, while
// 0.05, 0.10 is refused at cut 2. Range errors of several cuts are gathered into one box, as 1.5,
// 1.2 shows.
TEST_F(BrowserTest, CutTableValidation) {
  WriteDb(Fixture());
  const struct {
    int cuts;
    // Needs at least one offset per case, since the first one labels the failures. The other two
    // columns may be empty.
    std::vector<const char*> offsets, trackings, pulseWidths;
    std::vector<const char*> errors;  // none: the record is added
  } cases[] = {
      {1, {"1.0"}, {"250"}, {}, {}},
      {1, {"1.0001"}, {}, {}, {"第 1 刀的偏移量必须在:0.000mm - 1.000mm之间!"}},
      {1, {"0.5"}, {"251"}, {}, {"第 1 刀的跟踪必须在:0 - 250之间!"}},
      {1, {"0.5"}, {"-1"}, {}, {"第 1 刀的跟踪必须在:0 - 250之间!"}},
      {3, {"0.10", "0.05", "0.05"}, {}, {}, {}},
      {2, {"0.05", "0.10"}, {}, {}, {"第 2 的偏移量无效, 请重新设置偏移量!"}},
      {2, {"1.5", "1.2"}, {}, {}, {"第 1 刀的偏移量必须在:0.000mm - 1.000mm之间!", "第 2 刀的偏移量必须在:0.000mm - 1.000mm之间!"}},
      // The shown pulse width is checked, not a hidden microsecond value.
      {1, {"0.5"}, {}, {"255"}, {}},
      {1, {"0.5"}, {}, {"256"}, {"第 1 刀的脉宽必须在:0 - 255之间!"}},
  };
  for (const auto& c : cases) {
    // A driver per case keeps the message texts of earlier cases out of the counts below.
    kes::ui::TestDriver local;
    CDlgDataBaseNew_XP dlg;
    Opener in;
    Run(
        dlg, in,
        [&](DialogAccess& d) {
          // Expanding comes first because the collapsed view disables choices that no record of
          // the list has.
          Click(d, 499);
          for (int id : {1425, 1433, kCutBox[c.cuts - 1], 1443}) Click(d, id);  // a key no record has
          // Typing follows the choice of the cut count, which decides which table rows are
          // enabled.
          Type(d, &BrowserRowIds::offset, c.offsets);
          Type(d, &BrowserRowIds::tracking, c.trackings);
          Type(d, &BrowserRowIds::pulseWidth, c.pulseWidths);
          Click(d, 244);
          // Cancel discards the added record, so the next case again finds the numbers 1, 2 and 4
          // in the file.
          Click(d, IDCANCEL);
        },
        &local);
    const std::string label = c.offsets[0];
    if (c.errors.empty()) {
      // The text after << is evaluated only on failure, so element 0 is read only when a box was
      // shown.
      EXPECT_TRUE(local.MessageBoxTexts().empty()) << label << ": " << local.MessageBoxTexts()[0];
      ASSERT_NE(dlg.CurrentRecord(), nullptr) << label;
      // The new record fills the gap in the numbers instead of continuing after 4.
      EXPECT_EQ(dlg.CurrentRecord()->m_dwProcessNo, 3u) << label;  // 1, 2 and 4 are taken
      EXPECT_EQ(dlg.CurrentRecord()->m_dwStepCount, static_cast<DWORD>(c.cuts)) << label;
    } else {
      ASSERT_EQ(local.MessageBoxTexts().size(), 1u) << label;
      EXPECT_EQ(local.MessageBoxTexts()[0], Joined(c.errors)) << label;
      EXPECT_EQ(dlg.CurrentRecord(), nullptr) << label;
    }
  }
}

TEST_F(BrowserTest, AddWithAKeyThatExistsAddsNothing) {
  WriteDb(Fixture());
  CDlgDataBaseNew_XP dlg;
  Opener in;
  Run(dlg, in, [](DialogAccess& d) {
    Click(d, 499);
    for (int id : {1348, 1427, 1435, 1445}) Click(d, id);  // record 2's choices: it is shown
    EXPECT_EQ(ControlValue(d, 290), "0.05");
    Click(d, 244);
    Click(d, IDOK);
  });
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "此加工参数已经存在, 无需重新添加! \r重复的加工参数:工艺号2");
  // OK did save the list, so an added duplicate would show here as a fourth number.
  EXPECT_EQ(FileNumbers(true), (std::vector<DWORD>{1, 2, 4}));
}

TEST_F(BrowserTest, UpdateMovesTheCurrentRecordAndNeedsOne) {
  WriteDb(Fixture());
  g_pGlobalParam->m_bFactPassOK = 1;  // confirmed earlier, in any database editor: no password asked
  CDlgDataBaseNew_XP dlg;
  Opener in;
  Run(dlg, in, [](DialogAccess& d) {
    Click(d, 499);
    Click(d, 1444);  // the factory list: nothing current there yet
    // 344 is the tree of the factory list and 346 that of the user list; the switch shows one in
    // place of the other.
    EXPECT_TRUE(IsVisible(d, 344));
    for (int id : {1348, 1426, 1434, 1441}) Click(d, id);
    Click(d, 245);
    Click(d, 1442);  // back to the user list, record 1 by its choices, then moved to roughness 2
    Click(d, 1441);
    EXPECT_EQ(ControlValue(d, 281), "0.1");
    // The new offset is typed before the roughness changes. No user record has the new key, so
    // record 1 stays current and the typed value is still in the table when 245 stores both.
    ASSERT_TRUE(d.SetText(281, "0.09", nullptr));
    Click(d, 1443);
    Click(d, 245);
    Click(d, IDOK);
  });
  // The one message comes from the first 245, pressed in the factory list; the second update
  // passes silently.
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "请选择数据库中的记录!");
  CQytDatabase db;
  ASSERT_EQ(db.Load_File(DbFile()), QytLoadResult::Loaded);
  tagQytRecord* r = nullptr;
  ASSERT_TRUE(db.Find_RecordById(r, 1, true));
  EXPECT_EQ(r->m_byLevel[5], 2);
  EXPECT_DOUBLE_EQ(double{r->m_lstSteps.GetHead()->m_doOffset}, 0.09);
  // Still three records: the update changed record 1 in place rather than adding a copy under the
  // new key.
  EXPECT_EQ(db.List(true).GetCount(), 3);
}

TEST_F(BrowserTest, DeleteMakesTheNextOrTheLastRecordCurrent) {
  const struct {
    std::vector<BrowserRecord> records;
    std::vector<int> clicks;  // the key of the record to delete
    DWORD current;            // afterwards; 0: none
    std::vector<DWORD> left;
  } cases[] = {
      {Fixture(), {1421, 1428, 1434, 1443}, 2, {1, 2}},  // the last of several
      {Fixture(), {1348, 1426, 1434, 1441}, 2, {2, 4}},  // the first: the one after it
      {{{true, 7, 0, 0, 0, 0, Cuts({0.1})}}, {1348, 1426, 1434, 1441}, 0, {}},
  };
  for (const auto& c : cases) {
    // Written again for each case because OK saves the deletion into the file.
    WriteDb(c.records);
    kes::ui::TestDriver local;
    CDlgDataBaseNew_XP dlg;
    Opener in;
    Run(
        dlg, in,
        [&](DialogAccess& d) {
          Click(d, 499);
          for (int id : c.clicks) Click(d, id);
          Click(d, 246);
          Click(d, IDOK);
        },
        &local);
    EXPECT_TRUE(local.MessageBoxTexts().empty()) << c.current;
    EXPECT_EQ(dlg.CurrentRecord() ? dlg.CurrentRecord()->m_dwProcessNo : 0u, c.current);
    // The key must follow the new current record. After record 4 with one cut is deleted, record 2
    // with two cuts takes over, so the cut-count byte goes from 0 to 1.
    if (c.current) {
      EXPECT_EQ(dlg.Key().m_byLevel[4], dlg.CurrentRecord()->m_byLevel[4]);
    }
    // The remaining records keep their numbers; nothing is renumbered after a delete.
    EXPECT_EQ(FileNumbers(true), c.left);
  }
}

TEST_F(BrowserTest, DeleteFromAnEmptyListOrWithAnUnknownKey) {
  WriteDb({{false, 1, 2, 0, 0, 0, Cuts({0.1})}});
  CDlgDataBaseNew_XP dlg;
  Opener in;
  Run(dlg, in, [](DialogAccess& d) {
    Click(d, 499);
    // No choice is made yet, but the message is about the empty list: that check comes before the
    // one for an incomplete key.
    Click(d, 246);
    g_pGlobalParam->m_bFactPassOK = 1;
    Click(d, 1444);
    // The only factory record has material 2, so this complete key with material 0 finds nothing.
    for (int id : {1348, 1426, 1434, 1441}) Click(d, id);
    Click(d, 246);
    Click(d, IDCANCEL);
  });
  ASSERT_EQ(driver.MessageBoxTexts().size(), 2u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "用户数据库中已经没有加工参数了!");
  EXPECT_EQ(driver.MessageBoxTexts()[1], "数据库中没有查询到符合要求的加工参数!");
}

TEST_F(BrowserTest, TreeSelectionTakesTheRecordOver) {
  WriteDb(Fixture());
  CDlgDataBaseNew_XP dlg;
  Opener in;
  Run(dlg, in, [&](DialogAccess& d) {
    std::vector<std::string> items;
    for (const auto& ctl : d.Controls())
      if (ctl.id == 346) items = ctl.items;
    // Guards the access to items[0] and expects step rows next to the record rows.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], "工艺号:  1--材料:" + std::string(static_cast<LPCTSTR>(g_pLangStrings->m_strQryListC1)) +
                            "--厚度:    0～  20mm--加工次数:1--粗糙度:" +
                            std::string(static_cast<LPCTSTR>(g_pLangStrings->m_strQryRough)));
    // A step row of record 2 takes its record over.
    const auto second = std::find_if(items.begin(), items.end(),
                                     [](const std::string& t) { return t.rfind("第2刀 - 余量:0.050 mm - 组号:1", 0) == 0; });
    ASSERT_NE(second, items.end());
    // The tree is selected by row index, counted over record rows and step rows together.
    ASSERT_TRUE(d.Select(346, static_cast<int>(second - items.begin()), nullptr));
    ASSERT_NE(dlg.CurrentRecord(), nullptr);
    EXPECT_EQ(dlg.CurrentRecord()->m_dwProcessNo, 2u);
    EXPECT_EQ(ControlValue(d, 290), "0.05");
    EXPECT_TRUE(IsChecked(d, 1435));
    Click(d, IDCANCEL);
  });
}

TEST_F(BrowserTest, FactoryPassword) {
  // A new password is saved at once and the command stops; the confirmed one unlocks for good.
  WriteDb(Fixture(), "fab");
  // Queues the answer to the password dialog: 378 takes the current password, 379 and 380 the new
  // one twice. The strings are captured by value because the handler runs after this helper has
  // returned.
  const auto password = [&](kes::ui::TestDriver& drv, std::string typed, std::string fresh) {
    drv.OnDialog([=](DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), 266u);
      ASSERT_TRUE(d.SetText(378, typed, nullptr));
      ASSERT_TRUE(d.SetText(379, fresh, nullptr));
      ASSERT_TRUE(d.SetText(380, fresh, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
  };
  {
    CDlgDataBaseNew_XP dlg;
    Opener in;
    in.userList = 0;
    driver.OnDialog([](DialogAccess& d) {
      Click(d, 499);
      for (int id : {1348, 1426, 1434, 1441}) Click(d, id);
      Click(d, 244);
      Click(d, IDCANCEL);
    });
    // Queued after the browser's handler, because the password dialog opens second, from inside
    // the click on 244.
    password(driver, "fab", "neu");
    driver.Push("%answer yes");
    dlg.SetParamIn(in.nCuts, in.choices, in.cuts, in.userList);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(g_pGlobalParam->m_bFactPassOK, 0);
    CQytDatabase db;
    ASSERT_EQ(db.Load_File(DbFile()), QytLoadResult::Loaded);
    // The new password is in the file although the browser was cancelled, so its saving does not
    // wait for OK.
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(Qyt_PasswordText(db.Get_FactoryPassword()))), "neu");
    EXPECT_EQ(FileNumbers(false), std::vector<DWORD>{1});  // the add was not carried out
  }
  {
    kes::ui::TestDriver local;
    CDlgDataBaseNew_XP dlg;
    Opener in;
    in.userList = 0;
    local.OnDialog([](DialogAccess& d) {
      Click(d, 499);
      for (int id : {1348, 1426, 1434, 1441}) Click(d, id);
      Click(d, 244);  // asks, then adds
      ASSERT_TRUE(d.SetText(281, "0.08", nullptr));
      Click(d, 245);  // asks no more
      Click(d, IDOK);
    });
    // Entering the same password as old and new changes nothing and only confirms it, which sets
    // m_bFactPassOK.
    password(local, "neu", "neu");
    dlg.SetParamIn(in.nCuts, in.choices, in.cuts, in.userList);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(local.MessageBoxTexts().empty()) << local.MessageBoxTexts()[0];
    EXPECT_EQ(g_pGlobalParam->m_bFactPassOK, 1);
    // The lists are numbered separately: the new factory record gets 2 although the user list has
    // a record 2 as well.
    EXPECT_EQ(FileNumbers(false), (std::vector<DWORD>{1, 2}));
  }
}
