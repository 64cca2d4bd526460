// The older pairing of two circles of a taper: the arcs of both circles give their angles, merged
// into one sorted list, and each angle a point on either circle as a pair of sync points.
#pragma once
#include "plugin/geometry/GeEntList.h"
#include "platform/cad/cad.h"

// Inserts angle into the sorted list (descending or ascending): before the head or after the
// tail when it lies more than 0.001 beyond it, between its two neighbours otherwise; an angle
// within 0.001 of a listed one is left out.
void Insert_SortedAngle(CList<double, double>& angles, double angle, bool descending);

// Appends to the two sync arrays one point on the upper and one on the lower circle for every
// angle of either circle's arcs (the last arc's excepted); flag 1 takes an arc's start angle,
// counting down, 0 its end angle, counting up. When the circles' last angles differ by neither 0
// nor a half turn the user is asked whether to go on; false unless the answer is yes.
bool Match_TwoCircles(CGeEnt2dList& top, CGeEnt2dList& btm, int topFlag, int btmFlag,
                      CArray<AcGePoint3d, const AcGePoint3d&>& syncTop,
                      CArray<AcGePoint3d, const AcGePoint3d&>& syncBtm);
