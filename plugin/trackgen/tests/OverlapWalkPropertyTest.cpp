// The one-pass command's contour walk over generated drawings whose straight edges are drawn as
// collinear lines overlapping in part (two or three pieces, one inside another, duplicates, either
// way round), entered at corners, near them, mid-edge and on the overlapped stretches, both ways,
// both sides: the walk closes once round and the cut keeps the compensation from the drawn lines,
// closes and runs the way picked, or the run refuses and says why.
#include <gtest/gtest.h>

#include "plugin/trackgen/tests/OverlapWalkCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class OverlapWalkProperty : public tgtest::GeneratorTest {};

TEST_F(OverlapWalkProperty, EveryWalkedOverlappingDrawingClosesAndKeepsTheCompensation) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const clearcase::Case c = clearcase::MakeOverlapCase(seed);
    const std::string why = clearcase::WalkCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::DescribeDrawing(c) << "\n" << why;
  }
}

// Seeds that random runs found. An octagon of overlapping collinear lines entered at the corner
// that starts edge 1, inside on the left at 0.0598 (bytes 68 00 09 07): its threading point lies
// 0.1 um from the pass's start, the lead-in is folded into the pass, and the pass, starting at the
// threading point, must still be seen to close there. A five-cornered plate of lines and arcs
// whose top edge is drawn again short of its right end by 3 um, entered at that end, clockwise,
// outside at 0.118 (bytes ea 21 71 32): the right edge leaves the corner beside the entry, and the
// click past the corner must take it, not the top edge back. A slot 0.1035 wide (the wire's path
// 0.1041) whose right wall is drawn as two lines overlapping from 26.083 to 27.054, entered at its
// bottom right corner, clockwise, outside at 0.052 (bytes 4f b0 4f 4f 5d 5d 4f b4 4d): the pass
// must go across the slot's mouth and close, as it does with the wall drawn as one line.
TEST_F(OverlapWalkProperty, CasesFoundByRandomRuns) {
  for (uint32_t seed : {0x07090068u, 0x00ff0bb3u, 0x327121eau, 0x4f4fb04fu}) {
    const clearcase::Case c = clearcase::MakeOverlapCase(seed);
    const std::string why = clearcase::WalkCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::DescribeDrawing(c) << "\n" << why;
  }
}

}  // namespace
