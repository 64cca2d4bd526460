// The dips of a contour the wire cannot enter, taken out of the copy of the contour an offset
// builder makes its wire's path from: an arc that vanishes on the wire's side (under the wire's
// offset, bending away from it) between neighbours whose offsets meet across it. Its chord put in
// its place would turn the contour there, and the chord's offset, the offset from the dip's mouth,
// would keep the wire short of where the neighbours' offsets meet; a half turn put in as parts,
// each made a chord, would have the chords' offsets cross in a loop. Both programs' builders of
// one pass and of many take a dip by the same rule, each pass at its own offset.
#pragma once

#include "common/path/PassClearance.h"

namespace passclear {

// The unit direction of travel of a piece at its end (end set) or its start.
void PieceTangent(const Piece& p, bool end, double& tx, double& ty);

// How far a contour turns from the end of piece a to the start of piece b (radians, positive
// counter-clockwise).
double TurnBetween(const Piece& a, const Piece& b);

// The radius of the arc that stands for a corner the wire turns round where a dip beside it was
// dropped: a hundredth of a micrometre, so that its offset is the circle of the wire's offset
// about the corner within rounding, and over the least an offset builder keeps as an arc.
constexpr double kCornerArc = 1e-5;

// A corner of the contour at (x, y), where it turns by `turn` (radians, counter-clockwise
// positive) away from the wire, as an arc of radius kCornerArc an offset builder turns the wire
// round on the circle of its offset: from the direction (tx, ty) on, starting at the corner
// (atStart), or up to the direction (tx, ty), ending there.
Piece CornerArc(double x, double y, double tx, double ty, double turn, bool atStart);

// The corners a dropped dip leaves in its place, each as CornerArc: at its start, at its end.
struct DipCorners {
  bool atStart = false, atEnd = false;
  Piece start, end;
};

// Whether a dip the wire cannot enter, from the start of its part `first` to the end of its part
// `last` (one piece, or the parts of one arc it was put in as), goes from the contour between the
// pieces before and after it, whose offsets stay: where at each end it runs on smoothly into its
// neighbour or meets it, a line, at a corner turning away from the wire (a dip between two bumps
// curving the other way, beside a plate's straight edge, or a notch in a straight edge). Each such
// corner is left in the dip's place as CornerArc: the wire turns round it on the circle of its
// offset up to where that circle meets the other neighbour's offset, or the other corner's circle,
// as the builder joins them. sideSign: the wire's side of the contour (1 right, -1 left).
bool DropsDip(const Piece& before, const Piece& first, const Piece& last, const Piece& after, int sideSign,
              DipCorners& corners);

}  // namespace passclear
