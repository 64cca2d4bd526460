// Slots and notches narrower than the wire's path on an outer contour: the task roads' check lets
// the path be written with their mouths bridged, from any entry, and names each bridged feature on
// a line of one message at a point of its narrowest place with its width; a slot wide enough to
// enter, or a plain plate, is written without a word.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/BridgedNames.h"
#include "common/path/testing/GeneratedContours.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/testing/SlotPlate.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/PathReachRun.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace {

using Slot = kes::reach::OpenSlot;
using P = kes::reach::Pt;
using kes::reach::SlotPlate;

// The outline walked counter-clockwise from the share t of its edge e round to the same point.
std::vector<PathStep> Walk(const std::vector<P>& o, size_t e, double t, P& entry) {
  const size_t n = o.size();
  const P& a = o[e];
  const P& b = o[(e + 1) % n];
  entry = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  std::vector<PathStep> steps{{entry.x, entry.y}};
  for (size_t k = 1; k <= n; ++k) {
    const P& p = o[(e + k) % n];
    if (std::hypot(p.x - entry.x, p.y - entry.y) > 1e-9) steps.push_back({p.x, p.y});
  }
  steps.push_back({entry.x, entry.y});
  return steps;
}

double DistanceToOutline(const std::vector<P>& o, double x, double y) {
  double best = 1e300;
  for (size_t i = 0; i < o.size(); ++i) {
    const P& a = o[i];
    const P& b = o[(i + 1) % o.size()];
    const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::fmax(0.0, std::fmin(1.0, ((x - a.x) * vx + (y - a.y) * vy) / l2)) : 0.0;
    best = std::fmin(best, std::hypot(x - a.x - t * vx, y - a.y - t * vy));
  }
  return best;
}

struct Named {
  double x0, y0, x1, y1, width;  // the feature's box and width
};

struct Case {
  const char* name;
  std::vector<Slot> slots;
  size_t edge;
  double at;
  P thread;  // on the scrap side, its way to the wire's path clear of the part
  std::vector<Named> named;
  double offset = 100;            // the compensation, micrometres
  const char* need = "0.200";     // the wire's path as named
  const char* width = nullptr;    // the width as named, where the case pins it
};

TEST(BridgedFeatures, EachFeatureTheWireCannotEnterIsWrittenBridgedAndNamed) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  const std::vector<Slot> slot{{20, 0.15, 8}}, notch{{20, 0.15, 0.15}}, wide{{20, 0.25, 8}};
  const std::vector<Slot> two{{10, 0.15, 8}, {30, 0.12, 2}};
  const Named slotNamed{20, 22, 20.15, 30, 0.15};
  const std::vector<Case> cases = {
      {"slot 0.15 wide, right 0.1, entered outside it on the bottom edge", slot, 0, 0.5, {20, -2}, {slotNamed}},
      {"slot 0.15 wide, right 0.1, entered on its floor (20.075, 22)", slot, 4, 0.5, {20.075, 26}, {slotNamed}},
      {"slot 0.15 wide, right 0.1, entered on its wall (20.15, 29.9)", slot, 3, 0.9875, {20.075, 29.9}, {slotNamed}},
      {"notch 0.15 wide and deep, right 0.1, entered outside it", notch, 0, 0.5, {20, -2},
       {{20, 29.85, 20.15, 30, 0.15}}},
      {"slot 0.25 wide, right 0.1: nothing named", wide, 0, 0.5, {20, -2}, {}},
      {"plain plate, right 0.1: nothing named", {}, 0, 0.5, {20, -2}, {}},
      {"slots 0.15 and 0.12 wide, right 0.1: two lines", two, 0, 0.5, {20, -2},
       {{30, 28, 30.12, 30, 0.12}, {10, 22, 10.15, 30, 0.15}}},
      // Alike at three decimals, the width and the need are named with four, which part them.
      {"slot 0.12201 wide, right 0.06106 (the wire's path 0.12212)", {{20, 0.12201, 8}}, 0, 0.5, {20, -2},
       {{20, 22, 20.12201, 30, 0.12201}}, 61.06, "0.1221", "0.1220"},
  };
  static const std::regex line("图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过\\.");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<P> outline = SlotPlate(k.slots);
    P entry{};
    std::unique_ptr<CAcDbPath> path = MakePath(k.thread.x, k.thread.y, Walk(outline, k.edge, k.at, entry), true, 2, k.offset);
    CNcNcWriter list;
    list.m_listPaths.AddTail(path.get());
    const size_t before = driver.MessageBoxTexts().size();
    const bool written = NcCheckListedClearance(list) == TRUE;
    list.m_listPaths.RemoveAll();
    const auto& texts = driver.MessageBoxTexts();
    EXPECT_TRUE(written);
    if (texts.size() != before + (k.named.empty() ? 0 : 1)) {
      ADD_FAILURE() << texts.size() - before << " messages" << (texts.size() > before ? ": " + texts.back() : "");
      continue;
    }
    if (k.named.empty()) continue;
    const std::string& said = texts.back();
    std::vector<std::smatch> found;
    for (std::sregex_iterator it(said.begin(), said.end(), line), end; it != end; ++it) found.push_back(*it);
    if (found.size() != k.named.size()) {
      ADD_FAILURE() << found.size() << " features named: " << said;
      continue;
    }
    for (size_t i = 0; i < found.size(); ++i) {
      const double x = std::stod(found[i][1]), y = std::stod(found[i][2]), w = std::stod(found[i][3]);
      const Named& want = k.named[i];
      EXPECT_LE(DistanceToOutline(outline, x, y), 0.0007) << said;
      EXPECT_TRUE(x >= want.x0 - 0.0005 && x <= want.x1 + 0.0005 && y >= want.y0 - 0.0005 && y <= want.y1 + 0.0005)
          << "named at (" << x << ", " << y << "), outside the feature";
      EXPECT_NEAR(w, want.width, 0.0011);
      EXPECT_EQ(std::string(found[i][4]), k.need);
      if (k.width) { EXPECT_EQ(std::string(found[i][3]), k.width); }
    }
  }
  g_pNcLangStrings->FillEnglish();
}

// Plates whose top edge is half circles bulging into the plate and out of it by turns (the wavy
// plates cadhost's drawings table holds, and the generated waves), cut on either side: the check
// lets the path be written and names each pocket narrower than the wire's path once, with a point
// of it and its width, and no corner where the edge's line meets a half circle bulging towards
// the wire, nor a pocket the wire's path fits. What the message says is held word for word, and
// to the reachable edge worked out on its own: the wire does not enter what is named.
TEST(BridgedFeatures, WavesNameEachPocketTheyGoAcrossAndNoCorner) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  struct Row {
    std::string name;
    clearcase::Case c;
    std::vector<std::string> said;
  };
  auto drawn = [](std::vector<clearcase::V> contour, size_t edge, double at, double comp) {
    return clearcase::Case{"", std::move(contour), edge, at, false, true, comp};
  };
  auto waves = [](uint32_t seed) {
    for (const reachcase::Family& f : reachcase::kFamilies)
      if (std::string(f.name) == "waves") return reachcase::MakeFamilyCase(f, seed);
    return clearcase::Case{};
  };
  auto line = [](const char* at, const char* width, const char* need) {
    return std::string("图形在") + at + "处宽度只有" + width + ", 电极丝轨迹需要" + need + ", 已跨过.";
  };
  std::vector<Row> rows = {
      {"pocket 0.099 beside a bulge of r 0.2921933215, right 0.1, clockwise, entered on the bulge 0.07 from it",
       drawn(reachcase::WavyPlate({0.2921933215, 0.099}), 3, 0.928306094, 0.1), {line("(2.003, 5.024)", "0.198", "0.200")}},
      {"pockets 0.199 between bulges of r 0.9679, 0.2738, right 0.2, clockwise, entered on the bulge 0.09 from one",
       drawn(reachcase::WavyPlate({0.967914387, 0.199, 0.273815521, 0.199}), 5, 0.6713702056, 0.2),
       {line("(3.344, 5.000)", "0.398", "0.400"), line("(2.006, 5.048)", "0.398", "0.400")}},
      {"pocket r 0.1049005256 between bulges of r 0.8418, 0.2142, right at its radius, clockwise, entered on it",
       drawn(reachcase::WavyPlate({0.8418031675, 0.1049005256, 0.2142409135}), 4, 0.932882207, 0.1049005256), {}},
  };
  // The generated waves: seed, and what is named.
  const std::vector<std::pair<uint32_t, std::vector<std::string>>> seeds = {
      {1, {}}, {5, {}}, {8, {}}, {9, {}}, {10, {line("(2.443, 5.000)", "0.198", "0.200")}},
      {13, {line("(2.392, 5.048)", "0.398", "0.400")}}, {14, {}}, {19, {}},
      {20, {line("(4.109, 5.000)", "0.198", "0.200")}}, {21, {}}, {26, {}},
      {27, {line("(4.144, 5.000)", "0.398", "0.400"), line("(5.555, 5.000)", "0.398", "0.400")}},
      {32, {line("(2.002, 5.022)", "0.198", "0.200"), line("(3.724, 5.000)", "0.198", "0.200")}},
      {34, {line("(2.341, 5.000)", "0.157", "0.159")}},
      {35, {line("(5.732, 5.000)", "0.398", "0.400")}}, {40, {}},
  };
  for (const auto& s : seeds) rows.push_back({"waves seed " + std::to_string(s.first), waves(s.first), s.second});
  static const std::regex named("图形在\\([^)]*\\)处宽度只有[^,]*, 电极丝轨迹需要[^,]*, 已跨过\\.");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + ": " + clearcase::Describe(row.c));
    const clearcase::Case& c = row.c;
    const std::vector<clearcase::V> loop = clearcase::FromEntry(c);
    const std::vector<PathStep> steps = pathreach::StepsRound(loop);
    const std::pair<double, double> t = clearcase::ThreadAt(c, loop);
    std::unique_ptr<CAcDbPath> path = MakePath(t.first, t.second, steps, true, c.right ? 2 : 1, c.comp * 1000);
    CNcNcWriter list;
    list.m_listPaths.AddTail(path.get());
    const size_t before = driver.MessageBoxTexts().size();
    const bool written = NcCheckListedClearance(list) == TRUE;
    list.m_listPaths.RemoveAll();
    EXPECT_TRUE(written);
    std::string said;
    for (size_t i = before; i < driver.MessageBoxTexts().size(); ++i) said += driver.MessageBoxTexts()[i];
    std::vector<std::string> lines;
    for (std::sregex_iterator it(said.begin(), said.end(), named), end; it != end; ++it) lines.push_back(it->str());
    EXPECT_EQ(lines, row.said) << said;
    kes::reach::Contour contour;
    for (const clearcase::V& v : loop) contour.v.push_back({v.x, v.y, v.b});
    const kes::reach::Pt entry{loop[0].x, loop[0].y}, thread{t.first, t.second};
    const kes::reach::Reach edge = kes::reach::ReachableEdge(
        contour, c.right ? kes::reach::Side::Right : kes::reach::Side::Left, c.comp, entry, &thread);
    std::string entered = kes::reach::CheckNamedNotEntered(edge, c.comp, kes::reach::NamedBridged(said));
    // Only a feature narrower than the wire's path is gone across.
    for (const kes::reach::NamedFeature& f : kes::reach::NamedBridged(said))
      if (!(f.width < f.need)) entered += "named a feature " + std::to_string(f.width) + " wide\n";
    EXPECT_EQ(entered, "");
  }
  g_pNcLangStrings->FillEnglish();
}

}  // namespace
