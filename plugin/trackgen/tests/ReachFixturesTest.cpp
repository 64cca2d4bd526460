// Drawings where the plain run cut wrong, refused what can be cut, or said too little, each with
// its own coordinates, sides and entries, held to the reachable edge: a cut within the tolerance
// of the edge the wire can reach, or a refusal where the oracle says it cannot be cut, naming
// what it must.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path/testing/SegmentMath.h"
#include "plugin/trackgen/tests/ReachCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using clearcase::V;
using reachcase::WavyPlate;

class ReachFixtures : public tgtest::GeneratorTest {};

// A counter-clockwise circle about (cx, cy) of two half turns.
std::vector<V> Circle(double cx, double cy, double r) { return {{cx + r, cy, 1}, {cx - r, cy, 1}}; }

// The 40 x 30 plate with fillets of radius r at its corners, counter-clockwise.
std::vector<V> FilletedPlate(double r) {
  const double b = std::tan(clearcase::kPi / 8);
  return {{r, 0, 0}, {40 - r, 0, b}, {40, r, 0}, {40, 30 - r, b}, {40 - r, 30, 0}, {r, 30, b}, {0, 30 - r, 0}, {0, r, b}};
}

// The 7 x 4.7 mounting plate: each edge carries a bump and a notch of radius 0.04.
std::vector<V> MountingPlate() {
  std::vector<V> v;
  const V corners[4] = {{0, 0, 0}, {7, 0, 0}, {7, 4.7, 0}, {0, 4.7, 0}};
  for (int e = 0; e < 4; ++e) {
    const V& a = corners[e];
    const V& b = corners[(e + 1) % 4];
    const double len = std::hypot(b.x - a.x, b.y - a.y), ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    v.push_back(a);
    for (double at : {len / 3, 2 * len / 3}) {
      const double bulge = at < len / 2 ? -1 : 1;  // a bump, then a notch
      v.push_back({a.x + ux * (at - 0.04), a.y + uy * (at - 0.04), bulge});
      v.push_back({a.x + ux * (at + 0.04), a.y + uy * (at + 0.04), 0});
    }
  }
  return v;
}

// A 40 x 30 plate whose top edge holds a notch of the angle at x 20, 3 deep, its sides bowed by
// the bulges; counter-clockwise. The notch's floor is vertex 4.
std::vector<V> NotchPlate(double degrees, double bulgeIn, double bulgeOut) {
  const double half = degrees * clearcase::kPi / 360, s = 3 * std::tan(half);
  return {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + s, 30, bulgeIn}, {20, 27, bulgeOut}, {20 - s, 30, 0}, {0, 30, 0}};
}

// The 40 x 30 plate with a slot 0.15 wide and 8 deep open at its top edge, counter-clockwise: its
// right wall is edge 3, its floor edge 4.
std::vector<V> Slot015() {
  return {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
}

// A 40 wide plate whose top edge ends in the last pieces of a spline's arcs, dipping to y 29.6
// and rising into the left edge at 45 degrees at (0, 30), counter-clockwise: inside at 0.2 the
// offsets of the last piece and the one before it vanish in the corner.
std::vector<V> SplineIntoAcuteCorner() {
  return {{0, 0, 0},
          {40, 0, 0},
          {40, 29.5, 0},
          {1.767973820193, 29.792686237128, -0.023472815878},
          {1.487588093180, 29.693928681171, -0.030543448488},
          {1.214984615998, 29.629755772647, -0.038610936382},
          {0.951057646432, 29.605091484656, -0.046499185685},
          {0.696701442265, 29.624859790297, -0.051949328304},
          {0.452810261282, 29.693984662668, -0.052709250321},
          {0.220278361265, 29.817390074869, -0.048509378361},
          {0, 30, 0}};
}

// The 40 x 30 plate whose top edge holds a slot w wide down from (20, 30) to y 26 that turns
// right to x 23 (an L), counter-clockwise: its foot's end is edge 5, (23, 26) to (23, 26 - w).
std::vector<V> BentSlot(double w) {
  return {{0, 0, 0},  {40, 0, 0},      {40, 30, 0},     {20 + w, 30, 0}, {20 + w, 26, 0},
          {23, 26, 0}, {23, 26 - w, 0}, {20, 26 - w, 0}, {20, 30, 0},     {0, 30, 0}};
}

struct Fixture {
  const char* name;
  std::vector<V> contour;
  size_t edge;
  double at;
  bool ccw, right;
  double comp;
  bool threaded;
  AcGePoint2d thread;
  const char* says;  // what a refusal must say (empty: the run must cut), or the features a cut names
  int bridged = -1;  // how many features a cut names as gone across (-1: not looked at)
  bool startsAsReached = false;  // a cut's pass starts within the compensation of the oracle's start
};

// Drawings the run still answers wrongly. They run with the others and must stay wrong until
// mended, so that a mend is seen and the drawing joins the table. None is left.
bool StillAnsweredWrongly(const std::string&) { return false; }

TEST_F(ReachFixtures, EachDrawingIsCutToTheReachableEdgeOrRefusedWithItsReason) {
  const double tq = std::tan((2 * clearcase::kPi - 2 * std::asin(0.0005 / 5.73)) / 4);
  const double g = std::asin(0.0005 / 5.73);
  const std::vector<Fixture> fixtures = {
      // Holes whose inradius is at most the compensation: no pass, a refusal with the width.
      {"circle r 0.1 inside at 0.1", Circle(10, 10, 0.1), 0, 0.5, true, false, 0.1, false, {}, "宽度只有"},
      {"circle r 0.2 inside at 0.2", Circle(10, 10, 0.2), 0, 0.5, true, false, 0.2, false, {}, "宽度只有"},
      {"triangle 0.96 x 0.48 inside at 0.2", {{0, 0, 0}, {0.96, 0, 0}, {0.48, 0.48, 0}}, 0, 0.5, true, false, 0.2,
       false, {}, "宽度只有"},
      {"square hole 0.2 x 0.2 inside at 0.1, entered mid-edge (10.1, 10)",
       {{10, 10, 0}, {10.2, 10, 0}, {10.2, 10.2, 0}, {10, 10.2, 0}}, 0, 0.5, true, false, 0.1, false, {}, "宽度只有"},
      {"square hole 0.2 x 0.2 inside at 0.1, clockwise, entered at 0.3 of an edge",
       {{10, 10, 0}, {10.2, 10, 0}, {10.2, 10.2, 0}, {10, 10.2, 0}}, 2, 0.3, false, true, 0.1, false, {}, "宽度只有"},
      {"closed slot 0.199 wide, left 0.1, entry (4.0995, 8)", {{4, 8, 0}, {4.199, 8, 0}, {4.199, 12, 0}, {4, 12, 0}},
       0, 0.5, true, false, 0.1, false, {}, "电极丝轨迹需要0.200"},
      // A neck narrower than the wire's path, named with the part's width, not the pass's distance.
      {"two squares joined by a neck 0.15 wide, inside at 0.1",
       {{0, 0, 0}, {4, 0, 0}, {4, 1.925, 0}, {5, 1.925, 0}, {5, 0, 0}, {9, 0, 0}, {9, 4, 0}, {5, 4, 0}, {5, 2.075, 0},
        {4, 2.075, 0}, {4, 4, 0}, {0, 4, 0}},
       0, 0.5, true, false, 0.1, false, {}, "宽度只有0.150, 电极丝轨迹需要0.200"},
      // Necks a micrometre or a fraction of one narrower than the wire's path: the pass through
      // them keeps the compensation within the tolerance, but the wire cannot go on past them; one
      // entered on the wall beside the neck.
      {"two squares joined by a neck 0.199 wide, inside at 0.1", clearcase::Neck(0.199), 11, 0.5, true, false, 0.1,
       false, {}, "宽度只有0.199, 电极丝轨迹需要0.200"},
      {"two squares joined by a neck 0.1995 wide, inside at 0.1, clockwise, entered on the right square",
       clearcase::Neck(0.1995), 5, 0.5, false, true, 0.1, false, {}, "宽度只有0.199, 电极丝轨迹需要0.200"},
      {"two squares joined by a neck 0.181048632 wide, right 0.09078052341, clockwise, entered (5, 10)",
       clearcase::Neck(2 * 5.090524316 - 10), 11, 0.5, false, true, 0.09078052341, false, {}, "宽度只有0.181, 电极丝轨迹需要0.182"},
      {"two squares joined by a neck 0.36236096 wide, right 0.1815378208, clockwise, entered beside it (12, 4.6856742)",
       clearcase::Neck(0.36236096), 3, 0.02763028295, false, true, 0.1815378208, false, {},
       "宽度只有0.362, 电极丝轨迹需要0.363"},
      {"two squares joined by a neck exactly 0.2 wide, inside at 0.1", clearcase::Neck(0.2), 11, 0.5, true, false, 0.1,
       false, {}, ""},
      // Cut, and cut right.
      {"mounting plate inside at 0.2", MountingPlate(), 0, 0.5, true, false, 0.2, false, {}, ""},
      {"mounting plate outside at 0.2", MountingPlate(), 0, 0.5, true, true, 0.2, false, {}, ""},
      {"S of half circles of r 0.1 on the top edge, right 0.1",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.4, 30, -1}, {20.2, 30, 1}, {20, 30, 0}, {0, 30, 0}}, 0, 0.5, true,
       true, 0.1, false, {}, ""},
      {"plate with fillets of r 0.001, outside at 0.1", FilletedPlate(0.001), 0, 0.5, true, true, 0.1, false, {}, ""},
      {"plate with fillets of r 0.001, inside at 0.1", FilletedPlate(0.001), 0, 0.5, true, false, 0.1, false, {}, ""},
      {"slot exactly 0.2 wide open at the top, right 0.1, entered on its floor (30.1, 24)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {30.2, 30, 0}, {30.2, 24, 0}, {30, 24, 0}, {30, 30, 0}, {0, 30, 0}}, 4,
       0.5, true, true, 0.1, false, {}, ""},
      {"slot exactly 0.2 wide open at the top, right 0.1, entered at its floor corner (30.2, 24)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {30.2, 30, 0}, {30.2, 24, 0}, {30, 24, 0}, {30, 30, 0}, {0, 30, 0}}, 4,
       0, true, true, 0.1, false, {}, ""},
      {"slot exactly 0.2 wide open at the top, right 0.1, clockwise, entered on its floor (30.1, 24)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {30.2, 30, 0}, {30.2, 24, 0}, {30, 24, 0}, {30, 30, 0}, {0, 30, 0}}, 4,
       0.5, false, false, 0.1, false, {}, ""},
      // A slot narrower than the wire's path, entered inside it: bridged, as from outside.
      {"slot 0.15 wide open at the top, right 0.1, entered at its end (20.075, 22)", Slot015(), 4, 0.5, true, true,
       0.1, false, {}, ""},
      {"slot 0.15 wide open at the top, right 0.1, entered at its floor corner (20.15, 22)", Slot015(), 4, 0, true,
       true, 0.1, false, {}, ""},
      {"slot 0.15 wide open at the top, right 0.1, entered on its wall (20.15, 29.9)", Slot015(), 3, 0.9875, true,
       true, 0.1, false, {}, ""},
      {"slot 0.15 wide open at the top, left 0.1, clockwise, entered at its end (20.075, 22)", Slot015(), 4, 0.5,
       false, false, 0.1, false, {}, ""},
      // A slot a micrometre narrower than the wire's path, entered from outside or at its mouth:
      // the wire's path at the mouth dips between the circles about its two corners.
      {"slot 0.199 wide open at the top, right 0.1, entered from outside (5.33882, 0)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.199, 30, 0}, {20.199, 24.87862886, 0}, {20, 24.87862886, 0},
        {20, 30, 0}, {0, 30, 0}},
       0, 0.1334704244, true, true, 0.1, false, {}, "已跨过"},
      {"slot 0.399 wide open at the top, right 0.2, entered at its mouth's corner (20.399, 30)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.399, 30, 0}, {20.399, 26.01708996, 0}, {20, 26.01708996, 0},
        {20, 30, 0}, {0, 30, 0}},
       3, 0, true, true, 0.2, false, {}, "已跨过"},
      {"slot 0.199 wide open at the top, left 0.1, clockwise, entered from outside (20, 0)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.199, 30, 0}, {20.199, 27.40148572, 0}, {20, 27.40148572, 0},
        {20, 30, 0}, {0, 30, 0}},
       0, 0.5, false, false, 0.1, false, {}, "已跨过"},
      // Entered inside such a slot: the wire cannot be there; the pass goes across the mouth (not
      // down the middle, where it comes nearer the walls than the tolerance at the floor).
      {"slot 2c - 0.001 wide at c 0.0684789, right, entered on its left wall (20, 27.2388890)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.135957887340243, 30, 0}, {20.135957887340243, 24.477778014150761, 0},
        {20, 24.477778014150761, 0}, {20, 30, 0}, {0, 30, 0}},
       5, 0.5, true, true, 0.068478943670121445, false, {}, "已跨过"},
      {"slot 2c - 0.001 wide at c 0.1921653, left, clockwise, entered at its floor corner (20.3833305, 27.1764321)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.383330518327522, 30, 0}, {20.383330518327522, 27.176432148175934, 0},
        {20, 27.176432148175934, 0}, {20, 30, 0}, {0, 30, 0}},
       4, 0, false, false, 0.19216525916376165, false, {}, "已跨过"},
      {"slot 2c - 0.001 wide at c 0.0990666, left, clockwise, entered on its right wall (20.1971332, 29.5029)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.197133234237953, 30, 0}, {20.197133234237953, 24.286386379339611, 0},
        {20, 24.286386379339611, 0}, {20, 30, 0}, {0, 30, 0}},
       3, 0.91308967672656094, false, false, 0.099066617118976963, false, {}, "已跨过"},
      // Slots whose walls are not parallel, entered on the floor and threaded inside: one
      // narrowing from a mouth of 0.2 to 0.15, one widening from a mouth of 0.15 to 0.3; the wire
      // reaches the edge across the mouth up the slot.
      {"slot narrowing from 0.2 to 0.15, right 0.1, entered on its floor (20.075, 22)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.2, 30, 0}, {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, 4,
       0.5, true, true, 0.1, true, {20.075, 26}, ""},
      {"slot widening from 0.15 to 0.3, right 0.1, entered on its floor (20.15, 22)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.3, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, 4,
       0.5, true, true, 0.1, true, {20.1, 26}, ""},
      // Mouths the wire passes, its square turns at their facing corners turned round: a slot
      // narrowing from 0.201 (the wire reaches 0.157 down it) and one widening from exactly the
      // wire's path, entered on their floors, and a slot 0.25 wide entered from outside.
      {"slot narrowing from 0.201 to 0.15, right 0.1, entered on its floor (20.075, 22)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.201, 30, 0}, {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, 4,
       0.5, true, true, 0.1, true, {20.075, 29.5}, ""},
      {"slot widening from 0.2 to 0.3, right 0.1, entered on its floor (20.15, 22)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.2, 30, 0}, {20.3, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, 4,
       0.5, true, true, 0.1, true, {20.075, 29.5}, ""},
      {"slot 0.25 wide, right 0.1, entered from outside (20, 0)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.25, 30, 0}, {20.25, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}}, 0,
       0.5, true, true, 0.1, false, {}, ""},
      {"hole R5.73 of one 359.99 degree bulge and a line of 0.001, entered on the line",
       {{5.73 * std::cos(g), 5.73 * std::sin(g), tq}, {5.73 * std::cos(g), -5.73 * std::sin(g), 0}}, 1, 0.5, true,
       false, 0.1, false, {}, ""},
      // Inner corners threaded above the notch on its bisector.
      {"inner corner of lines at 65 degrees, entered at it", NotchPlate(65, 0, 0), 4, 0, true, true, 0.1, true,
       {20, 29}, ""},
      {"inner corner of lines at 65 degrees, entered 0.03 after it", NotchPlate(65, 0, 0), 4, 0.03 / 3.557, true,
       true, 0.1, true, {20, 29}, ""},
      {"inner corner of lines at 152 degrees, entered 0.03 after it", NotchPlate(152, 0, 0), 4, 0.03 / 12.4, true,
       true, 0.1, true, {20, 29}, ""},
      // A hole's corner of 83.64 degrees entered at it and threaded off it on its bisector at 1.5 times
      // the compensation: the corner's offset point lies 0.03 micrometres from the threading point, so
      // the pass starts and ends at the threading point itself, without a lead of its own.
      {"hole's corner of lines at 83.64 degrees, left 0.1164687044, entered at it, threaded where its pass starts",
       {{14.94850058, 18.13241673, 0}, {14.81194467, 21.1293072, 0}, {12.72605294, 24.68585829, 0},
        {8.440773045, 20.48536215, 0}, {11.95493685, 18.32882494, 0}},
       0, 0, true, false, 0.1164687044, false, {}, ""},
      {"inner corner of arcs at 78 degrees, entered at it", NotchPlate(78, 0.15, 0.15), 4, 0, true, true, 0.1, true,
       {20, 29}, ""},
      {"inner corner of arcs at 78 degrees, entered 0.03 after it", NotchPlate(78, 0.15, 0.15), 4, 0.01, true, true,
       0.1, true, {20, 29}, ""},
      // Small arcs rising into an acute corner with a line: the arcs whose offsets vanish in the
      // corner go, the one before them meets the line's offset, both ways round.
      {"spline's arcs into a 45 degree corner, inside at 0.2, entered (20, 0)", SplineIntoAcuteCorner(), 0, 0.5, true,
       false, 0.2, false, {}, ""},
      {"spline's arcs into a 45 degree corner, inside at 0.2, clockwise, entered (20, 0)", SplineIntoAcuteCorner(), 0,
       0.5, false, true, 0.2, false, {}, ""},
      // Plates cut inside whose top edge carries a pocket the wire's path fits exactly or misses by
      // a micrometre (a half circle of the compensation's radius, or a micrometre less) between
      // half circles bulging into the plate, entered on the pocket or on the bulge beside it: the
      // wire turns round the pocket's ends (the corner where it leaves the plate's edge) up to
      // where it meets the bulge's path, and the pass that fits the pocket goes through its centre.
      // A pocket the wire misses is gone across and named once; no corner beside a bulge is.
      {"pocket 0.099 beside a bulge of r 0.2921933215, right 0.1, clockwise, entered on the bulge 0.07 from it",
       WavyPlate({0.2921933215, 0.099}), 3, 0.928306094, false, true, 0.1, false, {},
       "\n图形在(2.003, 5.024)处宽度只有0.198, 电极丝轨迹需要0.200, 已跨过.", 1},
      {"pockets 0.199 between bulges of r 0.9679, 0.2738, right 0.2, clockwise, entered on the bulge 0.09 from one",
       WavyPlate({0.967914387, 0.199, 0.273815521, 0.199}), 5, 0.6713702056, false, true, 0.2, false, {},
       "\n图形在(3.344, 5.000)处宽度只有0.398, 电极丝轨迹需要0.400, 已跨过.\n图形在(2.006, 5.048)处宽度只有0.398, 电极丝轨迹需要0.400, 已跨过.", 2},
      {"pocket r 0.1049005256 between bulges of r 0.8418, 0.2142, right at its radius, clockwise, entered on it",
       WavyPlate({0.8418031675, 0.1049005256, 0.2142409135}), 4, 0.932882207, false, true, 0.1049005256, false, {}, "",
       0},
      // The bent slot entered on its foot's end, threaded above its mouth or down its first leg:
      // the pass starts over the mouth, where the entry's way up the slot meets it, the slot gone
      // across and named once; threaded in the foot, the way to that start runs through the part
      // between the foot and the plate's top edge.
      {"bent slot 0.15 wide entered on its foot's end (23, 25.925), threaded above its mouth (20.075, 32)",
       BentSlot(0.15), 5, 0.5, true, true, 0.1, true, {20.075, 32}, "已跨过", 1, true},
      {"bent slot 0.15 wide entered on its foot's end (23, 25.925), threaded in its first leg (20.075, 28)",
       BentSlot(0.15), 5, 0.5, true, true, 0.1, true, {20.075, 28}, "已跨过", 1, true},
      {"bent slot 0.15 wide entered on its foot's end (23, 25.925), threaded in its foot (22, 25.925)",
       BentSlot(0.15), 5, 0.5, true, true, 0.1, true, {22, 25.925}, ""},
      {"bent slot 0.12 wide entered on its foot's end (23, 25.94), threaded above its mouth (20.06, 32)",
       BentSlot(0.12), 5, 0.5, true, true, 0.1, true, {20.06, 32}, "已跨过", 1, true},
      {"bent slot 0.12 wide entered on its foot's end (23, 25.94), threaded in its first leg (20.06, 28)",
       BentSlot(0.12), 5, 0.5, true, true, 0.1, true, {20.06, 28}, "已跨过", 1, true},
      {"bent slot 0.12 wide entered on its foot's end (23, 25.94), threaded in its foot (22, 25.94)",
       BentSlot(0.12), 5, 0.5, true, true, 0.1, true, {22, 25.94}, ""},
      // A contour that touches itself: refused with the place.
      {"two outlines sharing a vertex walked as one",
       {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {5, 5, 0}, {0, 5, 0}}, 0, 0.5, true,
       false, 0.1, false, {}, "自身相接"},
  };
  for (const Fixture& f : fixtures) {
    reachcase::Case k;
    k.c.name = f.name;
    k.c.contour = f.contour;
    k.c.edge = f.edge;
    k.c.at = f.at;
    k.c.ccw = f.ccw;
    k.c.right = f.right;
    k.c.comp = f.comp;
    k.ownThread = f.threaded;
    k.thread = f.thread;
    std::string printed;
    std::pair<kes::reach::Pt, kes::reach::Pt> starts{{1e300, 1e300}, {-1e300, -1e300}};
    const std::string why = reachcase::RunCase(k, &printed, &starts);
    if (StillAnsweredWrongly(f.name)) {
      EXPECT_FALSE(why.empty()) << f.name << " is answered rightly now: take it off the list of wrong answers";
      continue;
    }
    EXPECT_TRUE(why.empty()) << f.name << ":\n" << why << "\n" << printed;
    if (*f.says) {
      EXPECT_NE(printed.find(f.says), std::string::npos) << f.name << ": " << printed;
    }
    if (f.startsAsReached) {
      EXPECT_LE(kes::reach::Dist(starts.first, starts.second), f.comp)
          << f.name << ": the pass starts at (" << starts.second.x << ", " << starts.second.y
          << "), the edge the entry reaches at (" << starts.first.x << ", " << starts.first.y << ")";
    }
    if (f.bridged >= 0) {
      int named = 0;
      for (size_t at = printed.find("已跨过"); at != std::string::npos; at = printed.find("已跨过", at + 1)) ++named;
      EXPECT_EQ(named, f.bridged) << f.name << ": " << printed;
    }
  }
}

}  // namespace
