// Middle stage of the taper engine: the chain of taper nodes built from matched point pairs, the
// inclination of the wire at every node, and per pass the wire-compensated points of the lower
// and of the upper contour with the backward runs (loops) of compensation removed.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGeTaperNode.h"
#include "standalone/path/NcTaperContour.h"
#include "standalone/path/NcTrack4Axis.h"

typedef CTypedPtrList<CPtrList, CAcGeTaperNode*> CAcGeTaperNodeList;

// Side of compensation: kNcSideLeft is left of the direction of travel, any other non-zero value
// right.
constexpr int kNcSideLeft = 1;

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
  // Halts compensated paths that run backwards; 0 for an empty chain.
  int RemoveLowerLoops();
  int RemoveUpperLoops();
  // The contour points themselves as the compensated points.
  static void UseContourAsOffsets(CNcTaperChain& chain);
  // Deletes every node (for owners that keep their nodes in the chain).
  void DeleteNodes();

  CAcGeTaperNodeList m_nodes;
  CNcTrack4AxisNodeList m_trackNodes;
};

// Angle from `from` to `to`, counter-clockwise for side 1 and clockwise otherwise, in [0, 2 pi].
double CalcCornerAngle(int side, const CAcGeVector2d& from, const CAcGeVector2d& to);
// Crossing of the lines P1-P2 and Q1-Q2; false (out unchanged) when they are parallel.
bool IntersectLines(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q1, const CAcGePoint2d& q2,
                    CAcGePoint2d& out);
// As IntersectLines, true only when the crossing lies on Q1-Q2 (out is written in any case).
bool IntersectSegments(const CAcGePoint2d& p1, const CAcGePoint2d& p2, const CAcGePoint2d& q1,
                       const CAcGePoint2d& q2, CAcGePoint2d& out);
