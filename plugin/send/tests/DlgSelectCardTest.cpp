// The card selection dialog: card states and names refreshed by its 100 ms timer on the
// driver's clock, the choices it returns, the settings it keeps and the jump-speed check.
#include "plugin/path/AcDbPath.h"
#include "common/cards/CardStatus.h"
#include "plugin/send/DlgSelectCard.h"
#include "common/cards/ZqCard.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

using kes::ui::ControlInfo;
using kes::ui::DialogAccess;

// Drives the card selection dialog from a queue: each test pushes text commands and OnDialog
// callbacks first, then calls DoModal, during which the driver works through them in order.
// Callbacks look at the controls while the dialog is open. What remains after it closes, such as
// the result, the dialog's members, the message boxes and VoskArx.INI, is checked afterwards. The
// queue therefore has to end in a click that closes the dialog.
class DlgSelectCardTest : public SendTest {
 protected:
  // Returns a copy of the control's state at the time of the call, so callbacks ask again after
  // each wait. An unknown id records a failure but lets the test run on with an empty ControlInfo.
  static ControlInfo Control(DialogAccess& d, int id) {
    for (const ControlInfo& c : d.Controls())
      if (c.id == id) return c;
    ADD_FAILURE() << "no control " << id;
    return {};
  }
  // Files the card's name under its identity key in Quorlan.INI.
  void NameCard(int n, const char* name) {
    // The key is computed from the opened card, so the card must be installed and have its
    // identity before this is called. A failed ASSERT leaves only this helper, not the calling
    // test.
    CZqCard card;
    ASSERT_EQ(card.Open(n), 1);
    char key[16];
    std::snprintf(key, sizeof key, "%X", CardIdentityKey(card));
    card.Close();
    WritePrivateProfileString("CardName", key, name, "C:\\Data\\Quorlan.INI");
  }
  std::string VoskArx() { return ReadText(Linux("Brennic Soft/PLUGIN/VoskArx.INI")); }
};

TEST_F(DlgSelectCardTest, TheTimerRefreshesCardStatesAndNamesEvery100Milliseconds) {
  InstallCard(1)->SetIdentity20(0x4711);
  NameCard(1, "线切割一号");
  // Declared outside the callbacks because one callback creates it and later timer ticks must
  // still find it; it is closed only after DoModal returns.
  CCardStatus controller3;
  std::vector<std::string> steps;
  CDlgSelectCard dlg(IDD_SELECT_CARD_CN);

  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "选卡");
    EXPECT_EQ(Control(d, 200).caption, "线切割一号");  // named in Quorlan.INI
    EXPECT_TRUE(Control(d, 200).enabled);              // present, no controller: status 2
    EXPECT_EQ(Control(d, 201).caption, "2号卡");       // absent: caption and disabled
    EXPECT_FALSE(Control(d, 201).enabled);
    EXPECT_FALSE(Control(d, 202).enabled);
    EXPECT_TRUE(Control(d, 210).enabled);              // the virtual card: no device needed
    // Installed after the checks above, with the dialog already open, so only a later timer tick
    // can enable button 202.
    InstallCard(3);
  });
  // 99 ms and then 1 ms bracket the first tick: nothing may change at 99, and card 3 must appear
  // at 100.
  driver->Push("%wait 99");
  driver->OnDialog([&](DialogAccess& d) { EXPECT_FALSE(Control(d, 202).enabled) << "refreshed before 100 ms"; });
  driver->Push("%wait 1");
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_TRUE(Control(d, 202).enabled);
    EXPECT_EQ(Control(d, 202).caption, "3号卡");  // no name filed: the string set's format
    ASSERT_TRUE(controller3.Create(3));
    controller3.SetStatus(5);  // a running controller that cannot take a task
  });
  driver->Push("%wait 100");
  driver->OnDialog([&](DialogAccess& d) { EXPECT_FALSE(Control(d, 202).enabled); });
  driver->Push("%click 2");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  controller3.Close();
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Card buttons count from 200, so 201 chooses card 2 and 204 chooses card 5.
TEST_F(DlgSelectCardTest, CardsUpToThreeKeepTheSettingsAndTheCheckBoxesAlwaysOpenCleared) {
  InstallCard(2);
  InstallCard(5);
  {
    CDlgSelectCard dlg(IDD_SELECT_CARD_CN);
    driver->Push("%check 379");
    driver->Push("%check 380");
    driver->Push("%set 213 250");
    driver->Push("%click 201");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCard, 2);
    EXPECT_EQ(dlg.m_bMode, 1);
    EXPECT_EQ(dlg.m_bNoPauseAtTiaoBu, 1);
    EXPECT_DOUBLE_EQ(dlg.m_doLimitSpeed, 250.0);
  }
  // Taken before the second dialog runs, so that the whole file can be compared afterwards.
  const std::string saved = VoskArx();
  EXPECT_NE(saved.find("[CDlgSelectCard]"), std::string::npos);
  EXPECT_NE(saved.find("m_bMode=1"), std::string::npos);
  EXPECT_NE(saved.find("m_bNoPauseAtTiaoBu=1"), std::string::npos);
  EXPECT_NE(saved.find("m_doLimitSpeed=250.000000"), std::string::npos);
  {
    CDlgSelectCard dlg(IDD_SELECT_CARD_CN);
    driver->OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(Control(d, 379).value, "unchecked");
      EXPECT_EQ(Control(d, 380).value, "unchecked");
    });
    // Differs from the stored 250, so a write by card 5 would change the file and fail the
    // comparison below.
    driver->Push("%set 213 400");
    driver->Push("%click 204");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCard, 5);
    EXPECT_EQ(dlg.m_bMode, 0);
    EXPECT_DOUBLE_EQ(dlg.m_doLimitSpeed, 400.0);  // the speed was read back as 250 and changed
  }
  EXPECT_EQ(VoskArx(), saved);  // card 5 leaves the settings alone
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(DlgSelectCardTest, AJumpSpeedOutOfRangeKeepsTheDialogOpen) {
  CDlgSelectCard dlg(IDD_SELECT_CARD_CN);
  // Starts false, so the test also fails if the callback never runs.
  bool openAfterFirst = false;
  driver->Push("%set 213 1000.5");
  driver->Push("%click 210");
  driver->OnDialog([&](DialogAccess& d) { openAfterFirst = d.IsOpen(); });
  // The upper limit itself is accepted: 1000.5 brings up the single message box, 1000 closes the
  // dialog.
  driver->Push("%set 213 1000");
  driver->Push("%click 210");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(openAfterFirst);
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "跳步线速度的范围: 0 ～ 1000");
  EXPECT_EQ(dlg.m_nCard, 0);
  EXPECT_DOUBLE_EQ(dlg.m_doLimitSpeed, 1000.0);
}

TEST_F(DlgSelectCardTest, SaveChoicesGiveTheFileWithItsExtensionAndItsFolder) {
  // Button 211 gives card -1 and adds .tsk, 212 gives -2 and adds .3B, but only to a name without
  // an extension: a.dat stays, while the dot in the folder out.d does not count. The folder is the
  // text before the last backslash, so C:\job.tsk gives C: and a bare prog gives an empty one.
  struct Case {
    int button;
    const char* typed;
    int card;
    const char* file;
    const char* folder;
  } cases[] = {
      {211, "C:\\job", -1, "C:\\job.tsk", "C:"},
      {211, "C:\\out\\a.dat", -1, "C:\\out\\a.dat", "C:\\out"},
      {212, "C:\\out.d\\prog", -2, "C:\\out.d\\prog.3B", "C:\\out.d"},
      {212, "prog", -2, "prog.3B", ""},
  };
  for (const Case& c : cases) {
    CDlgSelectCard dlg(IDD_SELECT_CARD_EN);
    // The answer is queued ahead of the click that opens the file dialog.
    driver->Push("%file <cancel>");  // a cancelled file dialog leaves the card dialog open
    driver->Push("%click " + std::to_string(c.button));
    driver->Push(std::string("%file ") + c.typed);
    driver->Push("%click " + std::to_string(c.button));
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.typed;
    EXPECT_EQ(dlg.m_nCard, c.card) << c.typed;
    EXPECT_EQ(std::string(dlg.m_strFile), c.file);
    EXPECT_EQ(std::string(dlg.m_strFolder), c.folder);
  }
  // Cards -1 and -2 are below three as well, yet saving to a file stores no settings.
  EXPECT_FALSE(std::filesystem::exists(Linux("Brennic Soft/PLUGIN/VoskArx.INI")));  // not written
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(DlgSelectCardTest, TemplatesPerLanguage) {
  struct Case {
    UINT id;
    const char* caption;
    const char* demo;
    bool noPauseVisible;
  } cases[] = {
      {IDD_SELECT_CARD_CN, "选卡", "虚拟卡", true},
      {IDD_SELECT_CARD_EN, "Select Card", "Demo", true},
      {IDD_SELECT_CARD_RU, "Выбор карты", "Демо", false},
  };
  for (const Case& c : cases) {
    CDlgSelectCard dlg(c.id);
    driver->OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(d.Caption(), c.caption);
      EXPECT_EQ(Control(d, 210).caption, c.demo);
      // Control 380 must exist in the Russian template too, only hidden, since Control reports a
      // missing id as a failure.
      EXPECT_EQ(Control(d, 380).visible, c.noPauseVisible);
      EXPECT_FALSE(Control(d, 209).visible);  // the card-name button is shown by no template
    });
    driver->Push("%click 2");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

}  // namespace
}  // namespace taskio_test
