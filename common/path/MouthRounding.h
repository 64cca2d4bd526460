// The mouth of a feature narrower than the wire's path (a slot or notch whose two corners stand
// less than twice the compensation apart): the wire cannot enter it, but it reaches down between
// the circles of the compensation about the mouth's two corners, to where they cross. A pass that
// goes across such a mouth on a straight line (where the offsets of the feature's walls passed each
// other and were cut out) is given the two arcs about the corners instead, so that nothing the
// wire could remove stays at the mouth. Both programs round their passes' mouths with it.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "common/path/PassClearance.h"

namespace passclear {

// A piece of a pass after its mouths are rounded: a piece of the pass as it was (`from` its index),
// possibly trimmed at one or both ends (`trimmed`, its ends then being those of `piece`), or an arc
// about a mouth's corner (`from` -1).
struct RoundedPiece {
  Piece piece;
  long from = -1;
  bool trimmed = false;
};

// The pass at compensation d beside the drawn contour (closed when it runs round), sideSign the
// wire's side of the contour (1 right, -1 left, in the contour's direction), with each mouth it
// goes across rounded. A closed pass (one that comes round to its start) whose rounded stretch
// runs over its start is made to start where the mouth's arcs cross. False, and `out` left empty,
// when no mouth is rounded. With intoFeature the stretch between the feet may also run down into
// the feature (a pass made node by node whose offsets of the feature's walls crossed and were not
// cut out): the first forward stretch from the foot before the mouth to the foot after it gives
// way to the arcs, however long and though it passes where they cross; a stretch over the pass's
// start is then left as it is.
bool RoundMouths(const std::vector<Piece>& contour, bool closed, const std::vector<Piece>& pass, double d, int sideSign,
                 std::vector<RoundedPiece>& out, bool intoFeature = false);

// The same for several passes beside one contour: its corners are found once, and a pass whose
// compensation leaves no mouth (Any) need not be looked at. The contour must outlive it. Given the
// largest compensation it will be asked about (reach), the pairs of corners near enough to make a
// mouth at it are also found once, for every pass.
class MouthFinder {
public:
  MouthFinder(const std::vector<Piece>& contour, bool closed, int sideSign, double reach = 0);
  ~MouthFinder();
  // The arcs it lays at a compensation up to `upTo` are held to the caller's clearance of the
  // same contour (made for a reach of upTo or more; it must outlive this) instead of one made
  // here.
  void UseClearance(ContourClearance& clearance, double upTo);
  MouthFinder(const MouthFinder&) = delete;
  MouthFinder& operator=(const MouthFinder&) = delete;
  // Whether the contour has a mouth narrower than the path of a wire at d: two corners the wire
  // goes round outside, nearer each other than 2d, with the feature behind them. Given the width
  // of the wire's path where that is narrower than 2d (a leaning wire that stands off a face by
  // more than its compensation, as long as it runs along one wall), corners that path fits
  // (WirePathFit.h) make no mouth.
  bool Any(double d, double path = 0) const;
  // The feet of the mouths Any finds at d (with the path as for Any): for each, the points where the
  // offsets of the contour arriving at its first corner and leaving its second end at d, as (x, y).
  std::vector<std::pair<double, double>> Feet(double d, double path = 0) const;
  // RoundMouths of the pass at d (with the path as for Any).
  bool Round(const std::vector<Piece>& pass, double d, std::vector<RoundedPiece>& out, bool intoFeature = false,
             double path = 0) const;
  // Whether the contour has a mouth whose corners stand nearer each other than their mitres at d
  // reach (two corners the wire goes round outside, facing each other across the feature): where
  // a pass turns such a corner square, the corner of the turn lies within the reach of the other
  // corner, and the way the wire turns there is the way it goes past the other.
  bool AnyFacingCorners(double d) const;
  // The pass at d with each such corner it turns square (from its foot on the offset arriving to
  // its foot on the one leaving, through a point off the circle about the corner) turned round
  // on the circle of the compensation about it instead, as the wire turns round a mouth's corners
  // down to where their circles cross when it cannot pass the mouth (Round), and round them both
  // when it passes between them. A closed pass whose turn runs over its start is made to start
  // where the arc starts. False, and `out` left empty, when no corner is turned round.
  bool RoundFacingCorners(const std::vector<Piece>& pass, double d, std::vector<RoundedPiece>& out) const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace passclear
