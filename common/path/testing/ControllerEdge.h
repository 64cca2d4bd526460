// The wire a controller cuts for a program's contour with the compensation on: the offset of the
// program's contour at the compensation on the wire's side, save that the controller's wire goes
// down a feature that fits its path (at most `fit` narrower than twice the compensation), touching
// both sides. For a closed program the offset is worked out from the program's lines and arcs
// themselves (ControllerOffset: arcs moved about their centres, exact crossings), so a way of no
// width between two pieces' offsets (a dip of exactly the compensation's radius) stays open; for
// an open one, by the polygon buffer of ReachableEdge. The one model of the controller the tests
// of both programs hold the programs they write to.
#pragma once
#include <vector>

#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

// How far from the edge at the whole compensation a point of the edge at the compensation less
// half the fit is put on it: well past where that edge runs on down a narrowing feature (the fit
// over how fast the feature narrows, 3 um for a fit of 0.02 um where it narrows by 0.05 in 8), well
// short of any feature the wire fits down.
constexpr double kOntoWhole = 0.01;

// The controller's cut of the program's contour on `side` at compensation comp, entered at
// `entry`: the offset at comp - fit / 2, which follows the wire down a feature that fits its path;
// that offset stands half the fit nearer the contour elsewhere, and in a feature whose walls
// narrow it runs on past where their offsets meet, by the fit over how fast they narrow: its
// points within kOntoWhole of the offset at comp are put on that offset, where the controller's
// wire runs. Closed: Cut with one loop (round the contour outside, with the pockets the wire cannot
// reach from it), Empty, FallsApart (the inside's offset in pieces) or TouchesItself; the start
// is the loop's point nearest the entry. Open: the verdict, pockets and start of the edge at
// comp - fit / 2 (fit must then lie above the grid the buffer rounds its crossings to, a
// ten-millionth of the contour's extent).
Reach ControllerEdge(const Contour& program, Side side, double comp, double fit, Pt entry);

// The points of the polylines `on` nearest each point of `pts` within `reach`, put there (the
// others left).
void PutOnto(std::vector<Pt>& pts, const std::vector<std::vector<Pt>>& on, double reach);

}  // namespace kes::reach
