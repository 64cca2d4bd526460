// The batch of taper paths run as a user would: the dialog of the command's type with the
// values of its own section, one taper path of that type per shape on "Brennic-Helper", an outer
// circle threaded the lead length outside it, the constructor values of a pass record the section
// lacks, and a shape whose tracks fail named on the command line.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "plugin/autoprog/CmdCreateAutoPath4Axis.h"
#include "plugin/autoprog/tests/BatchTestEnv.h"

namespace {
using kes::ui::DialogAccess;

constexpr double kPi = 3.14159265358979323846;

class AutoPath4AxisTest : public BatchCommandTest {
 protected:
  void SetUp() override {
    BatchCommandTest::SetUp();
    g_pGlobalParam->m_bTaperVersion_Mid = false;
  }
  // Runs the command of the type; the dialog gets the actions (then OK unless they close it).
  void Run(int taperType, const std::function<void(DialogAccess&)>& act, bool select = true) {
    driver->OnDialog([act](DialogAccess& d) {
      act(d);
      if (d.IsOpen()) d.Click(IDOK, nullptr);
    });
    if (select) SelectAll();
    CCmdCreateAutoPath4Axis cmd;
    cmd.m_nTaperType = taperType;
    cmd.RunCommand();
    EXPECT_TRUE(driver->AtEnd());
  }
  static std::string Text(const DialogAccess& d, int id) {
    for (const kes::ui::ControlInfo& c : d.Controls())
      if (c.id == id) return c.caption;
    return "?";
  }
};

// Each type has its caption and section: the negative run after a positive one opens with the
// negative section's values, and every path has the command's type whatever the section said.
TEST_F(AutoPath4AxisTest, EachTypeWithItsOwnSection) {
  std::ofstream(IniFile()) << "[AutoPath4Axis_N]\r\nm_Au4Axis_GY_doOffset=0.15\r\nm_Au4Axis_nNewTaperType=1\r\n";
  AddCircle(0, 0, 10);
  std::string caption, offset;
  Run(1, [&](DialogAccess& d) {
    caption = d.Caption();
    offset = Text(d, 216);
    d.SetText(208, "2", nullptr);
  });
  EXPECT_EQ(caption, "批量正锥加工参数设置");
  EXPECT_EQ(std::atof(offset.c_str()), 0.1);
  EXPECT_EQ(IniInt("AutoPath4Axis_P", "m_Au4Axis_GY_nTimes"), 1);
  EXPECT_EQ(IniInt("AutoPath4Axis_P", "m_Au4Axis_nNewTaperType"), 1);
  EXPECT_EQ(IniInt("AutoPath4Axis_P", "m_Au4Axis_GY_bTaiJieIsOnTop"), -1);  // read, never written
  Run(2, [&](DialogAccess& d) {
    caption = d.Caption();
    offset = Text(d, 216);
  });
  EXPECT_EQ(caption, "批量倒锥加工参数设置");
  EXPECT_EQ(std::atof(offset.c_str()), 0.15);
  EXPECT_EQ(IniInt("AutoPath4Axis_N", "m_Au4Axis_nNewTaperType"), 2);
  auto paths = OpenTaperPaths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0]->m_nTaperType, 1);
  EXPECT_EQ(paths[0]->m_GY_nTimes, 1);
  EXPECT_EQ(paths[1]->m_nTaperType, 2);
  EXPECT_EQ(paths[1]->m_GY_nTimes, 0);
  EXPECT_EQ(paths[0]->m_GY_doOffset, 0.1);
  EXPECT_EQ(paths[1]->m_GY_doOffset, 0.15);
  for (CAcDbPath4AxisNew* p : paths) {
    EXPECT_EQ(p->layerName(), "Brennic-Helper");
    EXPECT_FALSE(p->m_bIsDropHole);
  }
  CloseAll(paths);
  EXPECT_EQ(Usage("批量正锥:"), 1);
  EXPECT_EQ(Usage("批量倒锥:"), 1);
}

// A section without the fourth pass record gives pass 4 of every path the record's constructor
// values; the records the section holds are taken whole.
TEST_F(AutoPath4AxisTest, MissingPassRecordGetsTheConstructorValues) {
  {
    CAcDbPath4AxisNew stored;
    stored.m_GY_oTrackParam[2].m_dwSilkSpeed = 77;
    stored.m_GY_oTrackParam[3].m_dwSilkSpeed = 88;
    CCmdCreateAutoPath4Axis cmd;
    cmd.WriteAutoPath4AxisParam(&stored, 0.5, 0, 5.0);
  }
  WritePrivateProfileString("AutoPath4Axis_P", "m_Au4Axis_GY_oTrackParam3", nullptr, IniFile().c_str());
  AddCircle(0, 0, 10);
  Run(1, [](DialogAccess&) {});
  auto paths = OpenTaperPaths();
  ASSERT_EQ(paths.size(), 1u);
  const CTrackParam fresh;
  EXPECT_EQ(DWORD{paths[0]->m_GY_oTrackParam[2].m_dwSilkSpeed}, 77u);
  EXPECT_EQ(DWORD{paths[0]->m_GY_oTrackParam[3].m_dwSilkSpeed}, DWORD{fresh.m_dwSilkSpeed});
  EXPECT_EQ(double{paths[0]->m_GY_oTrackParam[3].m_doOffset}, double{fresh.m_doOffset});
  EXPECT_EQ(DWORD{paths[0]->m_GY_oTrackParam[3].m_dwPulseWidth}, DWORD{fresh.m_dwPulseWidth});
  CloseAll(paths);
}

// An outer circle with code 4 and no start hole: entered on the circle at angle 0 (the mirrored
// code), threaded the lead length further out; all four reference points are that threading
// point and the contour starts at the entry point.
TEST_F(AutoPath4AxisTest, OuterCircleThreadedOutside) {
  std::ofstream(IniFile()) << "[AutoPath4Axis_P]\r\nm_Au4Axis_nLeadType=4\r\nm_Au4Axis_doLeadLength=10\r\n";
  AddCircle(0, 0, 10);
  Run(1, [](DialogAccess& d) { d.Click(207, nullptr); });  // outer shapes
  auto paths = OpenTaperPaths();
  ASSERT_EQ(paths.size(), 1u);
  const CAcDbPath4AxisNew& p = *paths[0];
  EXPECT_FALSE(p.m_GY_bIsNeiKong);
  for (const AcGePoint2d& q : {p.m_ptStartLower, p.m_ptStartUpper, p.m_ptEndLower, p.m_ptEndUpper})
    EXPECT_LE(q.distanceTo(AcGePoint2d(20, 0)), 1e-9);
  curvetest::ChainOwner chain;
  Contour(p, chain);
  ASSERT_FALSE(chain.list.IsEmpty());
  EXPECT_LE(curvetest::StartOf(chain.list.GetHead()).distanceTo(AcGePoint2d(10, 0)), 1e-9);
  EXPECT_LE(curvetest::MaxJunctionGap(chain.list), 1e-6);
  EXPECT_NEAR(curvetest::ChainLength(chain.list), 2.0 * kPi * 10.0, 1e-6);
  // The lead from the threading point to the entry point runs in -X.
  EXPECT_LT(10.0 - p.m_ptStartLower.x, 0.0);
  CloseAll(paths);
}

// A shape whose tracks cannot be computed (here a base level of no known kind) is still added,
// and the command line names it by its number and entry point; a good one is not named.
TEST_F(AutoPath4AxisTest, ShapeWhoseTracksFailIsAddedAndNamed) {
  // The template threads at the circle's centre and cuts outside it: where the tracks are made,
  // their lead-in crosses the circle, and that question is answered Yes.
  Script({"%answer yes"});
  for (const int baseLevelType : {0, 9}) {
    SCOPED_TRACE(baseLevelType);
    CAcDbPath4AxisNew tpl;
    tpl.m_nBaseLevelType = baseLevelType;
    CCurveHelper::CurveList curves;
    CCurveHelper::BoolPtrList dirs;
    curves.AddTail(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0.0, kPi));
    curves.AddTail(new AcDbArc(AcGePoint3d(0, 0, 0), 10, kPi, 2.0 * kPi));
    dirs.AddTail(new bool(true));
    dirs.AddTail(new bool(true));
    const size_t before = Output().size();
    EXPECT_TRUE(CCmdCreateAutoPath4Axis::CreateTaperPath(&tpl, curves, dirs, 2, AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(curves.IsEmpty());
    EXPECT_EQ(Output().find("第3个图形(切入点 10.000,0.000)生成轨迹失败!", before) != std::string::npos,
              baseLevelType == 9)
        << Output();
    EXPECT_EQ(Output().find("切入线在(", before) != std::string::npos, baseLevelType != 9) << Output();
  }
  auto paths = OpenTaperPaths();
  EXPECT_EQ(paths.size(), 2u);
  CloseAll(paths);
}

TEST_F(AutoPath4AxisTest, CancelCountsAnExitEscapeCountsNothing) {
  AddCircle(0, 0, 10);
  driver->OnDialog([](DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  {
    CCmdCreateAutoPath4Axis cmd;
    cmd.m_nTaperType = 2;
    cmd.RunCommand();
  }
  EXPECT_EQ(Usage("批量倒锥:"), 1);
  EXPECT_EQ(Usage("失败或退出次数:"), 1);
  EXPECT_FALSE(HasSection("AutoPath4Axis_N"));
  // Esc in the selection: the section is written, nothing counted.
  driver->OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
  SelectAll("<esc>");
  {
    CCmdCreateAutoPath4Axis cmd;
    cmd.m_nTaperType = 2;
    cmd.RunCommand();
  }
  EXPECT_TRUE(HasSection("AutoPath4Axis_N"));
  EXPECT_EQ(Usage("批量倒锥:"), 1);
  EXPECT_TRUE(OpenTaperPaths().empty());
}

}  // namespace
