// Features whose walls have passed each other at one face of a taper cut. A slot that narrows from
// one face to the other by more than its width is closed at the face where the part is largest:
// the contour there, each wall moved by the lean on its own, runs down one wall and back up the
// other past it, over its own way in. A pass offset from such a face node by node runs down into
// the closed feature and back, across its own way in and out. The part is whole there: the pass
// goes on from where it crosses its own way, and the other face follows the wire over the records
// the loop held.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "common/path/PassClearance.h"
#include "common/path/TaperWireClearance.h"

namespace passclear {

struct CrossPoint {
  double x = 0, y = 0;
};

// The points where the contour (closed when it runs round) runs over its own way: two of its
// pieces that are no neighbours meet there, and the contour between them (either way round, when
// closed) has a length. Pieces that meet only across pieces of no length are neighbours.
std::vector<CrossPoint> ContourCrossings(const std::vector<Piece>& contour, bool closed);

// The records with each loop of the face (upper or lower) that holds one of the crossings cut out:
// the face goes on from where the loop leaves its own way to where it comes back over it, and the
// other face, following the wire, keeps its points on the pieces crossed, the one before the loop
// and the one after it. True when a loop was cut. cuts, when given, gets for each loop cut the
// indices of the records returned that stand where it was cut: the one on the piece before the
// loop and the one on the piece after it.
bool CutCrossedLoops(std::vector<WireNode>& recs, bool upper, const std::vector<CrossPoint>& crossings,
                     std::vector<std::pair<size_t, size_t>>* cuts = nullptr);

}  // namespace passclear
