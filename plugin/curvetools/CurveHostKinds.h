// Internal to the curve toolbox: host curve kinds that not every build of the host interface
// offers yet, and chain checks shared by its sources.
#pragma once
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/geometry/GeEntList.h"

#if __has_include("platform/cad/AcDbEllipse.h")
#include "platform/cad/AcDbEllipse.h"
#define KES_CURVETOOLS_HAVE_ELLIPSE 1
#endif

// An ellipse or elliptical arc of the host.
inline bool KesIsEllipse(const AcDbCurve* c) {
#ifdef KES_CURVETOOLS_HAVE_ELLIPSE
  return c != nullptr && c->isKindOf(AcDbEllipse::desc());
#else
  (void)c;
  return false;
#endif
}

// True when the chain is not empty and every element is a line or an arc, so that it converts
// back into host curves without losing any element.
bool ChainHasOnlyLinesAndArcs(const CGeEnt2dList& list);

// The flags of a flag list or array as plain values.
std::vector<bool> FlagsOf(const CList<bool*, bool*>& dirs);
std::vector<bool> FlagsOf(const CArray<bool, bool>& dirs);

// Converts the curves with their flags, each into its elements; false when the counts differ,
// when some curve gives no element, or when the chain holds anything but lines and arcs.
bool ConvertCurvesWhole(CGeEnt2dList& out, const CList<AcDbCurve*, AcDbCurve*>& curves,
                        const std::vector<bool>& flags);
