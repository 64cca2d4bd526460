// Settings object: defaults of a fresh installation, round trip of every filed key through
// Save and Load, key order, and the reads of bools, whole numbers and doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/GlobalParamKeys.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/SettingText.h"
#include "plugin/core/tests/CoreTestEnv.h"

namespace {

// The filed keys in the order the settings file holds them.
const char* const kKeyOrder[] = {
    "m_doClearAngleMax", "m_doClearAngleDist", "m_doXieQieDist", "m_dwClearAngle_IsAngleCenter",
    "m_strMaterial", "m_doHeightMin", "m_doHeightMax", "m_doEfficiencyMin", "m_doEfficiencyMax",
    "m_doRoughnessMin", "m_doRoughnessMax", "m_bIgnoreMaterial", "m_bIgnoreHeight", "m_bIgnoreEfficiency",
    "m_bIgnoreRoughness", "m_strMaterialList", "m_doCalcFeeHeight", "m_doCalcFeeMoneyPerMM2",
    "m_bQingJiao1", "m_bQingJiao2", "m_bQingJiao3", "m_bQingJiao4", "m_bQingJiao5", "m_bQingJiao6",
    "m_bQingJiao7", "m_bChkPickOffsetDir", "m_bChkNeiKongQieRuDian", "m_bChkWaitAtClearAngle",
    "m_dwClearAngleWaitMS", "m_zd_is4AxisErr", "m_doH1", "m_doH2", "m_doR1", "m_nMachineType",
    "m_doTlrc_Contiguous", "m_doTlrc_SameLine", "m_doTlrc_SameArc", "m_bCrossCheck", "m_nCrossCheck_Num",
    "m_bCrossCheck_All", "m_bCrossCheck_Deal_Delete", "m_bCrossCheck_Deal_ToPoint", "m_bCrossCheck_Deal_ByNum",
    "m_bCrossCheck_Deal_ByLength", "m_doClearAngleLimit", "m_bTaiJie_NeiKong", "m_bTaperVersion_Mid",
    "m_bDisTipInPath",
};

// Gives each test an empty plugin folder under C:\cam and points the string set at it. The
// settings file is then VoskArx.INI in that folder, absent until a test or Save writes it.
class GlobalParamTest : public core_test::DrivesTest {
protected:
  void SetUp() override {
    DrivesTest::SetUp();
    std::filesystem::create_directories(OnC("cam/plugin"));
    // The multi-cut record is global and Load fills it as well, so it starts each test with its
    // construction values.
    g_pLangStrings->LoadForModule("c:\\cam\\plugin\\Kestrova.arx");
    *g_pVFParam = CCutTimeParam();
  }
  // The global objects outlive the test, so they are put back before the base class removes the
  // drives.
  void TearDown() override {
    g_pGlobalParam->m_dwLanguageID = 1;
    *g_pVFParam = CCutTimeParam();
    DrivesTest::TearDown();
  }
  std::string IniPath() const { return OnC("cam/plugin/VoskArx.INI"); }
  void WriteIni(const std::string& body) { WriteFile(IniPath(), "[CGlobalParam]\r\n" + body); }

  // The key names of the settings file in file order.
  std::vector<std::string> KeysInFile() const {
    std::vector<std::string> keys;
    std::istringstream in(ReadFile(IniPath()));
    std::string line;
    while (std::getline(in, line)) {
      // Lines without an equals sign, such as the section header, are passed over; a comment line
      // containing one would be taken for a key. The carriage return that getline leaves belongs
      // to the value part and does not touch the name.
      size_t eq = line.find('=');
      if (eq != std::string::npos) keys.push_back(line.substr(0, eq));
    }
    return keys;
  }
  std::string ValueInFile(const char* key) const {
    char buf[256] = "";
    GetPrivateProfileString("CGlobalParam", key, "<none>", buf, sizeof(buf), "c:\\cam\\plugin\\VoskArx.INI");
    return buf;
  }
};

// The values after a Load that finds no keys. They are not those of the constructor:
// m_dwClearAngleWaitMS is 0 here but 2000 after construction, and m_bQingJiao1 is 1 here but 0
// there.
void ExpectFreshInstallation(const CGlobalParam& p) {
  EXPECT_EQ(p.m_doClearAngleMax, 0.0);
  EXPECT_EQ(p.m_doClearAngleDist, 0.0);
  EXPECT_EQ(p.m_dwClearAngle_IsAngleCenter, 0);
  EXPECT_EQ(p.m_dwClearAngleWaitMS, 0);
  for (int v : {p.m_bQingJiao1, p.m_bQingJiao2, p.m_bQingJiao3, p.m_bQingJiao4, p.m_bQingJiao5,
                p.m_bQingJiao6, p.m_bQingJiao7})
    EXPECT_EQ(v, 1);
  EXPECT_EQ(p.m_doHeightMin, 10.0);
  EXPECT_EQ(p.m_doHeightMax, 100.0);
  EXPECT_EQ(p.m_doRoughnessMin, 0.9);
  EXPECT_EQ(p.m_doRoughnessMax, 3.2);
  EXPECT_EQ(p.m_bIgnoreMaterial, 1);
  EXPECT_EQ(p.m_doR1, 15.5);
  EXPECT_EQ(p.m_doTlrc_Contiguous, 0.0005);
  EXPECT_TRUE(p.m_bCrossCheck);
  EXPECT_EQ(p.m_nCrossCheck_Num, 4);
  EXPECT_TRUE(p.m_bCrossCheck_All);
  EXPECT_FALSE(p.m_bCrossCheck_First);
  EXPECT_FALSE(p.m_bCrossCheck_Deal_Delete);
  EXPECT_TRUE(p.m_bCrossCheck_Deal_ToPoint);
  EXPECT_EQ(p.m_doClearAngleLimit, 160.0);
  EXPECT_TRUE(p.m_bTaperVersion_Mid);
  EXPECT_TRUE(p.m_bDisTipInPath);
  EXPECT_EQ(p.m_doRange_General_Max_Offset, 1.0);
  EXPECT_EQ(p.m_dwRange_General_Max_VFSpeed, 250u);
  EXPECT_EQ(p.m_doRange_General_Max_MaxSpeed, 5000.0);
  EXPECT_EQ(p.m_doRange_NewDataBase_Max_LimitSpeed, 500.0);
  EXPECT_EQ(p.m_dwOemSkin, 0u);
  EXPECT_TRUE(p.m_strMaterial.IsEmpty());
}

// The state before any Load, which the key defaults of Load partly replace; compare
// ExpectFreshInstallation.
TEST_F(GlobalParamTest, ConstructionValues) {
  auto p = std::make_unique<CGlobalParam>();
  EXPECT_EQ(p->m_dwLanguageID, 1u);
  // Two thirds of pi, an angle of 120 degrees in radians. The comparison allows for the last bits
  // of the computed product.
  EXPECT_DOUBLE_EQ(p->m_doClearAngleMax, 2.0 * M_PI / 3.0);
  EXPECT_EQ(p->m_dwClearAngleWaitMS, 2000);
  EXPECT_EQ(p->m_bQingJiao1, 0);
  EXPECT_EQ(p->m_doTlrc_PickPoint, 0.005);
  EXPECT_EQ(p->m_doRange_General_Max_MaxSpeed, 500.0);
}

// A missing file, a file of no bytes and a section without keys must all lead to the same
// defaults. Each block loads a new object, so nothing carries over from the one before.
TEST_F(GlobalParamTest, MissingOrEmptyFileGivesDefaults) {
  {
    SCOPED_TRACE("missing file");
    auto p = std::make_unique<CGlobalParam>();
    p->Load();
    ExpectFreshInstallation(*p);
  }
  {
    SCOPED_TRACE("empty file");
    WriteFile(IniPath(), "");
    auto p = std::make_unique<CGlobalParam>();
    p->Load();
    ExpectFreshInstallation(*p);
  }
  {
    SCOPED_TRACE("empty section");
    // Writes just the section header.
    WriteIni("");
    auto p = std::make_unique<CGlobalParam>();
    p->Load();
    ExpectFreshInstallation(*p);
  }
}

// Sets every filed member to a value other than its default, through the key table.
void SetOddValues(CGlobalParam& p) {
  int n = 0;
  for (size_t i = 0; i < g_nGlobalParamKeys; i++, n++) {
    const GlobalParamKey& k = g_globalParamKeys[i];
    switch (k.kind) {
      // Every key gets a different value that six decimals cannot hold: the first is 1/3, the
      // second 0.25 + 0.000000001. Without the small term the second would be plain 0.25 and would
      // not test the longer form.
      case GlobalParamKeyKind::kTextDouble: p.*k.pDouble = 1.0 / (n + 3) + n * 1e-9; break;
      case GlobalParamKeyKind::kTextInt:
      // Different for each key, so two keys mixed up in Save or Load show.
      case GlobalParamKeyKind::kInt: p.*k.pInt = 1000 + n; break;
      // Holds a semicolon, a comma, inner blanks and a Chinese character, which all have to
      // survive the INI file.
      case GlobalParamKeyKind::kText: p.*k.pString = "钢; 铝 , Cr12"; break;
      // Flips the current value, so the object must have been loaded first for the result to
      // differ from the default.
      case GlobalParamKeyKind::kEqualsOne: p.*k.pBool = !(p.*k.pBool); break;
      // This key is held in the global multi-cut record and not in the object passed in.
      case GlobalParamKeyKind::kIs4AxisErr: g_pVFParam->m_zd_is4AxisErr = 1; break;
    }
  }
}

// Goes through the key table, so a key added there is covered without a change here, provided its
// kind has a case in both switches.
TEST_F(GlobalParamTest, SaveAndLoadRoundTripEveryKey) {
  auto saved = std::make_unique<CGlobalParam>();
  saved->Load();
  SetOddValues(*saved);
  saved->Save();
  // Cleared so that the 1 checked below can only come from the file.
  g_pVFParam->m_zd_is4AxisErr = 0;

  auto loaded = std::make_unique<CGlobalParam>();
  loaded->Load();
  for (size_t i = 0; i < g_nGlobalParamKeys; i++) {
    const GlobalParamKey& k = g_globalParamKeys[i];
    SCOPED_TRACE(k.pszKey);
    switch (k.kind) {
      // Exact equality on purpose: a saved double must read back to the same value, not to a near
      // one.
      case GlobalParamKeyKind::kTextDouble: EXPECT_EQ(loaded.get()->*k.pDouble, saved.get()->*k.pDouble); break;
      case GlobalParamKeyKind::kTextInt:
      case GlobalParamKeyKind::kInt: EXPECT_EQ(loaded.get()->*k.pInt, saved.get()->*k.pInt); break;
      case GlobalParamKeyKind::kText: EXPECT_STREQ(loaded.get()->*k.pString, saved.get()->*k.pString); break;
      case GlobalParamKeyKind::kEqualsOne: EXPECT_EQ(loaded.get()->*k.pBool, saved.get()->*k.pBool); break;
      case GlobalParamKeyKind::kIs4AxisErr: EXPECT_EQ(g_pVFParam->m_zd_is4AxisErr, 1); break;
    }
  }
  // This member has no key of its own among the filed ones; Load sets it to the opposite of
  // m_bCrossCheck_All.
  EXPECT_EQ(loaded->m_bCrossCheck_First, !loaded->m_bCrossCheck_All);
}

// Starts without a file, so the order found is the one Save writes in. Comparing whole lists also
// catches a missing, extra or repeated key.
TEST_F(GlobalParamTest, SaveWritesKeysInOrderAndNothingElse) {
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  p->Save();
  std::vector<std::string> expected(std::begin(kKeyOrder), std::end(kKeyOrder));
  EXPECT_EQ(KeysInFile(), expected);
}

TEST_F(GlobalParamTest, SaveRewritesExistingKeysInPlace) {
  // The two keys stand in the reverse of the filed order, which shows whether Save keeps the
  // places it finds.
  WriteIni("m_bDisTipInPath=0\r\nm_doClearAngleMax=1.5\r\n; a comment line\r\n");
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  EXPECT_EQ(p->m_doClearAngleMax, 1.5);
  EXPECT_FALSE(p->m_bDisTipInPath);
  p->Save();
  std::vector<std::string> keys = KeysInFile();
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0], "m_bDisTipInPath");
  EXPECT_EQ(keys[1], "m_doClearAngleMax");
  // The total equals the number of filed keys, so the two existing ones were replaced and not
  // added a second time. The comment line has no equals sign and is not counted.
  EXPECT_EQ(keys.size(), std::size(kKeyOrder));
  EXPECT_NE(ReadFile(IniPath()).find("; a comment line"), std::string::npos);
}

// Only the value 1 means true: both 2 and -1 read as false.
TEST_F(GlobalParamTest, BoolKeysAreTrueOnlyForOne) {
  WriteIni("m_bCrossCheck=2\r\nm_bCrossCheck_All=0\r\nm_bTaperVersion_Mid=-1\r\nm_bTaiJie_NeiKong=1\r\n"
           "m_bNewVersion=1\r\nm_bDbVariantA=1\r\nm_bDbVariantB=1\r\nm_bSelvar=1\r\nm_bCrossCheck_First=0\r\n");
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  EXPECT_FALSE(p->m_bCrossCheck);
  EXPECT_FALSE(p->m_bCrossCheck_All);
  // The file says 0, yet the member is true, because it follows from m_bCrossCheck_All being 0 and
  // not from its own key.
  EXPECT_TRUE(p->m_bCrossCheck_First);
  EXPECT_FALSE(p->m_bTaperVersion_Mid);
  EXPECT_TRUE(p->m_bTaiJie_NeiKong);
  // These four keys are 1 in the file but the members stay false, so Load does not take them from
  // there.
  EXPECT_FALSE(p->m_bNewVersion);
  EXPECT_FALSE(p->m_bDbVariantA);
  EXPECT_FALSE(p->m_bDbVariantB);
  EXPECT_FALSE(p->m_bSelvar);
  p->Save();
  // The 2 from the file comes back as 0: Save writes the bool and not the text that was read.
  EXPECT_EQ(ValueInFile("m_bCrossCheck"), "0");
  EXPECT_EQ(ValueInFile("m_bCrossCheck_All"), "0");
  // Written back untouched: the module never writes these.
  EXPECT_EQ(ValueInFile("m_bCrossCheck_First"), "0");
  EXPECT_EQ(ValueInFile("m_bNewVersion"), "1");
}

// A number is read from the front of the text up to the first character that does not fit: "2.9"
// read as a whole number gives 2, "150ms" gives 150, and "abc" gives 0. An exponent counts for
// doubles, so "-0.25e1" gives -2.5.
TEST_F(GlobalParamTest, TextAndNumberKeysAsTheConversionsReadThem) {
  WriteIni("m_doClearAngleDist=abc\r\nm_bQingJiao3=2.9\r\nm_dwClearAngleWaitMS= 150ms\r\nm_doH1=\r\n"
           "m_nCrossCheck_Num=7.8\r\nm_doXieQieDist=-0.25e1\r\n");
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  EXPECT_EQ(p->m_doClearAngleDist, 0.0);
  EXPECT_EQ(p->m_bQingJiao3, 2);
  EXPECT_EQ(p->m_dwClearAngleWaitMS, 150);
  EXPECT_EQ(p->m_doH1, 0.0);  // present but empty: not the default
  EXPECT_EQ(p->m_nCrossCheck_Num, 7);
  EXPECT_EQ(p->m_doXieQieDist, -2.5);
}

// Range limits held as doubles keep their decimals; the DWORD limits are whole numbers.
TEST_F(GlobalParamTest, RangeLimitsAreReadAsNumbers) {
  WriteIni("m_doRange_General_Max_Offset=1.5\r\nm_doRange_NewDataBase_Max_TON=127.75\r\n"
           "m_dwRange_General_Max_Group=20.9\r\nm_doRange_General_Max_MaxSpeed=900.5\r\n");
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  EXPECT_EQ(p->m_doRange_General_Max_Offset, 1.5);
  EXPECT_EQ(p->m_doRange_NewDataBase_Max_TON, 127.75);
  // The decimals are cut off, not rounded: 20.9 becomes 20.
  EXPECT_EQ(p->m_dwRange_General_Max_Group, 20u);
  EXPECT_EQ(p->m_doRange_General_Max_MaxSpeed, 900.5);
  // This limit and the next have no key in the file and show the defaults.
  EXPECT_EQ(p->m_doRange_General_Min_PulseWidth, 0.0);
  EXPECT_EQ(p->m_doRange_NewDataBase_Max_Offset, 1.0);
  // Range limits are never written.
  p->Save();
  EXPECT_EQ(ValueInFile("m_dwRange_General_Max_VFSpeed"), "<none>");
}

// The passwords a new process database starts with are a setting: the built-in value unless
// the settings file names others, and never written back (Save keeps them out of the file).
TEST_F(GlobalParamTest, DatabasePasswordsAreReadButNeverWritten) {
  {
    auto p = std::make_unique<CGlobalParam>();
    p->Load();
    // No settings file exists at this point, so these are the built-in values.
    EXPECT_EQ(std::string(p->m_strQytFactoryPassword), "000000");
    EXPECT_EQ(std::string(p->m_strQytUserPassword), "000000");
  }
  WriteIni("m_strQytFactoryPassword=工厂 1\r\nm_strQytUserPassword=\r\n");
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  EXPECT_EQ(std::string(p->m_strQytFactoryPassword), "工厂 1");
  // A key that is present but empty gives an empty text, not the built-in value.
  EXPECT_EQ(std::string(p->m_strQytUserPassword), "");
  // The file is emptied before Save, because Save leaves keys it does not own in place; otherwise
  // the key written above would still be found.
  WriteFile(IniPath(), "");
  p->Save();
  EXPECT_EQ(ValueInFile("m_strQytFactoryPassword"), "<none>");
}

// Tolerances far below a millionth are written so that they read back equal.
TEST_F(GlobalParamTest, SmallTolerancesSurviveSaveAndLoad) {
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  // Six decimals would turn this into 0.000000, which reads back as zero, so the shortest exact
  // decimal is expected in the file.
  p->m_doTlrc_Contiguous = 0.0000004;
  p->m_doTlrc_SameLine = 1e-12;
  p->m_doTlrc_SameArc = 0.0005;
  p->Save();
  EXPECT_EQ(ValueInFile("m_doTlrc_Contiguous"), "0.0000004");
  // Six decimals hold 0.0005 exactly, so the fixed form with its trailing zeros is kept.
  EXPECT_EQ(ValueInFile("m_doTlrc_SameArc"), "0.000500");
  // A second object, so the values compared can only have come through the file.
  auto q = std::make_unique<CGlobalParam>();
  q->Load();
  EXPECT_EQ(q->m_doTlrc_Contiguous, 0.0000004);
  EXPECT_EQ(q->m_doTlrc_SameLine, 1e-12);
  EXPECT_EQ(q->m_doTlrc_SameArc, 0.0005);
}

// A long material list comes back whole, Chinese included.
TEST_F(GlobalParamTest, LongMaterialListComesBackWhole) {
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  CString strList;
  // Far longer than a 128-byte read buffer, so a read of fixed size would cut the list, perhaps in
  // the middle of a character.
  for (int i = 0; i < 40; i++) strList += "钢材料;";  // 40 x 4 characters, 400 GBK bytes
  p->m_strMaterialList = strList;
  p->Save();
  auto q = std::make_unique<CGlobalParam>();
  q->Load();
  EXPECT_STREQ(q->m_strMaterialList, strList);
}

TEST_F(GlobalParamTest, QuorlanIniGivesMachineTypeAndWireSpeedType) {
  // Quorlan.INI lies in the cam folder, one level above the settings file that WriteIni fills.
  WriteFile(OnC("cam/Quorlan.INI"), "[General]\r\nm_dwOemSkin=2\r\nz_dwVF_CorvelType=1\r\n");
  WriteIni("m_zd_is4AxisErr=1\r\n");
  auto p = std::make_unique<CGlobalParam>();
  p->Load();
  EXPECT_EQ(p->m_dwOemSkin, 2u);
  // Load puts this value and the next into the global multi-cut record, not into the settings
  // object.
  EXPECT_EQ(g_pVFParam->z_dwVF_CorvelType, 1);
  EXPECT_EQ(g_pVFParam->m_zd_is4AxisErr, 1);
  // The multi-cut record is loaded first, from the data folder.
  EXPECT_EQ(g_pVFParam->m_dwLoadDefaultOffset, 1);
  p->Save();
  // The first two values belong to Quorlan.INI, so Save must not copy them into the settings file;
  // the language is not filed there either.
  EXPECT_EQ(ValueInFile("m_dwOemSkin"), "<none>");
  EXPECT_EQ(ValueInFile("z_dwVF_CorvelType"), "<none>");
  EXPECT_EQ(ValueInFile("m_dwLanguageID"), "<none>");
}

}  // namespace
