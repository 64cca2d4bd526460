// Slots and notches narrower than the wire's path on an outer contour: the run cuts the part with
// their mouths bridged, from any entry, and names each bridged feature once on the command line
// at a point of its narrowest place with its width; a slot wide enough to enter is cut into and
// nothing is named. Each run is also held to the reachable edge.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/SlotPlate.h"
#include "plugin/trackgen/tests/ReachCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using clearcase::V;

class BridgedFeatures : public tgtest::GeneratorTest {};

using Slot = kes::reach::OpenSlot;

// The slotted plate (common/path/testing/SlotPlate.h) as the generator's vertices.
std::vector<V> PlateVertices(const std::vector<Slot>& slots) {
  std::vector<V> v;
  for (const kes::reach::Pt& p : kes::reach::SlotPlate(slots)) v.push_back({p.x, p.y, 0});
  return v;
}

struct Named {
  double x0, y0, x1, y1, width;  // the feature's box and width
};

struct Case {
  const char* name;
  std::vector<Slot> slots;
  size_t edge;
  double at;
  bool ccw, right;
  std::vector<Named> named;  // in the order the lines come
};

struct Line {
  double x, y, width, need;
};

std::vector<Line> BridgedLines(const std::string& printed) {
  static const std::regex line(
      "图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过\\.");
  std::vector<Line> out;
  for (std::sregex_iterator it(printed.begin(), printed.end(), line), end; it != end; ++it)
    out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return out;
}

TEST_F(BridgedFeatures, EachFeatureTheWireCannotEnterIsBridgedAndNamedOnce) {
  const std::vector<Slot> slot{{20, 0.15, 8}}, notch{{20, 0.15, 0.15}}, wide{{20, 0.25, 8}};
  const std::vector<Slot> two{{10, 0.15, 8}, {30, 0.12, 2}};
  const Named slotNamed{20, 22, 20.15, 30, 0.15};
  const std::vector<Case> cases = {
      {"slot 0.15 wide, right 0.1, entered outside it on the bottom edge", slot, 0, 0.5, true, true, {slotNamed}},
      {"slot 0.15 wide, right 0.1, entered on its floor (20.075, 22)", slot, 4, 0.5, true, true, {slotNamed}},
      {"slot 0.15 wide, right 0.1, entered on its wall (20.15, 29.9)", slot, 3, 0.9875, true, true, {slotNamed}},
      {"slot 0.15 wide, left 0.1, clockwise, entered outside it", slot, 0, 0.5, false, false, {slotNamed}},
      {"notch 0.15 wide and deep, right 0.1, entered outside it", notch, 0, 0.5, true, true,
       {{20, 29.85, 20.15, 30, 0.15}}},
      {"slot 0.25 wide, right 0.1: entered and cut, nothing named", wide, 0, 0.5, true, true, {}},
      {"plain plate, right 0.1: nothing named", {}, 0, 0.5, true, true, {}},
      {"slots 0.15 and 0.12 wide, right 0.1: two lines", two, 0, 0.5, true, true,
       {{30, 28, 30.12, 30, 0.12}, {10, 22, 10.15, 30, 0.15}}},
  };
  for (const Case& k : cases) {
    reachcase::Case run;
    run.c.name = k.name;
    run.c.contour = PlateVertices(k.slots);
    run.c.edge = k.edge;
    run.c.at = k.at;
    run.c.ccw = k.ccw;
    run.c.right = k.right;
    run.c.comp = 0.1;
    std::string printed;
    const std::string why = reachcase::RunCase(run, &printed);
    EXPECT_TRUE(why.empty()) << k.name << ":\n" << why << "\n" << printed;
    const std::vector<Line> lines = BridgedLines(printed);
    ASSERT_EQ(lines.size(), k.named.size()) << k.name << ":\n" << printed;
    for (size_t i = 0; i < lines.size(); ++i) {
      const Line& l = lines[i];
      const Named& want = k.named[i];
      // Three decimals: the point named lies within half a micrometre of the drawn contour.
      EXPECT_LE(clearcase::DistanceToLoop(run.c.contour, l.x, l.y), 0.0007) << k.name << ": " << printed;
      EXPECT_TRUE(l.x >= want.x0 - 0.0005 && l.x <= want.x1 + 0.0005 && l.y >= want.y0 - 0.0005 && l.y <= want.y1 + 0.0005)
          << k.name << ": named at (" << l.x << ", " << l.y << "), outside the feature";
      EXPECT_NEAR(l.width, want.width, 0.0011) << k.name;
      EXPECT_NEAR(l.need, 0.2, 1e-9) << k.name;
    }
  }
}

}  // namespace
