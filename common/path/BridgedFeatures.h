// The features of a part that a finished pass goes across instead of into: a slot or notch
// narrower than the wire's path, whose mouth the pass bridges. Found from the pass itself, so that
// both programs name what their wire leaves standing: stretches of the drawn contour farther than
// the compensation (and a tolerance) from every point of the pass, leaving aside the sliver of
// each inner corner, which a round wire never reaches (the mitre of the pass's corner there).
#pragma once
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// A bridged feature: a point of its narrowest place on the drawn contour, and its width there
// (across the feature, from that point along the contour's normal on the wire's side).
struct BridgedFeature {
  double x = 0, y = 0, width = 0;
};

// The features of the drawn contour (closed when it runs round) the pass at compensation d leaves
// standing, in the contour's order; sideSign is the wire's side of the contour (1 right, -1 left,
// in the contour's direction); tol the distance beyond d a point of the contour may keep from the
// pass and still count as cut. Empty when the pass reaches the whole contour.
// A part of the contour cut once on its own at an allowance beyond d (a tab part) stands off by
// design: its pass, apart, reaches what lies within apartD (and tol) of it, and what it leaves
// within that distance is no feature; pass then holds the rest of the passes.
std::vector<BridgedFeature> FindBridgedFeatures(const std::vector<Piece>& contour, bool closed,
                                                const std::vector<Piece>& pass, double d, int sideSign,
                                                double tol = 0.002, const std::vector<Piece>& apart = {},
                                                double apartD = 0);

}  // namespace passclear
