// The check that a pass stands nowhere farther off an open chain than the compensation: only beyond
// the chain's free ends (the wire going round an end or leaving it) and within the mitres of its
// own corners may it stand farther; a stretch standing off beside the chain, in its middle or next
// to an end, is material left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/SegmentMath.h"

namespace {

using kes::reach::Contour;
using kes::reach::Path;
using kes::reach::Vertex;

constexpr double kComp = 0.1;
constexpr double kOff = 0.005;  // a stretch moved off, over twice the tolerance

// An L drawn from (40, 7.5) down to its corner (40, 0) and along to (0, 0).
const std::vector<Vertex> kL = {{40, 7.5, 0}, {40, 0, 0}, {0, 0, 0}};

// A half circle of radius 5 about the origin, counter-clockwise from (5, 0) to (-5, 0).
const std::vector<Vertex> kHalfCircle = {{5, 0, 1}, {-5, 0, 0}};

// The pass outside the half circle at radius r, its middle third (60 to 120 degrees) at rm, joined
// to the rest by short radial lines.
Path HalfCircleOutside(double r, double rm) {
  const double b = std::tan(kes::reach::kPi / 12);  // a sixth of a turn
  auto at = [](double rad, double deg, double bulge) {
    const double a = deg * kes::reach::kPi / 180;
    return Vertex{rad * std::cos(a), rad * std::sin(a), bulge};
  };
  return {{at(r, 0, b), at(r, 60, 0), at(rm, 60, b), at(rm, 120, 0), at(r, 120, b), at(r, 180, 0)}};
}

TEST(EdgeCheck, AnOpenChainsPassMayStandOffOnlyBeyondItsEndsAndAtItsCorners) {
  struct Case {
    const char* name;
    std::vector<Vertex> chain;
    Path path;
    bool far;  // whether the check must find the pass standing off
  };
  const double c = kComp, o = kOff;
  const Case cases[] = {
      {"L, outside, its corner turned square", kL, {{{40 + c, 7.5, 0}, {40 + c, -c, 0}, {0, -c, 0}}}, false},
      {"L, outside, going on past both ends and round the last",
       kL,
       {{{40 + c, 9.5, 0}, {40 + c, -c, 0}, {0, -c, -std::tan(kes::reach::kPi / 8)}, {-c, 0, 0}, {-3, 0, 0}}},
       false},
      {"L, outside, the middle of the long side 5 um off",
       kL,
       {{{40 + c, 7.5, 0}, {40 + c, -c, 0}, {24, -c, 0}, {24, -c - o, 0}, {16, -c - o, 0}, {16, -c, 0}, {0, -c, 0}}},
       true},
      {"L, outside, beside the first side next to its free end 5 um off",
       kL,
       {{{40 + c + o, 7.5, 0}, {40 + c + o, 6.5, 0}, {40 + c, 6.5, 0}, {40 + c, -c, 0}, {0, -c, 0}}},
       true},
      {"L, outside, the corner's mitre overshot 5 um",
       kL,
       {{{40 + c, 7.5, 0}, {40 + c, -c - o, 0}, {40 + c + o, -c - o, 0}, {40 + c + o, -c, 0}, {0, -c, 0}}},
       true},
      {"L, inside, its corner turned square", kL, {{{40 - c, 7.5, 0}, {40 - c, c, 0}, {0, c, 0}}}, false},
      {"L, inside, the middle of the long side 5 um off",
       kL,
       {{{40 - c, 7.5, 0}, {40 - c, c, 0}, {24, c, 0}, {24, c + o, 0}, {16, c + o, 0}, {16, c, 0}, {0, c, 0}}},
       true},
      {"half circle, outside", kHalfCircle, HalfCircleOutside(5 + c, 5 + c), false},
      {"half circle, outside, its middle third 5 um off", kHalfCircle, HalfCircleOutside(5 + c, 5 + c + o), true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Contour chain;
    chain.v = k.chain;
    chain.closed = false;
    const std::string far = kes::reach::CheckFar(chain, kComp, k.path);
    if (k.far) {
      EXPECT_NE(far, "");
    } else {
      EXPECT_EQ(far, "");
    }
  }
}

}  // namespace
