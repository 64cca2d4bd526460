// The corner-clearing settings dialog driven headless: degrees shown for radians kept, OK
// storing into the settings object and [CGlobalParam], Cancel storing nothing, the hidden box of
// the English template.
#include <cmath>

#include "plugin/curvetools/DlgConfigClearAngle.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

using aids_test::AidsTest;
using aids_test::Controls;
using aids_test::kModuleIni;

// Steps are queued on the driver first and run in that order once DoModal opens the dialog.
// Snapshot queues a capture in the same way, so its place in the queue decides which values it
// sees, and the map it fills must outlive DoModal.
class ConfigClearAngleTest : public AidsTest {};

TEST_F(ConfigClearAngleTest, ShowsDegreesAndStoresRadians) {
  // 1.5707963 rad is 89.9999985 degrees, so the "90" expected below also depends on the display
  // rounding.
  g_pGlobalParam->m_doClearAngleMax = 1.5707963;
  g_pGlobalParam->m_dwClearAngle_IsAngleCenter = 1;
  g_pGlobalParam->m_bQingJiao1 = 1;
  g_pGlobalParam->m_bQingJiao3 = 0;
  g_pGlobalParam->m_dwClearAngleWaitMS = 150;
  Controls seen;
  // Queued ahead of the edit to 45, so seen holds the values as opened.
  Snapshot(&seen);
  driver->OnDialog([](kes::ui::DialogAccess& d) { d.SetText(359, "45", nullptr); });
  driver->Push("%check 435");
  driver->Push("%click 1");
  CDlgConfigClearAngle dlg(226);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(seen[359].value, "90");
  EXPECT_EQ(seen[350].value, "checked");
  EXPECT_EQ(seen[431].value, "unchecked");  // pass 3
  EXPECT_EQ(seen[441].value, "checked");    // pass 1
  EXPECT_EQ(seen[362].value, "150");
  EXPECT_DOUBLE_EQ(g_pGlobalParam->m_doClearAngleMax, 45 * 3.141592653589793 / 180);
  EXPECT_EQ(g_pGlobalParam->m_bChkWaitAtClearAngle, 1);
  EXPECT_NEAR(atof(Read(kModuleIni, "CGlobalParam", "m_doClearAngleMax").c_str()), M_PI / 4, 1e-6);
  EXPECT_EQ(Read(kModuleIni, "CGlobalParam", "m_bQingJiao3"), "0");

  // The second dialog has to turn the stored 0.785398 rad back into 45.
  Snapshot(&seen);
  driver->Push("%click 2");
  CDlgConfigClearAngle again(226);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(seen[359].value, "45");
}

TEST_F(ConfigClearAngleTest, CancelStoresNothing) {
  g_pGlobalParam->m_doClearAngleDist = 0.3;
  driver->Push("%set 360 2.5");
  driver->Push("%check 433");
  driver->Push("%click 2");
  CDlgConfigClearAngle dlg(226);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_DOUBLE_EQ(g_pGlobalParam->m_doClearAngleDist, 0.3);
  EXPECT_EQ(g_pGlobalParam->m_bChkPickOffsetDir, 0);
  // Cancel must not even create the settings file, so the test relies on starting without one.
  EXPECT_FALSE(Exists("MACHINE/PLUGIN/VoskArx.INI"));
}

TEST_F(ConfigClearAngleTest, ABadNumberKeepsTheDialogOpenAndStoresNothing) {
  driver->Push("%set 361 abc");
  driver->Push("%click 1");
  // Dismisses the message raised by the first OK. The dialog is still open, so the corrected 0.2
  // and the second OK reach the same instance; one message in total shows that the second attempt
  // passed.
  driver->Push("%answer ok");
  driver->Push("%set 361 0.2");
  driver->Push("%click 1");
  CDlgConfigClearAngle dlg(226);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(g_pGlobalParam->m_doXieQieDist, 0.2);
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "Please enter a number.");
}

TEST_F(ConfigClearAngleTest, TemplatesOfTheLanguages) {
  struct Case {
    UINT id;
    const char* caption;
    const char* ok;
    bool innerHoleShown;
  } cases[] = {
      {226, "一般参数", "确定", true},
      {255, "Clearing Corner Parameter", "&OK", false},
      {286, "Параметры очистки угла", "Готово", true},
  };
  for (const Case& c : cases) {
    // Set again for each template, so one round cannot affect the next. Template 255 hides box
    // 434, yet the flag must still be 1 after OK: a hidden box must not store 0.
    g_pGlobalParam->m_bChkNeiKongQieRuDian = 1;
    Controls seen;
    std::string caption;
    driver->OnDialog([&](kes::ui::DialogAccess& d) { caption = d.Caption(); });
    Snapshot(&seen);
    driver->Push("%click 1");
    CDlgConfigClearAngle dlg(c.id);
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.id;
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(seen[1].caption, c.ok);
    EXPECT_EQ(seen[434].visible, c.innerHoleShown) << c.id;
    for (int id : {422, 425, 426, 427, 428, 429, 430}) EXPECT_FALSE(seen[id].visible) << c.id << " " << id;
    EXPECT_EQ(g_pGlobalParam->m_bChkNeiKongQieRuDian, 1) << c.id;
    EXPECT_EQ(Read(kModuleIni, "CGlobalParam", "m_bChkNeiKongQieRuDian"), "1") << c.id;
  }
}

}  // namespace
