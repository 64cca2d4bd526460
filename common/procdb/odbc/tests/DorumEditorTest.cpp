// The Dorum process database editor over brennic.mdb, run headless: cut rows shown from the
// records' switch words and pulse codes and written back, Add and Update with the switch word in
// [第n刀BM0], and the two wordings of the cut items in the trees.
#include <gtest/gtest.h>

#include <functional>

#include "common/procdb/SwitchWord.h"
#include "common/procdb/odbc/DbTemplates.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum.h"
#include "common/procdb/odbc/tests/DbTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DialogAccess;

namespace {
struct DorumEditorDbTest : DbEditorTestBase {};

TEST_F(DorumEditorDbTest, TemplatesByLanguage) {
  const struct {
    DWORD lang;
    UINT id;
    const char* caption;
  } cases[] = {{1, 311, "专家库  Dorum"}, {2, 320, "Database  Dorum"}, {3, 311, "专家库  Dorum"}, {4, 311, "专家库  Dorum"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CDlgDataBaseEdit_Dorum::TemplateFor(c.lang), c.id) << c.lang;
    CDlgDataBaseEdit_Dorum dlg(c.id, settings, texts, nullptr);
    Run(dlg, [&](DialogAccess& d) {
      EXPECT_EQ(d.Caption(), c.caption);
      // L, C and Q are hidden, their labels too; the other switches show.
      for (int id : {441, 448, 453, 519, 154, 520}) EXPECT_FALSE(ControlOf(d, id).visible) << id;
      for (int id : {434, 449, 450, 451, 452, 454, 287, 289, 1064}) EXPECT_TRUE(ControlOf(d, id).visible) << id;
      Click(d, IDCANCEL);
    });
  }
}

TEST_F(DorumEditorDbTest, RowsShowTheRecordsAndOkRebuildsTheirWords) {
  CDlgDataBaseEdit_Dorum dlg(IDD_DB_EDIT_DORUM, settings, texts, nullptr);
  dlg.m_nTimes = 3;
  for (CTrackParam& p : dlg.m_oTrackParam) {
    p.m_dwPulseWidth = 4;  // 1.25 us
    p.m_dwPulseInterval = 5;
    p.m_dwBM0 = 0x291D1Cu | 0x8080u;  // the unused bits are dropped on OK
    p.m_dwBM1 = 0xABCD;
    p.m_dwSilkSpeed = 2;
    p.m_dwVFSpeed = 7;
    p.m_doLimitSpeed = 12.7;
  }
  EXPECT_EQ(Run(dlg,
                [&](DialogAccess& d) {
                  EXPECT_EQ(ControlOf(d, 282).value, "1.25");
                  EXPECT_EQ(ControlOf(d, 283).value, "6");
                  EXPECT_EQ(ControlOf(d, 434).value, "3");   // HP
                  EXPECT_EQ(ControlOf(d, 451).value, "12");  // IP
                  EXPECT_EQ(ControlOf(d, 1064).value, "12.7");
                  EXPECT_FALSE(ControlOf(d, 282 + 9 * 3).enabled);  // row 4 is beyond the cuts
                  Pick(d, 449 + 7, 0);                            // cut 2: FP 0
                  // Cut 3's HP list without a selection.
                  static_cast<CComboBox*>(dlg.GetDlgItem(434 + 2))->SetCurSel(-1);
                  Click(d, IDOK);
                }),
            IDOK);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwBM0}, 0x291D1Cu);
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulseWidth}, 4u);  // not cut to whole microseconds
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[0].m_dwPulseInterval}, 5u);
  EXPECT_DOUBLE_EQ(double{dlg.m_oTrackParam[0].m_doLimitSpeed}, 12.7);  // kept without the database
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[1].m_dwBM0}, BuildSwitchWord(3, 0, 0, 0, 5, 12, 6, 0, 1));
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[2].m_dwBM0}, BuildSwitchWord(0, 0, 0, 2, 5, 12, 6, 0, 1));  // HP 0
  EXPECT_EQ(DWORD{dlg.m_oTrackParam[3].m_dwBM0}, 0x291D1Cu | 0x8080u);  // beyond the cuts: untouched
  for (const CTrackParam& p : dlg.m_oTrackParam) EXPECT_EQ(DWORD{p.m_dwBM1}, 0xABCDu);
}

TEST_F(DorumEditorDbTest, AddAndUpdateStoreTheWordAndRelabelTheCuts) {
  folder.Exec("brennic.mdb", "DELETE FROM [GY_USER]");
  CDlgDataBaseEdit_Dorum dlg(IDD_DB_EDIT_DORUM, settings, texts, nullptr);
  dlg.m_nTimes = 1;
  dlg.m_oTrackParam[0].m_dwBM0 = BuildSwitchWord(1, 0, 0, 2, 5, 10, 3, 0, 2);
  dlg.m_oTrackParam[0].m_dwPulseWidth = 4;
  dlg.m_oTrackParam[0].m_dwSilkSpeed = 1;
  Run(dlg, [&](DialogAccess& d) {
    ValidHeader(d, "9");
    Set(d, 1064, "12.7");
    Set(d, 289, "6");
    Click(d, 244);
    auto items = ControlOf(d, 346).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], "第1刀-脉宽1.25us-脉间8- 高压1_L0_C0_中压2_伺服5_功率10_高低压3_等能量0_阶梯波2-丝速1-跟踪6-加工限速12步每秒");
    Pick(d, 452, 7);  // FON 7
    Click(d, 245);
    items = ControlOf(d, 346).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], "第1刀-ON1.25us-OFF8- HP1_L0_C0_FP2_SV15_IP10_FON7_Q0_TT2-YS1-SV26-XS12步每秒");
    Click(d, IDCANCEL);
  });
  auto rs = Row(FALSE, 9);
  ASSERT_FALSE(rs->IsEOF());
  EXPECT_EQ(DWORD(rs->m_nBM0[0]), BuildSwitchWord(1, 0, 0, 2, 5, 10, 7, 0, 2));
  EXPECT_EQ(rs->m_nPulseWidth[0], 4);
  EXPECT_EQ(rs->m_nLimitSpeed[0], 12);
  EXPECT_EQ(rs->m_nTracking[0], 6);
  EXPECT_EQ(rs->m_nTimes, 1);
}

TEST_F(DorumEditorDbTest, LoadedSetShowsItsSwitchGroups) {
  folder.Exec("brennic.mdb",
              "UPDATE [GY_USER] SET [加工次数]=1, [第1刀BM0]=2694428, [第1刀脉宽]=4, [第1刀加工限速]=-12 WHERE [工艺号]=1");
  CDlgDataBaseEdit_Dorum dlg(IDD_DB_EDIT_DORUM_EN, settings, texts, nullptr);
  Run(dlg, [&](DialogAccess& d) {
    Pick(d, 252, 1);
    Pick(d, 346, 0);
    const struct {
      int id;
      const char* value;
    } shown[] = {{434, "3"}, {449, "2"}, {450, "5"}, {451, "12"}, {452, "6"}, {454, "1"}, {282, "1.25"}, {1064, "-12"}};
    for (const auto& s : shown) EXPECT_EQ(ControlOf(d, s.id).value, s.value) << s.id;
    Click(d, IDCANCEL);
  });
}
}  // namespace
