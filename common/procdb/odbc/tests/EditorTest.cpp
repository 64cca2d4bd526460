// The database editors run headless over a copy of the test databases: hand-over of the cut
// records, Add with its free-number search and checks, Update and its stored columns, the
// password asked once, the power-code and Kimbel rows, and a tracking the cut record cannot hold.
#include <gtest/gtest.h>

#include <functional>

#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit.h"
#include "common/procdb/odbc/DlgDataBaseEdit_V82.h"
#include "common/procdb/odbc/DlgDataBaseQuery.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DialogAccess;

namespace {
// Adds nothing to the shared base and only gives these tests a suite of their own. GoogleTest
// constructs it anew for each test, so members set in one test do not carry over to the next.
struct EditorTest : DbEditorTestBase {};
}  // namespace

// The cut count decides which rows belong to the set: OK writes back the first m_nTimes records
// and leaves the others as they came in.
TEST_F(EditorTest, HandedInCutsShowCheckedAndOkRewritesOnlyThose) {
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  dlg.m_nTimes = 3;
  for (int i = 0; i < 7; ++i) {
    // Each cut gets a different offset, 0.01 to 0.07, so a record written back to the wrong place
    // would show up in the final comparison.
    dlg.m_oTrackParam[i].m_doOffset = 0.01 * (i + 1);
    // The record holds a code, not microseconds: 119 shows as (119 + 1) / 4 = 30, and a typed 10
    // comes back as 10 * 4 - 1 = 39.
    dlg.m_oTrackParam[i].m_dwPulseWidth = 119;
  }
  EXPECT_EQ(Run(dlg,
                [](DialogAccess& d) {
                  // Row k has its check box at 274 + k and its cells from 281 + 9 * k on, so the
                  // first unchecked row, k = 3, has its offset cell at 308.
                  for (int k = 0; k < 7; ++k) {
                    EXPECT_EQ(ControlOf(d, 274 + k).value, k < 3 ? "checked" : "unchecked") << k;
                    EXPECT_EQ(ControlOf(d, 281 + 9 * k).enabled, k < 3) << k;
                  }
                  EXPECT_EQ(ControlOf(d, 282).value, "30");
                  for (int k = 0; k < 3; ++k) Set(d, 282 + 9 * k, "10");
                  EXPECT_FALSE(d.SetText(282 + 9 * 3, "10", nullptr));  // a disabled row takes no input
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(dlg.m_nTimes, 3);
  for (int i = 0; i < 7; ++i) {
    // The three edited cuts carry the code of 10 us; the four beyond the count still hold the 119
    // they were given.
    EXPECT_EQ(DWORD{dlg.m_oTrackParam[i].m_dwPulseWidth}, i < 3 ? 39u : 119u) << i;
    EXPECT_DOUBLE_EQ(double{dlg.m_oTrackParam[i].m_doOffset}, 0.01 * (i + 1));
  }
}

// The checked rows form an unbroken run from the first one, which is what lets a single count
// describe them. Checking a row fills the run up to it, and clearing a row also clears those after
// it.
TEST_F(EditorTest, CheckingARowChecksTheRunBeforeIt) {
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  dlg.m_nTimes = 2;
  Run(dlg, [](DialogAccess& d) {
    // 278 is row 4, so rows 0 to 4 become checked. Clearing 276, row 2, then leaves just rows 0
    // and 1.
    ASSERT_TRUE(d.SetCheck(278, true, nullptr));
    for (int k = 0; k < 7; ++k) EXPECT_EQ(ControlOf(d, 274 + k).value, k < 5 ? "checked" : "unchecked") << k;
    ASSERT_TRUE(d.SetCheck(276, false, nullptr));
    for (int k = 0; k < 7; ++k) EXPECT_EQ(ControlOf(d, 274 + k).value, k < 2 ? "checked" : "unchecked") << k;
    Click(d, IDCANCEL);
  });
}

TEST_F(EditorTest, TreesShowBothTablesAndASelectedCutLoadsItsSet) {
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    // The colour is read from the dialog object itself, inside the callback, while the window
    // exists.
    EXPECT_EQ(dlg.m_treeFactory.GetBkColor(), RGB(128, 128, 0));
    const auto factory = ControlOf(d, 344).items;
    ASSERT_FALSE(factory.empty());
    EXPECT_EQ(factory[0],
              "工艺号1-材料:Cr12-钼丝0.180mm-厚度40.000mm-补偿0.100mm-加工次数3--效率80.0-光洁度2.5--外形");
    EXPECT_EQ(factory[1], "第1刀-脉宽30.00us-脉间7-分组脉宽1-分组脉间0-功放3-矩形波-丝速2-高压-跟踪8-加工限速120步每秒");
    // The tree lists a set's header line first and its cuts below it, so index 2 is the second cut
    // and index 0 would be the set.
    Pick(d, 344, 2);  // cut 2 of set 1
    EXPECT_EQ(ControlOf(d, 347).value, "1");
    EXPECT_EQ(ControlOf(d, 215).caption, "工艺号:1");
    // Selecting one cut loads its whole set: three rows are checked because the set has three
    // cuts, not two because cut 2 was picked.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(ControlOf(d, 274 + k).value, k < 3 ? "checked" : "unchecked");
    EXPECT_TRUE(ControlOf(d, 245).enabled);
    Click(d, IDCANCEL);
  });
}

TEST_F(EditorTest, AddSearchesAFreeNumberFromOne) {
  // The table is emptied and refilled with a gap at 3. The typed number 5 is taken, so a search
  // upwards from 5 would give 6, while one starting at 1 gives 3.
  folder.Exec("brennic.mdb", "DELETE FROM [GY_USER]");
  for (int no : {1, 2, 4, 5})
    folder.Exec("brennic.mdb", ("INSERT INTO [GY_USER] ([工艺号],[加工次数]) VALUES (" + std::to_string(no) + ",1)").c_str());
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    ValidHeader(d, "5");
    Set(d, 1064, "12.9");
    Click(d, 244);
    EXPECT_EQ(ControlOf(d, 347).value, "3");
    Click(d, 244);  // 3 is taken now: 6
    EXPECT_EQ(ControlOf(d, 347).value, "6");
    Click(d, IDCANCEL);
  });
  // FALSE selects the user table in these helpers and TRUE the factory table. Both added sets, 3
  // and 6, must be there beside the four inserted ones.
  EXPECT_EQ(Numbers(FALSE), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  auto rs = Row(FALSE, 3);
  EXPECT_EQ(rs->m_nLimitSpeed[0], 12);  // truncated
  EXPECT_EQ(std::string(rs->m_strMaterial), "Cr12");
  EXPECT_TRUE(driver.MessageBoxTexts().empty());
}

// The table is already full at the first click, yet the message is about the wire diameter: the
// header is checked before a free number is searched. Only the corrected 0.18 lets the second
// click reach the search.
TEST_F(EditorTest, AddRefusesABadHeaderAndAFullTable) {
  FillUserTable();
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    ValidHeader(d, "7");
    Set(d, 348, "0.7");
    Click(d, 244);
    Set(d, 348, "0.18");
    Click(d, 244);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(driver.MessageBoxTexts(), (std::vector<std::string>{"钼丝直径必须在0.05 到 0.5mm之间!", "工艺号已满，请整理工艺库!"}));
  // FillUserTable leaves 2999 sets, and the same count afterwards shows that neither refused Add
  // wrote a row.
  EXPECT_EQ(Numbers(FALSE).size(), 2999u);
}

TEST_F(EditorTest, UpdateWritesTheCountedCutsAndKeepsTheRest) {
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    // The tab has to be switched to the user table first, since Update writes to the table being
    // shown and the factory table would ask for the password.
    Pick(d, 252, 1);
    Pick(d, 346, 0);  // user set 1
    Set(d, 348, "0.7");  // Update makes no range check
    Set(d, 1064, "55.5");
    Click(d, 245);
    Click(d, IDCANCEL);
  });
  auto rs = Row(FALSE, 1);
  EXPECT_DOUBLE_EQ(rs->m_doWireDiameter, 0.7);
  EXPECT_EQ(rs->m_nLimitSpeed[0], 55);
  // The stored code 99 is loaded as (99 + 1) / 4 = 25 us and saved as 25 * 4 - 1 = 99, so an
  // untouched cell does not drift through an Update.
  EXPECT_EQ(rs->m_nPulseWidth[0], 99);  // unchanged through the codec
}

// Each pass builds a new editor, so the permission must outlive the dialog object that obtained
// it.
TEST_F(EditorTest, FactoryPasswordIsAskedOncePerProgramRun) {
  for (int pass = 0; pass < 2; ++pass) {
    CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
    // The driver hands its callbacks to dialogs in the order they open. The editor's is queued
    // first, and the password dialog's second because it opens from within the click on Update.
    driver.OnDialog([pass](DialogAccess& d) {
      Pick(d, 344, 0);  // factory set 1
      Set(d, 350, pass == 0 ? "first" : "second");
      ASSERT_TRUE(d.Click(245, nullptr));
      Click(d, IDCANCEL);
    });
    // Only the first pass queues an answer for the password dialog; the second expects none to
    // open.
    if (pass == 0)
      driver.OnDialog([](DialogAccess& d) {
        EXPECT_EQ(d.TemplateId(), UINT(IDD_DB_FACTPASS));
        Set(d, 378, "factory");
        Click(d, IDOK);
      });
    dlg.DoModal();
    // The second pass must still change the factory row, so skipping the password does not also
    // skip the write.
    EXPECT_EQ(std::string(Row(TRUE, 1)->m_strMaterial), pass == 0 ? "first" : "second");
  }
  EXPECT_EQ(allowed, 1);
}

// The file is removed before the editor is built. The editor must still open, with an empty tree,
// and can be cancelled normally.
TEST_F(EditorTest, UnreadableDatabaseNamesTheFile) {
  std::filesystem::remove(folder.Path("brennic.mdb"));
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    EXPECT_TRUE(ControlOf(d, 344).items.empty());
    Click(d, IDCANCEL);
  });
  ASSERT_FALSE(driver.MessageBoxTexts().empty());
  EXPECT_NE(driver.MessageBoxTexts()[0].find("brennic.mdb"), std::string::npos);
}

TEST_F(EditorTest, QueryRefillsTheTreeOfTheTable) {
  // The filter is placed in the store beforehand, so the query dialog opens with the material
  // condition set and only needs OK.
  store.filter.m_bIgnoreMaterial = 0;
  store.filter.m_strMaterial = "Cr12";
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  Run(dlg, [this](DialogAccess& d) {
    // This callback is queued while the editor's own is running, and must be in place before the
    // click on 1080 opens the query.
    driver.OnDialog([](DialogAccess& q) { Click(q, IDOK); });
    Click(d, 1080);
    const auto items = ControlOf(d, 344).items;
    // Without this check an empty tree would pass the loop below without comparing anything.
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
      // Only a set's header line names the material; the lines of its cuts begin differently and
      // are skipped.
      if (item.starts_with("工艺号")) {
        EXPECT_NE(item.find("材料:Cr12"), std::string::npos) << item;
      }
    }
    Click(d, IDCANCEL);
  });
}

// A box without a matching item shows empty, and OK must then keep the field's old bits instead of
// writing 0 for the missing selection.
TEST_F(EditorTest, PowerCodeRowsShowTheWordAndKeepItsFields) {
  CDlgDataBaseEdit_V82 dlg(IDD_DB_EDIT_V82, settings, texts, nullptr);
  dlg.m_nTimes = 2;
  dlg.m_oTrackParam[0].m_dwBM0 = 0;
  dlg.m_oTrackParam[0].m_dwBM1 = 0xABCD;
  dlg.m_oTrackParam[1].m_dwBM0 = 0x00000090;  // Poff 9: no item
  EXPECT_EQ(Run(dlg,
                [](DialogAccess& d) {
                  // A zero word selects the first choice of each box, and the shown text is not
                  // the raw value: a Poff field of 0 reads "3".
                  const int ids[] = {358, 359, 360, 361, 362, 407, 363, 401};
                  const char* shown[] = {"0.8uS", "3", "1", "    0-5mm", "1", "1", " 4 N", "M0"};
                  for (int f = 0; f < 8; ++f) EXPECT_EQ(ControlOf(d, ids[f]).value, shown[f]) << ids[f];
                  EXPECT_EQ(ControlOf(d, 395).value, "");
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwBM0}, 0u);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwBM1}, 0xABCDu);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwBM0}, 0x90u);  // the field without an item is kept
}

TEST_F(EditorTest, PowerCodeUpdateRewritesOnlyTheChangedField) {
  // 305419896 is 0x12345678, whose hex digits all differ, so a change to a neighbouring field is
  // visible. 77 and 9 mark columns that this Update must leave alone, and the count of 2 makes cut
  // 2 part of the set.
  folder.Exec("brennic.mdb", "UPDATE [GY_USER] SET [加工次数]=2, [第2刀BM0]=305419896, [第2刀脉宽]=77, [第2刀BM1]=9 WHERE [工艺号]=1");
  CDlgDataBaseEdit_V82 dlg(IDD_DB_EDIT_V82, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    Pick(d, 252, 1);
    Pick(d, 346, 0);
    Pick(d, 399, 7);  // cut 2's tension
    Click(d, 245);
    Click(d, IDCANCEL);
  });
  auto rs = Row(FALSE, 1);
  // The tension occupies bits 20 to 23. Item 7 replaces the digit 3 there, turning 0x12345678 into
  // 0x12745678.
  EXPECT_EQ(DWORD(rs->m_nBM0[1]), (305419896u & ~0x00F00000u) | 0x00700000u);
  EXPECT_EQ(rs->m_nPulseWidth[1], 77);
  EXPECT_EQ(rs->m_nBM1[1], 9);
}

// The shown group number is the count of set bits in the channel code: 0x07 shows 3. In the other
// direction, choosing 5 sets the five lowest bits, 0x1F.
TEST_F(EditorTest, KimbelGroupNumberIsTheTubeCount) {
  CDlgDataBaseEdit_Kimbel dlg(IDD_DB_EDIT_KIMBEL_CN, settings, texts, nullptr);
  dlg.m_nTimes = 2;
  dlg.m_oTrackParam[0].m_dwHFChannelCode = 0x07;
  dlg.m_oTrackParam[1].m_dwHFChannelCode = 0x7F;  // seven tubes: no item
  dlg.m_oTrackParam[0].m_dwPulseWidth = 119;
  Run(dlg, [](DialogAccess& d) {
    EXPECT_EQ(ControlOf(d, 286).value, "3");
    EXPECT_EQ(ControlOf(d, 295).value, "");
    EXPECT_FALSE(ControlOf(d, 282).visible);
    Pick(d, 286, 5);
    Click(d, IDOK);
  });
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwHFChannelCode}, 0x1Fu);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwHFChannelCode}, 0x7Fu);  // kept, not 0
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulseWidth}, 119u);     // hidden value through the codecs
}

TEST_F(EditorTest, KimbelTreeTextGivesTheGroupNumber) {
  CDlgDataBaseEdit_Kimbel dlg(IDD_DB_EDIT_KIMBEL_EN, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    const auto items = ControlOf(d, 344).items;
    ASSERT_GT(items.size(), 1u);
    // The English template still gives Chinese tree lines here, so the template does not choose
    // their wording. The hidden pulse and interval values are left out of the line as well.
    EXPECT_EQ(items[1], "第1刀-组号3-丝速2-跟踪8-加工限速120步每秒");
    Click(d, IDCANCEL);
  });
}

TEST_F(EditorTest, PowerCodeTreeTextsByLanguageAndAfterUpdate) {
  // Fixed values for cut 1 make its whole tree line predictable, whatever the test database held
  // there.
  folder.Exec("brennic.mdb", "UPDATE [GY_USER] SET [第1刀BM0]=0, [第1刀丝速]=2, [第1刀加工限速]=100 WHERE [工艺号]=1");
  settings.m_dwLanguageID = 2;
  CDlgDataBaseEdit_V82 dlg(IDD_DB_EDIT_V82_EN, settings, texts, nullptr);
  Run(dlg, [](DialogAccess& d) {
    Pick(d, 252, 1);
    auto items = ControlOf(d, 346).items;
    ASSERT_GT(items.size(), 1u);
    EXPECT_EQ(items[1], "No 1-Pon0.8uS-Poff3--IP1-Height    0-5mm-1VF1-2VF1-Tension 4 N-MA[M0]--Wire2-Speed100 step/s");
    Pick(d, 346, 0);
    Click(d, 245);
    // The list is a copy taken earlier, so it has to be read again to see the line Update rewrote.
    // That line has the Chinese wording although the language is still 2.
    items = ControlOf(d, 346).items;
    EXPECT_EQ(items[1], "第1刀-脉宽0.8uS-脉间3-电流1-工件厚度    0-5mm-变频细1-变频粗1-钼丝张力 4 N-MA[M0]--丝速2-加工限速100步每秒");
    Click(d, IDCANCEL);
  });
}

// Only the number is typed in each case, so accepting 3 also shows that the dialog's other
// starting values pass the checks.
TEST_F(EditorTest, NewSetHeaderNeedsAFreeFactoryNumber) {
  const struct {
    const char* no;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"0", "工艺号必须在1到3000之间!"},
      {"2", "工艺号已经存在，请换个工艺号!"},
      {"3", nullptr},
  };
  for (const auto& c : cases) {
    // The driver keeps the messages of earlier cases, so each case compares against the count from
    // before its own dialog.
    const size_t before = driver.MessageBoxTexts().size();
    CDlgDataLineName dlg(IDD_DB_LINENAME_CN, texts, "Q:\\D", nullptr);
    const INT_PTR result = Run(dlg, [&](DialogAccess& d) {
      Set(d, 346, c.no);
      Click(d, IDOK);
      // A refused OK leaves the dialog open, and it has to be cancelled for the modal call to
      // return. An accepted one has already closed.
      if (c.message) Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, c.message ? IDCANCEL : IDOK) << c.no;
    if (c.message) {
      ASSERT_EQ(driver.MessageBoxTexts().size(), before + 1);
      EXPECT_EQ(driver.MessageBoxTexts().back(), c.message);
    }
  }
}

// The two texts fail at different stages: -1 is a valid integer outside the range, while
// 99999999999 does not fit a 32-bit integer and is refused as no integer at all.
TEST_F(EditorTest, ATrackingTheCutRecordCannotHoldIsRefused) {
  CDlgDataBaseEdit dlg(IDD_DB_EDIT_CN, settings, texts, nullptr);
  dlg.m_nTimes = 1;
  dlg.m_oTrackParam[0].m_dwVFSpeed = 8;
  const size_t shown = driver.MessageBoxTexts().size();
  const struct {
    const char* text;
    const char* message;
  } cases[] = {{"-1", "Please enter an integer between 0 and 2147483647."}, {"99999999999", "Please enter an integer."}};
  EXPECT_EQ(Run(dlg,
                [&](DialogAccess& d) {
                  for (const auto& c : cases) {
                    Set(d, 289, c.text);  // the first row's tracking
                    Click(d, IDOK);
                    EXPECT_TRUE(d.IsOpen()) << c.text;
                  }
                  Click(d, IDCANCEL);
                }),
            IDCANCEL);
  ASSERT_EQ(driver.MessageBoxTexts().size(), shown + 2);
  for (size_t k = 0; k < 2; ++k) EXPECT_EQ(driver.MessageBoxTexts()[shown + k], cases[k].message);
  // After two refusals and Cancel, the record still has the tracking it was handed in with.
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwVFSpeed}, 8u);
}
