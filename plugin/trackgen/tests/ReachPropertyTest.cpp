// The plain run over generated contours held to the reachable edge worked out on its own: every
// case is cut within the tolerance of the edge the wire can reach (nowhere nearer the drawn
// contour than the compensation, nothing the wire could remove left), or refused exactly where
// that edge cannot be cut. A build that refuses every cut fails it, as does one that gouges or
// leaves material.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/trackgen/tests/ReachCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class ReachProperty : public tgtest::GeneratorTest {};

// Generated cases the run still answers wrongly are listed here (none at present). They run with
// the others and must stay wrong until mended, so that a mend is seen and the case leaves the list.
struct Open {
  const char* family;  // "" for the older shapes
  uint32_t seed;
};
const std::vector<Open> kStillWrong = {};

bool StillWrong(const std::string& family, uint32_t seed) {
  for (const Open& o : kStillWrong)
    if (family == o.family && seed == o.seed) return true;
  return false;
}

void Expect(const std::string& family, uint32_t seed, const std::string& what, const std::string& why) {
  if (StillWrong(family, seed)) {
    EXPECT_FALSE(why.empty()) << what << " is answered rightly now: take it off the list of wrong answers";
    return;
  }
  EXPECT_TRUE(why.empty()) << what << "\n" << why;
}

// Seeds beyond the run's forty that once found a fault (a run over seeds 1 to 400), run as well:
// open slots a micrometre narrower than the wire's path, entered from outside, at the mouth's
// corner or inside. And from a run over seeds 301 to 1500, those the oracle judged wrongly: entries
// beside an inner corner threaded less than a micrometre from its other wall, refused as threaded
// on the contour; and waves whose pocket has the compensation's radius or a micrometre less,
// entered beside it or on it. From a run over seeds 1 to 3000, more of those waves, and closed
// slots of the compensation's radius entered on a round end beside its end: refused, or material
// left beside the pocket's corner; and a hole entered at its corner, threaded 0.03 micrometres from
// where its pass starts.
constexpr Open kFoundBeyond[] = {
    {"slot", 51},           {"slot", 78},          {"slot", 92},           {"slot", 99},    {"slot", 102},
    {"slot", 113},          {"slot", 127},         {"slot", 160},          {"slot", 197},   {"slot", 207},
    {"slot", 222},          {"slot", 242},         {"slot", 334},          {"slot", 377},   {"inner corner", 484},
    {"inner corner", 697},  {"inner corner", 1284}, {"waves", 655},        {"waves", 990},  {"waves", 1176},
    {"waves", 1372},        {"waves", 862},        {"waves", 1527},        {"waves", 1532}, {"waves", 1609},
    {"waves", 1647},        {"waves", 1952},       {"waves", 2440},        {"slot", 1220},  {"slot", 1353},
    {"inner corner", 2189}, {"inner corner", 2509}};

TEST_F(ReachProperty, EveryFamilyIsCutToTheReachableEdgeOrRefusedWhereItCannotBe) {
  auto run = [](const reachcase::Family& f, uint32_t seed) {
    const reachcase::Case k = reachcase::MakeCase(f, seed);
    const std::string why = reachcase::RunCase(k);
    Expect(f.name, seed, std::string(f.name) + " seed " + std::to_string(seed) + ": " + reachcase::Describe(k), why);
  };
  for (const reachcase::Family& f : reachcase::kFamilies) {
    for (uint32_t seed = 1; seed <= 40; ++seed) run(f, seed);
    for (const Open& o : kFoundBeyond)
      if (std::string(f.name) == o.family) run(f, o.seed);
  }
}

// Every family and the older shapes threaded on the part's side of the entry: the lead-in crosses
// the contour there, and the case is refused at the place the oracle names, unless it is refused
// for a reason of its own.
// Cases of it still answered wrongly, held so until mended (none at present).
const std::vector<Open> kStillWrongThreadedInThePart = {};

TEST_F(ReachProperty, AThreadingPointOnThePartsSideIsRefusedWhereTheLeadInCrosses) {
  auto run = [](const std::string& family, uint32_t seed, const reachcase::Case& plain) {
    const reachcase::Case k = reachcase::ThreadedInThePart(plain);
    const std::string why = reachcase::RunCase(k);
    const std::string what = family + " seed " + std::to_string(seed) + ": " + reachcase::Describe(k);
    for (const Open& o : kStillWrongThreadedInThePart)
      if (family == o.family && seed == o.seed) {
        EXPECT_FALSE(why.empty()) << what << " is answered rightly now: take it off the list of wrong answers";
        return;
      }
    EXPECT_TRUE(why.empty()) << what << "\n" << why;
  };
  for (const reachcase::Family& f : reachcase::kFamilies)
    for (uint32_t seed = 1; seed <= 40; ++seed) run(f.name, seed, reachcase::MakeCase(f, seed));
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    reachcase::Case k;
    k.c = clearcase::MakeCase(seed);
    run("", seed, k);
  }
}

// The shapes of the older property test (polygons, arc polygons, filleted polygons, slots and
// necks), held to the edge too.
TEST_F(ReachProperty, TheOlderGeneratedShapesAreCutToTheReachableEdge) {
  // Seeds beyond the run's 150 found by a run over 6 000: threaded less than a micrometre from a
  // wall (the oracle judged them wrongly), and a neck half a micrometre narrower than the wire's
  // path cut through; and one more such neck a later run over 3 000 found.
  std::vector<uint32_t> seeds{315, 599, 1400, 2398};
  for (uint32_t seed = 1; seed <= 150; ++seed) seeds.push_back(seed);
  for (uint32_t seed : seeds) {
    reachcase::Case k;
    k.c = clearcase::MakeCase(seed);
    const std::string why = reachcase::RunCase(k);
    Expect("", seed, "seed " + std::to_string(seed) + ": " + reachcase::Describe(k), why);
  }
}

}  // namespace
