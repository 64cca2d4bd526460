// The send-target dialog of the ordered send and its taper parameter dialog: card names and
// states on the 100 ms timer, the choices and what they write, the taper records as profile
// structs byte for byte, the range checks and the enabling box.
#include <cstring>

#include "common/cards/CardStatus.h"
#include "common/cards/ZqCard.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/send/DlgSelectCardEx.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

using kes::ui::ControlInfo;
using kes::ui::DialogAccess;

// The profile-struct text of a record: its bytes as uppercase hex pairs, then the byte sum.
std::string StructText(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::string out;
  unsigned sum = 0;
  char pair[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", p[i]);
    out += pair;
    sum += p[i];
  }
  // Only the low byte of the sum is kept: the bytes 01 and FF add up to 100 hex, so the text is
  // "01FF00".
  std::snprintf(pair, sizeof pair, "%02X", sum & 0xFF);
  return out + pair;
}

// The 72 bytes of a taper record: mechanism, a zero gap, H1, H2, R1, zero reserve.
std::string RecordText(int32_t machine, double h1, double h2, double r1) {
  unsigned char bytes[72] = {};
  std::memcpy(bytes, &machine, 4);
  // The first double starts at offset 8, behind the 4-byte integer and its gap. The three doubles
  // end at byte 31, and bytes 32 to 71 stay zero. The resulting text has 146 characters, two for
  // each byte and two for the sum.
  std::memcpy(bytes + 8, &h1, 8);
  std::memcpy(bytes + 16, &h2, 8);
  std::memcpy(bytes + 24, &r1, 8);
  return StructText(bytes, sizeof bytes);
}

// Gives the tests a control looked up by its id, the settings file as a path for file calls, and a
// key read from it through the profile functions. Steps pushed to the driver are only queued; they
// run in the order pushed once DoModal is called, so a test lines up its whole script first.
class DlgSelectCardExTest : public SendTest {
 protected:
  static ControlInfo Control(DialogAccess& d, int id) {
    for (const ControlInfo& c : d.Controls())
      if (c.id == id) return c;
    // The test is marked as failed but goes on with an empty control, so the checks that follow
    // still run.
    ADD_FAILURE() << "no control " << id;
    return {};
  }
  std::string Ini() const { return Linux("Brennic Soft/PLUGIN/VoskArx.INI"); }
  static std::string Key(const char* section, const char* key) {
    char buf[512] = {};
    // The default text makes a missing key differ from a key that is there with an empty value.
    GetPrivateProfileString(section, key, "<none>", buf, sizeof buf, "C:\\Brennic Soft\\PLUGIN\\VoskArx.INI");
    return buf;
  }
};

// Card 2 is installed so that its button can be pressed; button 210 needs no card and gives number
// 0. The two cases tick opposite boxes, so a mix-up of the two options would show.
TEST_F(DlgSelectCardExTest, ACardChoiceFilesTheOptionsAndTheDefaultTaperRecord) {
  InstallCard(2);
  struct Case {
    int button;
    bool merge, noPause;
    int card;
  } cases[] = {{210, false, true, 0}, {201, true, false, 2}};
  for (const Case& c : cases) {
    // Each case starts without the file, so the values read below must have been written by this
    // run.
    std::filesystem::remove(Ini());
    CDlgSelectCardEx dlg;
    if (c.merge) driver->Push("%check 379");
    if (c.noPause) driver->Push("%check 380");
    driver->Push("%click " + std::to_string(c.button));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCard, c.card);
    EXPECT_EQ(dlg.m_bMode, c.merge ? 1 : 0);
    EXPECT_EQ(dlg.m_bNoPauseAtTiaoBu, c.noPause ? 1 : 0);
    EXPECT_EQ(Key("CDlgSelectCardEx", "m_bMode"), c.merge ? "1" : "0");
    EXPECT_EQ(Key("CDlgSelectCardEx", "m_bNoPauseAtTiaoBu"), c.noPause ? "1" : "0");
    EXPECT_EQ(Key("CDlgSelectCardEx", "Num_TaperNum"), "1");
    EXPECT_EQ(Key("CDlgSelectCardEx", "CNode_TaperParam_0"), RecordText(0, 300.0, 70.0, 15.5));
    ASSERT_NE(dlg.m_pTaperParam, nullptr);
    // The current taper parameter is the list's own last node, not a separate record.
    EXPECT_EQ(dlg.m_pTaperParam, dlg.m_listTaperParam.GetTail());
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(DlgSelectCardExTest, StoredRecordsComeBackAndDamagedOnesAreDropped) {
  const std::string good = RecordText(1, 250.0, 60.0, 20.0);
  std::string bad = RecordText(0, 1.0, 2.0, 3.0);
  // Changes just the last hex digit, so the length and the data bytes stay right and the checksum
  // alone is wrong.
  bad.back() = bad.back() == '0' ? '1' : '0';  // a wrong checksum
  // The count promises three records, but this test writes only keys 0 and 1. Reading has to pass
  // over the damaged first record and the absent third one and still keep the second.
  WritePrivateProfileString("CDlgSelectCardEx", "Num_TaperNum", "3", "C:\\Brennic Soft\\PLUGIN\\VoskArx.INI");
  WritePrivateProfileString("CDlgSelectCardEx", "CNode_TaperParam_0", bad.c_str(), "C:\\Brennic Soft\\PLUGIN\\VoskArx.INI");
  WritePrivateProfileString("CDlgSelectCardEx", "CNode_TaperParam_1", good.c_str(), "C:\\Brennic Soft\\PLUGIN\\VoskArx.INI");
  CDlgSelectCardEx dlg;
  driver->Push("%click 210");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(dlg.m_listTaperParam.GetCount(), 1);
  EXPECT_EQ(INT{dlg.m_pTaperParam->m_nMachineType}, 1);
  EXPECT_EQ(double{dlg.m_pTaperParam->m_doH1}, 250.0);
  // Written back as read: one record, under the first key; the longer list's keys stay.
  EXPECT_EQ(Key("CDlgSelectCardEx", "Num_TaperNum"), "1");
  EXPECT_EQ(Key("CDlgSelectCardEx", "CNode_TaperParam_0"), good);
  EXPECT_EQ(Key("CDlgSelectCardEx", "CNode_TaperParam_1"), good);
}

TEST_F(DlgSelectCardExTest, CardButtonsShowNamesAndFollowTheStatusOnTheTimer) {
  InstallCard(1)->SetIdentity20(0x4711);
  {
    // The name is filed under the card's identity key in hex, so the card is opened to work out
    // that key, and closed before the dialog runs.
    CZqCard card;
    ASSERT_EQ(card.Open(1), 1);
    char key[16];
    std::snprintf(key, sizeof key, "%X", CardIdentityKey(card));
    card.Close();
    WritePrivateProfileString("CardName", key, "左机", "C:\\Data\\Quorlan.INI");
  }
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(1));
  struct Step {
    int status;
    bool enabled;
  } steps[] = {{2, true}, {3, true}, {4, true}, {5, false}, {0, false}, {1, false}};
  // The states 2, 3 and 4 enable the button, while 5, 0 and 1 disable it, so the sequence covers a
  // change in both directions.
  CDlgSelectCardEx dlg;
  driver->OnDialog([&](DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "选卡");
    EXPECT_EQ(Control(d, 200).caption, "左机");
    EXPECT_EQ(Control(d, 201).caption, "2号卡");  // no card: caption kept, disabled
    EXPECT_FALSE(Control(d, 201).enabled);
    EXPECT_EQ(Control(d, 210).caption, "虚拟卡");
    for (int id : {203, 204, 205, 209, 157}) EXPECT_FALSE(Control(d, id).visible) << id;
    EXPECT_EQ(Control(d, 379).value, "unchecked");
    EXPECT_EQ(Control(d, 380).value, "unchecked");
  });
  for (const Step& s : steps) {
    // The step is captured by value because the callback runs inside DoModal, after the loop
    // variable is gone. The controller outlives the dialog and can be held by reference.
    driver->OnDialog([&controller, s](DialogAccess&) { controller.SetStatus(s.status); });
    // Lets a timer tick pass between setting the status and looking at the button; without it the
    // old state could still show.
    driver->Push("%wait 100");
    driver->OnDialog([s](DialogAccess& d) {
      EXPECT_EQ(Control(d, 200).enabled, s.enabled) << "status " << s.status;
      EXPECT_EQ(Control(d, 210).caption, "虚拟卡");
    });
  }
  driver->Push("%click 2");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Closed only after the dialog has ended, so the status stays available for every tick.
  controller.Close();
  EXPECT_FALSE(std::filesystem::exists(Ini()));  // Cancel writes nothing
}

// The file choice is the card dialog's (tested there); here its targets and that nothing is
// written.
TEST_F(DlgSelectCardExTest, FileChoicesGiveTheirTargetsAndWriteNothing) {
  // Button 211 stands for target -1 and button 212 for -2. A typed name without an extension gains
  // ".3B", and one that has it is kept as typed.
  const struct {
    int button;
    const char* typed;
    int card;
    const char* file;
  } cases[] = {{211, "C:\\out\\a.3B", -1, "C:\\out\\a.3B"}, {212, "prog", -2, "prog.3B"}};
  for (const auto& c : cases) {
    CDlgSelectCardEx dlg;
    // The first file choice is cancelled and the same button pressed again, which works only if
    // cancelling leaves the dialog open. Each file answer is queued ahead of the click that asks
    // for it.
    driver->Push("%file <cancel>");
    driver->Push("%click " + std::to_string(c.button));
    driver->Push(std::string("%file ") + c.typed);
    driver->Push("%click " + std::to_string(c.button));
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.typed;
    EXPECT_EQ(dlg.m_nCard, c.card);
    EXPECT_EQ(std::string(dlg.m_strFile), c.file);
  }
  EXPECT_FALSE(std::filesystem::exists(Ini()));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

TEST_F(DlgSelectCardExTest, CuttingOrderBoxTogglesItsFlag) {
  for (int clicks : {1, 2}) {
    CDlgSelectCardEx dlg;
    // The box is hidden in this dialog, so its click is sent as a command message. One click sets
    // the flag and a second clears it.
    for (int i = 0; i < clicks; ++i)
      driver->OnDialog([&dlg](DialogAccess&) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SET_ORDER, BN_CLICKED), 0); });
    driver->OnDialog([clicks](DialogAccess& d) {
      EXPECT_EQ(Control(d, 157).value, clicks == 1 ? "checked" : "unchecked");
    });
    driver->Push("%click 210");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bSetOrder, clicks == 1 ? 1 : 0);
  }
}

TEST_F(DlgSelectCardExTest, TaperDialogOpensOnTheDefaultsDisabledUntilTicked) {
  CDlgSelectCardEx_SetParam dlg;
  driver->OnDialog([](DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "检测到锥度轨迹，请设置锥度参数：");
    EXPECT_EQ(Control(d, 366).value, "300");
    EXPECT_EQ(Control(d, 367).value, "70");
    EXPECT_EQ(Control(d, 1002).value, "15.5");
    EXPECT_EQ(Control(d, 1014).value, "[小托板]:下导轮不动,上导轮只平行移动");
    for (int id : {1014, 366, 367, 1002}) EXPECT_FALSE(Control(d, id).enabled) << id;
  });
  driver->Push("%check 213");
  driver->OnDialog([](DialogAccess& d) {
    for (int id : {1014, 366, 367, 1002}) EXPECT_TRUE(Control(d, id).enabled) << id;
  });
  // Unticking has to lock the fields again, and OK must still store a record, here the untouched
  // defaults. This dialog keeps its records in a section of its own, apart from those of the send
  // dialog.
  driver->Push("%uncheck 213");
  driver->OnDialog([](DialogAccess& d) { EXPECT_FALSE(Control(d, 366).enabled); });
  driver->Push("%click 1");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Key("CDlgSelectCardEx_SetParam", "Num_TaperNum"), "1");
  EXPECT_EQ(Key("CDlgSelectCardEx_SetParam", "CNode_TaperParam_0"), RecordText(0, 300.0, 70.0, 15.5));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// Each case enters one value just outside a field's range, then one that is allowed. The accepted
// 2000 and 0 lie on the limits themselves, which shows that the limits belong to the range.
TEST_F(DlgSelectCardExTest, TaperValuesOutsideTheirRangesKeepTheDialogOpen) {
  struct Case {
    int id;
    const char* refused;
    const char* accepted;
    double expect;
  } cases[] = {
      {366, "2000.1", "2000", 2000.0},
      {367, "-0.5", "500", 500.0},
      {1002, "50.01", "0", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The dialog opens on the last stored record. Without this removal the second case would begin
    // with the first one's H1 of 2000 instead of the 300 expected below.
    std::filesystem::remove(Ini());
    CDlgSelectCardEx_SetParam dlg;
    bool openAfterRefusal = false;
    // The fields are disabled until this box is ticked, so it comes before any value is set.
    driver->Push("%check 213");
    driver->Push("%select 1014 1");
    driver->Push("%set " + std::to_string(c.id) + " " + c.refused);
    driver->Push("%click 1");
    driver->OnDialog([&](DialogAccess& d) { openAfterRefusal = d.IsOpen(); });
    driver->Push("%set " + std::to_string(c.id) + " " + c.accepted);
    driver->Push("%click 1");
    // Taken before DoModal, while the steps are still only queued, so the one message counted
    // afterwards is the refusal.
    const size_t messages = driver->MessageBoxTexts().size();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(driver->MessageBoxTexts().size(), messages + 1);
    EXPECT_NE(driver->MessageBoxTexts().back().find("Please enter a number between"), std::string::npos);
    double h1 = 300.0, h2 = 70.0, r1 = 15.5;
    (c.id == 366 ? h1 : c.id == 367 ? h2 : r1) = c.expect;
    // The defaults hold except for the field under test: for control 367 the record is mechanism
    // 1, H1 300, H2 500 and R1 15.5.
    EXPECT_EQ(Key("CDlgSelectCardEx_SetParam", "CNode_TaperParam_0"), RecordText(1, h1, h2, r1));
    EXPECT_EQ(dlg.m_nMachineType, 1);
  }
  // The next opening takes the last stored record.
  CDlgSelectCardEx_SetParam again;
  // The file was not removed after the loop, so the last case's record is still there, with R1 at
  // 0 and the second mechanism chosen.
  driver->OnDialog([](DialogAccess& d) {
    EXPECT_EQ(Control(d, 1002).value, "0");
    EXPECT_EQ(Control(d, 1014).value, "[大摇摆]:下导轮绕X轴转动,上导轮摆动");
    d.ForceEnd(IDCANCEL);  // the template has no cancel button: Escape or the close box
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace taskio_test
