// Horvik's look at a compensated path held to the reachable edge worked out on its own (the drawn
// contour sampled finely and its scrap side shrunk with a polygon buffer): where the check lets
// the path be written, the wire's path it models keeps the compensation and leaves nothing the
// wire could remove; where it refuses, the edge cannot be cut. Each drawing with its own
// coordinates, entry, way and side; a build that refuses every path fails it as well as one that
// lets a gouge through.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/path/WirePathFit.h"
#include "common/path/testing/ControllerEdge.h"
#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/testing/SegmentMath.h"
#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/path/NcPathClearance.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/PathReachRun.h"
#include "standalone/path/tests/ProgramReading.h"

namespace {

using pathreach::ArcStep;
using pathreach::ControllerCut;

namespace reach = kes::reach;
constexpr double kPi = 3.14159265358979323846;

using V = reach::Vertex;

// The point at the share t of the piece from a (with its bulge) to b, and the bulges of its two
// parts.
void Split(const V& a, const V& b, double t, V& at, double& first, double& second) {
  if (std::fabs(a.bulge) < 1e-12) {
    at = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0};
    first = second = 0;
    return;
  }
  const PathStep s = ArcStep(a, b.x, b.y, a.bulge);
  const double sweep = 4 * std::atan(a.bulge), a0 = std::atan2(a.y - s.cy, a.x - s.cx);
  const double r = std::hypot(a.x - s.cx, a.y - s.cy);
  at = {s.cx + r * std::cos(a0 + t * sweep), s.cy + r * std::sin(a0 + t * sweep), 0};
  first = std::tan(t * sweep / 4);
  second = std::tan((1 - t) * sweep / 4);
}

struct Fixture {
  const char* name;
  std::vector<V> contour;  // counter-clockwise, closed
  size_t edge;             // the entry on the piece from this vertex
  double at;               // at this share of it
  bool ccw, right;         // the way walked, and the wire's side of it
  double comp;
  passclear::Fault fault;  // what the check finds
};

// The contour walked from the entry round to it as path steps.
std::vector<PathStep> Walk(const Fixture& f, V& entry) {
  const size_t n = f.contour.size();
  const V& a = f.contour[f.edge];
  const V& b = f.contour[(f.edge + 1) % n];
  double first = 0, second = 0;
  Split(a, b, f.at, entry, first, second);
  std::vector<PathStep> steps{{entry.x, entry.y}};
  auto step = [&](const V& from, const V& to, double bulge) {
    steps.push_back(std::fabs(bulge) < 1e-12 ? PathStep{to.x, to.y} : ArcStep(from, to.x, to.y, bulge));
  };
  if (f.ccw) {
    step(entry, b, second);
    for (size_t k = 1; k < n; ++k) step(f.contour[(f.edge + k) % n], f.contour[(f.edge + k + 1) % n], f.contour[(f.edge + k) % n].bulge);
    step(a, entry, first);
  } else {
    step(entry, a, -first);
    for (size_t k = 0; k + 1 < n; ++k) {
      const V& from = f.contour[(f.edge + n - k) % n];
      const V& to = f.contour[(f.edge + 2 * n - k - 1) % n];
      step(from, to, -to.bulge);
    }
    step(b, entry, -second);
  }
  return steps;
}

std::vector<V> Circle(double cx, double cy, double r) { return {{cx + r, cy, 1}, {cx - r, cy, 1}}; }

std::vector<V> FilletedPlate(double r) {
  const double b = std::tan(kPi / 8);
  return {{r, 0, 0}, {40 - r, 0, b}, {40, r, 0}, {40, 30 - r, b}, {40 - r, 30, 0}, {r, 30, b}, {0, 30 - r, 0}, {0, r, b}};
}

// A 40 x 30 plate whose top edge holds a notch of the angle at x 20, 3 deep, its sides bowed by
// the bulges. The notch's floor is vertex 4.
std::vector<V> NotchPlate(double degrees, double bulgeIn, double bulgeOut) {
  const double s = 3 * std::tan(degrees * kPi / 360);
  return {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20 + s, 30, bulgeIn}, {20, 27, bulgeOut}, {20 - s, 30, 0}, {0, 30, 0}};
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
      v.push_back({a.x + ux * (at - 0.04), a.y + uy * (at - 0.04), at < len / 2 ? -1.0 : 1.0});
      v.push_back({a.x + ux * (at + 0.04), a.y + uy * (at + 0.04), 0});
    }
  }
  return v;
}

const std::vector<V> kNotch = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {25, 30, 0}, {25, 20, 0}, {15, 20, 0}, {15, 30, 0}, {0, 30, 0}};
const std::vector<V> kSlot = {{0, 0, 0},     {40, 0, 0},  {40, 30, 0}, {20.15, 30, 0},
                              {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
// Slots whose walls are not parallel, at the top edge of the plate: one narrowing from 0.2 at its
// mouth to 0.15 at its floor, one widening from 0.15 at its mouth to 0.3 at its floor.
const std::vector<V> kNarrowing = {{0, 0, 0},      {40, 0, 0}, {40, 30, 0}, {20.2, 30, 0},
                                   {20.15, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
const std::vector<V> kWidening = {{0, 0, 0},     {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0},
                                  {20.3, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
const std::vector<V> kHole = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

// The drawings still answered wrongly (none at present). A drawing answered rightly must come off
// the list.
const std::set<std::string> kStillWrong = {};

TEST(PathReach, EachDrawingIsLetThroughOnlyWhereItCanBeCut) {
  using passclear::Fault;
  const double g = std::asin(0.0005 / 5.73), tq = std::tan((2 * kPi - 2 * g) / 4);
  const std::vector<Fixture> fixtures = {
      {"hole 10 x 10 entered at its corner, inside", kHole, 0, 0, true, false, 0.1, Fault::None},
      {"hole 10 x 10 entered 0.03 after its corner, inside", kHole, 1, 0.003, true, false, 0.1, Fault::None},
      {"hole 10 x 10 entered at its corner, clockwise, inside", kHole, 0, 0, false, true, 0.1, Fault::None},
      {"hole 10 x 10 entered at its corner, inside at 0.2", kHole, 0, 0, true, false, 0.2, Fault::None},
      {"notch plate entered at the notch's inner corner, outside", kNotch, 4, 0, true, true, 0.1, Fault::None},
      {"notch plate entered 0.05 after the inner corner, outside", kNotch, 4, 0.005, true, true, 0.1, Fault::None},
      {"notch plate entered 0.05 before the inner corner, clockwise, outside", kNotch, 3, 0.995, false, false, 0.1,
       Fault::None},
      {"slot 0.15 wide entered from outside", kSlot, 0, 0.5, true, true, 0.1, Fault::None},
      {"slot 0.15 wide entered from outside, clockwise", kSlot, 0, 0.5, false, false, 0.1, Fault::None},
      {"slot 0.15 wide entered at its end", kSlot, 4, 0.5, true, true, 0.1, Fault::None},
      {"slot 0.15 wide entered at its floor corner", kSlot, 4, 0, true, true, 0.1, Fault::None},
      {"slot narrowing from 0.2 to 0.15 entered from outside", kNarrowing, 0, 0.5, true, true, 0.1, Fault::None},
      {"slot narrowing from 0.2 to 0.15 entered from outside, clockwise", kNarrowing, 0, 0.5, false, false, 0.1,
       Fault::None},
      {"slot widening from 0.15 to 0.3 entered from outside", kWidening, 0, 0.5, true, true, 0.1, Fault::None},
      {"slot widening from 0.15 to 0.3 entered from outside, clockwise", kWidening, 0, 0.5, false, false, 0.1,
       Fault::None},
      {"slot exactly 0.2 wide entered on its floor (30.1, 24)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {30.2, 30, 0}, {30.2, 24, 0}, {30, 24, 0}, {30, 30, 0}, {0, 30, 0}}, 4, 0.5,
       true, true, 0.1, Fault::None},
      {"bent slot 0.15 wide entered at the end of its foot (23, 22.075)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.15, 30, 0}, {20.15, 22.15, 0}, {23, 22.15, 0}, {23, 22, 0}, {20, 22, 0},
        {20, 30, 0}, {0, 30, 0}},
       5, 0.5, true, true, 0.1, Fault::None},
      // A slot a micrometre narrower than the wire's path, entered from outside or at its mouth:
      // the wire's path at the mouth dips between the circles about its two corners.
      {"slot 0.199 wide entered from outside (5.33882, 0)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.199, 30, 0}, {20.199, 24.87862886, 0}, {20, 24.87862886, 0},
        {20, 30, 0}, {0, 30, 0}},
       0, 0.1334704244, true, true, 0.1, Fault::None},
      {"slot 0.399 wide entered at its mouth's corner (20.399, 30), right 0.2",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.399, 30, 0}, {20.399, 26.01708996, 0}, {20, 26.01708996, 0},
        {20, 30, 0}, {0, 30, 0}},
       3, 0, true, true, 0.2, Fault::None},
      {"slot 0.199 wide entered from outside (20, 0), clockwise, left",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.199, 30, 0}, {20.199, 27.40148572, 0}, {20, 27.40148572, 0},
        {20, 30, 0}, {0, 30, 0}},
       0, 0.5, false, false, 0.1, Fault::None},
      // A slot 0.01 um narrower than the wire's path, 8 deep, fits it (common/path/WirePathFit.h):
      // written as drawn, the wire down its middle.
      {"slot 0.19999 wide entered from outside (10, 0)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.19999, 30, 0}, {20.19999, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}},
       0, 0.25, true, true, 0.1, Fault::None},
      // Entered inside such a slot: the wire's path goes across the mouth all the same.
      {"slot 2c - 0.001 wide at c 0.0684789, entered on its left wall (20, 27.2388890)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.135957887340243, 30, 0}, {20.135957887340243, 24.477778014150761, 0},
        {20, 24.477778014150761, 0}, {20, 30, 0}, {0, 30, 0}},
       5, 0.5, true, true, 0.068478943670121445, Fault::None},
      {"slot 2c - 0.001 wide at c 0.1921653, clockwise, left, entered at its floor corner (20.3833305, 27.1764321)",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.383330518327522, 30, 0}, {20.383330518327522, 27.176432148175934, 0},
        {20, 27.176432148175934, 0}, {20, 30, 0}, {0, 30, 0}},
       4, 0, false, false, 0.19216525916376165, Fault::None},
      {"circle r 0.1 inside at 0.1", Circle(10, 10, 0.1), 0, 0.5, true, false, 0.1, Fault::TooNear},
      {"circle r 0.2 inside at 0.2", Circle(10, 10, 0.2), 0, 0.5, true, false, 0.2, Fault::TooNear},
      // Holes whose inradius is the compensation: the wire's path is a point, nothing to cut round.
      {"square hole 0.18747 wide, its inradius the compensation 0.093735, clockwise, right",
       {{9.167927794, 2.950550859, 0}, {9.236347885, 3.12508946, 0}, {9.061809283, 3.193509551, 0},
        {8.993389192, 3.018970949, 0}},
       1, 0.4641584017, false, true, 0.09373504185, Fault::TooNear},
      {"triangle, its inradius the compensation 0.2, clockwise, right",
       {{-3.316932993, -0.4504101801, 0}, {-3.615051673, -1.075810254, 0}, {-2.924379982, -1.021288568, 0}}, 2,
       0.3424559434, false, true, 0.2, Fault::TooNear},
      {"triangle 0.96 x 0.48 inside at 0.2", {{0, 0, 0}, {0.96, 0, 0}, {0.48, 0.48, 0}}, 0, 0.5, true, false, 0.2,
       Fault::TooNear},
      {"closed slot 0.199 wide, left 0.1, entry (4.0995, 8)", {{4, 8, 0}, {4.199, 8, 0}, {4.199, 12, 0}, {4, 12, 0}}, 0,
       0.5, true, false, 0.1, Fault::TooNear},
      {"mounting plate inside at 0.2", MountingPlate(), 0, 0.5, true, false, 0.2, Fault::None},
      // Bumps of radius 0.027 and 0.036 on its sides that the wire goes round, inside: the
      // offsets of the sides cross the circle the wire turns round a bump past the first third
      // of that circle, which the wire's path leaves out.
      {"7 x 4.7 plate with bumps and notches, clockwise, inside at 0.2, entered on a notch (2.3841, -0.0938)",
       {{0, 0, 0}, {2.226492641, 0, 1}, {2.440174026, 0, 0}, {4.572366137, 0, -1}, {4.760967197, 0, 0}, {7, 0, 0},
        {7, 2.323092775, -1}, {7, 2.376907225, 0}, {7, 4.7, 0}, {4.702570421, 4.7, -1}, {4.630762912, 4.7, 0},
        {2.35841229, 4.7, 1}, {2.308254377, 4.7, 0}, {0, 4.7, 0}, {0, 2.480354489, -1}, {0, 2.219645511, 0}},
       1, 0.6586294132, false, true, 0.2, Fault::None},
      // Outside, entered on a notch of radius 0.022 the wire goes across, 0.0035 from its end: the
      // wire's path runs straight over the notch's mouth.
      {"7 x 4.7 plate with bumps and notches, clockwise, outside at 0.2, entered on a notch (5.27152, 4.69658)",
       {{0, 0, 0}, {2.167272394, 0, 1}, {2.499394273, 0, 0}, {4.502726139, 0, 1}, {4.830607194, 0, 0}, {7, 0, 0},
        {7, 1.506778266, -1}, {7, 1.626555068, 0}, {7, 3.075864566, -1}, {7, 3.190802101, 0}, {7, 4.7, 0},
        {5.271789569, 4.7, -1}, {5.228210431, 4.7, 0}, {3.538922534, 4.7, -1}, {3.461077466, 4.7, 0},
        {1.896667049, 4.7, 1}, {1.603332951, 4.7, 0}, {0, 4.7, 0}, {0, 3.154377281, 1}, {0, 3.112289386, 0},
        {0, 1.644740322, -1}, {0, 1.488593012, 0}},
       11, 0.05023920353, false, false, 0.2, Fault::None},
      {"mounting plate outside at 0.2", MountingPlate(), 0, 0.5, true, true, 0.2, Fault::None},
      {"plate with fillets of r 0.002, outside at 0.1", FilletedPlate(0.002), 0, 0.5, true, true, 0.1, Fault::None},
      {"plate with fillets of r 0.002, inside at 0.1", FilletedPlate(0.002), 0, 0.5, true, false, 0.1, Fault::None},
      {"plate with fillets of r 0.001, outside at 0.1", FilletedPlate(0.001), 0, 0.5, true, true, 0.1, Fault::None},
      {"plate with fillets of r 0.001, left (inside) at 0.1", FilletedPlate(0.001), 0, 0.5, true, false, 0.1, Fault::None},
      {"plate with fillets of r 0.001, clockwise, left (outside) at 0.1", FilletedPlate(0.001), 0, 0.5, false, false, 0.1,
       Fault::None},
      {"hole R5.73 of one 359.99 degree bulge and a line of 0.001, entered on the line",
       {{5.73 * std::cos(g), 5.73 * std::sin(g), tq}, {5.73 * std::cos(g), -5.73 * std::sin(g), 0}}, 1, 0.5, true, false,
       0.1, Fault::None},
      // A plate's top edge of half circles bulging into it, between them dips a micrometre short of
      // the compensation, cut inside: the wire cannot enter a dip, and its path runs where the
      // bulges' paths meet beside the dip's ends, not along the compensation under the dip's mouth.
      {"waves with dips of r 0.199, inside at 0.2, entered where a dip begins (4.14355, 5)",
       {{0, 0, 0}, {8.703692437, 0, 0}, {8.703692437, 5, 0}, {6.703692437, 5, -1}, {5.554960162, 5, 1},
        {5.156960162, 5, -1}, {4.14355092, 5, 1}, {3.74555092, 5, -1}, {2, 5, 0}, {0, 5, 0}},
       6, 0, true, false, 0.2, Fault::None},
      // A dip a micrometre short of the compensation between a bump and the plate's straight edge,
      // cut inside, entered where it meets the bump or on it: the wire turns round the dip's
      // corner at the straight edge on the circle of the compensation, up to where that circle
      // meets the bump's path.
      {"waves with a dip of r 0.17938 beside the straight edge, clockwise, inside at 0.18038, entered where it "
       "meets the bump (2.35876, 5)",
       {{0, 0, 0}, {5.335720291, 0, 0}, {5.335720291, 5, 0}, {3.335720291, 5, -1}, {2.358761221, 5, 1}, {2, 5, 0},
        {0, 5, 0}},
       4, 0, false, true, 0.1803806107, Fault::None},
      {"waves with a dip of r 0.099 beside the straight edge, clockwise, inside at 0.1, entered on the dip "
       "(2.17934, 5.05817)",
       {{0, 0, 0}, {5.620689091, 0, 0}, {5.620689091, 5, 0}, {3.620689091, 5, -1}, {2.198, 5, 1}, {2, 5, 0},
        {0, 5, 0}},
       4, 0.8033428205, false, true, 0.1, Fault::None},
      // A dip of the compensation's own radius, entered on it: the wire's path reaches the dip's
      // centre, where the bulges' paths touch, and the wire stands beside the entry.
      {"waves with a dip of r 0.1, inside at 0.1, entered on the dip (3.4004, 5.0737)",
       {{0, 0, 0}, {7.361671408, 0, 0}, {7.361671408, 5, 0}, {5.361671408, 5, -1}, {3.429170852, 5, 1},
        {3.229170852, 5, -1}, {2, 5, 0}, {0, 5, 0}},
       4, 0.2358676512, true, false, 0.1, Fault::None},
      // Outside, entered on a bump of r 0.099 0.031 along it: the short part of the bump before the
      // entry is turned round at the compensation, not along the offset of its chord, which comes
      // 1.2 micrometres nearer the bump.
      {"waves with bumps of r 0.099, outside at 0.1, entered on a bump 0.031 from its start (2.1932, 5.0304)",
       {{0, 0, 0}, {7.724641003, 0, 0}, {7.724641003, 5, 0}, {5.724641003, 5, -1}, {3.994473381, 5, 1},
        {3.796473381, 5, -1}, {2.198, 5, 1}, {2, 5, 0}, {0, 5, 0}},
       6, 0.09932516209, true, true, 0.1, Fault::None},
      {"inner corner of lines at 65 degrees, entered at it", NotchPlate(65, 0, 0), 4, 0, true, true, 0.1, Fault::None},
      {"inner corner of lines at 65 degrees, entered 0.03 after it", NotchPlate(65, 0, 0), 4, 0.03 / 3.557, true, true,
       0.1, Fault::None},
      {"inner corner of lines at 152 degrees, entered 0.03 after it", NotchPlate(152, 0, 0), 4, 0.03 / 12.4, true, true,
       0.1, Fault::None},
      {"inner corner of arcs at 78 degrees, entered at it", NotchPlate(78, 0.15, 0.15), 4, 0, true, true, 0.1,
       Fault::None},
      // Arcs of radius 5.85 (bowing away from the wire) and 6.18 (bowing towards it) meeting at
      // the notch's floor (14.4763, 10.6625), entered 0.06 after it: the wire's path turns where
      // their offsets cross, past the entry's normal.
      {"inner corner of arcs entered 0.06 after it, right 0.1",
       {{3.95123565, 9.426202946, 0}, {14.64377893, 0.06637396815, 0}, {21.23036077, 7.590796853, 0},
        {17.46814933, 10.88408777, -0.1303624617}, {14.47634252, 10.66252048, 0.1232994486},
        {14.30002893, 13.65733491, 0}, {10.53781748, 16.95062583, 0}},
       4, 0.01979993057, true, true, 0.1, Fault::None},
      // Slots a micrometre narrower than the wire's path, shallower than where the tangents of
      // the circles about their mouths' corners meet (2.8 under the mouth): closed by three lines.
      {"slot 0.3963 wide, 1.38 deep, entered at its mouth's corner (20.3963, 30), right 0.19866",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.39631745, 30, 0}, {20.39631745, 28.61747727, 0},
        {20, 28.61747727, 0}, {20, 30, 0}, {0, 30, 0}},
       3, 0, true, true, 0.1986587228, Fault::None},
      {"slot 0.399 wide, 1.34 deep, entered mid-floor (20.1995, 28.6579), clockwise, left 0.2",
       {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {20.399, 30, 0}, {20.399, 28.6578604, 0}, {20, 28.6578604, 0},
        {20, 30, 0}, {0, 30, 0}},
       4, 0.5, false, false, 0.2, Fault::None},
      {"two outlines sharing a vertex walked as one",
       {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}, {10, 10, 0}, {5, 10, 0}, {5, 5, 0}, {0, 5, 0}}, 0, 0.5, true, false,
       0.1, Fault::Crossing},
      {"figure-eight of lines", {{0, 0, 0}, {20, 10, 0}, {20, 0, 0}, {0, 10, 0}}, 0, 0.25, true, true, 0.1,
       Fault::Crossing},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    V entry;
    const std::vector<PathStep> steps = Walk(f, entry);
    auto path = MakePath(entry.x + 1, entry.y + 1, steps, true, f.right ? 2 : 1, f.comp * 1000);
    ASSERT_EQ(path->GetGePath()->GetCount(), static_cast<int>(steps.size())) << "a step the path did not take";
    double d = 0;
    const passclear::Finding found = NcCheckPathClearance(*path, d);
    EXPECT_EQ(found.fault, f.fault) << "named at " << found.x << "," << found.y;
    // The oracle: the wire's side of the drawn vertices, which run counter-clockwise.
    reach::Contour drawn{f.contour, true};
    const reach::Side side = f.right == f.ccw ? reach::Side::Right : reach::Side::Left;
    const reach::Reach edge = reach::ReachableEdge(drawn, side, f.comp, {entry.x, entry.y});
    const bool refused = found.fault != passclear::Fault::None;
    if (kStillWrong.count(f.name) != 0) {
      EXPECT_TRUE(refused && !reach::Judge(drawn, f.comp, edge, true, {}).empty())
          << "answered rightly now: take it off the list of drawings still answered wrongly";
      continue;
    }
    reach::Path wire;
    if (!refused) {
      std::vector<passclear::Piece> contour, pieces;
      ASSERT_TRUE(NcCompensatedContour(*path, contour, pieces, d));
      std::vector<V> run;
      for (const passclear::Piece& p : pieces) run.push_back({p.ax, p.ay, p.arc ? std::tan(p.sweep / 4) : 0.0});
      if (!pieces.empty()) run.push_back({pieces.back().bx, pieces.back().by, 0});
      wire.push_back(run);
    }
    // Refused exactly where it cannot be cut. The program writes the drawn contour and leaves the
    // wire's path to the controller: of the path the check models, its clearance is held here
    // (the programs' whole cuts are held to the edge where they run side by side).
    if (refused) EXPECT_EQ(reach::Judge(drawn, f.comp, edge, true, {}), "") << reach::Describe(edge);
    else EXPECT_NE(edge.verdict != reach::Verdict::Cut && !edge.marginal, true) << reach::Describe(edge);
    if (!refused) { EXPECT_EQ(reach::CheckClearance(drawn, f.comp, wire), ""); }
    // Nor does it stand off the contour (turning a small fillet at the mitres of its chord), nor
    // leave anything the wire could remove (as at the mouth of a slot it goes across).
    if (!refused) { EXPECT_EQ(reach::CheckFar(drawn, f.comp, wire), ""); }
    if (!refused && edge.verdict == reach::Verdict::Cut) {
      EXPECT_EQ(reach::CheckSwept(drawn, f.comp, edge.edge, wire), "");
    }
    // And the program written: the controller's cut of it keeps the compensation, leaves nothing
    // the wire could remove and does not stand off.
    if (!refused) {
      reach::Pt start;
      const reach::Path cut = ControllerCut(*path, start);
      EXPECT_EQ(reach::Judge(drawn, f.comp, edge, false, cut), "") << "the program's cut";
    }
  }
}

// Entries inside a slot as narrow as the wire's path or narrower, threaded inside the slot: the
// wire reaches the bridge across the slot's mouth up the slot. The program the check lets
// through starts the wire on that bridge, its lead-in running up the slot without crossing the
// part, and the controller's cut of it is held to the reachable edge.
TEST(PathReach, AnEntryInsideABridgedSlotIsCutFromTheBridge) {
  // A hole 10 x 10 whose top edge holds a slot 0.15 wide, 4 deep.
  const std::vector<V> holeSlot = {{0, 0, 0},     {10, 0, 0}, {10, 10, 0}, {5.15, 10, 0},
                                   {5.15, 14, 0}, {5, 14, 0}, {5, 10, 0},  {0, 10, 0}};
  struct Row {
    Fixture f;
    reach::Pt thread;
  };
  const std::vector<Row> rows = {
      {{"slot 0.15 wide entered at its end", kSlot, 4, 0.5, true, true, 0.1, passclear::Fault::None}, {20.075, 26}},
      {{"slot 0.15 wide entered at its floor corner", kSlot, 4, 0, true, true, 0.1, passclear::Fault::None},
       {20.075, 26}},
      {{"slot 0.15 wide entered on its wall (20.15, 29.9)", kSlot, 3, 0.0125, true, true, 0.1, passclear::Fault::None},
       {20.075, 29.9}},
      {{"slot 0.15 wide entered at its end, clockwise, left", kSlot, 4, 0.5, false, false, 0.1, passclear::Fault::None},
       {20.075, 26}},
      {{"slot 0.15 wide off a hole entered at its end, inside", holeSlot, 4, 0.5, true, false, 0.1,
        passclear::Fault::None},
       {5.075, 12}},
      // Slots whose walls are not parallel, entered on the floor: one narrowing from a mouth of
      // 0.2 (twice the compensation only to rounding) to 0.15, whose wire's path reaches the
      // mouth and no deeper; one widening from 0.15 at its mouth to 0.3, whose floor the wire
      // could stand on but not leave.
      {{"slot narrowing from 0.2 to 0.15 entered on its floor (20.075, 22)", kNarrowing, 4, 0.5, true, true, 0.1,
        passclear::Fault::None},
       {20.075, 26}},
      {{"slot widening from 0.15 to 0.3 entered on its floor (20.15, 22)", kWidening, 4, 0.5, true, true, 0.1,
        passclear::Fault::None},
       {20.1, 26}},
  };
  for (const Row& r : rows) {
    const Fixture& f = r.f;
    SCOPED_TRACE(f.name);
    V entry;
    const std::vector<PathStep> steps = Walk(f, entry);
    auto path = MakePath(r.thread.x, r.thread.y, steps, true, f.right ? 2 : 1, f.comp * 1000);
    double d = 0;
    const passclear::Finding found = NcCheckPathClearance(*path, d);
    ASSERT_EQ(found.fault, passclear::Fault::None) << "named at " << found.x << "," << found.y;
    reach::Contour drawn{f.contour, true};
    const reach::Side side = f.right == f.ccw ? reach::Side::Right : reach::Side::Left;
    const reach::Reach edge = reach::ReachableEdge(drawn, side, f.comp, {entry.x, entry.y}, &r.thread);
    ASSERT_EQ(edge.verdict, reach::Verdict::Cut) << reach::Describe(edge);
    reach::Pt start;
    const reach::Path cut = ControllerCut(*path, start);
    EXPECT_EQ(reach::Judge(drawn, f.comp, edge, false, cut), "");
    // The wire starts on the bridge where the entry's way up the slot meets it, and its lead-in
    // from the threading point crosses no part of the contour.
    EXPECT_LE(reach::Dist(start, edge.start), f.comp) << "the wire starts at (" << start.x << ", " << start.y
                                                       << "), the edge nearest the entry is at (" << edge.start.x
                                                       << ", " << edge.start.y << ")";
    EXPECT_EQ(reach::CheckCrossing(drawn, {{{r.thread.x, r.thread.y, 0}, {start.x, start.y, 0}}}), "");
  }
}

// A 40 x 30 plate cut outside at 0.1 whose top edge holds a slot w wide (0.15, 0.12) down from
// (20, 30) to y 26 that turns right to x 23 (an L), entered on the foot's end (23, 26 - w / 2) or
// at its lower corner (23, 26 - w) walked along the foot's floor (where a click on the foot's end
// lands, the corner snapped), threaded above the mouth, down the slot's first leg or in the foot, the path made closed
// (PATHLINKCLOSED) or not (PATHLINK), and checked as the task roads check it before writing: from
// above the mouth or the first leg the wire starts over the mouth, the slot gone across, and the
// program is written with its lead-in crossing no part; from the foot the way to that start runs
// through the part between the foot and the plate's top edge, and nothing is written.
TEST(PathReach, ABentSlotEnteredOnItsFootIsCutFromOverItsMouthWhereTheWayThereIsClear) {
  kes::ui::TestDriver driver;
  g_pNcLangStrings->FillChinese();
  const double c = 0.1;
  struct Row {
    const char* name;
    double tx, ty;  // the threading point; tx off the slot's middle (20 + w / 2)
    bool written;
  };
  for (const double w : {0.15, 0.12}) {
    const std::vector<V> plate = {{0, 0, 0},  {40, 0, 0},      {40, 30, 0},     {20 + w, 30, 0}, {20 + w, 26, 0},
                                  {23, 26, 0}, {23, 26 - w, 0}, {20, 26 - w, 0}, {20, 30, 0},     {0, 30, 0}};
    const Row rows[] = {
        {"threaded above the mouth", 20 + w / 2, 32, true},
        {"threaded in the slot's first leg", 20 + w / 2, 28, true},
        {"threaded in the foot", 22, 26 - w / 2, false},
    };
    struct Entry {
      const char* name;
      size_t edge;
      double at;
    };
    const Entry entries[] = {{"entered on the foot's end", 5, 0.5}, {"entered at the foot's lower corner", 6, 0}};
    for (const Entry& e : entries)
      for (const Row& r : rows)
        for (const bool closed : {true, false}) {
          SCOPED_TRACE(testing::Message() << "slot " << w << " wide, " << e.name << ", " << r.name << " (" << r.tx << ", "
                                          << r.ty << ")" << (closed ? "" : ", path not made closed"));
          const Fixture f{"", plate, e.edge, e.at, true, true, c, passclear::Fault::None};
          V entry;
          const std::vector<PathStep> steps = Walk(f, entry);
          auto path = MakePath(r.tx, r.ty, steps, closed, 2, c * 1000);
          const reach::Pt thread{r.tx, r.ty};
          const reach::Contour drawn{plate, true};
          const reach::Reach edge = reach::ReachableEdge(drawn, reach::Side::Right, c, {entry.x, entry.y}, &thread);
          CNcNcWriter list;
          list.m_listPaths.AddTail(path.get());
          const size_t before = driver.MessageBoxTexts().size();
          const bool written = NcCheckListedClearance(list) == TRUE;
          list.m_listPaths.RemoveAll();
          std::string said;
          for (size_t k = before; k < driver.MessageBoxTexts().size(); ++k) said += driver.MessageBoxTexts()[k] + "\n";
          EXPECT_EQ(written, r.written) << said;
          if (!written) {
            EXPECT_EQ(reach::Judge(drawn, c, edge, true, {}), "") << reach::Describe(edge) << "\n" << said;
            continue;
          }
          reach::Pt start;
          const reach::Path cut = ControllerCut(*path, start);
          EXPECT_EQ(reach::Judge(drawn, c, edge, false, cut), "");
          EXPECT_NE(said.find("已跨过"), std::string::npos) << said;
          // The wire starts over the mouth, and its way there from the threading point crosses no
          // part of the contour.
          EXPECT_LE(reach::Dist(start, edge.start), c) << "the wire starts at (" << start.x << ", " << start.y
                                                       << "), the edge nearest the entry is at (" << edge.start.x << ", "
                                                       << edge.start.y << ")";
          EXPECT_EQ(reach::CheckCrossing(drawn, {{{r.tx, r.ty, 0}, {start.x, start.y, 0}}}), "");
        }
  }
  g_pNcLangStrings->FillEnglish();
}

// Slots either side of the wire's path (twice the compensation less 0.05, less and more a
// micrometre, and exactly), open at the top edge of a plate cut outside or off a hole cut inside,
// entered on the floor, at its corners, on the walls and away from the slot, each way round and
// at two compensations, threaded inside the slot (or on the scrap side away from it): where the
// check lets the path through, the controller's cut of the program written keeps the compensation,
// leaves nothing the wire could remove and its lead-in crosses no part; where it refuses, the
// oracle says the edge cannot be cut from there.
TEST(PathReach, SlotsAtTheWiresPathAreCutOrRefusedAsTheEdgeSays) {
  struct Shape {
    const char* name;
    bool plate;                // a plate cut outside, else a hole cut inside
    double x, mouthY, floorY;  // the slot's left wall, its mouth and its floor
  };
  const Shape shapes[] = {{"plate", true, 20, 30, 22}, {"hole", false, 5, 10, 14}};
  struct Entry {
    const char* name;
    size_t edge;
    double at;
    bool inSlot;
  };
  const Entry entries[] = {{"floor middle", 4, 0.5, true},  {"floor corner at the right wall", 4, 0, true},
                           {"floor corner at the left wall", 5, 0, true}, {"right wall near the mouth", 3, 0.025, true},
                           {"left wall middle", 5, 0.5, true},           {"away from the slot", 0, 0.5, false}};
  for (double comp : {0.1, 0.2})
    for (double excess : {-0.05, -0.001, 0.0, 0.001})
      for (const Shape& sh : shapes)
        for (const Entry& e : entries)
          for (bool ccw : {true, false}) {
            const double w = 2 * comp + excess, top = sh.mouthY;
            std::vector<V> contour;
            if (sh.plate)
              contour = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {sh.x + w, top, 0}, {sh.x + w, sh.floorY, 0},
                         {sh.x, sh.floorY, 0}, {sh.x, top, 0}, {0, 30, 0}};
            else
              contour = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {sh.x + w, top, 0}, {sh.x + w, sh.floorY, 0},
                         {sh.x, sh.floorY, 0}, {sh.x, top, 0}, {0, 10, 0}};
            // The wire outside the plate, inside the hole.
            const bool right = sh.plate == ccw;
            const Fixture f{"", contour, e.edge, e.at, ccw, right, comp, passclear::Fault::None};
            const std::string name = std::string(sh.name) + ", slot " + std::to_string(w) + " wide at " +
                                     std::to_string(comp) + ", " + e.name + (ccw ? "" : ", clockwise");
            SCOPED_TRACE(name);
            V entry;
            const std::vector<PathStep> steps = Walk(f, entry);
            const double cx = sh.x + w / 2;
            // Inside the slot halfway up, or level with an entry near the mouth.
            const reach::Pt thread = e.inSlot ? reach::Pt{cx, e.edge == 3 ? entry.y : (sh.floorY + sh.mouthY) / 2}
                                              : (sh.plate ? reach::Pt{entry.x, -2} : reach::Pt{5, 5});
            auto path = MakePath(thread.x, thread.y, steps, true, right ? 2 : 1, comp * 1000);
            double d = 0;
            const bool isRefused = NcCheckPathClearance(*path, d).fault != passclear::Fault::None;
            reach::Contour drawn{contour, true};
            const reach::Side side = right == ccw ? reach::Side::Right : reach::Side::Left;
            const reach::Reach edge = reach::ReachableEdge(drawn, side, comp, {entry.x, entry.y}, &thread);
            if (isRefused) {
              EXPECT_EQ(reach::Judge(drawn, comp, edge, true, {}), "");
              continue;
            }
            reach::Pt start;
            const reach::Path wire = ControllerCut(*path, start);
            EXPECT_EQ(reach::Judge(drawn, comp, edge, false, wire), "");
            // A slot exactly as wide as the wire's path, entered outside it, is written as drawn;
            // one narrower is closed across its mouth by one point within it.
            if (!e.inSlot) {
              const ReadProgram program = ReadWrittenProgram(*path);
              const std::vector<reach::Pt> along = reach::Sample(contour, true, 1e-4);
              int off = 0;
              for (const V& v : program.contour) {
                double from = 1e300;
                for (size_t k = 0; k < along.size(); ++k)
                  from = std::min(from, reach::PointSegment({v.x, v.y}, along[k], along[(k + 1) % along.size()]));
                off += from > 1e-6;
              }
              EXPECT_EQ(off, excess < 0 ? 1 : 0) << "points of the program off the drawn contour";
            }
            EXPECT_EQ(reach::CheckCrossing(drawn, {{{thread.x, thread.y, 0}, {start.x, start.y, 0}}}), "");
          }
}

}  // namespace
