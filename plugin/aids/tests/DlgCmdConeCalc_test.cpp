// The cone calculator driven headless through its tabs: the one-cone computation and its
// messages, the correction pages, and what Apply writes to the module folder's VoskArx.INI.
#include <cmath>
#include <cstdlib>

#include "plugin/aids/DlgCmdConeCalc.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

using aids_test::AidsTest;
using aids_test::Controls;
using aids_test::kModuleIni;

class ConeCalcTest : public AidsTest {
 protected:
  // Runs the calculator over the queued lines, closing it with Esc at the end.
  void Run(std::initializer_list<const char*> lines) {
    for (const char* l : lines) driver->Push(l);
    driver->Push("%click 2");
    CDlgCmdConeCalc dlg(229);
    dlg.DoModal();
    EXPECT_EQ(dlg.m_pPageOneCone, nullptr);
    EXPECT_EQ(dlg.m_pPageTwoAngle, nullptr);
  }
  static double Num(const Controls& c, int id) { return atof(c.at(id).value.c_str()); }
  static std::string Taper(const char* key) { return Read(kModuleIni, "DefaultHFParam4Axis", key); }
  static std::string Cone(const char* key) { return Read(kModuleIni, "DefaultConeCalc", key); }
  const std::vector<std::string>& Messages() { return driver->MessageBoxTexts(); }
};

TEST_F(ConeCalcTest, FirstUseShowsZerosAndRefusesTheElevation) {
  Controls seen;
  Snapshot(&seen);
  Run({"%click 1", "%answer ok"});
  for (int id : {366, 367, 368, 369, 370, 371, 372, 1038, 374, 375}) EXPECT_EQ(Num(seen, id), 0.0) << id;
  EXPECT_EQ(seen.at(252).items, (std::vector<std::string>{"一个锥体", "计算标高", "计算基面", "精算标高"}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "输入的标高不正确!");
}

TEST_F(ConeCalcTest, OneConeGivesTheMachineValuesBackForEitherSign) {
  struct Case {
    const char* angle;
    const char* yUp;
  } cases[] = {{"2", "8.60317"}, {"-2", "11.39683"}};
  for (const Case& c : cases) {
    Controls seen;
    std::string setAngle = std::string("%set 369 ") + c.angle, setYu = std::string("%set 1038 ") + c.yUp;
    driver->Push("%set 366 300");
    driver->Push("%set 367 60");
    driver->Push("%set 368 20");
    driver->Push(setAngle);
    driver->Push("%set 370 10");
    driver->Push("%set 372 10");
    driver->Push(setYu);
    Snapshot(&seen);  // before Calc: the top diameter follows the bottom one
    Run({"%click 1", "%click 365"});
    EXPECT_NEAR(Num(seen, 371), 10 - 2 * 20 * std::tan(atof(c.angle) * M_PI / 180), 1e-5) << c.angle;
    EXPECT_NEAR(atof(Taper("m_zd_doH1").c_str()), 300, 0.01) << c.angle;
    EXPECT_NEAR(atof(Taper("m_zd_doH2").c_str()), 60, 0.01) << c.angle;
    EXPECT_NEAR(atof(Cone("m_ConeCalc_H_ByOneCone_doYUpDiameter").c_str()), atof(c.yUp), 1e-6);
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(ConeCalcTest, MessagesOfTheOneConePage) {
  struct Case {
    std::vector<const char*> lines;
    const char* message;
  } cases[] = {
      // Yd = Yu: no measured taper.
      {{"%set 366 300", "%set 368 20", "%set 369 2", "%set 372 10", "%set 1038 10", "%click 1", "%answer ok"},
       "实测Y方向直径和工件厚度 不匹配!"},
      {{"%set 366 300", "%set 369 0.05", "%click 1", "%answer ok"}, "输入的锥度角不正确!"},
      // Apply before any result.
      {{"%click 365", "%answer ok"}, "请首先计算标高与基面！"},
  };
  for (const Case& c : cases) {
    for (const char* l : c.lines) driver->Push(l);
    Run({});
    ASSERT_FALSE(Messages().empty()) << c.message;
    EXPECT_EQ(Messages().back(), c.message);
  }
  EXPECT_EQ(Taper("m_zd_doH1"), "<missing>");
  EXPECT_EQ(Cone("m_ConeCalc_H_ByOneCone_doH1"), "<missing>");
}

TEST_F(ConeCalcTest, ApplyRightAfterOpeningWritesTheLoadedResults) {
  Write(kModuleIni, "DefaultConeCalc", "m_ConeCalc_H_ByOneCone_doCalcH1", "301.5");
  Write(kModuleIni, "DefaultConeCalc", "m_ConeCalc_H_ByOneCone_doCalcH2", "0");
  Run({"%click 365"});
  EXPECT_EQ(Taper("m_zd_doH1"), "301.500");
  EXPECT_EQ(Taper("m_zd_doH2"), "0.000");
}

// While the angle is 0 every change of the bottom diameter says so; the opening exchange of a
// page sets its edits while the page builds, and says nothing.
TEST_F(ConeCalcTest, TheBottomDiameterComplainsOnEveryChangeWhileTheAngleIsZero) {
  Write(kModuleIni, "DefaultConeCalc", "m_ConeCalc_H_ByOneCone_doDownDiameter", "12");
  Run({"%set 370 1", "%answer ok", "%set 370 12", "%answer ok", "%set 370 123", "%answer ok"});
  EXPECT_EQ(Messages(), std::vector<std::string>(3, "输入的锥度角不正确!"));
}

TEST_F(ConeCalcTest, ElevationAndBasePlanePages) {
  Controls seen;
  driver->Push("%select 252 1");
  Snapshot(&seen);
  driver->Push("%click 1");
  Controls after;
  Snapshot(&after);
  Run({"%click 365"});
  EXPECT_EQ(Num(seen, 366), 220);
  EXPECT_EQ(Num(seen, 372), 10.2);
  EXPECT_TRUE(seen.at(374).visible);
  EXPECT_FALSE(seen.at(375).visible);
  const double h2 = 60 - 0.1 / std::tan(3 * M_PI / 180);
  EXPECT_NEAR(h2, 58.0919, 1e-4);
  EXPECT_NEAR(Num(after, 374), 227.2262, 1e-4);
  EXPECT_NEAR(atof(Taper("m_zd_doH1").c_str()), 227.226, 1e-3);
  EXPECT_EQ(Taper("m_zd_doH2"), "<missing>");

  // The base plane page applies only H2.
  WritePrivateProfileStringA("DefaultHFParam4Axis", nullptr, nullptr, kModuleIni);
  Run({"%select 252 2", "%click 1", "%click 365"});
  EXPECT_NEAR(atof(Taper("m_zd_doH2").c_str()), 58.092, 1e-3);
  EXPECT_EQ(Taper("m_zd_doH1"), "<missing>");

  // An angle above 45 degrees computes nothing and says nothing.
  Snapshot(&seen);
  Run({"%select 252 1", "%set 374 0", "%set 369 50", "%click 1"});
  Controls last;
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ConeCalcTest, TwoAnglePage) {
  Controls after;
  driver->Push("%select 252 3");
  driver->Push("%click 1");
  Snapshot(&after);
  Run({"%click 365"});
  EXPECT_NEAR(Num(after, 374), 295.0455, 1e-4);
  EXPECT_NEAR(atof(Taper("m_zd_doH1").c_str()), 295.046, 1e-3);
  EXPECT_EQ(Read(kModuleIni, "DefaultConeCalc", "m_ConeCalc_H1_ByTwoAngle_doAngleB"), "6.100000");
}

// An actual angle of 0 or 90 degrees and a corrected base plane of 0 are refused with the angle
// or the elevation message; the results stay as they were.
TEST_F(ConeCalcTest, DivisionsByZeroAreRefused) {
  struct Case {
    std::vector<const char*> lines;
    int result;
    const char* message;
  } cases[] = {
      {{"%select 252 3", "%set 368 0", "%click 1", "%answer ok"}, 374, "输入的锥度角不正确!"},
      {{"%select 252 3", "%set 368 90", "%click 1", "%answer ok"}, 374, "输入的锥度角不正确!"},
      // e = 0.1, tan 45° = 1: H2 0.1 corrects to 0.
      {{"%select 252 1", "%set 367 0.1", "%set 369 45", "%click 1", "%answer ok"}, 374, "输入的标高不正确!"},
  };
  for (const Case& c : cases) {
    for (const char* l : c.lines) driver->Push(l);
    Controls after;
    Snapshot(&after);
    Run({});
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), c.message);
    EXPECT_EQ(Num(after, c.result), 0.0);
    EXPECT_TRUE(std::isfinite(Num(after, c.result)));
  }
}

TEST_F(ConeCalcTest, LanguageTemplatesAndTheHiddenTwoConePage) {
  struct Case {
    int lang;
    UINT host;
    const char* caption;
    const char* calc;
  } cases[] = {{1, 229, "锥度计算器", "计算"}, {2, 251, "Calc", "Calc"}, {3, 281, "Калькулятор конусности", "Счет"}};
  for (const Case& c : cases) {
    g_pGlobalParam->m_dwLanguageID = c.lang;
    std::string caption;
    Controls seen;
    driver->OnDialog([&](kes::ui::DialogAccess& d) { caption = d.Caption(); });
    Snapshot(&seen);
    driver->Push("%click 2");
    CDlgCmdConeCalc dlg(c.host);
    dlg.DoModal();
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(seen.at(1).caption, c.calc);
    EXPECT_EQ(seen.count(1033), 0u);  // no control of the two-cone page is ever in front
  }
}

}  // namespace
