// Whether the lead-in, the wire's way from its threading point to the start of its pass, runs
// through the part: the threading point lies on the part's side of the drawn contour or on the
// contour itself, or the way leaves the scrap side on its way (a contour the lead-in crosses), or
// it runs through an end point of an open contour from one side of the contour's line there to
// the other.
// Coming near the contour without crossing it (the approach to the pass, or touching a corner of
// the part on the way, no deeper in it than a micrometre) is no crossing. Both programs ask before they make or write such a cut.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// The drawn contour (closed when it runs round), the wire's side of it (1 right, -1 left, in the
// contour's direction) and the lead-in as pieces from the threading point on. True when the lead-in
// crosses the contour, with the place: where it enters the part, or where it leaves it when the
// threading point lies in the part (the threading point itself when it lies on the contour).
bool LeadInCrossing(const std::vector<Piece>& contour, bool closed, int sideSign, const std::vector<Piece>& lead,
                    double& x, double& y);

// Whether a pass that keeps its distance from the drawn contour (closed when it runs round, the
// wire on side sideSign: 1 right, -1 left) runs on the part's side of it instead of the wire's:
// each stretch of the pass where one piece goes on from the end of the one before is placed by
// the middle of a piece (the first one clear of the contour by more than a hundredth of a
// micrometre and, of an open contour, beside it, not beyond its ends). True with that middle point.
bool PassOnPartSide(const std::vector<Piece>& contour, bool closed, int sideSign, const std::vector<Piece>& pass,
                    double& x, double& y);

// A coordinate as the messages show it (three decimals): rounded there, so that a hair below zero
// reads 0.000, not -0.000.
double ShownCoordinate(double v);

}  // namespace passclear
