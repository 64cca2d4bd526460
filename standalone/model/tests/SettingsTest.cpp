// The settings object: its registry section, the default pass records of the plug-in's INI file
// and the pass-record presets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/mfc/ui/ui.h"
#include "platform/win/file_failures.h"
#include "platform/win/win32.h"
#include "standalone/model/NcPassPresets.h"
#include "standalone/model/NcSettings.h"

namespace fs = std::filesystem;

namespace {

// Runs the settings object against real storage kept in a private temp folder: profile values for
// the general settings and an INI file for the default pass records. Tests write raw text or
// records, call a load or save, and compare the members or the stored text. A second, fresh
// settings object often does the reading, so that values can come only from storage. SetUp must
// redirect the storage folders before anything is loaded or saved. Pass records are compared as
// whole byte images.
class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    root_ = fs::path(::testing::TempDir()) / ("settings_" + std::to_string(getpid()));
    // The folder is made as "prog" while the settings name it "PROG", so the tests also rely on
    // drive C: paths being matched without regard to case.
    fs::create_directories(root_ / "prog" / "Plugin");
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("KESTROVA_DRIVE_C", root_.c_str(), 1);
    app_.SetRegistryKey("Brennic");
    settings_.m_strProgramFolder = "C:\\PROG";
  }
  // Removes the stored values too, so the next test starts with nothing saved.
  void TearDown() override { fs::remove_all(root_); }
  void Store(const char* key, const char* value) { app_.WriteProfileString("NcSettings", key, value); }
  CString Stored(const char* key) { return app_.GetProfileString("NcSettings", key, "<none>"); }

  fs::path root_;
  CWinApp app_{"Horvik"};
  CNcSettings settings_;
};

TEST_F(SettingsTest, AFreshRegistryGivesTheDefaults) {
  settings_.Load();
  EXPECT_EQ(1, settings_.m_bUnitIsMM);
  EXPECT_EQ(10, settings_.m_doOffset);
  EXPECT_EQ(100, settings_.m_doWireOffset);
  EXPECT_EQ(10, settings_.m_doChamferDist1);
  EXPECT_EQ(10, settings_.m_doChamferDist2);
  EXPECT_EQ(10, settings_.m_doFilletRadius);
  EXPECT_EQ(10, settings_.m_doHeightMin);
  EXPECT_EQ(100, settings_.m_doHeightMax);
  EXPECT_EQ(30, settings_.m_doEfficiencyMin);
  EXPECT_EQ(120, settings_.m_doEfficiencyMax);
  // The fractions have no exact binary form and are compared with a small tolerance, unlike the
  // whole numbers above.
  EXPECT_DOUBLE_EQ(0.9, settings_.m_doRoughnessMin);
  EXPECT_DOUBLE_EQ(3.2, settings_.m_doRoughnessMax);
  EXPECT_STREQ("", settings_.m_strMaterial);
  EXPECT_EQ(1, settings_.m_bIgnoreMaterial);
  EXPECT_EQ(1, settings_.m_bIgnoreHeight);
  EXPECT_EQ(1, settings_.m_bIgnoreEfficiency);
  EXPECT_EQ(1, settings_.m_bIgnoreRoughness);
}

TEST_F(SettingsTest, UnitTextAndWireOffsetMinimum) {
  // Just the word TRUE, in either case, means millimetres. Other text, even "yes" or an empty
  // value, switches the unit off.
  struct { const char* stored; BOOL mm; } units[] = {{"TRUE", 1}, {"true", 1}, {"yes", 0}, {"FALSE", 0}, {"", 0}};
  for (const auto& u : units) {
    Store("m_bUnitIsMM", u.stored);
    settings_.Load();
    EXPECT_EQ(u.mm, settings_.m_bUnitIsMM) << u.stored;
  }
  Store("m_doWireOffset", "2");
  settings_.Load();
  // The stored 2 is below the minimum of 5 and is raised on loading, and the save that follows
  // writes the raised value.
  EXPECT_EQ(5, settings_.m_doWireOffset);
  settings_.Save();
  EXPECT_DOUBLE_EQ(5, std::atof(Stored("m_doWireOffset")));
  // Save leaves the unit alone; SaveUnit writes it alone.
  settings_.m_bUnitIsMM = 1;
  settings_.m_doOffset = 2.5;
  settings_.Save();
  // The empty text from the last unit row is still there although the member is 1, which shows
  // that Save did not write the unit.
  EXPECT_STREQ("", Stored("m_bUnitIsMM"));
  EXPECT_STREQ("2.500000", Stored("m_doOffset"));
  settings_.SaveUnit();
  EXPECT_STREQ("TRUE", Stored("m_bUnitIsMM"));
  settings_.m_doWireOffset = 1;  // below the minimum: raised before it is written
  settings_.Save();
  EXPECT_EQ(5, settings_.m_doWireOffset);
  EXPECT_STREQ("5.000000", Stored("m_doWireOffset"));
}

TEST_F(SettingsTest, SavedValuesLoadBack) {
  settings_.Load();
  settings_.m_doChamferDist1 = 1.25;
  settings_.m_doFilletRadius = 3;
  // Text outside ASCII checks that the characters survive being written and read back.
  settings_.m_strMaterial = "铜";
  settings_.m_doRoughnessMax = 1.6;
  settings_.m_bIgnoreHeight = 0;
  settings_.Save();
  CNcSettings other;
  other.Load();
  // 1.25 and 3 survive the six decimals of the stored text exactly, so they can be compared
  // without tolerance.
  EXPECT_EQ(1.25, other.m_doChamferDist1);
  EXPECT_EQ(3, other.m_doFilletRadius);
  EXPECT_STREQ("铜", other.m_strMaterial);
  EXPECT_DOUBLE_EQ(1.6, other.m_doRoughnessMax);
  EXPECT_EQ(0, other.m_bIgnoreHeight);
  EXPECT_EQ(1, other.m_bIgnoreRoughness);
}

TEST_F(SettingsTest, ClearSnapModesClearsAllNine) {
  EXPECT_EQ(0, settings_.m_bSnap[kNcSnapNearest]);
  EXPECT_EQ(1, settings_.m_bSnap[kNcSnapEnd]);
  // This mode is off at construction, so it is switched on first; otherwise its clearing would
  // prove nothing.
  settings_.m_bSnap[kNcSnapNearest] = 1;
  settings_.ClearSnapModes();
  for (int i = 0; i < kNcSnapFlagCount; i++) EXPECT_EQ(0, settings_.m_bSnap[i]) << i;
}

// The record as bytes: everything zero but the listed fields.
std::vector<BYTE> Image(BYTE f0, BYTE f1, double offset, std::vector<DWORD> codes) {
  std::vector<BYTE> b(sizeof(CTrackParam), 0);
  b[0] = f0;
  b[1] = f1;
  // The number starts at byte 2, right after the two flag bytes, so it is not aligned and has to
  // be copied bytewise.
  std::memcpy(&b[2], &offset, 8);
  // Byte positions of the codes in the record, which must follow its layout. At most seven codes
  // may be given. In the first preset 200 goes to byte 10 and the closing 1 to byte 250.
  const size_t at[] = {10, 14, 18, 22, 26, 50, 250};
  for (size_t i = 0; i < codes.size(); i++) std::memcpy(&b[at[i]], &codes[i], 4);
  return b;
}

// Covers the full record, so a stray value in a field that no test names is found as well.
std::vector<BYTE> Bytes(const CTrackParam& r) { return std::vector<BYTE>(r.Bytes(), r.Bytes() + sizeof r); }

TEST_F(SettingsTest, PresetsAsBytes) {
  // The order of the rows matters: rows 1, 2 and 3 are used again below as the presets for the
  // first pass, the second pass and the remaining ones.
  struct { void (*preset)(CTrackParam&); std::vector<BYTE> image; } rows[] = {
      {NcResetPassRecord, Image(0, 1, 0, {200, 7, 0, 0, 0, 0, 1})},
      {NcSetFirstCutDefaults, Image(1, 0, 0.04, {119, 6, 0, 0, 1, 7, 1})},
      {NcSetSecondCutDefaults, Image(1, 0, 0.02, {47, 6, 0, 0, 2, 7, 1})},
      {NcSetFinishCutDefaults, Image(1, 0, 0, {7, 3, 4, 5, 3, 3, 1})},
  };
  for (size_t i = 0; i < std::size(rows); i++) {
    CTrackParam r;
    std::memset(r.m_szName, 'x', sizeof r.m_szName);  // whatever was there is cleared
    rows[i].preset(r);
    EXPECT_EQ(rows[i].image, Bytes(r)) << "row " << i;
  }
  // A new settings object starts with them by pass.
  CNcSettings fresh;
  EXPECT_EQ(rows[1].image, Bytes(fresh.m_GY_oTrackParam[0]));
  EXPECT_EQ(rows[2].image, Bytes(fresh.m_GY_oTrackParam[1]));
  for (int i = 2; i < kNcPassCount; i++) EXPECT_EQ(rows[3].image, Bytes(fresh.m_GY_oTrackParam[i])) << i;
}

TEST_F(SettingsTest, MissingPassRecordsGetTheirPassPreset) {
  const CString file = settings_.DefaultHFParamFile();
  EXPECT_STREQ("C:\\PROG\\Plugin\\VoskArx.INI", file);
  CTrackParam stored;
  NcResetPassRecord(stored);
  // A value that no preset uses, so finding 99 after the load proves that the record came from the
  // file.
  stored.m_dwPulseWidth = 99;
  ASSERT_TRUE(WritePrivateProfileStruct("DefaultHFParam", "m_GY_oTrackParam0", stored.Bytes(), sizeof stored, file));
  WritePrivateProfileString("DefaultHFParam", "m_GY_nTimes", "3", file);
  WritePrivateProfileString("DefaultHFParam", "m_GY_doOffsetOfTaiJie", "0.07", file);
  WritePrivateProfileString("DefaultHFParam", "m_nLeadPathType", "2", file);  // the plug-in's own key
  // A new object already holds the presets. Resetting the records first makes sure that the
  // presets found below were put there by the load.
  for (int i = 1; i < kNcPassCount; i++) NcResetPassRecord(settings_.m_GY_oTrackParam[i]);
  settings_.LoadDefaultHFParam();
  EXPECT_EQ(3, settings_.m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.07, settings_.m_GY_doOffsetOfTaiJie);
  EXPECT_EQ(0, settings_.m_GY_bPauseAfterTaiJie);  // the file's default, not the construction value
  EXPECT_EQ(1, settings_.m_GY_bPauseBeforeTaiJie);
  EXPECT_DOUBLE_EQ(1.0, settings_.m_GY_doTaiJie);
  EXPECT_DOUBLE_EQ(0.1, settings_.m_GY_doOffset);
  const DWORD width = settings_.m_GY_oTrackParam[0].m_dwPulseWidth;  // a packed field: copied first
  EXPECT_EQ(99u, width);
  CTrackParam second, finish;
  NcSetSecondCutDefaults(second);
  NcSetFinishCutDefaults(finish);
  EXPECT_EQ(Bytes(second), Bytes(settings_.m_GY_oTrackParam[1]));
  for (int i = 2; i < kNcPassCount; i++) EXPECT_EQ(Bytes(finish), Bytes(settings_.m_GY_oTrackParam[i])) << i;

  // Saved and read back by a fresh object: the same set; the plug-in's key is kept.
  settings_.m_GY_nClearAngle = 30;
  settings_.m_GY_bIsNeiKong = 1;
  // Makes pass 4 differ from the finish preset, so a record that was not saved would show up as a
  // difference after reading back.
  settings_.m_GY_oTrackParam[4].m_dwSilkSpeed = 6;
  settings_.SaveDefaultHFParam();
  CNcSettings other;
  other.m_strProgramFolder = "C:\\PROG";
  other.LoadDefaultHFParam();
  EXPECT_EQ(30, other.m_GY_nClearAngle);
  EXPECT_EQ(1, other.m_GY_bIsNeiKong);
  for (int i = 0; i < kNcPassCount; i++) EXPECT_EQ(Bytes(settings_.m_GY_oTrackParam[i]), Bytes(other.m_GY_oTrackParam[i])) << i;
  // The save changes its own keys and leaves the rest of the section alone, so a key that another
  // program owns keeps its value.
  EXPECT_EQ(2u, GetPrivateProfileInt("DefaultHFParam", "m_nLeadPathType", 0, file));
}

}  // namespace

// Without the Plugin folder the save forms it; where it cannot (a file stands in its place) the
// save answers FALSE and the failure is counted, so a scripted run fails instead of losing the set.
TEST_F(SettingsTest, SavingTheDefaultSetFormsThePluginFolderOrSaysItFailed) {
  fs::remove_all(root_ / "prog" / "Plugin");
  settings_.m_GY_nClearAngle = 45;
  // The counter is shared by the whole process, so failures from earlier tests are cleared first.
  kes::ResetFileFailures();
  EXPECT_TRUE(settings_.SaveDefaultHFParam());
  EXPECT_EQ(0, kes::FileFailureCount());
  // Reading back with a fresh object shows that the data reached the new folder, beyond the TRUE
  // that the save returned.
  CNcSettings other;
  other.m_strProgramFolder = "C:\\PROG";
  other.LoadDefaultHFParam();
  EXPECT_EQ(45, other.m_GY_nClearAngle);

  fs::remove_all(root_ / "prog" / "Plugin");
  // A plain file with the folder's name makes it impossible to create the folder.
  std::ofstream(root_ / "prog" / "Plugin") << "not a folder";
  EXPECT_FALSE(settings_.SaveDefaultHFParam());
  // The failed save counts once, not once for each value it could not write.
  EXPECT_EQ(1, kes::FileFailureCount());
  // Clears the failure caused on purpose, so it is not charged to whatever runs next.
  kes::ResetFileFailures();
}
