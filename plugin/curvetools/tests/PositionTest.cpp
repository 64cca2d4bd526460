// Chain positions: lengths, breaking at a length, cutting out and splitting by positions; every
// result checked for its pieces' points and lengths.
#include <gtest/gtest.h>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

// Three elements numbered 10000, 10100, 10200: line 10, quarter arc of radius 4, line 6.
class Positions : public ::testing::Test {
 protected:
  void SetUp() override {
    src.list.AddTail(CCurveHelper::NewLine2d({0, 0}, {10, 0}));
    src.list.AddTail(CCurveHelper::NewArc2d({10, 4}, 4.0, -kPi / 2, 0.0, true));
    src.list.AddTail(CCurveHelper::NewLine2d({14, 4}, {14, 10}));
    // The numbering has to come after the last AddTail, because the tests address the elements by
    // these ids.
    CCurveHelper::RenumberNodeIds(src.list);
    total = CCurveHelper::GetEntListLength(src.list);
  }
  // The point at a position of the (unchanged) reference chain.
  AcGePoint2d PointAt(int id, double t) {
    // A chain of its own is needed because the splits empty src and the breaks change it. The id
    // must name one of the three elements, as e is used straight away.
    ChainOwner ref;
    SetUpInto(ref.list);
    CGeEnt2d* e = nullptr;
    CCurveHelper::FindNodeById(e, id, ref.list);
    double x, y;
    e->GetPtAtParam(x, y, t);
    return AcGePoint2d(x, y);
  }
  // Must build the same chain as SetUp, since the expected points are taken from this one.
  void SetUpInto(CCurveHelper::EntList& l) {
    l.AddTail(CCurveHelper::NewLine2d({0, 0}, {10, 0}));
    l.AddTail(CCurveHelper::NewArc2d({10, 4}, 4.0, -kPi / 2, 0.0, true));
    l.AddTail(CCurveHelper::NewLine2d({14, 4}, {14, 10}));
    CCurveHelper::RenumberNodeIds(l);
  }
  ChainOwner src;
  double total = 0.0;
};

TEST_F(Positions, LengthsAndNumbers) {
  EXPECT_NEAR(total, 16.0 + 2 * kPi, 1e-9);
  EXPECT_EQ(src.list.GetTail()->m_nID, 10200);
  ChainOwner empty;
  EXPECT_EQ(CCurveHelper::GetEntListLength(empty.list), 0.0);
}

TEST_F(Positions, SplitAcrossElementsKeepsEveryPieceInPlace) {
  ChainOwner before, between, after;
  const AcGePoint2d a = PointAt(10000, 0.3), b = PointAt(10100, 0.5);
  // Position a is (3,0), 0.3 along the line, and b is the middle of the arc. This leaves 3 before,
  // 7 + pi between and pi + 6 after. Code 2 says that pieces remain on both sides.
  EXPECT_EQ(CCurveHelper::SplitByPos(src.list, 10000, 0.3, 10100, 0.5, before.list, between.list, after.list), 2);
  // The elements now belong to the three result lists, so src must no longer hold them or they
  // would be deleted twice.
  EXPECT_TRUE(src.list.IsEmpty());
  ASSERT_EQ(before.list.GetCount(), 1);
  ASSERT_EQ(between.list.GetCount(), 2);
  ASSERT_EQ(after.list.GetCount(), 2);
  EXPECT_LT(EndOf(before.list.GetTail()).distanceTo(a), 1e-9);
  EXPECT_LT(StartOf(between.list.GetHead()).distanceTo(a), 1e-9);
  EXPECT_LT(EndOf(between.list.GetTail()).distanceTo(b), 1e-9);
  EXPECT_LT(StartOf(after.list.GetHead()).distanceTo(b), 1e-9);
  EXPECT_NEAR(ChainLength(before.list), 3.0, 1e-9);
  EXPECT_NEAR(ChainLength(between.list), 7.0 + kPi, 1e-9);
  EXPECT_NEAR(ChainLength(before.list) + ChainLength(between.list) + ChainLength(after.list), total, 1e-9);
}

TEST_F(Positions, WholeChainAndEndForms) {
  ChainOwner before, between, after;
  // Id 10300 with t 0 is one step past the last element 10200 and stands for the end of the chain.
  // Code 4 says that nothing is left on either side.
  EXPECT_EQ(CCurveHelper::SplitByPos(src.list, 10000, 0.0, 10300, 0.0, before.list, between.list, after.list), 4);
  EXPECT_EQ(between.list.GetCount(), 3);
  EXPECT_TRUE(before.list.IsEmpty());
  EXPECT_TRUE(after.list.IsEmpty());
  EXPECT_TRUE(src.list.IsEmpty());
}

TEST_F(Positions, LowStartIdIsTakenAsTheFirstElement) {
  ChainOwner before, between, after;
  // Code 3 says that a piece remains before but none after, since 10200 at t 1 is the chain's end.
  // The start at t 0.5 of the first line leaves 5 before.
  EXPECT_EQ(CCurveHelper::SplitByPos(src.list, 0, 0.5, 10200, 1.0, before.list, between.list, after.list), 3);
  ASSERT_EQ(before.list.GetCount(), 1);
  EXPECT_NEAR(ChainLength(before.list), 5.0, 1e-9);
}

TEST_F(Positions, PositionBeyondTheChainLeavesItUntouched) {
  ChainOwner before, between, after, out;
  EXPECT_EQ(CCurveHelper::SplitByPos(src.list, 10000, 0.0, 10400, 0.0, before.list, between.list, after.list), 0);
  // The id one past the last is accepted with t 0 but not with t 0.5, which would lie beyond the
  // end.
  EXPECT_FALSE(CCurveHelper::GetPartByPos(src.list, 10000, 0.0, 10300, 0.5, out.list));
  EXPECT_EQ(src.list.GetCount(), 3);
  EXPECT_TRUE(before.list.IsEmpty() && between.list.IsEmpty() && after.list.IsEmpty() && out.list.IsEmpty());
  ChainOwner empty;
  EXPECT_EQ(CCurveHelper::SplitByPos(empty.list, 10000, 0, 10000, 1, before.list, between.list, after.list), 0);
}

TEST_F(Positions, SameElementThreePieces) {
  ChainOwner before, between, after;
  const AcGePoint2d a = PointAt(10100, 0.2), b = PointAt(10100, 0.7);
  // Both cuts fall in the arc: before gets the line and the first 0.2 of the arc, after gets the
  // last 0.3 and the other line, and the middle half has length pi.
  EXPECT_EQ(CCurveHelper::SplitByPos(src.list, 10100, 0.2, 10100, 0.7, before.list, between.list, after.list), 2);
  ASSERT_EQ(between.list.GetCount(), 1);
  EXPECT_LT(StartOf(between.list.GetHead()).distanceTo(a), 1e-9);
  EXPECT_LT(EndOf(between.list.GetHead()).distanceTo(b), 1e-9);
  EXPECT_NEAR(ChainLength(between.list), 0.5 * 2 * kPi, 1e-9);
  EXPECT_EQ(before.list.GetCount(), 2);
  EXPECT_EQ(after.list.GetCount(), 2);
}

TEST(PositionsSingle, OnlyElementCodes) {
  struct Case {
    double ta, tb;
    // The code depends on which sides keep a piece: 1 for after alone, 2 for both, 3 for before
    // alone and 4 for neither.
    int code;
  } cases[] = {{0.2, 0.7, 2}, {0.0, 0.7, 1}, {0.2, 1.0, 3}, {0.0, 1.0, 4}};
  for (const Case& k : cases) {
    ChainOwner src, before, between, after;
    src.list.AddTail(CCurveHelper::NewLine2d({0, 0}, {10, 0}));
    CCurveHelper::RenumberNodeIds(src.list);
    EXPECT_EQ(CCurveHelper::SplitByPos(src.list, 10000, k.ta, 10000, k.tb, before.list, between.list, after.list),
              k.code);
    EXPECT_NEAR(ChainLength(between.list), 10.0 * (k.tb - k.ta), 1e-9);
    EXPECT_NEAR(ChainLength(before.list) + ChainLength(between.list) + ChainLength(after.list), 10.0, 1e-9);
  }
}

TEST_F(Positions, PartBetweenPositions) {
  ChainOwner out;
  const AcGePoint2d a = PointAt(10000, 0.5), b = PointAt(10200, 0.5);
  // Half of the first line, the whole arc and half of the last line give 5 + 2*pi + 3. The parts
  // outside the positions are in neither list afterwards, so use this call when they are not
  // wanted.
  EXPECT_TRUE(CCurveHelper::GetPartByPos(src.list, 10000, 0.5, 10200, 0.5, out.list));
  EXPECT_TRUE(src.list.IsEmpty());
  ASSERT_EQ(out.list.GetCount(), 3);
  EXPECT_LT(StartOf(out.list.GetHead()).distanceTo(a), 1e-9);
  EXPECT_LT(EndOf(out.list.GetTail()).distanceTo(b), 1e-9);
  EXPECT_NEAR(ChainLength(out.list), 5.0 + 2 * kPi + 3.0, 1e-9);
}

TEST_F(Positions, PartOfOneElement) {
  ChainOwner out;
  const AcGePoint2d a = PointAt(10100, 0.25), b = PointAt(10100, 0.75);
  EXPECT_TRUE(CCurveHelper::GetPartByPos(src.list, 10100, 0.25, 10100, 0.75, out.list));
  ASSERT_EQ(out.list.GetCount(), 1);
  EXPECT_LT(StartOf(out.list.GetHead()).distanceTo(a), 1e-9);
  EXPECT_LT(EndOf(out.list.GetHead()).distanceTo(b), 1e-9);
  ChainOwner again, none;
  SetUpInto(again.list);
  // The part asked for is 0.0005 of the arc, about 0.003 long, and is too short to become an
  // element. The call still succeeds and empties the source, so true does not promise a non-empty
  // result.
  EXPECT_TRUE(CCurveHelper::GetPartByPos(again.list, 10100, 0.5, 10100, 0.5005, none.list));
  EXPECT_TRUE(none.list.IsEmpty());
  EXPECT_TRUE(again.list.IsEmpty());
}

TEST_F(Positions, BreakAtLengthFromEitherEnd) {
  // The line of 10 becomes pieces of 4 and 6, which makes four elements out of three.
  CCurveHelper::BreakEntListAtLength(src.list, 4.0, true);
  ASSERT_EQ(src.list.GetCount(), 4);
  EXPECT_NEAR(src.list.GetHead()->GetLength(), 4.0, 1e-9);
  EXPECT_LT(MaxJunctionGap(src.list), 1e-9);
  // From the end: 2 back from the chain's end lies in the last line.
  CCurveHelper::BreakEntListAtLength(src.list, 2.0, false);
  ASSERT_EQ(src.list.GetCount(), 5);
  EXPECT_NEAR(src.list.GetTail()->GetLength(), 2.0, 1e-9);
  EXPECT_LT(MaxJunctionGap(src.list), 1e-9);
  EXPECT_NEAR(ChainLength(src.list), total, 1e-9);
  // At a boundary, below the minimum or beyond the total: nothing.
  CCurveHelper::BreakEntListAtLength(src.list, 10.00005, true);
  CCurveHelper::BreakEntListAtLength(src.list, 0.00005, true);
  CCurveHelper::BreakEntListAtLength(src.list, total + 1, true);
  EXPECT_EQ(src.list.GetCount(), 5);
}

TEST_F(Positions, BreakInsideAnArc) {
  // The line takes up 10 of the length and the remaining pi is half of the arc, so the cut falls
  // at the arc's parameter 0.5.
  CCurveHelper::BreakEntListAtLength(src.list, 10.0 + kPi, true);
  ASSERT_EQ(src.list.GetCount(), 4);
  // FindIndex counts from 0, so index 1 is the first half of the arc, right after the line.
  CGeEnt2d* first = src.list.GetAt(src.list.FindIndex(1));
  EXPECT_NEAR(first->GetLength(), kPi, 1e-9);
  EXPECT_LT(EndOf(first).distanceTo(PointAt(10100, 0.5)), 1e-9);
  EXPECT_LT(MaxJunctionGap(src.list), 1e-9);
}

}  // namespace
