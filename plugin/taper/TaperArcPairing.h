// The wire along two concentric arcs of the faces (the taper moving the radius, not the centre):
// paired by angle, each wire in the plane through the arcs' axis, so that it keeps to the cone the
// arcs bound instead of cutting its chord. Where a line meets the arcs and the taper moves the
// corner along them, one face's arc runs on past the other's corner: its points there fan to the
// other face's line, where the line meets the tangent of that face's arc at the longer arc's
// corner, so that each wire of the fan keeps to the line's plane and the cone's tangent plane.
// Where the wire goes inside the corner that point lies back along the line; where it goes round
// the corner outside (the arc bending round the part, as at a gear's tip) it lies on past the
// corner, and that face runs out along its line to it and back to its corner.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/cad/AcGe2d.h"

struct TaperArc {
  AcGePoint2d centre;
  double radius = 0.0;
  AcGePoint2d from, to;
  bool ccw = true;
};

struct TaperLine {
  AcGePoint2d from, to;
};

struct TaperFacePair {
  AcGePoint2d top, btm;
};

// A fan made at a corner: the apex on the short face (top or not), on its line along `along`,
// next to the arcs about `centre`; arcStarts where the arcs start at the corner. Once the pairs
// are nodes, `at` holds the indices of the nodes that stand at the apex, `corner` the one of the
// long face's corner and `own` the one of the short face's own corner on the arc.
struct TaperFan {
  AcGePoint2d apex, centre;
  AcGeVector2d along;
  bool onTop = true;
  bool arcStarts = true;
  std::vector<std::size_t> at;
  std::size_t corner = 0, own = 0;
};

// The pairs of the wire along the arcs top and btm (each face's part), the wire outside them
// (on the side away from their centre). `start` is the pair at the arcs' start, already made: a
// fan there moves its short face's point back along that face's line before the arc
// (beforeTop/beforeBtm) to the apex. `made` gets the pairs after it, the last one at the arcs'
// ends (at the apex on the line after the arc, afterTop/afterBtm, where the arcs end apart). Where
// the short face's line there has no length (its elements closed to a point at its corner: a
// feature closed at that face), that face stands at its corner while the other's arc runs on, and
// no fan is noted. False, nothing changed, where the arcs are not concentric, their corners lie far
// apart, or a corner that moved has no line to fan to.
bool PairTaperArcsByAngle(const TaperArc& top, const TaperArc& btm, const TaperLine* beforeTop,
                          const TaperLine* beforeBtm, const TaperLine* afterTop, const TaperLine* afterBtm,
                          TaperFacePair& start, std::vector<TaperFacePair>& made, std::vector<TaperFan>* fans = nullptr);

class CAcGePoint4Axis;
// Once the faces are moved by the compensation, each fan's apex stands where the moved line meets
// the tangent of the moved arc at the other face's moved corner: the points of the chain (one per
// node, in the nodes' order, in any placement) that stand at a fan's apex are moved there (their
// offset points). Where the apex lies on past the short face's corner, that corner and the arc's
// points the offset took for a line run backwards stand square off the arc.
// A fan at a closed chain's start: its apex, on the top face or not, and how many points at the
// chain's end stand there besides the first.
struct TaperWrapFan {
  AcGePoint2d apex;
  bool onTop = true;
  std::size_t tail = 0;
};
// Given the offset the chain was moved by (more than 0), the line's points stand off the line by
// that offset and the line's offset factor: the moved point of a line whose offsets crossed those
// of its neighbours (a notch narrower than the wire's path) no longer tells how far.
void StandTaperFansClear(const std::vector<CAcGePoint4Axis*>& chain, const std::vector<TaperFan>& fans,
                         std::vector<TaperWrapFan>* wraps = nullptr, double offset = 0);
