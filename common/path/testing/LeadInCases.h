// Threading points beside drawn outlines, with whether the straight lead-in from each to the pass
// crosses the outline and where: the one table both programs' path roads are held to. The
// outlines are polygons drawn counter-clockwise; the entry lies on an edge (at a share of it, 0 at
// its first vertex), the way round is picked counter-clockwise or not, the wire on the right or
// left of that way at compensation 0.1. A threading point in the part, on the outline or whose way
// runs through the part is refused at the place named; one in the scrap whose way only comes near
// the outline or touches a corner of it is cut.
#pragma once
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

struct LeadInCase {
  const char* name;
  std::vector<std::pair<double, double>> outline;
  size_t edge;
  double at;
  bool ccw, right;
  double tx, ty;  // threading point
  bool crosses;
  double x, y;  // the place named when it crosses
  // The threading point lies in the scrap, and the way still runs through the part.
  bool throughFromScrap = false;
  // The way touches a corner of the part without crossing into it: no crossing, though the wire
  // on that way comes nearer the corner than its compensation.
  bool touchesOnly = false;
};

inline const std::vector<std::pair<double, double>>& LeadInPlate() {
  static const std::vector<std::pair<double, double>> plate = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
  return plate;
}

inline std::vector<LeadInCase> LeadInCases() {
  const auto& plate = LeadInPlate();
  // An L: its notch (x over 10, y over 10) is scrap beside a wire outside it.
  const std::vector<std::pair<double, double>> ell = {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}};
  return {
      // Threading point outside a 40x30 plate, compensation on the inside: through the bottom edge.
      {"threaded at (20,-1.6) below the plate, cut inside", plate, 0, 0.5, true, false, 20, -1.6, true, 20, 0},
      {"threaded at (20,-1.6) below the plate, cut inside the other way", plate, 0, 0.5, false, true, 20, -1.6, true, 20, 0},
      {"threaded below the plate, cut outside", plate, 0, 0.5, true, true, 20, -1.6, false, 0, 0},
      {"threaded in the plate, cut inside", plate, 0, 0.5, true, false, 20, 15, false, 0, 0},
      {"threaded in the plate, cut outside", plate, 0, 0.5, true, true, 20, 15, true, 20, 0},
      // Threaded left of the plate, entered on its left edge at (0,20), going up: left of that way
      // is outside the plate.
      {"threaded at (-5,20), entry (0,20) going up, left", plate, 3, 1.0 / 3, false, false, -5, 20, false, 0, 0},
      {"threaded at (-5,20), entry (0,20) going up, right", plate, 3, 1.0 / 3, false, true, -5, 20, true, 0, 20},
      // Entered at a corner: the way runs through the corner.
      {"entry at a corner, threaded off it, cut inside", plate, 0, 0, true, false, -3, -3, true, 0, 0},
      {"entry at a corner, threaded off it, cut outside", plate, 0, 0, true, true, -3, -3, false, 0, 0},
      // The threading point on the outline: the wire stands in the part's edge.
      {"threaded on the bottom edge, cut inside", plate, 0, 0.5, true, false, 10, 0, true, 10, 0},
      {"threaded on the bottom edge, cut outside", plate, 0, 0.5, true, true, 10, 0, true, 10, 0},
      // The way past the plate's corner (0,0) to an entry at (3,0), cut outside: just touching
      // the corner, or a hair inside it.
      {"the way only touches a corner", plate, 0, 3.0 / 40, true, true, -6, 0.2, false, 0, 0, false, true},
      {"the way cuts a corner by a hair", plate, 0, 3.0 / 40, true, true, -6, 0.3, true, 0, 0.1 / 3, true},
      // Threaded in an L's notch, cut outside: the way to its left edge runs through its arm.
      {"threaded in an L's notch, way through its arm", ell, 5, 25.0 / 30, true, true, 20, 20, true, 10, 20 - 150 / 20.1, true},
      {"threaded in an L's notch, way to its arm's edge", ell, 3, 0.5, true, true, 20, 20, false, 0, 0},
  };
}

// Threading points beside an acute tip of a filleted polygon cut outside, entered where the tip's
// fillet starts (the contour's first vertex, walked in its vertex order): the threading point lies
// in the scrap beyond the tip's other edge, and the way to the pass's start beside the entry (the
// entry moved out square to the contour by the compensation) runs past the tip through its
// fillet, as deep as the fillet's radius. A micrometre or less is a touch, deeper a crossing.
struct TipCase {
  const char* name;
  std::vector<Vertex> contour;
  bool right;  // the wire's side along the contour
  double comp;
  Pt thread, start;
  bool crosses;
  Pt place;  // named when it crosses
};

inline const std::vector<TipCase>& LeadInTipCases() {
  static const std::vector<TipCase> cases = {
      {"a tip filleted at r 0.7 um, the way 0.7 um deep in it",
       {{0.8735467528, -10.5535557981, 0.5014670720}, {0.8746360140, -10.5534506197, 0},
        {5.4495460838, -3.0053653063, 0.1477102710}, {5.4521916316, -2.9950729918, 0},
        {5.1781693114, 3.5715786194, 0.2275347739}, {5.1773859842, 3.5730501940, 0},
        {0.9351880426, 6.6933943299, 0.2910835270}, {0.7936484407, 6.7029876555, 0},
        {-6.3909797751, 2.7888375940, 0.3414948529}, {-6.3961169463, 2.7771398537, 0},
        {-4.5666581480, -4.5601903168, 0.1238938125}, {-4.5610194435, -4.5707393142, 0}},
       true, 0.114881256, {1.0011008551, -10.4376904336}, {0.7885106846, -10.6307993744}, false, {}},
      {"a tip filleted at r 1.8 um, the way 1.8 um deep in it",
       {{-2.3603119913, -10.4309527294, -0.5200239699}, {-2.3632692578, -10.4304029220, 0},
        {-6.0629862122, -2.3184713312, 0.0311586736}, {-6.0646966943, -2.3152660393, 0},
        {-9.3306244934, 2.9818841591, -0.4342031066}, {-9.3080968930, 3.0643125903, 0},
        {-2.0167697946, 6.9042243785, -0.1338055258}, {-2.0164393860, 6.9042978140, 0},
        {2.8312492525, 6.6746889604, -0.0733310619}, {2.8531253091, 6.6703970995, 0},
        {8.1755288589, 4.7868918004, -0.4482545248}, {8.2196201260, 4.6789731602, 0},
        {5.1104762861, -1.6771022571, -0.0287081980}, {5.1104390658, -1.6771684343, 0},
        {2.6445310703, -5.5265293922, -0.0565096907}, {2.6442578579, -5.5268654318, 0}},
       false, 0.1064825723, {-2.4721027367, -10.3168714417}, {-2.2857848277, -10.5070069212}, true,
       {-2.36537, -10.42579}},
  };
  return cases;
}

// The distance from (x, y) to the outline of the 40 x 30 plate of LeadInPlate, and whether the
// point lies inside it.
inline double PlateEdgeDistance(double x, double y, bool& inside) {
  inside = x > 0 && x < 40 && y > 0 && y < 30;
  const double dx = std::max({0.0 - x, 0.0, x - 40.0}), dy = std::max({0.0 - y, 0.0, y - 30.0});
  if (!inside) return std::hypot(dx, dy);
  return std::min(std::min(x, 40.0 - x), std::min(y, 30.0 - y));
}

// A command cutting inside that plate, entered at (20,0): threaded below it at (20,-1.6) the
// question is asked and only Yes makes the path (no answer takes the default, No); threaded
// inside nothing is asked.
struct PlateAnswerCase {
  const char* name;
  const char* thread;
  const char* answer;  // null: none given
  bool asked, made;
};
inline const std::vector<PlateAnswerCase>& PlateAnswerCases() {
  static const std::vector<PlateAnswerCase> cases = {
      {"threaded below, no answer", "20,-1.6", nullptr, true, false},
      {"threaded below, No", "20,-1.6", "%answer no", true, false},
      {"threaded below, Yes", "20,-1.6", "%answer yes", true, true},
      {"threaded inside", "20,15", nullptr, false, true},
  };
  return cases;
}

}  // namespace kes::reach
