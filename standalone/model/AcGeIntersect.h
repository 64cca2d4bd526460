// Intersections of the planar curves, by class pair, and the plain routines on coordinates.
#pragma once
#include "standalone/model/AcGeCurve2d.h"

class CAcGeLine2d;
class CAcGeArc2d;
class CAcGeParamCommon;

// The dispatch behind CAcGeCurve2d::IntersectWith; pairs other than lines, arcs, circles and
// parametric curves append nothing.
void AcGeIntersectCurves(CAcGeCurve2d& a, CAcGeCurve2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);

void Intersect_LineWithLine(CAcGeLine2d& a, CAcGeLine2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
void Intersect_LineWithArc(CAcGeLine2d& line, CAcGeArc2d& arc, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
void Intersect_ArcWithArc(CAcGeArc2d& a, CAcGeArc2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
void Intersect_LineWithParam(CAcGeLine2d& line, CAcGeCurve2d& k, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
// Crossings of the segment s-e with the chords of K over [t0, t1], refined chord by chord;
// 0 when a chord is parallel to the segment (the rest of the range is skipped).
int Intersect_ChordRefine(const CAcGePoint2d& s, const CAcGePoint2d& e, CAcGeCurve2d& k, double t0, double t1,
                          CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
void Intersect_ArcWithParam(CAcGeArc2d& arc, CAcGeCurve2d& k, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);
void Intersect_ParamWithParam(CAcGeCurve2d& a, CAcGeCurve2d& b, CAcGePoint2dArray& pts, const CAcGeTolerance& tol);

// Plain routines; each returns the number of points.
int Intersect_SegmentSegment(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                             double y4, double& x, double& y);
int Intersect_LineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y);
int Intersect_LineCircle(double cx, double cy, double r, double x1, double y1, double x2, double y2, double xs[2],
                         double ys[2]);
int Intersect_CircleCircle(double x1, double y1, double r1, double x2, double y2, double r2, double xs[2],
                           double ys[2]);
int Intersect_CircleCircleRadical(double x1, double y1, double r1, double x2, double y2, double r2, double xs[2],
                                  double ys[2]);
