// Curve-to-polyline approximation: host curves (ellipses and any parametric curve), splines and
// circle involutes become chains of lines and arcs, as host polylines with bulges or as planar
// elements. Every fit halves the parameter interval until an arc fitted from the two end normals
// matches both ends (and the curve keeps to it); a depth limit ends the halving with a straight
// segment.
#pragma once
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/geometry/GeEntList.h"

// Deepest halving of one interval; an interval still unfitted there becomes a straight segment (in
// the fit of host curves and splines: once the curve keeps to it within the fit's tolerance, or
// at kCurveFitLastDepth whatever it does).
constexpr int kCurveFitMaxDepth = 16;
constexpr int kCurveFitLastDepth = 40;

// A new polyline (owned by the caller, outside any database) approximating the curve, or null.
AcDbPolyline* Trans_CurveToPline(AcDbCurve* curve);
// Appends vertices approximating the curve from t0 to t1; the polyline's last vertex is the curve
// point at t0.
void Fit_CurveToArcs(AcDbPolyline* pline, AcDbCurve* curve, double t0, double t1);
// A new polyline approximating the spline piece by piece between its knots, or null.
AcDbPolyline* Trans_SplineToPline(AcDbSpline* spline);
// Appends the fit of one spline piece in ten steps.
void Trans_SplinePieceToPline(AcDbPolyline* pline, AcDbCurve* piece);
// The parameters of the spline's corners inside its range, in order, one a corner: knots repeated
// as often as the degree or more, and the knot where a control point given degree or more times
// in a row meets the curve.
std::vector<double> SplineCorners(int degree, const AcGePoint3dArray& ctrl, const AcGeDoubleArray& knots);
// Removes every knot within 0.005 of the knot before it (the earliest of a run survives).
void ThinSplineKnots(AcGeDoubleArray& knots);

// The involute of the circle of radius r about the origin from t0 to t1, rotated by angle.
bool Involute_ToPline(double r, double t0, double t1, double angle, AcDbPolyline* pline);
bool Involute_ToEntList(double r, double t0, double t1, double angle, CGeEnt2dList* list);
