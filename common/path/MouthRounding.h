// The mouth of a feature narrower than the wire's path (a slot or notch whose two corners stand
// less than twice the compensation apart): the wire cannot enter it, but it reaches down between
// the circles of the compensation about the mouth's two corners, to where they cross. A pass that
// goes across such a mouth on a straight line (where the offsets of the feature's walls passed each
// other and were cut out) is given the two arcs about the corners instead, so that nothing the
// wire could remove stays at the mouth. Both programs round their passes' mouths with it.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// A piece of a pass after its mouths are rounded: a piece of the pass as it was (`from` its index),
// possibly trimmed at one or both ends (`trimmed`, its ends then being those of `piece`), or an arc
// about a mouth's corner (`from` -1).
struct RoundedPiece {
  Piece piece;
  long from = -1;
  bool trimmed = false;
};

// Whether the contour (closed when it runs round) has two corners the wire goes round outside,
// on its side sideSign, nearer each other than twice dMax: only then can a pass at up to dMax go
// across a mouth. Cheap: a look at the contour alone, once for all its passes.
bool MayHaveMouths(const std::vector<Piece>& contour, bool closed, double dMax, int sideSign);

// The pass at compensation d beside the drawn contour (closed when it runs round), sideSign the
// wire's side of the contour (1 right, -1 left, in the contour's direction), with each mouth it
// goes across rounded. A closed pass (one that comes round to its start) whose rounded stretch
// runs over its start is made to start where the mouth's arcs cross. False, and `out` left empty,
// when no mouth is rounded.
bool RoundMouths(const std::vector<Piece>& contour, bool closed, const std::vector<Piece>& pass, double d, int sideSign,
                 std::vector<RoundedPiece>& out);

}  // namespace passclear
