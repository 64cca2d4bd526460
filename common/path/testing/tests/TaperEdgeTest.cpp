// The check of a taper wire between its faces, held to cuts whose answer is known by hand: the
// 40 x 30 plate with a slot open at its top edge that closes (or stays open) towards one face,
// and a small square hole that closes at one face. Each row gives the passes of both faces as
// offsets of the drawn contour (the slot entered or gone across at each face), and the oracle
// must tell the right cut from the one that cuts the walls between the faces, from a face held
// to the wrong level or standing off, and from a refusal where the cut can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The part's contour between the faces where a line meets an arc: the circular segment of R5
// over the chord y = -3, grown and shrunk. Its walls move square to themselves, the arc about its
// centre, and its corners are where the moved chord crosses the moved circle: every point of the
// contour lies on the moved chord or the moved circle (not on the arc's tangent carried past its
// end), and both corners are there.
TEST(TaperEdge, LineMeetingAnArcMovesToTheMovedCircle) {
  Taper t;
  t.contour.v = {{0, -3, 0}, {4, -3, 2.0}, {-4, -3, 0}};  // the arc from (4, -3) round the top to (-4, -3)
  t.side = Side::Right;
  t.comp = kComp;
  for (const double growth : {1.05, -1.05, 3.5}) {
    t.growth = growth;
    const double r = 5 + growth, c = 3 + growth, half = std::sqrt(r * r - c * c);
    const Contour k = kes::reach::ContourAt(t, 1);
    ASSERT_GT(k.v.size(), 8u);
    // Off the moved walls: the distance to the moved circle above the chord, or to the chord
    // between the corners, whichever is nearer.
    double farthest = 0;
    Pt where{};
    for (const auto& v : k.v) {
      double d = 1e300;
      if (v.y >= -c - 1e-9) d = std::fabs(std::hypot(v.x, v.y) - r);
      if (std::fabs(v.x) <= half + 1e-9) d = std::min(d, std::fabs(v.y + c));
      if (d > farthest) farthest = d, where = {v.x, v.y};
    }
    EXPECT_LE(farthest, 1e-4) << "growth " << growth << ", at (" << where.x << ", " << where.y << ")";
    for (const double side : {1.0, -1.0}) {
      double nearest = 1e300;
      for (const auto& v : k.v) nearest = std::min(nearest, std::hypot(v.x - side * half, v.y + c));
      EXPECT_LE(nearest, 1e-4) << "growth " << growth << ", corner (" << side * half << ", " << -c << ")";
    }
  }
}

// The circular segment of R5 over the chord y = -3 as a hole (the wire inside, the part outside),
// its part shrinking or growing towards the upper face, cut at the compensation: the wire's own
// path at each face is the segment at that face shrunk by it, worked out here (the chord and the
// arc moved in, the corners where they cross), its nodes paired across the faces at the same
// turn about the centre. The corners, sharper at the face where the hole is larger, climb along
// a curve; a wire that goes into them as far as it can leaves nothing the oracle may ask for,
// and one that cuts a corner short leaves the wall beside it at that face.
TEST(TaperEdge, HoleCornersWhereALineMeetsAnArcAreAskedOnlyAsFarAsTheWireGets) {
  constexpr double r = 5, depth = 3, kPi = 3.14159265358979323846;
  // The wire's path at a face where the part's walls have moved by g towards the wire; the corner
  // at the start of the arc cut short by `shortBy` along both walls, where given.
  auto pass = [&](double g, double shortBy) {
    const double R = r - g - kComp, c = depth - g - kComp, half = std::sqrt(R * R - c * c);
    const double a0 = std::atan2(-c, half), a1 = kPi - a0;
    // Two nodes at the corner (the same one where it is not cut short), so that both faces have
    // as many.
    std::vector<Pt> v{{0, -c}, {half - shortBy, -c}, {R * std::cos(a0 + shortBy / R), R * std::sin(a0 + shortBy / R)}};
    const int n = 4000;
    for (int k = 1; k < n; ++k) v.push_back({R * std::cos(a0 + (a1 - a0) * k / n), R * std::sin(a0 + (a1 - a0) * k / n)});
    v.push_back({-half, -c});
    v.push_back({0, -c});
    return v;
  };
  struct HoleCase {
    const char* name;
    double growth;      // the part's walls' move towards the wire from the lower face to the upper
    double shortLower;  // the first corner cut short at the lower face by this much
    double shortUpper;
    const char* fault;
  };
  const HoleCase cases[] = {
      {"hole larger above, into its corners", -1.05, 0, 0, ""},
      {"hole larger below, into its corners", 1.05, 0, 0, ""},
      {"hole larger above, upper corner cut short", -1.05, 0, 0.02, "at height share 1: material left"},
      {"hole larger below, lower corner cut short", 1.05, 0.02, 0, "at height share 0: material left"},
  };
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Taper t;
    t.contour.v = {{0, -3, 0}, {4, -3, 2.0}, {-4, -3, 0}};
    t.side = Side::Left;
    t.comp = kComp;
    t.growth = c.growth;
    std::vector<Pt> lower = pass(0, c.shortLower), upper = pass(c.growth, c.shortUpper);
    ASSERT_EQ(lower.size(), upper.size());
    const std::string answer = JudgeTaper(t, {2, -3}, false, Pair(lower, upper));
    if (*c.fault == 0) EXPECT_EQ(answer, "");
    else EXPECT_NE(answer.find(c.fault), std::string::npos) << answer;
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

namespace {

constexpr double kPi = 3.14159265358979323846;

// A gear of n teeth about the origin: roots on R30, tips on R38, each tooth a flank up, a tip arc,
// a flank down and a root arc, counter-clockwise; its distance worked out member by member.
struct Gear {
  struct Member {
    Pt a, b;
    double r;  // 0 for a line, else an arc about the origin from a to b counter-clockwise
  };
  std::vector<Member> members;
  explicit Gear(int n) {
    const double pitch = 2 * kPi / n, tip = 0.2 * pitch, root = 0.3 * pitch;
    auto at = [](double r, double a) { return Pt{r * std::cos(a), r * std::sin(a)}; };
    for (int k = 0; k < n; ++k) {
      const double c = k * pitch;
      members.push_back({at(30, c - root), at(38, c - tip), 0});
      members.push_back({at(38, c - tip), at(38, c + tip), 38});
      members.push_back({at(38, c + tip), at(30, c + root), 0});
      members.push_back({at(30, c + root), at(30, c + pitch - root), 30});
    }
  }
  Contour AsContour() const {
    Contour c;
    for (const Member& m : members) {
      const double sweep = m.r == 0 ? 0 : std::remainder(std::atan2(m.b.y, m.b.x) - std::atan2(m.a.y, m.a.x) - kPi, 2 * kPi) + kPi;
      c.v.push_back({m.a.x, m.a.y, std::tan(sweep / 4)});
    }
    return c;
  }
  double Distance(Pt p) const {
    double best = 1e300;
    for (const Member& m : members) {
      best = std::min({best, std::hypot(p.x - m.a.x, p.y - m.a.y), std::hypot(p.x - m.b.x, p.y - m.b.y)});
      if (m.r == 0) {
        const double dx = m.b.x - m.a.x, dy = m.b.y - m.a.y;
        const double t = ((p.x - m.a.x) * dx + (p.y - m.a.y) * dy) / (dx * dx + dy * dy);
        if (t > 0 && t < 1) best = std::min(best, std::hypot(p.x - m.a.x - t * dx, p.y - m.a.y - t * dy));
      } else {
        const double a0 = std::atan2(m.a.y, m.a.x), span = std::remainder(std::atan2(m.b.y, m.b.x) - a0 - kPi, 2 * kPi) + kPi;
        const double along = std::remainder(std::atan2(p.y, p.x) - a0 - kPi, 2 * kPi) + kPi;
        if (along <= span) best = std::min(best, std::fabs(std::hypot(p.x, p.y) - m.r));
      }
    }
    return best;
  }
};

// The part's contour at every height of a gear 20 high cut with a taper of 2 or 3 degrees that
// narrows it upwards (the tip arcs' short chords vanish at the tip corners as the part shrinks):
// each of its points lies at the lean from the drawn contour, or farther only at a corner (a
// flank meeting an arc turns by under 90 degrees, so no corner moves more than the lean over the
// cosine of 45 degrees). A point that stands out of the part's walls moved (a spike back to the
// drawn contour at a tip corner) or that stays where it was drawn fails.
TEST(TaperEdge, GearContourAtEveryHeightStandsAtTheLean) {
  for (const int teeth : {4, 12, 16}) {
    const Gear gear(teeth);
    for (const double degrees : {2.0, 3.0}) {
      const double growth = -std::tan(degrees * kPi / 180) * 20;
      Taper t;
      t.contour = gear.AsContour();
      t.side = Side::Right;
      t.comp = kComp;
      t.growth = growth;
      for (int k = 1; k <= 128; ++k) {
        const double s = k / 128.0, lean = std::fabs(s * growth);
        const Contour c = kes::reach::ContourAt(t, s);
        ASSERT_GT(c.v.size(), 8u);
        double nearest = 1e300, farthest = 0;
        Pt where{};
        for (const auto& v : c.v) {
          const double d = gear.Distance({v.x, v.y});
          if (d < nearest) nearest = d, where = {v.x, v.y};
          farthest = std::max(farthest, d);
        }
        EXPECT_GE(nearest, lean - 0.001) << teeth << " teeth, growth " << growth << ", share " << s << ", at ("
                                         << where.x << ", " << where.y << ")";
        EXPECT_LE(farthest, lean * std::sqrt(2.0) + 0.001) << teeth << " teeth, growth " << growth << ", share " << s;
      }
    }
  }
}

}  // namespace

namespace {

TEST(TaperEdge, BetweenTheFacesAsksWhatAStraightWireCouldTake) {
  // A round hole of R10, 20 high, growing towards the upper face by tan 3 degrees x 20, cut inside
  // without compensation and at 0.1: each wire along the hole's cone (its faces' points paired by
  // angle) leaves nothing between the faces; the upper face's points turned on by 4 degrees, each
  // wire cuts a chord of the cone and leaves the wall half way up by about R (1 - cos 2 degrees),
  // 6.4 micrometres, which the wires along the cone take. Both cuts hold at the faces.
  constexpr double kPi = 3.14159265358979323846;
  Taper t;
  t.contour.v = {{10, 0, 1}, {-10, 0, 1}};
  t.side = Side::Left;
  t.growth = -std::tan(3 * kPi / 180) * 20;
  struct Row {
    double comp, twist;    // degrees the upper face's points are turned on by
    double least, most;    // micrometres left half way up
  };
  const Row rows[] = {{0, 0, 0, 0}, {0.1, 0, 0, 0}, {0, 4, 5.5, 7.5}, {0.1, 4, 5.5, 7.5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "compensation " << r.comp << ", upper face turned by " << r.twist);
    t.comp = r.comp;
    const double lowerR = 10 - r.comp, upperR = 10 - t.growth - r.comp;
    TaperPath path(1);
    for (int k = 0; k <= 1440; ++k) {
      const double a = k * 0.25 * kPi / 180, b = a + r.twist * kPi / 180;
      path[0].push_back({{lowerR * std::cos(a), lowerR * std::sin(a)}, {upperR * std::cos(b), upperR * std::sin(b)}});
    }
    const kes::reach::Reach reach = kes::reach::TaperReach(t, {10, 0});
    EXPECT_EQ(kes::reach::CheckTaperSwept(t, reach, path), "");
    const kes::reach::LeftBetween left = kes::reach::LeftBetweenFaces(t, reach, path, {0.25, 0.5, 0.75});
    EXPECT_GE(left.left * 1000, r.least);
    EXPECT_LE(left.left * 1000, r.most);
    if (r.twist > 0) EXPECT_DOUBLE_EQ(left.share, 0.5);
  }
}

}  // namespace

namespace {

// A circle of R about the origin with a radial notch 0.1 wide and 0.5 deep at its top, counter-
// clockwise: cut into the disc (an outline, the wire outside), or out of it into the part round a
// hole (the wire inside). The part grows by 1.048 from the lower face to the upper (3 degrees over
// 20): the notch, narrower than the wire's path at every height, closes a twentieth of the way up,
// and above that the part is the whole circle moved by the lean, the moved arc running on across
// where the notch was.
struct NotchedCircle {
  bool hole;
  double r;
  static constexpr double kWidth = 0.1, kDepth = 0.5, kGrowth = 1.048;

  Taper AsTaper() const {
    const double half = kWidth / 2, mouth = std::sqrt(r * r - half * half), floor = r + (hole ? kDepth : -kDepth);
    const double sweep = kPi - std::asin(half / r), bulge = std::tan(sweep / 4);
    Taper t;
    // Round from the notch's left corner to its right one in two arcs, then the notch.
    t.contour.v = {{-half, mouth, bulge}, {0, -r, bulge}, {half, mouth, 0}, {half, floor, 0}, {-half, floor, 0}};
    t.side = hole ? Side::Left : Side::Right;
    t.comp = kComp;
    t.growth = kGrowth;
    return t;
  }
  // The radius of the part's circle at the height share s, and of the wire's off it by `off`
  // (into the part where positive).
  double PartAt(double s) const { return hole ? r - s * kGrowth : r + s * kGrowth; }
  double WireAt(double s, double off) const { return hole ? PartAt(s) - kComp + off : PartAt(s) + kComp - off; }
  // The wire's pass: a cone about the origin across the notch's mouth, its nodes every tenth of
  // a degree.
  TaperPath Pass(double off) const {
    TaperPath path(1);
    for (int k = 0; k <= 3600; ++k) {
      const double a = -kPi / 2 + k * kPi / 1800;
      const Pt u{std::cos(a), std::sin(a)};
      path[0].push_back({{WireAt(0, off) * u.x, WireAt(0, off) * u.y}, {WireAt(1, off) * u.x, WireAt(1, off) * u.y}});
    }
    return path;
  }
};

// Once the notch's walls have crossed, the part at that height is the circle moved by the lean
// across the notch, no higher: not the arc's last chord carried on straight past the notch's
// corner (a lid over the notch a few micrometres above the arc at a third of the way up, 18 at
// the upper face). The wire a cone at the compensation from the part at every height, across the
// notch, passes; one 5 micrometres into the part or away from it, or a refusal, fails.
TEST(TaperEdge, ANotchWhoseWallsHaveCrossedIsClosedMaterialUnderTheMovedArc) {
  struct Row {
    const char* name;
    double off;  // the wire's distance into the part from the compensation
    bool refused;
    const char* fault;
  };
  const Row rows[] = {
      {"at the compensation", 0, false, ""},
      {"5 um into the part", 0.005, false, "at height share"},
      {"5 um away from the part", -0.005, false, "material left"},
      {"refused", 0, true, "refused, though"},
  };
  for (const NotchedCircle n : {NotchedCircle{false, 30}, NotchedCircle{false, 38}, NotchedCircle{true, 5}}) {
    const Taper t = n.AsTaper();
    // The part's contour above the notch's closing stands on the moved circle.
    for (const double s : {1.0 / 3, 2.0 / 3, 1.0}) {
      const Contour c = kes::reach::ContourAt(t, s);
      ASSERT_GT(c.v.size(), 8u);
      double off = 0;
      Pt where{};
      for (const auto& v : c.v) {
        const double d = std::fabs(std::hypot(v.x, v.y) - n.PartAt(s));
        if (d > off) off = d, where = {v.x, v.y};
      }
      EXPECT_LE(off, 1e-4) << (n.hole ? "hole" : "outline") << " of R" << n.r << ", share " << s << ", at ("
                           << where.x << ", " << where.y << ")";
    }
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << (n.hole ? "hole" : "outline") << " of R" << n.r << ", " << row.name);
      const std::string answer = JudgeTaper(t, {0, -n.r}, row.refused, row.refused ? TaperPath{} : n.Pass(row.off));
      if (*row.fault == 0) EXPECT_EQ(answer, "");
      else EXPECT_NE(answer.find(row.fault), std::string::npos) << answer;
    }
  }
}

}  // namespace
