// Contours of path entities as multi-lines (lines keep their end points, arcs and curves become
// chords), their cuts at sync points, and the pairing of two lists of pieces into taper nodes at
// equal fractions of length.
#pragma once
#include <vector>

#include "plugin/geometry/HelperMLine2d.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisNode.h"
#include "plugin/taper/TaperArcPairing.h"

typedef CList<CHelperMLine2d*, CHelperMLine2d*> CMLineList;

// Appends the path's contour as one multi-line, then cuts the list at the path's sync points
// (unless withSync is false). False for a contour without curves or with fewer than two points.
bool Trans_PathToMLine(CMLineList& list, CAcDbPath* path, bool withSync = true);
// Appends the points that follow the curve's start in its direction of travel; false when the
// curve gave nothing or is of a class that is not converted.
bool Trans_CurveToPts(AcDbCurve* curve, bool forward, CHelperMLine2d& line);
// Cuts the first multi-line of the list that holds pt; its tail follows it in the list.
void Split_MLineList(CMLineList& list, const AcGePoint3d& pt);
// The same as Split_MLineList at every point in turn, in about linear time when the list holds one
// multi-line and the points follow it in order: the remaining part is cut without copying it, and
// a grid of the pieces already cut tells whether one of them would take the point first (then the
// cuts go on one by one).
// With ownVertices the points are the contour's own vertices in its order of travel: each cuts the
// part that follows the last cut, never a piece already cut. A contour that runs back over itself
// (an offset whose walls passed each other) then keeps its pieces in order, where the first piece
// that holds a vertex would be one the contour left long before.
void Split_MLineListInOrder(CMLineList& list, const CArray<AcGePoint3d, const AcGePoint3d&>& pts,
                            bool ownVertices = false);
// Nodes of one pair of pieces: one per interior vertex of either piece (vertices within 0.00001
// of relative length share one), one at the common end, and the start node while nodes is empty.
// With params, every merged position (the final 1.0 included) is appended to it as well.
bool Calc_NodeByLength(CPath4AxisNodeList& nodes, CHelperMLine2d& upper, CHelperMLine2d& lower,
                       CList<double*, double*>* params = nullptr);
// Pairs the pieces of two lists in order; false when they hold different numbers of pieces.
// With params and counts, each pair's merged positions go to params and their number to counts.
// With the wire's side (1 left of the way, 2 right, 0 on the contour), two concentric arcs the
// wire goes round outside are paired by angle (PairTaperArcsByAngle), their fans added to fans.
bool Calc_PathNodeLists(CPath4AxisNodeList& nodes, CMLineList& upper, CMLineList& lower,
                        CList<double*, double*>* params = nullptr, CList<int*, int*>* counts = nullptr,
                        int wireSide = 0, std::vector<TaperFan>* fans = nullptr);
// Deletes every node of the list and leaves its entries in place, each set to null so that none
// points at a freed node.
void Delete_NodeList(CPath4AxisNodeList& nodes);
