// The automatic path command's helpers that its flow does not call: kind tests on legacy
// elements, the entry point snapped onto an element, direction checks and list reversal.
#include <cmath>
#include <vector>

#include "plugin/legacy/CmdKVCreatePath.h"
#include "plugin/legacy/tests/LegacyTestUtil.h"

namespace {

using legtest::EndOf;
using legtest::StartOf;

TEST(CreatePathAids, KindTestsOnElementsPlaceThePoint) {
  struct Case {
    const char* name;
    bool arc;
    CPoint2d pt;
    bool found;
    int pos;
    CPoint2d moved;
    CVector2d v1, v2;  // unit directions
  };
  // The line (0,0)->(10,0); the anticlockwise quarter arc about (0,0) from (10,0) to (0,10).
  const Case cases[] = {
      {"line start", false, {0.004, 0}, true, -1, {0, 0}, {1, 0}, {0, 0}},
      {"line end", false, {10, 0.004}, true, 1, {10, 0}, {-1, 0}, {0, 0}},
      {"line middle (on it within its tolerance: the point stays)", false, {5, 1e-7}, true, 0, {5, 1e-7}, {1, 0}, {-1, 0}},
      {"off the line", false, {5, 1}, false, 0, {5, 1}, {0, 0}, {0, 0}},
      {"arc start", true, {10, 0.0005}, true, -1, {10, 0.0005}, {0, 1}, {0, 0}},
      {"arc end", true, {0.0005, 10}, true, 1, {0.0005, 10}, {1, 0}, {0, 0}},
      {"arc middle", true, {10 * M_SQRT1_2, 10 * M_SQRT1_2}, true, 0, {10 * M_SQRT1_2, 10 * M_SQRT1_2},
       {-M_SQRT1_2, M_SQRT1_2}, {M_SQRT1_2, -M_SQRT1_2}},
      {"arc's circle outside its span", true, {-10, 0}, false, 0, {-10, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPoint2d pt = c.pt;
    int pos = 0;
    CVector2d v1, v2;
    bool found;
    if (c.arc) {
      CEntArc2d* a = legtest::Arc({0, 0}, 10, 0, 90, ARC_CCW);
      found = CCmdKVCreatePath::Judge_ArcSegAtPoint(*a, pt, pos, v1, v2);
      delete a;
    } else {
      found = CCmdKVCreatePath::Judge_LineSegAtPoint(CEntLine2d(0, 0, 10, 0), pt, pos, v1, v2);
    }
    ASSERT_EQ(c.found, found);
    if (!found) continue;
    EXPECT_EQ(c.pos, pos);
    EXPECT_LT(pt.DistanceTo(c.moved), 1e-9);
    EXPECT_LT(legtest::DirGap(v1.Unit(), c.v1), 1e-3);
    if (c.v2.IsZero()) EXPECT_TRUE(v2.IsZero());
    else EXPECT_LT(legtest::DirGap(v2.Unit(), c.v2), 1e-3);
  }
}

TEST(CreatePathAids, EntryPointSnapsOntoTheElement) {
  struct Case {
    CPoint2d thread, entry;
    bool arc;
    CPoint2d snapped;
    int pos;
  };
  const Case cases[] = {
      {{5, -5}, {5, 5}, false, {5, 0}, 0},      // crosses the line (0,0)->(10,0) in its middle
      {{10, -5}, {10, 5}, false, {10, 0}, 1},   // at its end
      // Misses: the entry stays, and the position is taken at the origin, the line's start.
      {{5, 20}, {5, 25}, false, {5, 25}, -1},
      {{15, 20}, {15, 25}, true, {15, 25}, 0},  // misses the arc: the origin is its centre
      {{0, 0}, {20, 20}, true, {10 * M_SQRT1_2, 10 * M_SQRT1_2}, 0},  // the quarter arc of radius 10
  };
  for (const Case& c : cases) {
    CCmdKVCreatePath cmd;
    cmd.m_ptThread.set(c.thread.x, c.thread.y, 0);
    cmd.m_ptEntry.set(c.entry.x, c.entry.y, 0);
    CEntity* e = c.arc ? static_cast<CEntity*>(legtest::Arc({0, 0}, 10, 0, 90, ARC_CCW)) : legtest::Line(0, 0, 10, 0);
    int pos = 7;
    cmd.Snap_EntryToEnt(e, pos);
    delete e;
    EXPECT_LT(CPoint2d(cmd.m_ptEntry.x, cmd.m_ptEntry.y).DistanceTo(c.snapped), 1e-9);
    EXPECT_EQ(c.pos, pos);
  }
}

// A closed chain not starting at the entry point keeps its first element first.
TEST(CreatePathAids, ClosedListReversalKeepsTheFirstElementUnlessItStartsAtTheEntry) {
  struct Case {
    uint8_t closed;
    CPoint2d entry;
    CPoint2d firstStart;
  };
  const Case cases[] = {{1, {50, 50}, {10, 0}}, {1, {10, 0}, {0, 0}}, {0, {50, 50}, {0, 0}}};
  for (const Case& c : cases) {
    CCmdKVCreatePath cmd;
    cmd.m_bClosed = c.closed;
    cmd.m_ptEntry.set(c.entry.x, c.entry.y, 0);
    legtest::Polygon(cmd.m_lstChain, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    cmd.Reverse_ClosedEntList(cmd.m_lstChain);
    ASSERT_EQ(4, cmd.m_lstChain.GetCount());
    EXPECT_LT(StartOf(cmd.m_lstChain.GetHead()).DistanceTo(c.firstStart), 1e-9);
    if (c.firstStart.x == 0) {
      EXPECT_LT(legtest::MaxGap(cmd.m_lstChain, true), 1e-9);
    }
    // Every element now runs clockwise round the square.
    for (POSITION pos = cmd.m_lstChain.GetHeadPosition(); pos;) {
      CEntity* e = cmd.m_lstChain.GetNext(pos);
      const CVector2d d = EndOf(e) - StartOf(e);
      const CPoint2d mid = MidPoint(StartOf(e), EndOf(e));
      EXPECT_EQ(1, d.CrossSign(CPoint2d(5, 5) - mid));
    }
  }
}

TEST(CreatePathAids, DirectionChecksFollowTheRequiredTurn) {
  struct Case {
    uint8_t closed;
    int direction;
    CPoint2d entry;
    bool first;
  };
  // The square (0,0)->(10,0)->... anticlockwise, threading point (5,-5).
  const Case cases[] = {
      {1, -1, {0, 0}, false},  // entry minus thread (-5,5), first direction (1,0): a right turn (+1)
      {1, 1, {0, 0}, true},
      {0, -1, {0, 0}, true},   // open: the first element starts at the entry
      {0, -1, {1, 0}, false},
  };
  for (const Case& c : cases) {
    CCmdKVCreatePath cmd;
    cmd.m_bClosed = c.closed;
    cmd.m_nDirection = c.direction;
    cmd.m_ptThread.set(5, -5, 0);
    cmd.m_ptEntry.set(c.entry.x, c.entry.y, 0);
    legtest::Polygon(cmd.m_lstChain, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(c.first, cmd.Judge_FirstEntDirection());
    auto* line = static_cast<CEntLine2d*>(cmd.m_lstChain.GetHead());
    EXPECT_EQ(c.closed ? c.first : true, cmd.Judge_EntDirectionAt(line, {0, 0}, c.closed != 0));
  }
}

}  // namespace
