// Chain positions on a standard list: the break and the one-position split give the pieces the
// element-chain operations give, on one table of chains; the search at a length finds the
// element holding that point.
#include <gtest/gtest.h>

#include <functional>

#include "plugin/curvetools/tests/CurveTestUtil.h"

using namespace curvetest;

namespace {

using H = CCurveHelper;

// The chains of the table, numbered from 10000.
const std::vector<std::function<void(H::EntList&)>>& Chains() {
  // The table holds builders rather than elements, so each call makes new elements and two lists
  // can hold equal chains without sharing a pointer.
  static const std::vector<std::function<void(H::EntList&)>> chains = {
      [](H::EntList& l) {  // line 10, quarter arc of radius 4, line 6
        l.AddTail(H::NewLine2d({0, 0}, {10, 0}));
        // The arc about (10,4) runs from angle -pi/2 to 0, that is from (10,0) to (14,4), and so
        // meets both lines. Its length is 2*pi.
        l.AddTail(H::NewArc2d({10, 4}, 4.0, -kPi / 2, 0.0, true));
        l.AddTail(H::NewLine2d({14, 4}, {14, 10}));
      },
      [](H::EntList& l) {  // a clockwise arc alone
        l.AddTail(H::NewArc2d({0, 0}, 3.0, 0.0, 1.5 * kPi, false));
      },
      [](H::EntList& l) { Polygon(l, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true); },
  };
  return chains;
}

void MakeChain(int k, H::EntList& list) {
  Chains()[k](list);
  H::RenumberNodeIds(list);
}
void MakeChain(int k, H::EntStdList& list) {
  // The elements are built and numbered in a pointer list, then their pointers are copied across.
  // The local list does not delete them, so the standard list becomes their owner.
  H::EntList chain;
  MakeChain(k, chain);
  for (POSITION pos = chain.GetHeadPosition(); pos;) list.push_back(chain.GetNext(pos));
}

// Deletes whatever the list holds at the end of the scope. An element may therefore be in one
// owner at a time, which is why a split has to empty its source.
struct StdOwner {
  H::EntStdList list;
  ~StdOwner() {
    for (CGeEnt2d* e : list) delete e;
  }
};

// The same pieces in the same order: ids, ends and lengths.
void ExpectSamePieces(const H::EntList& a, const H::EntStdList& b) {
  // The counts must agree first, since the loop steps through a by the length of b. A failed
  // ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(static_cast<size_t>(a.GetCount()), b.size());
  POSITION pos = a.GetHeadPosition();
  for (CGeEnt2d* y : b) {
    CGeEnt2d* x = a.GetNext(pos);
    EXPECT_EQ(x->m_nID, y->m_nID);
    EXPECT_LT(StartOf(x).distanceTo(StartOf(y)), 1e-12);
    EXPECT_LT(EndOf(x).distanceTo(EndOf(y)), 1e-12);
    EXPECT_NEAR(x->GetLength(), y->GetLength(), 1e-12);
  }
}

TEST(PositionsStd, BreakAtALengthLikeTheElementChain) {
  for (int k = 0; k < static_cast<int>(Chains().size()); ++k) {
    // On the first chain, 22.28 long, these are a length below the minimum, one inside the first
    // line, one just past the boundary at 10, one 2.5 into the arc, one in the last line and one
    // beyond the end. The rectangle is 14 long, so there 12.5 falls in the fourth side and 20 is
    // already too far.
    for (double length : {0.00005, 3.0, 10.00005, 12.5, 20.0, 100.0}) {
      for (bool fromStart : {true, false}) {
        SCOPED_TRACE(std::to_string(k) + " at " + std::to_string(length) + (fromStart ? " from start" : " from end"));
        ChainOwner chain;
        StdOwner list;
        MakeChain(k, chain.list);
        MakeChain(k, list.list);
        H::BreakEntListAtLength(chain.list, length, fromStart);
        H::BreakEntListAtLength_Std(list.list, length, fromStart);
        ExpectSamePieces(chain.list, list.list);
      }
    }
  }
}

TEST(PositionsStd, SplitAtOnePositionLikeTheElementChain) {
  struct Pos {
    int id;
    double t;
  };
  // Id 0 lies below the first number and stands for the first element. Id 10300 with t 0 is the
  // end of the three-element chain but the start of the rectangle's fourth side. Id 10500 is
  // beyond all the chains.
  const Pos positions[] = {{10000, 0.0}, {0, 0.5}, {10000, 1.0}, {10100, 0.25}, {10200, 1.0}, {10300, 0.0}, {10500, 0.0}};
  for (int k = 0; k < static_cast<int>(Chains().size()); ++k) {
    for (const Pos& at : positions) {
      SCOPED_TRACE(std::to_string(k) + " at " + std::to_string(at.id) + "," + std::to_string(at.t));
      ChainOwner chain, before, between, after;
      StdOwner list, sBefore, sAfter;
      MakeChain(k, chain.list);
      MakeChain(k, list.list);
      const size_t count = list.list.size();
      // Giving the same position twice leaves nothing between, which turns the two-position split
      // into the reference for the one-position split. Code 0 means refused.
      const int code = H::SplitByPos(chain.list, at.id, at.t, at.id, at.t, before.list, between.list, after.list);
      const bool ok = H::SplitAtPos_Std(list.list, at.id, at.t, sBefore.list, sAfter.list);
      EXPECT_EQ(ok, code != 0);
      EXPECT_TRUE(between.list.IsEmpty());
      ExpectSamePieces(before.list, sBefore.list);
      ExpectSamePieces(after.list, sAfter.list);
      // A position beyond the chain leaves the source whole; otherwise it is emptied.
      EXPECT_EQ(list.list.size(), ok ? 0u : count);
      // The joint can be checked only when both sides hold a piece, because back() and front() are
      // undefined on an empty list.
      if (ok && !sBefore.list.empty() && !sAfter.list.empty()) {
        EXPECT_LT(EndOf(sBefore.list.back()).distanceTo(StartOf(sAfter.list.front())), 1e-9);
      }
    }
  }
}

TEST(PositionsStd, SearchAtALengthFindsTheElementHoldingThePoint) {
  StdOwner list;
  MakeChain(0, list.list);  // lengths 10, 2π, 6
  const double total = 16.0 + 2 * kPi;
  struct Row {
    double length;
    bool fromStart;
    int index;
    double t;
    double remain;
  };
  // A length that falls on a boundary belongs to the earlier element in the search direction: 10
  // from the start gives element 0 at t 1, and 6 from the end gives element 2 at t 0. The value
  // remain is measured from the side the search comes from, while t still runs from the element's
  // start: total - 1 from the end gives t 0.1 and remain 9.
  const Row rows[] = {
      {5.0, true, 0, 0.5, 5.0},   {10.0, true, 0, 1.0, 10.0},  {10.0 + kPi, true, 1, 0.5, kPi},
      {3.0, false, 2, 0.5, 3.0},  {6.0, false, 2, 0.0, 6.0},   {total - 1.0, false, 0, 0.1, 10.0 - 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.length);
    int index = -1;
    CGeEnt2d* e = nullptr;
    double t = 0, remain = 0;
    ASSERT_TRUE(H::FindEntAtLength_Std(list.list, row.length, row.fromStart, index, e, t, remain));
    EXPECT_EQ(index, row.index);
    // The search returns the list's own element, not a copy, so the caller must not delete it.
    EXPECT_EQ(e, *std::next(list.list.begin(), row.index));
    EXPECT_NEAR(t, row.t, 1e-12);
    EXPECT_NEAR(remain, row.remain, 1e-12);
  }
  int index = 0;
  CGeEnt2d* e = nullptr;
  double t = 0, remain = 0;
  EXPECT_FALSE(H::FindEntAtLength_Std(list.list, total + 1.0, true, index, e, t, remain));
  EXPECT_FALSE(H::FindEntAtLength_Std(list.list, 0.00005, true, index, e, t, remain));
  EXPECT_EQ(e, nullptr);
}

TEST(PositionsStd, CopyOfNElementsAndTheLastNode) {
  StdOwner src, dst;
  MakeChain(2, src.list);  // four lines
  EXPECT_EQ(H::GetLastNode_Std(src.list), src.list.back());
  EXPECT_EQ(H::GetLastNode_Std(dst.list), nullptr);
  auto pos = src.list.cbegin();
  // The copy moves pos past the elements taken, so the next call carries on at the fourth line.
  EXPECT_EQ(H::CopyEntsFrom_Std(src.list, pos, 3, dst.list), 3);
  EXPECT_EQ(pos, std::next(src.list.cbegin(), 3));
  // The copies must be new objects, since src and dst each delete what they hold.
  EXPECT_NE(dst.list.front(), src.list.front());
  EXPECT_LT(StartOf(dst.list.front()).distanceTo(StartOf(src.list.front())), 1e-12);
  // The next copy replaces the first and stops at the list's end.
  EXPECT_EQ(H::CopyEntsFrom_Std(src.list, pos, 3, dst.list), 1);
  EXPECT_EQ(pos, src.list.cend());
  ASSERT_EQ(dst.list.size(), 1u);
  EXPECT_EQ(dst.list.front()->m_nID, src.list.back()->m_nID);
}

}  // namespace
