// The process database browser: start-up on the opener's process, what OK and Cancel hand back
// and write, and the level check boxes in both view modes.
#include "plugin/procdb/makers/tests/BrowserTestEnv.h"

using kes::ui::DialogAccess;


// SetParamIn alone is under test; no dialog is opened. The index is the cut count, limited to
// seven, minus one: 9 and 7 both give 6, and 3 gives 2.
TEST_F(BrowserTest, CutCountIsCappedAtTheLevelsChoices) {
  const struct {
    int nCuts, cutIndex;
  } cases[] = {{9, 6}, {7, 6}, {3, 2}, {1, 0}};
  for (const auto& c : cases) {
    CDlgDataBaseNew_XP dlg;
    Opener in;
    in.nCuts = c.nCuts;
    dlg.SetParamIn(in.nCuts, in.choices, in.cuts, in.userList);
    EXPECT_EQ(dlg.CutIndex(), c.cutIndex) << c.nCuts;
    EXPECT_EQ(in.choices[2], c.cutIndex) << c.nCuts;  // the opener's cut-count choice follows
  }
}

// Both cases open with record 2's levels and first cut and differ only in the second offset. With
// 0.05 the record becomes current; with 0.06 equal levels are not enough and the browser starts
// without a choice.
TEST_F(BrowserTest, StartUpTakesOverOnlyARecordWhoseCutsAreTheOpeners) {
  WriteDb(Fixture());
  const struct {
    double secondOffset;
    DWORD current;  // 0: none
  } cases[] = {{0.05, 2}, {0.06, 0}};
  for (const auto& c : cases) {
    CDlgDataBaseNew_XP dlg;
    Opener in;
    in.nCuts = 2;
    // Material, thickness, cut count and roughness as zero-based choices; the third value 1 means
    // two cuts and agrees with nCuts.
    const BYTE levels[4] = {0, 1, 1, 1};
    std::copy(levels, levels + 4, in.choices);
    in.cuts[0] = TrackOf(Cuts({0.12})[0]);
    in.cuts[1] = TrackOf(Cuts({c.secondOffset})[0]);
    EXPECT_EQ(Run(dlg, in,
                  [&](DialogAccess& d) {
                    EXPECT_EQ(d.TemplateId(), 613u);
                    // In the collapsed view OK is visible only while a record matches, so its
                    // visibility tells whether the record was taken over.
                    EXPECT_EQ(IsVisible(d, IDOK), c.current != 0);
                    EXPECT_EQ(IsChecked(d, 1427), c.current != 0);  // thickness "20～40"
                    EXPECT_TRUE(IsChecked(d, 1442));                // "用户"
                    EXPECT_TRUE(IsVisible(d, 346));
                    EXPECT_FALSE(IsVisible(d, 344));
                    Click(d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(dlg.CurrentRecord() ? dlg.CurrentRecord()->m_dwProcessNo : 0u, c.current);
    // Key bytes 2 to 5 hold the opener's choices 0 to 3, hence the shift by two. 255 means no
    // choice: without a match the opener's levels are dropped from the key as well.
    for (int b = 2; b <= 5; ++b)
      EXPECT_EQ(dlg.Key().m_byLevel[b], c.current ? levels[b - 2] : 255) << "byte " << b << " case " << c.current;
  }
}

TEST_F(BrowserTest, CollapsedOkWithAnUnmatchedKeyHandsBackTheOpenersProcess) {
  WriteDb(Fixture());
  CDlgDataBaseNew_XP dlg;
  Opener in;
  // These are record 1's levels, so only the differing offset below keeps that record from being
  // taken over.
  std::fill(in.choices, in.choices + 4, 0);
  // A value outside the four level choices, set to see that the hand-back leaves it alone.
  in.choices[10] = 77;
  in.cuts[0] = TrackOf(Cuts({0.30})[0]);  // differs from record 1: nothing is taken over
  std::strcpy(in.cuts[0].m_szRemark, "kept");
  EXPECT_EQ(Run(dlg, in,
                [](DialogAccess& d) {
                  EXPECT_FALSE(IsVisible(d, IDOK));
                  Click(d, 499);  // expand: every choice can be clicked
                  for (int id : {1421, 1426, 1434, 1441}) Click(d, id);  // material 1, no such record
                  // This edit must not reach the opener: the 0.30 checked at the end would
                  // otherwise be 0.25.
                  ASSERT_TRUE(d.SetText(281, "0.25", nullptr));
                  Click(d, 499);  // collapse: the key matches nothing, OK is hidden
                  EXPECT_FALSE(IsVisible(d, IDOK));
                  // The hidden button still runs its command. With no matching record it reports
                  // that and closes with the original process instead of the table.
                  Click(d, IDOK);  // Enter
                }),
            IDOK);
  ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver.MessageBoxTexts()[0], "数据库中没有查询到符合要求的加工参数, 已经返回原始参数!");
  int nCuts = 0;
  // Starts at a value that is neither list, so the 1 expected below must have been written by
  // GetParamOut.
  BYTE userList = 9;
  dlg.GetParamOut(&nCuts, in.choices, in.cuts, &userList);
  EXPECT_EQ(nCuts, 1);
  EXPECT_DOUBLE_EQ(double{in.cuts[0].m_doOffset}, 0.30);
  EXPECT_STREQ(in.cuts[0].m_szRemark, "kept");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(in.choices[i], 0) << i;
  EXPECT_EQ(in.choices[10], 77);
  EXPECT_EQ(userList, 1);
}

// OK builds the opener's cuts from the table. Fields with a shown column come from it, fields
// whose column this layout hides become zero, and a field the table does not deal with, such as
// m_dwBM0, passes through.
TEST_F(BrowserTest, OkHandsBackTheShownColumnsAndZeroesTheHiddenOnes) {
  WriteDb(Fixture());
  const std::vector<uint8_t> before = ReadAll(DbFile());
  CDlgDataBaseNew_XP dlg;
  Opener in;
  std::fill(in.choices, in.choices + 4, 0);
  in.choices[11] = 5;
  in.cuts[0] = TrackOf(Cuts({0.10})[0]);  // record 1's cut
  // The hidden fields start nonzero, otherwise their zeroing could not be seen. Record 1 is still
  // taken over with them set, as the visible OK shows.
  in.cuts[0].m_dwPulse_GroupWidth = 5;
  in.cuts[0].m_dwPulse_GroupInterval = 6;
  in.cuts[0].m_dwHFVoltage = 1;
  in.cuts[0].m_dwBM0 = 0x1234;
  in.cuts[1].m_dwHFVoltage = 1;  // beyond the cut count: untouched
  EXPECT_EQ(Run(dlg, in,
                [](DialogAccess& d) {
                  EXPECT_TRUE(IsVisible(d, IDOK));
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  int nCuts = 0;
  BYTE userList = 0;
  dlg.GetParamOut(&nCuts, in.choices, in.cuts, &userList);
  const CTrackParam& c = in.cuts[0];
  EXPECT_EQ(nCuts, 1);
  EXPECT_DOUBLE_EQ(double{c.m_doOffset}, 0.10);
  EXPECT_EQ(DWORD{c.m_dwSwitchCode}, 1u);
  EXPECT_EQ(DWORD{c.m_dwPulseWidth}, 10u);
  EXPECT_EQ(DWORD{c.m_dwVFSpeed}, 100u);
  // These three were 5, 6 and 1 on the way in.
  EXPECT_EQ(DWORD{c.m_dwPulse_GroupWidth}, 0u);
  EXPECT_EQ(DWORD{c.m_dwPulse_GroupInterval}, 0u);
  EXPECT_EQ(DWORD{c.m_dwHFVoltage}, 0u);
  EXPECT_EQ(DWORD{c.m_dwBM0}, 0x1234u);
  EXPECT_EQ(DWORD{in.cuts[1].m_dwHFVoltage}, 1u);
  EXPECT_EQ(in.choices[11], 5);
  EXPECT_EQ(ReadAll(DbFile()), before);  // saved whole, unchanged
}

TEST_F(BrowserTest, CancelAfterAnAddLeavesTheFileAsItWas) {
  WriteDb(Fixture());
  const std::vector<uint8_t> before = ReadAll(DbFile());
  CDlgDataBaseNew_XP dlg;
  Opener in;
  EXPECT_EQ(Run(dlg, in,
                [](DialogAccess& d) {
                  Click(d, 499);
                  // Material 2 occurs only in the factory list, so the key is new to the user list
                  // and the add goes through. It can be clicked here because the view is expanded.
                  for (int id : {1422, 1429, 1434, 1441}) Click(d, id);
                  Click(d, 244);
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_TRUE(driver.MessageBoxTexts().empty()) << driver.MessageBoxTexts()[0];
  // The record is read after the dialog has closed; the lists live in the dialog object, not in
  // its window.
  ASSERT_NE(dlg.CurrentRecord(), nullptr);
  EXPECT_EQ(dlg.CurrentRecord()->m_dwProcessNo, 3u);  // added in memory
  EXPECT_EQ(ReadAll(DbFile()), before);
}

// A failed load must block the save, because OK would otherwise replace the file's contents with
// the browser's empty lists. OK still closes the dialog with IDOK and reports the skipped save in
// one box.
TEST_F(BrowserTest, AFileThatDidNotLoadIsNotSavedOver) {
  WriteDb(Fixture());
  const std::vector<uint8_t> whole = ReadAll(DbFile());
  // One content is no database at all, the other a valid start that breaks off. The second needs a
  // fixture file of at least 200 bytes.
  const std::vector<std::vector<uint8_t>> contents = {
      {'n', 'o', 't', ' ', 'q', 'y', 't'},
      std::vector<uint8_t>(whole.begin(), whole.begin() + 200),  // ends inside the first record
  };
  for (const auto& content : contents) {
    Bytes().Raw(content.data(), content.size()).WriteTo(DbFile());
    kes::ui::TestDriver local;
    CDlgDataBaseNew_XP dlg;
    Opener in;
    EXPECT_EQ(Run(dlg, in,
                  [](DialogAccess& d) {
                    Click(d, 499);
                    Click(d, IDOK);
                  },
                  &local),
              IDOK);
    ASSERT_EQ(local.MessageBoxTexts().size(), 1u);
    EXPECT_NE(local.MessageBoxTexts()[0].find("not saved"), std::string::npos) << local.MessageBoxTexts()[0];
    // Compared byte for byte with the damaged content, so even a partial write would fail.
    EXPECT_EQ(ReadAll(DbFile()), content);
  }
}

// No file is written beforehand. Unlike a file that fails to load, a missing one gives no message
// and does not block saving.
TEST_F(BrowserTest, AMissingFileIsCreatedOnOk) {
  CDlgDataBaseNew_XP dlg;
  Opener in;
  EXPECT_EQ(Run(dlg, in,
                [](DialogAccess& d) {
                  EXPECT_FALSE(IsEnabled(d, 1348));  // empty lists: every choice disabled
                  Click(d, 499);
                  // These boxes were disabled a moment ago; the expanded view offers them without
                  // any record behind them.
                  for (int id : {1348, 1426, 1434, 1441}) Click(d, id);
                  Click(d, 244);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
  // Numbering in an empty list starts at 1.
  EXPECT_EQ(FileNumbers(true), std::vector<DWORD>{1});
}

TEST_F(BrowserTest, CollapsedClicksNarrowTheChoices) {
  WriteDb(Fixture());
  CDlgDataBaseNew_XP dlg;
  Opener in;
  EXPECT_EQ(Run(dlg, in,
                [&](DialogAccess& d) {
                  // Only choices of the user list are offered.
                  EXPECT_TRUE(IsEnabled(d, 1348));
                  EXPECT_TRUE(IsEnabled(d, 1421));
                  EXPECT_FALSE(IsEnabled(d, 1422));  // material 2: factory list only
                  std::string why;
                  // The driver refuses a click on a disabled box and returns false, so neither the
                  // check mark nor the key may change.
                  EXPECT_FALSE(d.Click(1422, &why));
                  EXPECT_FALSE(IsChecked(d, 1422));
                  EXPECT_FALSE(IsVisible(d, IDOK));
                  EXPECT_EQ(dlg.Key().m_byLevel[2], 255);

                  // Records 1 and 2 both have material 0. The first one supplies the remaining
                  // levels, which is why thickness 1426 is checked without a click.
                  Click(d, 1348);  // material 0: record 1 is the first that fits
                  EXPECT_TRUE(IsVisible(d, IDOK));
                  ASSERT_NE(dlg.CurrentRecord(), nullptr);
                  EXPECT_EQ(dlg.CurrentRecord()->m_dwProcessNo, 1u);
                  EXPECT_TRUE(IsChecked(d, 1348));
                  EXPECT_TRUE(IsChecked(d, 1426));

                  // The choice that fits nothing is cleared together with the levels after it, and
                  // their boxes are disabled. The material before it stays, so the key goes back
                  // to material 0 with thickness 255.
                  Click(d, 1428);  // thickness 2 only comes with material 1: nothing fits
                  EXPECT_FALSE(IsVisible(d, IDOK));
                  for (int id : {1426, 1427, 1428}) EXPECT_FALSE(IsChecked(d, id)) << id;
                  for (int id : {1434, 1435, 1441, 1445, 1443}) {
                    EXPECT_FALSE(IsEnabled(d, id)) << id;
                    EXPECT_FALSE(IsChecked(d, id)) << id;
                  }
                  EXPECT_EQ(dlg.Key().m_byLevel[3], 255);
                  EXPECT_EQ(dlg.Key().m_byLevel[2], 0);
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
}

TEST_F(BrowserTest, ExpandedChoicesSetTheCutCountAndKeepTheRecordWhenNothingMatches) {
  WriteDb(Fixture());
  CDlgDataBaseNew_XP dlg;
  Opener in;
  std::fill(in.choices, in.choices + 4, 0);
  // A current record is needed at the start, because the test checks that it survives choices
  // without a match.
  in.cuts[0] = TrackOf(Cuts({0.10})[0]);  // record 1 becomes current
  EXPECT_EQ(Run(dlg, in,
                [&](DialogAccess& d) {
                  Click(d, 499);
                  EXPECT_EQ(ControlCaption(d, 499), "︽");
                  EXPECT_TRUE(IsVisible(d, IDOK));
                  EXPECT_TRUE(IsEnabled(d, 1422));  // every choice offered
                  RECT rc;
                  dlg.GetWindowRect(&rc);
                  EXPECT_EQ(rc.right - rc.left, 620);
                  EXPECT_EQ(rc.bottom - rc.top, 690);

                  // Expanded, a key without a record is a normal step towards adding one, so the
                  // current record and its table values stay.
                  Click(d, 1421);  // material 1 with the other levels of record 1: no record
                  ASSERT_NE(dlg.CurrentRecord(), nullptr);
                  EXPECT_EQ(dlg.CurrentRecord()->m_dwProcessNo, 1u);
                  EXPECT_EQ(ControlValue(d, 281), "0.1");

                  Click(d, 1436);  // 3 cuts, though no record has three
                  // The index is zero-based: 2 stands for three cuts. The cut count follows the
                  // click itself, not a record.
                  EXPECT_EQ(dlg.CutIndex(), 2);
                  EXPECT_TRUE(IsChecked(d, 1436));
                  EXPECT_FALSE(IsChecked(d, 1434));
                  // Three cuts enable the first three table rows: offsets 281, 290 and 299 open,
                  // while 308 and 335 stay disabled.
                  for (int id : {281, 290, 299, 1135, 1137, 1095}) EXPECT_TRUE(IsEnabled(d, id)) << id;
                  for (int id : {308, 335, 1141, 1099}) EXPECT_FALSE(IsEnabled(d, id)) << id;
                  Click(d, 499);
                  dlg.GetWindowRect(&rc);
                  // Collapsing reduces the height from 690 to 250.
                  EXPECT_EQ(rc.bottom - rc.top, 250);
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
}

// Add, update and delete share one check, which names the first of the four level groups without a
// choice. With only 1348 clicked that is group 2; with three levels chosen it is group 4.
TEST_F(BrowserTest, AKeyWithoutAChoiceIsRefusedByEveryCommand) {
  WriteDb(Fixture());
  const struct {
    std::vector<int> clicks;
    const char* message;
  } keys[] = {
      {{}, "请选择第 1 组条件!"},
      {{1348}, "请选择第 2 组条件!"},
      {{1348, 1426, 1434}, "请选择第 4 组条件!"},
  };
  // Each key is tried with each button in a new browser, nine runs in all, so no choice or message
  // carries over.
  for (const auto& key : keys)
    for (int button : {244, 245, 246}) {
      kes::ui::TestDriver local;
      CDlgDataBaseNew_XP dlg;
      Opener in;
      EXPECT_EQ(Run(dlg, in,
                    [&](DialogAccess& d) {
                      Click(d, 499);
                      for (int id : key.clicks) Click(d, id);
                      // For 245 the key message appears instead of the one asking for a record, so
                      // the key is checked before the current record.
                      Click(d, button);
                      Click(d, IDCANCEL);
                    },
                    &local),
                IDCANCEL);
      ASSERT_EQ(local.MessageBoxTexts().size(), 1u) << button;
      EXPECT_EQ(local.MessageBoxTexts()[0], key.message) << button;
    }
}
