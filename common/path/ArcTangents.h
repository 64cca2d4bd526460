// The tangents put in place of an arc whose offset an offset builder keeps no arc of: where the
// wire's side of the arc shrinks to under the least offset arc kept (a half-turn end of a slot a
// micrometre wider than the wire's path), the arc's chord would put the wire's path tens of
// micrometres short of the end, while the offsets of its tangents meet within a few tenths of a
// micrometre of the offset arc.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// Appends the tangents of the arc: lines touching it at its ends and at most a quarter turn apart
// between, meeting beyond it, from its start to its end (two lines a part).
void AppendArcTangents(const Piece& arc, std::vector<Piece>& out);

// A dip whose radius is short of the compensation by less than this (a dip drawn at the
// compensation's radius, come out a rounding short, or the half-turn end of a slot as wide as the
// wire's path) is taken as the compensation's own: the wire reaches its centre. As a dip that
// vanishes, its chord would keep the wire the compensation from its mouth, and dropped, the
// offsets of its neighbours barely touch at its centre (or run along each other, a slot's walls),
// where an offset builder finds no point they meet.
constexpr double kDipUnder = 1e-5;

// Whether a contour running in the unit direction (ax, ay) where one piece ends runs on in the unit
// direction (bx, by) where the next starts without turning (the two agree): an arc between two
// such joints that the wire cannot enter is a dip between neighbours whose offsets meet across it.
bool RunsOnSmoothly(double ax, double ay, double bx, double by);

}  // namespace passclear
