// The plug-in's hand-over to the shared taper dialog: the offset settings go in, the dialog's
// run-time fields and pairing switch come back into the settings and are saved, and the database
// button of OEM skin 14 reaches the plug-in's editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/TaperTemplates.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/TaperDialogOpener.h"

namespace {

class TaperDialogOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("kes_taper_opener_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    savedData = g_pLangStrings->m_strDataPath;
    savedArx = g_pLangStrings->m_strArxPath;
    saved = *g_pVFParam;
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->m_strArxPath = dir.string().c_str();
  }
  void TearDown() override {
    *g_pVFParam = saved;
    g_pLangStrings->m_strDataPath = savedData;
    g_pLangStrings->m_strArxPath = savedArx;
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  CString savedData, savedArx;
  CCutTimeParam saved;
};

TEST_F(TaperDialogOpenerTest, OffsetSettingsInAndSavedBack) {
  g_pVFParam->m_doOffset_CutTime_3_2 = 0.033;
  g_pVFParam->m_nSwitchCode_CutTime_2_2 = 6;
  g_pVFParam->m_dwLoadDefaultOffset = 0;
  const CTaperDialogSettings s = PluginTaperDialogSettings();
  ASSERT_NE(nullptr, s.m_pCutTime);
  EXPECT_DOUBLE_EQ(0.033, s.m_pCutTime->m_doOffset_CutTime[2][1]);
  EXPECT_EQ(6, s.m_pCutTime->m_nSwitchCode_CutTime[1][1]);
  EXPECT_EQ(0, s.m_pCutTime->m_dwLoadDefaultOffset);
  EXPECT_EQ(std::string(dir.string()) + "\\VoskArx.INI", std::string(s.m_strVoskArxFile));

  CTaperCutTimeValues back;
  back.m_nTaperShape = 2;
  back.m_bOpenShape = 1;
  back.m_zd_is4AxisErr = 1;
  s.m_pStore->Save(back);
  EXPECT_EQ(2, g_pVFParam->m_bTaperRunFlag);
  EXPECT_EQ(1, g_pVFParam->m_bOpenContour);
  EXPECT_EQ(1, g_pVFParam->m_zd_is4AxisErr);
  EXPECT_EQ(1, GetPrivateProfileInt("CGlobalParam", "m_zd_is4AxisErr", 0, (dir / "VoskArx.INI").string().c_str()));
}

// The database button under OEM skin 14 opens the plug-in's process-database editor (516).
TEST_F(TaperDialogOpenerTest, DatabaseButtonOpensThePluginEditor) {
  kes::ui::TestDriver driver;
  UINT opened = 0;
  driver.OnDialog([&](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(517, nullptr)); });
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    opened = d.TemplateId();
    d.Click(IDCANCEL, nullptr);
  });
  driver.OnDialog([&](kes::ui::DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  CTaperDialogSettings s = PluginTaperDialogSettings();
  s.m_base.m_dwOemSkin = 14;
  CTaperDefaults path;
  CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(0, 1, 14), s, PluginTexts());
  dlg.m_pPath = &path;
  dlg.DoModal();
  EXPECT_EQ(516u, opened);
}

// Under OEM skin 50 the new-database hand-over opens the process database browser (613);
// cancelled, it gives back nothing and changes nothing it was handed.
TEST_F(TaperDialogOpenerTest, NewDatabaseOpensTheBrowserAndCancelChangesNothing) {
  kes::ui::TestDriver driver;
  UINT opened = 0;
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    opened = d.TemplateId();
    d.Click(IDCANCEL, nullptr);
  });
  // The skin under which the taper dialog offers the browser.
  const DWORD savedSkin = g_pGlobalParam->m_dwOemSkin;
  g_pGlobalParam->m_dwOemSkin = 50;
  CTaperDialogSettings s = PluginTaperDialogSettings();
  int cuts = 3;
  BYTE choice[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  CTrackParam records[7];
  records[0].m_doOffset = 0.123;
  BYTE userDb = 1;
  EXPECT_EQ(IDCANCEL, s.m_pEditors->EditNewDatabase(cuts, choice, records, userDb));
  g_pGlobalParam->m_dwOemSkin = savedSkin;
  EXPECT_EQ(613u, opened);
  EXPECT_EQ(3, cuts);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(i + 1, choice[i]) << i;
  EXPECT_EQ(0.123, double{records[0].m_doOffset});
  EXPECT_EQ(1, userDb);
}

}  // namespace
