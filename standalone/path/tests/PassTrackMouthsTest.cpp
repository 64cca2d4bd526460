// The multi-pass builder's passes beside a slot narrower than the wire's path, held to the edge the
// wire can reach worked out on its own: each pass goes across the slot's mouth between the circles
// of its compensation about the mouth's corners, keeps the compensation and leaves nothing the wire
// could remove; a slot wide enough is entered, not rounded over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

namespace reach = kes::reach;

// The pass list as one open run of vertices with the bulges of the pieces leaving them.
reach::Path RunOf(const CNcTrackSegList& list) {
  std::vector<reach::Vertex> run;
  for (CNcTrackSeg* s : Segs(list)) {
    double sx, sy, ex, ey, bulge = 0;
    s->GetStartPoint(sx, sy);
    s->GetForwardVertex(ex, ey, bulge);
    if (run.empty()) run.push_back({sx, sy, 0});
    run.back().bulge = s->m_nKind == kNcSegArc ? bulge : 0.0;
    run.push_back({ex, ey, 0});
  }
  return {run};
}

struct Slot {
  const char* name;
  double width, floor;
  double passes[2];  // the two passes' distances from the contour
};

TEST(PassBuilderMouths, APassGoesAcrossANarrowSlotsMouthBetweenTheCirclesAboutItsCorners) {
  const std::vector<Slot> slots = {
      {"slot 0.199 wide, passes at 0.2 and 0.1", 0.199, 24.87862886, {0.2, 0.1}},
      {"slot 0.399 wide, passes at 0.2 and 0.1", 0.399, 26.01708996, {0.2, 0.1}},
      {"slot 0.15 wide, passes at 0.12 and 0.1", 0.15, 22, {0.12, 0.1}},
  };
  for (const Slot& k : slots) {
    SCOPED_TRACE(k.name);
    const double x1 = 20 + k.width;
    // Entered from outside at (20, 0), counter-clockwise, the wire on the right: outside.
    BuilderBench b(MakePath(20, -2, {{20, 0}, {40, 0}, {40, 30}, {x1, 30}, {x1, k.floor}, {20, k.floor}, {20, 30}, {0, 30},
                                     {0, 0}, {20, 0}},
                            true),
                   [](CNcSettings& s) {
                     s.m_GY_doTaiJie = 0.0;
                     s.m_GY_nTimes = 1;
                     s.m_GY_doOverCut = 0.0;
                     s.m_GY_nClearAngle = 0;
                   });
    b.builder->m_nOffsetSide = 2;
    b.builder->m_param[0].m_doOffset = k.passes[0];
    b.builder->m_param[1].m_doOffset = k.passes[1];
    ASSERT_EQ(b.builder->Build(), 1);
    ASSERT_EQ(b.builder->m_nEffectiveLastPass, 1);
    const reach::Contour drawn{{{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {x1, 30, 0}, {x1, k.floor, 0}, {20, k.floor, 0}, {20, 30, 0}, {0, 30, 0}},
                               true};
    for (int pass = 0; pass <= 1; ++pass) {
      SCOPED_TRACE(pass);
      const double d = k.passes[pass];
      const reach::Reach edge = reach::ReachableEdge(drawn, reach::Side::Right, d, {20, 0});
      ASSERT_EQ(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
      const reach::Path wire = RunOf(b.builder->m_mainPass[pass]);
      EXPECT_EQ(reach::Judge(drawn, d, edge, false, wire), "");
      EXPECT_EQ(reach::CheckSwept(drawn, d, edge.edge, wire), "");
      // It comes down over the mouth's middle to where the circles cross, when the slot is narrower
      // than the pass's path; a wider one it enters.
      double lowest = 1e9;
      for (const reach::Vertex& v : wire.front())
        if (v.x > 20 && v.x < x1) lowest = std::fmin(lowest, v.y);
      if (k.width < 2 * d) EXPECT_NEAR(lowest, 30 + std::sqrt(d * d - k.width * k.width / 4), 1e-6);
      else EXPECT_NEAR(lowest, k.floor + d, 1e-6);
    }
  }
}

}  // namespace
