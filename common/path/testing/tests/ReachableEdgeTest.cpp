// The reachable edge and its check, held to shapes whose answer is known by hand: the verdict of
// each contour, and paths a hair off the edge either way, refused or cut short, judged wrong while
// the exact offset is judged right. A pass may turn the corner of an outline square or round it:
// both remove all the wire can.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/LeadInCases.h"
#include "common/path/testing/ReachableEdge.h"

namespace {

using kes::reach::Contour;
using kes::reach::Path;
using kes::reach::Pt;
using kes::reach::Reach;
using kes::reach::Side;
using kes::reach::Verdict;
using kes::reach::Vertex;

// A counter-clockwise rectangle.
std::vector<Vertex> Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

// A counter-clockwise circle of two half-turn arcs.
std::vector<Vertex> Circle(double cx, double cy, double r) { return {{cx + r, cy, 1}, {cx - r, cy, 1}}; }

// Two 4 x 4 squares joined by a neck of the width, 1 long.
std::vector<Vertex> Neck(double w) {
  const double y0 = 2 - w / 2, y1 = 2 + w / 2;
  return {{0, 0, 0}, {4, 0, 0}, {4, y0, 0}, {5, y0, 0}, {5, 0, 0}, {9, 0, 0}, {9, 4, 0},
          {5, 4, 0}, {5, y1, 0}, {4, y1, 0}, {4, 4, 0}, {0, 4, 0}};
}

// A 20 x 10 plate's open chain with a slot of the width at its top, the slot's left wall and floor
// left out: from 3 down the slot's right wall up to its mouth, round the plate clockwise and along
// its top to the slot's left mouth corner (0, 0).
std::vector<Vertex> GapChain(double w) {
  return {{w, -3, 0}, {w, 0, 0}, {10, 0, 0}, {10, -10, 0}, {-10, -10, 0}, {-10, 0, 0}, {0, 0, 0}};
}

// The same plate's open chain with the slot's walls and floor all drawn: from the middle of the
// floor to its right corner, up, round the plate clockwise, down the slot's left wall and ending
// at the floor's left corner. The plate's left side stands `left` from the slot.
std::vector<Vertex> FloorChain(double w, double left = 10) {
  return {{w / 2, -3, 0}, {w, -3, 0}, {w, 0, 0}, {10, 0, 0}, {10, -10, 0}, {-left, -10, 0}, {-left, 0, 0}, {0, 0, 0}, {0, -3, 0}};
}

struct VerdictCase {
  const char* name;
  Contour contour;
  Side side;
  double comp;
  Pt entry;
  bool threaded;
  Pt thread;
  Verdict verdict;
  bool marginal;
  size_t pockets;
};

TEST(ReachableEdge, VerdictsOfShapesKnownByHand) {
  const double c = 0.1;
  const std::vector<VerdictCase> cases = {
      {"square hole", {Rect(0, 0, 10, 10)}, Side::Left, c, {5, 0}, false, {}, Verdict::Cut, false, 0},
      {"square hole walked clockwise", {{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}}, Side::Right, c, {5, 0},
       false, {}, Verdict::Cut, false, 0},
      {"square outline", {Rect(0, 0, 10, 10)}, Side::Right, c, {0, 0}, false, {}, Verdict::Cut, false, 0},
      {"circle of the compensation's radius", {Circle(0, 0, c)}, Side::Left, c, {c, 0}, false, {}, Verdict::Empty,
       false, 0},
      // Its inside shrinks to a circle of a micrometre: a cut of it and a refusal are both right.
      {"circle a micrometre wider", {Circle(0, 0, c + 0.001)}, Side::Left, c, {c + 0.001, 0}, false, {},
       Verdict::Cut, true, 0},
      {"circle 5 um wider", {Circle(0, 0, c + 0.005)}, Side::Left, c, {c + 0.005, 0}, false, {}, Verdict::Cut,
       false, 0},
      {"circle outside", {Circle(0, 0, c)}, Side::Right, c, {c, 0}, false, {}, Verdict::Cut, false, 0},
      {"triangle 0.96 x 0.48 at 0.2", {{{0, 0, 0}, {0.96, 0, 0}, {0.48, 0.48, 0}}}, Side::Left, 0.2, {0.48, 0},
       false, {}, Verdict::Empty, false, 0},
      {"neck a micrometre narrow", {Neck(2 * c - 0.001)}, Side::Left, c, {2, 0}, false, {}, Verdict::FallsApart,
       false, 0},
      {"neck a micrometre wide", {Neck(2 * c + 0.001)}, Side::Left, c, {2, 0}, false, {}, Verdict::Cut, false, 0},
      {"neck outside", {Neck(2 * c - 0.001)}, Side::Right, c, {2, 0}, false, {}, Verdict::Cut, false, 0},
      {"bay behind a narrow mouth",
       {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {6, 10, 0}, {6, 5, 0}, {4, 5, 0}, {4, 9.85, 0}, {5.85, 9.85, 0},
         {5.85, 10, 0}, {0, 10, 0}}},
       Side::Right, c, {0, 5}, false, {}, Verdict::Cut, false, 1},
      {"two squares sharing a vertex walked as one",
       {{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {5, 5, 0}, {0, 5, 0}}}, Side::Left,
       c, {2, 0}, false, {}, Verdict::TouchesItself, false, 0},
      {"figure-eight", {{{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {0, 4, 0}}}, Side::Left, c, {2, 0}, false, {},
       Verdict::TouchesItself, false, 0},
      {"threaded inside the hole", {Rect(0, 0, 40, 30)}, Side::Left, c, {20, 0}, true, {20, 1.6}, Verdict::Cut,
       false, 0},
      {"threaded outside, cut inside", {Rect(0, 0, 40, 30)}, Side::Left, c, {20, 0}, true, {20, -1.6},
       Verdict::LeadCrosses, false, 0},
      // Threaded in the scrap, the straight way to the edge through an arm of the part, or past a
      // corner of it, touching it only.
      {"threaded in an L's notch, the way through its arm",
       {{{0, 0, 0}, {40, 0, 0}, {40, 10, 0}, {10, 10, 0}, {10, 30, 0}, {0, 30, 0}}}, Side::Right, c, {0, 5}, true,
       {20, 20}, Verdict::LeadCrosses, false, 0},
      {"threaded in an L's notch, the way to its arm's edge",
       {{{0, 0, 0}, {40, 0, 0}, {40, 10, 0}, {10, 10, 0}, {10, 30, 0}, {0, 30, 0}}}, Side::Right, c, {10, 20}, true,
       {20, 20}, Verdict::Cut, false, 0},
      {"threaded beside a plate, the way touching its corner", {Rect(0, 0, 40, 30)}, Side::Right, c, {3, 0}, true,
       {-6, 0.2}, Verdict::Cut, false, 0},
      {"open line, left", {{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, false}, Side::Left, c, {5, 0}, false, {},
       Verdict::Cut, false, 0},
      // The wire outside the chain's corners that turn away from it: the edge's points square off
      // a corner's two elements at once lie on the wire's side of both.
      {"open edge with a slot, outside",
       {{{40, 30, 0}, {20.45, 30, 0}, {20.45, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, false}, Side::Right, c,
       {40, 30}, false, {}, Verdict::Cut, false, 0},
      // A plate's open chain from low on a slot's right wall up, round the plate and along its top
      // to the slot's left mouth corner: the wire comes out of the slot between the chain's end
      // and the right wall, across a gap of the width. A micrometre narrower than the wire's path
      // it cannot pass; a tenth of one either way, it passes or not.
      {"open chain ending a micrometre narrow of a slot's wall", {GapChain(2 * c - 0.001), false}, Side::Left, c,
       {2 * c - 0.001, -3}, false, {}, Verdict::FallsApart, false, 0},
      {"open chain ending a tenth of a micrometre narrow of a slot's wall", {GapChain(2 * c - 0.0001), false},
       Side::Left, c, {2 * c - 0.0001, -3}, false, {}, Verdict::FallsApart, true, 0},
      {"open chain ending a tenth of a micrometre wide of a slot's wall", {GapChain(2 * c + 0.0001), false},
       Side::Left, c, {2 * c + 0.0001, -3}, false, {}, Verdict::Cut, true, 0},
      {"open chain ending a micrometre wide of a slot's wall", {GapChain(2 * c + 0.001), false}, Side::Left, c,
       {2 * c + 0.001, -3}, false, {}, Verdict::Cut, false, 0},
      // Both its ends in a slot clearly narrower than the wire's path, on the slot's floor: the
      // band about the chain closes into a ring, and the wire goes round the plate and across
      // the slot's mouth.
      {"open chain from a narrow slot's floor round to it", {FloorChain(1.2 * c), false}, Side::Left, c,
       {0.6 * c, -3}, false, {}, Verdict::Cut, false, 0},
  };
  for (const VerdictCase& k : cases) {
    const Reach r = kes::reach::ReachableEdge(k.contour, k.side, k.comp, k.entry, k.threaded ? &k.thread : nullptr);
    EXPECT_EQ(r.verdict, k.verdict) << k.name << ": " << kes::reach::Describe(r);
    EXPECT_EQ(r.marginal, k.marginal) << k.name << ": " << kes::reach::Describe(r);
    EXPECT_EQ(r.pockets.size(), k.pockets) << k.name << ": " << kes::reach::Describe(r);
    if (r.verdict == Verdict::Cut) {
      EXPECT_FALSE(r.edge.empty()) << k.name;
    }
  }
}

// Beside an acute tip with a fillet of a micrometre or two, the edge's round join about the fillet
// is as near the entry as its nearest point (within a hair) over much of its turn: a wire may
// start anywhere there. From a threading point beyond the tip's other edge, the way to some of
// those starts passes the tip clear and the way to the exact nearest one (the entry moved out
// square to the contour) cuts through the fillet. Where that way only touches the tip, a cut is
// right; where it crosses, a refusal is right as well.
TEST(ReachableEdge, AStartAsNearAsTheNearestIsJudgedLikeIt) {
  for (const kes::reach::TipCase& t : kes::reach::LeadInTipCases()) {
    SCOPED_TRACE(t.name);
    const Pt entry{t.contour[0].x, t.contour[0].y};
    // The start the table names is the nearest point of the exact edge: the compensation off.
    ASSERT_NEAR(std::hypot(t.start.x - entry.x, t.start.y - entry.y), t.comp, 1e-8);
    const Reach r = kes::reach::ReachableEdge({t.contour}, t.right ? Side::Right : Side::Left, t.comp, entry, &t.thread);
    if (t.crosses) {
      EXPECT_TRUE(r.verdict == Verdict::LeadCrosses || r.marginal) << kes::reach::Describe(r);
    } else {
      EXPECT_TRUE(r.verdict == Verdict::Cut || r.marginal) << kes::reach::Describe(r);
    }
  }
}

// Entered on the floor of a slot too narrow for the wire, 3 deep, the wire in the slot: the edge
// runs round the plate and across the slot's mouth. With the plate's side 1 from the slot, the
// edge's nearest point to the entry lies beside that side, behind the slot's wall; the entry
// reaches the edge up the slot, above the mouth, as it does with the side 10 away.
TEST(ReachableEdge, AnEntryBehindAWallStartsAtTheNearestPointOfTheEdgeItSees) {
  const double c = 0.1;
  for (const double w : {1.2 * c, 2 * c - 0.001})
    for (const double left : {1.0, 10.0}) {
      SCOPED_TRACE(testing::Message() << "slot " << w << " wide, the plate's side " << left << " from it");
      const Contour chain{FloorChain(w, left), false};
      const Reach r = kes::reach::ReachableEdge(chain, Side::Left, c, {w / 2, -3});
      ASSERT_EQ(r.verdict, Verdict::Cut) << kes::reach::Describe(r);
      EXPECT_GT(r.start.y, 0) << r.start.x << ", " << r.start.y;
      EXPECT_GT(r.start.x, 0) << r.start.x << ", " << r.start.y;
      EXPECT_LT(r.start.x, w) << r.start.x << ", " << r.start.y;
    }
}

// Slots too narrow for the wire that bend, entered where the straight way to every point of the
// edge runs through the part: the wire reaches the edge by a way up the slot round its bends, and
// starts over the slot's mouth (not behind a wall where the edge passes nearest, nor nowhere).
// A 40 x 30 plate cut outside whose slot runs down from (20, 30) to 26 and turns right to x 23 (an
// L), and on up to 28 (a hook); a 10 x 10 hole cut inside whose slot runs up from (5, 10) to 12
// and right to x 8; an open chain round a 20 x 10 plate whose slot runs down from (0, 0) to -3
// and right to x 3. Each w wide.
struct BentSlot {
  const char* name;
  Contour contour;
  Side side;
  Pt entry;
  double mouth0, mouth1;  // the mouth's walls
  double edgeY;           // the edge the mouth opens on: the start beyond it (above it, or below where up)
  bool up;                // the slot runs up from the mouth
};

std::vector<BentSlot> BentSlots(double w) {
  const std::vector<Vertex> lPlate = {{0, 0, 0},  {40, 0, 0},      {40, 30, 0},     {20 + w, 30, 0}, {20 + w, 26, 0},
                                      {23, 26, 0}, {23, 26 - w, 0}, {20, 26 - w, 0}, {20, 30, 0},     {0, 30, 0}};
  const std::vector<Vertex> hookPlate = {{0, 0, 0},      {40, 0, 0},    {40, 30, 0},   {20 + w, 30, 0},
                                         {20 + w, 26, 0}, {23 - w, 26, 0}, {23 - w, 28, 0}, {23, 28, 0},
                                         {23, 26 - w, 0}, {20, 26 - w, 0}, {20, 30, 0},    {0, 30, 0}};
  const std::vector<Vertex> lHole = {{0, 0, 0},  {10, 0, 0},     {10, 10, 0}, {5 + w, 10, 0}, {5 + w, 12, 0},
                                     {8, 12, 0}, {8, 12 + w, 0}, {5, 12 + w, 0}, {5, 10, 0},   {0, 10, 0}};
  const std::vector<Vertex> lChain = {{3, -3 + w / 2, 0}, {3, -3 + w, 0}, {w, -3 + w, 0}, {w, 0, 0},  {10, 0, 0},  {10, -10, 0},
                                      {-10, -10, 0},      {-10, 0, 0},    {0, 0, 0},      {0, -3, 0}, {3, -3, 0}};
  return {
      {"L-slot, its floor's middle", {lPlate}, Side::Right, {23, 26 - w / 2}, 20, 20 + w, 30, false},
      {"L-slot, its floor's lower corner", {lPlate}, Side::Right, {23, 26 - w}, 20, 20 + w, 30, false},
      {"L-slot, the foot's lower wall", {lPlate}, Side::Right, {22, 26 - w}, 20, 20 + w, 30, false},
      {"hooked slot, its floor's middle", {hookPlate}, Side::Right, {23 - w / 2, 28}, 20, 20 + w, 30, false},
      {"L-slot off a hole, its floor's middle", {lHole}, Side::Left, {8, 12 + w / 2}, 5, 5 + w, 10, true},
      {"L-slot in an open chain, its floor's middle", {lChain, false}, Side::Left, {3, -3 + w / 2}, 0, w, 0, false},
  };
}

TEST(ReachableEdge, AnEntryUpABentSlotStartsOverItsMouth) {
  const double c = 0.1;
  // Narrow enough that the wire fits nowhere in the bend (0.586 of the width across its corner).
  for (const double w : {1.2 * c, 1.6 * c})
    for (const BentSlot& b : BentSlots(w)) {
      SCOPED_TRACE(testing::Message() << b.name << ", " << w << " wide");
      const Reach r = kes::reach::ReachableEdge(b.contour, b.side, c, b.entry);
      EXPECT_EQ(r.verdict, Verdict::Cut) << kes::reach::Describe(r);
      if (r.verdict != Verdict::Cut) continue;
      EXPECT_GE(r.start.x, b.mouth0 - c) << r.start.x << ", " << r.start.y;
      EXPECT_LE(r.start.x, b.mouth1 + c) << r.start.x << ", " << r.start.y;
      if (b.up) EXPECT_LT(r.start.y, b.edgeY) << r.start.x << ", " << r.start.y;
      else EXPECT_GT(r.start.y, b.edgeY) << r.start.x << ", " << r.start.y;
    }
}

// The L-slot's floor entered from a threading point above the mouth or down the slot's first leg:
// the straight way to the start over the mouth stays in the slot, and a cut is right (a refusal
// wrong); from one in the slot's foot it runs through the part between the foot and the plate's
// top edge, and only a refusal is right.
TEST(ReachableEdge, AThreadingPointUpABentSlotReachesTheStartOverItsMouth) {
  const double c = 0.1;
  for (const double w : {1.2 * c, 1.6 * c}) {
    const BentSlot l = BentSlots(w).front();
    const struct {
      const char* name;
      Pt thread;
      Verdict verdict;
    } rows[] = {
        {"above the mouth", {20 + w / 2, 32}, Verdict::Cut},
        {"in the slot's first leg", {20 + w / 2, 28}, Verdict::Cut},
        {"in the slot's foot", {22, 26 - w / 2}, Verdict::LeadCrosses},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(testing::Message() << row.name << ", " << w << " wide");
      const Reach r = kes::reach::ReachableEdge(l.contour, l.side, c, l.entry, &row.thread);
      EXPECT_EQ(r.verdict, row.verdict) << kes::reach::Describe(r);
      EXPECT_FALSE(r.marginal) << kes::reach::Describe(r);
    }
  }
}

// A closed rectangle path as one polyline.
Path RectPath(double x0, double y0, double x1, double y1) {
  return {{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}}};
}

// The 10 x 10 square's outer pass at distance d: lines along the sides, quarter arcs of radius d
// round the corners.
Path RoundPath(double d) {
  const double b = std::tan(M_PI / 8);
  return {{{0, -d, 0},
           {10, -d, b},
           {10 + d, 0, 0},
           {10 + d, 10, b},
           {10, 10 + d, 0},
           {0, 10 + d, b},
           {-d, 10, 0},
           {-d, 0, b},
           {0, -d, 0}}};
}

struct PathCase {
  const char* name;
  Side side;
  bool refused;
  Path path;
  bool right;  // what the check must answer
};

TEST(ReachableEdge, TheCheckTellsTheExactPassFromOneAHairOffEitherWay) {
  const Contour square{Rect(0, 0, 10, 10)};
  const double c = 0.1;
  Path threeSides = RectPath(c, c, 10 - c, 10 - c);
  threeSides[0].pop_back();
  const std::vector<PathCase> cases = {
      {"hole: the exact pass", Side::Left, false, RectPath(c, c, 10 - c, 10 - c), true},
      {"hole: 3 um too near", Side::Left, false, RectPath(0.097, 0.097, 9.903, 9.903), false},
      {"hole: 3 um too far", Side::Left, false, RectPath(0.103, 0.103, 9.897, 9.897), false},
      {"hole: 1 um off either way", Side::Left, false, RectPath(0.101, 0.099, 9.901, 9.899), true},
      {"hole: refused", Side::Left, true, {}, false},
      {"hole: cut with no path", Side::Left, false, {}, false},
      {"hole: a side left out", Side::Left, false, threeSides, false},
      {"outline: the exact pass", Side::Right, false, RoundPath(c), true},
      {"outline: corners passed square", Side::Right, false, RectPath(-c, -c, 10 + c, 10 + c), true},
      {"outline: corners cut off", Side::Right, false,
       {{{0, -c, 0}, {10, -c, 0}, {10 + c, 0, 0}, {10 + c, 10, 0}, {10, 10 + c, 0}, {0, 10 + c, 0}, {-c, 10, 0},
         {-c, 0, 0}, {0, -c, 0}}},
       false},
      {"outline: 8 um off", Side::Right, false, RoundPath(0.108), false},
      {"outline: cut on the inside", Side::Right, false, RectPath(c, c, 10 - c, 10 - c), false},
  };
  for (const PathCase& k : cases) {
    const Reach r = kes::reach::ReachableEdge(square, k.side, c, {5, 0});
    const std::string why = kes::reach::Judge(square, c, r, k.refused, k.path);
    EXPECT_EQ(why.empty(), k.right) << k.name << ": " << why;
  }
}

// Refusals are right only where the oracle says the edge cannot be cut, and a cut there is wrong.
TEST(ReachableEdge, ARefusalIsRightOnlyWhereNothingCanBeCut) {
  const double c = 0.1;
  const Contour small{Circle(0, 0, c)};
  const Reach empty = kes::reach::ReachableEdge(small, Side::Left, c, {c, 0});
  EXPECT_EQ(kes::reach::Judge(small, c, empty, true, {}), "");
  EXPECT_NE(kes::reach::Judge(small, c, empty, false, {}), "");
  EXPECT_NE(kes::reach::Judge(small, c, empty, false, {{{0, 0, 0}, {0, 0, 0}}}), "");
  const Contour neck{Neck(2 * c + 0.001)};
  const Reach wide = kes::reach::ReachableEdge(neck, Side::Left, c, {2, 0});
  EXPECT_NE(kes::reach::Judge(neck, c, wide, true, {}), "");
}

// The edge of arcs: a hole of radius 2 cut at 0.3 has the circle of radius 1.7 for its edge; a
// pass of that circle holds, one of radius 1.703 or 1.697 does not.
TEST(ReachableEdge, ArcsAreSampledWellUnderTheTolerance) {
  const Contour hole{Circle(0, 0, 2)};
  const Reach r = kes::reach::ReachableEdge(hole, Side::Left, 0.3, {2, 0});
  ASSERT_EQ(r.verdict, Verdict::Cut);
  for (const auto& line : r.edge)
    for (const Pt& p : line) EXPECT_NEAR(std::hypot(p.x, p.y), 1.7, 1e-4);
  struct Ring {
    double r;
    bool right;
  };
  for (const Ring& k : {Ring{1.7, true}, Ring{1.7015, true}, Ring{1.703, false}, Ring{1.697, false}}) {
    const Path p{{{k.r, 0, 1}, {-k.r, 0, 1}, {k.r, 0, 0}}};
    EXPECT_EQ(kes::reach::Judge(hole, 0.3, r, false, p).empty(), k.right) << k.r;
  }
}

}  // namespace

namespace {

// The 40 x 30 plate with fillets of radius r at its corners, counter-clockwise.
std::vector<Vertex> FilletedPlate(double r) {
  const double b = std::tan(M_PI / 8);
  return {{r, 0, 0}, {40 - r, 0, b}, {40, r, 0}, {40, 30 - r, b}, {40 - r, 30, 0}, {r, 30, b}, {0, 30 - r, 0}, {0, r, b}};
}

// The pass beside the filleted plate at distance d, each corner turned by `turn`: "round" (an arc
// of radius r + d about the fillet's centre), "mitres" (the fillet taken as its chord, the pass
// meeting at two 45 degree mitres) or "square" (the sides' passes meeting square).
Path FilletPass(double r, double d, const std::string& turn) {
  const double b = std::tan(M_PI / 8);
  // The corners' centres and the directions of the sides leaving them, counter-clockwise.
  const double cx[4] = {40 - r, 40 - r, r, r}, cy[4] = {r, 30 - r, 30 - r, r};
  const double nx[4] = {0, 1, 0, -1}, ny[4] = {-1, 0, 1, 0};  // the outward normal of the side before
  std::vector<Vertex> run;
  for (int k = 0; k < 4; ++k) {
    const double ax = nx[k], ay = ny[k], bx = nx[(k + 1) % 4], by = ny[(k + 1) % 4];
    const double R = r + d;
    if (turn == "round") {
      run.push_back({cx[k] + R * ax, cy[k] + R * ay, b});
      run.push_back({cx[k] + R * bx, cy[k] + R * by, 0});
    } else if (turn == "square") {
      run.push_back({cx[k] + r * (ax + bx) + d * (ax + bx), cy[k] + r * (ay + by) + d * (ay + by), 0});
    } else {
      // The chord's outward normal is the two sides' normals halved; each 45 degree turn meets at
      // d / cos(22.5 degrees) from the fillet's ends.
      const double mx = (ax + bx) / std::sqrt(2.0), my = (ay + by) / std::sqrt(2.0);
      const double m = d / std::cos(M_PI / 8);
      auto mid = [&](double ux, double uy) {
        const double l = std::hypot(ux, uy);
        return Pt{ux / l, uy / l};
      };
      const Pt first = mid(ax + mx, ay + my), second = mid(mx + bx, my + by);
      run.push_back({cx[k] + r * ax + m * first.x, cy[k] + r * ay + m * first.y, 0});
      run.push_back({cx[k] + r * bx + m * second.x, cy[k] + r * by + m * second.y, 0});
    }
  }
  run.push_back(run.front());
  run.back().bulge = 0;
  return {run};
}

// A pass that stands off the contour leaves material even where it sweeps every point of the
// contour the edge comes near: at fillets too small to matter to the sides, the pass must still
// turn round them at the compensation, not meet at the mitres of their chords (0.108 off at a
// compensation of 0.1). A sharp corner may be passed square, and a slot too narrow for the wire
// bridged from its mouth's corners.
TEST(ReachableEdge, APassStandingOffTheContourLeavesMaterial) {
  const double c = 0.1, r = 0.001;
  const Contour plate{FilletedPlate(r)};
  struct Case {
    const char* name;
    Contour contour;
    Path path;
    bool right;
  };
  const Contour slotted{{{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}};
  const Path bridged = RectPath(-c, -c, 40 + c, 30 + c);
  // A lens of two arcs (bulge 0.4) between (0,0) and (10,0): passed outside, the offsets of its
  // arcs meet beyond the tips, farther out than the mitre of the tangents there; a pass drawn out
  // 5 um past that meeting stands off.
  const Contour lens{{{0, 0, 0.4}, {10, 0, 0.4}}};
  const double sweep = 4 * std::atan(0.4), R = 5 / std::sin(sweep / 2), h = R * std::cos(sweep / 2);
  const double s = std::sqrt((R + c) * (R + c) - h * h), pb = std::tan(std::atan2(s, h) / 2);
  const Path lensPass{{{5 - s, 0, pb}, {5 + s, 0, pb}, {5 - s, 0, 0}}};
  const Path lensDrawnOut{{{5 - s - 0.005, 0, 0}, {5 - s, 0, pb}, {5 + s, 0, 0}, {5 + s + 0.005, 0, 0}, {5 + s, 0, pb},
                           {5 - s, 0, 0}, {5 - s - 0.005, 0, 0}}};
  // A 10 x 10 square whose sides bow inwards (bulge -0.2), passed outside: the offsets of two
  // sides bending away from the wire meet farther out than the mitre of their tangents.
  const double cb = -0.2, cs = 4 * std::atan(-cb), cR = 5 / std::sin(cs / 2), cH = cR * std::cos(cs / 2);
  // The meeting by the corner (0,0) lies on the diagonal at (t,t): (t-5)^2 + (t+H)^2 = (R-c)^2.
  const double qb = 2 * (cH - 5), qc = 25 + cH * cH - (cR - c) * (cR - c);
  const double t = (-qb + std::sqrt(qb * qb - 8 * qc)) / 4;
  const double mb = -std::tan(std::atan2(5 - t, t + cH) / 2);
  const Contour concave{{{0, 0, cb}, {10, 0, cb}, {10, 10, cb}, {0, 10, cb}}};
  const Path concavePass{{{t, t, mb}, {10 - t, t, mb}, {10 - t, 10 - t, mb}, {t, 10 - t, mb}, {t, t, 0}}};
  const Path concaveDrawnOut{{{t - 0.004, t - 0.004, 0}, {t, t, mb}, {10 - t, t, mb}, {10 - t, 10 - t, mb}, {t, 10 - t, mb},
                              {t, t, 0}, {t - 0.004, t - 0.004, 0}}};
  const std::vector<Case> cases = {
      {"square of inward bows passed where the sides' offsets meet", concave, concavePass, true},
      {"square of inward bows passed 5 um beyond where the offsets meet", concave, concaveDrawnOut, false},
      {"lens passed where its arcs' offsets meet", lens, lensPass, true},
      {"lens passed 5 um beyond where its arcs' offsets meet", lens, lensDrawnOut, false},
      {"fillets turned round at the compensation", plate, FilletPass(r, c, "round"), true},
      {"fillets turned at the mitres of their chords", plate, FilletPass(r, c, "mitres"), false},
      {"fillets passed square", plate, FilletPass(r, c, "square"), false},
      {"fillets turned round 1 um off", plate, FilletPass(r, c + 0.001, "round"), true},
      {"fillets turned round 3 um off", plate, FilletPass(r, c + 0.003, "round"), false},
      {"sharp corners passed square", Contour{Rect(0, 0, 40, 30)}, bridged, true},
      {"a slot too narrow bridged at its mouth", slotted, bridged, true},
  };
  for (const Case& k : cases) {
    const std::string far = kes::reach::CheckFar(k.contour, c, k.path);
    EXPECT_EQ(far.empty(), k.right) << k.name << ": " << far;
    const Reach reach = kes::reach::ReachableEdge(k.contour, Side::Right, c, {k.contour.v[0].x, k.contour.v[0].y});
    EXPECT_EQ(kes::reach::Judge(k.contour, c, reach, false, k.path).empty(), k.right) << k.name;
  }
}

}  // namespace

namespace {

// Contours handed to a controller, each cut by its own edge at 0.1 on the right (the wire's path
// the controller makes of it): those whose every feature the wire can enter pass, inner corners'
// slivers left; those holding a feature narrower than the wire's path fail.
TEST(ReachableEdge, AFeatureTheWireCannotEnterIsFound) {
  const double c = 0.1;
  auto slotPlate = [](double w) {
    return std::vector<Vertex>{{0, 0, 0},     {40, 0, 0},    {40, 30, 0}, {20 + w, 30, 0},
                               {20 + w, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
  };
  // The slot 0.15 wide closed across its mouth by two lines meeting within it, where the circles
  // of 0.1 about the mouth's corners cross over it have their tangents.
  const double rise = std::sqrt(c * c - 0.075 * 0.075), depth = 0.075 * 0.075 / rise;
  const std::vector<Vertex> closed = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.075, 30 - depth, 0},
                                      {20, 30, 0}, {0, 30, 0}};
  struct Case {
    const char* name;
    std::vector<Vertex> contour;
    bool enterable;
  } cases[] = {
      {"plate", Rect(0, 0, 40, 30), true},
      {"plate with a notch 10 wide", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {25, 30, 0}, {25, 20, 0}, {15, 20, 0}, {15, 30, 0}, {0, 30, 0}}, true},
      {"slot 0.25 wide", slotPlate(0.25), true},
      {"slot 0.15 wide", slotPlate(0.15), false},
      {"slot 0.15 wide closed across its mouth", closed, true},
      {"two squares joined by a neck 0.15 wide", Neck(0.15), true},
      {"plate with a notch of 60 degrees, 3 deep", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + std::sqrt(3.0), 30, 0}, {20, 27, 0}, {20 - std::sqrt(3.0), 30, 0}, {0, 30, 0}}, true},
      // The wire goes down until it touches both sides: the rest, 2.29 along each, is the sliver
      // of the notch's tip.
      {"plate with a notch of 5 degrees, 3 deep", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + 3 * std::tan(2.5 * 3.14159265358979 / 180), 30, 0}, {20, 27, 0}, {20 - 3 * std::tan(2.5 * 3.14159265358979 / 180), 30, 0}, {0, 30, 0}}, true},
      {"slot 0.199 wide", slotPlate(0.199), false},
      // Walls bowing towards the wire make the sliver of the tip longer than that of lines
      // meeting at the same angle (1.0 along here, where lines would leave 0.84): the wire still
      // goes down until it touches both of them, and no more is left than that corner's sliver.
      {"plate with a notch of 60 degrees between arcs bowing into it", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + std::sqrt(3.0), 30, 0.2}, {20, 27, 0.2}, {20 - std::sqrt(3.0), 30, 0}, {0, 30, 0}}, true},
      {"plate with a notch between an arc bowing into it and one bowing out", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + std::sqrt(3.0), 30, 0.25}, {20, 27, -0.03}, {20 - std::sqrt(3.0), 30, 0}, {0, 30, 0}}, true},
      // Two corners, or an arc tighter than the wire, within what is left: a feature.
      {"slot 0.15 wide whose floor bows up into it", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.15, 22, 0.2}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, false},
      {"slot 0.15 wide with walls bowing into it", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0.01}, {20.15, 22, 0}, {20, 22, 0.01}, {20, 30, 0}, {0, 30, 0}}, false},
      {"slot 0.15 wide with a floor of a half turn", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.15, 22, -1}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, false},
  };
  for (const Case& k : cases) {
    const Contour contour{k.contour};
    const Reach edge = kes::reach::ReachableEdge(contour, Side::Right, c, {k.contour[0].x, k.contour[0].y});
    ASSERT_EQ(edge.verdict, Verdict::Cut) << k.name;
    Path wire;
    for (const auto& line : edge.edge) {
      std::vector<Vertex> run;
      for (const Pt& p : line) run.push_back({p.x, p.y, 0});
      wire.push_back(run);
    }
    const std::string found = kes::reach::CheckEnterable(contour, Side::Right, c, wire);
    EXPECT_EQ(found.empty(), k.enterable) << k.name << ": " << found;
  }
}

}  // namespace

namespace {

// Open chains: the edge is the offset of the chain on the wire's side, one piece from the normal
// at its start to the normal at its end, turning round its outer corners; the exact offset is cut
// right, one standing off by 10 um is not. An L either side of its corner, a chain whose first
// piece is much shorter than the compensation (the whole chain's buffer comes out empty), and the
// corner's point on the extension of one piece (as near both pieces) are all one edge.
TEST(ReachableEdge, AnOpenChainIsOneEdgeFromItsStartToItsEnd) {
  struct OpenCase {
    const char* name;
    std::vector<Vertex> v;
    Side side;
    double comp;
    Path exact;  // the offset the wire runs, corners turned square
  };
  const double c = 0.1;
  const std::vector<OpenCase> cases = {
      {"L, outside its corner", {{40, 7.5, 0}, {40, 0, 0}, {0, 0, 0}}, Side::Left, c,
       {{{40 + c, 7.5, 0}, {40 + c, -c, 0}, {0, -c, 0}}}},
      {"L, inside its corner", {{40, 7.5, 0}, {40, 0, 0}, {0, 0, 0}}, Side::Right, c,
       {{{40 - c, 7.5, 0}, {40 - c, c, 0}, {0, c, 0}}}},
      {"a first piece shorter than the compensation", {{39.9, 30, 0}, {40, 30, 0}, {40, 0, 0}}, Side::Left, c,
       {{{39.9, 30 + c, 0}, {40 + c, 30 + c, 0}, {40 + c, 0, 0}}}},
  };
  for (const OpenCase& k : cases) {
    SCOPED_TRACE(k.name);
    Contour chain;
    chain.v = k.v;
    chain.closed = false;
    const Reach r = kes::reach::ReachableEdge(chain, k.side, k.comp, {k.v[0].x, k.v[0].y});
    ASSERT_EQ(r.verdict, Verdict::Cut) << kes::reach::Describe(r);
    EXPECT_EQ(r.edge.size(), 1u);
    EXPECT_EQ(kes::reach::Judge(chain, k.comp, r, false, k.exact), "");
    EXPECT_NE(kes::reach::Judge(chain, k.comp, r, true, {}), "");
    Path off = k.exact;
    for (Vertex& p : off[0]) p.y += k.side == Side::Left ? 0.01 : -0.01;
    EXPECT_NE(kes::reach::Judge(chain, k.comp, r, false, off), "");
  }
}

}  // namespace
