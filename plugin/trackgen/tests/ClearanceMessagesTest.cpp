// The command line's clearance texts: the place read to the micrometre, a hair below zero as
// 0.000, never as -0.000.
#include <gtest/gtest.h>

#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

// Hands places and widths straight to the clearance messages, with no contour run, and compares
// what lands in printed_ with the whole expected string, leading newline included.
class ClearanceMessages : public tgtest::GeneratorTest {};

// At three decimals -0.0004 rounds to zero, but printf-style formatting would keep its minus sign;
// 21.9996 must still round up to 22.000. Say_BridgedFeature gets 0.1 and its text says 0.200,
// twice that, while Say_TooNarrow is given the 0.2 itself.
TEST_F(ClearanceMessages, APlaceJustBelowZeroReadsAsZero) {
  passclear::Finding crossing;
  crossing.fault = passclear::Fault::Crossing;
  crossing.x = -1e-9;
  crossing.y = -0.0004;
  struct Case {
    const char* name;
    std::function<void()> say;
    const char* said;
  } cases[] = {
      {"too narrow", [] { Say_TooNarrow(-0.0004, 22, 0.15, 0.2); },
       "\n图形在(0.000, 22.000)处宽度只有0.150, 电极丝轨迹需要0.200, 会切入工件!"},
      {"on the part's side", [] { Say_PassOnPartSide(20.1, -0.0004); }, "\n补偿后的轨迹在(20.100, 0.000)处位于工件一侧, 会切入工件!"},
      {"gone across", [] { Say_BridgedFeature(-0.0002, -0.0004, 0.15, 0.1); },
       "\n图形在(0.000, 0.000)处宽度只有0.150, 电极丝轨迹需要0.200, 已跨过."},
      {"touching itself", [&] { Report_PassClearance(crossing, 0.1, {}, true, 1); },
       "\n图形在(0.000, 0.000)处自身相接, 补偿0.100后的轨迹在此自相交, 会切入工件!"},
      {"an ordinary place", [] { Say_TooNarrow(20.1, 21.9996, 0.15, 0.2); },
       "\n图形在(20.100, 22.000)处宽度只有0.150, 电极丝轨迹需要0.200, 会切入工件!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for every row, as text left from the row before would spoil the exact comparison.
    printed_.clear();
    c.say();
    EXPECT_EQ(printed_, c.said);
  }
}

}  // namespace
