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

// Seeds 1 to 300, and the seeds of faults found beyond them: 1514 enters at the end of a piece
// 4.6 um long drawn inside the edge (the walk took it for a closed contour of its own).
TEST_F(OverlapWalkProperty, EveryWalkedOverlappingDrawingClosesAndKeepsTheCompensation) {
  std::vector<uint32_t> seeds{1514};
  for (uint32_t seed = 1; seed <= 300; ++seed) seeds.push_back(seed);
  for (uint32_t seed : seeds) {
    const clearcase::Case c = clearcase::MakeOverlapCase(seed);
    const std::string why = clearcase::WalkCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::DescribeDrawing(c) << "\n" << why;
  }
}

}  // namespace
