// The card selection dialog and the card name dialog: buttons that follow the reported card
// states on the 100 ms poll, names filed under the card's identity word, the save choice.
#include "common/cards/CardStatus.h"
#include "standalone/cards/DlgCardName.h"
#include "standalone/cards/DlgSelectCard.h"
#include "standalone/cards/tests/CardFixture.h"

namespace hcards_test {
namespace {

class CardDialogsTest : public CardFixture {};

// The callbacks and commands are queued first and run inside DoModal, in the order in which they
// were pushed. States changed in one callback therefore become visible only after a later wait has
// let the poll run.
TEST_F(CardDialogsTest, ButtonsFollowOnlyTheReportedStatusOnThe100MillisecondPoll) {
  InstallCard(1, 4711);
  NcWriteCardName(4711, "Wire one");
  CCardStatus controller0, controller2;
  CDlgSelectCard dlg;
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), kNcSelectCardEnglish);
    EXPECT_EQ(d.Caption(), "Select Card");
    EXPECT_EQ(Control(d, 1032).caption, "Wire one");  // named under its identity
    EXPECT_TRUE(Control(d, 1032).enabled);            // present, no controller: status 2
    EXPECT_EQ(Control(d, 1033).caption, "2-Card");    // absent: template caption, disabled
    EXPECT_FALSE(Control(d, 1033).enabled);
    EXPECT_TRUE(Control(d, 1016).enabled);            // the virtual card: no controller, status 2
    EXPECT_EQ(Control(d, 1016).caption, "Demo");
    for (int id : {1017, 1046, 2}) {
      EXPECT_TRUE(Control(d, id).enabled) << id;
    }
    // Both changes are made right after the dialog was read, so the next two waits measure how
    // long the buttons keep the old state.
    ASSERT_TRUE(controller0.Create(0));
    controller0.SetStatus(7);  // a controller that cannot take a task
    InstallCard(2, 99);
  });
  // At 99 ms the old state must still show: the virtual card enabled and card 2 disabled. One more
  // millisecond makes the 100 ms of the poll, and both turn over together.
  driver->Push("%wait 99");
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_TRUE(Control(d, 1016).enabled) << "refreshed before 100 ms";
    EXPECT_FALSE(Control(d, 1033).enabled);
  });
  driver->Push("%wait 1");
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_FALSE(Control(d, 1016).enabled);
    EXPECT_TRUE(Control(d, 1033).enabled);
    EXPECT_EQ(Control(d, 1033).caption, "2-Card");  // identity 99 has no name filed
    ASSERT_TRUE(controller2.Create(2));             // status 3: ready
    // Status 4 enables the button again, where 7 had disabled it. The full 100 ms wait that
    // follows reaches the next poll.
    controller0.SetStatus(4);
  });
  driver->Push("%wait 100");
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_TRUE(Control(d, 1016).enabled);
    EXPECT_TRUE(Control(d, 1033).enabled);
  });
  // Row buttons have the id 1031 + card number, so 1033 chooses card 2 and closes the dialog with
  // IDOK.
  driver->Push("%click 1033");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nCard, 2);
  controller0.Close();
  controller2.Close();
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Files two names through the name dialog, exchanges the cards and reads the names back through
// the selection dialog. A name filed by slot would stay where it was and fail the last two
// captions.
TEST_F(CardDialogsTest, NamesFollowTheIdentityWordWhenTwoCardsSwapSlots) {
  InstallCard(1, 1001);
  InstallCard(3, 3003);
  {
    CDlgCardName names;
    driver->OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(d.Caption(), "Edit Card Name");
      EXPECT_EQ(Control(d, 1053).caption, "1                  1001    ");
      EXPECT_EQ(Control(d, 1055).caption, "3                  3003    ");
      // An empty slot shows a line of underscores in place of the identity, and its edit field is
      // disabled.
      EXPECT_EQ(Control(d, 1054).caption, "2                  _________    ");
      EXPECT_FALSE(Control(d, CDlgCardName::EditIdOf(2)).enabled);
      EXPECT_TRUE(Control(d, CDlgCardName::EditIdOf(3)).enabled);
      EXPECT_EQ(Control(d, CDlgCardName::EditIdOf(1)).caption, "1-Card");  // nothing filed yet
    });
    // The edit fields have the id 1030 + card number, one less than the row buttons of the
    // selection dialog. Here 1033 is the name of card 3, while there it is the button of card 2.
    driver->Push("%set 1031 Left machine");
    driver->Push("%set 1033 Right machine");
    driver->Push("%click 1");
    ASSERT_EQ(names.DoModal(), IDOK);
  }
  // The file is read only after DoModal has returned with IDOK, when the names have been written.
  const std::string ini = ReadText(Linux("Brennic Soft/Quorlan.INI"));
  EXPECT_NE(ini.find("1001=Left machine"), std::string::npos) << ini;
  EXPECT_NE(ini.find("3003=Right machine"), std::string::npos) << ini;

  // The cards change slots: each name goes with its card.
  RemoveCard(1);
  RemoveCard(3);
  InstallCard(1, 3003);
  InstallCard(3, 1001);
  CDlgSelectCard dlg;
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(Control(d, 1032).caption, "Right machine");
    EXPECT_EQ(Control(d, 1034).caption, "Left machine");
  });
  driver->Push("%click 2");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Opens the name dialog from within the selection dialog. The first click on OK ends the inner
// dialog, and the next callback sees the outer one again with its captions refreshed.
TEST_F(CardDialogsTest, EditNameShowsNewNamesAtOnceAndAnEmptyNameIsFiled) {
  InstallCard(4, 44);
  CDlgSelectCard dlg;
  driver->Push("%click 1046");
  driver->Push("%set 1034");  // row 4 emptied
  driver->Push("%click 1");
  // An empty caption shows that the empty name was filed and found. Without an entry the lookup
  // would fall back to "4-Card".
  driver->OnDialog([&](DialogAccess& d) { EXPECT_EQ(Control(d, 1035).caption, ""); });
  driver->Push("%click 2");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The outer dialog was cancelled, yet the entry is there: names are filed by the name dialog's
  // own OK.
  EXPECT_NE(ReadText(Linux("Brennic Soft/Quorlan.INI")).find("44="), std::string::npos);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(CardDialogsTest, NoCardPresentDisablesEveryRowAndOkFilesNothing) {
  CDlgCardName names;
  driver->OnDialog([&](DialogAccess& d) {
    for (int n = 1; n <= 6; ++n) {
      EXPECT_FALSE(Control(d, CDlgCardName::EditIdOf(n)).enabled) << n;
    }
  });
  driver->Push("%click 1");
  EXPECT_EQ(names.DoModal(), IDOK);
  // The fixture starts each test on a fresh folder, so a missing file proves that OK wrote no
  // entry at all.
  EXPECT_FALSE(std::filesystem::exists(Linux("Brennic Soft/Quorlan.INI")));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// The cases cover a name without an extension, which gets ".tsk", a name that keeps its own, and a
// dot in the folder, which must not count as an extension.
TEST_F(CardDialogsTest, TheSaveChoiceGivesTheFileWithItsExtensionAndItsFolder) {
  struct Case {
    const char* typed;
    const char* file;
    const char* folder;
  } cases[] = {
      {"C:\\jobs\\part", "C:\\jobs\\part.tsk", "C:\\jobs"},
      {"C:\\jobs\\part.dat", "C:\\jobs\\part.dat", "C:\\jobs"},
      {"C:\\jobs.d\\part", "C:\\jobs.d\\part.tsk", "C:\\jobs.d"},
  };
  for (const Case& c : cases) {
    CDlgSelectCard dlg;
    // The answer for the file dialog is pushed ahead of the click that opens it. The second answer
    // and click then work on the same card dialog.
    driver->Push("%file <cancel>");  // a cancelled file dialog leaves the card dialog open
    driver->Push("%click 1017");
    driver->Push(std::string("%file ") + c.typed);
    driver->Push("%click 1017");
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.typed;
    // With a file chosen instead of a card, the card number is -1.
    EXPECT_EQ(dlg.m_nCard, -1);
    EXPECT_EQ(std::string(dlg.m_strFile), c.file);
    EXPECT_EQ(std::string(dlg.m_strFolder), c.folder);
  }
  // The helpers on their own: a name without an extension, a folder with a dot.
  EXPECT_EQ(std::string(NcTaskFileWithExtension("C:\\a.b\\c")), "C:\\a.b\\c.tsk");
  EXPECT_EQ(std::string(NcTaskFileWithExtension("c.x")), "c.x");
  EXPECT_EQ(std::string(NcFolderOf("c.x")), "");
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(CardDialogsTest, TheSaveDialogAsksWithTheDefaultExtensionSoTheOverwriteQuestionSeesTheRealName) {
  CDlgSelectCard dlg;
  driver->Push("%file C:\\jobs\\part");
  driver->Push("%click 1017");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Checked with ASSERT because back() on an empty list is undefined.
  ASSERT_FALSE(driver->FileDialogRequests().empty());
  EXPECT_EQ(driver->FileDialogRequests().back().defaultExt, "tsk");
  EXPECT_EQ(driver->FileDialogRequests().back().filter, "Brennic Task File (*.tsk)|*.tsk|All Files (*.*)|*.*||");
}

TEST_F(CardDialogsTest, TemplatesPerLanguage) {
  // The language is set before the dialog is built, as the template is chosen by it. The fixture's
  // SetUp puts the English texts back for the next test.
  g_pNcLangStrings->m_dwLanguageID = 1;
  g_pNcLangStrings->FillChinese();
  InstallCard(5, 55);
  CDlgSelectCard dlg;
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), kNcSelectCardChinese);
    EXPECT_EQ(d.Caption(), "选卡");
    EXPECT_EQ(Control(d, 1016).caption, "虚拟卡");
    EXPECT_EQ(Control(d, 1036).caption, "5号卡");  // the text table's default name
  });
  driver->Push("%click 1046");
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(d.TemplateId(), kNcCardNameChinese);
    EXPECT_EQ(d.Caption(), "编辑卡号");
  });
  // The first cancel closes the name dialog, the second the selection dialog beneath it.
  driver->Push("%click 2");
  driver->Push("%click 2");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
}  // namespace hcards_test
