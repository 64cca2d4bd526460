// The taper path command's phases on a command object with its contour nodes set: per-cut
// offsets, the pipeline without compensation, the passes of inner holes and outer shapes with
// their labels, pauses and directions, the OEM skin rules, and the refusals with their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/path/testing/TaperOutlines.h"
#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/win/codec.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/tests/ContourTestUtil.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperNodeGenerator.h"
#include "plugin/taper/tests/TaperWrittenPasses.h"

namespace {

class CmdPath4Axis : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    skin = g_pGlobalParam->m_dwOemSkin;
    openContour = g_pVFParam->m_bOpenContour;
    g_pGlobalParam->m_dwOemSkin = 0;
  }
  void TearDown() override {
    g_pGlobalParam->m_dwOemSkin = skin;
    g_pVFParam->m_bOpenContour = openContour;
    HostSessionTest::TearDown();
  }

  // A new entity: `cuts` cuts with the record offsets, compensation side and amount, height 20.
  static void Entity(CCmdCreatePath4Axis& cmd, const std::vector<double>& offsets, int side, double comp) {
    cmd.m_pPath = new CAcDbPath4AxisEx;
    CAcDbPath4AxisEx* p = cmd.m_pPath;
    p->m_GY_nTimes = static_cast<int>(offsets.size()) - 1;
    for (size_t i = 0; i < offsets.size(); ++i) p->m_GY_oTrackParam[i].m_doOffset = offsets[i];
    p->m_GY_nOffsetType = side;
    p->m_GY_doOffset = comp;
    p->m_GY_doTaiJie = 0.0;
    p->m_GY_bPauseBeforeTaiJie = p->m_GY_bPauseAfterTaiJie = p->m_GY_bTaiJieOneTime = false;
    p->m_GY_bIsNeiKong = true;
    p->m_zd_doh = 20.0;
  }
  // Contour nodes through the points (upper = lower moved by (ux, uy)), threading and exit at
  // the origin.
  static void Nodes(CCmdCreatePath4Axis& cmd, const std::vector<AcGePoint2d>& pts, double ux = 0, double uy = 0) {
    for (const AcGePoint2d& p : pts) {
      CAcDbPath4AxisNode* n = new CAcDbPath4AxisNode;
      n->m_ptLower = p;
      n->m_ptUpper = AcGePoint2d(p.x + ux, p.y + uy);
      cmd.m_listNode.AddTail(n);
    }
  }
  // The closed 20 x 20 square entered in the middle of its left edge, counter-clockwise.
  static std::vector<AcGePoint2d> Square() { return {{0, 10}, {0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 10}}; }

  static std::vector<CAcDbTrack4Axis*> Passes(const CCmdCreatePath4Axis& cmd) {
    std::vector<CAcDbTrack4Axis*> v;
    for (POSITION pos = cmd.m_pPath->m_listTrack.GetHeadPosition(); pos;) v.push_back(cmd.m_pPath->m_listTrack.GetNext(pos));
    return v;
  }
  static std::string Label(const CAcDbTrack4Axis* t) {
    char name[33] = {};
    std::memcpy(name, t->m_oParam.m_szName, 32);
    return kes::GbkToUtf8(name);
  }
  static AcGePoint2d Lower(const CAcDbTrack4Axis* t, int i) {
    POSITION pos = t->m_listTrackPoint.FindIndex(i);
    const CAcDbTrack4AxisNode* n = t->m_listTrackPoint.GetAt(pos);
    return AcGePoint2d(n->m_ptLower.x, n->m_ptLower.y);
  }

  DWORD skin = 0;
  int openContour = 0;
};

// Each cut runs at the compensation plus its own allowance and those of the cuts after it.
TEST_F(CmdPath4Axis, AccumulatedOffsets) {
  struct Case {
    std::vector<double> records;
    double comp;
    std::vector<double> expect;
  } cases[] = {{{0.1, 0.02, 0.0}, 0.1, {0.22, 0.12, 0.1}}, {{0.05}, 0.1, {0.15}}};
  for (const Case& c : cases) {
    CCmdCreatePath4Axis cmd;
    Entity(cmd, c.records, 1, c.comp);
    ASSERT_TRUE(cmd.GetParamFromPath());
    for (size_t i = 0; i < c.expect.size(); ++i) EXPECT_NEAR(c.expect[i], double{cmd.m_oTrackParam[i].m_doOffset}, 1e-12);
    // The entity keeps its own records.
    EXPECT_DOUBLE_EQ(c.records[0], double{cmd.m_pPath->m_GY_oTrackParam[0].m_doOffset});
  }
}

// A cut count the seven records cannot hold, read from a drawing or a settings file, is refused
// with a message instead of indexing past them.
TEST_F(CmdPath4Axis, CutCountBeyondTheRecordsIsRefused) {
  for (int times : {7, 100, -1}) {
    CCmdCreatePath4Axis cmd;
    Entity(cmd, {0.1}, 1, 0.1);
    cmd.m_pPath->m_GY_nTimes = times;
    EXPECT_FALSE(cmd.GetParamFromPath()) << times;
  }
  ASSERT_EQ(3u, driver->MessageBoxTexts().size());
  EXPECT_EQ(kTaperCutCountInvalid, driver->MessageBoxTexts()[0]);
}

// Without compensation only one cut is made, on the contour itself, whatever the cut count.
TEST_F(CmdPath4Axis, NoCompensationGivesOneCutOnTheContour) {
  CCmdCreatePath4Axis cmd;
  Entity(cmd, {0.1, 0.02, 0.0}, 0, 0.1);
  Nodes(cmd, Square());
  ASSERT_TRUE(cmd.GetParamFromPath());
  ASSERT_TRUE(cmd.BuildTracks());
  const std::vector<CAcDbTrack4Axis*> p = Passes(cmd);
  ASSERT_EQ(2u, p.size());
  EXPECT_EQ("第1刀", Label(p[0]));
  EXPECT_EQ("退刀", Label(p[1]));
  const std::vector<AcGePoint2d> sq = Square();
  ASSERT_EQ(sq.size() + 1, static_cast<size_t>(p[0]->m_listTrackPoint.GetCount()));
  for (size_t i = 0; i < sq.size(); ++i) EXPECT_NEAR(0.0, Lower(p[0], static_cast<int>(i + 1)).distanceTo(sq[i]), 1e-12);
  // The contour nodes went to the entity.
  EXPECT_EQ(static_cast<INT_PTR>(sq.size()), cmd.m_pPath->m_listNode.GetCount());
  EXPECT_TRUE(cmd.m_listNode.IsEmpty());
}

// Inner hole, three cuts, pause before the step: the first cut stops before the step, the step
// is cut on its own, later cuts go all the way round; every main pass keeps its offset inside.
TEST_F(CmdPath4Axis, InnerHolePassesWithAStep) {
  CCmdCreatePath4Axis cmd;
  Entity(cmd, {0.1, 0.02, 0.0}, 1, 0.1);
  cmd.m_pPath->m_GY_doTaiJie = 5.0;
  cmd.m_pPath->m_GY_bPauseBeforeTaiJie = true;
  cmd.m_pPath->m_GY_bPauseAfterTaiJie = true;
  Nodes(cmd, Square());
  ASSERT_TRUE(cmd.GetParamFromPath());
  ASSERT_TRUE(cmd.BuildTracks());
  const std::vector<CAcDbTrack4Axis*> p = Passes(cmd);
  const char* labels[] = {"第1刀", "第1刀(台阶)", "第2刀", "第3刀", "退刀"};
  const int pauses[] = {1, 1, 0, 0};
  ASSERT_EQ(5u, p.size());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(labels[i], Label(p[i])) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pauses[i], p[i]->m_oParam.m_byPauseAtEnd) << i;
  // The lower corner nodes of cut k lie at its offset inside the square.
  const double offset[] = {0.22, 0.12, 0.1};
  const int mainPass[] = {0, 2, 3};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(0.0, Lower(p[mainPass[k]], 2).distanceTo(AcGePoint2d(offset[k], offset[k])), 1e-9) << k;
  // The first pass ends where the step begins, 5 before the start on the left edge.
  EXPECT_NEAR(0.0, Lower(p[0], static_cast<int>(p[0]->m_listTrackPoint.GetCount()) - 1).distanceTo(AcGePoint2d(0.22, 15)),
              1e-9);
}

// Outer shape, three cuts: main passes forward, backward, forward, then the step passes in turn.
TEST_F(CmdPath4Axis, OuterShapeAlternates) {
  CCmdCreatePath4Axis cmd;
  Entity(cmd, {0.1, 0.02, 0.0}, 2, 0.1);
  cmd.m_pPath->m_GY_bIsNeiKong = false;
  cmd.m_pPath->m_GY_doTaiJie = 5.0;
  Nodes(cmd, Square());
  ASSERT_TRUE(cmd.GetParamFromPath());
  ASSERT_TRUE(cmd.BuildTracks());
  const std::vector<CAcDbTrack4Axis*> p = Passes(cmd);
  const char* labels[] = {"第1刀", "第2刀", "第3刀", "第1刀(台阶)", "第2刀(台阶)", "第3刀(台阶)", "退刀"};
  ASSERT_EQ(7u, p.size());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(labels[i], Label(p[i])) << i;
  // The second node of a forward main pass is the lower-left corner, of a backward one the
  // upper-left corner; outside the square at the cut's offset.
  EXPECT_NEAR(0.0, Lower(p[0], 2).distanceTo(AcGePoint2d(-0.22, -0.22)), 1e-9);
  EXPECT_NEAR(0.0, Lower(p[1], 2).distanceTo(AcGePoint2d(-0.12, 20.12)), 1e-9);
  EXPECT_NEAR(0.0, Lower(p[2], 2).distanceTo(AcGePoint2d(-0.1, -0.1)), 1e-9);
  // Each pass starts where the one before ended.
  for (size_t i = 1; i < p.size(); ++i)
    EXPECT_NEAR(0.0, Lower(p[i], 0).distanceTo(Lower(p[i - 1], static_cast<int>(p[i - 1]->m_listTrackPoint.GetCount()) - 1)),
                1e-12)
        << i;
}

// OEM skin 17: the record of cut k carries k + 1 in the top four bits of its BM1 word, the exit
// track the number of the cut whose record it copies.
TEST_F(CmdPath4Axis, CutIndexCodeOfSkin17) {
  g_pGlobalParam->m_dwOemSkin = 17;
  CCmdCreatePath4Axis cmd;
  Entity(cmd, {0.1, 0.02, 0.0}, 1, 0.1);
  for (int i = 0; i < 3; ++i) cmd.m_pPath->m_GY_oTrackParam[i].m_dwBM1 = 0x0ABCDEF1u;
  Nodes(cmd, Square());
  ASSERT_TRUE(cmd.GetParamFromPath());
  ASSERT_TRUE(cmd.BuildTracks());
  const std::vector<CAcDbTrack4Axis*> p = Passes(cmd);
  ASSERT_EQ(4u, p.size());
  const DWORD expect[] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(expect[i], DWORD{p[i]->m_oParam.m_dwBM1} >> 28) << i;
    EXPECT_EQ(0x0ABCDEF1u, DWORD{p[i]->m_oParam.m_dwBM1} & 0x0FFFFFFFu) << i;
  }
}

// OEM skin 2: an exit point 0.15 (upper) and 0.1 (lower) from the end of the cut is too short a
// lead; the build fails with the message, showing 0.2.
TEST_F(CmdPath4Axis, ShortExitLeadOfSkin2) {
  g_pGlobalParam->m_dwOemSkin = 2;
  g_pVFParam->m_bOpenContour = 1;
  CCmdCreatePath4Axis cmd;
  Entity(cmd, {0.0}, 0, 0.0);
  Nodes(cmd, {{0, 0}, {10, 0}, {20, 0}});
  cmd.m_ptEndTop = AcGePoint2d(20.15, 0);
  cmd.m_ptEndBtm = AcGePoint2d(20.1, 0);
  ASSERT_TRUE(cmd.GetParamFromPath());
  EXPECT_FALSE(cmd.BuildTracks());
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ("\n引线长度不足 0.2000 mm，生成轨迹失败！", driver->MessageBoxTexts()[0]);
  // A lead of 1 passes: the last cut takes the first 0.2 of it, every pass gets speed code 256.
  CCmdCreatePath4Axis ok;
  Entity(ok, {0.0}, 0, 0.0);
  Nodes(ok, {{0, 0}, {10, 0}, {20, 0}});
  ok.m_ptEndTop = ok.m_ptEndBtm = AcGePoint2d(21, 0);
  ASSERT_TRUE(ok.GetParamFromPath());
  ASSERT_TRUE(ok.BuildTracks());
  const std::vector<CAcDbTrack4Axis*> p = Passes(ok);
  ASSERT_EQ(2u, p.size());
  EXPECT_NEAR(20.2, Lower(p[0], static_cast<int>(p[0]->m_listTrackPoint.GetCount()) - 1).x, 1e-12);
  for (CAcDbTrack4Axis* t : p) EXPECT_EQ(256u, DWORD{t->m_oParam.m_dwVFSpeed});
}

// A wire leaning too flat for an offset ends the command with a message.
TEST_F(CmdPath4Axis, FlatWireEndsWithAMessage) {
  CCmdCreatePath4Axis cmd;
  Entity(cmd, {0.0}, 2, 0.1);
  cmd.m_pPath->m_zd_doh = 0.01;
  Nodes(cmd, {{0, 0}, {10, 0}, {20, 0}}, 0.0, -10.0);
  ASSERT_TRUE(cmd.GetParamFromPath());
  EXPECT_FALSE(cmd.BuildTracks());
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ(kTaperWireTooFlat, driver->MessageBoxTexts()[0]);
  EXPECT_TRUE(cmd.m_pPath->m_listTrack.IsEmpty());
}

// Only the translation of the user coordinate system is added, and only beyond 0.001.
TEST_F(CmdPath4Axis, UcsOriginOfTheThreadingPoint) {
  struct Case {
    double ox, oy, x, y;
  } cases[] = {{0.0008, 0.0005, 3, 4}, {10, 0, 13, 4}};
  for (const Case& c : cases) {
    db->setUcs(AcGePoint3d(c.ox, c.oy, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
    double x = 3, y = 4;
    CCmdCreatePath4Axis::Trans_UcsOffset(x, y);
    EXPECT_DOUBLE_EQ(c.x, x);
    EXPECT_DOUBLE_EQ(c.y, y);
  }
}

// Break points: every change of element kind or direction, none between two lines that continue
// each other or two arcs of one circle; segment matching with 5 against 4 is refused.
TEST_F(CmdPath4Axis, BreakPointsAndSegmentMatching) {
  CGeEnt2dList list;
  list.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(5, 0)));
  list.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(5, 0), AcGePoint2d(10, 0)));  // straight on
  list.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(10, 5), 5, -1.5707963267948966, 0, true));
  list.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(10, 5), 5, 0, 1.5707963267948966, true));  // same circle
  list.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(10, 10), AcGePoint2d(0, 10)));
  list.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 10), AcGePoint2d(0, 0)));
  CArray<AcGePoint3d, const AcGePoint3d&> pts;
  CCmdCreatePath4Axis::Collect_BreakPts(list, pts);
  const AcGePoint2d expect[] = {{10, 0}, {10, 10}, {0, 10}};
  ASSERT_EQ(3, pts.GetSize());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(0.0, AcGePoint2d(pts[i].x, pts[i].y).distanceTo(expect[i]), 1e-9) << i;
  DeleteList_Ent(list);

  CCmdCreatePath4Axis cmd;
  for (int i = 0; i < 5; ++i) cmd.m_arrSyncTop.Add(AcGePoint3d(i, 0, 0));
  for (int i = 0; i < 4; ++i) cmd.m_arrSyncBtm.Add(AcGePoint3d(i, 0, 0));
  EXPECT_FALSE(cmd.Cut_AtMatchedSyncPoints());
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ("段数不相等, 禁止生成轨迹!", driver->MessageBoxTexts()[0]);
}

// A path of lines through the points (in memory, not in a drawing), threading and exit at the first.
void LinePath(CAcDbPath& path, const std::vector<AcGePoint2d>& pts) {
  for (size_t i = 1; i < pts.size(); ++i)
    path.AddCurve(new AcDbLine(AcGePoint3d(pts[i - 1].x, pts[i - 1].y, 0), AcGePoint3d(pts[i].x, pts[i].y, 0)), true);
  path.m_ptStart = path.m_ptEnd = AcGePoint3d(pts[0].x, pts[0].y, 0);
}

// The taper-angle kind from a path: a positive height keeps the picked contour below and derives
// the upper one h·tan(a) to the right of travel; a negative height puts the picked contour on top
// and the derived one on the other side, and the height ends positive.
TEST_F(CmdPath4Axis, TaperAngleContoursAndBaseLevel) {
  struct Case {
    double h;
    int topIsBase;
  } cases[] = {{20.0, 0}, {-20.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    CAcDbPath picked;
    LinePath(picked, Square());
    CCmdCreatePath4Axis cmd;
    Entity(cmd, {0.0}, 0, 0.0);
    cmd.m_pPath->m_zd_doh = c.h;
    cmd.m_pPath->m_zd_doAngle = 2.0;
    ASSERT_TRUE(cmd.GetParamFromPath());
    ASSERT_TRUE(cmd.Calc_ByTaperAngleContours(&picked));
    EXPECT_EQ(c.topIsBase, cmd.m_nTopIsBaseLevel);
    EXPECT_DOUBLE_EQ(20.0, cmd.m_doh);
    // The square is counter-clockwise: right of travel is outside. Relative to the threading
    // point (0, 10), its lower-left corner is (0, -10).
    const double d = 20.0 * std::tan(2.0 * 3.14159265358979323846 / 180.0);
    bool corner = false;
    for (POSITION pos = cmd.m_listNode.GetHeadPosition(); pos;) {
      const CAcDbPath4AxisNode* n = cmd.m_listNode.GetNext(pos);
      const AcGePoint2d picked2d = c.topIsBase ? AcGePoint2d(n->m_ptUpper) : AcGePoint2d(n->m_ptLower);
      const AcGePoint2d derived = c.topIsBase ? AcGePoint2d(n->m_ptLower) : AcGePoint2d(n->m_ptUpper);
      if (picked2d.distanceTo(AcGePoint2d(0, -10)) < 1e-9) {
        corner = true;
        // For h 20 the derived corner lies d out on both sides; for -20 d in.
        const double s = c.h > 0 ? -d : d;
        EXPECT_NEAR(0.0, derived.distanceTo(AcGePoint2d(s, -10 + s)), 1e-9);
      }
    }
    EXPECT_TRUE(corner);
  }
}

// Step split: no step under 0.1; a width ending within 0.1 of a point splits there; one ending
// inside a segment splits it in the same ratio on both faces, measured on the chosen face.
TEST_F(CmdPath4Axis, StepSplit) {
  struct Case {
    double width;
    bool onTop;
    int stepPoints;
    AcGePoint2d lowerSplit, upperSplit;
  } cases[] = {
      {0.05, false, 0, {0, 0}, {0, 0}},
      {10.05, false, 2, {0, 20}, {2, 15}},
      {5.0, false, 2, {0, 15}, {2, 12.5}},
      {2.5, true, 2, {0, 15}, {2, 12.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    CCmdCreatePath4Axis cmd;
    Entity(cmd, {0.0}, 0, 0.0);
    cmd.m_pPath->m_GY_doTaiJie = c.width;
    cmd.m_pPath->m_GY_bTaiJieIsOnTop = c.onTop;
    // The last segment runs from (0, 20) to (0, 10) below and from (2, 15) to (2, 10) above.
    Nodes(cmd, {{0, 0}, {20, 0}, {0, 20}});
    CAcDbPath4AxisNode* last = new CAcDbPath4AxisNode;
    last->m_ptLower = AcGePoint2d(0, 10);
    last->m_ptUpper = AcGePoint2d(2, 10);
    cmd.m_listNode.GetTail()->m_ptUpper = AcGePoint2d(2, 15);
    cmd.m_listNode.AddTail(last);
    ASSERT_TRUE(cmd.GetParamFromPath());
    EXPECT_TRUE(cmd.SplitTaiJie());
    ASSERT_EQ(c.stepPoints, cmd.m_oChainTaiJie.m_listPoint.GetCount());
    if (c.stepPoints == 0) continue;
    const CAcGePoint4Axis* split = cmd.m_oChainMain.m_listPoint.GetTail();
    const CAcGePoint4Axis* head = cmd.m_oChainTaiJie.m_listPoint.GetHead();
    EXPECT_NEAR(c.lowerSplit.x, split->m_ptLower.x, 1e-12);
    EXPECT_NEAR(c.lowerSplit.y, split->m_ptLower.y, 1e-12);
    EXPECT_NEAR(c.upperSplit.y, split->m_ptUpper.y, 1e-12);
    // Both chains share the split point.
    EXPECT_NEAR(split->m_ptLower.y, head->m_ptLower.y, 1e-12);
    EXPECT_NEAR(split->m_ptUpper.y, head->m_ptUpper.y, 1e-12);
  }
}

// Two full circles drawn in opposite directions: the question; No ends the matching, Yes pairs
// them from their own starts (the origin is their only automatic sync point).
TEST_F(CmdPath4Axis, OppositeCirclesAsk) {
  for (const char* answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    CAcDbPath top, btm;
    top.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, 3.14159265358979323846), true);
    top.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 3.14159265358979323846, 2 * 3.14159265358979323846), true);
    btm.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 8, 3.14159265358979323846, 2 * 3.14159265358979323846), false);
    btm.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 8, 0, 3.14159265358979323846), false);
    CCmdCreatePath4Axis cmd;
    cmd.m_pPathTop = &top;
    cmd.m_pPathBtm = &btm;
    driver->Push(std::string("%answer ") + answer);
    const bool ok = cmd.Match_DifferentContour();
    cmd.m_pPathTop = cmd.m_pPathBtm = nullptr;
    EXPECT_EQ(std::string(answer) == "yes", ok);
    ASSERT_FALSE(driver->MessageBoxTexts().empty());
    EXPECT_EQ("上下两圆的轨迹方向不一致，加工出来的不是正常圆锥，是否要继续?", driver->MessageBoxTexts().back());
    EXPECT_EQ(ok ? 1 : 0, cmd.m_arrSyncTop.GetSize());
  }
}

// ---- the older method set (the one the newer command carries): only where it differs ----

class TaperOlder : public CmdPath4Axis {
 protected:
  static CHelperMLine2d* MLine(const std::vector<AcGePoint2d>& pts) {
    CHelperMLine2d* m = new CHelperMLine2d;
    for (const AcGePoint2d& p : pts) m->m_arrPoints.Add(p);
    return m;
  }
  static std::vector<double> Doubles(const CList<double*, double*>& l) {
    std::vector<double> v;
    for (POSITION pos = l.GetHeadPosition(); pos;) v.push_back(*l.GetNext(pos));
    return v;
  }
  static std::vector<int> Ints(const CList<int*, int*>& l) {
    std::vector<int> v;
    for (POSITION pos = l.GetHeadPosition(); pos;) v.push_back(*l.GetNext(pos));
    return v;
  }
  // An open outer-shape entity of one cut along (0,0)-(20,0) without compensation.
  static void OpenLine(CCmdCreatePath4Axis& cmd) {
    cmd.m_pPath = new CAcDbPath4AxisEx;
    CAcDbPath4AxisEx* p = cmd.m_pPath;
    p->m_GY_nTimes = 0;
    p->m_GY_nOffsetType = 0;
    p->m_GY_doOffset = 0.0;
    p->m_GY_doTaiJie = 0.0;
    p->m_GY_bPauseBeforeTaiJie = p->m_GY_bPauseAfterTaiJie = p->m_GY_bTaiJieOneTime = false;
    p->m_GY_bIsNeiKong = false;
    p->m_zd_doh = 20.0;
    for (double x : {0.0, 10.0, 20.0}) {
      CAcDbPath4AxisNode* n = new CAcDbPath4AxisNode;
      n->m_ptLower = n->m_ptUpper = AcGePoint2d(x, 0);
      cmd.m_listNode.AddTail(n);
    }
  }
};

// Pairing records each pair's merged positions (the final 1.0 included) and their number; the
// live set records nothing; unequal lists record nothing either.
TEST_F(TaperOlder, PairingRecordsPositionsPerPair) {
  for (int set = 0; set < 2; ++set) {
    SCOPED_TRACE(set);
    CCmdCreatePath4Axis cmd(kTaperMethodPolicies[set]);
    // Pair 1: interior vertices at 0.5 (top) and 0.25 (bottom); pair 2: one at 0.5 on both.
    cmd.m_listMLineTop.AddTail(MLine({{0, 0}, {1, 0}, {2, 0}}));
    cmd.m_listMLineBtm.AddTail(MLine({{0, 5}, {1, 5}, {4, 5}}));
    cmd.m_listMLineTop.AddTail(MLine({{2, 0}, {3, 0}, {4, 0}}));
    cmd.m_listMLineBtm.AddTail(MLine({{4, 5}, {6, 5}, {8, 5}}));
    ASSERT_TRUE(cmd.Calc_PathNode());
    if (set == 1) {
      EXPECT_EQ((std::vector<int>{3, 2}), Ints(cmd.m_listParamCount));
      const std::vector<double> expect = {0.25, 0.5, 1.0, 0.5, 1.0};
      const std::vector<double> got = Doubles(cmd.m_listParam);
      ASSERT_EQ(expect.size(), got.size());
      for (size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(expect[i], got[i], 1e-12) << i;
    } else {
      EXPECT_TRUE(cmd.m_listParamCount.IsEmpty());
      EXPECT_TRUE(cmd.m_listParam.IsEmpty());
    }
    // Every node lies on both contours (threading points at the origin).
    for (POSITION pos = cmd.m_listNode.GetHeadPosition(); pos;) {
      const CAcDbPath4AxisNode* n = cmd.m_listNode.GetNext(pos);
      EXPECT_NEAR(0.0, n->m_ptUpper.y, 1e-12);
      EXPECT_NEAR(5.0, n->m_ptLower.y, 1e-12);
    }
  }
  CCmdCreatePath4Axis unequal(TaperMethodsOlder());
  unequal.m_listMLineTop.AddTail(MLine({{0, 0}, {1, 0}, {2, 0}}));
  unequal.m_listMLineTop.AddTail(MLine({{2, 0}, {3, 0}}));
  unequal.m_listMLineBtm.AddTail(MLine({{0, 5}, {2, 5}}));
  EXPECT_FALSE(unequal.Calc_PathNode());
  EXPECT_TRUE(unequal.m_listParamCount.IsEmpty());
  EXPECT_TRUE(unequal.m_listParam.IsEmpty());
}

// Two full circles without sync points: only the upper contour gets the origin, so the two
// counts differ and the cut that follows leaves both lists whole without a message; 3 against
// 2 points do the same.
TEST_F(TaperOlder, UnequalAutoSyncPointsCutNothingSilently) {
  const double pi = 3.14159265358979323846;
  CAcDbPath top, btm;
  top.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, pi), true);
  top.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 10, pi, 2 * pi), true);
  btm.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 8, 0, pi), true);
  btm.AddCurve(new AcDbArc(AcGePoint3d(0, 0, 0), 8, pi, 2 * pi), true);
  CCmdCreatePath4Axis cmd(TaperMethodsOlder());
  cmd.m_pPathTop = &top;
  cmd.m_pPathBtm = &btm;
  const bool matched = cmd.Match_DifferentContour();
  cmd.m_pPathTop = cmd.m_pPathBtm = nullptr;
  ASSERT_TRUE(matched);
  ASSERT_EQ(1, cmd.m_arrSyncTop.GetSize());
  EXPECT_EQ(0.0, cmd.m_arrSyncTop[0].distanceTo(AcGePoint3d(0, 0, 0)));
  EXPECT_EQ(0, cmd.m_arrSyncBtm.GetSize());

  struct Case {
    int top, btm;
  } cases[] = {{1, 0}, {3, 2}};
  for (const Case& c : cases) {
    CCmdCreatePath4Axis older(TaperMethodsOlder());
    older.m_nDifferentCounter_MatchType = 1;  // the older set cuts whatever the match type
    older.m_listMLineTop.AddTail(MLine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    older.m_listMLineBtm.AddTail(MLine({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}));
    for (int i = 0; i < c.top; ++i) older.m_arrSyncTop.Add(AcGePoint3d(i + 1, 0, 0));
    for (int i = 0; i < c.btm; ++i) older.m_arrSyncBtm.Add(AcGePoint3d(i + 1, 5, 0));
    EXPECT_TRUE(older.Cut_AtAutoSyncPoints()) << c.top;
    EXPECT_EQ(1, older.m_listMLineTop.GetCount());
    EXPECT_EQ(1, older.m_listMLineBtm.GetCount());
  }
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  // Equal counts are cut, also under a match type the live set would not cut at.
  CCmdCreatePath4Axis equal(TaperMethodsOlder());
  equal.m_nDifferentCounter_MatchType = 1;
  equal.m_listMLineTop.AddTail(MLine({{0, 0}, {1, 0}, {2, 0}}));
  equal.m_listMLineBtm.AddTail(MLine({{0, 5}, {1, 5}, {2, 5}}));
  equal.m_arrSyncTop.Add(AcGePoint3d(1, 0, 0));
  equal.m_arrSyncBtm.Add(AcGePoint3d(1, 5, 0));
  EXPECT_TRUE(equal.Cut_AtAutoSyncPoints());
  EXPECT_EQ(2, equal.m_listMLineTop.GetCount());
  EXPECT_EQ(2, equal.m_listMLineBtm.GetCount());
}

// The taper-angle kind of the older set takes the command's work path as it stands, with its
// own threading point, and derives the upper contour by one taper offset (0.5 to the right of
// travel over 20 mm); without a work path it fails.
TEST_F(TaperOlder, TaperAngleFromTheWorkPath) {
  g_pVFParam->m_bTaperRunFlag = 0;
  CCmdCreatePath4Axis none(TaperMethodsOlder());
  none.m_doh = 20.0;
  EXPECT_FALSE(none.Create_ByTaperAngle());
  EXPECT_TRUE(none.m_listNode.IsEmpty());

  CAcDbPath work;
  LinePath(work, Square());
  CCmdCreatePath4Axis cmd(TaperMethodsOlder());
  cmd.m_pWorkPath = &work;
  cmd.m_doh = 20.0;
  cmd.m_doAngle = std::atan(0.5 / 20.0) * 180.0 / 3.14159265358979323846;
  ASSERT_TRUE(cmd.Create_ByTaperAngle());
  EXPECT_EQ(AcGePoint2d(0, 10), cmd.m_ptNewStart);
  EXPECT_FALSE(cmd.m_listNode.IsEmpty());
  offtest::Contour original, derived;
  CTaperNodeGenerator::Clone_PathToEntList(&work, original.list);
  CTaperNodeGenerator::Clone_PathToEntList(&cmd.m_oPathWork, derived.list);
  EXPECT_TRUE(offtest::CheckOffset(original.list, derived.list, offtest::Single(0.5)));
  // To the right of the counter-clockwise travel: outside the square.
  for (CGeEnt2d* e : derived.Items()) {
    const offtest::Pt p = offtest::StartPt(e);
    EXPECT_TRUE(p.x < 0 || p.x > 20 || p.y < 0 || p.y > 20) << p.x << "," << p.y;
  }
}

// Outer shape under OEM skin 2: the longer exit lead must reach 0.5; the intermediate exit node
// lies 0.5 along it and at the same fraction of the other. The entity's end points stay unset.
TEST_F(TaperOlder, OuterShapeExitLeadOfHalfAMillimetre) {
  g_pGlobalParam->m_dwOemSkin = 2;
  g_pVFParam->m_bOpenContour = 1;
  CCmdCreatePath4Axis shortLead(TaperMethodsOlder());
  OpenLine(shortLead);
  shortLead.m_ptEndTop = AcGePoint2d(20.4, 0);
  shortLead.m_ptEndBtm = AcGePoint2d(20.3, 0);
  ASSERT_TRUE(shortLead.GetParamFromPath());
  EXPECT_FALSE(shortLead.BuildTracks());
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ("引线长度不足0.5mm，生成轨迹失败！", driver->MessageBoxTexts()[0]);

  CCmdCreatePath4Axis ok(TaperMethodsOlder());
  OpenLine(ok);
  ok.m_pPath->m_ptEndUpper = ok.m_pPath->m_ptEndLower = AcGePoint2d(-7, -7);
  const AcGePoint2d endTop(20.6, 0), endBtm(20, 0.3);
  ok.m_ptEndTop = endTop;
  ok.m_ptEndBtm = endBtm;
  ASSERT_TRUE(ok.GetParamFromPath());
  ASSERT_TRUE(ok.BuildTracks());
  ASSERT_EQ(2, ok.m_pPath->m_listTrack.GetCount());
  const CAcDbTrack4AxisNode* h = ok.m_pPath->m_listTrack.GetHead()->m_listTrackPoint.GetTail();
  const AcGePoint2d top(h->m_ptUpper.x, h->m_ptUpper.y), btm(h->m_ptLower.x, h->m_ptLower.y);
  const AcGePoint2d cutEnd(20, 0);
  EXPECT_NEAR(0.5, top.distanceTo(cutEnd), 1e-9);
  EXPECT_NEAR(0.1, top.distanceTo(endTop), 1e-9);
  EXPECT_NEAR(0.25, btm.distanceTo(cutEnd), 1e-9);
  EXPECT_NEAR(0.05, btm.distanceTo(endBtm), 1e-9);
  EXPECT_EQ(AcGePoint2d(-7, -7), AcGePoint2d(ok.m_pPath->m_ptEndUpper.x, ok.m_pPath->m_ptEndUpper.y));
}

// Inner hole under OEM skin 2 in the older set: the exit node lies 0.2 back from the exit point
// along the longer lead and at the same fraction of the other (the live set measures from the
// lead's start); too short a lead refuses the path, and so does a first cut without a pass.
TEST_F(TaperOlder, InnerHoleExitLeadFromTheExitPoint) {
  g_pGlobalParam->m_dwOemSkin = 2;
  g_pVFParam->m_bOpenContour = 1;
  const AcGePoint2d endTop(20.6, 0), endBtm(20, 0.3), cutEnd(20, 0);
  struct Case {
    int set;
    double topFromExit, btmFromExit;
  } cases[] = {{0, 0.4, 0.2}, {1, 0.2, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    CCmdCreatePath4Axis cmd(kTaperMethodPolicies[c.set]);
    OpenLine(cmd);
    cmd.m_pPath->m_GY_bIsNeiKong = true;
    cmd.m_ptEndTop = endTop;
    cmd.m_ptEndBtm = endBtm;
    ASSERT_TRUE(cmd.GetParamFromPath());
    ASSERT_TRUE(cmd.BuildTracks());
    const CAcDbTrack4AxisNode* h = cmd.m_pPath->m_listTrack.GetHead()->m_listTrackPoint.GetTail();
    const AcGePoint2d top(h->m_ptUpper.x, h->m_ptUpper.y), btm(h->m_ptLower.x, h->m_ptLower.y);
    EXPECT_NEAR(c.topFromExit, top.distanceTo(endTop), 1e-9);
    EXPECT_NEAR(0.6 - c.topFromExit, top.distanceTo(cutEnd), 1e-9);
    EXPECT_NEAR(c.btmFromExit, btm.distanceTo(endBtm), 1e-9);
    EXPECT_NEAR(0.3 - c.btmFromExit, btm.distanceTo(cutEnd), 1e-9);
  }
  CCmdCreatePath4Axis shortLead(TaperMethodsOlder());
  OpenLine(shortLead);
  shortLead.m_pPath->m_GY_bIsNeiKong = true;
  shortLead.m_ptEndTop = AcGePoint2d(20.15, 0);
  shortLead.m_ptEndBtm = AcGePoint2d(20.1, 0);
  ASSERT_TRUE(shortLead.GetParamFromPath());
  EXPECT_FALSE(shortLead.BuildTracks());
  ASSERT_EQ(1u, driver->MessageBoxTexts().size());
  EXPECT_EQ("引线长度不足0.2mm，生成轨迹失败！", driver->MessageBoxTexts()[0]);

  for (int set = 0; set < 2; ++set) {
    CCmdCreatePath4Axis empty(kTaperMethodPolicies[set]);
    OpenLine(empty);
    empty.m_pPath->m_GY_bIsNeiKong = true;
    empty.m_ptEndTop = empty.m_ptEndBtm = AcGePoint2d(21, 0);
    ASSERT_TRUE(empty.GetParamFromPath());
    empty.SplitTaiJie();
    empty.m_oCutMain[0].Clear();
    EXPECT_EQ(set == 0, empty.Calc_Track4Axis()) << set;
    EXPECT_EQ(set == 0, !empty.m_pPath->m_listTrack.IsEmpty()) << set;
  }
}

// No cut-index code under OEM skin 17: the records keep their BM1 word.
TEST_F(TaperOlder, OuterShapeWithoutCutIndexCode) {
  g_pGlobalParam->m_dwOemSkin = 17;
  CCmdCreatePath4Axis cmd(TaperMethodsOlder());
  OpenLine(cmd);
  cmd.m_pPath->m_GY_oTrackParam[0].m_dwBM1 = 0x0ABCDEF1u;
  cmd.m_ptEndTop = cmd.m_ptEndBtm = AcGePoint2d(21, 0);
  ASSERT_TRUE(cmd.GetParamFromPath());
  ASSERT_TRUE(cmd.BuildTracks());
  for (POSITION pos = cmd.m_pPath->m_listTrack.GetHeadPosition(); pos;)
    EXPECT_EQ(0x0ABCDEF1u, DWORD{cmd.m_pPath->m_listTrack.GetNext(pos)->m_oParam.m_dwBM1});
}

}  // namespace

namespace {

// The outline as the path a one-pass command leaves: its lines and arcs, threaded at its wire hole.
void OutlinePath(const kes::outlines::Outline& o, CAcDbPath& path) {
  const AcGePoint3d centre(0, 0, 0);
  for (const kes::outlines::Member& m : o.members) {
    const AcGePoint3d a(m.from.x, m.from.y, 0), b(m.to.x, m.to.y, 0);
    if (m.arc) {
      path.AddCurve(new AcDbArc(centre, m.r, std::atan2(m.from.y, m.from.x), std::atan2(m.to.y, m.to.x)), true);
    } else {
      path.AddCurve(new AcDbLine(a, b), true);
    }
  }
  path.m_ptStart = path.m_ptEnd = AcGePoint3d(o.hole.x, o.hole.y, 0);
}

// The passes of the built path with both faces as the taper writer writes them, the moves from
// and to the threading point left out.
kes::reach::TaperPath BuiltPasses(const CCmdCreatePath4Axis& cmd) { return taperfix::WrittenPasses(*cmd.m_pPath); }

// One cut of the taper angle's kind round a gear whose tip corners the taper moves along the tip
// arcs, the cut given an allowance of its own over the compensation: its pass runs that much
// farther out, and the check holds it to where it was built. The path is kept, and the oracle at
// the pass's own distance finds it neither into the part nor short of it at any height.
TEST_F(CmdPath4Axis, TaperAngleCutWithItsOwnAllowanceIsKeptBesideMovedCorners) {
  const kes::outlines::Outline gear = kes::outlines::Gear(25, 0.2, 0.3, 108, 100);
  struct Case {
    double angle, comp, allowance;
  };
  for (const Case c : {Case{3, 0.1, 0.1}, Case{-1, 0.1, 0.1}, Case{3, 0.05, 0.15}}) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", compensation " << c.comp << ", allowance " << c.allowance);
    CAcDbPath path;
    OutlinePath(gear, path);
    CCmdCreatePath4Axis cmd;
    Entity(cmd, {c.allowance}, 2, c.comp);
    cmd.m_pPath->m_GY_bIsNeiKong = false;
    cmd.m_pPath->m_zd_n4AxisType = 1;
    cmd.m_pPath->m_zd_doAngle = c.angle;
    ASSERT_TRUE(cmd.GetParamFromPath());
    cmd.m_ptNewStart = AcGePoint2d(path.m_ptStart.x, path.m_ptStart.y);
    cmd.m_pPathBtm = &path;
    cmd.Keep_LeadInContour();
    cmd.m_pPathBtm = nullptr;
    ASSERT_TRUE(cmd.Calc_ByTaperAngleContours(&path) && cmd.BuildTracks());
    std::vector<passclear::BridgedFeature> bridged;
    const bool kept = cmd.CheckNewClearance(cmd.BuiltSide(), bridged);
    EXPECT_TRUE(kept);
    EXPECT_EQ(kes::outlines::OutlineVerdict(gear, c.angle, c.comp + c.allowance, BuiltPasses(cmd), !kept), "");
  }
}

}  // namespace
