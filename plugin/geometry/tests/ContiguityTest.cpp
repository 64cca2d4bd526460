/*
 * Exercises the predicates that decide whether plane elements touch, continue one another in a
 * straight line, or follow each other round a closed circle. Elements are built as lines from two
 * points and as arcs from centre, radius, two angles and a direction flag, then handed over as raw
 * pointers. Many coordinates sit just inside or just outside 0.0005, so changing a default
 * tolerance can flip expected answers here.
 */
#include <gtest/gtest.h>

#include <memory>

#include "plugin/core/GlobalParam.h"
#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/GeCircle2d.h"
#include "plugin/geometry/tests/GeTestUtil.h"

using getest::Arc;
using getest::kPi;
using getest::Line;

TEST(Contiguity, DefaultTolerances) {
  EXPECT_DOUBLE_EQ(g_pGlobalParam->m_doTlrc_Contiguous, 0.0005);
  EXPECT_DOUBLE_EQ(g_pGlobalParam->m_doTlrc_SameLine, 0.0005);
  EXPECT_DOUBLE_EQ(g_pGlobalParam->m_doTlrc_SameArc, 0.0005);
}

TEST(Contiguity, LinesContinue) {
  struct Case {
    const char* name;
    double a[4], b[4];
    bool result;
  };
  // Measured from the chord between a's start and b's end, the joint lies about 10 * 0.001 / 20 =
  // 0.0005 off in "slight bend" but 0.05 off in "bend".
  const Case cases[] = {
      {"slight bend", {0, 0, 10, 0}, {10, 0, 20, 0.001}, true},
      {"bend", {0, 0, 10, 0}, {10, 0, 20, 0.1}, false},
      {"straight on", {0, 0, 10, 0}, {10.0004, 0, 20, 0}, true},
      {"gap", {0, 0, 10, 0}, {10.001, 0, 20, 0}, false},
      {"turned back", {0, 0, 10, 0}, {10, 0, 5, 0}, true},  // on one straight line all the same
      {"back to the start", {0, 0, 10, 0}, {10, 0, 0, 0}, false},  // no length to measure by
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Line(c.a[0], c.a[1], c.a[2], c.a[3]);
    auto b = Line(c.b[0], c.b[1], c.b[2], c.b[3]);
    EXPECT_EQ(Judge_LinesContinue(a.get(), b.get()), c.result);
  }
  auto a = Line(0, 0, 10, 0);
  // The arc starts at (10, 0) heading along +x, so it meets the line smoothly; its kind alone
  // rules it out.
  auto arc = Arc(10, 1, 1, -kPi / 2, 0, 1);
  EXPECT_FALSE(Judge_LinesContinue(a.get(), arc.get()));
}

// Two zero-length lines at one point: the combined length is 0; the answer is false, computed
// without dividing by it.
TEST(Contiguity, LinesContinueWithLengthZero) {
  CGeLine2d a, b;
  a.m_ptStart.set(3, 4);
  a.m_dLength = 0;
  b.m_ptStart.set(3, 4);
  b.m_dLength = 0;
  // Touching holds without any length, so the false below does not come from a gap.
  EXPECT_TRUE(Judge_Contiguous(&a, &b));
  EXPECT_FALSE(Judge_LinesContinue(&a, &b));
}

TEST(Contiguity, ArcsChained) {
  auto a = Arc(0, 0, 1, 0, kPi / 2, 1);
  auto b = Arc(0, 0, 1, kPi / 2, kPi, 1);
  auto bOpp = Arc(0, 0, 1, kPi / 2, kPi, 0);
  auto bOff = Arc(0.001, 0, 1, kPi / 2, kPi, 1);
  auto bRad = Arc(0, 0, 1.0004, kPi / 2, kPi, 1);
  // Starts at (0, 1), exactly where a ends, so the refusal is not due to the joint.
  auto line = Line(0, 1, -1, 1);
  EXPECT_TRUE(Judge_ArcsChained(a.get(), b.get()));
  EXPECT_FALSE(Judge_ArcsChained(b.get(), a.get()));        // b's end is not a's start
  EXPECT_FALSE(Judge_ArcsChained(a.get(), bOpp.get()));     // opposite directions
  EXPECT_FALSE(Judge_ArcsChained(a.get(), bOff.get()));     // centres apart
  EXPECT_FALSE(Judge_ArcsChained(a.get(), line.get()));
  EXPECT_TRUE(Judge_ArcsChained(a.get(), bRad.get()));        // radii and the joint within 0.0005
  // 0.0006 is over the tolerance in both the radius and the joint.
  auto bRad2 = Arc(0, 0, 1.0006, kPi / 2, kPi, 1);
  EXPECT_FALSE(Judge_ArcsChained(a.get(), bRad2.get()));
}

TEST(Contiguity, ClosedCircles) {
  auto h1 = Arc(0, 0, 1, 0, kPi, 1);
  auto h2 = Arc(0, 0, 1, kPi, 2 * kPi, 1);
  bool chained = false;
  EXPECT_TRUE(Judge_TwoEntsChained(h1.get(), h2.get(), chained));
  EXPECT_TRUE(chained);
  // Ends at (0, -1) instead of h1's start (1, 0): the return value reports closure, while the flag
  // reports only the joint.
  auto q = Arc(0, 0, 1, kPi, 1.5 * kPi, 1);
  EXPECT_FALSE(Judge_TwoEntsChained(h1.get(), q.get(), chained));
  EXPECT_TRUE(chained);

  auto t1 = Arc(0, 0, 1, 0, 2 * kPi / 3, 1);
  auto t2 = Arc(0, 0, 1, 2 * kPi / 3, 4 * kPi / 3, 1);
  auto t3 = Arc(0, 0, 1, 4 * kPi / 3, 2 * kPi, 1);
  bool ab = false, bc = false;
  EXPECT_TRUE(Judge_ThreeEntsChained(t1.get(), t2.get(), t3.get(), ab, bc));
  EXPECT_TRUE(ab && bc);
  // ab is still true from the call above, so the predicate must overwrite it: t1 ends at 120
  // degrees, t3 starts at 240.
  EXPECT_FALSE(Judge_ThreeEntsChained(t1.get(), t3.get(), t2.get(), ab, bc));
  EXPECT_FALSE(ab);

  CGeEnt2dList three, two, four;
  three.AddTail(t1.get());
  three.AddTail(t2.get());
  three.AddTail(t3.get());
  EXPECT_TRUE(Judge_EntListThreeChained(three));
  EXPECT_TRUE(Judge_EntListChained(three));
  two.AddTail(h1.get());
  two.AddTail(h2.get());
  // The two halves do close, but this predicate wants exactly three elements; the four quarters
  // below fail likewise.
  EXPECT_FALSE(Judge_EntListThreeChained(two));
  EXPECT_TRUE(Judge_EntListChained(two));
  auto f1 = Arc(0, 0, 1, 0, kPi / 2, 1), f2 = Arc(0, 0, 1, kPi / 2, kPi, 1);
  auto f3 = Arc(0, 0, 1, kPi, 1.5 * kPi, 1), f4 = Arc(0, 0, 1, 1.5 * kPi, 2 * kPi, 1);
  for (auto* e : {f1.get(), f2.get(), f3.get(), f4.get()}) four.AddTail(e);
  EXPECT_FALSE(Judge_EntListThreeChained(four));
  EXPECT_TRUE(Judge_EntListChained(four));
  CGeEnt2dList one;
  one.AddTail(h1.get());
  EXPECT_FALSE(Judge_EntListChained(one));
  // The lists do not own the test's elements.
  three.RemoveAll();
  two.RemoveAll();
  four.RemoveAll();
  one.RemoveAll();
}

TEST(Contiguity, ContiguousAnyKindAndSides) {
  auto l = Line(0, 0, 0, 1);  // ends at the circle's top point
  // The radius keeps its constructor default; (0, 1) is on the circle when that is 1.
  CGeCircle2d c;
  c.m_ptCenter.set(0, 0);
  EXPECT_TRUE(Judge_Contiguous(l.get(), &c));
  EXPECT_TRUE(Judge_Contiguous(&c, &c));
  auto m = Line(0, 1.0006, 5, 5);
  EXPECT_FALSE(Judge_Contiguous(l.get(), m.get()));

  // The line runs along +x, so -1 means left of travel and 1 means right.
  auto h = Line(0, 0, 10, 0);
  EXPECT_EQ(Judge_PtSideOfLine(h.get(), 5, 1), -1);
  EXPECT_EQ(Judge_PtSideOfLine(h.get(), 5, -1), 1);
  EXPECT_EQ(Judge_PtSideOfLine(h.get(), 5, 0.0000005), 0);
}
