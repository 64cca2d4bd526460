// The taper node chain: wire inclination, compensated points per surface and loop removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "standalone/model/AcGeMath.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace {

struct Comp {
  int state;
  XY p1, p2 = {0, 0};
};

XY P1(const CAcGeTaperNode* n, bool upper) {
  return upper ? XY{n->m_doUpper1[0], n->m_doUpper1[1]} : XY{n->m_doLower1[0], n->m_doLower1[1]};
}
XY P2(const CAcGeTaperNode* n, bool upper) {
  return upper ? XY{n->m_doUpper2[0], n->m_doUpper2[1]} : XY{n->m_doLower2[0], n->m_doLower2[1]};
}
int State(const CAcGeTaperNode* n, bool upper) { return upper ? n->m_nUpperState : n->m_nLowerState; }

// Runs the compensation of a pass: geometry, then both surfaces' offsets.
void Compensate(CNcTaperChain& chain, double height, int side, double d) {
  chain.CalcNodeGeometry(height, side);
  chain.CalcLowerOffsets(side, d);
  chain.CalcUpperOffsets(side, d);
}

const double kS3 = std::sqrt(3.0);

TEST(TaperChain, CompensationCases) {
  const double d = 0.5;
  const double f = std::sqrt(101.0) / 10.0;  // 1 / sin(atan2(10, 1))
  struct Row {
    const char* what;
    std::vector<XY> lower, upper;  // upper empty: a vertical wire
    int side;
    std::vector<Comp> wantLower, wantUpper;  // wantUpper empty: as the lower
  } rows[] = {
      {"straight run, vertical wire",
       {{0, 0}, {5, 0}, {10, 0}}, {}, 1,
       {{1, {0, d}}, {1, {5, d}}, {1, {10, d}}}, {}},
      {"straight run, wire leaning across the run",
       {{0, 0}, {5, 0}, {10, 0}}, {{0, 1}, {5, 1}, {10, 1}}, 1,
       {{1, {0, d * f}}, {1, {5, d * f}}, {1, {10, d * f}}},
       {{1, {0, 1 + d * f}}, {1, {5, 1 + d * f}}, {1, {10, 1 + d * f}}}},
      {"90-degree outer corner: one point at the mitre",
       {{0, 0}, {10, 0}, {10, 10}}, {}, 2,
       {{1, {0, -d}}, {1, {10 + d, -d}}, {1, {10 + d, 10}}}, {}},
      {"90-degree inner corner: the crossing of the offset lines",
       {{0, 0}, {10, 0}, {10, 10}}, {}, 1,
       {{1, {0, d}}, {1, {10 - d, d}}, {1, {10 - d, 10}}}, {}},
      {"120-degree deflection: two points one offset beyond the corner",
       {{0, 0}, {10, 0}, {5, 5 * kS3}}, {}, 2,
       {{1, {0, -d}},
        {2, {10 + d, -d}, {10 + d * (kS3 / 2 + 0.5), d * (0.5 - kS3 / 2)}},
        {1, {5 + d * kS3 / 2, 5 * kS3 + d / 2}}},
       {}},
      {"coincident nodes share one point",
       {{0, 0}, {5, 0}, {5, 0}, {10, 0}}, {}, 1,
       {{1, {0, d}}, {1, {5, d}}, {1, {5, d}}, {1, {10, d}}}, {}},
  };
  for (const Row& r : rows) {
    OwnedChain chain;
    FillChain(chain, r.lower, r.upper.empty() ? r.lower : r.upper);
    ASSERT_EQ(chain.CalcNodeGeometry(10.0, r.side), 1) << r.what;
    EXPECT_EQ(chain.CalcLowerOffsets(r.side, d), 1) << r.what;
    EXPECT_EQ(chain.CalcUpperOffsets(r.side, d), 1) << r.what;
    const auto nodes = NodesOf(chain);
    for (bool upper : {false, true}) {
      const std::vector<Comp>& want = upper && !r.wantUpper.empty() ? r.wantUpper : r.wantLower;
      ASSERT_EQ(nodes.size(), want.size()) << r.what;
      for (size_t k = 0; k < nodes.size(); ++k) {
        const std::string at = std::string(r.what) + (upper ? " upper " : " lower ") + std::to_string(k);
        EXPECT_EQ(State(nodes[k], upper), want[k].state) << at;
        EXPECT_NEAR(P1(nodes[k], upper).x, want[k].p1.x, 1e-12) << at;
        EXPECT_NEAR(P1(nodes[k], upper).y, want[k].p1.y, 1e-12) << at;
        if (want[k].state == 2) {
          EXPECT_NEAR(P2(nodes[k], upper).x, want[k].p2.x, 1e-12) << at;
          EXPECT_NEAR(P2(nodes[k], upper).y, want[k].p2.y, 1e-12) << at;
        }
      }
    }
  }
}

TEST(TaperChain, VerticalWireHasFactorsOne) {
  OwnedChain chain;
  FillChain(chain, {{0, 0}, {3, 4}, {3, 9}}, {{0, 0}, {3.0005, 4}, {3, 9}});
  ASSERT_EQ(chain.CalcNodeGeometry(20.0, 2), 1);
  for (const CAcGeTaperNode* n : NodesOf(chain)) {
    EXPECT_EQ(n->m_doAngle, std::atan2(20.0, n->m_doHorzLength));
    for (double f : {n->m_doLowerFactorIn, n->m_doLowerFactorOut, n->m_doUpperFactorIn, n->m_doUpperFactorOut})
      EXPECT_TRUE(f == 0.0 || f == 1.0);
  }
  const auto nodes = NodesOf(chain);
  EXPECT_EQ(nodes[0]->m_doLowerFactorIn, 0.0);  // no segment before the first node
  EXPECT_EQ(nodes[1]->m_doLowerFactorIn, 1.0);
  EXPECT_EQ(nodes[1]->m_doLowerFactorOut, 1.0);
  EXPECT_EQ(nodes[2]->m_doUpperFactorOut, 0.0);  // nor after the last
  EXPECT_NEAR(nodes[0]->m_vLowerDirOut.x, 0.6, 1e-12);
  EXPECT_NEAR(nodes[0]->m_vLowerNormalOut.x, 0.8, 1e-12);  // right of the travel for side 2
  EXPECT_NEAR(nodes[0]->m_vLowerNormalOut.y, -0.6, 1e-12);
}

TEST(TaperChain, UnitSquareInwardLeftOutwardRight) {
  const double d = 0.1;
  const std::vector<XY> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  struct Row {
    int side;
    std::vector<XY> want;
  } rows[] = {
      // The first node takes the offset of its outgoing segment, the last of its incoming one.
      {1, {{0, d}, {1 - d, d}, {1 - d, 1 - d}, {d, 1 - d}, {d, 0}}},
      {2, {{0, -d}, {1 + d, -d}, {1 + d, 1 + d}, {-d, 1 + d}, {-d, 0}}},
  };
  for (const Row& r : rows) {
    OwnedChain chain;
    FillChain(chain, square, square);
    Compensate(chain, 10.0, r.side, d);
    const auto nodes = NodesOf(chain);
    for (size_t k = 0; k < nodes.size(); ++k) {
      EXPECT_NEAR(P1(nodes[k], false).x, r.want[k].x, 1e-12) << r.side << " " << k;
      EXPECT_NEAR(P1(nodes[k], false).y, r.want[k].y, 1e-12) << r.side << " " << k;
    }
    // The corners lie inside the square for side 1 and outside for side 2, square side 1 - 2d or 1 + 2d.
    const XY a = P1(nodes[1], false), c = P1(nodes[3], false);
    EXPECT_NEAR(std::fabs(a.x - c.x), r.side == 1 ? 1 - 2 * d : 1 + 2 * d, 1e-12);
  }
}

TEST(TaperChain, AwayFromCornersThePointLiesOffsetTimesFactorFromItsSegment) {
  // A 20 x 10 rectangle with a vertex in the middle of every side, under a 10-degree taper:
  // the middle vertices are straight runs whatever the wire's lean.
  const std::vector<XY> contour = {{0, 0}, {10, 0}, {20, 0}, {20, 5}, {20, 10}, {10, 10}, {0, 10}, {0, 5}, {0, 0}};
  auto lower = MakePiece(contour);
  OwnedPairs pairs;
  ASSERT_EQ(pairs.AddConstantTaperPairs(*lower, 10.0, 30.0), 1);
  for (int side : {1, 2}) {
    OwnedChain chain;
    chain.AddNodesFromPairs(pairs);
    ASSERT_EQ(chain.CalcNodeGeometry(30.0, side), 1);
    ASSERT_EQ(chain.CalcLowerOffsets(side, 0.25), 1);
    ASSERT_EQ(chain.CalcUpperOffsets(side, 0.25), 1);
    const auto nodes = NodesOf(chain);
    for (size_t k : {1u, 3u, 5u, 7u}) {
      const CAcGeTaperNode* n = nodes[k];
      for (bool upper : {false, true}) {
        const CAcGePoint2d& a = upper ? nodes[k - 1]->m_ptUpper : nodes[k - 1]->m_ptLower;
        const CAcGePoint2d& b = upper ? nodes[k + 1]->m_ptUpper : nodes[k + 1]->m_ptLower;
        const double f = upper ? n->m_doUpperFactorIn : n->m_doLowerFactorIn;
        EXPECT_GE(f, 1.0);
        EXPECT_NEAR(LineDistance(P1(n, upper), {a.x, a.y}, {b.x, b.y}), 0.25 * f, 1e-9) << side << " " << k;
        // On the compensation side: left of the travel for side 1.
        const double cross = (b.x - a.x) * (P1(n, upper).y - a.y) - (b.y - a.y) * (P1(n, upper).x - a.x);
        EXPECT_EQ(cross > 0, side == 1) << side << " " << k;
      }
    }
    // The wire leans outwards by tan(10 deg) * 30 across every side, so the factor is 1 / sin of
    // the inclination seen square to the side.
    EXPECT_NEAR(nodes[1]->m_doLowerFactorIn, 1.0 / std::sin(std::atan2(30.0, (side == 1 ? -1 : 1) * std::tan(10 * kAcGePi / 180) * 30.0)), 1e-12);
  }
}

TEST(TaperChain, CompensationWiderThanASlotNeverRunsBackwards) {
  // A notch 0.4 or 0.8 wide and 5 deep below a straight edge, cut from the inside (left of the
  // travel) with offset 0.5.
  for (double width : {0.4, 0.8}) {
    const std::vector<XY> contour = {{0, 0}, {10, 0}, {10, -5}, {10 + width, -5}, {10 + width, 0}, {20, 0}};
    OwnedChain chain;
    FillChain(chain, contour, contour);
    Compensate(chain, 10.0, 1, 0.5);
    auto backwards = [&](bool upper) {
      int count = 0;
      const auto nodes = NodesOf(chain);
      for (size_t k = 1; k < nodes.size(); ++k) {
        const XY from = State(nodes[k - 1], upper) == 2 ? P2(nodes[k - 1], upper) : P1(nodes[k - 1], upper);
        const XY to = P1(nodes[k], upper);
        const CAcGePoint2d& a = upper ? nodes[k - 1]->m_ptUpper : nodes[k - 1]->m_ptLower;
        const CAcGePoint2d& b = upper ? nodes[k]->m_ptUpper : nodes[k]->m_ptLower;
        if ((to.x - from.x) * (b.x - a.x) + (to.y - from.y) * (b.y - a.y) < -1e-9) ++count;
      }
      return count;
    };
    EXPECT_GT(backwards(false), 0) << width;  // the fixture gouges before the loops are removed
    EXPECT_EQ(chain.RemoveLowerLoops(), 1);
    EXPECT_EQ(chain.RemoveUpperLoops(), 1);
    EXPECT_EQ(backwards(false), 0) << width;
    EXPECT_EQ(backwards(true), 0) << width;
  }
  CNcTaperChain empty;
  EXPECT_EQ(empty.RemoveLowerLoops(), 0);
  EXPECT_EQ(empty.RemoveUpperLoops(), 0);
}

TEST(TaperChain, LoopRemovalHaltsOrPullsBackEarlierPoints) {
  auto set = [](CAcGeTaperNode* n, int state, XY p1, XY p2) {
    n->m_nLowerState = state;
    n->m_doLower1[0] = p1.x, n->m_doLower1[1] = p1.y;
    n->m_doLower2[0] = p2.x, n->m_doLower2[1] = p2.y;
  };
  // B's point lies behind A's but A's point is outside B's offset circle: B halts at A's point.
  {
    OwnedChain chain;
    FillChain(chain, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}});
    auto n = NodesOf(chain);
    set(n[0], 1, {5, 1}, {0, 0});
    set(n[1], 1, {1, 0.5}, {0, 0});
    chain.RemoveLowerLoops();
    EXPECT_EQ(P1(n[1], false).x, 5.0);
    EXPECT_EQ(P2(n[1], false).y, 1.0);
    EXPECT_EQ(n[1]->m_nLowerState, 1);
  }
  // Earlier points inside B's offset circle move to B's point, both points of a split corner
  // included, back to the first point outside it.
  {
    OwnedChain chain;
    FillChain(chain, {{0, 0}, {4, 0}, {5, 0}, {6, 0}}, {{0, 0}, {4, 0}, {5, 0}, {6, 0}});
    auto n = NodesOf(chain);
    set(n[0], 1, {0, 1}, {0, 0});
    set(n[1], 2, {4, 1}, {6.5, 1});
    set(n[2], 1, {6.6, 1}, {0, 0});
    set(n[3], 1, {5.9, 1.2}, {0, 0});  // 1.204 from its contour point; 6.5 and 6.6 lie closer
    chain.RemoveLowerLoops();
    EXPECT_EQ(P1(n[2], false).x, 5.9);
    EXPECT_EQ(P2(n[1], false).x, 5.9);
    EXPECT_EQ(P1(n[1], false).x, 4.0);  // 2.2 away: outside
    EXPECT_EQ(P1(n[0], false).x, 0.0);
  }
}

TEST(TaperChain, AFacesLastSegmentsOfNoLengthStandAtTheOffsetOfTheSegmentBefore) {
  // The upper face's corner merged over the chain's last nodes (its segments of no length) while
  // the lower face goes on: those nodes stand at the end of the upper face's last segment with a
  // length, at its offset, for the trim to carry on to the corner; not back at its start.
  const double d = 0.1;
  OwnedChain chain;
  FillChain(chain, {{0, 0}, {10, 0}, {10.5, 0}, {11, 0}}, {{0, 1}, {10, 1}, {10, 1}, {10, 1}});
  ASSERT_EQ(chain.CalcNodeGeometry(10.0, kNcSideLeft), 1);
  chain.CalcUpperOffsets(kNcSideLeft, d);
  const auto n = NodesOf(chain);
  const double offset = d * n[0]->m_doUpperFactorOut;
  ASSERT_GT(offset, d);
  for (size_t k = 1; k < n.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(n[k]->m_nUpperState, 1);
    EXPECT_NEAR(P1(n[k], true).x, 10.0, 1e-9);
    EXPECT_NEAR(P1(n[k], true).y, 1.0 + offset, 1e-9);
  }
}

TEST(TaperChain, DegenerateChains) {
  // Empty chain and a wire lying flat (height 0).
  CNcTaperChain empty;
  EXPECT_EQ(empty.CalcNodeGeometry(10.0, 1), 0);
  {
    OwnedChain flat;
    FillChain(flat, {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}});
    EXPECT_EQ(flat.CalcNodeGeometry(0.0, 1), 0);
    OwnedChain tiny;
    FillChain(tiny, {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}});
    EXPECT_EQ(tiny.CalcNodeGeometry(0.002, 1), 0);
  }
  // Every segment of zero length, or one node: no node gets a point from the walk; the contour
  // points serve.
  for (const std::vector<XY>& pts : {std::vector<XY>{{3, 4}, {3, 4}, {3, 4}}, std::vector<XY>{{3, 4}}}) {
    OwnedChain chain;
    FillChain(chain, pts, {{5, 6}, {5, 6}, {5, 6}});
    chain.CalcNodeGeometry(10.0, 1);
    EXPECT_EQ(chain.CalcLowerOffsets(1, 0.5), 0);
    EXPECT_EQ(chain.CalcUpperOffsets(1, 0.5), 0);
    for (const CAcGeTaperNode* n : NodesOf(chain)) {
      EXPECT_EQ(n->m_nLowerState, 1);
      EXPECT_EQ(P1(n, false).x, 3.0);
      EXPECT_EQ(P1(n, false).y, 4.0);
      EXPECT_EQ(P1(n, true).x, 5.0);
    }
  }
  // Zero-length segments at both ends: the runs take the neighbouring point.
  OwnedChain ends;
  FillChain(ends, {{0, 0}, {0, 0}, {10, 0}, {10, 0}}, {{0, 0}, {0, 0}, {10, 0}, {10, 0}});
  Compensate(ends, 10.0, 1, 0.5);
  for (const CAcGeTaperNode* n : NodesOf(ends)) {
    EXPECT_EQ(n->m_nLowerState, 1);
    EXPECT_EQ(P1(n, false).y, 0.5);
  }
}

TEST(TaperChain, CopiesPairsAndContourOffsets) {
  OwnedPairs pairs;
  pairs.AddTail(new tagNcTaperPointPair{1, 2, 3, 4});
  pairs.AddTail(new tagNcTaperPointPair{5, 6, 7, 8});
  OwnedChain chain;
  chain.AddNodesFromPairs(pairs);
  EXPECT_EQ(pairs.GetCount(), 2);  // the pairs are not consumed
  const auto nodes = NodesOf(chain);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[1]->m_ptUpper.x, 5.0);
  EXPECT_EQ(nodes[1]->m_ptLower.y, 8.0);
  EXPECT_EQ(nodes[1]->m_doAngle, kAcGePi / 2.0);
  CNcTaperChain::UseContourAsOffsets(chain);
  EXPECT_EQ(nodes[0]->m_nUpperState, 1);
  EXPECT_EQ(P1(nodes[0], true).y, 2.0);
  EXPECT_EQ(P1(nodes[0], false).x, 3.0);
  OwnedChain copy;
  copy.AppendCopies(chain);
  copy.AppendCopies(chain);
  const auto copies = NodesOf(copy);
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_NE(copies[0], nodes[0]);
  EXPECT_EQ(copies[2]->m_ptUpper.x, 1.0);
  EXPECT_EQ(copies[3]->m_doLower1[1], 8.0);
}

TEST(TaperChain, CornerAngleAndCrossings) {
  struct Angle {
    int side;
    CAcGeVector2d from, to;
    double want;
  } angles[] = {
      {1, {1, 0}, {0, 1}, kAcGePi / 2},      {2, {1, 0}, {0, 1}, 3 * kAcGePi / 2},
      {1, {-1, 0}, {0, 1}, 3 * kAcGePi / 2}, {1, {1, 0}, {-1, 0}, kAcGePi},
      {1, {0, 1}, {0, 1}, 0.0},
  };
  for (const Angle& a : angles) EXPECT_NEAR(CalcCornerAngle(a.side, a.from, a.to), a.want, 1e-12) << a.side;
  CAcGePoint2d out(9, 9);
  EXPECT_FALSE(IntersectLines({0, 0}, {1, 0}, {0, 1}, {2, 1}, out));
  EXPECT_EQ(out.x, 9.0);
  ASSERT_TRUE(IntersectLines({0, 0}, {1, 1}, {4, 0}, {4, 1}, out));
  EXPECT_NEAR(out.x, 4.0, 1e-12);
  EXPECT_NEAR(out.y, 4.0, 1e-12);
  // The crossing must lie on the second segment, with a bound of 1.000001.
  struct Seg {
    double qEndY;
    bool on;
  } segs[] = {{1.0, false}, {4.0, true}, {8.0, true}, {4.0 / 1.0000005, true}, {4.0 / 1.00001, false}, {-1.0, false}};
  for (const Seg& s : segs) {
    CAcGePoint2d x(9, 9);
    EXPECT_EQ(IntersectSegments({0, 0}, {1, 1}, {4, 0}, {4, s.qEndY}, x), s.on) << s.qEndY;
    EXPECT_NEAR(x.y, 4.0, 1e-9) << s.qEndY;  // written in any case
  }
}

TEST(TaperChain, ReversedOrShortenedTaperSegmentsMergeOntoTheCorner) {
  // An inward taper of 1 at a left turn: the corner moves to (-1, 1) along its bisector, past the
  // offsets of the points 0.5 from the corner on either side.
  struct Row {
    const char* what;
    std::vector<XY> lower;
    double shortest;
    int merged;
    std::vector<XY> wantUpper;
  } rows[] = {
      {"point after the corner", {{-5, 0}, {0, 0}, {0, 0.5}, {0, 5}}, 0.0, 1, {{-5, 1}, {-1, 1}, {-1, 1}, {-1, 5}}},
      {"point before the corner", {{-5, 0}, {-0.5, 0}, {0, 0}, {0, 5}}, 0.0, 1, {{-5, 1}, {-1, 1}, {-1, 1}, {-1, 5}}},
      {"segment shortened below the compensation",
       {{-5, 0}, {0, 0}, {0, 1.05}, {0, 5}}, 0.1, 1, {{-5, 1}, {-1, 1}, {-1, 1}, {-1, 5}}},
      {"long enough to stay", {{-5, 0}, {0, 0}, {0, 1.05}, {0, 5}}, 0.0, 0, {{-5, 1}, {-1, 1}, {-1, 1.05}, {-1, 5}}},
      // A slot 2.5 wide and 5 deep narrowed to 0.5 at its floor: merged, its walls would meet in
      // a hairpin.
      {"a slot's floor shortened between walls that turn back",
       {{-5, 0}, {0, 0}, {0, -5}, {2.5, -5}, {2.5, 0}, {7.5, 0}}, 0.6, 0,
       {{-5, 1}, {1, 1}, {1, -4}, {1.5, -4}, {1.5, 1}, {7.5, 1}}},
      // A 60 degree notch 0.5 wide: its mouth's corners move past each other to x -+0.327 on the
      // line y 1 and its bottom up to (0, 1.567), a swallowtail standing out of that line. The
      // edge runs on straight over the notch.
      {"a notch that closes", {{-5, 0}, {-0.25, 0}, {0, -0.4330127018922193}, {0.25, 0}, {5, 0}}, 0.0, 1,
       {{-5, 1}, {0, 1}, {0, 1}, {0, 1}, {5, 1}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto lower = MakePiece(r.lower);
    OwnedPairs pairs;
    // 45 degrees over a height of 1, on the left: an offset of 1 inside the turn.
    ASSERT_EQ(pairs.AddConstantTaperPairs(*lower, -45.0, 1.0), 1);
    OwnedChain chain;
    chain.AddNodesFromPairs(pairs);
    EXPECT_EQ(chain.MergeReversedSegments(true, r.shortest), r.merged);
    const auto nodes = NodesOf(chain);
    ASSERT_EQ(nodes.size(), r.wantUpper.size());
    for (size_t k = 0; k < nodes.size(); ++k) {
      EXPECT_NEAR(nodes[k]->m_ptUpper.x, r.wantUpper[k].x, 1e-12) << k;
      EXPECT_NEAR(nodes[k]->m_ptUpper.y, r.wantUpper[k].y, 1e-12) << k;
      EXPECT_EQ(nodes[k]->m_ptLower.x, r.lower[k].x) << k;  // the contour stays
      EXPECT_EQ(nodes[k]->m_ptLower.y, r.lower[k].y) << k;
    }
    // The upper face now never runs against the lower one.
    for (size_t k = 1; k < nodes.size(); ++k) {
      const CAcGeVector2d dl = nodes[k]->m_ptLower - nodes[k - 1]->m_ptLower, du = nodes[k]->m_ptUpper - nodes[k - 1]->m_ptUpper;
      EXPECT_GE(dl.x * du.x + dl.y * du.y, 0.0) << k;
    }
  }
}

TEST(TaperChain, ChordsOfACurveTheTaperShrankStay) {
  // A line along y = 0 runs onto an arc of radius 3 about (0, 3) in chords a tenth of a radian
  // apart (0.3 long) and off it along its tangent; moved 1 towards the arc's centre, the chords
  // are 0.2 long, shorter than the 0.25 below which a shortened segment merges. Merged, every
  // other chord would go and those left would stand 10 micrometres off the moved arc; they turn
  // by a chord's turn at both ends and stay where the taper put them.
  std::vector<XY> lower{{-5, 0}};
  for (int k = 0; k <= 8; ++k) lower.push_back({3 * std::sin(0.1 * k), 3 - 3 * std::cos(0.1 * k)});
  lower.push_back({lower.back().x + 5 * std::cos(0.8), lower.back().y + 5 * std::sin(0.8)});
  auto piece = MakePiece(lower);
  OwnedPairs pairs;
  ASSERT_EQ(pairs.AddConstantTaperPairs(*piece, -45.0, 1.0), 1);
  const std::vector<tagNcTaperPointPair> taper = PairsOf(pairs);
  OwnedChain chain;
  chain.AddNodesFromPairs(pairs);
  EXPECT_EQ(chain.MergeReversedSegments(true, 0.25), 0);
  const auto nodes = NodesOf(chain);
  ASSERT_EQ(nodes.size(), taper.size());
  for (size_t k = 0; k < nodes.size(); ++k) {
    EXPECT_EQ(nodes[k]->m_ptUpper.x, taper[k].m_doUpperX) << k;
    EXPECT_EQ(nodes[k]->m_ptUpper.y, taper[k].m_doUpperY) << k;
  }
}

TEST(TaperChain, ACurvesShortChordBesideACornerKeepsTheCornerWhereTheMembersMeet) {
  // A line along y = -3 runs to (4, -3) and turns left onto the circle of radius 5 about the
  // origin. A taper of 1 to the left moves the corner in along the circle to where the line
  // y = -2 meets the circle of 4, (sqrt 12, -2): the contour has a point there (where the moved
  // corner lands) and one a twentieth of a radian on, whose chord on the face is 0.2 long, shorter
  // than the compensation below which a shortened segment merges. The wire goes inside the
  // corner. Going out of the corner the chord goes into it (merged onto the circle's point, the
  // corner would leave the moved line and cut across the part's corner); coming into the corner
  // (the same corner mirrored and walked the other way) the chord stays, its end the circle's
  // point under the wire's corner, and the corner stands on both moved members.
  const double a0 = std::atan2(-3.0, 4.0), land = std::asin(-0.5);
  std::vector<XY> out{{0, -3}, {4, -3}};
  for (double a : {a0 + 0.03, a0 + 0.06, a0 + 0.09, land, land + 0.05, land + 0.15, land + 0.25, land + 0.35})
    out.push_back({5 * std::cos(a), 5 * std::sin(a)});
  std::vector<XY> into;
  for (auto it = out.rbegin(); it != out.rend(); ++it) into.push_back({-it->x, it->y});
  struct Row {
    const char* what;
    std::vector<XY> lower;
    size_t corner;     // the corner's node
    size_t chordEnd;   // the node at the short chord's other end
    bool chordStays;
  } rows[] = {
      {"the curve's first chord out of the corner", out, 1, 6, false},
      {"the curve's last chord into the corner", into, into.size() - 2, into.size() - 7, true},
  };
  const double cornerX = std::sqrt(12.0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto lower = MakePiece(r.lower);
    OwnedPairs pairs;
    // 45 degrees over a height of 1, on the left: a move of 1 into the circle.
    ASSERT_EQ(pairs.AddConstantTaperPairs(*lower, -45.0, 1.0), 1);
    const std::vector<tagNcTaperPointPair> taper = PairsOf(pairs);
    OwnedChain chain;
    chain.AddNodesFromPairs(pairs);
    // The wire on the left, inside the corner, compensated by 0.25.
    EXPECT_GE(chain.MergeReversedSegments(true, 0.25, kNcSideLeft, 0.25), 1);
    const auto nodes = NodesOf(chain);
    ASSERT_EQ(nodes.size(), r.lower.size());
    const CAcGePoint2d c = nodes[r.corner]->m_ptUpper;
    EXPECT_NEAR(std::fabs(c.x), cornerX, 0.001);
    EXPECT_NEAR(c.y, -2.0, 1e-9);
    const CAcGePoint2d e = nodes[r.chordEnd]->m_ptUpper;
    if (r.chordStays) {
      EXPECT_EQ(e.x, taper[r.chordEnd].m_doUpperX);
      EXPECT_EQ(e.y, taper[r.chordEnd].m_doUpperY);
    } else {
      EXPECT_EQ(e.x, c.x);
      EXPECT_EQ(e.y, c.y);
    }
  }
}

TEST(TaperChain, ACornerMovedOntoACurveMeetsTheMovedCurve) {
  // A line runs into a circle of radius 10 about the origin at (10, 0) and turns right onto it,
  // the circle in chords of 1 degree up to 60 degrees. A taper of 0.5 to the right moves the line
  // over the first chords: the corner belongs where the moved line meets the circle of 10.5, not
  // where it meets the first chord's moved line. Where the circle bends round the part (the wire
  // on the right, inside the corner), the wire between the corner's points at both faces would
  // stand inside the circle half way up by the sag of its twist along it: the corner's wire leans
  // on along the moved line past the crossing instead, by four times that sag over the slope of
  // the line to the circle, so that it keeps off the part at every height, and both faces keep
  // their contours.
  const double R = 10, L = 0.5, deg = kAcGePi / 180;
  std::vector<XY> lower{{15, -1}};
  for (int a = 0; a <= 60; ++a) lower.push_back({R * std::cos(a * deg), R * std::sin(a * deg)});
  // The moved line and where it meets the moved circle, nearest the corner.
  const double ux = -5 / std::sqrt(26.0), uy = 1 / std::sqrt(26.0);
  const double px = 15 + L * uy, py = -1 - L * ux;
  const double half = px * ux + py * uy, disc = half * half - (px * px + py * py - (R + L) * (R + L));
  ASSERT_GT(disc, 0);
  const double t = -half - std::sqrt(disc), t2 = -half + std::sqrt(disc);
  const double tc = std::fabs(t) < std::fabs(t2) ? t : t2;
  const XY exact{px + tc * ux, py + tc * uy};
  ASSERT_GT(exact.y, 0.2);  // past the first two chords
  // The twist of the corner's wire along the circle, the sag of a chord that long, and how far the
  // wire leans on along the line to stand off the circle by four times the sag it has half way up
  // (its ends on the circles of R and R + L), at the upper face.
  const double angle = std::atan2(exact.y, exact.x);
  const double twist = (R + L) * angle, sag = twist * twist / (8 * (R + L));
  const double slope = std::fabs(ux * exact.x + uy * exact.y) / (R + L);
  const double lean = 4 * (R + L / 2) * angle * angle / 8 / slope;
  const double chordSag = (R + L) * (1 - std::cos(0.5 * deg));
  // How far the wire at the share s of the height keeps off the part: the circle of R + L s and
  // the line moved by L s (negative inside).
  auto clearance = [&](const CAcGePoint2d& lo, const CAcGePoint2d& up, double s) {
    const double x = lo.x + s * (up.x - lo.x), y = lo.y + s * (up.y - lo.y);
    const double offLine = (x - 15) * uy - (y + 1) * ux - L * s;
    return std::min(offLine, std::hypot(x, y) - (R + L * s));
  };
  struct Row {
    const char* what;
    int wireSide;
    bool leans;
  } rows[] = {
      {"no wire side", 0, false},
      {"the part on the other side of the curve", 1, false},
      {"the curve bends round the part", 2, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto piece = MakePiece(lower);
    OwnedPairs pairs;
    ASSERT_EQ(pairs.AddConstantTaperPairs(*piece, 45.0, L), 1);
    OwnedChain chain;
    chain.AddNodesFromPairs(pairs);
    EXPECT_GE(chain.MergeReversedSegments(true, 0.0, r.wireSide), 1);
    const auto nodes = NodesOf(chain);
    ASSERT_EQ(nodes.size(), lower.size());
    // The node after the corner stands at the crossing: on the moved line, and on the moved
    // circle give or take a chord's sag.
    const CAcGePoint2d X = nodes[2]->m_ptUpper, C = nodes[1]->m_ptUpper;
    EXPECT_NEAR((X.x - px) * uy - (X.y - py) * ux, 0.0, 1e-9);
    EXPECT_NEAR(std::hypot(X.x, X.y) - (R + L), 0.0, chordSag);
    // The corner's own point: on the moved line, at the crossing or back from it by the lean.
    EXPECT_NEAR((C.x - px) * uy - (C.y - py) * ux, 0.0, 1e-9);
    // (The chain tells the sag from its chords, to within a tenth or so.)
    EXPECT_NEAR((X.x - C.x) * ux + (X.y - C.y) * uy, r.leans ? lean : 0.0, r.leans ? 0.15 * lean : 1e-9);
    if (r.leans) {
      // The corner's wire keeps off the part all the way up, as the one to the crossing does not.
      double nearest = 1e300, nearestToCrossing = 1e300;
      for (int k = 0; k <= 64; ++k) {
        nearest = std::min(nearest, clearance(nodes[1]->m_ptLower, C, k / 64.0));
        nearestToCrossing = std::min(nearestToCrossing, clearance(nodes[1]->m_ptLower, X, k / 64.0));
      }
      EXPECT_GE(nearest, -chordSag);
      EXPECT_LT(nearestToCrossing, -sag / 2);
    }
    // The upper face never runs against the lower one.
    for (size_t k = 1; k < nodes.size(); ++k) {
      const CAcGeVector2d dl = nodes[k]->m_ptLower - nodes[k - 1]->m_ptLower, du = nodes[k]->m_ptUpper - nodes[k - 1]->m_ptUpper;
      EXPECT_GE(dl.x * du.x + dl.y * du.y, 0.0) << k;
    }
  }
  // The sag is larger than a chord's, so that the rows tell the lean apart.
  EXPECT_GT(sag / 2, 2 * chordSag);
}

TEST(TaperChain, ACornerTheWireGoesRoundOutsideStandsOffByTheRestOfTheAllowance) {
  // A line runs out to a circle of radius 10 about the origin at (10, 0) and turns left onto it,
  // the circle in chords of 1 degree up to 60 degrees, the part on the left (inside the circle).
  // A taper of 2 to the left moves the corner in along the circle; the wire on the right goes
  // round the corner outside, where its corner, the crossing of both offsets, stands off the
  // part's corner by the compensation over the cosine of half the turn: of the half sag of the
  // twist the corner stands off only what that excess leaves.
  const double R = 10, L = 2, deg = kAcGePi / 180;
  std::vector<XY> lower{{5, -5}};
  for (int a = 0; a <= 60; ++a) lower.push_back({R * std::cos(a * deg), R * std::sin(a * deg)});
  // The line moved left by L and where it meets the circle of R - L, nearest the corner.
  const double ux = 1 / std::sqrt(2.0), uy = 1 / std::sqrt(2.0);
  const double px = 10 - L * uy, py = L * ux;
  const double half = px * ux + py * uy, disc = half * half - (px * px + py * py - (R - L) * (R - L));
  ASSERT_GT(disc, 0);
  const double t = -half - std::sqrt(disc), t2 = -half + std::sqrt(disc);
  const double tc = std::fabs(t) < std::fabs(t2) ? t : t2;
  const XY exact{px + tc * ux, py + tc * uy};
  ASSERT_GT(exact.y, 0.4);  // past the first chords
  // The twist from the corner (10, 0) along the moved circle there, the sag of a chord that long
  // on it, and the turn from the line onto the circle.
  const double theta = std::atan2(exact.y, exact.x);
  const double twist = std::fabs(-(exact.x - 10) * std::sin(theta) + exact.y * std::cos(theta));
  const double sag = twist * twist / (8 * (R - L));
  const double turn = std::acos(-ux * std::sin(theta) + uy * std::cos(theta));
  const double chordSag = (R - L) * (1 - std::cos(0.5 * deg));
  auto excess = [&](double comp) { return comp * (1 / std::cos(turn / 2) - 1); };
  struct Row {
    const char* what;
    double comp;
    double standOff;  // from the moved circle
  } rows[] = {
      {"no compensation", 0.0, sag / 2},
      {"a compensation that takes up part of it", 0.025, sag / 2 - excess(0.025)},
      {"a compensation that takes up all of it", 0.1, 0.0},
  };
  ASSERT_GT(excess(0.1), sag / 2);
  std::vector<double> standOffs;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto piece = MakePiece(lower);
    OwnedPairs pairs;
    ASSERT_EQ(pairs.AddConstantTaperPairs(*piece, -45.0, L), 1);
    OwnedChain chain;
    chain.AddNodesFromPairs(pairs);
    EXPECT_GE(chain.MergeReversedSegments(true, 0.0, 2, r.comp), 1);
    const auto nodes = NodesOf(chain);
    ASSERT_EQ(nodes.size(), lower.size());
    const CAcGePoint2d X = nodes[1]->m_ptUpper;
    // On the moved line, and off the moved circle by the stand-off, give or take the sag of a
    // chord and the chords' mitre.
    EXPECT_NEAR((X.x - px) * uy - (X.y - py) * ux, 0.0, 1e-9);
    EXPECT_NEAR(std::hypot(X.x, X.y) - (R - L), r.standOff, 2 * chordSag);
    standOffs.push_back(std::hypot(X.x, X.y) - (R - L));
  }
  // The same chord under the corner in the first two rows: they stand apart by the excess.
  ASSERT_EQ(standOffs.size(), 3u);
  EXPECT_NEAR(standOffs[0] - standOffs[1], excess(0.025), 0.05 * chordSag);
  // The rows stand apart by more than a chord's sag.
  EXPECT_GT(excess(0.025), 2 * chordSag);
  EXPECT_GT(sag / 2 - excess(0.025), 2 * chordSag);
}

TEST(TaperChain, MergingKeepsAClosedChainClosed) {
  // A closed square entered 0.5 after a corner: the start's offset runs back from that corner.
  auto lower = MakePiece({{0, 0.5}, {0, 10}, {-10, 10}, {-10, 0}, {0, 0}, {0, 0.5}});
  OwnedPairs pairs;
  ASSERT_EQ(pairs.AddConstantTaperPairs(*lower, -45.0, 1.0), 1);
  OwnedChain chain;
  chain.AddNodesFromPairs(pairs);
  EXPECT_GE(chain.MergeReversedSegments(true, 0.0), 1);
  const auto nodes = NodesOf(chain);
  EXPECT_EQ(nodes.front()->m_ptUpper.x, nodes.back()->m_ptUpper.x);
  EXPECT_EQ(nodes.front()->m_ptUpper.y, nodes.back()->m_ptUpper.y);
  EXPECT_NEAR(nodes.back()->m_ptUpper.x, -1, 1e-12);  // the corner (0, 0) moved in to (-1, 1)
  EXPECT_NEAR(nodes.back()->m_ptUpper.y, 1, 1e-12);
}

TEST(TaperChain, AnInnerCornerTakesTheCrossingOfItsOffsetLinesHoweverFar) {
  // Compensated inside the turn, the corner's point is the crossing of both offset lines, even
  // where that lies beyond a short segment at the corner: nearer to the corner it would lie
  // closer than the compensation to one of the two segments.
  const double d = 0.1;
  const double s15 = std::sin(kAcGePi / 12), c15 = std::cos(kAcGePi / 12);
  struct Row {
    const char* what;
    std::vector<XY> lower;
    double far;  // the crossing's distance from the corner
  } rows[] = {
      {"hairpin with a short leg", {{-10, 0}, {0, 0}, {-0.1, 0.002}, {-0.1, 5}}, 10.0},
      {"hairpin with long legs", {{-10, 0}, {0, 0}, {-10, 2}}, 1.015},
      // A notch of 30 degrees with legs of 0.3 entered from its mouth: the crossing lies
      // d / sin(15 degrees) = 0.386 from the tip, beyond the legs.
      {"30-degree notch with legs of 0.3", {{-5 * s15, 5 * c15}, {0, 0}, {0.3 * s15, 0.3 * c15}}, d / s15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    OwnedChain chain;
    FillChain(chain, r.lower, r.lower);
    ASSERT_EQ(chain.CalcNodeGeometry(10.0, 1), 1);
    ASSERT_EQ(chain.CalcLowerOffsets(1, d), 1);
    const XY p = P1(NodesOf(chain)[1], false);
    EXPECT_NEAR(std::hypot(p.x, p.y), r.far, 0.01 * r.far);
    // On both offset lines, and at least the compensation from both segments.
    EXPECT_NEAR(LineDistance(p, r.lower[0], r.lower[1]), d, 1e-9);
    EXPECT_NEAR(LineDistance(p, r.lower[1], r.lower[2]), d, 1e-9);
    for (size_t k = 1; k < r.lower.size(); ++k) {
      const XY a = r.lower[k - 1], b = r.lower[k];
      const double t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
                                      ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)),
                                  0.0, 1.0);
      EXPECT_GE(std::hypot(p.x - a.x - t * (b.x - a.x), p.y - a.y - t * (b.y - a.y)), d - 1e-9) << k;
    }
  }
}

}  // namespace
