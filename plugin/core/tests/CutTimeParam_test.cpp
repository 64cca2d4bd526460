// Multi-cut offset settings from VF.INI and NarbeCorvel.INI in the data folder.
#include <gtest/gtest.h>

#include "plugin/core/CutTimeParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/tests/CoreTestEnv.h"

namespace {

// Puts the data folder and the controller folder on different drives, so a test can tell which of
// the two a value came from.
class CutTimeParamTest : public core_test::DrivesTest {
protected:
  void SetUp() override {
    // Has to run first: OnC and OnE build their paths from the root folder it creates.
    DrivesTest::SetUp();
    // Data folder E:\Data through Path.ini beside the controller folder C:\CAM.
    WriteFile(OnC("cam/Path.ini"), "[General]\r\nBrennic_Data=E:\\Data\r\n");
    std::filesystem::create_directories(OnE("Data"));
    // Comes after Path.ini is written, because this call takes the data folder from it. The
    // controller folder is the one above the module's plugin folder.
    g_pLangStrings->LoadForModule("c:\\cam\\plugin\\Kestrova.arx");
  }
};

// The doubles are compared exactly, which holds because both sides come from the same decimal
// literals.
void ExpectConstructionValues(const CCutTimeParam& p) {
  EXPECT_EQ(p.m_dwVFTable, 0);
  EXPECT_EQ(p.m_dwLoadDefaultOffset, 1);
  EXPECT_EQ(p.m_dwNoPauseAtSkip, 0);
  EXPECT_EQ(p.m_doOffset_CutTime_1_1, 0.0);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_1_1, 0);
  EXPECT_EQ(p.m_doOffset_CutTime_2_1, 0.05);
  EXPECT_EQ(p.m_doOffset_CutTime_2_2, 0.0);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_2_1, 0);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_2_2, 4);
  EXPECT_EQ(p.m_doOffset_CutTime_3_1, 0.05);
  EXPECT_EQ(p.m_doOffset_CutTime_3_2, 0.015);
  EXPECT_EQ(p.m_doOffset_CutTime_3_3, 0.0);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_3_1, 0);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_3_2, 2);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_3_3, 5);
}

// Checks the constructor alone first, then a Load that finds no file, which must leave the same
// values.
TEST_F(CutTimeParamTest, NoFilesGiveConstructionValues) {
  CCutTimeParam constructed;
  ExpectConstructionValues(constructed);
  CCutTimeParam p;
  p.Load();
  ExpectConstructionValues(p);
}

TEST_F(CutTimeParamTest, ReadsBothFilesFromDataFolder) {
  WriteFile(OnE("Data/VF.INI"), "[VF_Table]\r\nVF_00=37\r\n");
  WriteFile(OnE("Data/NarbeCorvel.INI"),
            "[General]\r\nm_dwLoadDefaultOffset=0\r\nm_dwNoPauseAtSkip=1\r\nm_doOffset_CutTime_1_1=0.12\r\n"
            "m_nSwitchCode_CutTime_1_1=3\r\nm_doOffset_CutTime_3_2=0.0125\r\nm_nSwitchCode_CutTime_3_3=6\r\n");
  // The same files in the controller folder are not the ones read.
  WriteFile(OnC("cam/VF.INI"), "[VF_Table]\r\nVF_00=99\r\n");
  CCutTimeParam p;
  p.Load();
  // A 99 here would mean the file in the controller folder had been read.
  EXPECT_EQ(p.m_dwVFTable, 37);
  EXPECT_EQ(p.m_dwLoadDefaultOffset, 0);
  EXPECT_EQ(p.m_dwNoPauseAtSkip, 1);
  EXPECT_EQ(p.m_doOffset_CutTime_1_1, 0.12);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_1_1, 3);
  EXPECT_EQ(p.m_doOffset_CutTime_3_2, 0.0125);
  EXPECT_EQ(p.m_nSwitchCode_CutTime_3_3, 6);
  EXPECT_EQ(p.m_doOffset_CutTime_2_1, 0.05);  // missing key: default
}

// A key that is present but holds no number gives 0.0, not the default 0.05 that a missing key
// gives. The text ",05" counts as no number because a comma is not a decimal point.
TEST_F(CutTimeParamTest, EmptyOrNonNumericOffsetGivesZero) {
  for (const char* value : {"", ",05", "abc"}) {
    SCOPED_TRACE(value);
    WriteFile(OnE("Data/NarbeCorvel.INI"), std::string("[General]\r\nm_doOffset_CutTime_2_1=") + value + "\r\n");
    CCutTimeParam p;
    p.Load();
    EXPECT_EQ(p.m_doOffset_CutTime_2_1, 0.0);
  }
}

}  // namespace
