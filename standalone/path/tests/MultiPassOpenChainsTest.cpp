// Horvik's multi-pass road over open chains of a slotted plate: the source path is the chain from
// the entry to the vertex where the walk is left, not made closed; the builder makes its passes
// and the multi-pass send looks at them. Where the one-pass send refuses the chain because its
// wire's path goes by the chain's start or end nearer than the compensation, the multi-pass send
// refuses it with the same message.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/path/testing/GeneratedOpenChains.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/NcTrack.h"
#include "standalone/path/tests/MultiPassTestUtil.h"
#include "standalone/path/tests/OpenChainPaths.h"

namespace {

namespace reach = kes::reach;

// What the one-pass send says of the source, and whether it lets it through.
struct Said {
  bool written = false;
  std::vector<std::string> texts;
};

Said OnePassSend(CAcDbPath& source) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  CNcNcWriter list;
  list.m_listPaths.AddTail(&source);
  Said out;
  out.written = NcCheckListedClearance(list) == TRUE;
  list.m_listPaths.RemoveAll();
  out.texts = driver.MessageBoxTexts();
  return out;
}

// The multi-pass path of the source: passes standing off by the allowances (the last's none) with
// the finishing cut at the source's compensation, built (into `multi`, when given), then sent; not
// written, saying "no passes", when the builder made none.
Said MultiPassSend(CAcDbPath& source, const openchain::Case& k, const std::vector<double>& allowances,
                   CAcDbPathNTimes* multi = nullptr) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  CNcSettings settings = PlainMultiPassSettings(allowances, k.c.right ? 2 : 1, k.c.comp, false);
  CAcDbPathNTimes own;
  if (multi == nullptr) multi = &own;
  multi->SetSource(&source);
  source.GetGePath()->GetStartPoint(multi->m_ptStart);
  multi->m_ptEnd = multi->m_ptStart;
  CNcPassTrackBuilder builder(settings);
  builder.SetPath(multi);
  Said out;
  if (!builder.Build()) {
    out.texts.push_back("no passes");
    return out;
  }
  out.written = NcCheckMultiPassPaths({multi}, [&](CAcDbPathNTimes&) { return &source; }) == TRUE;
  out.texts = driver.MessageBoxTexts();
  return out;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t + "\n";
  return out;
}

const std::vector<double> kTwoPasses{0.02, 0}, kThreePasses{0.03, 0.01, 0};

// The chain sent on the multi-pass road and judged pass by pass against the reachable edge of the
// chain worked out on its own at that pass's offset: where the send refuses, some pass's edge
// cannot be cut; where it writes, each pass (its track less the lead from where the one before
// ended, the last less its way back) keeps its offset and leaves nothing the wire could remove
// there. Empty when right, else what went wrong; refused tells whether the send refused.
std::string JudgeMultiPassOpen(const openchain::Case& k, const std::vector<double>& allowances, bool& refused) {
  refused = true;
  auto source = pathreach::OpenChainPath(k);
  if (!source) return "no path";
  CAcDbPathNTimes multi;
  const Said said = MultiPassSend(*source, k, allowances, &multi);
  refused = !said.written;
  const reach::Contour chain = openchain::ChainOf(k);
  std::vector<double> offsets;
  for (size_t i = 0; i < allowances.size(); ++i) {
    double o = k.c.comp;
    for (size_t j = i; j < allowances.size(); ++j) o += allowances[j];
    offsets.push_back(o);
  }
  if (refused) {
    for (const double o : offsets)
      if (openchain::JudgeOpenPass(chain, k.c.right, o, true, Joined(said.texts), {}).empty()) return "";
    return "refused, though every pass can be cut: " + Joined(said.texts);
  }
  const int last = static_cast<int>(offsets.size()) - 1;
  if (multi.GetTrackCount() <= last) return "fewer tracks than passes";
  std::string why;
  for (int i = 0; i <= last; ++i) {
    std::vector<reach::Vertex> run;
    bool lead = true;
    for (POSITION pos = multi.GetTrack(i)->m_vertices.GetHeadPosition(); pos;) {
      const tagNcTrackVertex* v = multi.GetTrack(i)->m_vertices.GetNext(pos);
      if (!lead) run.push_back({v->x, v->y, v->bulge});
      lead = false;
    }
    if (i == last && !run.empty()) run.pop_back();
    const double o = offsets[static_cast<size_t>(i)];
    const std::string w = openchain::JudgeOpenPass(chain, k.c.right, o, false, "", {run});
    if (!w.empty()) why += "pass " + std::to_string(i) + " at " + std::to_string(o) + ": " + w + "\n";
  }
  return why;
}

// Entered on a wall of a slot a micrometre or a tenth of one narrower than the wire's path, the
// wire in the slot, threaded above the mouth, and walked so that the wire's path goes by one end
// of the chain beside the other wall: the gap there is as narrow as the slot. The one-pass send
// refuses the chain naming a place of it and the gap's width; the multi-pass send, its passes
// finishing at the compensation, refuses it with the same message (it named the place as one
// where the pass lies on the part's side, or a place beside the entry, its wire's path not fitted
// to the chain's ends). The same chains with the slot a micrometre wider than the path of the first
// of three passes (0.04 beyond the compensation) are let through by both.
TEST(MultiPassOpenChains, PassGoingByAnEndOfTheChainNearerThanItsWidthIsRefusedAsOnOnePass) {
  const openchain::SlotChain rows[] = {
      // a micrometre narrower at 0.1, the right wall 0.1 above the floor, clockwise, the wire on
      // the left, up and round to the mouth's left corner
      {20.69626259, 0.199, 1.92209349, 3, 0.9479733944, false, false, 0.1, 6},
      // the same in the right wall's middle, up, round, down the left wall and along the floor to
      // its right corner
      {29.88031288, 0.199, 2.617245039, 3, 0.523572396, false, false, 0.1, 4},
      // a tenth of a micrometre narrower at 0.0937, the left wall 0.03 below the mouth,
      // counter-clockwise, the wire on the right, up, round and down the right wall to the floor
      {18.96225477, 0.1873700837, 1.013381111, 5, 0.9703961326, true, true, 0.09373504185, 4},
      // a tenth of a micrometre narrower at 0.0611, the left wall 0.12 below the mouth, clockwise,
      // the wire on the left, down, round the plate to that wall's top
      {12.7462832, 0.1220211517, 3.049210736, 5, 0.9599499142, false, false, 0.06106057583, 6},
  };
  for (const openchain::SlotChain& row : rows)
    for (const bool wider : {false, true}) {
      openchain::SlotChain c = row;
      if (wider) c.w = 2 * (c.comp + 0.04) + 0.001;
      const openchain::Case k = openchain::ThreadedAboveTheMouth(c);
      SCOPED_TRACE(openchain::Describe(k));
      auto source = pathreach::OpenChainPath(k);
      ASSERT_TRUE(source);
      const Said one = OnePassSend(*source);
      ASSERT_EQ(one.written, wider) << Joined(one.texts);
      for (const std::vector<double>& allowances : {kTwoPasses, kThreePasses}) {
        const Said multi = MultiPassSend(*source, k, allowances);
        EXPECT_EQ(multi.written, wider) << allowances.size() << " passes: " << Joined(multi.texts);
        if (!wider) {
          EXPECT_EQ(Joined(multi.texts), Joined(one.texts)) << allowances.size() << " passes";
        }
      }
    }
}

// A chain of the seeds, cut at the allowances, that must be written with each pass held to the
// chain's reachable edge at its own offset.
struct SeedRun {
  uint32_t seed;
  const std::vector<double>* allowances;
};
void ExpectWrittenAndHeld(std::initializer_list<SeedRun> runs) {
  for (const SeedRun& run : runs) {
    const openchain::Case k = openchain::MakeOpenSlotCase(run.seed);
    SCOPED_TRACE("seed " + std::to_string(run.seed) + ", " + std::to_string(run.allowances->size()) +
                 " passes: " + openchain::Describe(k));
    bool refused = true;
    EXPECT_EQ(JudgeMultiPassOpen(k, *run.allowances, refused), "");
    EXPECT_FALSE(refused);
  }
}

// Open chains the plain send cuts, whose rough passes the builder ran where the wire cannot be at
// their offsets: down a slot too narrow for them to the entry on its wall (seed 30, 0.12 wide at
// 0.1, entered halfway down; seed 133, 0.2098 wide at 0.1044, a rough pass's path 0.249 or more,
// entered near the floor), or on past the chain's start where the plate was walked round and
// ended 0.03 short of the entry beside a corner (seed 8, at 0.061), or into the gap between the
// chain's ends at the slot's floor (seed 389). Each pass is now fitted to the chain's ends at its
// own offset, as the one-pass send fits its wire's path: the passes are written, and each is held
// to the chain's reachable edge at its offset (the send refused them, naming the slot's width
// against a rough pass's path, or a place on the part's side).
TEST(MultiPassOpenChains, EachPassIsFittedToTheChainsEndsAtItsOwnOffset) {
  for (const uint32_t seed : {30u, 133u, 8u, 389u}) ExpectWrittenAndHeld({{seed, &kTwoPasses}, {seed, &kThreePasses}});
}

// Open chains that go by the mouth of a slot narrower than a pass's path, the wire outside: the
// offsets of the slot's walls passed each other and were cut out, and the pass went straight
// across the mouth at its offset above it, leaving the mouth's corners standing 2 micrometres below
// the top where the wire could reach them turning down round them (seed 65: a micrometre narrower
// than the finishing path, clockwise, the wire on the left; seed 92: the same at 0.061,
// counter-clockwise on the right; seed 332: a tenth of a micrometre narrower; seed 787: wide enough
// for the finishing pass, 8 micrometres too narrow for the first rough one). Each pass now follows the
// circles about the mouth's corners down to where they cross, as the one-pass send's wire does:
// the chain is written and each pass held to the chain's reachable edge at its own offset.
TEST(MultiPassOpenChains, PassAcrossAMouthNarrowerThanItsPathTurnsDownRoundItsCorners) {
  ExpectWrittenAndHeld({{65, &kTwoPasses}, {92, &kThreePasses}, {332, &kTwoPasses}, {787, &kThreePasses}});
}

// Open chains whose rough pass, too wide for the slot, is cut back beside the corner of the mouth
// where it turns square onto the plate's edge: it stopped on the square turn's leg, off the circle
// of its offset about that corner, leaving the slot's wall standing just below the corner where
// the wire could reach it (seed 187: entered at the top of the slot's left wall, the pass at 0.11
// starting beside the right corner; seed 790: the same at 0.1637; seed 212: the chain ending at
// the right corner, the pass at 0.115 ending beside the left one). Where the finishing pass fits
// the slot and the rough one stopped so beside the corner at the chain's far end, the send refused
// the chain naming that corner as a place where the pass lies on the part's side (seed 258, two
// passes; seed 392, three). The pass now turns round the corner on that circle as far as the wire
// clears the whole chain: the chain is written and each pass held to the chain's reachable edge at
// its own offset.
TEST(MultiPassOpenChains, PassCutBackBesideAMouthsCornerTurnsRoundIt) {
  ExpectWrittenAndHeld(
      {{187, &kThreePasses}, {790, &kThreePasses}, {212, &kThreePasses}, {258, &kTwoPasses}, {392, &kThreePasses}});
}

// The least distance from (x, y) to the chain's lines (the slotted plates are drawn of lines only).
double DistanceToChain(const reach::Contour& chain, double x, double y) {
  double least = INFINITY;
  for (size_t i = 0; i + 1 < chain.v.size(); ++i) {
    const double ax = chain.v[i].x, ay = chain.v[i].y, bx = chain.v[i + 1].x, by = chain.v[i + 1].y;
    const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const double t = len2 > 0 ? std::fmin(1, std::fmax(0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / len2)) : 0;
    least = std::fmin(least, std::hypot(x - ax - t * (bx - ax), y - ay - t * (by - ay)));
  }
  return least;
}

// Chains whose passes the builder cut back near one end of the chain, the end of one pass and the
// start of the next on different sides of the circle of the compensation about that end: the
// straight lead between them cut 1 to 3 micrometres into it, and the send refused the chain naming
// that end (seed 73: entered 0.2 left of a slot's left mouth corner, walked round the plate and up
// the slot's left wall to that corner, both passes cut back beside the entry; seed 77: the ends at
// the plate's lower left corner; seeds 165 and 189, and 187 with three passes; seed 3 with three
// passes, entered 0.1 above the floor of a slot 0.201 wide, the rough passes run down the right
// wall and cut back on the circle about the entry, the finishing pass starting on the floor beside
// the entry and the straight lead to it from the rough pass 1.1 micrometres inside that circle,
// which no foot on the finishing pass's first line mends). Each pass is now
// led so that it keeps the compensation: the chain is written, each pass held to the chain's
// reachable edge at its own offset, and every track after the first (leads included, the way back
// left out) sampled every micrometre keeps the compensation from the chain's lines.
TEST(MultiPassOpenChains, LeadBetweenPassesCutBackNearAChainsEndKeepsTheCompensation) {
  const SeedRun rows[] = {{73, &kTwoPasses}, {77, &kTwoPasses}, {165, &kTwoPasses}, {189, &kTwoPasses}, {3, &kThreePasses}};
  for (const SeedRun& row : rows) {
    ExpectWrittenAndHeld({row});
    const openchain::Case k = openchain::MakeOpenSlotCase(row.seed);
    SCOPED_TRACE("seed " + std::to_string(row.seed) + ", " + std::to_string(row.allowances->size()) + " passes");
    auto source = pathreach::OpenChainPath(k);
    ASSERT_TRUE(source);
    CAcDbPathNTimes multi;
    MultiPassSend(*source, k, *row.allowances, &multi);
    const reach::Contour chain = openchain::ChainOf(k);
    const int passes = static_cast<int>(row.allowances->size());
    ASSERT_GE(multi.GetTrackCount(), passes);
    for (int i = 1; i < passes; ++i) {
      std::vector<std::pair<double, double>> pts;
      for (POSITION pos = multi.GetTrack(i)->m_vertices.GetHeadPosition(); pos;) {
        const tagNcTrackVertex* v = multi.GetTrack(i)->m_vertices.GetNext(pos);
        EXPECT_EQ(v->bulge, 0) << "track " << i;
        pts.emplace_back(v->x, v->y);
      }
      if (i == passes - 1) pts.pop_back();
      double least = INFINITY, lx = 0, ly = 0;
      for (size_t j = 0; j + 1 < pts.size(); ++j) {
        const double len = std::hypot(pts[j + 1].first - pts[j].first, pts[j + 1].second - pts[j].second);
        const int steps = 1 + static_cast<int>(len / 0.001);
        for (int s = 0; s <= steps; ++s) {
          const double t = static_cast<double>(s) / steps;
          const double x = pts[j].first + t * (pts[j + 1].first - pts[j].first);
          const double y = pts[j].second + t * (pts[j + 1].second - pts[j].second);
          const double dist = DistanceToChain(chain, x, y);
          if (dist < least) least = dist, lx = x, ly = y;
        }
      }
      EXPECT_GE(least, k.c.comp - 0.002) << "track " << i << " at (" << lx << ", " << ly << ")";
    }
  }
}

// Entered on a slot's wall below its mouth, the wire in the slot, and walked round the plate back
// to the top of that wall: between the entry and the chain's end the wall is not cut, and above
// the entry there is room for the wire beside the other wall, a pocket the wire cannot reach past
// the mouth, which is narrower than a rough pass's path. A pass that cannot go into the pocket
// leaves its edge uncut: the rough pass's shrunk side falls apart there, and the send refuses
// the chain, naming the mouth's corner where the chain ends. The finishing cut alone fits the slot
// and is written. (The pass was cut back to where it first came clear of the chain, found only at
// samples a 32nd of the slot's wall apart, which stepped over the pocket: it started above the
// mouth, and two passes were written.) The one-pass send at the rough pass's offset refuses the
// chain with the same words.
TEST(MultiPassOpenChains, RoughPassBesideAPocketAboveTheEntryItCannotReachIsRefused) {
  struct Row {
    openchain::SlotChain chain;
    const char* said;  // what the multi-pass send of two passes says
  };
  const Row rows[] = {
      // a slot 0.156 wide at 0.0776 (a rough pass's path 0.195), its right wall entered 0.24
      // below the mouth, counter-clockwise, the wire on the right, down, along the floor, up and
      // round the plate to the mouth's right corner
      {{11.17001586, 0.1562517699, 4.37134935, 3, 0.05537521804, true, true, 0.07762588495, 3},
       "补偿后的轨迹在(11.326, 30.000)处位于工件一侧, 会切入工件!\n"},
  };
  for (const Row& row : rows) {
    const openchain::Case k = openchain::ThreadedAboveTheMouth(row.chain);
    SCOPED_TRACE(openchain::Describe(k));
    auto source = pathreach::OpenChainPath(k);
    ASSERT_TRUE(source);
    const Said one = OnePassSend(*source);
    EXPECT_TRUE(one.written) << Joined(one.texts);
    const reach::Contour chain = openchain::ChainOf(k);
    const double rough = k.c.comp + kTwoPasses.front();
    const reach::Reach edge = reach::ReachableEdge(chain, k.c.right ? reach::Side::Right : reach::Side::Left, rough,
                                                   {chain.v.front().x, chain.v.front().y});
    ASSERT_EQ(edge.verdict, reach::Verdict::FallsApart) << reach::Describe(edge);
    const Said multi = MultiPassSend(*source, k, kTwoPasses);
    EXPECT_FALSE(multi.written);
    EXPECT_EQ(Joined(multi.texts), row.said);
    bool refused = false;
    EXPECT_EQ(JudgeMultiPassOpen(k, kTwoPasses, refused), "");
    EXPECT_TRUE(refused);
    openchain::Case atRough = k;
    atRough.c.comp = rough;
    auto roughSource = pathreach::OpenChainPath(atRough);
    ASSERT_TRUE(roughSource);
    const Said oneAtRough = OnePassSend(*roughSource);
    EXPECT_FALSE(oneAtRough.written);
    EXPECT_EQ(Joined(oneAtRough.texts), row.said);
  }
}

// Open chains of the slotted plates drawn from seeds 1 to 800 that the plain send cuts, sent on
// the multi-pass road with two and three passes finishing at the compensation: every pass cut
// within the tolerance of the chain's reachable edge at its own offset, or refused where some
// pass has no edge it can be cut along. The cases still answered wrongly are listed (each must
// stay wrong, so that a mend is seen and the case leaves the list); none is now.
struct StillWrong {
  uint32_t seed;
  int scheme;  // 0 two passes, 1 three
};
const std::vector<StillWrong> kStillWrongOpen{};

TEST(MultiPassOpenChains, EveryChainThePlainSendCutsIsCutPassByPassOrRefusedWhereAPassCannotBe) {
  const std::vector<double>* schemes[] = {&kTwoPasses, &kThreePasses};
  for (uint32_t seed = 1; seed <= 800; ++seed) {
    const openchain::Case k = openchain::MakeOpenSlotCase(seed);
    auto source = pathreach::OpenChainPath(k);
    if (!source || !OnePassSend(*source).written) continue;
    for (int scheme = 0; scheme < 2; ++scheme) {
      ::testing::ScopedTrace trace(__FILE__, __LINE__, "seed " + std::to_string(seed) + ", scheme " +
                                                           std::to_string(scheme) + ": " + openchain::Describe(k));
      bool refused = false;
      const std::string why = JudgeMultiPassOpen(k, *schemes[scheme], refused);
      bool listed = false;
      for (const StillWrong& w : kStillWrongOpen) listed = listed || (w.seed == seed && w.scheme == scheme);
      if (listed) EXPECT_NE(why, "") << "answered rightly now: take it off the list of wrong answers";
      else EXPECT_EQ(why, "");
    }
  }
}

}  // namespace


