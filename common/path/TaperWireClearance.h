// The wire of a taper cut between its faces: a straight segment from its point on the lower face
// to its point on the upper one. The part's contour at a height between the faces is the drawn
// contour moved sideways by the lean, so a pass pair whose faces each keep their distance may
// still cut the part between them (a slot wide enough at one face and closed at the other, cut at
// the first and gone across at the second). Both programs hold their taper passes to it before a
// task is written.
#pragma once
#include <limits>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "common/path/PassClearance.h"

namespace passclear {

// A node of a taper pass: where the wire meets the lower face and the upper face.
struct WireNode {
  double lx = 0, ly = 0, ux = 0, uy = 0;
};

// How far the passes move towards the wire's side (sideSign: 1 right, -1 left of their direction)
// from the lower face to the upper: the move square to the lower face of each piece whose faces
// run parallel, the median by length. False where the passes do not lean evenly (less than nine
// tenths of those pieces' length, or less than half of all, within two micrometres of that median:
// a taper that changes along the contour, or faces drawn apart), or without pieces.
bool EvenLean(const std::vector<std::vector<WireNode>>& ways, int sideSign, double& lean);
// The same with each run's own side of its direction (sides[i] for ways[i]).
bool EvenLean(const std::vector<std::vector<WireNode>>& ways, const std::vector<int>& sides, double& lean);

// How far the part leans towards the wire's side from the lower face to the upper, told by its
// walls (node pairs of the part's contour at the two faces, from which the passes are cut, not the
// passes themselves) and the taper's own lean (taperLean, either way): the taper's size with the
// sign of the walls' median lean, where that median is the taper's lean to within two
// micrometres; NaN otherwise (walls that do not tell, or no taper). sideSign is the wire's side of
// the drawn contour's direction at drawnLevel; each run of walls has its own side told by
// RunSides.
double WallLean(const std::vector<Piece>& drawn, int sideSign, double drawnLevel,
                const std::vector<std::vector<WireNode>>& walls, double taperLean);

// The wire's side of each run's own direction, where sideSign is its side of the drawn contour's
// direction: a run that goes back along the contour (the cuts of a path of several alternate) has
// the wire on its other hand. Told by the contour's direction beside the run at drawnLevel, by the
// length of its pieces; a run with no length keeps sideSign.
std::vector<int> RunSides(const std::vector<Piece>& drawn, int sideSign, double drawnLevel,
                          const std::vector<std::vector<WireNode>>& ways);

// The passes (runs of nodes joined by lines, without their leads) between the faces against the
// contour drawn at drawnLevel (the share of the height from the lower face, 0, to the upper, 1):
// at each eighth of the height the wire must keep the compensation d, less tol, from the contour
// there, which lies the lean times the height share beyond the drawn one on the wire's side
// (kept from the drawn contour by d plus that share of the lean); a piece whose faces do not lean
// evenly is looked at wherever its wire has moved by tol, up to 4096 times. Where the part is
// narrower than drawn, its corners have drawn back further than the lean (a sharp corner by the
// lean over the sine of its half angle): a place found too near there is taken only where the
// drawn contour beside it, moved back by the lean, still bounds the part.
// sideSign is the wire's side of the drawn contour's direction; each run's own is told by RunSides,
// so that the passes of several cuts, going alternately forwards and backwards, are judged as one.
// With d within tol of 0 (no compensation) the wire may enter the part by tol at most and must
// leave nothing beside the moved corners, as a compensated one keeps its distance.
// Judged only where the passes lean evenly and their faces differ; Fault::None otherwise. A caller
// that knows how far its taper leans (taperLean, either way; NaN where it does not) has passes
// whose nodes pair off across the faces judged too, where their median lean is that; one that
// knows the height between the faces as well (NaN where it does not) has its passes, whose
// compensation is kept square to the wire leaning so, stand that much farther off the wall at
// either face before material there counts as left.
// A run that stands farther off by design (allowances[i] for ways[i], more than 0: a part cut on
// its own at an allowance beyond the compensation) leaves material there only beyond that much.
// A caller that knows which way the part leans as well (partLean: how far its wall moves towards
// the wire's side from the lower face to the upper, as the taper's kind and the wire's side tell
// it; NaN where it does not) has the wire judged against the drawn contour moved by that lean
// wherever the passes do not lean evenly by it (to within two micrometres): faces built wrong (a
// face whose offset collapsed, or that stands in the part) are held to the part at their height,
// not to the part their own lean would make.
// A finding names the point of the drawn contour nearest the wire where it comes too near, and as
// its distance half the width of the wire's side across from there (square to the contour, at
// most twice the wire's path there) at the level where the part is widest: a feature narrower than
// the wire's path at some level has the width it has there.
Finding CheckTaperWire(const std::vector<Piece>& drawn, bool closed, int sideSign, double drawnLevel,
                       const std::vector<std::vector<WireNode>>& ways, double d, double tol,
                       double taperLean = std::numeric_limits<double>::quiet_NaN(),
                       double height = std::numeric_limits<double>::quiet_NaN(),
                       const std::vector<double>& allowances = {},
                       double partLean = std::numeric_limits<double>::quiet_NaN());

// The same for passes whose taper changes from piece to piece of the drawn contour: pieceLeans[i]
// is how far the wall of drawn[i] moves towards the wire's side from the lower face to the upper
// (one per drawn piece). The part at a height is each drawn piece moved by its share of its lean,
// cut where it meets its neighbours moved (pieces that ran on without a turn and moved apart are
// joined by a step square to them, which the wire sweeps as it turns from one lean to the other):
// at every sixty-fourth of the height the wire keeps the compensation d, less tol, from it, and a
// piece of the wire whose faces do not run parallel is looked at wherever it has moved by tol. At
// each face, the wall beside a convex corner that moves along a curve must lie near the pass, as
// above. Judged wherever the faces differ, whatever the passes' own lean; Fault::None where the
// leans are not one per piece, or at a height where the wall cannot be worked out. A finding names
// the point of the drawn contour nearest the wire where it comes too near, and as its distance half
// the width of the wire's side across from the part's wall there (at most twice the wire's path
// and the part's growth), at the height where it was found.
Finding CheckTaperWire(const std::vector<Piece>& drawn, bool closed, int sideSign, double drawnLevel,
                       const std::vector<std::vector<WireNode>>& ways, double d, double tol,
                       const std::vector<double>& pieceLeans);

// The features a taper pass goes across, found against the contour drawn at drawnLevel, given the
// widths they have where they are narrowest: at the face where the part is largest, each side of
// a feature has grown there by the most the part grows beyond its drawn contour towards the wire.
// Left as they are where the passes do not lean evenly.
void NarrowBridgedToWidestPart(std::vector<BridgedFeature>& bridged, const std::vector<Piece>& drawn, int sideSign,
                               double drawnLevel, const std::vector<std::vector<WireNode>>& ways);

}  // namespace passclear
