// The machining-fee calculator: picking paths (once each, the first of a window, 2-axis paths
// only), the sums shown, and the settings kept from one run to the next.
#include <cstdlib>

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

}  // namespace
