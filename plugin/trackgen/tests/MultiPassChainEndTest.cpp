// The multi-pass track road over open chains of a slotted plate: where the one-pass run refuses
// the chain because its pass goes by the chain's start or end nearer than the compensation, the
// run of two or three passes, finishing at the compensation, refuses it with the same words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/path/testing/GeneratedOpenChains.h"
#include "plugin/trackgen/tests/ClearanceCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class MultiPassChainEnd : public tgtest::GeneratorTest {};

// The chain of the case as a path of its lines from the entry to its end, not closed, run with
// passes standing off by the allowances (the last's none); what the run said, and whether it made
// its tracks.
bool RunChain(const openchain::Case& k, const std::vector<double>& allowances, std::string& said) {
  const kes::reach::Contour chain = openchain::ChainOf(k);
  auto path = std::make_unique<CAcDbPath>();
  for (size_t i = 0; i + 1 < chain.v.size(); ++i) {
    bool forward = true;
    path->AddCurve(clearcase::ElementCurve({chain.v[i].x, chain.v[i].y, 0}, {chain.v[i + 1].x, chain.v[i + 1].y, 0},
                                           forward),
                   forward);
  }
  const openchain::Spot spot = openchain::ThreadOf(k);
  clearcase::SetCaseRun(*path, k.c, AcGePoint2d(spot.x, spot.y));
  path->m_GY_nTimes = static_cast<int>(allowances.size()) - 1;
  for (size_t i = 0; i < allowances.size(); ++i) path->TrackParam(static_cast<int>(i)).m_doOffset = allowances[i];
  return clearcase::CalcTrackSaying(*path, said);
}

// Entered on a wall of a slot a micrometre or a tenth of one narrower than the wire's path, the
// wire in the slot, threaded above the mouth, and walked so that the pass goes by one end of the
// chain beside the other wall, the gap there as narrow as the slot. The one-pass run names the
// chain's end (or a place beside it) with the gap's width; the runs of two and three passes name
// it with the same words (the first pass, farther out, was looked at first and named the place as
// one where the pass lies on the part's side, or named the width the first pass's path needs).
// The same chains with the slot a micrometre wider than the path of the first of three passes
// (0.04 beyond the compensation) are cut by both.
TEST_F(MultiPassChainEnd, PassesGoingByAnEndOfTheChainNearerThanItsWidthAreRefusedAsOnePass) {
  const openchain::SlotChain rows[] = {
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
  for (const openchain::SlotChain& row : rows)
    for (const bool wider : {false, true}) {
      openchain::SlotChain c = row;
      if (wider) c.w = 2 * (c.comp + 0.04) + 0.001;
      const openchain::Case k = openchain::ThreadedAboveTheMouth(c);
      SCOPED_TRACE(openchain::Describe(k));
      std::string one;
      ASSERT_EQ(RunChain(k, {0}, one), wider) << one;
      for (const std::vector<double>& allowances : {std::vector<double>{0.02, 0}, std::vector<double>{0.03, 0.01, 0}}) {
        std::string said;
        EXPECT_EQ(RunChain(k, allowances, said), wider) << allowances.size() << " passes: " << said;
        if (!wider) {
          EXPECT_EQ(said, one) << allowances.size() << " passes";
        }
      }
    }
}

}  // namespace
