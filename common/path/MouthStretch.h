// The stretches of a taper pass's records that give way where one face goes over a mouth's
// rounding (MouthRounding.h), and the records with the other face following over them: the wire
// keeps the lean it has at the stretch's two feet, taken by the share of the way between them, so
// that it stands over the mouth as it stands beside it.
#pragma once
#include <cstddef>
#include <vector>

#include "common/path/MouthRounding.h"
#include "common/path/TaperWireClearance.h"

namespace passclear {

struct StretchPoint {
  double x = 0, y = 0;
};

// From share tb of the piece after record kb to share ta of the piece after record ka, and the
// face's new points over it (from the first foot to the second).
struct MouthStretch {
  size_t kb = 0, ka = 0;
  double tb = 0, ta = 0;
  std::vector<StretchPoint> points;
};

// The pieces of one face (the upper or the lower) from record to record.
std::vector<Piece> FacePieces(const std::vector<WireNode>& recs, bool upper);

// The stretches of the records on the face that the rounding of its pieces (FacePieces) gave way
// to: each run of arcs is a mouth, and the pieces kept on either side of it hold its feet. With
// forwardOnly a stretch that runs back (over one before it, or within itself) is left out.
std::vector<MouthStretch> MouthStretches(const std::vector<WireNode>& recs, const std::vector<RoundedPiece>& rounded,
                                         bool upper, bool forwardOnly);

// The records with those of each stretch replaced by its points at the face, the other face
// following them at the lean interpolated between the stretch's feet; a record within a nanometre
// of the last one at both faces is dropped. from, when given, gets for each record returned the
// index of the record it is, or -1 for a new one.
std::vector<WireNode> FollowStretches(const std::vector<WireNode>& recs, const std::vector<MouthStretch>& stretches,
                                      bool upper, std::vector<long>* from = nullptr);

}  // namespace passclear
