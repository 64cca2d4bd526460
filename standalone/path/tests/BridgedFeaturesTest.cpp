// Slots and notches narrower than the wire's path on an outer contour: the task roads' check lets
// the path be written with their mouths bridged, from any entry, and names each bridged feature on
// a line of one message at a point of its narrowest place with its width; a slot wide enough to
// enter, or a plain plate, is written without a word.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/SlotPlate.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"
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

}  // namespace
