// The settings and object-snap dialogs: the compensation minimum, the unit question, what reaches
// the settings and the registry on OK, and nothing on Cancel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/mfc/ui/testing/FieldRangeTable.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/commands/inquiry/NcDlgSettings.h"
#include "standalone/model/NcLangStrings.h"

namespace fs = std::filesystem;

namespace {

// Runs the dialogs without a user: the tests queue commands in the driver, open the dialog
// modally, and then compare settings_, the stored profile and the message boxes the driver
// collected.
class SettingsDialogsTest : public ::testing::Test {
protected:
  // The process id keeps runs side by side out of each other's folder. XDG_CONFIG_HOME points
  // there before any profile value is written, so the user's own configuration is left alone.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("settings_dialogs_" + std::to_string(getpid()));
    fs::create_directories(root_);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    app_.SetRegistryKey("Brennic");
    // The expected messages are the English ones, so the texts and the language id are set before
    // a dialog opens.
    g_pNcLangStrings->FillEnglish();
    g_pNcLangStrings->m_dwLanguageID = 0;
    settings_.m_bUnitIsMM = 1;
    settings_.m_doWireOffset = 100;
    settings_.m_doFilletRadius = 1;
    settings_.m_doChamferDist1 = 2;
    settings_.m_doChamferDist2 = 3;
  }
  // The strings object is shared by the whole process, so the language id is set to 1 for the
  // tests that follow.
  void TearDown() override {
    g_pNcLangStrings->m_dwLanguageID = 1;
    fs::remove_all(root_);
  }
  CString Stored(const char* key) { return app_.GetProfileString("NcSettings", key, "<none>"); }
  // Gives "?" when no control has the id, which matches no expected value, so a missing control
  // fails the test.
  static std::string Value(kes::ui::DialogAccess& a, int id) {
    for (const auto& c : a.Controls())
      if (c.id == id) return c.value;
    return "?";
  }
  // DoModal returns only once the dialog is closed, so the commands that close it must be queued
  // before this call.
  INT_PTR RunSettings() {
    CNcDlgSettings dlg(nullptr, &settings_);
    return dlg.DoModal();
  }

  fs::path root_;
  CWinApp app_{"Horvik"};
  CNcSettings settings_;
  kes::ui::TestDriver driver;
};

// The refused number is cut towards zero: 4.7 shows 4, and -3.7 shows -3 where rounding down would
// show -4.
TEST_F(SettingsDialogsTest, CompensationBelowFiveIsRefusedAndShownAsItsWholePart) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"4.7", "4"}, {"0.2", "0"}, {"-3.7", "-3"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    std::string shown = "?";
    driver.Push("%expect-dialog 253");
    driver.Push(std::string("%set 1031 ") + k.typed);
    // OK is refused and the dialog stays open, so the next step can read the corrected field; the
    // later click on Cancel is what lets DoModal return.
    driver.Push("%click 1");
    driver.OnDialog([&](kes::ui::DialogAccess& a) { shown = Value(a, kNcSetWireOffset); });
    driver.Push("%click 2");
    EXPECT_EQ(IDCANCEL, RunSettings());
    EXPECT_FALSE(driver.Failed()) << driver.LogText();
    ASSERT_FALSE(driver.MessageBoxTexts().empty());
    // The driver gathers the boxes of all three cases, so the newest is the one to compare.
    EXPECT_EQ("The Compensation value must be more than or equal to 5!", driver.MessageBoxTexts().back());
    EXPECT_EQ(k.shown, shown);
    EXPECT_DOUBLE_EQ(100, settings_.m_doWireOffset);
  }
}

// Two runs on the same settings: the first leaves the registry's unit alone, the second, with the
// box ticked, writes it.
TEST_F(SettingsDialogsTest, OkStoresTheFiveValuesAndWritesTheRegistry) {
  // With "Save to default." unticked the registry keeps its unit; the program's unit changes.
  app_.WriteProfileString("NcSettings", "m_bUnitIsMM", "TRUE");
  for (const char* line : {"%set 1031 150", "%set 1032 2.5", "%set 1033 0.5", "%set 1034 0.75", "%click 1043",
                           "%answer yes", "%click 1"})
    driver.Push(line);
  EXPECT_EQ(IDOK, RunSettings());
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Notice: You are changing the unit!", driver.MessageBoxTexts()[0]);
  EXPECT_DOUBLE_EQ(150, settings_.m_doWireOffset);
  EXPECT_DOUBLE_EQ(2.5, settings_.m_doFilletRadius);
  EXPECT_DOUBLE_EQ(0.5, settings_.m_doChamferDist1);
  EXPECT_DOUBLE_EQ(0.75, settings_.m_doChamferDist2);
  EXPECT_EQ(0, settings_.m_bUnitIsMM);
  EXPECT_EQ(CString("TRUE"), Stored("m_bUnitIsMM"));
  // Read back from the registry: the values saved, the unit as stored before.
  CNcSettings loaded;
  // A fresh object can have these values only from the registry, which shows that OK saved them
  // and did not just change settings_.
  loaded.Load();
  EXPECT_DOUBLE_EQ(150, loaded.m_doWireOffset);
  EXPECT_DOUBLE_EQ(2.5, loaded.m_doFilletRadius);
  EXPECT_DOUBLE_EQ(0.75, loaded.m_doChamferDist2);
  EXPECT_EQ(1, loaded.m_bUnitIsMM);

  // Ticked, the unit goes to the registry too.
  for (const char* line : {"%check 1054", "%click 1"}) driver.Push(line);
  // The unit is already changed in settings_ by the first run, so no question is due here; ticking
  // the box is enough to store it as FALSE.
  EXPECT_EQ(IDOK, RunSettings());
  EXPECT_EQ(CString("FALSE"), Stored("m_bUnitIsMM"));
  loaded.Load();
  EXPECT_EQ(0, loaded.m_bUnitIsMM);
}

TEST_F(SettingsDialogsTest, UnitChangeAnsweredNoKeepsTheOldUnitAndCancelKeepsTheSettings) {
  std::string mm = "?", inch = "?";
  for (const char* line : {"%expect-dialog 253", "%click 1043", "%answer no"}) driver.Push(line);
  // Queued after the answer No, so it sees the buttons once the old choice has been put back.
  driver.OnDialog([&](kes::ui::DialogAccess& a) {
    mm = Value(a, kNcSetUnitMM);
    inch = Value(a, kNcSetUnitInch);
  });
  // Clicking the unit already chosen asks nothing; Yes then Cancel changes nothing.
  for (const char* line : {"%click 1042", "%click 1043", "%answer yes", "%set 1032 9", "%click 2"}) driver.Push(line);
  EXPECT_EQ(IDCANCEL, RunSettings());
  EXPECT_FALSE(driver.Failed()) << driver.LogText();
  EXPECT_EQ("checked", mm);
  EXPECT_EQ("unchecked", inch);
  // Two clicks on 1043 asked one question each; the click on 1042, chosen already, added none.
  EXPECT_EQ(2u, driver.MessageBoxTexts().size());
  EXPECT_EQ(1, settings_.m_bUnitIsMM);
  EXPECT_DOUBLE_EQ(1, settings_.m_doFilletRadius);
  // The typed radius 9 reached neither the settings nor the registry.
  EXPECT_EQ(CString("<none>"), Stored("m_doFilletRadius"));
}

TEST_F(SettingsDialogsTest, SnapDialogStoresItsNineFlagsOnOkOnly) {
  // Alternating 0 and 1 makes both ticking and unticking occur, and shows up a box tied to its
  // neighbour's flag.
  for (int i = 0; i < kNcSnapFlagCount; ++i) settings_.m_bSnap[i] = i % 2;
  // Every box shows its flag; ticking each box turns exactly its own flag over.
  for (const NcOSnapRow& row : kNcOSnapRows) {
    SCOPED_TRACE(row.controlId);
    INT saved[kNcSnapFlagCount];
    for (int i = 0; i < kNcSnapFlagCount; ++i) saved[i] = settings_.m_bSnap[i];
    std::string shown = "?";
    driver.Push("%expect-dialog 247");
    // Queued before the box is toggled, so it reads the state the dialog opened with.
    driver.OnDialog([&](kes::ui::DialogAccess& a) { shown = Value(a, row.controlId); });
    driver.Push(std::string(saved[row.flag] ? "%uncheck " : "%check ") + std::to_string(row.controlId));
    driver.Push("%click 1");
    CNcDlgOSnap dlg(nullptr, &settings_);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(driver.Failed()) << driver.LogText();
    EXPECT_EQ(saved[row.flag] ? "checked" : "unchecked", shown);
    // Only this row's flag may differ from the copy taken before the dialog; a toggle that touched
    // a second flag would fail here.
    for (int i = 0; i < kNcSnapFlagCount; ++i) EXPECT_EQ(i == row.flag ? !saved[i] : saved[i], settings_.m_bSnap[i] != 0);
  }
  // Cancel after ticking everything leaves the flags; nothing is written to the registry.
  INT saved[kNcSnapFlagCount];
  for (int i = 0; i < kNcSnapFlagCount; ++i) saved[i] = settings_.m_bSnap[i];
  for (const NcOSnapRow& row : kNcOSnapRows) driver.Push("%check " + std::to_string(row.controlId));
  driver.Push("%click 2");
  CNcDlgOSnap dlg(nullptr, &settings_);
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  for (int i = 0; i < kNcSnapFlagCount; ++i) EXPECT_EQ(saved[i], settings_.m_bSnap[i]);
  EXPECT_EQ(CString("<none>"), Stored("m_doFilletRadius"));  // the settings were not saved
}

// The settings dialog's number fields in the table of every dialog's ranges: the compensation from
// 5 micrometres up, the others any finite number (their values go to the registry, which then
// holds only finite numbers, read back as written).
TEST_F(SettingsDialogsTest, EachFieldTakesTheEndsOfItsRangeAndRefusesJustBeyondThem) {
  const std::string kNotANumber = "Please enter a number.";
  // A double reaches about 1.8e308, so 1e308 is still a finite number while 1e309 overflows and
  // must be refused, with either sign.
  const auto finite = [&](int field) {
    return kes::ui::testing::FieldRange{"settings", kNcSettingsDialogEn, field,      "-1e309",    "-1e308",
                                        "1e308",    "1e309",             kNotANumber, kNotANumber, kNotANumber};
  };
  // Each row gives a value just below the range, its two ends, a value just above, and then the
  // expected messages.
  const kes::ui::testing::FieldRange rows[] = {
      {"settings", kNcSettingsDialogEn, kNcSetWireOffset, "4.999", "5", "1e308", "1e309",
       "The Compensation value must be more than or equal to 5!", kNotANumber, kNotANumber},
      finite(kNcSetFilletRadius),
      finite(kNcSetChamfer1),
      finite(kNcSetChamfer2),
  };
  for (const auto& row : rows) {
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& texts, UINT& templateId, bool& stayedOpen) {
      // Typing and clicking are queued first because RunSettings blocks until the dialog closes.
      kes::ui::testing::QueueTypeAndClick(driver, texts, IDOK, templateId, stayedOpen);
      // A refused value saves nothing, so there is nothing to read back.
      if (RunSettings() != IDOK) return;
      CNcSettings loaded;
      loaded.Load();
      // All four numbers are compared on every accepted run, so a field that spoils another one's
      // stored value is caught too.
      for (double CNcSettings::*value : {&CNcSettings::m_doWireOffset, &CNcSettings::m_doFilletRadius,
                                         &CNcSettings::m_doChamferDist1, &CNcSettings::m_doChamferDist2}) {
        EXPECT_TRUE(std::isfinite(loaded.*value)) << loaded.*value;
        EXPECT_DOUBLE_EQ(loaded.*value, settings_.*value);
      }
    });
  }
}

}  // namespace
