// The check of a taper cut's wire between its faces, worked out on its own: the part's contour at
// a height between the faces is the drawn one with the part grown by the lean (shrunk where the
// lean is negative) by a polygon buffer of the finely sampled contour; the wire at that height is
// the straight segment between its lower and upper points, cut there. A feature of the part that
// the wire cannot enter at one face is gone across at every face: the edge the wire can reach at
// a face is the one at the face where the part is widest, moved back by the difference of the
// lean, as far as the wire can be at that face. Closed contours.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"

namespace kes::reach {

// A node of a taper pass: the wire's point on the lower face and on the upper one.
struct WirePair {
  Pt lower, upper;
};
// Runs of nodes joined by lines: the passes without their leads.
using TaperPath = std::vector<std::vector<WirePair>>;

struct Taper {
  Contour contour;  // closed
  Side side = Side::Right;
  double comp = 0;
  double drawn = 0;   // the level the contour is drawn at: the share of the height from the lower face (0) to the upper (1)
  double growth = 0;  // how far the part's walls move towards the wire's side from the lower face to the upper
  bool sharp = true;  // the part's corners stay sharp between the faces (its walls planes), else they round
};

// The part's contour at the height share s, in the drawn contour's direction, as lines; empty
// where nothing is left of the part's side. whole is cleared where it falls apart (the largest
// piece is given).
Contour ContourAt(const Taper& t, double s, bool* whole = nullptr);

// The wire at the height share s.
Path PathAt(const TaperPath& path, double s);

// Empty when at every sixteenth of the height the wire keeps comp - tol from the part's contour
// there, else the height and the place.
std::string CheckTaperClearance(const Taper& t, const TaperPath& path, double tol = kTolerance);

// The reach of the cut at the face where the part is widest (its entry the point of that face's
// contour nearest `entry`).
Reach TaperReach(const Taper& t, Pt entry);

// Empty when the wire leaves nothing at either face that it could reach there (the reach of the
// cut, TaperReach, at the compensation of t, moved back to the other face by the difference of the
// lean and kept within that face's own wall shrunk by the compensation): every point of that
// face's edge within the compensation and tol of the wire. Else the face and the first point left.
// A point within apartComp and tol of `apart` at a face is that pass's to take (CheckSwept).
std::string CheckTaperSwept(const Taper& t, const Reach& reach, const TaperPath& path, double tol = kTolerance,
                            const TaperPath& apart = {}, double apartComp = 0);

// The same check at the height share s between the faces: the reach of the cut moved back to
// that height by the difference of the lean and kept within that height's own wall shrunk by the
// compensation. Empty, or the height and the first point left.
std::string CheckTaperSweptAt(const Taper& t, const Reach& reach, const TaperPath& path, double s,
                              double tol = kTolerance, const TaperPath& apart = {}, double apartComp = 0);

// Material the wire leaves between the faces that a straight wire could take: at each height share
// given, a point of the part's wall there that the edge of that height (as CheckTaperSweptAt takes
// it) comes within the compensation of, farther than the compensation and tol from the wire, and
// which a straight wire spanning the whole height, through the point at the compensation off that
// wall, passes while keeping the compensation from the part at every height. Where the walls meet
// along a curve that bows away from the wire (inside a corner between a plane and a cone holding
// the wire), no straight wire reaches the corner between the faces, and nothing there is asked.
// The most left, where and at which share; left 0 when nothing is.
struct LeftBetween {
  double left = 0;
  Pt at;
  double share = 0;
};
LeftBetween LeftBetweenFaces(const Taper& t, const Reach& reach, const TaperPath& path, const std::vector<double>& shares,
                             double tol = kTolerance);

// The answer of a run held to the oracle's: a refusal where the cut can be made, a cut where it
// cannot, a wire that comes too near the part at some height, or material left at a face that
// the wire could remove there without entering a feature it cannot enter at the other face.
// Empty when the run is right.
std::string JudgeTaper(const Taper& t, Pt entry, bool refused, const TaperPath& path, double tol = kTolerance);

// What the wire meets at a height share, given by the caller where the part's contour there is no
// constant lean of the drawn one (a taper that changes along the contour, an open contour): the
// part's contour, the contour whose reachable edge the wire must sweep (the part's, with the
// features a straight wire spanning the whole height cannot enter filled in), and the entry.
struct TaperSection {
  Contour drawn;
  Contour reachable;
  Pt entry;
};

// Empty when at every share in `shares` the wire of the passes (together cutting the whole
// contour) keeps comp - tol from the section's part, leaves nothing of its reachable edge and
// strays no further from it than the compensation allows; else what failed where.
std::string JudgeSections(const TaperPath& path, const std::function<TaperSection(double)>& at, Side side,
                          double comp, const std::vector<double>& shares, double tol = kTolerance);

// The shares 0, 1/n, ..., 1.
std::vector<double> Shares(int n);

}  // namespace kes::reach
