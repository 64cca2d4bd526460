// The one-pass command's contour walk over generated drawings whose straight edges are drawn as
// collinear lines overlapping in part (two or three pieces, one inside another, duplicates, either
// way round), entered at corners, near them, mid-edge and on the overlapped stretches, both ways,
// both sides: the walk closes once round and the cut keeps the compensation from the drawn lines,
// closes and runs the way picked, or the run refuses and says why.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "plugin/trackgen/tests/OverlapWalkCases.h"
#include "plugin/trackgen/tests/ReachCases.h"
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
// must go across the slot's mouth and close, as it does with the wall drawn as one line. A slot
// 0.37102 wide (the wire's path 0.37197) whose right wall is drawn as two lines overlapping from
// 28.090 to 28.213, entered on that wall 0.16 below the mouth, clockwise, outside at 0.186 (bytes
// 2e 68 00 08): the contour is started at the slot's bottom corner, not where the lower piece of
// the wall ends halfway up, and the pass goes across the mouth and closes. A slot 0.12201 wide (the
// wire's path 0.12212) whose left wall is drawn as three lines, overlapping from 27.0760 to 27.0777
// and from 28.3068 to 28.3152, entered on that wall 0.1 below the mouth, counter-clockwise, outside
// at 0.061 (bytes ff ff ff a0): the contour is started at the slot's bottom corner past all three
// pieces, though their ends overlap rather than meet, and the pass goes across the mouth and closes.
// A slot 0.10008 wide whose floor is drawn again as a piece 4.6 um long inside the floor line, from
// 20.02500 to 20.02958, entered at that piece's end 0.025 from the left wall, clockwise, left at
// 0.0913 (bytes ea 05 00 00): the piece at the entry is no closed contour and no way on, and the walk
// goes along the floor to the right wall, once round and closes at the entry, as it does without
// the piece.
TEST_F(OverlapWalkProperty, CasesFoundByRandomRuns) {
  for (uint32_t seed :
       {0x07090068u, 0x00ff0bb3u, 0x327121eau, 0x4f4fb04fu, 0x0800682eu, 0xa0ffffffu, 0x000005eau}) {
    const clearcase::Case c = clearcase::MakeOverlapCase(seed);
    const std::string why = clearcase::WalkCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::DescribeDrawing(c) << "\n" << why;
  }
}

// The walked slots above whose wall is drawn in pieces, narrower than the wire's path, held to
// the reachable edge worked out on its own: the part is cut all round, nothing the wire could
// remove is left, the slot is bridged across its mouth and named once.
TEST_F(OverlapWalkProperty, WalkedSlotNarrowerThanTheWirePathIsBridgedAndNamed) {
  for (uint32_t seed : {0x4f4fb04fu, 0x0800682eu, 0xa0ffffffu}) {
    for (bool other : {false, true}) {
      clearcase::Case c = clearcase::MakeOverlapCase(seed);
      // Both ways round, the wire on the same side of the part.
      if (other) c.ccw = !c.ccw, c.right = !c.right;
      SCOPED_TRACE(c.ccw ? "counter-clockwise" : "clockwise");
      std::string printed;
      const std::string why = clearcase::WalkCase(
          c, [&](CAcDbPath& path, const AcGePoint2d& thread) { return reachcase::JudgeRun(c, path, thread, &printed); });
      EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::DescribeDrawing(c) << "\n" << why;
      size_t named = 0;
      for (size_t at = printed.find("已跨过"); at != std::string::npos; at = printed.find("已跨过", at + 1)) ++named;
      EXPECT_EQ(named, 1u) << "seed " << seed << ": " << printed;
      // The width reads short of the wire's path, however little it falls short.
      static const std::regex line("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过\\.");
      std::smatch m;
      EXPECT_TRUE(std::regex_search(printed, m, line)) << "seed " << seed << ": " << printed;
      if (!m.empty()) { EXPECT_LT(std::stod(m[1]), std::stod(m[2])) << "seed " << seed << ": " << printed; }
    }
  }
}

// A 40 x 30 plate with a slot 0.12201 wide (the wire's path 0.12212) from 25.404 up to its top
// edge, the slot's left wall drawn as three overlapping lines and the top edge left of the slot
// drawn twice, once each way, the lines in the order a drawing gave them. Threaded above the
// slot's mouth, entered on its left wall 0.1 below the mouth, clockwise, left at 0.0611: one click
// downwards and Enter. The line drawn twice is one way on, not a question: the walk goes round and
// closes, and the slot is bridged across its mouth and named once.
TEST_F(OverlapWalkProperty, PlateWithAnEdgeDrawnTwiceWalksRoundOnOneClick) {
  using clearcase::V;
  clearcase::Case c;
  c.name = "plate with a slot, top edge drawn twice";
  const double left = 20, right = 20.12200567, floor = 25.40384779, entryY = 29.902332974;
  c.contour = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {right, 30, 0}, {right, floor, 0}, {left, floor, 0}, {left, 30, 0}, {0, 30, 0}};
  c.edge = 5;
  c.at = (entryY - floor) / (30 - floor);
  c.ccw = false;
  c.right = false;
  c.comp = 0.06106057583;
  auto line = [&](double ax, double ay, double bx, double by) { c.drawn.emplace_back(V{ax, ay, 0}, V{bx, by, 0}); };
  line(0, 0, 40, 0);
  line(right, 30, right, floor);
  line(right, floor, left, floor);
  line(0, 30, left, 30);
  line(left, 28.30675766, left, 30);
  line(0, 30, 0, 0);
  line(40, 0, 40, 30);
  line(left, 30, 0, 30);
  line(left, 27.07765555, left, floor);
  line(left, 27.07600166, left, 28.31524321);
  line(40, 30, right, 30);
  const AcGePoint2d thread(20.061, 31);
  std::string printed;
  const std::string why = clearcase::WalkCase(
      c, [&](CAcDbPath& path, const AcGePoint2d& at) { return reachcase::JudgeRun(c, path, at, &printed); }, 1, &thread);
  EXPECT_TRUE(why.empty()) << clearcase::DescribeDrawing(c) << "\n" << why;
  size_t named = 0;
  for (size_t at = printed.find("已跨过"); at != std::string::npos; at = printed.find("已跨过", at + 1)) ++named;
  EXPECT_EQ(named, 1u) << printed;
  // Three decimals read the width and the need alike; four part them.
  EXPECT_NE(printed.find("宽度只有0.1220, 电极丝轨迹需要0.1221, 已跨过."), std::string::npos) << printed;
}

}  // namespace
