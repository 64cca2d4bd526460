// The stretches of a taper pass's records that give way where one face goes over a mouth's
// rounding (MouthRounding.h), and the records with the other face following over them: the wire
// keeps the lean it has at the stretch's two feet, taken by the share of the way between them, so
// that it stands over the mouth as it stands beside it.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "common/path/MouthRounding.h"
#include "common/path/TaperWireClearance.h"

namespace passclear {

struct StretchPoint {
  double x = 0, y = 0;
};

// An arc of a stretch: the mouth's corner it goes round (its centre) and the index in the
// stretch's points of its first point (the first foot for the stretch's first arc; for each arc
// after it, the point after its start, which is where the arc before it ends).
struct StretchArc {
  double cx = 0, cy = 0;
  size_t first = 0;
};

// From share tb of the piece after record kb to share ta of the piece after record ka, and the
// face's new points over it (from the first foot to the second), with the arcs they lie on.
struct MouthStretch {
  size_t kb = 0, ka = 0;
  double tb = 0, ta = 0;
  std::vector<StretchPoint> points;
  std::vector<StretchArc> arcs;
};

// The pieces of one face (the upper or the lower) from record to record.
std::vector<Piece> FacePieces(const std::vector<WireNode>& recs, bool upper);

// The stretches of the records on the face that the rounding of its pieces (FacePieces) gave way
// to: each run of arcs is a mouth, and the pieces kept on either side of it hold its feet. With
// forwardOnly a stretch that runs back (over one before it, or within itself) is left out.
std::vector<MouthStretch> MouthStretches(const std::vector<WireNode>& recs, const std::vector<RoundedPiece>& rounded,
                                         bool upper, bool forwardOnly);

// The other face's corner that one of the face's corners (the centre of a mouth's arc) moved to:
// true with its point (ox, oy) and the other face's compensation there over the face's (ratio);
// false where the other face has no corner of its own there to go round.
using OtherCorner = std::function<bool(double cx, double cy, double& ox, double& oy, double& ratio)>;

// The records with those of each stretch replaced by its points at the face, the other face
// following them at the lean interpolated between the stretch's feet; a record within a nanometre
// of the last one at both faces is dropped. from, when given, gets for each record returned the
// index of the record it is, or -1 for a new one. Given corners, the other face over a stretch
// each of whose arcs' corners it has goes round its own corners instead: about each at the same
// angle as the face about the arc's, at its own compensation, and across the mouth from the
// circle about one corner to the next one's while the face stands where its arcs meet. The lean
// at the feet holds the other face's corners only where the records beside the mouth keep the
// wire's lean there, which they do not where the offsets of the feature's walls crossed and the
// records past the crossing took the far wall's lean. A stretch over which the other face would
// step back across the mouth (its corners nearer each other than its circles reach) follows the
// lean.
std::vector<WireNode> FollowStretches(const std::vector<WireNode>& recs, const std::vector<MouthStretch>& stretches,
                                      bool upper, std::vector<long>* from = nullptr,
                                      const OtherCorner* corners = nullptr);

}  // namespace passclear
