// Node location on the pass tracks, relocation from the remembered element, pauses and
// time-wait points, on hand-made tracks and on the node fixture run end to end.
#include "platform/cad/AcutPrint.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;
using trackgen::EndPt;
using trackgen::StartPt;

using NodePhases = GeneratorTest;

template <typename T>
T Val(T v) {
  return v;
}

std::unique_ptr<CAcDbPath> EmptyPath() {
  PathSetup s;
  s.contour = Square(20);
  return MakePath(s);
}

int Verts(CAcDbTrack* t) { return static_cast<int>(t->m_oPolyline.numVerts()); }

// ---------------------------------------------------------------- location

TEST_F(NodePhases, LocationPrefersTrackEndsAndTabEnds) {
  struct Case {
    const char* name;
    AcGePoint2d pt;
    int hits;
    int chosen;  // index of the chosen hit's track
  };
  const Case cases[] = {
      {"joint of two tracks", {10, 0}, 2, 0},
      {"end of three tracks, the second before the tab", {5, 5}, 3, 3},
      {"inside a segment", {10, 4}, 1, 1},
      {"off every track", {3, 3}, 0, -1},
      {"on a counter-clockwise half circle", {25, 5}, 1, 5},
      {"on a clockwise quarter arc", {30 + std::sqrt(50.0), std::sqrt(50.0)}, 1, 6},
      {"beside an arc, on its circle's far side", {15, 5}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = EmptyPath();
    CAcDbTrack* tracks[] = {
        AddTrack(*path, {{0, 0}, {10, 0}}), AddTrack(*path, {{10, 0}, {10, 10}}),
        AddTrack(*path, {{0, 10}, {2, 8}, {5, 5}}), AddTrack(*path, {{10, 5}, {5, 5}}),
        AddTrack(*path, {{5, 10}, {5, 5}}), AddTrack(*path, {{20, 0}, {20, 10}}),
        AddTrack(*path, {{30, 10}, {40, 0}})};
    tracks[3]->m_bTaiJiePause_Before = 1;
    // Half a circle about (20,5) through (25,5); a quarter about (30,0) through the point.
    tracks[5]->m_oPolyline.setBulgeAt(0, 1.0);
    tracks[6]->m_oPolyline.setBulgeAt(0, -std::tan(3.14159265358979323846 / 8));
    CAcDbPathHelper3 h(path.get());
    CSearchPointList hits;
    EXPECT_EQ(h.Locate_PtOnTracks(AcGePoint3d(c.pt.x, c.pt.y, 0), hits, path.get()), c.hits > 0);
    EXPECT_EQ(hits.GetCount(), c.hits);
    CNode_SearchPoint* chosen = nullptr;
    EXPECT_EQ(CAcDbPathHelper3::Select_SearchPoint(chosen, hits), c.hits > 0);
    if (c.chosen >= 0) {
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(chosen->m_pTrack, tracks[c.chosen]);
      EXPECT_LT(AcGePoint2d(chosen->m_ptNode.x, chosen->m_ptNode.y).distanceTo(c.pt), 1e-9);
    }
    CAcDbPathHelper3::Free_SearchPoints(hits);
    EXPECT_TRUE(hits.IsEmpty());
  }
}

// A chain: element 10000 from (0,0) to (10,0), n inserted corner elements, then 10100.
void CornerChain(CGeEnt2dList& chain, int n) {
  chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
  chain.GetTail()->m_nID = 10000;
  for (int k = 0; k < n; ++k) {
    chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(10 + k, 0), AcGePoint2d(11 + k, 0)));
    chain.GetTail()->m_nID = 10001 + k;
  }
  chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(10 + n, 0), AcGePoint2d(10 + n, 10)));
  chain.GetTail()->m_nID = 10100;
}

TEST_F(NodePhases, CornerMiddleByInsertedCount) {
  struct Case {
    int n;
    bool ok;
    int element;  // id returned, 0 none
    bool mid;
  };
  const Case cases[] = {{0, false, 0, false},    {1, true, 10001, true},  {2, true, 10001, false},
                        {3, true, 10002, true},  {4, true, 10002, false}, {5, true, 10003, true},
                        {6, true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CGeEnt2dList chain;
    CornerChain(chain, c.n);
    CGeEnt2d* e = nullptr;
    bool mid = false;
    EXPECT_EQ(CAcDbPathHelper3::Find_CornerMidEnt(e, mid, 10000, chain), c.ok);
    EXPECT_EQ(e ? e->m_nID : 0, c.element);
    EXPECT_EQ(mid, c.mid);
    FreeList_Ent(chain);
  }
  CGeEnt2dList empty;
  CGeEnt2d* e = nullptr;
  bool mid = false;
  EXPECT_FALSE(CAcDbPathHelper3::Find_CornerMidEnt(e, mid, 10000, empty));
}

TEST_F(NodePhases, RelocationFromElementAndParameter) {
  struct Case {
    const char* name;
    int inserted;     // corner: 1 arc, 2 lines
    int entId;
    double param;
    BYTE insertedFlag;
    int pass;
    bool ok;
    AcGePoint2d expect;
  };
  const double r = 1.0, s = std::sqrt(0.5);
  const Case cases[] = {
      {"end of a convex corner with one arc", 1, 10000, 1.0, 0, 0, true, {10 + s * r, -s * r}},
      {"end of a convex corner with two lines", 2, 10000, 1.0, 0, 0, true, {11, -1}},
      {"inside an element", 1, 10000, 0.25, 0, 0, true, {2.5, -1}},
      {"on an inserted element", 2, 10002, 0.5, 1, 0, true, {11, -0.5}},
      {"inserted element gone", 1, 10002, 0.5, 1, 0, true, {10, -1}},
      {"pass beyond the last", 1, 10000, 0.25, 0, 1, false, {0, 0}},
      {"no such element", 1, 10500, 0.25, 0, 0, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = EmptyPath();
    path->m_GY_nTimes = 0;
    CAcDbPathHelper3 h(path.get());
    // The pass contour 1 mm to the right of a corner at (10,0): down the x axis, round the corner.
    CGeEnt2dList& chain = h.m_listNodeRefPass[0];
    chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, -1), AcGePoint2d(10, -1)));
    chain.GetTail()->m_nID = 10000;
    if (c.inserted == 1) {
      chain.AddTail(CCurveHelper::NewArc2d(AcGePoint2d(10, 0), r, -3.14159265358979323846 / 2, 0.0, true));
      chain.GetTail()->m_nID = 10001;
    } else {
      chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(10, -1), AcGePoint2d(11, -1)));
      chain.GetTail()->m_nID = 10001;
      chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(11, -1), AcGePoint2d(11, 0)));
      chain.GetTail()->m_nID = 10002;
    }
    chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(11, 0), AcGePoint2d(11, 10)));
    chain.GetTail()->m_nID = 10100;
    CNode_Pause node;
    node.m_ptNode.set(-7, -7, 3);
    node.m_nPass = c.pass;
    node.m_nEntId = c.entId;
    node.m_doParam = c.param;
    node.m_bInsertedEnt = c.insertedFlag;
    ASSERT_EQ(h.Relocate_PausePt(&node), c.ok);
    const AcGePoint2d got(node.m_ptNode.x, node.m_ptNode.y);
    if (c.ok) {
      EXPECT_LT(got.distanceTo(c.expect), 1e-9) << got.x << "," << got.y;
      EXPECT_EQ(double{node.m_ptNode.z}, 3.0);
    } else {
      EXPECT_EQ(got, AcGePoint2d(-7, -7));
    }
  }
}

// ---------------------------------------------------------------- pauses

TEST_F(NodePhases, PausesEndOrSplitTracks) {
  auto path = EmptyPath();
  CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}});
  CAcDbTrack* b = AddTrack(*path, {{10, 0}, {10, 10}});
  CAcDbTrack* c = AddTrack(*path, {{10, 10}, {0, 10}});
  a->m_oParam.m_byPauseAtEnd = 1;
  c->m_oParam.m_byPauseAtEnd = 1;
  std::strcpy(a->m_oParam.m_szName, "A");
  a->m_nTrackNo = 2;
  a->m_arrEntId[1] = 77;
  AddPauseNode(*path, 10, 10);            // the end of b
  AddPauseNode(*path, 4, 0);              // inside a
  AddPauseNode(*path, 30, 30)->m_nPass = 5;  // nowhere, cannot be relocated
  CAcDbPathHelper3 h(path.get());
  h.Calc_PauseToTrack();
  std::vector<CAcDbTrack*> t = Tracks(*path);
  ASSERT_EQ(t.size(), 4u);
  // The part of a up to the pause is a new pausing track before the rest of a.
  EXPECT_EQ(Verts(t[0]), 2);
  EXPECT_LT(Vertex(t[0], 0).distanceTo(AcGePoint2d(0, 0)), 1e-9);
  EXPECT_LT(Vertex(t[0], -1).distanceTo(AcGePoint2d(4, 0)), 1e-9);
  EXPECT_EQ(Val(t[0]->m_oParam.m_byPauseAtEnd), 1);
  EXPECT_STREQ(t[0]->m_oParam.m_szName, "A");
  // Both parts are of a's pass, and each vertex keeps an element id.
  EXPECT_EQ(t[0]->m_nTrackNo, 2);
  ASSERT_EQ(t[0]->m_arrEntId.GetSize(), 2);
  ASSERT_EQ(a->m_arrEntId.GetSize(), 2);
  EXPECT_EQ(a->m_arrEntId[1], 77);
  EXPECT_EQ(t[1], a);
  EXPECT_LT(Vertex(a, 0).distanceTo(AcGePoint2d(4, 0)), 1e-9);
  EXPECT_LT(Vertex(a, -1).distanceTo(AcGePoint2d(10, 0)), 1e-9);
  EXPECT_EQ(Val(a->m_oParam.m_byPauseAtEnd), 0);
  // A pause at a track's end sets only its flag; the last track keeps its own.
  EXPECT_EQ(Val(b->m_oParam.m_byPauseAtEnd), 1);
  EXPECT_EQ(Verts(b), 2);
  EXPECT_EQ(Val(c->m_oParam.m_byPauseAtEnd), 1);
  // The pause that lies on no track is dropped with its message.
  EXPECT_EQ(path->m_listPause.GetCount(), 2);
  EXPECT_NE(printed_.find("\n计算暂停点失败，已经删除!"), std::string::npos);
}

TEST_F(NodePhases, TabPausesFollowTheMarkedTracks) {
  auto path = EmptyPath();
  CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}});
  CAcDbTrack* b = AddTrack(*path, {{10, 0}, {10, 10}});
  AddTrack(*path, {{10, 10}, {0, 10}});
  b->m_bTaiJiePause_After = 1;
  CNode_Pause* before = AddPauseNode(*path, 0, 0);
  before->m_bBeforeTaiJie = 1;
  CNode_Pause* after = AddPauseNode(*path, 0, 0);
  after->m_bAfterTaiJie = 1;
  CAcDbPathHelper3 h(path.get());
  h.Calc_PauseToTrack();
  // No track before the tab: the node stays and nothing pauses; the after-tab node moves to b's end.
  EXPECT_EQ(path->m_listPause.GetCount(), 2);
  EXPECT_EQ(Val(a->m_oParam.m_byPauseAtEnd), 0);
  EXPECT_EQ(Val(b->m_oParam.m_byPauseAtEnd), 1);
  EXPECT_EQ(AcGePoint2d(after->m_ptNode.x, after->m_ptNode.y), AcGePoint2d(10, 10));
  EXPECT_EQ(AcGePoint2d(before->m_ptNode.x, before->m_ptNode.y), AcGePoint2d(0, 0));

  // Without tracks a tab pause is dropped with its own message.
  path->DeleteTracks();
  h.Calc_PauseToTrack();
  EXPECT_TRUE(path->m_listPause.IsEmpty());
  EXPECT_NE(printed_.find("\n台阶前暂停点计算失败，已经删除!"), std::string::npos);
}

TEST_F(NodePhases, CollectingPausesAddsNoSecondNodeAtAPoint) {
  auto path = EmptyPath();
  CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}});
  CAcDbTrack* b = AddTrack(*path, {{10, 0}, {10, 10}});
  CAcDbTrack* w = AddTrack(*path, {{10, 10}, {0, 10}});
  a->m_oParam.m_byPauseAtEnd = 1;
  a->m_bTaiJiePause_Before = 1;
  b->m_oParam.m_byPauseAtEnd = 1;
  b->m_bTaiJiePause_After = 1;
  w->m_oParam.m_byPauseAtEnd = 1;
  w->m_bWireChangeTrack = 1;
  AddPauseNode(*path, 10.00005, 10);  // already held at b's end
  for (int round = 0; round < 2; ++round) {
    CAcDbPathHelper3::Collect_PauseNodes(path->m_listTrack, path.get());
    ASSERT_EQ(path->m_listPause.GetCount(), 2) << round;
  }
  CNode_Pause* added = path->m_listPause.GetTail();
  EXPECT_EQ(AcGePoint2d(added->m_ptNode.x, added->m_ptNode.y), AcGePoint2d(10, 0));
  EXPECT_EQ(Val(added->m_bBeforeTaiJie), 1);
  EXPECT_EQ(Val(added->m_bAfterTaiJie), 0);
  CAcDbPathHelper3::Free_PauseNodes(path->m_listPause);
  EXPECT_TRUE(path->m_listPause.IsEmpty());
}

TEST_F(NodePhases, RegeneratingDoesNotMultiplyPauseNodes) {
  PathSetup s;
  s.contour = Square(20);
  s.offsetType = 2;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  s.tab = 2.0;
  s.pauseBefore = true;
  s.pauseAfter = true;
  auto path = MakePath(s);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  const int first = static_cast<int>(path->m_listPause.GetCount());
  EXPECT_GT(first, 0);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  EXPECT_EQ(path->m_listPause.GetCount(), first);
  // Applied as nodes, the collected pauses give the same pausing tracks.
  std::vector<int> pauses;
  for (CAcDbTrack* t : Tracks(*path)) pauses.push_back(t->m_oParam.m_byPauseAtEnd);
  path->m_bApplyPauseNodes = true;
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  std::vector<int> again;
  for (CAcDbTrack* t : Tracks(*path)) again.push_back(t->m_oParam.m_byPauseAtEnd);
  EXPECT_EQ(again, pauses);
  EXPECT_EQ(path->m_listPause.GetCount(), first);
}

// ---------------------------------------------------------------- time-wait points

TEST_F(NodePhases, TimeWaitPointsFillTheArraysInNodeOrder) {
  auto path = EmptyPath();
  CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}});
  CAcDbTrack* b = AddTrack(*path, {{10, 0}, {10, 10}, {0, 10}});
  AddTimeWaitNode(*path, 10, 10, 500);   // a vertex of b
  AddTimeWaitNode(*path, 3, 0, 700);     // inside a
  AddTimeWaitNode(*path, 50, 50, 900);   // nowhere
  AddTimeWaitNode(*path, 5, 10, 1100);   // inside b
  path->m_arTimeWaitX.Add(99.0);         // left from before: emptied
  path->m_arTimeWaitY.Add(99.0);
  path->m_arTimeWaitValue.Add(99);
  CAcDbPathHelper3 h(path.get());
  h.Calc_TimeWaitToTrack();
  ASSERT_EQ(path->m_arTimeWaitX.GetSize(), 3);
  ASSERT_EQ(path->m_arTimeWaitY.GetSize(), 3);
  ASSERT_EQ(path->m_arTimeWaitValue.GetSize(), 3);
  const double xs[] = {10, 3, 5}, ys[] = {10, 0, 10};
  const int ms[] = {500, 700, 1100};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(path->m_arTimeWaitX[i], xs[i]);
    EXPECT_EQ(path->m_arTimeWaitY[i], ys[i]);
    EXPECT_EQ(path->m_arTimeWaitValue[i], ms[i]);
  }
  // A point between vertices becomes a vertex; the tracks are not split and nothing pauses.
  EXPECT_EQ(Verts(a), 3);
  EXPECT_LT(Vertex(a, 1).distanceTo(AcGePoint2d(3, 0)), 1e-9);
  EXPECT_EQ(Verts(b), 4);
  EXPECT_LT(Vertex(b, 2).distanceTo(AcGePoint2d(5, 10)), 1e-9);
  EXPECT_EQ(path->m_listTrack.GetCount(), 2);
  EXPECT_EQ(path->m_listTimeWait.GetCount(), 3);
  EXPECT_EQ(path->m_nTimeWaitCount, 3);
  EXPECT_NE(printed_.find("\n计算暂停点失败，已经删除!"), std::string::npos);
}

// ---------------------------------------------------------------- the node fixture end to end

TEST_F(NodePhases, NodeFixtureRunsAllPhases) {
  auto path = MakeNodePath();
  // The stored points are stale: every node is found again from its element and parameter.
  for (POSITION p = path->m_listPause.GetHeadPosition(); p;) path->m_listPause.GetNext(p)->m_ptNode.set(-50, -50, 0);
  for (POSITION p = path->m_listTimeWait.GetHeadPosition(); p;) path->m_listTimeWait.GetNext(p)->m_ptNode.set(-50, -50, 0);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  EXPECT_TRUE(path->m_bTrackOK);
  std::vector<CAcDbTrack*> t = Tracks(*path);
  // Pass 0 split at its pause: the first part ends in the middle of the bottom edge.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(Label(t[0]), "第1刀");
  EXPECT_EQ(Label(t[1]), "第1刀");
  EXPECT_EQ(Val(t[0]->m_oParam.m_byPauseAtEnd), 1);
  EXPECT_LT(Vertex(t[0], -1).distanceTo(AcGePoint2d(10, -0.35)), 1e-6);
  EXPECT_LT(Vertex(t[1], 0).distanceTo(AcGePoint2d(10, -0.35)), 1e-6);
  EXPECT_EQ(path->m_listPause.GetCount(), 1);
  // Three wait points in node order on pass 1.
  ASSERT_EQ(path->m_arTimeWaitX.GetSize(), 3);
  const AcGePoint2d expect[] = {{-0.15, -0.15}, {20.15, 10}, {4.925, 20.15}};
  for (int i = 0; i < 3; ++i) {
    const AcGePoint2d w(path->m_arTimeWaitX[i], path->m_arTimeWaitY[i]);
    EXPECT_LT(w.distanceTo(expect[i]), 1e-6) << i;
    bool vertex = false;
    for (int k = 0; k < Verts(t[2]); ++k) vertex = vertex || Vertex(t[2], k).distanceTo(w) < 1e-6;
    EXPECT_TRUE(vertex) << i;
  }
  EXPECT_EQ(path->m_arTimeWaitValue[0], 1500);
  EXPECT_EQ(path->m_arTimeWaitValue[2], 3000);
  EXPECT_TRUE(printed_.find("已经删除") == std::string::npos) << printed_;
}

}  // namespace
