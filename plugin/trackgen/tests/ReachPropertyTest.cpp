// The plain run over generated contours held to the reachable edge worked out on its own: every
// case is cut within the tolerance of the edge the wire can reach (nowhere nearer the drawn
// contour than the compensation, nothing the wire could remove left), or refused exactly where
// that edge cannot be cut. A build that refuses every cut fails it, as does one that gouges or
// leaves material.
#include <gtest/gtest.h>

#include "plugin/trackgen/tests/ReachCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class ReachProperty : public tgtest::GeneratorTest {};

TEST_F(ReachProperty, EveryFamilyIsCutToTheReachableEdgeOrRefusedWhereItCannotBe) {
  for (const reachcase::Family& f : reachcase::kFamilies)
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      const reachcase::Case k = reachcase::MakeCase(f, seed);
      const std::string why = reachcase::RunCase(k);
      EXPECT_TRUE(why.empty()) << f.name << " seed " << seed << ": " << reachcase::Describe(k) << "\n" << why;
    }
}

// The shapes of the older property test (polygons, arc polygons, filleted polygons, slots and
// necks), held to the edge too.
TEST_F(ReachProperty, TheOlderGeneratedShapesAreCutToTheReachableEdge) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    reachcase::Case k;
    k.c = clearcase::MakeCase(seed);
    const std::string why = reachcase::RunCase(k);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << reachcase::Describe(k) << "\n" << why;
  }
}

}  // namespace
