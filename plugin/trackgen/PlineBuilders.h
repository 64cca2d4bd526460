// Appending host curves to a host polyline as vertices with bulges, so that a chain of curves
// becomes one polyline. Each function appends after the last vertex (widths -1) and never the
// piece's first point: the polyline must already end where the piece starts.
#pragma once
#include "platform/cad/cad.h"

bool AppendLineToPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward);
bool AppendArcToPline(AcDbPolyline* pline, AcDbCurve* arc, bool forward);
bool AppendPlineToPline(AcDbPolyline* pline, AcDbPolyline* other, bool forward);
// Recursive arc fitting of the curve between parameters a and b. The halving stops at
// kArcFitMaxDepth, where a piece still unfitted is appended as a straight segment.
int Trans_CurveToArcPline(AcDbPolyline* pline, AcDbCurve* curve, double a, double b);
int Trans_CurveToArcPline2(AcDbPolyline* pline, AcDbCurve* curve, double a, double b);
bool AppendCurveHalvesToArcPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward);
int AppendCurveQuartersToArcPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward);
int AppendCurveToArcPline(AcDbPolyline* pline, AcDbCurve* curve, bool forward);

constexpr int kArcFitMaxDepth = 16;
