// The machining-fee calculator: picking paths (once each, the first of a window, 2-axis paths
// only), the sums shown, and the settings kept from one run to the next.
#include <cstdlib>
#include <vector>

#include "platform/cad/AcDbLine.h"
#include "plugin/aids/CmdCalcFee.h"
#include "plugin/aids/tests/AidsTestEnv.h"
#include "plugin/path/AcDbPath.h"

namespace {

using aids_test::AidsTest;
using aids_test::Controls;
using aids_test::kModuleIni;

class CalcFeeTest : public AidsTest {
 protected:
  void SetUp() override {
    static const bool registered = (CAcDbPath::rxInit(), true);
    (void)registered;
    AidsTest::SetUp();
  }
  // A path along y = y0 from x0 of the given contour length.
  AcDbObjectId AddPath(double x0, double y0, double length) {
    auto* path = new CAcDbPath();
    path->SetPtStart(AcGePoint3d(x0, y0, 0));
    path->m_listCurve.AddTail(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x0 + length, y0, 0)));
    return Add(path);
  }
  bool Highlighted(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    bool h = e->kesIsHighlighted();
    e->close();
    return h;
  }
  static double Num(const Controls& c, int id) { return atof(c.at(id).value.c_str()); }
};

TEST_F(CalcFeeTest, SumsAddedPathsOnceEach) {
  g_pGlobalParam->m_doCalcFeeHeight = 20;
  g_pGlobalParam->m_doCalcFeeMoneyPerMM2 = 1;
  AcDbObjectId a = AddPath(0, 10, 100);
  AcDbObjectId b = AddPath(0, 30, 50);
  AcDbObjectId line = AddLine(0, 50, 20, 50);
  CCmdCalcFee cmd;
  EXPECT_TRUE(cmd.AddPath(a));
  EXPECT_FALSE(cmd.AddPath(a));  // the same path again counts once
  EXPECT_TRUE(cmd.AddPath(b));
  EXPECT_FALSE(cmd.AddPath(line));  // not a path
  EXPECT_EQ(cmd.m_listPaths.GetCount(), 2);
  EXPECT_TRUE(cmd.m_listPaths.GetHead()->kesIsHighlighted());
  Controls shown;
  Snapshot(&shown);
  driver->Push("%click 2");
  cmd.RunCommand();
  EXPECT_NEAR(Num(shown, 219), 150, 1e-9);
  EXPECT_NEAR(Num(shown, 221), 3000, 1e-9);
  EXPECT_NEAR(Num(shown, 222), 3000, 1e-9);
  cmd.ReleasePaths();
  EXPECT_FALSE(Highlighted(a));
  EXPECT_FALSE(Highlighted(b));
}

TEST_F(CalcFeeTest, TheFirstShowingIsEmptyAndReselectEmptiesTheList) {
  AcDbObjectId a = AddPath(0, 10, 100);
  CCmdCalcFee cmd;
  Controls first, second;
  Snapshot(&first);
  driver->Push("%click 3");  // reselect: the list is emptied, then the picking ends at once
  Script({"<esc>"});
  Snapshot(&second);
  driver->Push("%click 2");
  cmd.RunCommand();
  EXPECT_EQ(Num(first, 219), 0.0);
  EXPECT_EQ(Num(first, 222), 0.0);
  EXPECT_TRUE(cmd.AddPath(a));
  driver->Push("%click 3");
  Script({"<esc>"});
  Snapshot(&second);
  driver->Push("%click 2");
  cmd.RunCommand();
  EXPECT_EQ(Num(second, 219), 0.0);
  EXPECT_FALSE(Highlighted(a));
  EXPECT_NE(Output().find("请选择要修改的加工轨迹"), std::string::npos);
}

TEST_F(CalcFeeTest, ThicknessAndPriceAreKeptAfterExit) {
  driver->Push("%set 389 15");
  driver->Push("%set 390 0.5");
  driver->Push("%click 2");
  {
    CCmdCalcFee cmd;
    cmd.RunCommand();
  }
  EXPECT_EQ(g_pGlobalParam->m_doCalcFeeHeight, 15);
  EXPECT_EQ(atof(Read(kModuleIni, "CGlobalParam", "m_doCalcFeeMoneyPerMM2").c_str()), 0.5);
  Controls seen;
  Snapshot(&seen);
  driver->Push("%set 219 10");
  Controls typed;
  Snapshot(&typed);
  driver->Push("%click 2");
  CCmdCalcFee cmd;
  cmd.RunCommand();
  EXPECT_EQ(Num(seen, 389), 15);
  EXPECT_EQ(Num(seen, 390), 0.5);
  EXPECT_EQ(Num(typed, 221), 150);  // a length typed by hand updates area and fee
  EXPECT_EQ(Num(typed, 222), 75);
}

// Typing says nothing: a thickness of 1500 and a price typed key by key show no message, the
// fields take no range of their own, and each button stores what the fields hold; a field that
// holds no number keeps Select open with the exchange's message, while Exit still ends and
// stores the last numbers the fields held.
TEST_F(CalcFeeTest, TheButtonsCheckAndStoreNotTheKeystrokes) {
  const struct {
    const char* name;
    std::vector<const char*> steps;
    size_t messages;
    double height, price;
  } cases[] = {
      {"Exit after a thick part", {"%set 389 1500", "%set 390 0", "%set 390 0.", "%set 390 0.02", "%click 2"}, 0, 1500,
       0.02},
      {"Select after a large price", {"%set 389 2e6", "%set 390 3e9", "%click 388", "<esc>", "%click 2"}, 0, 2e6, 3e9},
      {"Select on a text that is no number stays open", {"%set 389 25", "%set 390 1x", "%click 388", "%answer ok",
                                                         "%set 390 2", "%click 2"}, 1, 25, 2},
      {"Exit on a text that is no number", {"%set 389 30", "%set 390 4", "%set 390 4x", "%click 2"}, 0, 30, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_pGlobalParam->m_doCalcFeeHeight = 20;
    g_pGlobalParam->m_doCalcFeeMoneyPerMM2 = 1;
    for (const char* step : c.steps) driver->Push(step);
    const size_t before = driver->MessageBoxTexts().size();
    {
      CCmdCalcFee cmd;
      cmd.RunCommand();
    }
    ASSERT_EQ(driver->MessageBoxTexts().size(), before + c.messages);
    if (c.messages != 0) EXPECT_EQ(driver->MessageBoxTexts().back(), "Please enter a number.");
    EXPECT_EQ(g_pGlobalParam->m_doCalcFeeHeight, c.height);
    EXPECT_EQ(g_pGlobalParam->m_doCalcFeeMoneyPerMM2, c.price);
    EXPECT_EQ(atof(Read(kModuleIni, "CGlobalParam", "m_doCalcFeeHeight").c_str()), c.height);
  }
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
