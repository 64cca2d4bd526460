// Plain planar computations on coordinates, shared with the taper path builders.
#pragma once

// Crossing of the infinite line through (x1, y1), (x2, y2) with the one through (x3, y3), (x4, y4):
// point = (x3, y3) + t·(x4 − x3, y4 − y3). False, nothing written, for parallel lines and when
// (x3, y3) lies on the first line.
bool Intersection_LineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, double& x, double& y, double& t);
// True when b turns counter-clockwise from a (cross product strictly positive).
bool IsCrossPositive(double ax, double ay, double bx, double by);
// Squared distance from (px, py) to the infinite line through the two points; onSegment tells
// whether the foot lies on the segment. A segment with squared length below 0.001 gives 0, false.
double DistSq_PtToLine(double x1, double y1, double x2, double y2, double px, double py, bool& onSegment);
