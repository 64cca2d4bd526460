// Where the wire starts for an entry that lies inside a feature its path goes across (a slot
// narrower than the wire's path, entered on its floor or a wall, straight or bent round corners):
// the wire cannot be beside the entry, and reaches its path up the feature, over the feature's
// mouth. Both programs start the pass there and run the lead-in to it, so that a lead-in is
// never aimed at a point of the path behind a wall of the feature.
#pragma once
#include <cstddef>
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// The mouth of the feature holding the entry, the start of the contour's first piece: the
// contour runs from the entry to f, where the wire's path first comes within reach of it, round
// to g, where it last does, and back to the entry; the chord from g to f closes the feature.
struct EntryMouth {
  size_t fi = 0, gi = 0;  // the pieces holding f and g
  double ft = 0, gt = 0;  // and their shares there
  double fx = 0, fy = 0, gx = 0, gy = 0;
};

// f and g found along the contour from the entry either way (a point within a quarter of d of
// its piece's far end is that end: the corner of the mouth the wire turns round), and the chord
// between them clear of the contour (a micrometre at each end left aside). False when the wire's
// path reaches no piece before the entry's own or the chord meets the contour.
bool FindEntryMouth(const std::vector<Piece>& contour, const std::vector<Piece>& wire, double d, double reach,
                    EntryMouth& m);

// Whether the straight way from a to b meets a piece of the contour, `skip` at each of its ends
// left aside (a way shorter than twice that meets none).
bool WayMeetsPieces(const std::vector<Piece>& contour, double ax, double ay, double bx, double by, double skip);

// The point of the wire's path where the wire starts for the entry of a closed contour (the start
// of its first piece): the path's point nearest the entry, where the straight way there meets no
// piece of the contour; else, the entry lying in a feature whose mouth the path goes across, the
// path's point nearest the middle of that mouth, which the wire reaches up the feature. False
// without a path; (sx, sy) then the entry.
bool WireStartForEntry(const std::vector<Piece>& contour, const std::vector<Piece>& wire, double d, double reach,
                       double& sx, double& sy);

}  // namespace passclear
