// The taper calculator: both cones, the means, Apply's checks, and its two files — the inputs
// in the data folder's Plugin\VoskArx.INI, the taper-path defaults in the module folder's.
#include <cstdlib>

#include "plugin/aids/DlgTaperCalculator_New.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

using aids_test::AidsTest;
using aids_test::Controls;
using aids_test::kDataIni;
using aids_test::kModuleIni;

// Calc (button 3) works out the two cones and their means, and Apply (button 365) writes the
// files. The tests queue inputs or write stored results first, then let Run open the dialog, since
// what is loaded has to be on disk by then.
class TaperCalcTest : public AidsTest {
 protected:
  // Appends to whatever the test has already queued, so cone inputs pushed earlier are entered
  // before these lines. The capture sits between the last line and the closing click, while the
  // controls still exist.
  void Run(std::initializer_list<const char*> lines, Controls* after = nullptr) {
    for (const char* l : lines) driver->Push(l);
    if (after) Snapshot(after);
    driver->Push("%click 2");
    CDlgTaperCalculator_New dlg(175);
    dlg.DoModal();
  }
  static std::string Taper(const char* key) { return Read(kModuleIni, "DefaultHFParam4Axis", key); }
  const std::vector<std::string>& Messages() { return driver->MessageBoxTexts(); }
};

// The last value follows from the others: 10 - 2 * 20 * tan(2 degrees) = 10 - 1.39683 = 8.60317.
const char* const kPositive[] = {"%set 304 300", "%set 367 60", "%set 305 20", "%set 306 2",
                                 "%set 307 10",  "%set 309 10", "%set 310 8.60317"};
// The same cone with the angle reversed: 10 + 1.39683 = 11.39683.
const char* const kNegative[] = {"%set 373 300", "%set 374 60", "%set 375 20", "%set 376 -2",
                                 "%set 377 10",  "%set 379 10", "%set 1039 11.39683"};

TEST_F(TaperCalcTest, FirstUseRefusesBothCones) {
  Controls after;
  // One answer for each cone's message; the first refusal does not keep the second cone from being
  // checked.
  Run({"%click 3", "%answer ok", "%answer ok"}, &after);
  EXPECT_EQ(Messages(), std::vector<std::string>(2, "输入的标高不正确!"));
  EXPECT_EQ(atof(after.at(380).value.c_str()), 0.0);
  EXPECT_EQ(atof(after.at(381).value.c_str()), 0.0);
}

TEST_F(TaperCalcTest, BothConesGiveTheMachineValuesAndApplyWritesBothFiles) {
  for (const char* l : kPositive) driver->Push(l);
  for (const char* l : kNegative) driver->Push(l);
  Controls after;
  Run({"%click 3", "%click 365"}, &after);
  EXPECT_TRUE(Messages().empty());
  // The diameters above are rounded to five decimals, so the heights come back only approximately.
  EXPECT_NEAR(atof(after.at(380).value.c_str()), 300, 0.01);
  EXPECT_NEAR(atof(after.at(381).value.c_str()), 60, 0.01);
  EXPECT_NEAR(atof(Taper("m_zd_doH1").c_str()), 300, 0.01);
  EXPECT_NEAR(atof(Taper("m_zd_doH2").c_str()), 60, 0.01);
  // The inputs went to the data folder's file, not the module folder's.
  EXPECT_EQ(Read(kDataIni, "DefaultConeCalc_Neg", "m_ConeCalc_H_ByOneCone_doYUpDiameter_Neg"), "11.396830");
  EXPECT_EQ(Read(kDataIni, "DefaultConeCalc_Pos", "m_ConeCalc_H_ByOneCone_doAngle_Pos"), "2.000000");
  EXPECT_EQ(Read(kModuleIni, "DefaultConeCalc_Pos", "m_ConeCalc_H_ByOneCone_doAngle_Pos"), "<missing>");
}

TEST_F(TaperCalcTest, ApplyAfterOnlyThePositiveConeRefuses) {
  for (const char* l : kPositive) driver->Push(l);
  Run({"%click 3", "%answer ok", "%click 365", "%answer ok"});
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], "输入的标高不正确!");
  EXPECT_EQ(Messages()[1], "请首先计算倒锥的标高与基面！");
  EXPECT_EQ(Taper("m_zd_doH1"), "<missing>");
  // The positive cone did calculate, but Apply checks both before writing, so not even its inputs
  // are saved.
  EXPECT_EQ(Read(kDataIni, "DefaultConeCalc_Pos", "m_ConeCalc_H_ByOneCone_doH1_Pos"), "<missing>");
}

TEST_F(TaperCalcTest, ApplyAfterOpeningWritesTheMeansOfTheLoadedResults) {
  // No Calc is needed for Apply here: (298 + 302) / 2 = 300 and (61 + 59) / 2 = 60.
  Write(kDataIni, "DefaultConeCalc_Pos", "m_ConeCalc_H_ByOneCone_doCalcH1_Pos", "298");
  Write(kDataIni, "DefaultConeCalc_Pos", "m_ConeCalc_H_ByOneCone_doCalcH2_Pos", "61");
  Write(kDataIni, "DefaultConeCalc_Neg", "m_ConeCalc_H_ByOneCone_doCalcH1_Neg", "302");
  Write(kDataIni, "DefaultConeCalc_Neg", "m_ConeCalc_H_ByOneCone_doCalcH2_Neg", "59");
  Run({"%click 365"});
  EXPECT_EQ(Taper("m_zd_doH1"), "300.000");
  EXPECT_EQ(Taper("m_zd_doH2"), "60.000");
}

// A cone that stops in this Calc keeps its older results; the means then stay as they were
// instead of mixing a fresh cone with a stale one.
TEST_F(TaperCalcTest, AStoppedConeDoesNotEnterTheMeans) {
  // No positive results are stored, so those load as 0. Mixing a fresh 300 and 60 with these would
  // give 400 and 80, well away from the 250 and 50 expected.
  Write(kDataIni, "DefaultConeCalc_Neg", "m_ConeCalc_H_ByOneCone_doCalcH1_Neg", "500");
  Write(kDataIni, "DefaultConeCalc_Neg", "m_ConeCalc_H_ByOneCone_doCalcH2_Neg", "100");
  for (const char* l : kPositive) driver->Push(l);
  Controls after;
  Run({"%click 3", "%answer ok"}, &after);
  EXPECT_EQ(Messages(), std::vector<std::string>{"输入的标高不正确!"});
  EXPECT_EQ(atof(after.at(380).value.c_str()), 250.0);  // (0 + 500) / 2 as loaded
  EXPECT_EQ(atof(after.at(381).value.c_str()), 50.0);
}

}  // namespace
