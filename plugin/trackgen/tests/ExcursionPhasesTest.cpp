// Corner clearing, wire change and graft on the pass tracks: reconciliation of the clear-angle
// nodes, the shapes spliced in the track or as their own tracks, the wire-change and graft
// tracks at their points, the fixed room of the slot arrays, and the excursion fixture run end to
// end. After every phase the tracks must still form one continuous wire path.
#include <cstring>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/trackgen/EntListUtils.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;
using trackgen::EndPt;
using trackgen::StartPt;

using Excursions = GeneratorTest;

template <typename T>
T Val(T v) {
  return v;
}

int Verts(CAcDbTrack* t) { return static_cast<int>(t->m_oPolyline.numVerts()); }

// Each track starts where the one before it ended.
void ExpectContinuous(CAcDbPath& path, const char* after) {
  SCOPED_TRACE(after);
  std::vector<CAcDbTrack*> t = Tracks(path);
  for (size_t i = 0; i < t.size(); ++i) {
    ASSERT_GT(Verts(t[i]), 0) << "track " << i;
    if (i > 0) {
      EXPECT_LT(Vertex(t[i], 0).distanceTo(Vertex(t[i - 1], -1)), 1e-6) << "track " << i;
    }
  }
}

// True when `seq` occurs as consecutive vertices of the track.
bool HoldsInOrder(CAcDbTrack* t, const std::vector<AcGePoint2d>& seq) {
  const std::vector<AcGePoint2d> v = Points(t);
  for (size_t i = 0; i + seq.size() <= v.size(); ++i) {
    bool all = true;
    for (size_t k = 0; k < seq.size() && all; ++k) all = v[i + k].distanceTo(seq[k]) < 1e-6;
    if (all) return true;
  }
  return false;
}

bool HasVertexAt(CAcDbTrack* t, const AcGePoint2d& p) {
  for (const AcGePoint2d& v : Points(t))
    if (v.distanceTo(p) < 1e-6) return true;
  return false;
}

// The elements of a sub-path slot.
struct Chain {
  CGeEnt2dList list;
  Chain(CCurvePtrList& curves, CBoolPtrList& dirs) { CCurveHelper::Trans_CurveListToEnt(list, curves, dirs); }
  ~Chain() { FreeList_Ent(list); }
  std::vector<AcGePoint2d> Starts() const {
    std::vector<AcGePoint2d> v;
    for (POSITION p = list.GetHeadPosition(); p;) v.push_back(StartPt(list.GetNext(p)));
    return v;
  }
  std::vector<AcGePoint2d> Ends() const {
    std::vector<AcGePoint2d> v;
    for (POSITION p = list.GetHeadPosition(); p;) v.push_back(EndPt(list.GetNext(p)));
    return v;
  }
};

// Two records agree outside the label and the pause flag (which the phases set for themselves).
bool SameRecord(const CTrackParam& a, const CTrackParam& b) {
  CTrackParam x = a, y = b;
  x.m_byPauseAtEnd = y.m_byPauseAtEnd = 0;
  return std::memcmp(&x, &y, offsetof(CTrackParam, m_szName)) == 0;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// An inside cut of the 20 mm square in two passes: pass 0 runs 0.35 and pass 1 0.15 inside it.
std::unique_ptr<CAcDbPath> InsideSquare(int offsetType = 1, std::vector<Piece> contour = Square(20)) {
  PathSetup s;
  s.contour = contour;
  s.offsetType = offsetType;
  s.nTimes = 1;
  s.passOffsets = {0.2, 0.05};
  s.start = AcGePoint3d(10, 10, 0);
  s.end = AcGePoint3d(10, 10, 0);
  return MakePath(s);
}

CNode_ClearAngle* AddClearAngle(CAcDbPath& path, AcGePoint2d ref, AcGePoint2d at, int pass, int kind, bool inTrack) {
  CNode_ClearAngle* n = new CNode_ClearAngle();
  n->m_ptRef.set(ref.x, ref.y, 0);
  n->m_ptNode.set(at.x, at.y, 0);
  n->m_nPass = pass;
  n->m_nType = kind;
  n->m_bInTrack = inTrack ? 1 : 0;
  n->m_doL1 = n->m_doL2 = n->m_doR = 1.0;
  path.m_listClearAngle.AddTail(n);
  path.m_nClearAngleCount = static_cast<INT>(path.m_listClearAngle.GetCount());
  return n;
}

// ---------------------------------------------------------------- corner clearing

TEST_F(Excursions, ClearAngleNodesFollowTheOffsets) {
  struct Case {
    const char* name;
    bool chamfered;  // the corner near the origin cut by a 0.2 mm chamfer, which pass 0 cuts away
    int lastPass;  // the path's pass count at regeneration
    AcGePoint2d ref, at;
    int pass;
    bool deleteMark;
    bool kept;
    const char* message;  // printed once, or null for none
    AcGePoint2d after;
  };
  const Case cases[] = {
      {"at its corner", false, 1, {20, 0}, {19.65, 0.35}, 0, false, true, nullptr, {19.65, 0.35}},
      {"passes reduced below the node", false, 0, {20, 20}, {19.85, 19.85}, 1, false, false,
       "\n由于加工次数减少,( 19.8500, 19.8500 )处的清角点已经自动删除!", {}},
      {"corner shifted by 0.0004", false, 1, {20, 0}, {19.65, 0.3496}, 0, false, true, nullptr, {19.65, 0.3496}},
      {"corner shifted by 0.0005", false, 1, {20, 0}, {19.65, 0.3495}, 0, false, true,
       "\n由于加工参数发生变化,( 19.6500, 0.3495 )处的清角点自动移动到( 19.6500, 0.3500 )!", {19.65, 0.35}},
      {"corner cut away by the pass's offset", true, 1, {0, 0.2}, {0.35, 0.35}, 0, false, false, nullptr, {}},
      {"not a corner of the contour", false, 1, {10, 0}, {10, 0.35}, 0, false, false, nullptr, {}},
      {"marked for deletion", false, 1, {20, 0}, {19.65, 0.35}, 0, true, false, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printed_.clear();
    const std::vector<Piece> chamfered = {{0.2, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {0, 0.2, 0}, {0.2, 0, 0}};
    auto path = InsideSquare(1, c.chamfered ? chamfered : Square(20));
    path->m_GY_nTimes = c.lastPass;
    CNode_ClearAngle* node = AddClearAngle(*path, c.ref, c.at, c.pass, 1, true);
    node->m_bDelete = c.deleteMark ? 1 : 0;
    // A second node behind it takes the first slot once the first node is gone.
    const double d = c.lastPass == 1 ? 0.35 : 0.3;
    const AcGePoint2d otherAt(d, 20 - d);
    CNode_ClearAngle* other = AddClearAngle(*path, {0, 20}, otherAt, 0, 1, true);
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    EXPECT_EQ(path->m_listClearAngle.GetCount(), c.kept ? 2 : 1);
    EXPECT_EQ(path->m_nClearAngleCount, path->m_listClearAngle.GetCount());
    if (c.message) EXPECT_EQ(Count(printed_, c.message), 1) << printed_;
    else EXPECT_EQ(printed_.find("清角点"), std::string::npos) << printed_;
    EXPECT_TRUE(driver_.MessageBoxTexts().empty());
    if (c.kept) {
      EXPECT_EQ(path->m_listClearAngle.GetHead(), node);
      EXPECT_LT(AcGePoint2d(node->m_ptNode.x, node->m_ptNode.y).distanceTo(c.after), 1e-9);
      EXPECT_EQ(Val(node->m_bDone), 1);
    }
    {
      // The remaining nodes' sub-paths sit in the slots of their new list positions.
      const int otherSlot = c.kept ? 1 : 0;
      EXPECT_EQ(Val(other->m_bDone), 1);
      EXPECT_FALSE(path->m_listClearAngleCurve[otherSlot].IsEmpty());
      Chain chain(path->m_listClearAngleCurve[otherSlot], path->m_listClearAngleDir[otherSlot]);
      ASSERT_FALSE(chain.list.IsEmpty());
      EXPECT_LT(chain.Starts().front().distanceTo(otherAt), 1e-6);
      if (!c.kept) {
        EXPECT_TRUE(path->m_listClearAngleCurve[1].IsEmpty());
      }
    }
    EXPECT_FALSE(path->m_bShowClearAngle);
    EXPECT_EQ(path->m_nTrackEntListCount, 0);
    ExpectContinuous(*path, "corner clearing");
  }
}

TEST_F(Excursions, ClearAngleNodesKeepTheirCornersBehindRoundedOnes) {
  // The square cut outside with its right side an outward arc: the offset puts elements in at the
  // arc's ends, ahead of the corner at (0, 20) that the node names.
  const std::vector<Piece> contour = {{0, 0, 0}, {20, 0, 0}, {20, 20, -0.2}, {0, 20, 0}, {0, 0, 0}};
  auto path = InsideSquare(2, contour);
  CNode_ClearAngle* node = AddClearAngle(*path, {0, 20}, {-0.35, 20.35}, 0, 1, true);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  ASSERT_EQ(path->m_listClearAngle.GetCount(), 1);
  EXPECT_LT(AcGePoint2d(node->m_ptNode.x, node->m_ptNode.y).distanceTo(AcGePoint2d(-0.35, 20.35)), 1e-9);
  EXPECT_EQ(Val(node->m_bDone), 1);
  EXPECT_TRUE(printed_.empty()) << printed_;
  ExpectContinuous(*path, "corner clearing behind rounded corners");
}

TEST_F(Excursions, CornerElementsAreFoundAcrossTrackJoints) {
  struct Case {
    const char* name;
    AcGePoint2d corner;
    bool found;
    int inList, inIndex, outList, outIndex;
  };
  const Case cases[] = {
      {"inside a track", {10, 0}, true, 0, 0, 0, 1},
      {"at the joint of two tracks", {10, 5}, true, 0, 1, 1, 0},
      {"at the end of the last track", {0, 10}, false, 0, 0, 0, 0},
      {"off every track", {3, 3}, false, 0, 0, 0, 0},
  };
  auto path = InsideSquare();
  AddTrack(*path, {{0, 0}, {10, 0}, {10, 5}});
  AddTrack(*path, {{10, 5}, {10, 10}, {0, 10}});
  CAcDbPathHelper3::Trans_TracksToEntLists(path.get());
  ASSERT_EQ(path->m_nTrackEntListCount, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeEnt2d* in = nullptr;
    CGeEnt2d* out = nullptr;
    ASSERT_EQ(CAcDbPathHelper3::Find_ClearAngleEnts(in, out, c.corner.x, c.corner.y, path.get()), c.found);
    if (!c.found) continue;
    CGeEnt2d* expectIn = nullptr;
    CGeEnt2d* expectOut = nullptr;
    CCurveHelper::GetEntAt(path->m_listTrackEnt[c.inList], c.inIndex, expectIn);
    CCurveHelper::GetEntAt(path->m_listTrackEnt[c.outList], c.outIndex, expectOut);
    EXPECT_EQ(in, expectIn);
    EXPECT_EQ(out, expectOut);
    EXPECT_LT(EndPt(in).distanceTo(c.corner), 1e-9);
    EXPECT_LT(StartPt(out).distanceTo(c.corner), 1e-9);
  }
  CAcDbPathHelper3::Free_TrackEntLists(path.get());
  EXPECT_EQ(path->m_nTrackEntListCount, 0);
  EXPECT_TRUE(path->m_listTrackEnt[0].IsEmpty());
  EXPECT_TRUE(path->m_listTrackEnt[1].IsEmpty());
}

// Builds the node's shape at its corner of the tracks and splices it, as the phase does per node.
bool SpliceAtCorner(CAcDbPath& path, CNode_ClearAngle* node, int slot) {
  CAcDbPathHelper3 h(&path);
  CAcDbPathHelper3::Trans_TracksToEntLists(&path);
  CGeEnt2d* in = nullptr;
  CGeEnt2d* out = nullptr;
  bool found = CAcDbPathHelper3::Find_ClearAngleEnts(in, out, node->m_ptNode.x, node->m_ptNode.y, &path);
  bool built = false;
  if (found) {
    built = CAcDbPathHelper3::Calc_ClearAngleSubPath(node, in, out, path.m_listClearAngleCurve[slot],
                                                     path.m_listClearAngleDir[slot]);
    h.Calc_ClearAngleToTrack(slot, in, out, node->m_bInTrack != 0, node->m_nParamIndex, node, node->m_nType, &path);
  }
  CAcDbPathHelper3::Free_TrackEntLists(&path);
  return found && built;
}

TEST_F(Excursions, ShapesSplicedIntoTheTracksKeepTheWireContinuous) {
  const char* const kinds[] = {"", "bisector", "outer spiral", "extension", "V", "semicircle", "chamfer", "groove"};
  // Pieces of each shape: the vertices a clearing adds to a track, which the clearing editor
  // removes again by these counts.
  const int pieces[] = {0, 2, 3, 2, 2, 1, 1, 3};
  struct Where {
    const char* name;
    AcGePoint2d corner;
  } wheres[] = {{"inside a track", {10, 0}}, {"at the joint of two tracks", {10, 10}}};
  for (int kind = 1; kind <= 7; ++kind) {
    for (const Where& w : wheres) {
      for (bool inTrack : {true, false}) {
        SCOPED_TRACE(std::string(kinds[kind]) + ", " + w.name + (inTrack ? ", in the track" : ", own track"));
        auto path = InsideSquare();
        path->TrackParam(2).m_doOffset = 0.0123;
        CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}, {10, 10}});
        CAcDbTrack* b = AddTrack(*path, {{10, 10}, {0, 10}, {0, 2}});
        CNode_ClearAngle* node = AddClearAngle(*path, {0, 0}, w.corner, 0, kind, inTrack);
        node->m_nParamIndex = 2;
        ASSERT_TRUE(SpliceAtCorner(*path, node, 0));
        Chain chain(path->m_listClearAngleCurve[0], path->m_listClearAngleDir[0]);
        ASSERT_EQ(chain.list.GetCount(), pieces[kind]);
        ExpectContinuous(*path, "the splice");
        const bool excursion = kind <= 3;
        if (excursion) {
          // Out from the corner and back to it.
          EXPECT_LT(chain.Starts().front().distanceTo(w.corner), 1e-6);
          EXPECT_LT(chain.Ends().back().distanceTo(w.corner), 1e-6);
        }
        if (inTrack) {
          ASSERT_EQ(path->m_listTrack.GetCount(), 2);
          EXPECT_EQ(Verts(a) + Verts(b), 3 + 3 + pieces[kind]);
          // The corner's vertex followed by the chain's end points (an excursion), or the chain in
          // place of the corner (the other shapes).
          std::vector<AcGePoint2d> seq = excursion ? std::vector<AcGePoint2d>{w.corner} : chain.Starts();
          const std::vector<AcGePoint2d> ends = chain.Ends();
          if (excursion) seq.insert(seq.end(), ends.begin(), ends.end());
          else seq.push_back(ends.back());
          EXPECT_TRUE(HoldsInOrder(a, seq));
          if (!excursion) {
            EXPECT_FALSE(HasVertexAt(a, w.corner) || HasVertexAt(b, w.corner));
          }
          continue;
        }
        // Its own track between the track ending at the corner and the one starting there.
        std::vector<CAcDbTrack*> t = Tracks(*path);
        ASSERT_EQ(Kinds(*path), w.corner.y == 0 ? "PCPP" : "PCP");
        CAcDbTrack* c = t[1];
        EXPECT_EQ(Val(c->m_bClearAngleTrack), 1);
        EXPECT_TRUE(SameRecord(c->m_oParam, path->TrackParam(2)));
        std::vector<AcGePoint2d> seq{chain.Starts().front()};
        for (const AcGePoint2d& p : chain.Ends()) seq.push_back(p);
        EXPECT_EQ(Points(c).size(), seq.size());
        EXPECT_TRUE(HoldsInOrder(c, seq));
        ASSERT_EQ(c->m_arrEntId.GetSize(), Verts(c));
        EXPECT_EQ(c->m_arrEntId[0], 0);
        int k = 1;
        for (POSITION p = chain.list.GetHeadPosition(); p; ++k) EXPECT_EQ(c->m_arrEntId[k], chain.list.GetNext(p)->m_nID);
      }
    }
  }
}

TEST_F(Excursions, AShapeThatCannotBeBuiltLeavesTheCornerAsItWas) {
  for (bool inTrack : {true, false}) {
    SCOPED_TRACE(inTrack ? "in the track" : "own track");
    auto path = InsideSquare();
    AddTrack(*path, {{0, 0}, {10, 0}, {10, 10}});
    AddTrack(*path, {{10, 10}, {0, 10}});
    // A chamfer cutting back further than the incoming element is long.
    CNode_ClearAngle* node = AddClearAngle(*path, {0, 0}, {10, 0}, 0, 6, inTrack);
    node->m_doL1 = 10.0;
    std::vector<std::vector<AcGePoint2d>> before;
    for (CAcDbTrack* t : Tracks(*path)) before.push_back(Points(t));
    EXPECT_FALSE(SpliceAtCorner(*path, node, 0));
    EXPECT_TRUE(path->m_listClearAngleCurve[0].IsEmpty());
    EXPECT_TRUE(path->m_listClearAngleDir[0].IsEmpty());
    std::vector<std::vector<AcGePoint2d>> after;
    for (CAcDbTrack* t : Tracks(*path)) after.push_back(Points(t));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Kinds(*path), "PP");
  }
}

TEST_F(Excursions, NodesAndTracksBeyondTheRoomAreLeftUndoneAndToldOnce) {
  const std::string told = "\n清角点或轨迹超过700个,其余的清角点没有计算!";
  {
    SCOPED_TRACE("more nodes than slots");
    auto path = InsideSquare();
    for (int i = 0; i <= CAcDbPath::kClearAngleSlots; ++i) AddClearAngle(*path, {20, 0}, {19.65, 0.35}, 0, 1, true);
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    int i = 0;
    for (POSITION p = path->m_listClearAngle.GetHeadPosition(); p; ++i)
      EXPECT_EQ(Val(path->m_listClearAngle.GetNext(p)->m_bDone), i < CAcDbPath::kClearAngleSlots ? 1 : 0) << i;
    EXPECT_EQ(Count(printed_, told), 1);
    EXPECT_TRUE(driver_.MessageBoxTexts().empty());
    ExpectContinuous(*path, "700 excursions");
  }
  {
    SCOPED_TRACE("more tracks than element lists");
    printed_.clear();
    PathSetup s;
    s.contour = Square(20);
    s.offsetType = 0;
    s.baseOffset = 0;
    s.passOffsets = {0};
    auto path = MakePath(s);
    // 702 tracks along the square's edges; its corner (20,0) inside track 698, (20,20) beyond.
    const int n = CAcDbPath::kTrackEntSlots - 2;
    for (int i = 0; i < n; ++i) AddTrack(*path, {{18.0 * i / n, 0}, {18.0 * (i + 1) / n, 0}});
    AddTrack(*path, {{18, 0}, {20, 0}, {20, 1}});
    AddTrack(*path, {{20, 1}, {20, 2}});
    AddTrack(*path, {{20, 2}, {20, 20}});
    AddTrack(*path, {{20, 20}, {0, 20}});
    CNode_ClearAngle* inside = AddClearAngle(*path, {20, 0}, {20, 0}, 0, 1, true);
    CNode_ClearAngle* beyond = AddClearAngle(*path, {20, 20}, {20, 20}, 0, 1, true);
    CAcDbPathHelper3 h(path.get());
    h.Calc_ClearAngleToTrack();
    EXPECT_EQ(Val(inside->m_bDone), 1);
    EXPECT_EQ(Val(beyond->m_bDone), 0);
    EXPECT_EQ(Count(printed_, told), 1);
    EXPECT_TRUE(driver_.MessageBoxTexts().empty());
    EXPECT_EQ(path->m_nTrackEntListCount, 0);
    for (int i = 0; i < CAcDbPath::kTrackEntSlots; ++i) ASSERT_TRUE(path->m_listTrackEnt[i].IsEmpty()) << i;
    ExpectContinuous(*path, "corner clearing on many tracks");
  }
}

// ---------------------------------------------------------------- wire change

CNode_WireChange* AddWireChange(CAcDbPath& path, AcGePoint2d at, int pass = 0) {
  CNode_WireChange* n = new CNode_WireChange();
  n->m_ptNode.set(at.x, at.y, 0);
  n->m_nPass = pass;
  n->m_doLegLength = 3.0;
  n->m_doHoleRadius = 1.0;
  n->m_doRingStep = 0.5;
  n->m_oTrackParam.m_doOffset = 0.0456;
  path.m_listWireChange.AddTail(n);
  path.m_nWireChangeCount = static_cast<INT>(path.m_listWireChange.GetCount());
  return n;
}

TEST_F(Excursions, WireChangesPutTwoTracksAtTheirPoints) {
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> points;
    const char* kinds;  // track order after the phase
    int applied;
  };
  const Case cases[] = {
      {"inside a track", {{5, 0}}, "POBPP", 1},
      {"two on one track", {{3, 0}, {7, 0}}, "POBPOBPP", 2},
      {"at the end of the last track", {{10, 10}}, "PPOB", 1},
      {"at the start of the first track", {{0, 0}}, "OBPP", 1},
      {"at the joint of two tracks", {{10, 0}}, "POBP", 1},
      {"off every track", {{50, 50}}, "PP", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printed_.clear();
    auto path = InsideSquare();
    AddTrack(*path, {{0, 0}, {10, 0}});
    AddTrack(*path, {{10, 0}, {10, 10}});
    for (const AcGePoint2d& p : c.points) AddWireChange(*path, p, 5);  // pass 5: not relocatable
    AddPauseNode(*path, 10, 10);
    CAcDbPathHelper3 h(path.get());
    // Applied twice, as regenerating does: nothing is multiplied.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      h.Calc_WireChangeToTrack();
      ASSERT_EQ(Kinds(*path), c.kinds);
      ExpectContinuous(*path, "wire change");
      EXPECT_EQ(path->m_listWireChange.GetCount(), c.applied);
      EXPECT_EQ(path->m_nWireChangeCount, c.applied);
      EXPECT_EQ(Count(printed_, "\n计算换丝点失败，已经删除!"), c.applied == 0 ? 1 : 0);
      // One pause made for each wire change, beside the pause node that was there.
      int made = 0;
      for (POSITION p = path->m_listPause.GetHeadPosition(); p;) made += path->m_listPause.GetNext(p)->m_bForWireChange;
      EXPECT_EQ(made, c.applied);
      EXPECT_EQ(path->m_listPause.GetCount(), c.applied + 1);
    }
    std::vector<CAcDbTrack*> t = Tracks(*path);
    POSITION node = path->m_listWireChange.GetHeadPosition();
    for (size_t i = 0; i < t.size(); ++i) {
      if (Kinds(*path)[i] != 'O') continue;
      CNode_WireChange* n = path->m_listWireChange.GetNext(node);
      CAcDbTrack* out = t[i];
      CAcDbTrack* back = t[i + 1];
      const AcGePoint2d at(n->m_ptNode.x, n->m_ptNode.y);
      EXPECT_EQ(Val(n->m_bDone), 1);
      // Out from the point to the hole, where it pauses, and back along the leg to the point.
      EXPECT_LT(Vertex(out, 0).distanceTo(at), 1e-9);
      EXPECT_LT(Vertex(back, -1).distanceTo(at), 1e-9);
      EXPECT_NEAR(Vertex(back, 0).distanceTo(at), 3.0, 1e-9);
      // The tracks' vertices are the end points of the excursion's pieces, in order.
      CGeEnt2dList way, wayBack;
      const AcGeVector3d vIn = n->m_vecIn, vOut = n->m_vecOut;
      CCurveHelper::CreateWireChangePath(&at, &vIn, &vOut, n->m_doLegLength, n->m_doHoleRadius, n->m_nSide,
                                         n->m_doRingStep, way, wayBack);
      for (auto [track, list] : {std::pair<CAcDbTrack*, CGeEnt2dList*>{out, &way}, {back, &wayBack}}) {
        std::vector<AcGePoint2d> seq{StartPt(list->GetHead())};
        for (POSITION p = list->GetHeadPosition(); p;) seq.push_back(EndPt(list->GetNext(p)));
        ASSERT_EQ(Points(track).size(), seq.size());
        EXPECT_TRUE(HoldsInOrder(track, seq));
        FreeList_Ent(*list);
      }
      EXPECT_EQ(Val(out->m_oParam.m_byPauseAtEnd), 1);
      EXPECT_EQ(Val(back->m_oParam.m_byPauseAtEnd), 0);
      for (CAcDbTrack* w : {out, back}) {
        EXPECT_EQ(Val(w->m_bWireChangeTrack), 1);
        EXPECT_TRUE(SameRecord(w->m_oParam, n->m_oTrackParam));
      }
      bool pauseAtHole = false;
      for (POSITION p = path->m_listPause.GetHeadPosition(); p;) {
        const CNode_Pause* pause = path->m_listPause.GetNext(p);
        pauseAtHole = pauseAtHole || (pause->m_bForWireChange &&
                                      AcGePoint2d(pause->m_ptNode.x, pause->m_ptNode.y).distanceTo(Vertex(out, -1)) < 1e-9);
      }
      EXPECT_TRUE(pauseAtHole);
    }
  }
}

// ---------------------------------------------------------------- grafts

CNode_Graft* AddGraft(CAcDbPath& path, AcGePoint2d at, bool inTrack, std::initializer_list<AcGePoint2d> chain,
                      int pass = 5) {
  CNode_Graft* n = new CNode_Graft();
  n->m_ptNode.set(at.x, at.y, 0);
  n->m_nPass = pass;
  n->m_bInTrack = inTrack ? 1 : 0;
  n->m_oTrackParam.m_doOffset = 0.0789;
  FillGraftSlot(path, static_cast<int>(path.m_listGraft.GetCount()), chain);
  path.m_listGraft.AddTail(n);
  path.m_nGraftCount = static_cast<INT>(path.m_listGraft.GetCount());
  return n;
}

TEST_F(Excursions, GraftsRunOutAlongTheirChainsAndBack) {
  struct Case {
    const char* name;
    AcGePoint2d at;
    bool inTrack;
    const char* kinds;
    int verts;  // of the first track, in-track mode: its two, one at the point, four of the run
  };
  const Case cases[] = {
      {"in the track, inside a segment", {5, 0}, true, "PP", 2 + 1 + 4},
      {"in the track, at the joint of two tracks", {10, 0}, true, "PP", 2 + 4},
      {"own track, inside a segment", {5, 0}, false, "PGPP", 0},
      {"own track, at the joint of two tracks", {10, 0}, false, "PGP", 0},
      {"own track, at the end of the last track", {10, 10}, false, "PPG", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = InsideSquare();
    CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}});
    AddTrack(*path, {{10, 0}, {10, 10}});
    const AcGePoint2d mid(c.at.x - 1, c.at.y + 3), far(c.at.x + 1, c.at.y + 3);
    CNode_Graft* node = AddGraft(*path, c.at, c.inTrack, {c.at, mid, far});
    CAcDbPathHelper3 h(path.get());
    h.Calc_GraftToTrack();
    ASSERT_EQ(Kinds(*path), c.kinds);
    ExpectContinuous(*path, "graft");
    EXPECT_EQ(Val(node->m_bDone), 1);
    // Out to the chain's far end and back: the two pieces' ends, then their starts in reverse.
    const std::vector<AcGePoint2d> run{c.at, mid, far, mid, c.at};
    if (c.inTrack) {
      EXPECT_TRUE(HoldsInOrder(a, run));
      EXPECT_EQ(Verts(a), c.verts);
      continue;
    }
    std::vector<CAcDbTrack*> t = Tracks(*path);
    CAcDbTrack* g = t[std::string(c.kinds).find('G')];
    // Each way starts with its first point: the far end is written twice.
    EXPECT_EQ(Points(g), (std::vector<AcGePoint2d>{c.at, mid, far, far, mid, c.at}));
    EXPECT_EQ(Val(g->m_bWireChangeTrack), 1);
    EXPECT_EQ(Val(g->m_oParam.m_byPauseAtEnd), 0);
    EXPECT_TRUE(SameRecord(g->m_oParam, node->m_oTrackParam));
    EXPECT_EQ(Label(g), "拼接轨迹");
  }
}

// A graft in the track on the middle of a half circle: the half circle splits into two quarters
// (bulge tan(pi/8) each, the same way round) on either side of the run, which stays straight.
TEST_F(Excursions, AGraftInsideAnArcSegmentSplitsTheArc) {
  auto path = InsideSquare();
  CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}});
  a->m_oPolyline.setBulgeAt(0, 1.0);  // counter-clockwise from (0, 0) to (10, 0): through (5, -5)
  const AcGePoint2d at(5, -5), mid(4, -2), far(6, -2);
  CNode_Graft* node = AddGraft(*path, at, true, {at, mid, far});
  CAcDbPathHelper3 h(path.get());
  h.Calc_GraftToTrack();
  EXPECT_EQ(Val(node->m_bDone), 1);
  ASSERT_EQ(Points(a), (std::vector<AcGePoint2d>{{0, 0}, at, mid, far, mid, at, {10, 0}}));
  const double quarter = std::tan(3.14159265358979323846 / 8);
  for (unsigned i = 0; i < 6; ++i) {
    double bulge = 0;
    a->m_oPolyline.getBulgeAt(i, bulge);
    EXPECT_NEAR(bulge, i == 0 || i == 5 ? quarter : 0.0, 1e-9) << "segment " << i;
  }
}

TEST_F(Excursions, AFailedGraftTakesItsChainAlong) {
  auto path = InsideSquare();
  CAcDbTrack* a = AddTrack(*path, {{0, 0}, {10, 0}});
  AddGraft(*path, {50, 50}, true, {{50, 50}, {51, 53}, {53, 53}});  // on no track, not relocatable
  AddGraft(*path, {3, 0}, true, {{3, 0}, {3, 2}, {4, 2}});
  AddGraft(*path, {7, 0}, true, {{7, 0}, {7, 5}, {8, 5}});
  CAcDbPathHelper3 h(path.get());
  h.Calc_GraftToTrack();
  EXPECT_EQ(Count(printed_, "\n计算拼接点失败，已经删除!"), 1);
  EXPECT_EQ(path->m_listGraft.GetCount(), 2);
  EXPECT_EQ(path->m_nGraftCount, 2);
  // Each remaining graft spliced its own chain; the slots moved down with the nodes.
  EXPECT_TRUE(HoldsInOrder(a, {{3, 0}, {3, 2}, {4, 2}, {3, 2}, {3, 0}}));
  EXPECT_TRUE(HoldsInOrder(a, {{7, 0}, {7, 5}, {8, 5}, {7, 5}, {7, 0}}));
  EXPECT_FALSE(HasVertexAt(a, {53, 53}));
  for (int slot = 0; slot < 2; ++slot) {
    Chain chain(path->m_listGraftCurve[slot], path->m_listGraftDir[slot]);
    ASSERT_EQ(chain.list.GetCount(), 2) << slot;
    EXPECT_EQ(chain.Starts().front(), slot == 0 ? AcGePoint2d(3, 0) : AcGePoint2d(7, 0));
  }
  EXPECT_TRUE(path->m_listGraftCurve[2].IsEmpty());
  EXPECT_TRUE(path->m_listGraftDir[2].IsEmpty());
}

// ---------------------------------------------------------------- the excursion fixture

TEST_F(Excursions, FixtureRunsEveryExcursion) {
  auto path = MakeExcursionPath();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    // Pass 0 cut at the wire change, pass 1 at the own-track graft and at the chamfer.
    EXPECT_EQ(Kinds(*path), "POBPPGPCPP");
    ExpectContinuous(*path, "the whole run");
    for (POSITION p = path->m_listClearAngle.GetHeadPosition(); p;) EXPECT_EQ(Val(path->m_listClearAngle.GetNext(p)->m_bDone), 1);
    for (POSITION p = path->m_listWireChange.GetHeadPosition(); p;) EXPECT_EQ(Val(path->m_listWireChange.GetNext(p)->m_bDone), 1);
    for (POSITION p = path->m_listGraft.GetHeadPosition(); p;) EXPECT_EQ(Val(path->m_listGraft.GetNext(p)->m_bDone), 1);
    EXPECT_EQ(path->m_listClearAngle.GetCount(), 2);
    EXPECT_EQ(path->m_listWireChange.GetCount(), 1);
    EXPECT_EQ(path->m_listGraft.GetCount(), 2);
  }
  EXPECT_TRUE(printed_.empty()) << printed_;
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
}

TEST_F(Excursions, ARelocatedGraftPointMovesItsChain) {
  auto path = MakeExcursionPath();
  // Stored for an older offset: the in-track graft's point and chain lie 0.05 below pass 1.
  CNode_Graft* node = path->m_listGraft.GetHead();
  node->m_ptNode.set(10, 19.80, 0);
  CCurveHelper::MoveCurveList(path->m_listGraftCurve[0], 0, -0.05, 0);
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  EXPECT_LT(AcGePoint2d(node->m_ptNode.x, node->m_ptNode.y).distanceTo(AcGePoint2d(10, 19.85)), 1e-6);
  Chain chain(path->m_listGraftCurve[0], path->m_listGraftDir[0]);
  ASSERT_EQ(chain.list.GetCount(), 2);
  const std::vector<AcGePoint2d> ends = chain.Ends();
  EXPECT_LT(chain.Starts().front().distanceTo(AcGePoint2d(10, 19.85)), 1e-6);
  EXPECT_LT(ends[0].distanceTo(AcGePoint2d(10, 17.0)), 1e-6);
  EXPECT_LT(ends[1].distanceTo(AcGePoint2d(12, 17.0)), 1e-6);
  bool spliced = false;
  for (CAcDbTrack* t : Tracks(*path)) spliced = spliced || HasVertexAt(t, AcGePoint2d(12, 17.0));
  EXPECT_TRUE(spliced);
  ExpectContinuous(*path, "relocated graft");
}

}  // namespace
