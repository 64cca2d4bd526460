// Node chains of the variable taper: every vertex of the lower contour gets a node whose upper
// point lies h·|tan a| to the side (right for a positive angle), mitred at corners, the angle
// interpolated by length between the sync points, with special nodes at sync points, at the ends
// and where a closed contour closes.
#pragma once
#include "plugin/geometry/HelperMLine2d.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisNode.h"

// The nodes of contour m (cut at the path's sync points as it goes) appended to nodes; false when
// a piece has fewer than two points at a sync point.
bool Calc_NodeVariableTaper(CPath4AxisNodeList& nodes, CHelperMLine2d& m, const CAcDbPath& path, double h);
// One angle (degrees, limited to +-45) for the whole contour m: a node at every vertex, h·|tan a|
// to the angle's side, mitred at corners; a negative h exchanges upper and lower point. A closed
// contour gets its mitred closing node at both ends of the list. False for fewer than two points.
bool Calc_NodeConstTaper(CPath4AxisNodeList& nodes, const CHelperMLine2d& m, double angle, double h);
// Upper point of vertex p (predecessor a, successor c) for angle (degrees) and height h.
AcGePoint2d TaperMitre(const AcGePoint2d& a, const AcGePoint2d& p, const AcGePoint2d& c, double angle, double h);
