// The one-pass command's open chains of a slotted plate: the chain ends where the user presses
// Enter at the walk's question, and its pass goes the whole chain; a slot the wire cannot enter
// is left and named once; held to the reachable edge of the walked chain.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "plugin/trackgen/tests/OpenChainCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class OpenChainSlot : public tgtest::GeneratorTest {};

using openchain::SlotChain;
using openchain::ThreadedAboveTheMouth;

// The user's chain of the two tests below: entered on the slot's left wall 0.1 below the mouth,
// one click down the slot, left at 0.0611, threaded above the mouth, ending at (0, 30).
openchain::Case UsersChain() {
  openchain::Case k;
  clearcase::Case& c = k.c;
  const double left = 20, right = 20.12200567, floor = 25.40384779, entryY = 29.902332974;
  c.contour = openchain::SlottedPlate(left, right - left, 30 - floor);
  c.edge = 5;
  c.at = (entryY - floor) / (30 - floor);
  c.ccw = false;
  c.right = false;
  c.comp = 0.06106057583;
  k.end = 7;
  k.ownThread = true;
  k.thread.set(20.061, 31);
  return k;
}

// A 40 x 30 plate drawn as separate lines, a slot 0.12201 wide (the wire's path 0.12212) from
// 25.404 up to its top edge, and a line on from (0, 30) so that the walk asks there. Threaded
// above the slot's mouth, entered on its left wall 0.1 below the mouth, one click down the slot,
// left at 0.0611, Enter at the question at (0, 30): the chain runs down the slot, round the plate
// and ends there. The pass starts beside the entry where the wire can be, on the right wall, and
// goes the whole chain; the slot it cannot enter is named once.
TEST_F(OpenChainSlot, ChainEnteredInASlotNarrowerThanTheWirePathIsCutToItsEnd) {
  using clearcase::V;
  openchain::Case k = UsersChain();
  clearcase::Case& c = k.c;
  const double left = 20, right = 20.12200567, floor = 25.40384779;
  auto line = [&](double ax, double ay, double bx, double by) { c.drawn.emplace_back(V{ax, ay, 0}, V{bx, by, 0}); };
  line(left, 30, 0, 30);
  line(0, 30, 0, 0);
  line(0, 0, 40, 0);
  line(40, 0, 40, 30);
  line(40, 30, right, 30);
  line(right, 30, right, floor);
  line(right, floor, left, floor);
  line(left, floor, left, 30);
  line(0, 30, -5, 35);
  const openchain::Outcome out = openchain::WalkOpenCase(k);
  EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
  EXPECT_EQ(out.bridged, 1u) << out.printed;
}

// The same chain with a tab of 1 left at its end: the pass of the part before the tab starts
// where the wire can be, on the right wall, as without the tab, and runs on into the tab's pass to
// the chain's end; the slot it cannot enter is named once.
TEST_F(OpenChainSlot, ChainWithATabAtItsEndIsCutToItsEnd) {
  openchain::Case k = UsersChain();
  k.tab = 1;
  const openchain::Outcome out = openchain::WalkOpenCase(k);
  EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
  EXPECT_EQ(out.bridged, 1u) << out.printed;
}

// Entered on a wall of a slot narrower than the wire's path nearer its floor than the
// compensation, walked down to the floor and round the plate, the wire in the slot, threaded above
// its mouth: the wall's piece below the entry and the floor are shorter than the corners' trims,
// and the wire can come down beside the other wall and along the floor up to where it touches the
// chain's start. The pass starts there, not at the corner beside the other wall; the slot it
// leaves is named once.
TEST_F(OpenChainSlot, ChainEnteredBesideASlotFloorStartsWhereTheWireTouchesItsStart) {
  const SlotChain rows[] = {
      // on the left wall, 0.1 above the floor, clockwise, the wire on the left
      {17.65812179, 0.3248315704, 3.13840457, 5, 0.03186332347, false, false, 0.1624657852, 0},
      // on the right wall, 0.1 above the floor, counter-clockwise, the wire on the right
      {11.92794768, 0.284688318, 4.895917083, 3, 0.9795748175, true, true, 0.142844159, 0},
      // on the left wall, 0.1 above the floor of a slot a micrometre narrower at 0.115, clockwise,
      // the wire on the left, ending at (0, 30): the wire touches the floor's middle where the
      // pass starts, and the floor's corners either side are the one slot it leaves
      {16.25772386, 0.2288911328, 4.824380552, 5, 0.02072804973, false, false, 0.1149455664, 7},
  };
  for (const SlotChain& row : rows) {
    const openchain::Case k = ThreadedAboveTheMouth(row);
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
    EXPECT_LE(out.bridged, 1u) << openchain::Describe(k) << "\n" << out.printed;
  }
}

// Entered on a wall of a slot narrower than the wire's path, the wire in the slot, and ending at
// a corner of the slot's mouth, threaded above the mouth: the wire would come out of the slot
// between the chain's end and the other wall, a gap as narrow as the slot. A micrometre narrower
// than the wire's path it passes the chain's end half a micrometre nearer than the compensation:
// it does not fit there, as it does not fit down such a slot, and the run is refused naming the
// place. A tenth of a micrometre narrower a refusal and a cut are both right. Entered near the
// mouth and walked up, round and down the slot's other wall, the wire would go down past the
// chain's start in the same way.
TEST_F(OpenChainSlot, ChainEndBesideASlotTooNarrowForTheWireIsRefusedWithThePlace) {
  const SlotChain rows[] = {
      // in the right wall's middle, up and round clockwise to the mouth's left corner
      {20.69626259, 0.199, 1.92209349, 3, 0.5, false, false, 0.1, 6},
      // low on the right wall, down and round counter-clockwise to the mouth's right corner
      {19.61629949, 0.199, 1.181342232, 3, 0.9153505247, true, true, 0.1, 3},
      // in the left wall's middle, down and round clockwise to the mouth's left corner
      {12.7462832, 0.1220211517, 3.049210736, 5, 0.5, false, false, 0.06106057583, 6},
      // on the right wall 0.2 below the mouth, up and round clockwise, down the left wall and
      // along the floor to its right corner
      {29.88031288, 0.199, 2.617245039, 3, 0.07641623043, false, false, 0.1, 4},
  };
  for (const SlotChain& row : rows) {
    const openchain::Case k = ThreadedAboveTheMouth(row);
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
  }
}

// The run named one feature gone across, the slot, with its width w.
void ExpectSlotNamedOnce(const openchain::Case& k, const openchain::Outcome& out, double w) {
  EXPECT_EQ(openchain::SlotNamedOnceWrong(out, w), "") << openchain::Describe(k) << "\n" << out.printed;
}

// Entered on a wall of a slot narrower than the wire's path 0.03 below its mouth, within the
// mouth's trim, the wire in the slot, threaded above the mouth, and walked down and round to that
// wall's top: beside the entry the wire has room of a micrometre or two at most, shut in between
// the other wall, the chain's start and its end at the mouth's corner, from where the gap to the
// other wall is as narrow as the slot. The wire cannot be there; it can be above the mouth, and
// the pass goes across it from there; the slot is named once, with its own width.
TEST_F(OpenChainSlot, ChainEnteredWithinTheMouthTrimAndEndingAtThatWallsTopGoesAcrossTheMouth) {
  const SlotChain rows[] = {
      // a micrometre narrower, the right wall, counter-clockwise, the wire on the right
      {19.61629949, 0.199, 1.181342232, 3, 0.02539484258, true, true, 0.1, 3},
      // the same on the left wall, clockwise, the wire on the left
      {13.55265884, 0.199, 1.772010016, 5, 0.9830700731, false, false, 0.1, 6},
      // a tenth of a micrometre narrower at 0.0606: the room beside the entry 23 micrometres long
      {27.52225269, 0.1210140898, 2.910212706, 3, 0.01030852485, true, true, 0.06055704488, 3},
  };
  for (const SlotChain& row : rows) {
    const openchain::Case k = ThreadedAboveTheMouth(row);
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
    EXPECT_FALSE(out.refused) << openchain::Describe(k) << "\n" << out.printed;
    ExpectSlotNamedOnce(k, out, row.w);
  }
}

// Entered on a wall of a slot narrower than the wire's path 0.03 below its mouth, the wire in the
// slot, threaded above the mouth, and walked up and round to the other wall's top: of the slot
// only the entry's stretch of wall is in the chain, and the wire cannot reach it past the chain's
// end at the other wall's top. The slot is named once, with its own width, not with the plate's
// width the wall faces.
TEST_F(OpenChainSlot, ChainEndingAtTheOtherWallsTopNamesTheSlotWithItsWidth) {
  const SlotChain rows[] = {
      // 1.2 compensations wide at 0.095, the right wall, clockwise, the wire on the left
      {6.982270064, 0.1140091105, 4.87236708, 3, 0.006157171557, false, false, 0.09500759209, 6},
      // 1.2 compensations wide at 0.1, the left wall, counter-clockwise, the wire on the right
      {29.05641496, 0.12, 3.81433728, 5, 0.9921349378, true, true, 0.1, 3},
  };
  for (const SlotChain& row : rows) {
    const openchain::Case k = ThreadedAboveTheMouth(row);
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
    ExpectSlotNamedOnce(k, out, row.w);
  }
}

// Entered on a wall of a slot narrower than the wire's path 0.1 above its floor, the wire in the
// slot, threaded above its mouth, walked up, round the plate, down the other wall and along the
// floor to the entry wall's foot: the chain's ends lie 0.1 apart. Beside the entry, between it,
// the floor and the other wall, the wire keeps the compensation in a pocket shut in by the slot's
// walls it cannot pass between. Where the pocket is a speck (a micrometre across, a few long) the
// wire cannot be there: the pass goes across the mouth, from above it round the plate to above
// it, and names the slot once with its own width. Where it is larger (14 micrometres long at
// 0.074), the wire reaches into it and the chain cannot be cut in one pass: the run is refused
// naming the place.
TEST_F(OpenChainSlot, ChainEndedBelowItsEntryInASlotTooNarrowGoesAcrossTheMouthOrIsRefused) {
  struct Row {
    SlotChain chain;
    bool refused;
  };
  const Row rows[] = {
      // a tenth of a micrometre narrower at 0.0838
      {{8.996149704, 0.1674875997, 4.069831555, 3, 0.9754289585, false, false, 0.08379379987, 4}, false},
      // a micrometre narrower at 0.0804
      {{18.94589325, 0.1597261907, 5.066764911, 3, 0.9802635406, false, false, 0.08036309535, 4}, false},
      // a micrometre narrower at 0.0737
      {{29.36035218, 0.1463615894, 2.374868556, 3, 0.9578924064, false, false, 0.07368079472, 4}, true},
  };
  for (const Row& row : rows) {
    const openchain::Case k = ThreadedAboveTheMouth(row.chain);
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
    EXPECT_EQ(out.refused, row.refused) << openchain::Describe(k) << "\n" << out.printed;
    if (!row.refused) ExpectSlotNamedOnce(k, out, row.chain.w);
  }
}

// A slot narrower than the wire's path gone across where the pass turns back at one of its ends
// (its last piece running down beside the slot's mouth while the chain's last piece runs up the
// other wall, or its two ends meeting above the mouth from either side): the turn is no corner of
// the chain, and the slot below it is not a corner's sliver. The slot is named once, with its own
// width, not split in two with the slot's depth for a width.
TEST_F(OpenChainSlot, ASlotGoneAcrossWhereThePassTurnsBackAtItsEndIsNamedOnce) {
  struct Row {
    SlotChain chain;
    bool threadedAbove;  // else threaded off the entry
  };
  const Row rows[] = {
      // entered on the plate's top 0.03 left of the mouth, clockwise, the wire on the left, down
      // the slot and up its right wall to the mouth's right corner: a micrometre narrower at 0.141
      {{27.04924845, 0.2810713765, 1.621244982, 6, 0.01042806705, false, false, 0.1410356883, 3}, false},
      // entered on the left wall 0.2 below the mouth, clockwise, the wire on the left, down, along
      // the floor, up and round the plate to (0, 0): a micrometre narrower at 0.1
      {{19.88635508, 0.199, 1.357651222, 5, 0.8526867602, false, false, 0.1, 0}, true},
      // entered in the floor's middle, counter-clockwise, the wire on the right, round to the
      // floor's right corner: a tenth of a micrometre narrower at 0.118
      {{8.673243865, 0.2368503252, 1.379754304, 4, 0.5, true, true, 0.1184751626, 4}, true},
  };
  for (const Row& row : rows) {
    openchain::Case k = ThreadedAboveTheMouth(row.chain);
    k.ownThread = row.threadedAbove;
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
    ExpectSlotNamedOnce(k, out, row.chain.w);
  }
}

// Entered on the floor of a slot clearly narrower than the wire's path (1.2 compensations), 5.76
// deep, whose left wall stands 5.42 from the plate's left side, the wire in the slot, threaded
// above the mouth, walked counter-clockwise round to the floor's right corner: the plate's side is
// nearer the entry than the mouth, but through the slot's wall; the wire reaches the edge up the
// slot, above the mouth. The pass goes round the plate across the mouth and names the slot once.
TEST_F(OpenChainSlot, ChainEnteredOnTheFloorOfADeepSlotNearThePlatesSideIsCut) {
  const openchain::Case k =
      ThreadedAboveTheMouth({5.424268081, 0.073272691, 5.763290181, 4, 0.6783548799, true, true, 0.06106057583, 4});
  const openchain::Outcome out = openchain::WalkOpenCase(k);
  EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
  EXPECT_FALSE(out.refused) << openchain::Describe(k) << "\n" << out.printed;
  EXPECT_EQ(out.bridged, 1u) << out.printed;
}

// Entered in the middle of the floor of a slot 0.12 wide, 3 deep (1.2 compensations), walked
// clockwise round the plate to the floor's left corner, the wire outside at 0.1: the pass goes
// across the slot's mouth, and the slot, standing at both ends of the chain, is named once.
TEST_F(OpenChainSlot, ChainEnteredOnTheFloorOfASlotItEndsInNamesItOnce) {
  const openchain::Case k =
      ThreadedAboveTheMouth({17.08134693, 0.12, 2.998988423, 4, 0.5, false, false, 0.1, 5});
  const openchain::Outcome out = openchain::WalkOpenCase(k);
  EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
  EXPECT_EQ(out.bridged, 1u) << out.printed;
}

// Entered on the right wall of a slot clearly narrower than the wire's path (1.2 compensations)
// near its mouth, walked up and round to the floor's left corner, the wire in the slot: the wire
// could reach the slot below the entry, beside its left wall, only past the entry's end of the
// right wall, and there it would cut into the right wall below the entry, not walked but drawn,
// the part's own edge. The wire does not cut into it: the run is refused naming a place, or its
// pass keeps the compensation from the whole drawn plate.
TEST_F(OpenChainSlot, PassNeverCutsIntoTheEntryWallsUnwalkedPart) {
  const openchain::Case k =
      ThreadedAboveTheMouth({15.38566636, 0.2068008018, 2.686711948, 3, 0.1282861765, false, false, 0.1723340015, 5});
  const openchain::Outcome out = openchain::WalkOpenCase(k);
  if (out.refused) {
    EXPECT_NE(out.printed.find('('), std::string::npos) << out.printed;
    return;
  }
  kes::reach::Contour plate;
  for (const clearcase::V& v : k.c.contour) plate.v.push_back({v.x, v.y, v.b});
  EXPECT_EQ(kes::reach::CheckClearance(plate, k.c.comp, out.pass), "") << out.printed;
}

// A 40 x 30 plate drawn as separate lines, a spur line 3 long out from the corner next to the
// entry so that the walk asks there; entered on the bottom edge 0.05 to 0.3 from that corner,
// walked the long way round, Enter at the question: the chain ends at the corner, just short of
// its start. Cut inside and outside at 0.1, either way round: the pass keeps the compensation
// from the whole chain, its end from the chain's start as well (inside, up to 0.15 from the
// corner, the wire going down the left wall to the corner would touch the bottom edge beyond the
// entry), and leaves nothing the wire could reach.
TEST_F(OpenChainSlot, ChainEndingNearItsStartIsCutToWhereTheWireCanBe) {
  using clearcase::V;
  struct Row {
    bool ccw, right;
    double gap;
  };
  std::vector<Row> rows;
  for (const double gap : {0.05, 0.1, 0.15, 0.2, 0.3})
    for (const bool ccw : {true, false})
      for (const bool right : {false, true}) rows.push_back({ccw, right, gap});
  for (const Row row : rows) {
    openchain::Case k;
    clearcase::Case& c = k.c;
    c.contour = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}};
    c.edge = 0;
    c.ccw = row.ccw;
    c.right = row.right;
    c.comp = 0.1;
    // Counter-clockwise from the gap right of (0, 0), ending there; clockwise from the gap left
    // of (40, 0), ending there.
    c.at = row.ccw ? row.gap / 40 : 1 - row.gap / 40;
    k.end = row.ccw ? 0 : 1;
    const V& corner = c.contour[k.end];
    for (size_t i = 0; i < 4; ++i) c.drawn.emplace_back(c.contour[i], c.contour[(i + 1) % 4]);
    const double s = 3 / std::sqrt(2.0);
    c.drawn.emplace_back(corner, V{corner.x + (row.ccw ? -s : s), corner.y - s, 0});
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << openchain::Describe(k) << "\n" << out.why;
  }
}

}  // namespace

namespace {

// Open chains of slotted plates drawn from seeds (see MakeOpenSlotCase): every one cut within
// the tolerance of the walked chain's reachable edge, or refused naming a place; a plate with one
// slot has at most one feature gone across, and that narrower than the wire's path. Beside the
// first 800, seeds a longer run found answered wrongly, or that went wrong on the way to mending
// them: a wall entered 0.1 above the floor of a slot a micrometre or a tenth of one too narrow,
// the chain ending at that wall's foot or running on round the plate; entries on the floor of a
// deep slot near the plate's side; and slots named twice where the pass turns back at its end.
TEST_F(OpenChainSlot, EveryOpenChainOfASlottedPlateIsCutOrRefusedWithAPlace) {
  static const std::regex named("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  std::vector<uint32_t> seeds;
  for (uint32_t seed = 1; seed <= 800; ++seed) seeds.push_back(seed);
  for (const uint32_t seed : {25679u, 35005u, 41031u, 2778u, 6593u, 37448u, 99228u, 22233u, 73903u, 32408u, 55697u,
                              12869u, 64249u})
    seeds.push_back(seed);
  for (const uint32_t seed : seeds) {
    const openchain::Case k = openchain::MakeOpenSlotCase(seed);
    const openchain::Outcome out = openchain::WalkOpenCase(k);
    EXPECT_TRUE(out.why.empty()) << "seed " << seed << ": " << openchain::Describe(k) << "\n" << out.why;
    EXPECT_LE(out.bridged, 1u) << "seed " << seed << ": " << openchain::Describe(k) << "\n" << out.printed;
    for (std::sregex_iterator m(out.printed.begin(), out.printed.end(), named), end; m != end; ++m)
      EXPECT_LT(std::stod((*m)[1]), std::stod((*m)[2]))
          << "seed " << seed << ": " << openchain::Describe(k) << "\n" << out.printed;
  }
}

}  // namespace
