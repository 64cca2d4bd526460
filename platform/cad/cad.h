// The host CAD program's programming interface, as the plug-in sees it.
//
// Conventions of this stand-in:
// - Tolerance: AcGeContext::gTol, 1e-10 for points and 1e-12 for vectors (AcGeTol.h). Curve
//   queries that take a point accept it within 1e-6 of the curve (kKesOnCurveTol).
// - Curve parameters: a line's is the distance from its start; an arc's and a circle's the angle
//   in their own plane (arbitrary-axis rule of the normal); a polyline's the vertex index plus
//   the fraction of the segment; an ellipse's the angle parameter; a spline's the knot value.
// - Offsets: a positive distance moves a curve to the right of its direction of travel seen
//   along its normal (a counter-clockwise arc grows).
// - Open/close: objects in a database must be open for the access they use; a failed assertion
//   is counted (kesAssertFailures) and reported on stderr instead of stopping the process, and
//   setters then answer eNotOpenForWrite.
// - Fatal stops (acrx_abort) are recorded and return, so the caller can refuse to load.
#pragma once
#include "platform/cad/AcGe.h"
#include "platform/cad/AcadStatus.h"
#include "platform/cad/AcDbEnums.h"
#include "platform/cad/AcRx.h"
#include "platform/cad/ResBuf.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/AcCmColor.h"
#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/AcDbFiler.h"
#include "platform/cad/AcDbObject.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcDbCurve.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbPolyline.h"
#include "platform/cad/AcDbEllipse.h"
#include "platform/cad/AcDbSpline.h"
#include "platform/cad/AcDbTextPoint.h"
#include "platform/cad/AcDbBlockReference.h"
#include "platform/cad/ed/ed.h"
