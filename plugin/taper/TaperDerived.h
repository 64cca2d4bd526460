// The derived contour of the taper-angle kind: the given contour offset sideways by
// h·|tan a|, arcs that join two lines tangentially kept at their radius in fixed-radius mode, and
// the corners of the offset elements trimmed (or bridged by a straight gap segment).
#pragma once
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath.h"

struct CTaperOffsetSettings {
  double m_doh = 0.0;          // workpiece height; a negative height offsets to the other side
  double m_doAngle = 0.0;      // taper angle, degrees
  int m_nAngleOrRadius = 0;    // non-zero: tangent arcs between two lines keep their radius
  bool m_bIsClosed = false;    // the corner between the last and the first element is trimmed too
};

// Offset distance of the derived contour: |tan a|·h with a limited to ±45 degrees.
double TaperOffsetDistance(double angleDeg, double h);
// Offset copies of the elements of `in` appended to `out`.
void Calc_OffsetEntList(CGeEnt2dList& in, CGeEnt2dList& out, const CTaperOffsetSettings& s);
// Trims every corner between neighbours (and last-first for a closed contour).
void Trim_Corners(CGeEnt2dList& list, bool closed);
// Appends every element to the work path as a polyline of its own, travelled forwards.
void Trans_EntListToPath(CGeEnt2dList& list, CAcDbPath& work);
// Fills `work` with the picked path's contour offset for the taper (one polyline per element).
void Calc_TaperOffsetPath(CAcDbPath* picked, CAcDbPath& work, const CTaperOffsetSettings& s);
