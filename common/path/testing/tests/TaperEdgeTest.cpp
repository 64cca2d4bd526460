// The check of a taper wire between its faces, held to cuts whose answer is known by hand: the
// 40 x 30 plate with a slot open at its top edge that closes (or stays open) towards one face,
// and a small square hole that closes at one face. Each row gives the passes of both faces as
// offsets of the drawn contour (the slot entered or gone across at each face), and the oracle
// must tell the right cut from the one that cuts the walls between the faces, from a face held
// to the wrong level or standing off, and from a refusal where the cut can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/path/testing/SlotPlate.h"
#include "common/path/testing/TaperEdge.h"

namespace {

using kes::reach::Contour;
using kes::reach::JudgeTaper;
using kes::reach::Pt;
using kes::reach::Side;
using kes::reach::Taper;
using kes::reach::TaperPath;
using kes::reach::WirePair;

constexpr double kComp = 0.1;
constexpr double kSlotX = 20, kSlotDepth = 8;

// The pass inside the square hole [0, 0.5]², counter-clockwise, at offset o.
std::vector<Pt> HolePass(double o) { return {{o, o}, {0.5 - o, o}, {0.5 - o, 0.5 - o}, {o, 0.5 - o}, {o, o}}; }

TaperPath Pair(const std::vector<Pt>& lower, const std::vector<Pt>& upper) {
  TaperPath path(1);
  for (size_t i = 0; i < lower.size(); ++i) path[0].push_back({lower[i], upper[i]});
  return path;
}

struct Case {
  const char* name;
  bool hole;           // the square hole, else the slotted plate
  double w;            // the slot's width as drawn
  double growth;       // the part's walls' move towards the wire from the lower face to the upper
  double drawn;        // the level the contour is drawn at
  bool enterLower, enterUpper;
  double offLower, offUpper;  // the passes' offsets from the drawn contour
  bool refused;
  const char* fault;  // a part of the oracle's answer, or empty for a right run
};

const Case kCases[] = {
    // The slot 0.25 wide as drawn at the lower face is 0.15 at the upper one: the wire's path
    // (0.2) goes across it there, and so at the lower face too.
    {"slot closes above, gone across at both faces", false, 0.25, 0.05, 0, false, false, 0.1, 0.15, false, ""},
    {"slot closes above, entered below only", false, 0.25, 0.05, 0, true, false, 0.1, 0.15, false, "at height share"},
    {"slot closes above, entered at both faces", false, 0.25, 0.05, 0, true, true, 0.1, 0.15, false, "at height share"},
    {"slot closes above, refused", false, 0.25, 0.05, 0, false, false, 0.1, 0.15, true, "refused, though"},
    {"upper face held to the drawn contour", false, 0.25, 0.05, 0, false, false, 0.1, 0.1, false, "at height share"},
    {"upper face stands off", false, 0.25, 0.05, 0, false, false, 0.1, 0.16, false, "material left"},
    {"lower face stands off", false, 0.25, 0.05, 0, false, false, 0.11, 0.15, false, "material left"},
    // 0.45 as drawn, 0.35 at the upper face: the wire enters it at both.
    {"slot stays open, entered at both faces", false, 0.45, 0.05, 0, true, true, 0.1, 0.15, false, ""},
    {"slot stays open, gone across at both faces", false, 0.45, 0.05, 0, false, false, 0.1, 0.15, false, "material left"},
    {"slot stays open, gone across above only", false, 0.45, 0.05, 0, true, false, 0.1, 0.15, false, "at height share"},
    // Drawn at the upper face, the part growing downwards: the slot closes at the lower face.
    {"slot closes below, gone across at both faces", false, 0.25, -0.05, 1, false, false, 0.15, 0.1, false, ""},
    {"slot closes below, entered above only", false, 0.25, -0.05, 1, false, true, 0.15, 0.1, false, "at height share"},
    // The hole 0.5 wide as drawn is 0.18 at the upper face: nothing is left there for the wire.
    {"hole closes above, refused", true, 0, 0.16, 0, false, false, 0.1, 0.26, true, ""},
    {"hole closes above, cut", true, 0, 0.16, 0, false, false, 0.1, 0.26, false, "cut, though"},
    {"hole stays open, cut", true, 0, 0.05, 0, false, false, 0.1, 0.15, false, ""},
    {"hole stays open, refused", true, 0, 0.05, 0, false, false, 0.1, 0.15, true, "refused, though"},
};

TEST(TaperEdge, JudgesTheWireAtEveryHeightAndEachFaceAgainstTheOther) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Taper t;
    t.comp = kComp;
    t.growth = c.growth;
    t.drawn = c.drawn;
    Pt entry;
    TaperPath path;
    if (c.hole) {
      t.contour.v = {{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}};
      t.side = Side::Left;
      entry = {0.25, 0};
      path = Pair(HolePass(c.offLower), HolePass(c.offUpper));
    } else {
      for (const Pt& p : kes::reach::SlotPlate({{kSlotX, c.w, kSlotDepth}})) t.contour.v.push_back({p.x, p.y, 0});
      t.side = Side::Right;
      entry = {10, 0};
      const kes::reach::OpenSlot slot{kSlotX, c.w, kSlotDepth};
      path = Pair(kes::reach::SlotPlatePass(slot, c.offLower, c.enterLower),
                  kes::reach::SlotPlatePass(slot, c.offUpper, c.enterUpper));
    }
    const std::string answer = JudgeTaper(t, entry, c.refused, path);
    if (*c.fault == 0) EXPECT_EQ(answer, "");
    else EXPECT_NE(answer.find(c.fault), std::string::npos) << answer;
  }
}

// The part's contour between the faces: its walls moved by the lean, its corners kept sharp.
TEST(TaperEdge, MovesThePartsWallsByTheLean) {
  Taper t;
  t.contour.v = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
  t.side = Side::Right;
  t.comp = kComp;
  t.growth = 0.2;
  t.drawn = 0.5;
  for (const double s : {0.0, 0.25, 1.0}) {
    const Contour c = kes::reach::ContourAt(t, s);
    const double lean = (s - 0.5) * 0.2;
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto& v : c.v) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    EXPECT_NEAR(x0, -lean, 1e-9);
    EXPECT_NEAR(x1, 10 + lean, 1e-9);
    EXPECT_NEAR(y0, -lean, 1e-9);
    EXPECT_NEAR(y1, 5 + lean, 1e-9);
    EXPECT_EQ(c.v.size(), 4u);
  }
}

}  // namespace

namespace {

// The plate with the slot 0.15 wide given section by section: at each height share the part's walls
// moved out by the share of a lean of 0.05 (the slot's walls with them, so that it narrows
// upwards), and, for what the wire must reach, the plate without the slot (the wire's path, 0.2,
// never fits). Passes whose faces go across the mouth at the compensation pass; one that enters the
// slot at the lower face comes too near its walls, one standing off at 0.3 leaves the plate's edge
// unreached, and one that stops short of the entry leaves part of it uncut.
TEST(TaperEdge, JudgesGivenSectionsAtEveryShare) {
  const double lean = 0.05;
  const kes::reach::OpenSlot slot{kSlotX, 0.15, kSlotDepth};
  auto grown = [](const std::vector<Pt>& pts, double e) {
    // Each vertex moved out by e square to both its walls: the plate's corners diagonally, the
    // slot's mouth corners across and up, its floor corners in and up.
    Contour c;
    const Pt mid{20, 15};
    for (const Pt& p : pts) {
      const double sx = p.x < mid.x ? -1 : 1, sy = p.y < mid.y ? -1 : 1;
      double dx = sx * e, dy = sy * e;
      if (p.x > 1 && p.x < 39) dx = (p.x <= kSlotX ? 1 : -1) * e;  // the slot's walls close in
      c.v.push_back({p.x + dx, p.y + dy, 0});
    }
    return c;
  };
  const std::vector<Pt> withSlot = kes::reach::SlotPlate({slot});
  const std::vector<Pt> plain = kes::reach::SlotPlate({});
  auto at = [&](double s) { return kes::reach::TaperSection{grown(withSlot, s * lean), grown(plain, s * lean), {20, -s * lean}}; };
  struct Row {
    const char* name;
    double lower, upper;  // each face's offset from the drawn contour
    bool enterLower;
    size_t drop;          // records left off the end of the pass
    bool right;
  };
  const Row rows[] = {
      {"across the mouth at both faces", kComp, kComp + lean, false, 0, true},
      {"the slot entered at the lower face", kComp, kComp + lean, true, 0, false},
      {"standing off at 0.3", 0.3, 0.3 + lean, false, 0, false},
      {"stopping short of the entry", kComp, kComp + lean, false, 2, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<Pt> lower = kes::reach::SlotPlatePass(slot, r.lower, r.enterLower);
    const std::vector<Pt> upper = kes::reach::SlotPlatePass(slot, r.upper, false);
    TaperPath path(1);
    for (size_t i = 0; i + r.drop < lower.size(); ++i) path[0].push_back({lower[i], upper[i]});
    const std::string why = kes::reach::JudgeSections(path, at, Side::Right, kComp, kes::reach::Shares(8));
    EXPECT_EQ(why.empty(), r.right) << why;
  }
}

}  // namespace
