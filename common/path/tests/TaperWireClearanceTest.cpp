// The taper wire between its faces held to the drawn contour, over the 40 x 30 plate with a slot
// open at its top edge (x 20, 8 deep), cut outside on the right at 0.1: the pass pairs of each
// row are offsets of the drawn contour at each face, the slot entered or gone across there. The
// check must find the pair that enters the slot at one face and goes across it at the other
// (named at a point of the slot, with the slot's width where the part is widest) and pass the
// pairs that keep the compensation at every height; its answer is held to the oracle's
// (common/path/testing), which works the part's contour out at each height with a polygon buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/path/TaperWireClearance.h"
#include "common/path/testing/SlotPlate.h"
#include "common/path/testing/TaperEdge.h"

namespace {

using passclear::Fault;
using passclear::Piece;
using passclear::WireNode;
namespace reach = kes::reach;

constexpr double kComp = 0.1, kTol = 0.002;
constexpr double kSlotX = 20, kSlotDepth = 8;

struct Row {
  const char* name;
  bool hole;      // the square hole [0, 0.5]² cut inside (left), else the slotted plate
  double w;       // the slot's width as drawn
  double growth;  // the part's walls' move towards the wire from the lower face to the upper
  double drawn;   // the level the contour is drawn at (0 lower face, 1 upper)
  bool enterLower, enterUpper;
  bool refused;   // the check's answer
};

const Row kRows[] = {
    // The slot 0.25 wide as drawn at the lower face is 0.15 at the upper one (3 degrees over
    // 0.954): the wire's path (0.2) fits below only.
    {"slot closes above, gone across at both faces", false, 0.25, 0.05, 0, false, false, false},
    {"slot closes above, entered below only", false, 0.25, 0.05, 0, true, false, true},
    {"slot closes above, entered at both faces", false, 0.25, 0.05, 0, true, true, true},
    // Drawn at the upper face, the part growing downwards: -3 degrees, the slot closing below.
    {"slot closes below, gone across at both faces", false, 0.25, -0.05, 1, false, false, false},
    {"slot closes below, entered above only", false, 0.25, -0.05, 1, false, true, true},
    // Drawn at the lower face, the part shrinking upwards: the slot 0.15 below, 0.25 above.
    {"slot opens above, gone across at both faces", false, 0.15, -0.05, 0, false, false, false},
    {"slot opens above, entered above only", false, 0.15, -0.05, 0, false, true, true},
    // 0.45 as drawn, 0.35 at the upper face: entered at both faces; gone across at the upper
    // face only it leaves material there but cuts nothing.
    {"slot stays open, entered at both faces", false, 0.45, 0.05, 0, true, true, false},
    {"slot stays open, gone across above only", false, 0.45, 0.05, 0, true, false, false},
    // The hole 0.5 wide is 0.18 at the upper face: the upper face's pass turns inside out.
    {"hole closes above", true, 0, 0.16, 0, false, false, true},
    {"hole stays open", true, 0, 0.05, 0, false, false, false},
};

std::vector<reach::Pt> HolePass(double o) { return {{o, o}, {0.5 - o, o}, {0.5 - o, 0.5 - o}, {o, 0.5 - o}, {o, o}}; }

TEST(TaperWireClearance, FindsTheWireCuttingThePartBetweenTheFaces) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    // The offsets of the faces from the drawn contour: the compensation and the lean there.
    const double offLower = kComp - r.drawn * r.growth, offUpper = kComp + (1 - r.drawn) * r.growth;
    reach::Taper t;
    t.comp = kComp;
    t.growth = r.growth;
    t.drawn = r.drawn;
    std::vector<reach::Pt> lower, upper;
    const reach::OpenSlot slot{kSlotX, r.w, kSlotDepth};
    if (r.hole) {
      t.contour.v = {{0, 0, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}};
      t.side = reach::Side::Left;
      lower = HolePass(offLower), upper = HolePass(offUpper);
    } else {
      for (const reach::Pt& p : reach::SlotPlate({slot})) t.contour.v.push_back({p.x, p.y, 0});
      t.side = reach::Side::Right;
      lower = reach::SlotPlatePass(slot, offLower, r.enterLower);
      upper = reach::SlotPlatePass(slot, offUpper, r.enterUpper);
    }
    std::vector<Piece> drawn;
    for (size_t i = 0; i < t.contour.v.size(); ++i) {
      const reach::Vertex &a = t.contour.v[i], &b = t.contour.v[(i + 1) % t.contour.v.size()];
      drawn.push_back(Piece::Line(a.x, a.y, b.x, b.y));
    }
    // One cut, or two whose second goes back along the first (the wire then on its other hand).
    for (const int cuts : {1, 2}) {
      SCOPED_TRACE(cuts);
      std::vector<std::vector<WireNode>> ways(cuts);
      reach::TaperPath path(cuts);
      for (size_t i = 0; i < lower.size(); ++i) {
        ways[0].push_back({lower[i].x, lower[i].y, upper[i].x, upper[i].y});
        path[0].push_back({lower[i], upper[i]});
      }
      if (cuts == 2) {
        ways[1].assign(ways[0].rbegin(), ways[0].rend());
        path[1].assign(path[0].rbegin(), path[0].rend());
      }
      const int sideSign = t.side == reach::Side::Right ? 1 : -1;
      const passclear::Finding f = passclear::CheckTaperWire(drawn, true, sideSign, r.drawn, ways, kComp, kTol);
      EXPECT_EQ(f.fault != Fault::None, r.refused) << f.x << ", " << f.y;
      // The oracle: the wire comes too near the part at some height exactly where the check says so.
      const std::string gouge = reach::CheckTaperClearance(t, path);
      EXPECT_EQ(!gouge.empty(), r.refused) << gouge;
      if (f.fault == Fault::None || r.hole) continue;
      // Named at a point of the slot, with its width where the part is widest.
      EXPECT_GE(f.x, kSlotX - 1e-9);
      EXPECT_LE(f.x, kSlotX + r.w + 1e-9);
      EXPECT_GE(f.y, 30 - kSlotDepth - 1e-9);
      EXPECT_LE(f.y, 30 + 1e-9);
      const double grownMost = std::max({0.0, -r.drawn * r.growth, (1 - r.drawn) * r.growth});
      EXPECT_NEAR(2 * f.distance, r.w - 2 * grownMost, 1e-6);
    }
  }
}

// A node given twice (a piece of no length at both faces, looked at finely) or a face that stands
// still for a node while the other moves along the contour (a piece of no length at one face) is
// no fault where the wire keeps its distance: the slot gone across at both faces, with its nodes.
TEST(TaperWireClearance, PiecesOfNoLengthThatKeepTheirDistanceAreNoFault) {
  const reach::OpenSlot slot{kSlotX, 0.25, kSlotDepth};
  std::vector<Piece> drawn;
  const std::vector<reach::Pt> plate = reach::SlotPlate({slot});
  for (size_t i = 0; i < plate.size(); ++i) {
    const reach::Pt &a = plate[i], &b = plate[(i + 1) % plate.size()];
    drawn.push_back(Piece::Line(a.x, a.y, b.x, b.y));
  }
  const std::vector<reach::Pt> lower = reach::SlotPlatePass(slot, 0.1, false), upper = reach::SlotPlatePass(slot, 0.15, false);
  for (const size_t twice : {size_t{1}, size_t{3}, size_t{4}}) {
    SCOPED_TRACE(twice);
    std::vector<std::vector<WireNode>> ways(1);
    for (size_t i = 0; i < lower.size(); ++i) {
      ways[0].push_back({lower[i].x, lower[i].y, upper[i].x, upper[i].y});
      if (i == twice) ways[0].push_back(ways[0].back());
    }
    const passclear::Finding f = passclear::CheckTaperWire(drawn, true, 1, 0.0, ways, kComp, kTol);
    EXPECT_EQ(f.fault, Fault::None) << f.x << ", " << f.y;
  }
}

// The lean read off the passes: a square's pass pair whose faces move alike on every side leans
// evenly, also when the nodes of one side pair off; one whose sides lean differently does not,
// and is not judged.
TEST(TaperWireClearance, ReadsAnEvenLeanOffThePassesOnly) {
  struct LeanRow {
    const char* name;
    double moves[4];  // each side's move outwards, counter-clockwise from the bottom
    bool pairedOff;   // the upper node of the top side's start 1 lower
    bool even;
  };
  const LeanRow rows[] = {
      {"every side 0.05", {0.05, 0.05, 0.05, 0.05}, false, true},
      {"every side 0.05, the top's nodes paired off", {0.05, 0.05, 0.05, 0.05}, true, true},
      {"two sides 0.05, two 0.02", {0.05, 0.02, 0.05, 0.02}, false, false},
      {"every side -0.03", {-0.03, -0.03, -0.03, -0.03}, false, true},
  };
  for (const LeanRow& r : rows) {
    SCOPED_TRACE(r.name);
    // A 10 x 10 square counter-clockwise, the wire outside (right); each side's nodes at both
    // ends of it, its upper face moved square to it.
    const double c[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const double n[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::vector<std::vector<WireNode>> ways(1);
    for (int k = 0; k < 4; ++k) {
      const double *a = c[k], *b = c[(k + 1) % 4];
      const double mx = n[k][0] * r.moves[k], my = n[k][1] * r.moves[k];
      WireNode na{a[0], a[1], a[0] + mx, a[1] + my}, nb{b[0], b[1], b[0] + mx, b[1] + my};
      if (r.pairedOff && k == 2) na.uy -= 1;
      ways[0].push_back(na);
      ways[0].push_back(nb);
    }
    double lean = 0;
    EXPECT_EQ(passclear::EvenLean(ways, 1, lean), r.even);
    if (r.even) { EXPECT_NEAR(lean, r.moves[0], 1e-12); }
  }
}

// Each run's side of its own direction, told by the drawn contour beside it: a square of lines
// and a circle of two arcs, drawn either way round, the wire outside on the right of the drawing's
// direction; a run round it 0.1 outside, going with the drawing or against it.
TEST(TaperWireClearance, TellsEachRunsSideByTheContourBesideIt) {
  struct SideRow {
    const char* name;
    bool circle;     // else the square
    bool clockwise;  // the drawing's way round
    bool with;       // the run goes the drawing's way
    int side;        // the wire's side of the run's direction
  };
  const SideRow rows[] = {
      {"square counter-clockwise, run with it", false, false, true, 1},
      {"square counter-clockwise, run against it", false, false, false, -1},
      {"square clockwise, run with it", false, true, true, 1},
      {"square clockwise, run against it", false, true, false, -1},
      {"circle counter-clockwise, run with it", true, false, true, 1},
      {"circle counter-clockwise, run against it", true, false, false, -1},
      {"circle clockwise, run with it", true, true, true, 1},
      {"circle clockwise, run against it", true, true, false, -1},
  };
  const double pi = 3.14159265358979323846;
  for (const SideRow& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<Piece> drawn;
    std::vector<WireNode> run;
    // The run counter-clockwise 0.1 outside, its upper face 0.05 further out.
    if (r.circle) {
      const double s = r.clockwise ? -pi : pi;
      drawn = {Piece::Arc(0, 0, 5, 0, s), Piece::Arc(0, 0, 5, s, s)};
      for (int k = 0; k <= 36; ++k) {
        const double a = 2 * pi * k / 36;
        run.push_back({5.1 * std::cos(a), 5.1 * std::sin(a), 5.15 * std::cos(a), 5.15 * std::sin(a)});
      }
    } else {
      const double c[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
      for (int k = 0; k < 4; ++k) {
        const int i = r.clockwise ? 4 - k : k, j = r.clockwise ? 3 - k : k + 1;
        drawn.push_back(Piece::Line(c[i][0], c[i][1], c[j][0], c[j][1]));
      }
      const double o[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
      for (int k = 0; k < 5; ++k)
        run.push_back({c[k][0] + 0.1 * o[k][0], c[k][1] + 0.1 * o[k][1], c[k][0] + 0.15 * o[k][0],
                       c[k][1] + 0.15 * o[k][1]});
    }
    // Outside lies right of the drawing counter-clockwise, left of it clockwise.
    const int sideSign = r.clockwise ? -1 : 1;
    const bool ccwRun = r.clockwise != r.with;
    if (!ccwRun) std::reverse(run.begin(), run.end());
    const std::vector<int> sides = passclear::RunSides(drawn, sideSign, 0.0, {run});
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(sides[0], r.side * sideSign);
    // The run's lean outwards read on its own side: 0.05, the same either way round.
    double lean = 0;
    ASSERT_TRUE(passclear::EvenLean({run}, sides, lean));
    EXPECT_NEAR(lean, 0.05, 0.002);
  }
}

}  // namespace

// The slot 0.15 wide threaded on its floor, the part shrinking by 20 tan 3° from the lower face to
// the upper one (the slot opening upwards): the pass starts over the mouth and runs round the plate
// back to it, its upper face the lower one moved by the lean (the mouth's nodes with its right
// wall, the plate's corners square to both walls). Going across the mouth on the circles of the
// compensation about its corners, the wire comes below the drawn top edge just above the lower
// face, beside the mouth, where the part has drawn back further still: no fault. Going across it
// straight, too near its corners at the lower face, it is one.
TEST(TaperWireClearance, AWireThatDipsBelowTheDrawnEdgeWhereThePartHasDrawnBackFurtherIsNoFault) {
  const double lean = 20 * std::tan(3 * 3.14159265358979323846 / 180);
  const reach::OpenSlot slot{kSlotX, 0.15, kSlotDepth};
  const double x0 = slot.x, x1 = slot.x + slot.w, mid = (x0 + x1) / 2;
  struct MouthRow {
    const char* name;
    double bridge;  // 0: on the corners' circles, else straight across at this height over the top edge
    bool refused;
  };
  const MouthRow rows[] = {
      {"across the mouth on the corners' circles", 0, false},
      {"across the mouth straight, 0.05 over its corners", 0.05, true},
  };
  std::vector<Piece> drawn;
  reach::Taper t;
  const std::vector<reach::Pt> plate = reach::SlotPlate({slot});
  for (size_t i = 0; i < plate.size(); ++i) {
    const reach::Pt &a = plate[i], &b = plate[(i + 1) % plate.size()];
    drawn.push_back(Piece::Line(a.x, a.y, b.x, b.y));
    t.contour.v.push_back({a.x, a.y, 0});
  }
  t.side = reach::Side::Right;
  t.comp = kComp;
  t.growth = -lean;
  for (const MouthRow& r : rows) {
    SCOPED_TRACE(r.name);
    // The lower face over the mouth, from its middle leftwards and from the right back to it.
    std::vector<reach::Pt> left, right;
    if (r.bridge == 0) {
      const double meet = std::asin((mid - x0) / kComp);  // from upright, where the circles cross
      for (int k = 0; k <= 10; ++k) {
        const double a = meet * (1 - k / 10.0);
        left.push_back({x0 + kComp * std::sin(a), 30 + kComp * std::cos(a)});
        right.push_back({x1 - kComp * std::sin(meet * k / 10.0), 30 + kComp * std::cos(meet * k / 10.0)});
      }
    } else {
      left = {{mid, 30 + r.bridge}, {x0, 30 + r.bridge}, {x0, 30 + kComp}};
      right = {{x1, 30 + kComp}, {x1, 30 + r.bridge}, {mid, 30 + r.bridge}};
    }
    std::vector<std::vector<WireNode>> ways(1);
    reach::TaperPath path(1);
    auto add = [&](reach::Pt l, double mx, double my) {
      ways[0].push_back({l.x, l.y, l.x + mx, l.y + my});
      path[0].push_back({l, {l.x + mx, l.y + my}});
    };
    for (const reach::Pt& p : left) add(p, lean, -lean);
    add({-kComp, 30 + kComp}, lean, -lean);
    add({-kComp, -kComp}, lean, lean);
    add({40 + kComp, -kComp}, -lean, lean);
    add({40 + kComp, 30 + kComp}, -lean, -lean);
    for (const reach::Pt& p : right) add(p, lean, -lean);
    const passclear::Finding f = passclear::CheckTaperWire(drawn, true, 1, 0.0, ways, kComp, kTol);
    EXPECT_EQ(f.fault != Fault::None, r.refused) << f.x << ", " << f.y;
    const std::string gouge = reach::CheckTaperClearance(t, path);
    EXPECT_EQ(!gouge.empty(), r.refused) << gouge;
  }
}

namespace {

namespace reach = kes::reach;
constexpr double kCornerPi = 3.14159265358979323846;

// The nodes of an arc about (cx, cy) of radius r from angle a0 to a1, n + 1 of them.
void ArcNodes(std::vector<reach::Pt>& nodes, double cx, double cy, double r, double a0, double a1, int n) {
  for (int k = 0; k <= n; ++k) {
    const double a = a0 + (a1 - a0) * k / n;
    nodes.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

// A face's pass round the 10 x 10 square whose walls have moved out by g, at the compensation
// comp: its sides and arcs of comp about its corners, from the middle of its bottom side round
// back to it. With round set, the drawn square's offset at comp + g instead: arcs of comp + g about
// the drawn corners, which the grown part's sharp corners come nearer than comp.
std::vector<reach::Pt> SquareFace(double g, double comp, bool round) {
  const double lo = round ? 0 : -g, hi = round ? 10 : 10 + g, r = round ? comp + g : comp;
  std::vector<reach::Pt> nodes{{5, lo - r}};
  const double corners[4][2] = {{hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}};
  for (int k = 0; k < 4; ++k)
    ArcNodes(nodes, corners[k][0], corners[k][1], r, (k - 1) * kCornerPi / 2, k * kCornerPi / 2, 8);
  nodes.push_back(nodes.front());
  return nodes;
}

// A face's pass round the circular segment (the arc R5 about the origin over the chord y = -3)
// whose walls have moved out by g, at the compensation comp: the chord, an arc of comp about each
// corner, the arc of R5 + g + comp. Its nodes on that arc lie at the same angles on both faces
// beyond `common` (the angle of the corner nearer the chord's middle of the two faces), so that
// both faces run parallel there. With skew, it turns instead about the point where the chord's
// line meets the arc's tangent `skew` further round than the corner, and runs along that tangent
// to the arc, off the part's arc between.
std::vector<reach::Pt> SegmentFace(double g, double common, double comp, double skew = 0) {
  const double R = 5 + g, c = 3 + g, turn = std::atan2(-c, std::sqrt(R * R - c * c)) + skew;
  const double qx = (R + c * std::sin(turn)) / std::cos(turn);
  std::vector<reach::Pt> nodes{{0, -c - comp}};
  ArcNodes(nodes, qx, -c, comp, -kCornerPi / 2, turn, 8);
  ArcNodes(nodes, 0, 0, R + comp, turn, common, 4);
  ArcNodes(nodes, 0, 0, R + comp, common, kCornerPi - common, 240);
  ArcNodes(nodes, 0, 0, R + comp, kCornerPi - common, kCornerPi - turn, 4);
  ArcNodes(nodes, -qx, -c, comp, kCornerPi - turn, 1.5 * kCornerPi, 8);
  nodes.push_back(nodes.front());
  return nodes;
}

// How far beyond comp the pass keeps from the wall of the circular segment grown by g (the disc
// of R5 + g cut by the line y = -3 - g), at its farthest: the wall sampled every micrometre.
double SegmentLeft(const std::vector<reach::Pt>& pass, double g, double comp) {
  const double R = 5 + g, c = 3 + g, h = std::sqrt(R * R - c * c), from = std::atan2(-c, h);
  std::vector<reach::Pt> wall;
  for (double a = from; a <= kCornerPi - from; a += 0.001 / R) wall.push_back({R * std::cos(a), R * std::sin(a)});
  for (double x = -h; x <= h; x += 0.001) wall.push_back({x, -c});
  double farthest = -1e300;
  for (const reach::Pt& q : wall) {
    double best = 1e300;
    for (size_t k = 1; k < pass.size(); ++k) {
      const reach::Pt a = pass[k - 1], b = pass[k];
      const double dx = b.x - a.x, dy = b.y - a.y, dd = dx * dx + dy * dy;
      const double t = dd > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / dd, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
    }
    farthest = std::max(farthest, best - comp);
  }
  return farthest;
}

double SegmentCorner(double g) { return std::atan2(-(3 + g), std::sqrt(16 + 4 * g)); }

// A convex corner of a part moves, as the part draws back or grows between the faces, where its
// two pieces moved cross: along a straight line where two lines meet, along a curve where a line
// meets an arc (the segment's corner lies at (sqrt(16 + 4g), -3 - g) when its walls have moved by g).
// Each face's pass is the offset of that face's wall at 0.1 (arcs of 0.1 about its sharp corners),
// the part 20 high: about the square the straight wire between the faces' corner arcs keeps 0.1
// from the moved corner at every height; about the segment the corner bows towards the wire by
// about 9 micrometres at mid-height at 3 degrees either way (drawing back or growing), by 1 at one
// degree; one whose upper face turns about the point where the chord meets the arc's tangent a
// tenth of a radian round from the corner (the arc's last chord run on along its own line) leaves
// a sliver 24 micrometres deep beside the corner there (and its wire, turning about another point
// at each face, comes 2 micrometres too near below), 0.045 round one 5 micrometres deep, which the
// oracle's polygons, made of chords themselves, need not see: the segment's wall worked out
// exactly does. A square whose upper face
// goes round the drawn corners at the compensation grown by the lean comes too near the grown
// part's sharp corners there. The check refuses exactly where the oracle (with the segment's own
// wall for what is left) finds the wire too near or material left, and names a place beside a
// corner.
TEST(TaperWireClearance, HoldsTheWireToThePartsCornersMovedAlongTheHeight) {
  struct CornerRow {
    const char* name;
    bool segment;  // else the square
    double degrees;
    bool offUpper;  // the square's upper face round the drawn corners, the segment's about a tangent
    bool refused;
    double skew = 0.1;  // how far round from the corner the segment's tangent touches the arc (radians)
  };
  const CornerRow rows[] = {
      {"square drawing back, -3 degrees", false, -3, false, false},
      {"square growing, 3 degrees", false, 3, false, false},
      {"square growing, its upper face round the drawn corners", false, 3, true, true},
      {"segment drawing back, -1 degree", true, -1, false, false},
      {"segment growing, 1 degree, its upper face turning about the arc's tangent", true, 1, true, true},
      {"segment growing, 1 degree, its upper face turning about a tangent nearer the corner", true, 1, true, true, 0.045},
      {"segment drawing back, -3 degrees", true, -3, false, true},
      {"segment growing, 3 degrees", true, 3, false, true},
      {"segment drawing back beyond the compensation, -10 degrees", true, -10, false, true},
  };
  for (const CornerRow& r : rows) {
    SCOPED_TRACE(r.name);
    const double growth = 20 * std::tan(r.degrees * kCornerPi / 180);
    reach::Taper t;
    t.side = reach::Side::Right;
    t.comp = kComp;
    t.growth = growth;
    std::vector<Piece> drawn;
    std::vector<reach::Pt> lower, upper;
    reach::Pt entry;
    if (r.segment) {
      const double sweep = kCornerPi + 2 * std::atan2(3.0, 4.0);
      drawn = {Piece::Line(-4, -3, 4, -3), Piece::Arc(0, 0, 5, std::atan2(-3.0, 4.0), sweep)};
      t.contour.v = {{-4, -3, 0}, {4, -3, std::tan(sweep / 4)}};
      const double skew = r.offUpper ? r.skew : 0;
      const double common = std::max(SegmentCorner(0), SegmentCorner(growth) + skew);
      lower = SegmentFace(0, common, kComp), upper = SegmentFace(growth, common, kComp, skew);
      entry = {0, -3};
    } else {
      const double c[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
      for (int k = 0; k < 4; ++k) {
        drawn.push_back(Piece::Line(c[k][0], c[k][1], c[(k + 1) % 4][0], c[(k + 1) % 4][1]));
        t.contour.v.push_back({c[k][0], c[k][1], 0});
      }
      lower = SquareFace(0, kComp, false), upper = SquareFace(growth, kComp, r.offUpper);
      entry = {5, 0};
    }
    ASSERT_EQ(lower.size(), upper.size());
    std::vector<std::vector<WireNode>> ways(1);
    reach::TaperPath path(1);
    for (size_t i = 0; i < lower.size(); ++i) {
      ways[0].push_back({lower[i].x, lower[i].y, upper[i].x, upper[i].y});
      path[0].push_back({lower[i], upper[i]});
    }
    const passclear::Finding f = passclear::CheckTaperWire(drawn, true, 1, 0.0, ways, kComp, kTol);
    EXPECT_EQ(f.fault != Fault::None, r.refused) << f.x << ", " << f.y;
    std::string wrong = reach::JudgeTaper(t, entry, false, path);
    if (r.segment)
      for (const double face : {0.0, 1.0})
        if (const double left = SegmentLeft(face == 0 ? lower : upper, face * growth, kComp); left > kTol)
          wrong += " material left " + std::to_string(left) + " at share " + std::to_string(face);
    EXPECT_EQ(!wrong.empty(), r.refused) << wrong;
    if (f.fault == Fault::None) continue;
    // Beside one of the drawn part's corners: nearer it than its walls move over the height and
    // the compensation.
    double nearest = 1e300;
    for (const Piece& p : drawn) nearest = std::min(nearest, std::hypot(f.x - p.ax, f.y - p.ay));
    EXPECT_LT(nearest, std::fabs(growth) + kComp) << f.x << ", " << f.y;
  }
}

}  // namespace

// Without compensation the wire runs on the part's wall at every height: round the 20 x 20 square
// (counter-clockwise, the wire outside) whose walls move out by the growth from the lower face to
// the upper, the passes on the square at the lower face and on the moved one at the upper face,
// the node over the middle of the bottom edge pushed into the part (or out of it) at one face.
// The wire enters the part there by the push at that face: past the tolerance the check finds it,
// named at the bottom edge; within it, or out of the part, it finds nothing.
TEST(TaperWireClearance, WithoutCompensationTheWireMayNotEnterThePart) {
  struct Case {
    const char* name;
    double growth;
    double push;  // into the part (negative: out of it)
    bool atUpper;
  };
  const Case cases[] = {
      {"growing, on the walls", 1.0, 0, true},        {"growing, 5 um in at the upper face", 1.0, 0.005, true},
      {"growing, 1 um in at the upper face", 1.0, 0.001, true},
      {"growing, 5 um in at the lower face", 1.0, 0.005, false},
      {"growing, 20 um out at the upper face", 1.0, -0.02, true},
      {"shrinking, on the walls", -1.0, 0, true},     {"shrinking, 5 um in at the upper face", -1.0, 0.005, true},
      {"shrinking, 3 um in at the lower face", -1.0, 0.003, false},
  };
  const std::vector<std::pair<double, double>> corners{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  std::vector<Piece> drawn;
  for (size_t k = 0; k < corners.size(); ++k) {
    const auto &a = corners[k], &b = corners[(k + 1) % corners.size()];
    drawn.push_back(Piece::Line(a.first, a.second, b.first, b.second));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Corners move out along their diagonals, the middles of the edges square to them.
    std::vector<WireNode> run;
    for (size_t k = 0; k <= corners.size(); ++k) {
      const auto& a = corners[k % corners.size()];
      const double ox = a.first > 10 ? 1 : -1, oy = a.second > 10 ? 1 : -1;
      run.push_back({a.first, a.second, a.first + c.growth * ox, a.second + c.growth * oy});
      if (k == corners.size()) break;
      const auto& b = corners[(k + 1) % corners.size()];
      const double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
      // The outward normal of the edge a -> b (counter-clockwise: its right).
      const double len = std::hypot(b.first - a.first, b.second - a.second);
      const double nx = (b.second - a.second) / len, ny = -(b.first - a.first) / len;
      WireNode m{mx, my, mx + c.growth * nx, my + c.growth * ny};
      if (k == 0) {
        if (c.atUpper)
          m.uy += c.push;
        else
          m.ly += c.push;
      }
      run.push_back(m);
    }
    const passclear::Finding f = passclear::CheckTaperWire(drawn, true, 1, 0.0, {run}, 0.0, kTol);
    const bool enters = c.push > kTol;
    EXPECT_EQ(f.fault != Fault::None, enters);
    if (enters) {
      EXPECT_NEAR(f.y, 0, 1e-6);
      EXPECT_GT(f.x, 0);
      EXPECT_LT(f.x, 20);
    }
  }
}

namespace {

// The plate (0, 0)-(10, 6) run counter-clockwise, its bottom edge drawn as two lines that meet at
// x 5, cut outside (on the right); each wall's own lean (its move outwards, towards the wire, from
// the lower face to the upper): the bottom edge 0.05, the right edge 0.1, the top edge -0.15
// (drawing back), the left edge 0.
const double kPlate[5][4] = {{0, 0, 5, 0}, {5, 0, 10, 0}, {10, 0, 10, 6}, {10, 6, 0, 6}, {0, 6, 0, 0}};
const std::vector<double> kPlateLeans = {0.05, 0.05, 0.1, -0.15, 0.0};

// Each wall of the plate moved outwards by s times its lean and `extra`, as its two ends: where it
// meets its neighbours moved, or, beside a neighbour that runs on along the same line, its own
// end moved square to it (the wall steps there from one to the other).
std::vector<std::pair<reach::Pt, reach::Pt>> MovedPlate(const std::vector<double>& leans, double s, double extra) {
  const size_t n = 5;
  struct Line {
    double px, py, ux, uy;
  };
  std::vector<Line> moved(n);
  for (size_t i = 0; i < n; ++i) {
    const double* e = kPlate[i];
    const double len = std::hypot(e[2] - e[0], e[3] - e[1]), ux = (e[2] - e[0]) / len, uy = (e[3] - e[1]) / len;
    const double by = s * leans[i] + extra;  // outwards: right of the counter-clockwise run
    moved[i] = {e[0] + by * uy, e[1] - by * ux, ux, uy};
  }
  std::vector<std::pair<reach::Pt, reach::Pt>> ends(n);
  for (size_t i = 0; i < n; ++i) {
    const Line &a = moved[i], &b = moved[(i + 1) % n];
    const double den = a.ux * b.uy - a.uy * b.ux;
    const double len = std::hypot(kPlate[i][2] - kPlate[i][0], kPlate[i][3] - kPlate[i][1]);
    if (std::fabs(den) < 1e-12) {
      ends[i].second = {a.px + len * a.ux, a.py + len * a.uy};
      ends[(i + 1) % n].first = {b.px, b.py};
      continue;
    }
    const double t = ((b.px - a.px) * b.uy - (b.py - a.py) * b.ux) / den;
    ends[i].second = ends[(i + 1) % n].first = {a.px + t * a.ux, a.py + t * a.uy};
  }
  return ends;
}

// The passes of the plate: its walls at the lower face (moved by the compensation) and at the
// upper face (moved by their leans as well), each wall's nodes every 0.5 or so along it paired off
// by their share of the wall; a wall's last node and the next one's first are both kept, so that
// where the lean steps the wire fans about the lower face's point. Its upper nodes taken `shift`
// nodes further on (paired off wrongly), its walls moved by `upperLeans` at the upper face.
std::vector<WireNode> PlateWire(const std::vector<double>& upperLeans, int shift) {
  const auto lower = MovedPlate(upperLeans, 0, kComp), upper = MovedPlate(upperLeans, 1, kComp);
  std::vector<reach::Pt> lo, up;
  for (size_t i = 0; i < lower.size(); ++i) {
    const double len = std::hypot(kPlate[i][2] - kPlate[i][0], kPlate[i][3] - kPlate[i][1]);
    const int parts = static_cast<int>(std::ceil(len / 0.5));
    for (int k = 0; k <= parts; ++k) {
      const double t = static_cast<double>(k) / parts;
      const auto at = [t](const std::pair<reach::Pt, reach::Pt>& e) {
        return reach::Pt{e.first.x + t * (e.second.x - e.first.x), e.first.y + t * (e.second.y - e.first.y)};
      };
      lo.push_back(at(lower[i]));
      up.push_back(at(upper[i]));
    }
  }
  std::vector<WireNode> way;
  const size_t n = lo.size();
  for (size_t i = 0; i <= n; ++i) {
    const reach::Pt &l = lo[i % n], &u = up[(i + n + shift) % n];
    way.push_back({l.x, l.y, u.x, u.y});
  }
  return way;
}

// A taper whose lean changes from wall to wall: the check takes the part at each height as each
// drawn piece moved by its own lean, where it meets its neighbours, and a step between two halves
// of one edge that lean differently. The wire that follows the walls at both faces is kept; one
// whose faces are paired off three nodes apart, or whose upper face keeps one wall at another wall's
// lean, comes into the part between the faces and is refused beside the plate. Where the bottom
// edge's second half leans 0.2, the part steps out at x 5 and its corner there moves off the drawn
// one as the height grows: a wire that fans about the lower face's point there cuts that corner
// off at mid-height (no straight wire keeps off a corner that grows out of a straight wall), and
// is refused. Each answer is held to the oracle's, which buffers the part's section at every
// sixteenth of the height.
TEST(TaperWireClearance, HoldsTheWireToWallsLeaningEachByItsOwnAngle) {
  std::vector<Piece> drawn;
  for (const auto& e : kPlate) drawn.push_back(Piece::Line(e[0], e[1], e[2], e[3]));
  struct LeanRow {
    const char* name;
    std::vector<double> leans;       // the part's walls'
    std::vector<double> upperLeans;  // the walls' leans the passes' upper face keeps
    int shift;
    bool refused;
  };
  const std::vector<double> stepping = {0.05, 0.2, 0.1, -0.15, 0.0};
  const LeanRow rows[] = {
      {"each wall at its own lean", kPlateLeans, kPlateLeans, 0, false},
      // A node or two apart, the wire stays round the plate's convex corners; three apart it
      // cuts across them.
      {"paired off a node apart", kPlateLeans, kPlateLeans, 1, false},
      {"paired off three nodes apart", kPlateLeans, kPlateLeans, 3, true},
      {"paired off three nodes apart the other way", kPlateLeans, kPlateLeans, -3, true},
      {"the right edge at the bottom's 0.05 instead of its 0.1", kPlateLeans, {0.05, 0.05, 0.05, -0.15, 0.0}, 0,
       true},
      {"the bottom's second half stepping out, the wire fanning there", stepping, stepping, 0, true},
      {"the bottom's second half stepping out, its wire at the first half's lean", stepping, kPlateLeans, 0, true},
  };
  for (const LeanRow& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::vector<WireNode>> ways{PlateWire(r.upperLeans, r.shift)};
    reach::TaperPath path(1);
    for (const WireNode& w : ways[0]) path[0].push_back({{w.lx, w.ly}, {w.ux, w.uy}});
    const passclear::Finding f = passclear::CheckTaperWire(drawn, true, 1, 0.0, ways, kComp, kTol, r.leans);
    EXPECT_EQ(f.fault != Fault::None, r.refused) << f.x << ", " << f.y;
    const std::string wrong = reach::JudgeSections(
        path,
        [&](double s) {
          reach::TaperSection section;
          // Each wall's two ends, where a step parts them.
          for (const auto& e : MovedPlate(r.leans, s, 0))
            for (const reach::Pt& q : {e.first, e.second})
              if (section.drawn.v.empty() ||
                  std::hypot(q.x - section.drawn.v.back().x, q.y - section.drawn.v.back().y) > 1e-12)
                section.drawn.v.push_back({q.x, q.y, 0});
          if (std::hypot(section.drawn.v.back().x - section.drawn.v.front().x,
                         section.drawn.v.back().y - section.drawn.v.front().y) <= 1e-12)
            section.drawn.v.pop_back();
          section.reachable = section.drawn;
          section.entry = {0, 3};
          return section;
        },
        reach::Side::Right, kComp, reach::Shares(16));
    EXPECT_EQ(!wrong.empty(), r.refused) << wrong;
    if (f.fault == Fault::None) continue;
    // Named at a point of the drawn plate.
    double nearest = 1e300;
    for (const Piece& p : drawn) nearest = std::min(nearest, p.DistanceTo(f.x, f.y));
    EXPECT_LT(nearest, 1e-9) << f.x << ", " << f.y;
  }
}

}  // namespace

namespace {

// The circular segment growing by 1 degree over 20, its upper face turning about the point where
// the chord meets the arc's tangent 0.045 rad round from the corner: a sliver 5 micrometres deep
// is left beside the corner there. A run cut on its own at an allowance (a tab part cut once)
// leaves material only beyond that allowance: given one of 10 micrometres the sliver is none of
// its fault; given 2 micrometres, or given to no run, the check still finds it.
TEST(TaperWireClearance, ARunCutAtAnAllowanceLeavesMaterialOnlyBeyondIt) {
  const double growth = 20 * std::tan(kCornerPi / 180);
  const double sweep = kCornerPi + 2 * std::atan2(3.0, 4.0);
  const std::vector<Piece> drawn = {Piece::Line(-4, -3, 4, -3), Piece::Arc(0, 0, 5, std::atan2(-3.0, 4.0), sweep)};
  const double common = std::max(SegmentCorner(0), SegmentCorner(growth) + 0.045);
  const std::vector<reach::Pt> lower = SegmentFace(0, common, kComp), upper = SegmentFace(growth, common, kComp, 0.045);
  ASSERT_EQ(lower.size(), upper.size());
  std::vector<std::vector<WireNode>> ways(1);
  for (size_t i = 0; i < lower.size(); ++i) ways[0].push_back({lower[i].x, lower[i].y, upper[i].x, upper[i].y});
  const struct {
    const char* name;
    std::vector<double> allowances;
    bool refused;
  } rows[] = {
      {"no allowance", {}, true},
      {"an allowance of 2 micrometres", {0.002}, true},
      {"an allowance of 10 micrometres", {0.01}, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const passclear::Finding f = passclear::CheckTaperWire(drawn, true, 1, 0.0, ways, kComp, kTol,
                                                           std::numeric_limits<double>::quiet_NaN(),
                                                           std::numeric_limits<double>::quiet_NaN(), r.allowances);
    EXPECT_EQ(f.fault != Fault::None, r.refused) << f.x << ", " << f.y;
  }
}

// An open chain whose first line, 0.03 long, runs backwards at the upper face: the part draws back
// by 0.0349 (a tenth of a degree over 20), so the corner at its other end moves past its free end,
// which stands out 0.0049 beside the next wall there. The chain: (-0.03, 0) to the corner (0, 0),
// then up to (0, 5), the wire on the right, going round the part's corner outside. A wire that
// starts under the free end at both faces and goes round it at the upper face keeps the
// compensation at every height; one that starts square to the wall at the upper face (leaning
// across the corner), or passes the free end at the upper face nearer than the compensation, does
// not.
TEST(TaperWireClearance, AnOpenChainsEndLineRunningBackwardsAtOneFaceStandsOutBesideTheNextWall) {
  const double g = -20 * std::tan(0.1 * kCornerPi / 180);  // the walls' move towards the wire
  const std::vector<Piece> drawn = {Piece::Line(-0.03, 0, 0, 0), Piece::Line(0, 0, 0, 5)};
  // The free end and the wall at the upper face.
  const reach::Pt tip{-0.03, -g}, wall{g, -g};
  const double rise = std::sqrt(kComp * kComp - std::pow(wall.x + kComp - tip.x, 2));
  struct Row {
    const char* name;
    std::vector<reach::Pt> lower, upper;
    bool refused;
  };
  const reach::Pt corner{kComp, -kComp}, top{kComp, 5}, upperTop{wall.x + kComp, 5};
  const Row rows[] = {
      {"under the free end, round it at the upper face",
       {{-0.03, -kComp}, corner, corner, corner, top},
       {{tip.x, tip.y - kComp}, {tip.x + kComp, tip.y - kComp}, {tip.x + kComp, tip.y}, {wall.x + kComp, tip.y + rise},
        upperTop},
       false},
      {"square to the wall at the upper face",
       {{-0.03, -kComp}, corner, top},
       {{wall.x + kComp, wall.y}, {wall.x + kComp, wall.y}, upperTop},
       true},
      {"under the free end, by it along the wall at the upper face",
       {{-0.03, -kComp}, corner, top},
       {{tip.x, tip.y - kComp}, {wall.x + kComp, tip.y - kComp}, upperTop},
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::vector<WireNode>> ways(1);
    for (size_t i = 0; i < r.lower.size(); ++i)
      ways[0].push_back({r.lower[i].x, r.lower[i].y, r.upper[i].x, r.upper[i].y});
    const passclear::Finding f = passclear::CheckTaperWire(drawn, false, 1, 0.0, ways, kComp, kTol);
    EXPECT_EQ(f.fault != Fault::None, r.refused) << f.x << ", " << f.y;
  }
}

// An open chain whose first line, 0.03 long, runs backwards at the upper face inside a corner the
// wire goes round inside: the part grows towards the wire by 0.0349 (a tenth of a degree over 20),
// so the corner at the line's other end moves past its free end, which stands behind the next
// wall there. The chain: (0.03, 0) to the corner (0, 0), then up to (0, 5), the wire on the right.
// The upper face can only come up the wall from square off its corner; the lower face touches the
// free end from its left. A wire that goes round the free end at the lower face from the upper
// face's side, the upper face coming up the wall as far as each wire needs, keeps the compensation
// from the free end where it stands at every height (moved square to its line); the straight wire
// between the faces' ends does not, nor does a fan of one chord, which cuts across the round of
// the free end at the lower face.
TEST(TaperWireClearance, AWireFanningRoundAnOpenChainsFreeEndIsHeldToTheEndWhereItStandsAtEachHeight) {
  const double g = 20 * std::tan(0.1 * kCornerPi / 180);
  const std::vector<Piece> drawn = {Piece::Line(0.03, 0, 0, 0), Piece::Line(0, 0, 0, 5)};
  // The wire at the fan's angle t from the free end, the same way at both faces.
  const double end = std::acos((kComp - 0.03) / kComp);
  auto fan = [&](double t) {
    return WireNode{0.03 + kComp * std::cos(t), kComp * std::sin(t), g + kComp, g + (g + kComp - 0.03) * std::tan(t)};
  };
  auto fanned = [&](int chords) {
    std::vector<std::vector<WireNode>> ways(1);
    for (int k = 0; k <= chords; ++k) ways[0].push_back(fan(end * k / chords));
    ways[0].push_back({kComp, 5, g + kComp, 5});
    return ways;
  };
  const WireNode touch = fan(end);
  const struct {
    const char* name;
    std::vector<std::vector<WireNode>> ways;
    bool refused;
  } rows[] = {
      {"round the free end at the lower face", fanned(16), false},
      {"straight between the faces' ends", {{{touch.lx, touch.ly, g + kComp, g}, {kComp, 5, g + kComp, 5}}}, true},
      {"round it in one chord at the lower face", fanned(1), true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const passclear::Finding f = passclear::CheckTaperWire(drawn, false, 1, 0.0, r.ways, kComp, kTol);
    EXPECT_EQ(f.fault != Fault::None, r.refused) << f.x << ", " << f.y;
  }
}

}  // namespace
