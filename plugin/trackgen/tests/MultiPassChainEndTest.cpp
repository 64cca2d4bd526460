// The multi-pass track road over open chains of a slotted plate: where the one-pass run refuses
// the chain because its pass goes by the chain's start or end nearer than the compensation, the
// run of two or three passes, finishing at the compensation, refuses it with the same words; each
// pass is held to the chain's reachable edge at its own offset, and a chain only a rough pass
// cannot cut is refused naming the width that pass needs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"

#include "common/path/testing/GeneratedOpenChains.h"
#include "plugin/trackgen/tests/ClearanceCases.h"
#include "plugin/trackgen/tests/OpenChainCases.h"
#include "plugin/trackgen/tests/ReachCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class MultiPassChainEnd : public tgtest::GeneratorTest {};

// The chain of the case as a path of its lines from the entry to its end, not closed, threaded as
// the case is, with passes standing off by the allowances (the last's none).
std::unique_ptr<CAcDbPath> ChainPath(const openchain::Case& k, const std::vector<double>& allowances) {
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
  return path;
}

// The chain of the case run with passes standing off by the allowances: what the run said, and
// whether it made its tracks.
bool RunChain(const openchain::Case& k, const std::vector<double>& allowances, std::string& said) {
  return clearcase::CalcTrackSaying(*ChainPath(k, allowances), said);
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

namespace {

namespace reach = kes::reach;

// The offset of each pass whose allowance over the next is given, the last at the compensation.
std::vector<double> PassOffsets(const std::vector<double>& allowances, double comp) {
  std::vector<double> out(allowances.size(), comp);
  for (size_t i = 0; i < allowances.size(); ++i)
    for (size_t k = i; k < allowances.size(); ++k) out[i] += allowances[k];
  return out;
}

// The chain of the case cut by passes standing off by the allowances, judged pass by pass against
// the chain's reachable edge at that pass's own offset; empty when right, else what went wrong. A
// refusal is right only where some pass's edge cannot be cut, and it names a place; a cut makes
// one track a pass (the first led in from the threading point, each later one from where the one
// before ended, the last of several with the head of its way back), and each pass keeps its offset from the
// chain, leaves nothing the wire there could remove and stands off nowhere.
std::string JudgeMultiPassChain(const openchain::Case& k, const std::vector<double>& allowances, bool& refused) {
  auto path = ChainPath(k, allowances);
  std::string said;
  refused = !clearcase::CalcTrackSaying(*path, said);
  const reach::Contour chain = openchain::ChainOf(k);
  const reach::Pt entry{chain.v.front().x, chain.v.front().y};
  const reach::Side side = k.c.right ? reach::Side::Right : reach::Side::Left;
  const std::vector<double> offsets = PassOffsets(allowances, k.c.comp);
  std::ostringstream why;
  if (refused) {
    if (said.find('(') == std::string::npos) return "refused without naming a place: " + said;
    for (const double o : offsets)
      if (reach::Judge(chain, o, reach::ReachableEdge(chain, side, o, entry), true, {}).empty()) return "";
    return "refused though every pass can be cut: " + said;
  }
  std::vector<std::vector<reach::Vertex>> tracks;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;) {
    tracks.push_back(reachcase::VerticesOf(path->m_listTrack.GetNext(pos)->m_oPolyline));
  }
  if (tracks.size() < offsets.size()) return "fewer tracks than passes";
  for (size_t i = 0; i < offsets.size(); ++i) {
    std::vector<reach::Vertex> pass(tracks[i].begin() + 1, tracks[i].end());
    if (i > 0 && i + 1 == offsets.size() && !pass.empty()) pass.pop_back();
    if (pass.size() < 2) {
      why << "pass " << i << " is empty\n";
      continue;
    }
    pass.back().bulge = 0;
    const double o = offsets[i];
    const std::string w = reach::Judge(chain, o, reach::ReachableEdge(chain, side, o, entry), false, {pass});
    if (!w.empty()) why << "pass " << i << " at " << o << ": " << w << "\n";
  }
  if (!why.str().empty()) why << " said: " << said;
  return why.str();
}

// Entered on the floor of a slot 1.2 compensations wide near its right corner, the wire in the
// slot, threaded above the mouth, walked round the plate and down the left wall to the floor:
// the pass goes across the mouth and its end, down the left wall's offset, is cut back to where
// the wire clears the right wall's top. A cut leaving under a tenth of a micrometre of a line was
// stretched to a tenth of one, past that place, and the run refused the chain as too narrow there:
// one pass at 0.12 and the rough pass at 0.12 of two finishing at 0.1 are cut, each pass held to
// the chain's reachable edge at its own offset.
TEST_F(MultiPassChainEnd, PassEndCutBackBesideAMouthCornerKeepsItsOffset) {
  struct Row {
    double comp;
    std::vector<double> allowances;
  };
  const Row rows[] = {{0.12, {0}}, {0.1, {0.02, 0}}};
  for (const Row& row : rows) {
    openchain::SlotChain chain{17.08134693, 0.12, 2.998988423, 4, 0.1233012259, false, false, row.comp, 5};
    const openchain::Case k = openchain::ThreadedAboveTheMouth(chain);
    bool refused = false;
    EXPECT_EQ(JudgeMultiPassChain(k, row.allowances, refused), "") << openchain::Describe(k);
    EXPECT_FALSE(refused) << row.allowances.size() << " passes";
  }
}

// Entered on a slot's wall 0.03 below its mouth (or walked round the plate into the slot and
// ended at the mouth's far corner), the slot too narrow for a rough pass: the pass goes along the
// plate's top and turns down at the mouth's corner, its end cut back to where the wire clears the
// chain's end across the mouth. Turned square there, the cut left the pass above the corner's own
// circle and material a micrometre or two down the wall; each pass of three (0.03 and 0.01 out) is
// held to the chain's reachable edge at its own offset.
TEST_F(MultiPassChainEnd, PassEndCutBackBesideAMouthCornerTurnsRoundTheCorner) {
  struct Row {
    openchain::SlotChain chain;
    bool threadedAbove;  // else threaded off the entry
  };
  const Row rows[] = {
      // in the left wall, down and round clockwise, up the right wall and along the top
      {{6.1707726870168855, 0.20099999999999962, 3.5638549154442885, 5, 0.99158214890567165, false, false,
        0.10000000000000001, 2},
       true},
      {{26.388618688055697, 0.30732302056447125, 3.2622980312633985, 5, 0.99080402841417226, false, false,
        0.15371151028223518, 2},
       true},
      // on the plate's right edge, clockwise round the plate, down the slot and up to its mouth
      {{8.3909322580499008, 0.22498647020077556, 3.6511955051799383, 1, 0.001, false, false, 0.074995490066924894, 3},
       false},
  };
  for (const Row& row : rows) {
    openchain::Case k = openchain::ThreadedAboveTheMouth(row.chain);
    k.ownThread = row.threadedAbove;
    SCOPED_TRACE(openchain::Describe(k));
    bool refused = false;
    EXPECT_EQ(JudgeMultiPassChain(k, {0.03, 0.01, 0}, refused), "");
    EXPECT_FALSE(refused);
  }
}

// Chains the finishing pass fits but a rough pass does not: the chain starts or ends on the plate's
// top beside a slot's mouth or at its corner, and the gap from there to the wall across the slot
// is wider than the finishing cut's path and narrower than the rough cut's (0.02 out). The
// one-pass run cuts each; the run of two passes refuses it, naming the chain's end with the gap's
// width and the path the rough cut needs there (it named the place as one where the pass lies on
// the part's side). The refusal is right: the rough pass's edge cannot be cut.
TEST_F(MultiPassChainEnd, RoughPassTooWideForTheGapBesideTheChainsStartIsRefusedWithTheWidthItNeeds) {
  struct Row {
    openchain::SlotChain chain;
    bool threadedAbove;  // else threaded off the entry
    const char* said;
  };
  const Row rows[] = {
      // a slot 0.201 wide at 0.1, entered on the plate's top 0.03 right of it, clockwise, the wire
      // outside, round the plate, down the slot's left wall and along its floor to its right corner
      {{22.14643928, 0.201, 4.804907425, 2, 0.9983005299, false, false, 0.1, 4}, false,
       "\n图形在(22.377, 30.000)处宽度只有0.231, 电极丝轨迹需要0.240, 会切入工件!"},
      // the same slot entered on its right wall 0.54 below the mouth, counter-clockwise, the wire in
      // the slot, down, along the floor, up and round the plate to the mouth's right corner
      {{8.723504223, 0.201, 2.7215335, 3, 0.1975726449, true, true, 0.1, 3}, true,
       "\n图形在(8.925, 30.000)处宽度只有0.201, 电极丝轨迹需要0.240, 会切入工件!"},
      // a slot 2 compensations wide at 0.1996, entered on the plate's top 0.015 right of it
      {{6.779125436, 0.3991536856, 4.241709712, 2, 0.9990859711, false, false, 0.1996268428, 4}, false,
       "\n图形在(7.208, 30.000)处宽度只有0.429, 电极丝轨迹需要0.439, 会切入工件!"},
  };
  for (const Row& row : rows) {
    openchain::Case k = openchain::ThreadedAboveTheMouth(row.chain);
    k.ownThread = row.threadedAbove;
    SCOPED_TRACE(openchain::Describe(k));
    std::string one;
    EXPECT_TRUE(RunChain(k, {0}, one)) << one;
    bool refused = false;
    EXPECT_EQ(JudgeMultiPassChain(k, {0.02, 0}, refused), "");
    EXPECT_TRUE(refused);
    std::string said;
    EXPECT_FALSE(RunChain(k, {0.02, 0}, said));
    EXPECT_EQ(said, row.said);
  }
}

// Open chains of slotted plates drawn from seeds, cut by two passes (the first 0.02 out) and by
// three (0.03 and 0.01 out), each pass held to the chain's reachable edge at its own offset; a
// chain the one-pass run cuts is refused only naming the width a rough pass does not fit. The
// runs still answered wrongly are listed; one mended must come off the list.
TEST_F(MultiPassChainEnd, EveryOpenChainOfASlottedPlateIsCutPassByPassOrRefusedWhereAPassCannotBe) {
  const std::vector<std::vector<double>> schemes{{0.02, 0}, {0.03, 0.01, 0}};
  // (seed, passes) still answered wrongly.
  const std::set<std::pair<uint32_t, size_t>> stillWrong{};
  static const std::regex tooNarrow("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 会切入工件");
  std::set<std::pair<uint32_t, size_t>> wrong;
  for (uint32_t seed = 1; seed <= 800; ++seed) {
    const openchain::Case k = openchain::MakeOpenSlotCase(seed);
    for (const std::vector<double>& allowances : schemes) {
      bool refused = false;
      std::string why = JudgeMultiPassChain(k, allowances, refused);
      // Where the one-pass run cuts the chain, a refusal is a rough pass's: it names the width
      // there and the rough cut's path, which that width does not fit.
      std::string one;
      if (refused && RunChain(k, {0}, one)) {
        std::string said;
        RunChain(k, allowances, said);
        std::smatch m;
        if (!std::regex_search(said, m, tooNarrow) || !(std::stod(m[1]) < std::stod(m[2])) ||
            !(std::stod(m[2]) > 2 * k.c.comp + 0.001))
          why += "refused without the width a rough pass needs: " + said;
      }
      if (why.empty()) continue;
      wrong.insert({seed, allowances.size()});
      if (stillWrong.count({seed, allowances.size()}) == 0)
        ADD_FAILURE() << "seed " << seed << ", " << allowances.size() << " passes: " << openchain::Describe(k) << "\n"
                      << why;
    }
  }
  for (const auto& listed : stillWrong)
    EXPECT_EQ(wrong.count(listed), 1u) << "seed " << listed.first << ", " << listed.second
                                       << " passes is answered rightly now: take it off the list";
}

}  // namespace
