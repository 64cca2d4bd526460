// Track node records of a taper chain, the trims of both ends at trim lines, and the hand-over of
// the records to a pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "standalone/path/tests/TaperTestUtil.h"

namespace {

// Records with these points on both surfaces (the surface not trimmed keeps them).
void FillRecords(CNcTaperChain& chain, const std::vector<XY>& pts) {
  for (const XY& p : pts) {
    auto* r = new CNcTrack4AxisNode;
    r->m_doLowerX = r->m_doUpperX = p.x;
    r->m_doLowerY = r->m_doUpperY = p.y;
    chain.m_trackNodes.AddTail(r);
  }
}

// Copies the records by value, so a test can read them by index while the list keeps its own.
std::vector<CNcTrack4AxisNode> RecordsOf(const CNcTrack4AxisNodeList& list) {
  std::vector<CNcTrack4AxisNode> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(*list.GetNext(pos));
  return out;
}

// Names the end of the chain and the surface that a trim works on; the other surface must come out
// unchanged.
enum class TrimKind { StartLower, StartUpper, EndLower, EndUpper };

// The trim line runs through q in direction v. The trim's own 0 or 1 is handed back, so the -1
// after the switch matches no expected result.
int RunTrim(CNcTaperChain& chain, TrimKind k, XY q, XY v) {
  const CAcGePoint2d Q(q.x, q.y);
  const CAcGeVector2d V(v.x, v.y);
  switch (k) {
    case TrimKind::StartLower: return chain.TrimStartLower(Q, V);
    case TrimKind::StartUpper: return chain.TrimStartUpper(Q, V);
    case TrimKind::EndLower: return chain.TrimEndLower(Q, V);
    case TrimKind::EndUpper: return chain.TrimEndUpper(Q, V);
  }
  return -1;
}

// One row of the trim table. The records go onto both surfaces, and expected has one point per
// record because a trim moves records without adding or removing them.
struct TrimCase {
  const char* name;
  std::vector<XY> records;
  TrimKind kind;
  XY q, v;
  int result;
  std::vector<XY> expected;  // the trimmed surface after the trim
};

TEST(TaperTrim, TrimsMoveTheEndRecordsOntoTheTrimLine) {
  const std::vector<XY> line = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  // A start trim puts every record before the crossing onto it: the line x = 15 moves both (0, 0)
  // and (10, 0) to (15, 0), and the count stays four. A parallel line has no crossing, so the end
  // is extended by 0.2 instead. With a first segment only 0.005 long, that extension is measured
  // from the second record, 0.005 - 0.2 = -0.195, and both records take it. End trims mirror this:
  // x = 4 misses the leg from (10, 0) to (14, 10), so the last two records go to (4, 0) on the leg
  // before.
  const std::vector<TrimCase> cases = {
      {"line across the second segment", line, TrimKind::StartLower, {15, -5}, {0, 1}, 1,
       {{15, 0}, {15, 0}, {20, 0}, {30, 0}}},
      {"line 0.1 before the start", line, TrimKind::StartLower, {-0.1, -5}, {0, 1}, 1,
       {{-0.1, 0}, {10, 0}, {20, 0}, {30, 0}}},
      {"line 5 before the start: 0.2 outward", line, TrimKind::StartUpper, {-5, 3}, {0, -2}, 1,
       {{-0.2, 0}, {10, 0}, {20, 0}, {30, 0}}},
      {"parallel line extends the start by 0.2", line, TrimKind::StartLower, {0, 3}, {1, 0}, 1,
       {{-0.2, 0}, {10, 0}, {20, 0}, {30, 0}}},
      {"short first segment walks inward", {{0, 0}, {0.005, 0}, {10, 0}}, TrimKind::StartLower, {0, 3}, {1, 0}, 1,
       {{-0.195, 0}, {-0.195, 0}, {10, 0}}},
      {"end line across the last but one segment", line, TrimKind::EndLower, {15, 0}, {1, 1}, 1,
       {{0, 0}, {10, 0}, {15, 0}, {15, 0}}},
      {"end line a little beyond the end", line, TrimKind::EndUpper, {30.15, 7}, {0, 1}, 1,
       {{0, 0}, {10, 0}, {20, 0}, {30.15, 0}}},
      {"direction shorter than 0.1", line, TrimKind::StartLower, {15, 0}, {0, 0.09}, 0, line},
      {"a turn: the crossing on the last leg", {{0, 0}, {10, 0}, {10, 10}}, TrimKind::EndLower, {0, 4}, {1, 0}, 1,
       {{0, 0}, {10, 0}, {10, 4}}},
      {"a turn: the crossing on the first leg", {{0, 0}, {10, 0}, {14, 10}}, TrimKind::EndLower, {4, 0}, {0, 1}, 1,
       {{0, 0}, {4, 0}, {4, 0}}},
      {"every point the same, parallel line: nothing to cut on, the records stay",
       {{5, 5}, {5, 5}, {5, 5}}, TrimKind::EndUpper, {0, 3}, {1, 0}, 0, {{5, 5}, {5, 5}, {5, 5}}},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNcTaperChain chain;
    FillRecords(chain, c.records);
    EXPECT_EQ(c.result, RunTrim(chain, c.kind, c.q, c.v));
    const bool upper = c.kind == TrimKind::StartUpper || c.kind == TrimKind::EndUpper;
    const std::vector<CNcTrack4AxisNode> recs = RecordsOf(chain.m_trackNodes);
    // Stops the case on a changed count, since the loop below indexes expected and the input
    // records by the position in recs.
    ASSERT_EQ(c.expected.size(), recs.size());
    for (size_t k = 0; k < recs.size(); ++k) {
      SCOPED_TRACE(k);
      const double x = upper ? recs[k].m_doUpperX : recs[k].m_doLowerX;
      const double y = upper ? recs[k].m_doUpperY : recs[k].m_doLowerY;
      EXPECT_NEAR(c.expected[k].x, x, 1e-9);
      EXPECT_NEAR(c.expected[k].y, y, 1e-9);
      // The other surface is never touched.
      EXPECT_DOUBLE_EQ(c.records[k].x, upper ? recs[k].m_doLowerX : recs[k].m_doUpperX);
      EXPECT_DOUBLE_EQ(c.records[k].y, upper ? recs[k].m_doLowerY : recs[k].m_doUpperY);
    }
  }
}

TEST(TaperTrim, CutPointsLieOnTheTrimLineOrContinueTheEnd) {
  // Geometric check over oblique lines: a crossing within reach lies on the trim line; one
  // beyond reach continues the first segment by 0.2.
  const std::vector<XY> recs = {{1, 1}, {4, 5}, {10, 5}};
  // The trim line is x + y = qx and the first segment runs from (1, 1) to (4, 5), length 5. They
  // meet at (qx - 2) / 7 of that length: at the start itself for 2.0, then 0.75, about 1.43 and
  // about 3.57 outward for 0.95, 0.0 and -3.0.
  for (double qx : {2.0, 0.95, 0.0, -3.0}) {
    SCOPED_TRACE(qx);
    CNcTaperChain chain;
    FillRecords(chain, recs);
    const XY q{qx, 0}, v{1, -1};
    ASSERT_EQ(1, RunTrim(chain, TrimKind::StartLower, q, v));
    const CNcTrack4AxisNode first = *chain.m_trackNodes.GetHead();
    const XY p{first.m_doLowerX, first.m_doLowerY};
    const double onLine = LineDistance(p, q, XY{q.x + v.x, q.y + v.y});
    const double fromStart = std::hypot(p.x - 1, p.y - 1);
    // Where the point landed decides which rule it is held to: off the trim line, it has to be the
    // 0.2 continuation along the first segment.
    if (onLine > 1e-9) {
      EXPECT_NEAR(0.2, fromStart, 1e-9);
      EXPECT_NEAR(0.0, LineDistance(p, recs[0], recs[1]), 1e-9);
    } else {
      // 5.0 is the length of the first segment, so a crossing may not lie farther than that from
      // the old start.
      EXPECT_LT(fromStart, 5.0 + 1e-9);
    }
  }
}

TEST(TaperTrim, EmptyChainAndIntersectLinesParam) {
  CNcTaperChain chain;
  // With no records there is nothing to move, and the trims report 0.
  EXPECT_EQ(0, chain.TrimStartLower(CAcGePoint2d(0, 0), CAcGeVector2d(0, 1)));
  EXPECT_EQ(0, chain.TrimEndUpper(CAcGePoint2d(0, 0), CAcGeVector2d(0, 1)));

  // Starting values that differ from the expected ones, so the checks show that the call wrote
  // both outputs.
  CAcGePoint2d out(7, 7);
  double s = 9.0;
  // The lines cross at (5, 0), halfway along both point pairs, hence the 0.5.
  ASSERT_TRUE(IntersectLinesParam(CAcGePoint2d(5, -1), CAcGePoint2d(5, 1), CAcGePoint2d(0, 0), CAcGePoint2d(10, 0),
                                  out, s));
  EXPECT_NEAR(0.5, s, 1e-12);
  EXPECT_NEAR(5.0, out.x, 1e-12);
  EXPECT_NEAR(0.0, out.y, 1e-12);
  // Parallel lines, y = 1 and y = 0, give false, and s still holds the 0.5 of the call before.
  EXPECT_FALSE(IntersectLinesParam(CAcGePoint2d(0, 1), CAcGePoint2d(1, 1), CAcGePoint2d(0, 0), CAcGePoint2d(10, 0),
                                   out, s));
  EXPECT_DOUBLE_EQ(0.5, s);
}

TEST(TaperTrack, MakeTrack4AxisKeepsOrReversesAndEmptiesTheChain) {
  for (int keep : {0, 1}) {
    SCOPED_TRACE(keep);
    CNcTaperChain chain;
    FillRecords(chain, {{1, 0}, {2, 0}, {3, 0}});
    // The caller owns the returned track, so it goes straight into a unique_ptr.
    std::unique_ptr<CNcTrack4Axis> track(chain.MakeTrack4Axis(keep));
    ASSERT_TRUE(track);
    const std::vector<CNcTrack4AxisNode> recs = RecordsOf(track->m_nodes);
    ASSERT_EQ(3u, recs.size());
    // Keeping the order gives 1, 2, 3 and reversing gives 3, 2, 1.
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(keep ? k + 1 : 3 - k, recs[static_cast<size_t>(k)].m_doLowerX);
    EXPECT_TRUE(chain.m_trackNodes.IsEmpty());
    // The first call took the records out of the chain, so a second one has nothing to make a
    // track from and returns null.
    EXPECT_EQ(nullptr, chain.MakeTrack4Axis(keep));
  }
}

TEST(TaperTrack, MoveTrackNodesToAppendsAndLeavesASingleRecord) {
  CNcTrack4Axis track;
  // The track starts with a node of its own, so the count of three below shows that the two
  // records were appended and replaced nothing.
  track.AddNode(0, 0, 0, 0);
  CNcTaperChain two;
  FillRecords(two, {{1, 0}, {2, 0}});
  two.MoveTrackNodesTo(&track);
  EXPECT_TRUE(two.m_trackNodes.IsEmpty());
  ASSERT_EQ(3, track.GetNodeCount());
  EXPECT_DOUBLE_EQ(2.0, track.m_nodes.GetTail()->m_doUpperX);

  CNcTaperChain one;
  FillRecords(one, {{5, 0}});
  one.MoveTrackNodesTo(&track);
  // Neither a lone record nor a null track leads to a move: the chain keeps its record and the
  // track stays at three nodes.
  one.MoveTrackNodesTo(nullptr);
  EXPECT_EQ(1, static_cast<int>(one.m_trackNodes.GetCount()));
  EXPECT_EQ(3, track.GetNodeCount());
}

TEST(TaperTrack, BuildTrackNodesGivesTwoRecordsForACornerCutInTwo) {
  // FillChain gives the chain nodes held by pointer, which OwnedChain frees at the end of the
  // test.
  OwnedChain chain;
  FillChain(chain, {{0, 0}, {10, 0}, {10, 10}}, {{0, 1}, {11, 1}, {11, 11}});
  // These are pointers to the chain's own nodes, so the states and points set below are what
  // BuildTrackNodes reads.
  const std::vector<CAcGeTaperNode*> nodes = NodesOf(chain);
  for (CAcGeTaperNode* n : nodes) {
    // State 1 stands for a single cut point on that surface, here set to the node's own point, so
    // the expected records can be read off the input.
    n->m_nLowerState = n->m_nUpperState = 1;
    n->m_doLower1[0] = n->m_ptLower.x;
    n->m_doLower1[1] = n->m_ptLower.y;
    n->m_doUpper1[0] = n->m_ptUpper.x;
    n->m_doUpper1[1] = n->m_ptUpper.y;
  }
  // The corner node is cut in two below only.
  nodes[1]->m_nLowerState = 2;
  nodes[1]->m_doLower2[0] = 10.5;
  nodes[1]->m_doLower2[1] = 0.5;
  chain.BuildTrackNodes();
  const std::vector<CNcTrack4AxisNode> recs = RecordsOf(chain.m_trackNodes);
  // The end nodes give one record each and the corner gives two: 1 + 2 + 1.
  ASSERT_EQ(4u, recs.size());
  EXPECT_DOUBLE_EQ(10.0, recs[1].m_doLowerX);
  EXPECT_DOUBLE_EQ(10.5, recs[2].m_doLowerX);
  EXPECT_DOUBLE_EQ(0.5, recs[2].m_doLowerY);
  // The upper surface has one point at the corner, so both corner records repeat it while the
  // lower point moves from (10, 0) to (10.5, 0.5).
  EXPECT_DOUBLE_EQ(recs[1].m_doUpperX, recs[2].m_doUpperX);
  EXPECT_DOUBLE_EQ(recs[1].m_doUpperY, recs[2].m_doUpperY);
  EXPECT_DOUBLE_EQ(11.0, recs[3].m_doUpperY);

  // A chain of one node has no segment to follow and yields no records.
  OwnedChain single;
  FillChain(single, {{0, 0}}, {{0, 0}});
  single.BuildTrackNodes();
  EXPECT_TRUE(single.m_trackNodes.IsEmpty());
}

}  // namespace
