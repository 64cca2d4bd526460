// The repair run: segment tables, pass trimming, track order and labels, transitions, tabs,
// retract, node clean-up, dry-run marks, the fixed room of the table, and the geometry of the
// repair passes against the contour.
#include <cstring>

#include "plugin/core/LangStrings.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;

class RepairRun : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    g_pLangStrings->FillChinese();
  }
};

struct NodeSpec {
  int startId;
  double startParam;
  int endId;
  double endParam;
  std::vector<double> offsets{0.02};
};

std::unique_ptr<CAcDbPath> SquarePath(const std::vector<NodeSpec>& nodes, int nTimes = 1,
                                      std::vector<double> passOffsets = {0.2, 0.05}, double tab = 0.0) {
  PathSetup s;
  s.contour = SplitSquare();
  s.offsetType = 2;
  s.nTimes = nTimes;
  s.passOffsets = std::move(passOffsets);
  s.tab = tab;
  auto path = MakePath(s);
  for (const NodeSpec& n : nodes) AddRepaireNode(*path, n.startId, n.startParam, n.endId, n.endParam, n.offsets);
  return path;
}

std::vector<int> TrackNos(CAcDbPath& path) {
  std::vector<int> v;
  for (CAcDbTrack* t : Tracks(path)) v.push_back(t->m_nTrackNo);
  return v;
}

// ---------------------------------------------------------------- segment tables

TEST_F(RepairRun, SegmentTablesFollowTheNodes) {
  // Flags of the table in contour order: 1 repair section, 0 normal segment.
  struct Case {
    const char* name;
    std::vector<NodeSpec> nodes;
    std::vector<int> flags;
  } cases[] = {
      {"one node mid-contour", {{10000, 1.0, 10100, 1.0}}, {0, 1, 0}},
      {"node from the contour start", {{10000, 0.0, 10100, 1.0}}, {1, 0}},
      {"node covering the contour", {{10000, 0.0, 10500, 1.0}}, {1}},
      {"node up to the contour end", {{10200, 0.0, 10500, 1.0}}, {0, 1}},
      {"two nodes apart", {{10000, 1.0, 10100, 1.0}, {10300, 0.0, 10300, 1.0}}, {0, 1, 0, 1, 0}},
      // Back to back: an empty normal segment lies between the two sections.
      {"two nodes back to back", {{10000, 1.0, 10100, 1.0}, {10200, 0.0, 10200, 1.0}}, {0, 1, 0, 1, 0}},
      {"node off the contour", {{10900, 0.5, 10900, 0.7}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = SquarePath(c.nodes);
    CAcDbPathHelper3 h(path.get());
    h.m_bRepaireMode = true;
    h.Calc_TrackWithRepaire();
    std::vector<int> flags;
    for (int e = 0; e <= h.m_nRepaire0; ++e) flags.push_back(h.m_arrRepaireFlag[e]);
    EXPECT_EQ(flags, c.flags);
    // The entries name the last pass's lists in contour order.
    int normal = 0, repair = 0;
    for (int e = 0; e <= h.m_nRepaire0; ++e) {
      if (h.m_arrRepaireFlag[e]) EXPECT_EQ(h.m_arrRepaire[e], &h.m_listRepaireCut[h.m_nTimesValid][repair++]);
      else EXPECT_EQ(h.m_arrRepaire[e], &h.m_listRepaireNormal[h.m_nTimesValid][normal++]);
    }
  }
}

TEST_F(RepairRun, PassesAreTrimmedToFallingOffsets) {
  struct Case {
    const char* name;
    int offsetType;
    double base;
    std::vector<double> passOffsets;
    int nTimes;
    int expectValid;
  } cases[] = {
      {"second and third pass at one offset", 2, 0.1, {0.04, 0.0, 0.02}, 2, 1},
      {"first total offset below 0.002", 0, 0.0, {0.0, 0.0}, 1, 0},
      {"falling offsets all kept", 2, 0.1, {0.2, 0.05, 0.02}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathSetup s;
    s.contour = SplitSquare();
    s.offsetType = c.offsetType;
    s.baseOffset = c.base;
    s.nTimes = c.nTimes;
    s.passOffsets = c.passOffsets;
    auto path = MakePath(s);
    AddRepaireNode(*path, 10000, 1.0, 10100, 1.0);
    CAcDbPathHelper3 h(path.get());
    ASSERT_TRUE(h.Calc_TrackWithNodes());
    EXPECT_EQ(h.m_nTimesValid, c.expectValid);
    int passes = 0;
    for (CAcDbTrack* t : Tracks(*path)) passes += t->m_nTrackNo >= 0 && t->m_nTrackNo < 7 ? 1 : 0;
    EXPECT_EQ(passes, 2 * (c.expectValid + 1));  // over both normal segments
  }
}

// ---------------------------------------------------------------- tracks

TEST_F(RepairRun, OneMidNodeGivesTracksInContourOrder) {
  auto path = MakeRepairPath();
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  EXPECT_TRUE(path->m_bTrackOK);
  EXPECT_EQ(TrackNos(*path), (std::vector<int>{0, 1, 20001, 30000, 20001, 0, 1, -10000}));
  const char* labels[] = {"第1刀", "第2刀", "过渡轨迹", "修刀第1刀", "过渡轨迹", "第1刀", "第2刀", "退刀"};
  std::vector<CAcDbTrack*> tracks = Tracks(*path);
  ASSERT_EQ(tracks.size(), 8u);
  for (size_t i = 0; i < tracks.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string gbk = kes::Utf8ToGbk(labels[i]);
    ASSERT_LT(gbk.size(), 31u);
    EXPECT_EQ(std::memcmp(tracks[i]->m_oParam.m_szName, gbk.c_str(), gbk.size() + 1), 0);
    EXPECT_EQ(tracks[i]->m_bRepairePass, i == 3 ? 1 : 0);
    EXPECT_EQ(tracks[i]->m_bInterim, i == 2 || i == 4 ? 1 : 0);
  }
  const int paramIndex[] = {0, 1, 1, 0, 1, 0, 1, 0};
  for (size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i]->m_nTrackParamIndex, paramIndex[i]) << i;
  // Transition into the section: the path's second record; out of it: the node's (only) record.
  EXPECT_DOUBLE_EQ(double{tracks[2]->m_oParam.m_doOffset}, 0.05);
  EXPECT_DOUBLE_EQ(double{tracks[4]->m_oParam.m_doOffset}, 0.02);
  EXPECT_DOUBLE_EQ(double{tracks[3]->m_oParam.m_doOffset}, 0.02);
  // Passes over a segment zig-zag: pass 2 runs back from where pass 1 ended to the segment's
  // start (its last vertex is the way to the transition).
  EXPECT_NEAR(Vertex(tracks[0], -1).x, 5.0, 1e-9);
  EXPECT_NEAR(Vertex(tracks[1], -2).x, -0.15, 1e-9);
  // The first vertex of every track has id 0.
  for (CAcDbTrack* t : tracks) EXPECT_EQ(t->m_arrEntId[0], 0);
}

TEST_F(RepairRun, TracksFormOneContinuousWirePath) {
  std::vector<std::vector<NodeSpec>> layouts = {
      {{10000, 1.0, 10100, 1.0}},
      {{10000, 0.0, 10100, 1.0, {0.05, 0.02, 0.01}}},
      {{10000, 1.0, 10100, 1.0, {0.03, 0.01}}, {10200, 0.0, 10300, 1.0}},
  };
  for (size_t l = 0; l < layouts.size(); ++l) {
    SCOPED_TRACE(l);
    auto path = SquarePath(layouts[l], 1, {0.2, 0.05}, 1.0);
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    std::vector<CAcDbTrack*> tracks = Tracks(*path);
    ASSERT_FALSE(tracks.empty());
    EXPECT_LT(Vertex(tracks.front(), 0).distanceTo(AcGePoint2d(-5, -5)), 1e-9);
    EXPECT_LT(Vertex(tracks.back(), -1).distanceTo(AcGePoint2d(-5, -5)), 1e-9);
    for (size_t i = 1; i < tracks.size(); ++i)
      EXPECT_LT(Vertex(tracks[i], 0).distanceTo(Vertex(tracks[i - 1], -1)), 1e-9) << "track " << i;
  }
}

// Distance of a point from the bottom edge's stretch [x0, x1] (a point beyond it measures to
// the nearer end).
double StretchDist(const AcGePoint2d& p, double x0, double x1) {
  return SegDist(p, AcGePoint2d(x0, 0), AcGePoint2d(x1, 0));
}

TEST_F(RepairRun, RepairPassesLieAtTheirNodesOffsets) {
  struct Case {
    const char* name;
    NodeSpec node;
    double x0, x1;
  } cases[] = {
      {"one repair pass", {10000, 1.0, 10100, 1.0, {0.02}}, 5, 15},
      {"three repair passes", {10000, 1.0, 10100, 1.0, {0.05, 0.02, 0.01}}, 5, 15},
      {"part of one element", {10100, 0.25, 10100, 0.75, {0.03, 0.01}}, 7.5, 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = SquarePath({c.node});
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    const double base = path->m_GY_doOffset;
    const int last = static_cast<int>(c.node.offsets.size()) - 1;
    int seen = 0;
    for (CAcDbTrack* t : Tracks(*path)) {
      if (!t->m_bRepairePass) continue;
      const int i = t->m_nTrackNo - 30000;
      ASSERT_GE(i, 0);
      ASSERT_LE(i, last);
      ++seen;
      double total = base;
      for (int j = i; j <= last; ++j) total += c.node.offsets[j];
      // The section's vertices: the list's first vertex and every element end.
      const int n = static_cast<int>(t->m_oPolyline.numVerts());
      int checked = 0;
      for (int v = 1; v < n; ++v) {
        if (v > 1 && t->m_arrEntId[v] == 0) continue;
        const AcGePoint2d p = Vertex(t, v);
        EXPECT_NEAR(StretchDist(p, c.x0, c.x1), total, 0.001) << "vertex " << v;
        EXPECT_NEAR(p.y, -total, 0.001);
        ++checked;
      }
      EXPECT_GE(checked, 2);
      // The pass covers the whole stretch.
      const double a = Vertex(t, 1).x, b = Vertex(t, n - 1 - (t->m_arrEntId[n - 1] == 0 ? 1 : 0)).x;
      EXPECT_NEAR(std::min(a, b), c.x0, 0.001);
      EXPECT_NEAR(std::max(a, b), c.x1, 0.001);
    }
    EXPECT_EQ(seen, last + 1);
  }
}

TEST_F(RepairRun, TransitionAfterARepairSectionTakesTheEarlierNode) {
  // Two sections back to back: the first cuts three times (record 1 marks the transition), the
  // second once.
  auto path = SquarePath({{10000, 1.0, 10100, 1.0, {0.05, 0.02, 0.01}}, {10200, 0.0, 10200, 1.0, {0.03}}});
  CNode_Repaire* first = path->m_listRepaire.GetHead();
  first->m_oTrackParam[1].m_dwPulseWidth = 77;
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  std::vector<CAcDbTrack*> tracks = Tracks(*path);
  EXPECT_EQ(TrackNos(*path), (std::vector<int>{0, 1, 20001, 30000, 30001, 30002, 20001, 30000, 20001, 0, 1, -10000}));
  ASSERT_EQ(tracks.size(), 12u);
  EXPECT_EQ(DWORD{tracks[6]->m_oParam.m_dwPulseWidth}, 77u);
  EXPECT_DOUBLE_EQ(double{tracks[8]->m_oParam.m_doOffset}, 0.03);
}

TEST_F(RepairRun, TabTracksNeedAWidthOfAtLeastAThousandth) {
  struct Case {
    double tab;
    bool oneTime;
    std::vector<int> tabNos;
  } cases[] = {{0.0009, false, {}}, {1.0, false, {10000, 10001}}, {1.0, true, {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    auto path = SquarePath({{10000, 1.0, 10100, 1.0}}, 1, {0.2, 0.05}, c.tab);
    path->m_GY_bTaiJieOneTime = c.oneTime ? 1 : 0;
    path->m_GY_doOffsetOfTaiJie = 0.1;
    path->m_GY_bPauseBeforeTaiJie = true;
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    std::vector<int> nos = TrackNos(*path);
    // What follows the second normal segment's passes and its transition, before the retract.
    std::vector<int> tabNos;
    for (size_t i = 7; i + 1 < nos.size(); ++i)
      if (nos[i] != 20001) tabNos.push_back(nos[i]);
    EXPECT_EQ(tabNos, c.tabNos);
    // A tab pauses before it; its pause is collected as a pause node.
    EXPECT_EQ(path->m_listPause.GetCount(), c.tabNos.empty() ? 0 : 1);
  }
}

TEST_F(RepairRun, RetractExtendsTheLastPassTowardsTheExit) {
  struct Case {
    const char* name;
    int nTimes;
    AcGePoint2d exit;
    double step;  // length of the last track's added piece; -1: midpoint; 0: none
  } cases[] = {
      {"one pass", 0, {-5, -5}, 0.0},
      {"two passes, far exit", 1, {-5, -5}, 0.4},
      {"two passes, exit closer than 0.8", 1, {15.3, -0.5}, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = SquarePath({{10000, 1.0, 10100, 1.0}}, c.nTimes);
    path->SetPtEnd(AcGePoint3d(c.exit.x, c.exit.y, 0));
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    std::vector<CAcDbTrack*> tracks = Tracks(*path);
    ASSERT_GE(tracks.size(), 2u);
    CAcDbTrack* retract = tracks.back();
    CAcDbTrack* last = tracks[tracks.size() - 2];
    EXPECT_EQ(retract->m_nTrackNo, -10000);
    EXPECT_EQ(Label(retract), "退刀");
    EXPECT_LT(Vertex(retract, -1).distanceTo(c.exit), 1e-9);
    const AcGePoint2d Q = Vertex(last, -1), E = Vertex(last, -2);
    if (c.step == 0.0) {
      EXPECT_NE(last->m_arrEntId[last->m_arrEntId.GetSize() - 1], 0);
    } else if (c.step > 0) {
      EXPECT_NEAR(E.distanceTo(Q), c.step, 1e-9);
      EXPECT_NEAR(E.distanceTo(Q) + Q.distanceTo(c.exit), E.distanceTo(c.exit), 1e-9);
    } else {
      EXPECT_LT(E.distanceTo(c.exit), 0.8);
      EXPECT_NEAR(E.distanceTo(Q), Q.distanceTo(c.exit), 1e-9);
    }
  }
}

// ---------------------------------------------------------------- nodes and marks

TEST_F(RepairRun, OtherNodesAreRemovedAndPausesCollectedAgain) {
  auto path = SquarePath({{10000, 1.0, 10100, 1.0}}, 1, {0.2, 0.05}, 1.0);
  path->m_GY_bPauseBeforeTaiJie = true;
  path->m_listClearAngle.AddTail(new CNode_ClearAngle());
  path->m_nClearAngleCount = 1;
  path->m_listWireChange.AddTail(new CNode_WireChange());
  path->m_nWireChangeCount = 1;
  path->m_listGraft.AddTail(new CNode_Graft());
  path->m_nGraftCount = 1;
  AddTimeWaitNode(*path, 10, -0.35, 1000);
  AddPauseNode(*path, 10, 20.35);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  EXPECT_TRUE(path->m_listClearAngle.IsEmpty());
  EXPECT_TRUE(path->m_listWireChange.IsEmpty());
  EXPECT_TRUE(path->m_listGraft.IsEmpty());
  EXPECT_TRUE(path->m_listTimeWait.IsEmpty());
  EXPECT_EQ(path->m_nTimeWaitCount, 0);
  EXPECT_EQ(path->m_listRepaire.GetCount(), 1);
  // The one pause left is the new one at the end of the track before the tab.
  ASSERT_EQ(path->m_listPause.GetCount(), 1);
  CNode_Pause* pause = path->m_listPause.GetHead();
  CAcDbTrack* before = nullptr;
  for (CAcDbTrack* t : Tracks(*path))
    if (t->m_bTaiJiePause_Before) before = t;
  ASSERT_NE(before, nullptr);
  EXPECT_LT(AcGePoint2d(pause->m_ptNode.x, pause->m_ptNode.y).distanceTo(Vertex(before, -1)), 1e-9);
  EXPECT_EQ(pause->m_bBeforeTaiJie, 1);
}

TEST_F(RepairRun, TrackBeforeADryRunIsMarked) {
  auto path = MakeRepairPath();
  path->m_listRepaire.GetHead()->m_oTrackParam[0].m_dwDryRun = 1;
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  std::vector<CAcDbTrack*> tracks = Tracks(*path);
  ASSERT_EQ(tracks.size(), 8u);
  for (size_t i = 0; i < tracks.size(); ++i) {
    // The repair pass (index 3) and the transition after it (4) run dry; 2 and 3 come before.
    const bool marked = i == 2 || i == 3;
    EXPECT_EQ(tracks[i]->m_bBeforeDryRun, marked ? 1 : 0) << i;
  }
}

TEST_F(RepairRun, ArrowFollowsTheFirstTableEntry) {
  struct Case {
    NodeSpec node;
  } cases[] = {{{10000, 1.0, 10100, 1.0}}, {{10000, 0.0, 10100, 1.0, {0.03}}}};
  for (const Case& c : cases) {
    auto path = SquarePath({c.node});
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    // Pass 0 (0.35) over the normal segment, or the repair pass (0.13) over the section.
    const double y = c.node.startParam == 0.0 ? -0.13 : -0.35;
    EXPECT_NEAR(path->m_ptArrow.y, y, 1e-6);
    EXPECT_NEAR(path->m_vecArrow.x, 1.0, 1e-9);
  }
}

// ---------------------------------------------------------------- fixed room

// A 20 mm square whose bottom edge is 22 elements of 1 mm; n repair nodes recut every second
// one of them.
std::unique_ptr<CAcDbPath> ManyNodePath(int n) {
  PathSetup s;
  for (int i = 0; i <= 22; ++i) s.contour.push_back({static_cast<double>(i), 0, 0});
  s.contour.push_back({22, 20, 0});
  s.contour.push_back({0, 20, 0});
  s.contour.push_back({0, 0, 0});
  s.offsetType = 2;
  s.nTimes = 0;
  s.passOffsets = {0.1};
  auto path = MakePath(s);
  for (int i = 0; i < n; ++i) AddRepaireNode(*path, 10000 + 200 * i, 1.0, 10100 + 200 * i, 1.0);
  return path;
}

TEST_F(RepairRun, SectionsBeyondTheFixedRoomAreRefused) {
  struct Case {
    int nodes;
    bool ok;
  } cases[] = {{10, true}, {11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nodes);
    auto path = ManyNodePath(c.nodes);
    EXPECT_EQ(path->Calc_TrackWithNodes() != FALSE, c.ok);
    EXPECT_EQ(path->m_bTrackOK, c.ok);
    if (c.ok) {
      int repairs = 0;
      for (CAcDbTrack* t : Tracks(*path)) repairs += t->m_bRepairePass;
      EXPECT_EQ(repairs, c.nodes);
    } else {
      EXPECT_TRUE(path->m_listTrack.IsEmpty());
    }
  }
}

TEST_F(RepairRun, TabPauseOnAnEmptyTrackListMarksNothing) {
  auto path = MakeRepairPath();
  path->m_GY_bPauseBeforeTaiJie = true;
  path->m_GY_doTaiJie = 1.0;
  CAcDbPathHelper3 h(path.get());
  AcGePoint2d P(0, 0);
  CTrackPtrList tracks;
  EXPECT_TRUE(h.Add_TaiJieTracks_Repaire(tracks, P, false, nullptr));
  EXPECT_TRUE(h.Add_TaiJieOnceTrack_Repaire(tracks, P, false, nullptr));
  EXPECT_TRUE(tracks.IsEmpty());
}

}  // namespace
