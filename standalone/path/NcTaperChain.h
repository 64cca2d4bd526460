// Middle and last stage of the taper engine: the chain of taper nodes built from matched point
// pairs, the inclination of the wire at every node, per pass the wire-compensated points of the
// lower and of the upper contour with the backward runs (loops) of compensation removed, and the
// track node records made from them, cut at the trim lines of both ends and handed to a pass.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGeTaperNode.h"
#include "standalone/path/NcTaperContour.h"
#include "standalone/path/NcTrack4Axis.h"

typedef CTypedPtrList<CPtrList, CAcGeTaperNode*> CAcGeTaperNodeList;

// Side of compensation: kNcSideLeft is left of the direction of travel, any other non-zero value
// right.
constexpr int kNcSideLeft = 1;

namespace passclear {
struct OpenChain;
}

class CNcTaperChain {
public:
  CNcTaperChain();
  // Removes the list entries only: the nodes belong to the command that made them.
  ~CNcTaperChain();
  CNcTaperChain(const CNcTaperChain&) = delete;
  CNcTaperChain& operator=(const CNcTaperChain&) = delete;

  // Appends a copy of every node of other.
  void AppendCopies(const CNcTaperChain& other);
  // One new node per pair, with its upper and lower point.
  void AddNodesFromPairs(const CNcTaperNodeList& pairs);
  // Directions, side normals, inclinations and compensation factors for workpiece height H.
  // 0 for an empty chain or a wire too flat across a segment.
  int CalcNodeGeometry(double height, int side);
  // Compensated points of one surface at offset d; 0 when a node has no side normal at all.
  int CalcLowerOffsets(int side, double offset);
  int CalcUpperOffsets(int side, double offset);
  // Segments of the surface that a constant taper derived (the upper one, or the lower one for
  // upper = false) which run against the contour's segment, or which it shortened below
  // `shortest`, collapse onto their end of the steeper wire: the derived face then never runs
  // backwards, and compensation meets no hairpin corner there. A run of such segments that
  // stands out beyond the segments on either side of it (the swallowtail of a notch that closes)
  // collapses instead onto where those segments' lines meet, so that the face runs on over the
  // notch; a segment only shortened between walls that turn back on each other (a slot's floor)
  // stays. An open chain's first or last segment that runs backwards keeps its direction instead,
  // its free end moved back onto it just short of the corner. A corner pushed past the chords of a curve it runs onto moves to where its segment
  // meets the chord it crosses. Where the curve bends round the part (the part on the other side
  // of the wire, wireSide as for compensation, 0 unknown) the wire twists round the curve between
  // the faces: where it goes round the corner outside, the corner stands off the curve a little,
  // less at the compensation comp (the smallest of the passes'); where it goes inside the corner,
  // the corner's nodes (with those under the wire's corner at the compensation `shortest`, the
  // largest of the passes') stand back from the crossing along the segment, so that their wires
  // lean past it and keep off the curve all the way up, both faces keeping their contours. A
  // closed chain stays closed. Returns the number of segments merged.
  int MergeReversedSegments(bool upper, double shortest, int wireSide = 0, double comp = 0.0);
  // Halts compensated paths that run backwards; 0 for an empty chain.
  int RemoveLowerLoops();
  int RemoveUpperLoops();
  // The contour points themselves as the compensated points.
  static void UseContourAsOffsets(CNcTaperChain& chain);
  // Deletes every node (for owners that keep their nodes in the chain).
  void DeleteNodes();

  // One track record per node (upper and lower point 1), and a second one after a node cut in two
  // on either surface; nothing for fewer than 2 nodes.
  void BuildTrackNodes();
  // For each of the `count` passes made of this chain's nodes (each at its offset; their track
  // records): a straight wire enters a feature of the closed contour only where it fits at every
  // height, and the part's features are narrowest at the face where the part is largest (the
  // wire goes round it outside). That face's records are bridged: where it crosses itself (a
  // derived face whose slot's walls crossed, or a face whose walls' offsets in a narrow slot
  // cross) the loop past the crossing is cut, its records taking the crossing as that face's
  // point; where it runs into a feature narrower than the wire's path there (its mouth's corners
  // nearer each other than twice the face's compensation, the offset over the lean of the wire
  // across the segments) it goes across the mouth over the circles of its compensation about the
  // corners instead, down to where they cross; where it stands still over records (its corners
  // merged over a feature that closed there) while the other face turns off into the part, the
  // other face goes straight over them. The other face follows over the same records, the wire
  // keeping its lean; over a mouth it has too, narrower than the wire's path there as well, it goes
  // straight across from the mouth's foot before to the one after. A pass entered inside such a feature, threaded (threads: the lower and
  // the upper threading point, when given) outside the part at every height, is bridged as a ring
  // and starts over the mouth where it comes nearest the entry. With a step left standing (boss:
  // the chain that ends the contour, its first node a copy of this chain's last) the contour runs
  // on through the boss's nodes, and each of the boss's passes (bossPasses, at the same offsets)
  // is bridged as well. The faces' contours and corners are looked at once for all passes. The
  // number of mouths bridged and loops cut.
  int BridgeNarrowMouths(int side, CNcTaperChain* passes, const double* offsets, int count,
                         const CAcGePoint2d* threads = nullptr, const CNcTaperChain* boss = nullptr,
                         CNcTaperChain* bossPasses = nullptr) const;
  // The records of a pass on the contour itself (no compensation) beside this chain, the wire on
  // side sideSign of it (1 right, -1 left): a feature closed at the face where the part is
  // largest (its walls passed each other there) is gone across at that face where the face
  // crosses itself, and the other face follows straight over it. Only where the wire goes round
  // the contour outside. With a step left standing (boss: the chain that ends the contour, its
  // first node a copy of this chain's last) the contour runs on through the boss's nodes. The
  // number of loops cut and runs followed.
  int CrossClosedFeatures(int sideSign, CNcTaperChain& pass, const CNcTaperChain* boss = nullptr) const;
  // Cut the start or the end of the records' lower or upper points at the line through q along v.
  // 0 (nothing changed) when |v| < 0.1, there is no record, or no segment of the records could
  // place the cut; else 1.
  int TrimStartLower(const CAcGePoint2d& q, const CAcGeVector2d& v);
  int TrimStartUpper(const CAcGePoint2d& q, const CAcGeVector2d& v);
  int TrimEndLower(const CAcGePoint2d& q, const CAcGeVector2d& v);
  int TrimEndUpper(const CAcGePoint2d& q, const CAcGeVector2d& v);
  // The records' lower (or upper) points fitted to the ends of the open chain at that face, as
  // every open pass is (passclear::FitOpenEnds): an end left short of the chain's end where the
  // offsets there were trimmed to nothing runs on to where the wire touches it, and an end where
  // the wire cannot be (the chain's other end come back near it) is cut back, the records beyond
  // the cut moved onto it at that face. A record added at an end repeats the other face's point.
  void FitOpenEnds(bool upper, const passclear::OpenChain& chain);
  // The records at each end of an open chain's pass, both faces fitted, made so that the wire
  // between the faces keeps its distance from the chain's end as that end moves from the lower
  // face's chain to the upper's. Where the faces' ends touch the chain's end from different sides
  // (the chain's end line too short for its offset at one face, not at the other), the straight
  // wire between them comes nearer the end than either: the upper face's end then starts from the
  // lower face's side and turns round its chain's end to its own, and the lower face's points go
  // on along it as far as each wire needs to keep its distance. Where the upper face cannot start
  // from the lower face's side (its chain's next wall too near there: the chain's end line,
  // shortened by the lean inside a corner the wire goes round inside, turned round), the lower
  // face's end starts from the upper face's side and turns round its own chain's end instead, the
  // upper face's points going on along it. An end where neither can is left as it is.
  void FitOpenEndWire(const passclear::OpenChain& lower, const passclear::OpenChain& upper);
  // The records' lower (or upper) points near the start (or end) of the pass go round tip at r
  // where the face comes nearer it: from the circle about the tip in the direction of the face's
  // end, round it by lines touching the circle, to where the face's last piece that came too near
  // leaves the circle. The other face's points over the same stretch are shared out along it.
  void GoRoundEndPoint(bool upper, bool atStart, const CAcGePoint2d& tip, double r);
  // One step of a trim on the segment from p2 (inner) to p1 (outer): 1 with the trim position in
  // out, 0 to go on inward (out then holds the crossing, or is unchanged for a short segment).
  static int FindTrimPoint(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q,
                           const CAcGeVector2d& v, CAcGePoint2d& out);
  // A new pass holding every record, in order or reversed (keepOrder 0); null for fewer than 2
  // records. The chain holds no record afterwards.
  CNcTrack4Axis* MakeTrack4Axis(int keepOrder);
  // Appends every record to the pass; nothing for a null pass or fewer than 2 records.
  void MoveTrackNodesTo(CNcTrack4Axis* pTrack);

  CAcGeTaperNodeList m_nodes;
  CNcTrack4AxisNodeList m_trackNodes;  // records not yet handed to a pass; deleted with the chain
};

// Angle from `from` to `to`, counter-clockwise for side 1 and clockwise otherwise, in [0, 2 pi].
double CalcCornerAngle(int side, const CAcGeVector2d& from, const CAcGeVector2d& to);
// Crossing of the lines P1-P2 and Q1-Q2; false (out unchanged) when they are parallel.
bool IntersectLines(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q1, const CAcGePoint2d& q2,
                    CAcGePoint2d& out);
// Crossing of the line A1-A2 with the line B1-B2 and its parameter s along B1-B2 (out = B1 + s
// (B2 - B1)); false (outs unchanged) when the lines are parallel.
bool IntersectLinesParam(const CAcGePoint2d& a1, const CAcGePoint2d& a2, const CAcGePoint2d& b1,
                         const CAcGePoint2d& b2, CAcGePoint2d& out, double& s);
// As IntersectLines, true only when the crossing lies on Q1-Q2 (out is written in any case).
bool IntersectSegments(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q1,
                       const CAcGePoint2d& q2, CAcGePoint2d& out);
