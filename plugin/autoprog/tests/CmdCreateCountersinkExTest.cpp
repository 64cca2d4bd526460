// Drop-hole paths: the combined path of the two parts in each order with and without the pause,
// and the automatic run on small drawings: start holes among the circles, the entry point where
// the direction's ray meets the contour, the circle cut as three arcs, a circle threaded at its
// centre, and an empty selection.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/LeadInCases.h"
#include "common/path/testing/SlotPlate.h"
#include "plugin/autoprog/CmdCreateCountersinkEx.h"
#include "plugin/autoprog/TaperTemplateIni.h"
#include "plugin/autoprog/tests/BatchTestEnv.h"

namespace {
using kes::ui::DialogAccess;

constexpr double kPi = 3.14159265358979323846;

class CountersinkExTest : public BatchCommandTest {
 protected:
  // A part template as the dialog leaves it for a positive drop hole 20 thick, 10 straight; the
  // passes carry a marker in their wire speed.
  static void PartTemplate(CAcDbPath4AxisNew& p, bool straight) {
    ReadTaperTemplate(p, straight ? TaperSectionStyle::Straight : TaperSectionStyle::Taper, "none",
                      "/nonexistent/VoskArx.INI");
    p.m_zd_doh = 20.0;
    p.m_zd_doAngle = straight ? 0.0 : 10.0;
    p.m_nBaseLevelType = 2;
    p.m_nTaperType = 1;
    p.m_doBaseLevel_ToBottom = 10.0;
    p.m_GY_bIsNeiKong = true;
    p.m_bClockWise = false;
    p.m_GY_nOffsetType = 1;
    p.m_GY_doOffset = straight ? 0.1 : 0.12;
    p.m_GY_nTimes = straight ? 1 : 0;  // two straight passes, one taper pass
    for (CTrackParam& r : p.m_GY_oTrackParam) {
      r.m_dwSilkSpeed = straight ? 11 : 22;
      r.m_byPauseAtEnd = 1;
    }
    p.m_ptStartLower = p.m_ptStartUpper = p.m_ptEndLower = p.m_ptEndUpper = AcGePoint2d(0, 0);
  }
  // The square (-10,-10)-(10,10) anticlockwise from (10,0), as curves at height 0.
  static void Square(CCurveHelper::CurveList& curves, CCurveHelper::BoolPtrList& dirs) {
    const AcGePoint3d pts[] = {{10, 0, 0}, {10, 10, 0}, {-10, 10, 0}, {-10, -10, 0}, {10, -10, 0}, {10, 0, 0}};
    for (int i = 0; i < 5; ++i) {
      curves.AddTail(new AcDbLine(pts[i], pts[i + 1]));
      dirs.AddTail(new bool(true));
    }
  }
  void RunAuto(const std::function<void(DialogAccess&)>& act) {
    driver->OnDialog(act);
    SelectAll();
    CCmdCreateCountersinkEx cmd;
    cmd.m_bMode = 1;
    cmd.RunCommand();
    EXPECT_TRUE(driver->AtEnd());
  }
  void AutoSection(int leadType, const char* rStartHole = "0.5") {
    std::ofstream(IniFile()) << "[DefaultCountersinkParam_Auto]\r\nm_Countersink_LeadType=" << leadType
                             << "\r\nm_Countersink_m_doR_StartHole=" << rStartHole << "\r\n";
  }
};

// The stored path carries the part cut first (its angle, compensation and contour) and its passes
// run first through that part's passes, then through the other's; the last pass of the first
// part keeps its pause only when the dialog asks for the pause.
TEST_F(CountersinkExTest, CombinedPathInEachOrder) {
  const struct {
    bool straightFirst, pause;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.straightFirst) + " " + std::to_string(c.pause));
    Close();
    Open();
    AddLayer("Brennic-Helper");
    CAcDbPath4AxisNew straight, taper;
    PartTemplate(straight, true);
    PartTemplate(taper, false);
    CCurveHelper::CurveList curves;
    CCurveHelper::BoolPtrList dirs;
    Square(curves, dirs);
    CCmdCreateCountersinkEx cmd;
    cmd.m_bStraightFirst = c.straightFirst;
    cmd.m_bPause = c.pause;
    ASSERT_TRUE(cmd.Create_Path(&straight, &taper, curves, dirs));
    EXPECT_TRUE(curves.IsEmpty());
    EXPECT_TRUE(dirs.IsEmpty());

    auto paths = OpenTaperPaths();
    ASSERT_EQ(paths.size(), 1u);
    const CAcDbPath4AxisNew& p = *paths[0];
    EXPECT_TRUE(p.m_bIsDropHole);
    EXPECT_EQ(p.layerName(), "Brennic-Helper");
    EXPECT_EQ(p.m_zd_doAngle, c.straightFirst ? 0.0 : 10.0);
    EXPECT_EQ(p.m_GY_doOffset, c.straightFirst ? 0.1 : 0.12);
    EXPECT_EQ(p.m_GY_nTimes, c.straightFirst ? 1 : 0);
    // The passes: first part's, then the other's.
    std::vector<DWORD> order;
    std::vector<int> pauses;
    for (POSITION pos = p.m_listTrack.GetHeadPosition(); pos != nullptr;) {
      const CAcDbTrack4Axis* t = p.m_listTrack.GetNext(pos);
      order.push_back(DWORD{t->m_oParam.m_dwSilkSpeed});
      pauses.push_back(int{t->m_oParam.m_byPauseAtEnd});
    }
    // Every pass of the first part, then every pass of the other; the last pass of the first part
    // pauses only when asked.
    const DWORD firstMark = c.straightFirst ? 11 : 22, otherMark = c.straightFirst ? 22 : 11;
    size_t nFirst = 0;
    while (nFirst < order.size() && order[nFirst] == firstMark) ++nFirst;
    ASSERT_GT(nFirst, 0u);
    ASSERT_LT(nFirst, order.size());
    for (size_t i = nFirst; i < order.size(); ++i) EXPECT_EQ(order[i], otherMark) << i;
    EXPECT_EQ(pauses[nFirst - 1], c.pause ? 1 : 0);
    // The contour: the square, closed, from its entry point.
    curvetest::ChainOwner chain;
    Contour(p, chain);
    EXPECT_EQ(chain.list.GetCount(), 5);
    EXPECT_LE(curvetest::MaxJunctionGap(chain.list), 1e-9);
    EXPECT_LE(curvetest::StartOf(chain.list.GetHead()).distanceTo(AcGePoint2d(10, 0)), 1e-9);
    EXPECT_NEAR(curvetest::ChainLength(chain.list), 80.0, 1e-9);
    CloseAll(paths);
  }
}

// Three circles of radius 0.3, 0.5 and 5 with start-hole radius 0.5: the two small ones are start
// holes; the big one is threaded at the hole inside it and entered where the ray to the right
// meets it, cut as three arcs of a third of a turn from there.
TEST_F(CountersinkExTest, AutomaticRunThreadsAtTheStartHoleInside) {
  AddCircle(50, 50, 5);
  AddCircle(51, 50, 0.3);
  AddCircle(80, 80, 0.5);
  AutoSection(0);
  RunAuto([](DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "批量落料孔加工");
    d.Click(IDOK, nullptr);
  });
  auto paths = OpenTaperPaths();
  ASSERT_EQ(paths.size(), 1u);
  const CAcDbPath4AxisNew& p = *paths[0];
  for (const AcGePoint2d& q : {p.m_ptStartLower, p.m_ptStartUpper, p.m_ptEndLower, p.m_ptEndUpper})
    EXPECT_LE(q.distanceTo(AcGePoint2d(51, 50)), 1e-9);
  EXPECT_TRUE(p.m_bIsDropHole);
  EXPECT_FALSE(p.m_listTrack.IsEmpty());
  curvetest::ChainOwner chain;
  Contour(p, chain);
  ASSERT_EQ(chain.list.GetCount(), 3);
  EXPECT_LE(curvetest::StartOf(chain.list.GetHead()).distanceTo(AcGePoint2d(55, 50)), 1e-9);
  EXPECT_LE(curvetest::MaxJunctionGap(chain.list), 1e-6);
  for (POSITION pos = chain.list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.list.GetNext(pos);
    ASSERT_EQ(e->m_nType, GE_KIND_ARC);
    const CGeArc2d* a = static_cast<const CGeArc2d*>(e);
    EXPECT_LE(a->m_ptCenter.distanceTo(AcGePoint2d(50, 50)), 1e-9);
    EXPECT_NEAR(a->m_dRadius, 5.0, 1e-9);
    EXPECT_NEAR(curvetest::ArcSweep(a), 2.0 * kPi / 3.0, 1e-6);
  }
  EXPECT_FALSE(CCurveHelper::EntListIsClockwise(chain.list));
  EXPECT_NEAR(curvetest::ChainLength(chain.list), 2.0 * kPi * 5.0, 1e-6);
  CloseAll(paths);
  EXPECT_EQ(Usage("批量落料孔:"), 1);
  EXPECT_EQ(Usage("成功次数:"), 1);
}

// Without a start hole a circle is threaded at its centre; direction 2 enters at its top. A
// circle far below the start-hole radius that is no start hole is too small for the wire (r 0.0005
// against a path 0.2 wide): its pass would run round it in the part, so it gets no path and is
// named with its width; the lead-in question is not asked for it.
TEST_F(CountersinkExTest, CircleWithoutStartHoleFromItsCentre) {
  AddCircle(0, 0, 5);
  AddCircle(30, 0, 0.0005);
  AutoSection(2, "0");
  RunAuto([](DialogAccess& d) { d.Click(IDOK, nullptr); });
  const std::string said = Output();
  EXPECT_NE(said.find("图形在(30.000, 0.000)处宽度只有0.001, 电极丝轨迹需要0.200, 会切入工件!"), std::string::npos) << said;
  EXPECT_EQ(said.find("切入线在"), std::string::npos) << said;
  auto paths = OpenTaperPaths();
  ASSERT_EQ(paths.size(), 1u);
  const CAcDbPath4AxisNew& p = *paths[0];
  EXPECT_LE(p.m_ptStartLower.distanceTo(AcGePoint2d(0, 0)), 1e-12);
  curvetest::ChainOwner chain;
  Contour(p, chain);
  ASSERT_FALSE(chain.list.IsEmpty());
  EXPECT_LE(curvetest::StartOf(chain.list.GetHead()).distanceTo(AcGePoint2d(0, 5)), 1e-9);
  EXPECT_NEAR(curvetest::ChainLength(chain.list), 2.0 * kPi * 5.0, 1e-7);
  CloseAll(paths);
}

TEST_F(CountersinkExTest, NothingSelectedCountsAnExit) {
  AddCircle(0, 0, 5);
  driver->OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
  for (const char* line : {"<enter>"}) driver->Push(line);
  CCmdCreateCountersinkEx cmd;
  cmd.m_bMode = 1;
  cmd.RunCommand();
  EXPECT_TRUE(OpenTaperPaths().empty());
  EXPECT_EQ(Usage("批量落料孔:"), 1);
  EXPECT_EQ(Usage("失败或退出次数:"), 1);
  EXPECT_EQ(Usage("成功次数:"), 0);
}

// The interactive run asks for the threading point and the entry point with its own prompts and
// stores one drop hole threaded and ended at the picked point, its contour at the straight
// part's base level.
TEST_F(CountersinkExTest, InteractiveRunPicksOneContour) {
  Rectangle();
  driver->OnDialog([](DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "落料孔加工");
    d.Click(IDOK, nullptr);
  });
  Script({"20,5", "20,0"});
  CCmdCreateCountersinkEx cmd;
  cmd.RunCommand();
  std::string prompts;
  for (const std::string& prompt : driver->Prompts()) prompts += prompt;
  EXPECT_NE(prompts.find("[落料孔] 请选择 落料孔 的穿丝点:"), std::string::npos) << prompts;
  EXPECT_NE(prompts.find("[落料孔] 请选择 下底面 的切入点:"), std::string::npos) << prompts;
  auto paths = OpenTaperPaths();
  ASSERT_EQ(paths.size(), 1u);
  const CAcDbPath4AxisNew& p = *paths[0];
  EXPECT_TRUE(p.m_bIsDropHole);
  for (const AcGePoint2d& q : {p.m_ptStartLower, p.m_ptStartUpper, p.m_ptEndLower, p.m_ptEndUpper})
    EXPECT_LE(q.distanceTo(AcGePoint2d(20, 5)), 1e-9);
  for (POSITION pos = p.m_listCurve.GetHeadPosition(); pos != nullptr;) {
    AcGePoint3d start;
    p.m_listCurve.GetNext(pos)->getStartPoint(start);
    EXPECT_EQ(start.z, 10.0);
  }
  curvetest::ChainOwner chain;
  Contour(p, chain);
  EXPECT_LE(curvetest::StartOf(chain.list.GetHead()).distanceTo(AcGePoint2d(20, 0)), 1e-9);
  EXPECT_LE(curvetest::MaxJunctionGap(chain.list), 1e-9);
  EXPECT_LE(curvetest::EndOf(chain.list.GetTail()).distanceTo(AcGePoint2d(20, 0)), 1e-9);
  EXPECT_NEAR(curvetest::ChainLength(chain.list), 120.0, 1e-9);
  EXPECT_FALSE(CCurveHelper::EntListIsClockwise(chain.list));
  CloseAll(paths);
  EXPECT_EQ(Usage("落料孔:"), 1);
  EXPECT_EQ(Usage("成功次数:"), 1);
}

TEST_F(CountersinkExTest, CancelledDialogMakesNothing) {
  AddCircle(0, 0, 5);
  driver->OnDialog([](DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  CCmdCreateCountersinkEx cmd;
  cmd.RunCommand();
  EXPECT_TRUE(OpenTaperPaths().empty());
  EXPECT_EQ(Usage("落料孔:"), 1);
  EXPECT_EQ(Usage("失败或退出次数:"), 1);
  EXPECT_TRUE(driver->Prompts().empty());
}

}  // namespace

namespace {

// The distance from p to the outline of the 40 x 30 plate, and whether p lies inside it.
double PlateEdgeDistance(const AcGePoint2d& p, bool& inside) { return kes::reach::PlateEdgeDistance(p.x, p.y, inside); }

// A drop hole cut inside a 40 x 30 plate entered at (20,0): threaded below it at (20,-1.6), the
// lead-in crosses the bottom edge at (20,0): the place is said and the question asked; No, its
// default (no answer given), adds no path, Yes makes it. Threaded inside, nothing is asked.
TEST_F(CountersinkExTest, ALeadInThroughThePlateIsMadeOnlyOnYes) {
  for (const kes::reach::PlateAnswerCase& c : kes::reach::PlateAnswerCases()) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, 30);
    AddLine(40, 30, 0, 30);
    AddLine(0, 30, 0, 0);
    driver->OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
    Script({c.thread, "20,0"});
    if (c.answer) Script({c.answer});
    CCmdCreateCountersinkEx cmd;
    cmd.RunCommand();
    const std::string said = Output(), log = driver->LogText();
    EXPECT_EQ(said.find("切入线在(20.000, 0.000)处穿过图形。") != std::string::npos, c.asked) << said;
    EXPECT_EQ(log.find("切入线在(20.000, 0.000)处穿过图形, 仍然生成轨迹吗?") != std::string::npos, c.asked) << log;
    auto paths = OpenTaperPaths();
    ASSERT_EQ(paths.size(), c.made ? 1u : 0u) << said << log;
    if (!c.made) continue;
    const CAcDbPath4AxisNew& p = *paths[0];
    ASSERT_FALSE(p.m_listTrack.IsEmpty());
    // The straight part's first pass: the first whose wire stands upright throughout.
    std::vector<AcGePoint2d> lower;
    for (POSITION t = p.m_listTrack.GetHeadPosition(); t && lower.empty();) {
      const CAcDbTrack4Axis* track = p.m_listTrack.GetNext(t);
      bool upright = true;
      for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos;) {
        const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
        upright = upright && std::hypot(n->m_ptLower.x - n->m_ptUpper.x, n->m_ptLower.y - n->m_ptUpper.y) < 1e-9;
      }
      if (!upright) continue;
      for (POSITION pos = track->m_listTrackPoint.GetHeadPosition(); pos;) {
        const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(pos);
        lower.emplace_back(n->m_ptLower.x, n->m_ptLower.y);
      }
    }
    ASSERT_GE(lower.size(), 3u);
    // The lead-in's ends lie on two sides of the outline exactly when the question was asked;
    // the pass runs inside the plate, off its outline by at least the compensation.
    bool threadIn = false, startIn = false;
    PlateEdgeDistance(lower[0], threadIn);
    PlateEdgeDistance(lower[1], startIn);
    EXPECT_EQ(threadIn != startIn, c.asked);
    for (size_t k = 1; k < lower.size(); ++k) {
      bool in = false;
      const double d = PlateEdgeDistance(lower[k], in);
      EXPECT_TRUE(in) << k << ": " << lower[k].x << "," << lower[k].y;
      EXPECT_GE(d, p.m_GY_doOffset - 1e-6) << k;
      EXPECT_LE(d, 5.0) << k;
    }
    CloseAll(paths);
  }
}

}  // namespace

namespace {

// The drop hole's passes are held to the drawn hole at the compensation (0.1 by default) before
// the path is added, by hand and in the automatic run: two squares joined by a neck 0.15 wide
// ((4,1.925)-(5,2.075)), narrower than the wire's path of 0.2, get no path and the neck is named
// once; the 40 x 30 plate is made without a word.
TEST_F(CountersinkExTest, PassesNarrowerThanTheWiresPathAreNamedAndNotMade) {
  using Outline = std::vector<std::pair<double, double>>;
  const Outline necked = kes::reach::NeckedSquares();
  const Outline plate = {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}};
  const struct Row {
    const char* name;
    const Outline* outline;
    bool automatic;
    const char* thread;  // by hand: the threading point picked; automatic: the start hole's centre
    const char* entry;   // by hand
    size_t made;
  } rows[] = {
      {"necked, by hand", &necked, false, "2,2", "2,0", 0},
      {"necked, automatic", &necked, true, "2,2", nullptr, 0},
      {"plate, by hand", &plate, false, "20,15", "20,0", 1},
      {"plate, automatic", &plate, true, "20,15", nullptr, 1},
  };
  const std::regex neck(
      "图形在\\((4\\.[0-9]{3}|5\\.000), (1\\.9[0-9]{2}|2\\.0[0-9]{2})\\)处宽度只有0\\.150, 电极丝轨迹需要0\\.200");
  const std::regex any("图形在\\(");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    for (size_t i = 0; i + 1 < r.outline->size(); ++i)
      AddLine((*r.outline)[i].first, (*r.outline)[i].second, (*r.outline)[i + 1].first, (*r.outline)[i + 1].second);
    double tx = 0, ty = 0;
    ASSERT_EQ(std::sscanf(r.thread, "%lf,%lf", &tx, &ty), 2);
    if (r.automatic) {
      AddCircle(tx, ty, 0.3);
      AutoSection(0);
      RunAuto([](DialogAccess& d) { d.Click(IDOK, nullptr); });
    } else {
      driver->OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
      Script({r.thread, r.entry});
      CCmdCreateCountersinkEx cmd;
      cmd.RunCommand();
    }
    const std::string said = Output();
    auto paths = OpenTaperPaths();
    EXPECT_EQ(paths.size(), r.made) << said;
    CloseAll(paths);
    const long texts = std::distance(std::sregex_iterator(said.begin(), said.end(), any), std::sregex_iterator());
    const long named = std::distance(std::sregex_iterator(said.begin(), said.end(), neck), std::sregex_iterator());
    EXPECT_EQ(texts, r.made == 0 ? 1 : 0) << said;
    EXPECT_EQ(named, texts) << said;
  }
}

}  // namespace
