// An open chain over a slot closed to a few micrometres, the wire on the slot's side: the slot is
// a feature the wire cannot enter and the edge runs across its mouth as one run; the band under
// the slot's floor, on the part's side, is no part of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"

namespace {

using kes::reach::Contour;
using kes::reach::Side;
using kes::reach::Verdict;

TEST(OpenNarrowSlot, ASlotClosedToAFewMicrometresIsBridgedNotAFallingApart) {
  const double comp = 0.061;
  for (const double w : {0.001, 0.003, 0.0035, 0.02}) {
    SCOPED_TRACE("slot " + std::to_string(w) + " wide");
    Contour chain;
    chain.closed = false;
    chain.v = {{0, 5, 0}, {5, 5, 0}, {5, 2, 0}, {5 + w, 2, 0}, {5 + w, 5, 0}, {10, 5, 0}};
    const kes::reach::Reach r = kes::reach::ReachableEdge(chain, Side::Left, comp, {0, 5});
    EXPECT_EQ(r.verdict, Verdict::Cut) << kes::reach::Describe(r);
    EXPECT_EQ(r.edge.size(), 1u);
    // The pass along the top, across the mouth at the crossing of its corners' circles.
    const double h = std::sqrt(comp * comp - w * w / 4);
    const kes::reach::Path pass = {{{0, 5 + comp, 0}, {5, 5 + comp, 0}, {5 + w / 2, 5 + h, 0}, {5 + w, 5 + comp, 0},
                                    {10, 5 + comp, 0}}};
    EXPECT_EQ(kes::reach::Judge(chain, comp, r, false, pass), "");
    EXPECT_NE(kes::reach::Judge(chain, comp, r, true, {}), "");
  }
}

}  // namespace
