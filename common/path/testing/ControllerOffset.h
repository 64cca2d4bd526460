// The offset of a closed contour of lines and arcs worked out from its pieces themselves: each
// line moved square to itself, each arc about its own centre, the outer corners turned on circles
// about their vertices, all crossings of these found exactly and the parts nearer the contour than
// the distance dropped. Two offset pieces that only touch (a dip of exactly the distance between
// two bumps, a slot exactly twice the distance wide) leave the way between them open. The model
// of the controller (ControllerEdge) cuts closed programs by it.
#pragma once
#include <vector>

#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

struct OffsetLoops {
  // Closed polylines (each repeating its first point): the exact offset's loops, their arcs
  // sampled to a hundredth of a micrometre of chord error with their ends exact, in the order the
  // contour runs. Where a piece's offset collapses to a point or a join runs through it, that
  // point is among them.
  std::vector<std::vector<Pt>> loops;
  // The pieces that could not be closed into a loop (a fault of the offset, never expected).
  std::vector<std::vector<Pt>> broken;
};

// The offset of the closed contour at `distance` on `side` of it (looking along its vertices).
OffsetLoops ExactOffset(const Contour& contour, Side side, double distance);

// Whether two pieces of the closed contour that are not neighbours meet, or neighbours meet
// anywhere but their shared vertex; where, into `where`.
bool ContourTouchesItself(const Contour& contour, Pt& where);

}  // namespace kes::reach
