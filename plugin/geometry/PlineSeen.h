// A lightweight polyline as the host shows it, seen from above (the drawing's plane, x and y).
// The host keeps a polyline's vertices in its own plane: one drawn about (0,0,-1), as CAD
// programs write a mirrored polyline, holds them mirrored (x negated) and its bulges turn the
// other way seen from above. Every reader of a polyline's vertices and bulges goes through here.
#pragma once
#include "platform/cad/cad.h"

namespace kesgeo {
// Vertex i in world x and y.
AcGePoint2d PlineVertex(const AcDbPolyline& pl, unsigned int i);
// The bulge of the segment from vertex i, positive counter-clockwise seen from above.
double PlineBulge(const AcDbPolyline& pl, unsigned int i);
// Segment i (the closing one for the last vertex of a closed polyline) seen from above.
void PlineSegment(const AcDbPolyline& pl, unsigned int i, AcGePoint2d& from, AcGePoint2d& to, double& bulge);
// A point of the drawing's plane as a vertex of the polyline's own plane (the inverse of PlineVertex).
AcGePoint2d PlineOwnPoint(const AcDbPolyline& pl, const AcGePoint2d& seen);
}  // namespace kesgeo
