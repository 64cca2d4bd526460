// The older method set of the taper path command (the one the newer command carries): only where
// it differs from the live set — recorded pairing positions, the silent cut at automatic sync
// points, the sync point of two full circles, and the outer shape's passes (0.5 exit lead,
// labels, no cut-index code, no end points).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/win/codec.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

namespace {

class TaperOlder : public HostSessionTest {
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
  DWORD skin = 0;
  int openContour = 0;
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
