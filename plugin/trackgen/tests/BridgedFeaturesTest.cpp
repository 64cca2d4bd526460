// Slots and notches narrower than the wire's path on an outer contour: the run cuts the part with
// their mouths bridged, from any entry, and names each bridged feature once on the command line
// at a point of its narrowest place with its width; a slot wide enough to enter is cut into and
// nothing is named. Each run is also held to the reachable edge.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/BridgedNames.h"
#include "common/path/testing/GeneratedContours.h"
#include "common/path/testing/SlotPlate.h"
#include "plugin/trackgen/tests/ReachCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using clearcase::V;
using reachcase::WavyPlate;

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

// The lines a run printed that name a bridged feature.
std::vector<std::string> BridgedTexts(const std::string& printed) {
  static const std::regex line("图形在\\([^)]*\\)处宽度只有[^,]*, 电极丝轨迹需要[^,]*, 已跨过\\.");
  std::vector<std::string> out;
  for (std::sregex_iterator it(printed.begin(), printed.end(), line), end; it != end; ++it) out.push_back(it->str());
  return out;
}

// Plates whose top edge is half circles bulging into the plate and out of it by turns (the wavy
// plates of the drawings table, and the generated waves), cut on either side: the wire's path goes
// across every pocket narrower than itself (a half circle a micrometre under the compensation) and
// the run names each once, with a point of it and its width; a corner where the edge's line meets
// a half circle bulging towards the wire is no feature, nor is a pocket the wire's path fits.
// What the run says is held word for word, and to the reachable edge worked out on its own: the
// wire does not enter what is named.
TEST_F(BridgedFeatures, WavesNameEachPocketTheyGoAcrossAndNoCorner) {
  struct Row {
    reachcase::Case k;
    std::vector<std::string> said;
  };
  auto drawn = [](const char* name, std::vector<V> contour, size_t edge, double at, double comp) {
    reachcase::Case k;
    k.c.name = name;
    k.c.contour = std::move(contour);
    k.c.edge = edge;
    k.c.at = at;
    k.c.ccw = false;
    k.c.right = true;
    k.c.comp = comp;
    return k;
  };
  auto waves = [](uint32_t seed) {
    for (const reachcase::Family& f : reachcase::kFamilies)
      if (std::string(f.name) == "waves") return reachcase::Case{reachcase::MakeFamilyCase(f, seed)};
    return reachcase::Case{};
  };
  auto line = [](const char* at, const char* width, const char* need) {
    return std::string("图形在") + at + "处宽度只有" + width + ", 电极丝轨迹需要" + need + ", 已跨过.";
  };
  std::vector<Row> rows = {
      {drawn("pocket 0.099 beside a bulge of r 0.2921933215, right 0.1, clockwise, entered on the bulge 0.07 from it",
             WavyPlate({0.2921933215, 0.099}), 3, 0.928306094, 0.1),
       {line("(2.003, 5.024)", "0.198", "0.200")}},
      {drawn("pockets 0.199 between bulges of r 0.9679, 0.2738, right 0.2, clockwise, entered on the bulge 0.09 from one",
             WavyPlate({0.967914387, 0.199, 0.273815521, 0.199}), 5, 0.6713702056, 0.2),
       {line("(3.344, 5.000)", "0.398", "0.400"), line("(2.006, 5.048)", "0.398", "0.400")}},
      {drawn("pocket r 0.1049005256 between bulges of r 0.8418, 0.2142, right at its radius, clockwise, entered on it",
             WavyPlate({0.8418031675, 0.1049005256, 0.2142409135}), 4, 0.932882207, 0.1049005256),
       {}},
  };
  // The generated waves: seed, and what is named.
  const std::vector<std::pair<uint32_t, std::vector<std::string>>> seeds = {
      {1, {}}, {5, {}}, {8, {}}, {9, {}}, {10, {line("(2.443, 5.000)", "0.198", "0.200")}},
      {13, {line("(2.392, 5.048)", "0.398", "0.400")}}, {14, {}}, {19, {}},
      {20, {line("(3.911, 5.000)", "0.198", "0.200")}}, {21, {}}, {26, {}},
      {27, {line("(4.144, 5.000)", "0.398", "0.400"), line("(5.555, 5.000)", "0.398", "0.400")}},
      {32, {line("(2.002, 5.022)", "0.198", "0.200"), line("(3.922, 5.000)", "0.198", "0.200")}},
      {34, {line("(2.341, 5.000)", "0.157", "0.159")}}, {35, {line("(5.732, 5.000)", "0.398", "0.400")}}, {40, {}},
  };
  for (const auto& s : seeds) rows.push_back({waves(s.first), s.second});
  for (const Row& row : rows) {
    SCOPED_TRACE(reachcase::Describe(row.k));
    std::string printed;
    EXPECT_EQ(reachcase::RunCase(row.k, &printed), "") << printed;
    EXPECT_EQ(BridgedTexts(printed), row.said) << printed;
    // Held to the reachable edge from the entry, threaded where the run was.
    const std::vector<V> loop = clearcase::FromEntry(row.k.c);
    const kes::reach::Contour contour = reachcase::ContourOf(loop);
    const AcGePoint2d t = clearcase::ThreadPoint(row.k.c, loop);
    const kes::reach::Pt entry{loop[0].x, loop[0].y}, thread{t.x, t.y};
    const kes::reach::Side side = row.k.c.right ? kes::reach::Side::Right : kes::reach::Side::Left;
    const kes::reach::Reach edge = kes::reach::ReachableEdge(contour, side, row.k.c.comp, entry, &thread);
    EXPECT_EQ(kes::reach::CheckNamedNotEntered(edge, row.k.c.comp, kes::reach::NamedBridged(printed)), "");
    // Only a feature narrower than the wire's path is gone across.
    for (const kes::reach::NamedFeature& f : kes::reach::NamedBridged(printed)) EXPECT_LT(f.width, f.need);
  }
}

}  // namespace
