// The way down a feature exactly as wide as the wire's path. Where a slot is twice the
// compensation wide, the offsets of its two walls lie on one line; an offset engine, which meets
// them by rounding a hair apart or crossed, takes the offsets meeting over the mouth for a loop
// and cuts the slot out, so that the pass would go across a slot the wire fits. The stretch it cut
// out is walked again here as the drawn elements moved by the compensation, each meeting the next
// where the moved ones cross (where they continue each other, at their shared point moved), the
// wire going down the slot's middle and back, when every point of it keeps the compensation
// (within the fit of a wire's path, WirePathFit.h) from the whole drawn contour. Both programs
// put such stretches back with it; plain geometry, no entity of either program.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// One drawn element of a stretch moved by the compensation, from where the one before meets it to
// where it meets the next.
struct FittedPiece {
  // The moved element between those points, in the direction of travel: a line, or an arc about
  // the drawn centre (its sweep taken the drawn way round within half a turn of the drawn sweep).
  Piece piece;
  // The drawn element's turn: 1 counter-clockwise, -1 clockwise, 0 a line.
  int turn = 0;
  // An arc whose moved radius comes to nothing within a wire's path fit: the piece is the point
  // where the wire turns back at the round end of a slot as wide as its path.
  bool point = false;
  // How far along the moved element from its start to its end, in its direction of travel.
  double along = 0;
};

class FittingStretch {
public:
  // drawn: the chain's elements in order, each a line or an arc (a sweep of 2 pi or less) running
  // on from the one before; the wire on side (1 right, -1 left of the direction) at the
  // compensation d. The stretches are held to `contour` (the whole drawn contour: the chain, or
  // one it is part of), or to the chain when none is given; both must outlive this. Given a
  // clearance of that contour made for a reach of d or more (the caller's, shared with other
  // looks at the same contour; it must outlive this too), the stretches are held to it instead of
  // one made here.
  FittingStretch(const std::vector<Piece>& drawn, double d, int side, const std::vector<Piece>* contour = nullptr,
                 ContourClearance* clearance = nullptr);
  ~FittingStretch();
  FittingStretch(const FittingStretch&) = delete;
  FittingStretch& operator=(const FittingStretch&) = delete;

  // The drawn elements first to last (numbers past the chain's end go on round it from its start;
  // at least three elements) moved by d, each meeting the next, the first from the point (fromX,
  // fromY) of its offset and the last up to (toX, toY) of its: one piece per element in `out`.
  // False where an element is neither line nor arc or of no length, an arc's moved radius turns
  // it inside out, two of them turn by more than a square corner (an arc and its neighbour, or
  // two lines turning back on each other) or their moved ones do not meet,
  // the first or the last comes to nothing or runs backwards, one between them runs backwards
  // by more than a wire's path fit, or a point of the stretch comes nearer the contour than d less
  // half that fit.
  bool Walk(size_t first, size_t last, double fromX, double fromY, double toX, double toY,
            std::vector<FittedPiece>& out);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace passclear
