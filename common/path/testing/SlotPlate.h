// The 40 x 30 plate whose top edge holds slots open at the top: the drawing the tests of slots
// and notches narrower than the wire's path start from, in both programs.
#pragma once
#include <utility>
#include <vector>

#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

struct OpenSlot {
  double x, w, h;  // left wall, width, depth from the top edge
};

// The plate counter-clockwise, the slots given by rising x: its top edge runs from (40, 30) to
// (0, 30), each slot's right wall down, its floor, its left wall up.
inline std::vector<Pt> SlotPlate(const std::vector<OpenSlot>& slots) {
  std::vector<Pt> v{{0, 0}, {40, 0}, {40, 30}};
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    v.push_back({it->x + it->w, 30});
    v.push_back({it->x + it->w, 30 - it->h});
    v.push_back({it->x, 30 - it->h});
    v.push_back({it->x, 30});
  }
  v.push_back({0, 30});
  return v;
}

// The pass of a taper face beside SlotPlate with one slot: the plate's walls at offset o on the wire's
// side (outside), its corners turned square; the slot entered (its walls and floor at o) or gone
// across (its nodes then on the bridge over the mouth, so that both faces of a pass have a node for
// each other's). Closed: it ends where it starts.
inline std::vector<Pt> SlotPlatePass(const OpenSlot& s, double o, bool enter) {
  const double top = 30 + o;
  std::vector<Pt> p{{-o, -o}, {40 + o, -o}, {40 + o, top}};
  const double floor = enter ? 30 - s.h + o : top;
  p.push_back({s.x + s.w - o, top});
  p.push_back({s.x + s.w - o, floor});
  p.push_back({s.x + o, floor});
  p.push_back({s.x + o, top});
  p.push_back({-o, top});
  p.push_back({-o, -o});
  return p;
}

// Two 4 x 4 squares 1 apart joined by a neck 0.15 wide ((4, 1.925)-(5, 2.075)), counter-clockwise
// from (0, 0) back to it: a part narrower than the wire's path at the neck.
inline std::vector<std::pair<double, double>> NeckedSquares() {
  return {{0, 0}, {4, 0},     {4, 1.925}, {5, 1.925}, {5, 0}, {9, 0}, {9, 4},
          {5, 4}, {5, 2.075}, {4, 2.075}, {4, 4},     {0, 4}, {0, 0}};
}

}  // namespace kes::reach
