// The way down the middle of a slot exactly as wide as a taper pass's path, at the face where the
// slot is narrowest. The wire keeps its offset square to itself, so a face it leans across stands
// the offset over the cosine of the lean off the walls: further than the offset. Beside a slot as
// wide as twice the offset at that face, the two walls' offsets then cross, and the face, offset
// node by node, runs down one wall nearer the other than the offset. The wire goes down the
// slot's middle at that face instead, keeping the offset from both walls and the compensation
// from the floor. One rule for both programs' taper engines.
#pragma once
#include <cstddef>
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/TaperWireClearance.h"

namespace passclear {

// A record of a way laid out again: the record it was made from (whose other fields it takes) and
// its two points.
struct LaidRecord {
  size_t from = 0;
  WireNode at;
};

// The way of the records from `before` to `after` laid out at the face (upper or lower) in short
// steps, each point that stands nearer the face's contour (`face`) than the pass's offset moved
// straight away from the nearest point of the contour to that offset, the other face at the same
// share of the way between the records; steps along one line at both faces merged again. True,
// with the records between `before` and `after` in `way`, when a point was moved and that way
// keeps the offset from the whole contour (within a tenth of a micrometre).
bool PushedDownSlot(const std::vector<WireNode>& recs, size_t before, size_t after, bool upper,
                    const std::vector<Piece>& face, double offset, std::vector<LaidRecord>& way);

// The records of one pass with each stretch whose points at the face stand nearer the face's
// contour than the offset (by more than a tenth of a micrometre) taken down the slot's middle
// (PushedDownSlot, from the record before the stretch to the one after it). A stretch that way
// cannot mend stays as it is, for the check to find. True when one was mended.
bool PushStretchesDownSlots(std::vector<WireNode>& recs, bool upper, const std::vector<Piece>& face, double offset);

}  // namespace passclear
