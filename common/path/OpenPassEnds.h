// Where an open pass's end is cut back to a place the wire can be: both programs cut the passes
// of an open chain back the same way, each on its own elements.
//
// The wire cannot be at an end of the pass where, touching the chain's end, it comes nearer than
// the compensation to another part of the chain (the chain's other end come back near it, as a
// plate walked round and ended short of the entry); nor at an end that keeps the compensation
// but, the chain's two ends lying closer together than the wire's path, is shut in between them
// and a wall, before the wire has room anywhere, by a gap it cannot pass (a chain entered on a
// slot's wall within the mouth's trim and ended at that wall's top, a slot narrower than the
// wire's path: beside the entry the wire has a micrometre or two between the other wall, the
// entry and the chain's end, which it cannot leave past the chain's end). Walked from such an end
// inwards, the pass stops at the first point that keeps the compensation from the whole chain and
// lies in no such pocket; what lies beyond goes.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// The chain an open pass was made from: its pieces, its two ends and the compensation.
struct OpenChain {
  const std::vector<Piece>* drawn = nullptr;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  double d = 0;
};

// Whether the wire at (x, y) keeps the compensation from every piece of the chain (to a
// nanometre: the offsets of a slot's walls narrower than the wire's path by a tenth of a
// micrometre do not).
bool ClearOfChain(const OpenChain& chain, double x, double y);

// Whether the wire at (x, y) could not pass there: it comes nearer a piece of the chain than the
// compensation less the fit of the wire's path (as between the chain's end and a wall a
// micrometre nearer than its path).
bool ShutAt(const OpenChain& chain, double x, double y);

// Whether the wire at (x, y), an end of the open pass that keeps the compensation, is shut in
// there without room: the places about it where it keeps the compensation (to the fit of its
// path), followed from it over a grid of a quarter micrometre, come to an end before one where it
// keeps the compensation and two micrometres beyond it, before leaving a tenth of a millimetre
// about it, and before they cover more than a speck (a circle of 2.5 micrometres).
bool ShutInWithoutRoom(const OpenChain& chain, double x, double y);

// Whether the pass of an open chain goes by the chain's end (or start) at (ex, ey) nearer than the
// wire's path allows (the end of a wall beside which the wire would go between it and another
// part of the chain, as out of a slot whose one mouth corner ends the chain, or down a slot past
// the entry on one wall): true with the gap's width across the pass there, from the end to the
// pass and on to the nearest piece of the chain that does not end there (infinite where none is
// near). The general clearance holds the pass to the compensation within the program words'
// tolerance only; at the chain's ends, where no offset of a wall meets the other wall's, nothing
// else holds it closer. `extra` is the pass's own allowance on the compensation.
bool PassesChainEndTooNear(const std::vector<Piece>& pass, const std::vector<Piece>& drawn, double ex, double ey,
                           double d, double extra, double& width);

// How an open pass's end runs on to the chain's end when its elements there went (a piece of the
// chain shorter than the trim, as a slot's floor entered near a wall, its offset trimmed to
// nothing by the next corner): to (x, y), where the wire touches the chain's end, the circle of
// the compensation about it, and keeps the compensation from the whole chain (to the fit of its
// path). Along the line that ends the pass (extended), or else along the offset of a straight
// piece of the chain the end lies on, going the way the wire went along that piece before its
// offset was trimmed away (a line added from the end to (x, y)).
struct EndReach {
  enum class Kind { None, Extend, Add } kind = Kind::None;
  double x = 0, y = 0;
};

// The reach of the pass's end (its start when atStart) at (fx, fy); endLine when the element
// there is a line, (ux, uy) then the unit direction the pass runs on in beyond that end. None when
// the end lies within the compensation of the chain's end, or no way on reaches it.
EndReach FindEndReach(const OpenChain& chain, bool atStart, double fx, double fy, bool endLine, double ux, double uy);

// Whether the first or last piece of an open chain meets, within `chained` of the chain's free end
// there, a piece of it that does not follow it within `chained` along the chain (to contact, a
// tenth of a micrometre): the chain's free end lying across its other end, as the lean of a taper
// moves the chain at its upper face where the chain ends a little short of its start. True with
// the end whose piece meets (atStart) and where.
bool ChainEndTouches(const std::vector<Piece>& chain, double chained, bool& atStart, double& x, double& y);

// The point at share u of the pass's element k (in the search at an end, both counted from the
// end being cut inwards).
using EndPointAt = std::function<void(size_t k, double u, double& x, double& y)>;

// Whether some point of the `elements` elements pointAt gives (each one's ends and middle) keeps
// the compensation from every piece of the chain. Where a piece of an open pass collapsed and
// its neighbours part for good (nothing after it meets anything before it), a side with no such
// point lies wholly in a feature the wire cannot enter, and goes.
bool AnyPointClear(const OpenChain& chain, size_t elements, const EndPointAt& pointAt);

// Where the pass is cut at one of its ends: its element `element` counted from that end inwards
// (0 the end's own), at the share `share` of it counted from the end's side.
struct EndCut {
  size_t element = 0;
  double share = 0;
};

// Where the open pass of `elements` elements (pointAt gives their points) is cut at the end
// pointAt counts from, when the wire cannot be there: true with the cut; false when the end is a
// place for the wire, or when no point of the pass is clear past it (the pass is left as it is,
// for the check to refuse).
bool FindEndCut(const OpenChain& chain, size_t elements, const EndPointAt& pointAt, EndCut& cut);

// The stretch of piece p from share t0 to share t1 of it, in its direction.
Piece StretchOf(const Piece& p, double t0, double t1);

// The turn round a corner of the chain that an open pass's cut end is given instead of the square
// turn it stopped on (FindCornerTurn): the arc of the compensation about the corner, in the way
// the wire travels it, and the foot (fx, fy) on the line before the turn, where the arc meets it
// (that line's end at the turn moves there).
struct CornerTurn {
  Piece arc;
  double fx = 0, fy = 0;
};

// The open pass's end (its start when atStart) cut back at (xx, xy) on a line from a square turn
// at (mx, my) round a corner of the chain, short of that corner's foot on it (the wire clears the
// chain's end across a mouth only above the corner), the line before the turn running from
// (px, py) to the turn: true with the turn round the corner on the circle of the compensation
// about it, from the foot on the line before the turn to the last point of that circle, walked
// from there, that keeps the compensation from the whole chain. Turned square, the pass would stop
// off that circle and leave the wall beside the corner standing. False where the turn is round no
// such corner, or the circle is clear all the way to the leg's foot.
bool FindCornerTurn(const OpenChain& chain, bool atStart, double mx, double my, double xx, double xy, double px,
                    double py, CornerTurn& turn);

// An open pass as a road holds it, in its own elements, for FitOpenEnds. atStart names the end
// (the pass's start, else its end); elements and shares are counted from that end inwards.
class OpenPassElements {
public:
  virtual ~OpenPassElements() = default;
  virtual size_t Count() const = 0;
  // The point at share u of element k.
  virtual void PointAt(bool atStart, size_t k, double u, double& x, double& y) const = 0;
  // The end's point; true when the element there is a line of some length, (ux, uy) then the unit
  // direction the pass runs on in beyond that end.
  virtual bool EndOf(bool atStart, double& x, double& y, double& ux, double& uy) const = 0;
  // The line that ends the pass run on to (x, y) (EndReach::Kind::Extend).
  virtual void RunEndTo(bool atStart, double x, double y) = 0;
  // A line added from the end to (x, y) (EndReach::Kind::Add).
  virtual void AddEndLine(bool atStart, double x, double y) = 0;
  // Everything beyond the cut goes.
  virtual void CutEnd(bool atStart, const EndCut& cut) = 0;
};

// The open pass of the chain fitted to the chain's ends, as every road fits its open passes: an
// end left short of the chain's end where the offsets of the pieces there were trimmed to nothing
// runs on to where the wire touches it (FindEndReach); then each end is cut back to where the
// wire can be (FindEndCut).
void FitOpenEnds(const OpenChain& chain, OpenPassElements& pass);

// The same on a pass of pieces in its direction.
void FitOpenPass(const OpenChain& chain, std::vector<Piece>& pass);

}  // namespace passclear
