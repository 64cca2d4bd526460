// The check of a wire path against the drawn contour and its reachable edge: no point of the path
// nearer the contour than the compensation less the tolerance; nothing left that the wire could
// remove from the edge; and a refusal exactly where the edge cannot be cut.
#pragma once
#include <string>
#include <vector>

#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

// The wire's path: open polylines of lines and bulged arcs.
using Path = std::vector<std::vector<Vertex>>;

constexpr double kTolerance = 0.002;

// Empty when every point of the path keeps comp - tol from the contour, else the nearest point.
std::string CheckClearance(const Contour& contour, double comp, const Path& path, double tol = kTolerance);

// Empty when nothing the wire could remove is left: every point of the contour that the edge comes
// within the compensation of lies within the compensation and tol of the path (a pass may turn a
// corner of the part square or round it), else the first point left. A point within apartComp and
// tol of `apart` (a pass standing farther off by design: a part cut on its own at an allowance) is
// that pass's to take, and is not asked of the path.
std::string CheckSwept(const Contour& contour, double comp, const std::vector<std::vector<Pt>>& edge, const Path& path,
                       double tol = kTolerance, const Path& apart = {}, double apartComp = 0);

// Empty when no point of the path stands farther than the compensation and tol from the contour,
// else the farthest point: a pass that stands off leaves material beside the contour. A pass may
// stand farther only where it turns a corner of the contour (a vertex where its direction jumps)
// square: within that corner's mitre, the compensation over the cosine of half the turn (a corner
// is passed square or round, and a feature the wire cannot enter is bridged from its mouth's
// corners); beyond an open contour's ends, where the wire goes round them or leaves for a lead, it
// is free: a point nearest the chain's end and past it along the end piece's direction.
std::string CheckFar(const Contour& contour, double comp, const Path& path, double tol = kTolerance);

// Empty when the wire's path reaches the whole of the closed contour it was made from (every point
// within comp and tol of the path) but the slivers of its inner corners, else the first point of
// a stretch it leaves: a feature narrower than the wire's path, whose walls the wire cannot go
// between, is a stretch left whose turns towards the wire (side, of the contour's vertex order)
// add up to half a turn, or that is longer than the sliver of its turns (the compensation times
// the tangent of half the turn on either side of the corner). For the program a controller is
// handed: it is never given a feature its wire cannot enter.
std::string CheckEnterable(const Contour& contour, Side side, double comp, const Path& path, double tol = kTolerance);

// Empty when no piece of the path meets the contour, else the first place where one does (for
// leads, which may come nearer the contour than the compensation but never cross it).
std::string CheckCrossing(const Contour& contour, const Path& path);

// The answer of a run held to the oracle's: a refusal where the edge can be cut, a cut where it
// cannot, or a cut that gouges or leaves material, named; empty when the run is right.
std::string Judge(const Contour& contour, double comp, const Reach& reach, bool refused, const Path& path,
                  double tol = kTolerance);

}  // namespace kes::reach
