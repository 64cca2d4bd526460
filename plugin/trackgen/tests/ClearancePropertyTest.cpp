// The plain run over generated contours (polygons with inner and outer corners, arc polygons,
// fillets down to half a micrometre, slots and necks on either side of twice the compensation),
// entered at corners, near them and mid-edge, both ways, both sides: every cut keeps the
// compensation from the drawn contour, closes and runs the way picked, or the run refuses and
// says why.
#include <gtest/gtest.h>

#include "plugin/trackgen/tests/ClearanceCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class ClearanceProperty : public tgtest::GeneratorTest {};

TEST_F(ClearanceProperty, EveryGeneratedCutKeepsTheCompensationOrIsRefused) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const clearcase::Case c = clearcase::MakeCase(seed);
    const std::string why = clearcase::RunCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::Describe(c) << "\n" << why;
  }
}

// Seeds that random runs found: slots narrower than the wire's path entered at the corners of
// their mouth and floor. The contour made ready for the compensation joined two walls into a line
// across the slot; the pass was then measured against that line, not against what is drawn.
TEST_F(ClearanceProperty, SlotsEnteredAtTheirCornersFoundByRandomRuns) {
  for (uint32_t seed : {726u, 784u, 1383u, 1514u, 2284u, 2725u}) {
    const clearcase::Case c = clearcase::MakeCase(seed);
    const std::string why = clearcase::RunCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::Describe(c) << "\n" << why;
  }
}

}  // namespace
