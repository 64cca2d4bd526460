// Dialog 140 "高级设置" driven headless: opening state, radio derivations, defaults, OK
// writing [CGlobalParam_Ex] and [CGlobalParam], and a box without a number.
#include <map>

#include "plugin/menus/DlgCmdSettingEx.h"
#include "plugin/menus/tests/MenusTestEnv.h"

namespace {

// Each test queues its steps on a scripted driver first and then calls DoModal, which plays them
// in order while the dialog is open, so the last step has to close it: "%click 1" for OK, "%click
// 2" for Cancel. Results are read back from three places: a snapshot of the controls, the two
// sections of the INI file, and the settings object behind g_pGlobalParam. The radio buttons come
// in pairs, 244/245, 242/243 and 240/241, and each pair is written as one or two flags.
const char kIni[] = "D:\\MACHINE\\PLUGIN\\VoskArx.INI";
// Has to name the same file as kIni: the profile calls take the drive path, while Exists, ReadFile
// and remove reach the file through OnD(kIniRel).
const char kIniRel[] = "MACHINE/PLUGIN/VoskArx.INI";

using Controls = std::map<int, kes::ui::ControlInfo>;

class SettingExTest : public menus_test::MenusTest {
 protected:
  // Queues a look at the open dialog's controls into *out.
  void Snapshot(Controls* out) {
    // This only queues the look; the lambda runs later, inside DoModal. The map behind out must
    // therefore outlive that call, and its contents mean nothing before it. Clearing first lets
    // one map serve several dialogs.
    driver->OnDialog([out](kes::ui::DialogAccess& d) {
      out->clear();
      for (const kes::ui::ControlInfo& c : d.Controls()) (*out)[c.id] = c;
    });
  }
  static std::string Ex(const char* key) { return Read("CGlobalParam_Ex", key); }
  static std::string Live(const char* key) { return Read("CGlobalParam", key); }
  static std::string Read(const char* section, const char* key) {
    char buf[128];
    // The default "<missing>" tells an absent key from one that is present but empty.
    GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof(buf), kIni);
    return buf;
  }
  static void WriteEx(const char* key, const char* value) { WritePrivateProfileStringA("CGlobalParam_Ex", key, value, kIni); }
  static std::string Checked(const Controls& c, int id) { return c.count(id) ? c.at(id).value : "<none>"; }
};

// No INI file exists here, so every value seen is the dialog's own default. Both looks are queued
// ahead of the Cancel click, since nothing can be read once the dialog is closed.
TEST_F(SettingExTest, OpensWithItsOwnDefaultsWithoutTheSection) {
  Controls seen;
  UINT templateId = 0;
  std::string caption;
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    templateId = d.TemplateId();
    caption = d.Caption();
  });
  Snapshot(&seen);
  driver->Push("%click 2");
  CDlgCmdSettingEx dlg(140, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(templateId, 140u);
  EXPECT_EQ(caption, "高级设置");
  EXPECT_EQ(Checked(seen, 105), "checked");
  EXPECT_EQ(seen[113].value, "4");
  EXPECT_EQ(Checked(seen, 244), "checked");
  EXPECT_EQ(Checked(seen, 245), "unchecked");
  EXPECT_EQ(Checked(seen, 242), "unchecked");
  EXPECT_EQ(Checked(seen, 243), "checked");
  EXPECT_EQ(Checked(seen, 240), "checked");
  EXPECT_EQ(Checked(seen, 241), "unchecked");
  EXPECT_EQ(seen[180].value, "160");
  for (int id : {368, 369, 1003}) EXPECT_EQ(seen[id].value, "0.0005") << id;
  EXPECT_EQ(Checked(seen, 111), "unchecked");
  EXPECT_EQ(Checked(seen, 112), "unchecked");
  EXPECT_EQ(Checked(seen, 114), "checked");
  // Box 105 opens checked, so the number box and the radio buttons that depend on it must be
  // usable; the next test clears 105 and expects the same ids disabled.
  for (int id : {113, 240, 241, 242, 243, 244, 245}) EXPECT_TRUE(seen[id].enabled) << id;
  // Cancel writes nothing.
  EXPECT_FALSE(Exists(OnD(kIniRel)));
}

TEST_F(SettingExTest, ClearedCrossCheckDisablesItsControlsAndOkWritesBothSections) {
  // Both flags start as the opposite of what OK will store, so the checks on the object cannot
  // pass on leftover values. The taper flag also shows that the dialog opens from the INI section
  // and not from this object: true here, yet "0" is written.
  g_pGlobalParam->m_bCrossCheck = true;
  g_pGlobalParam->m_bTaperVersion_Mid = true;
  Controls seen;
  driver->Push("%uncheck 105");
  Snapshot(&seen);
  driver->Push("%click 1");
  CDlgCmdSettingEx dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  for (int id : {113, 240, 241, 242, 243, 244, 245}) EXPECT_FALSE(seen[id].enabled) << id;
  EXPECT_EQ(seen[113].value, "4");  // values are kept while disabled
  EXPECT_EQ(Checked(seen, 243), "checked");

  EXPECT_EQ(Ex("m_bCrossCheck"), "0");
  EXPECT_EQ(Live("m_bCrossCheck"), "0");
  EXPECT_EQ(Ex("m_nCrossCheck_Num"), "4");
  EXPECT_EQ(Ex("m_bCrossCheck_All"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_Delete"), "0");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ToPoint"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ByNum"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ByLength"), "0");
  // Real numbers are stored with six decimals, so the 0.0005 shown in the box becomes "0.000500"
  // and 160 becomes "160.000000".
  EXPECT_EQ(Ex("m_doTlrc_Contiguous"), "0.000500");
  EXPECT_EQ(Ex("m_doTlrc_SameLine"), "0.000500");
  EXPECT_EQ(Ex("m_doTlrc_SameArc"), "0.000500");
  EXPECT_EQ(Ex("m_doClearAngleLimit"), "160.000000");
  EXPECT_EQ(Ex("m_bTaiJie_NeiKong"), "0");
  EXPECT_EQ(Ex("m_bTaperVersion_Mid"), "0");
  EXPECT_EQ(Live("m_bTaperVersion_Mid"), "0");
  EXPECT_FALSE(g_pGlobalParam->m_bCrossCheck);
  EXPECT_FALSE(g_pGlobalParam->m_bTaperVersion_Mid);
  EXPECT_EQ(g_pGlobalParam->m_nCrossCheck_Num, 4);

  // [CGlobalParam_Ex] is written first, its keys in their order.
  std::string text = ReadFile(OnD(kIniRel));
  // The closing bracket in the search text matters: without it, "[CGlobalParam" would also match
  // the start of "[CGlobalParam_Ex]".
  size_t ex = text.find("[CGlobalParam_Ex]"), live = text.find("[CGlobalParam]");
  ASSERT_NE(ex, std::string::npos);
  ASSERT_NE(live, std::string::npos);
  EXPECT_LT(ex, live);
  const char* order[] = {"m_bCrossCheck=", "m_nCrossCheck_Num=", "m_bCrossCheck_All=", "m_bCrossCheck_Deal_Delete=",
                         "m_bCrossCheck_Deal_ToPoint=", "m_bCrossCheck_Deal_ByNum=", "m_bCrossCheck_Deal_ByLength=",
                         "m_doTlrc_Contiguous=", "m_doTlrc_SameLine=", "m_doTlrc_SameArc=", "m_doClearAngleLimit=",
                         "m_bTaiJie_NeiKong=", "m_bTaperVersion_Mid="};
  size_t at = ex;
  for (const char* key : order) {
    // The line break in front and the "=" at the end pin the match to a whole key, so
    // "m_bCrossCheck=" does not hit "m_bCrossCheck_All=". Searching on from the previous hit
    // enforces the order, and the comparison with live keeps the hit inside the first section.
    size_t next = text.find(std::string("\n") + key, at);
    ASSERT_NE(next, std::string::npos) << key;
    EXPECT_LT(next, live) << key;
    at = next;
  }
}

TEST_F(SettingExTest, RadioChoicesAreDerivedFromTheSection) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> file;
    int shownCheck, shownDeal, shownPart;   // radio ids checked at opening
    std::vector<std::pair<const char*, const char*>> written;  // after OK without clicks
  };
  // Each row writes just the keys it is about; the others fall back to the defaults. To-point
  // (243) is shown only when its flag is 1 and delete is not; both set or both clear lead to
  // delete (242), and OK then writes the pair back as 1 and 0.
  const Case cases[] = {
      {"delete and to-point both set", {{"m_bCrossCheck_Deal_Delete", "1"}, {"m_bCrossCheck_Deal_ToPoint", "1"}}, 244, 242, 240,
       {{"m_bCrossCheck_Deal_Delete", "1"}, {"m_bCrossCheck_Deal_ToPoint", "0"}}},
      {"neither delete nor to-point", {{"m_bCrossCheck_Deal_Delete", "0"}, {"m_bCrossCheck_Deal_ToPoint", "0"}}, 244, 242, 240,
       {{"m_bCrossCheck_Deal_Delete", "1"}, {"m_bCrossCheck_Deal_ToPoint", "0"}}},
      // Part mode is not applied at opening: both stay set.
      {"by number and by length both set", {{"m_bCrossCheck_Deal_ByNum", "1"}, {"m_bCrossCheck_Deal_ByLength", "1"}}, 244, 243,
       240, {{"m_bCrossCheck_Deal_ByNum", "1"}, {"m_bCrossCheck_Deal_ByLength", "1"}}},
      {"by length", {{"m_bCrossCheck_Deal_ByNum", "0"}, {"m_bCrossCheck_Deal_ByLength", "1"}}, 244, 243, 241,
       {{"m_bCrossCheck_Deal_ByNum", "0"}, {"m_bCrossCheck_Deal_ByLength", "1"}}},
      {"stop at the first", {{"m_bCrossCheck_All", "0"}}, 245, 243, 240, {{"m_bCrossCheck_All", "0"}}},
      // Flags are true only when 1.
      {"flag 2 reads as clear", {{"m_bCrossCheck_All", "2"}, {"m_bCrossCheck_Deal_ToPoint", "2"}}, 245, 242, 240,
       {{"m_bCrossCheck_All", "0"}, {"m_bCrossCheck_Deal_Delete", "1"}, {"m_bCrossCheck_Deal_ToPoint", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys left by the previous row would otherwise count as input for this one. On the first row
    // there is no file yet, and remove just returns false.
    std::filesystem::remove(OnD(kIniRel));
    for (auto& [k, v] : c.file) WriteEx(k, v);
    Controls seen;
    Snapshot(&seen);
    driver->Push("%click 1");
    CDlgCmdSettingEx dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    for (int id : {c.shownCheck, c.shownDeal, c.shownPart}) EXPECT_EQ(Checked(seen, id), "checked") << id;
    // The other button of each pair must be clear, which catches a pair that opens with both
    // buttons checked.
    for (int id : {240, 241, 242, 243, 244, 245}) {
      if (id == c.shownCheck || id == c.shownDeal || id == c.shownPart) continue;
      EXPECT_EQ(Checked(seen, id), "unchecked") << id;
    }
    for (auto& [k, v] : c.written) EXPECT_EQ(Ex(k), v) << k;
  }
  // Stopping at the first element reaches the settings object as its complement.
  EXPECT_FALSE(g_pGlobalParam->m_bCrossCheck_All);
  // The object holds the result of the last row only: m_bCrossCheck_All was "2" there, which reads
  // as clear, so All is false and First is true. A row added at the end of the table has to keep
  // that outcome.
  EXPECT_TRUE(g_pGlobalParam->m_bCrossCheck_First);
}

TEST_F(SettingExTest, ClicksSetTheChoicesThatOkWrites) {
  // The dialog opens with 240, 243 and 244 checked, so these three steps pick the other button of
  // each pair and every flag written for them has to flip.
  driver->Push("%check 241");
  driver->Push("%check 242");
  driver->Push("%check 245");
  driver->Push("%check 111");
  driver->Push("%set 113 7");
  driver->Push("%set 180 150.5");
  driver->Push("%set 368 0.001");
  Controls seen;
  // A click on the transitional version checks it; a second click keeps it checked.
  driver->OnDialog([](kes::ui::DialogAccess& d) { d.Click(112, nullptr); });
  driver->OnDialog([](kes::ui::DialogAccess& d) { d.Click(112, nullptr); });
  Snapshot(&seen);
  driver->Push("%click 1");
  CDlgCmdSettingEx dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Checked(seen, 112), "checked");
  EXPECT_EQ(Checked(seen, 114), "unchecked");
  EXPECT_EQ(Checked(seen, 111), "checked");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ByNum"), "0");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ByLength"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_Delete"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ToPoint"), "0");
  EXPECT_EQ(Ex("m_bCrossCheck_All"), "0");
  EXPECT_EQ(Ex("m_bTaiJie_NeiKong"), "1");
  EXPECT_EQ(Ex("m_bTaperVersion_Mid"), "1");
  EXPECT_EQ(Ex("m_nCrossCheck_Num"), "7");
  EXPECT_EQ(Ex("m_doClearAngleLimit"), "150.500000");
  EXPECT_EQ(Ex("m_doTlrc_Contiguous"), "0.001000");
  // OK must carry the same choice to all three places: the 7 typed into box 113 is "7" in both
  // sections and 7 in the settings object.
  EXPECT_EQ(Live("m_nCrossCheck_Num"), "7");
  EXPECT_EQ(Live("m_bTaperVersion_Mid"), "1");
  CGlobalParam* p = g_pGlobalParam;
  EXPECT_TRUE(p->m_bTaperVersion_Mid);
  EXPECT_TRUE(p->m_bTaiJie_NeiKong);
  EXPECT_TRUE(p->m_bCrossCheck_Deal_ByLength);
  EXPECT_FALSE(p->m_bCrossCheck_Deal_ByNum);
  EXPECT_TRUE(p->m_bCrossCheck_Deal_Delete);
  EXPECT_TRUE(p->m_bCrossCheck_First);
  EXPECT_DOUBLE_EQ(p->m_doClearAngleLimit, 150.5);
  EXPECT_DOUBLE_EQ(p->m_doTlrc_Contiguous, 0.001);
  EXPECT_EQ(p->m_nCrossCheck_Num, 7);
}

TEST_F(SettingExTest, DefaultsButtonChangesOnlyTheDialog) {
  // Every value here differs from the dialog's default, for example 9 against 4 and 90 against
  // 160, so a control that button 183 failed to reset shows up in the second snapshot.
  const char* file[][2] = {{"m_bCrossCheck", "0"},          {"m_nCrossCheck_Num", "9"},
                           {"m_bCrossCheck_All", "0"},      {"m_bCrossCheck_Deal_Delete", "1"},
                           {"m_bCrossCheck_Deal_ToPoint", "0"}, {"m_bCrossCheck_Deal_ByNum", "0"},
                           {"m_bCrossCheck_Deal_ByLength", "1"}, {"m_doTlrc_Contiguous", "0.01"},
                           {"m_doClearAngleLimit", "90"},   {"m_bTaiJie_NeiKong", "1"},
                           {"m_bTaperVersion_Mid", "1"}};
  for (auto& kv : file) WriteEx(kv[0], kv[1]);
  // Comparing the whole text also catches a [CGlobalParam] section that Cancel should not have
  // created.
  const std::string before = ReadFile(OnD(kIniRel));
  // Matches the number in the file and differs from the default 4, so a button that wrote through
  // to the object would be noticed.
  g_pGlobalParam->m_nCrossCheck_Num = 9;
  Controls opened, defaults;
  Snapshot(&opened);
  driver->Push("%click 183");
  Snapshot(&defaults);
  driver->Push("%click 2");
  {
    // The inner block destroys this dialog object before the second run creates its own; the
    // snapshots are declared outside because they are examined afterwards.
    CDlgCmdSettingEx dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(opened[113].value, "9");
  EXPECT_EQ(Checked(opened, 105), "unchecked");
  EXPECT_EQ(Checked(opened, 112), "checked");
  EXPECT_EQ(Checked(defaults, 105), "checked");
  EXPECT_EQ(defaults[113].value, "4");
  // The file opened the dialog with 105 clear, so the button must also enable the dependent
  // controls again, not just check the box.
  EXPECT_TRUE(defaults[113].enabled);
  for (int id : {244, 243, 240, 114}) EXPECT_EQ(Checked(defaults, id), "checked") << id;
  for (int id : {245, 242, 241, 111, 112}) EXPECT_EQ(Checked(defaults, id), "unchecked") << id;
  EXPECT_EQ(defaults[180].value, "160");
  EXPECT_EQ(defaults[368].value, "0.0005");
  // Cancel after the defaults: neither section nor the settings object changed.
  EXPECT_EQ(ReadFile(OnD(kIniRel)), before);
  EXPECT_EQ(g_pGlobalParam->m_nCrossCheck_Num, 9);

  // The defaults confirmed with OK: part mode applied, newest taper version.
  driver->Push("%click 183");
  // The file still holds the non-default values at this point, so the defaults found below can
  // only come from the button followed by OK.
  driver->Push("%click 1");
  CDlgCmdSettingEx dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Ex("m_bCrossCheck"), "1");
  EXPECT_EQ(Ex("m_nCrossCheck_Num"), "4");
  EXPECT_EQ(Ex("m_bCrossCheck_All"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_Delete"), "0");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ToPoint"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ByNum"), "1");
  EXPECT_EQ(Ex("m_bCrossCheck_Deal_ByLength"), "0");
  EXPECT_EQ(Ex("m_doTlrc_Contiguous"), "0.000500");
  EXPECT_EQ(Ex("m_doClearAngleLimit"), "160.000000");
  EXPECT_EQ(Ex("m_bTaiJie_NeiKong"), "0");
  EXPECT_EQ(Ex("m_bTaperVersion_Mid"), "0");
}

TEST_F(SettingExTest, BoxWithoutANumberKeepsTheDialogOpenAndWritesNothing) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // The integer box must refuse "4.5" rather than cut it to 4, and an empty number box counts as
  // no number rather than as zero.
  const Case cases[] = {{113, "abc", "Please enter an integer."},
                        {113, "4.5", "Please enter an integer."},
                        {368, "x", "Please enter a number."},
                        {180, "", "Please enter a number."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " '" << c.text << "'");
    // Hides the fixture's driver pointer inside the loop, so the steps below go to this object and
    // exactly one message is expected per case.
    kes::ui::TestDriver driver;  // a fresh driver per case, for its message list
    // Neither the default 4 nor anything typed below, so finding 99 at the end shows that the
    // refused OK copied nothing into the object.
    g_pGlobalParam->m_nCrossCheck_Num = 99;
    bool openAfterOk = false;
    int focus = 0;
    // With an empty text the step is "%set 180 " with nothing after the blank, which empties the
    // box.
    driver.Push(std::string("%set ") + std::to_string(c.id) + " " + c.text);
    driver.Push("%click 1");
    // Runs after the refused OK: the dialog must still be open, with the focus in the box that was
    // rejected.
    driver.OnDialog([&](kes::ui::DialogAccess& d) {
      openAfterOk = d.IsOpen();
      focus = ::GetDlgCtrlID(::GetFocus());
    });
    // The refused OK leaves the dialog running, so this Cancel is what ends DoModal and explains
    // the IDCANCEL result.
    driver.Push("%click 2");
    CDlgCmdSettingEx dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(focus, c.id);
    ASSERT_EQ(driver.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(driver.MessageBoxTexts()[0], c.message);
    EXPECT_FALSE(Exists(OnD(kIniRel)));
    EXPECT_EQ(g_pGlobalParam->m_nCrossCheck_Num, 99);
  }
}

}  // namespace
