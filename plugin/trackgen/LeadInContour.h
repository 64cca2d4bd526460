// The drawn contour a lead-in is tested against: its pieces in the path's direction, whether it
// runs round and the wire's side. Commands that build their passes from a path picked earlier (the
// taper paths' lower face) keep it from the pick and test their own lead-in against it.
#pragma once
#include <vector>

#include "common/path/PassClearance.h"
#include "platform/cad/cad.h"
#include "plugin/geometry/GeEntList.h"

struct LeadInContour {
  std::vector<passclear::Piece> pieces;
  bool closed = false;
  int side = 0;  // 1 right, -1 left of the contour's direction, 0 none (no compensation)
};

// Whether the straight lead-in from the threading point to the pass's first point crosses the
// contour (see common/path/LeadInCrossing.h), with the place; false without a side or pieces.
bool Find_LeadInCrossing(const LeadInContour& contour, const AcGePoint2d& threading, const AcGePoint2d& passStart,
                         double& x, double& y);

// The contour of a picked chain of elements in its direction, the wire on the given side.
void KeepLeadInContour(CGeEnt2dList& chain, bool closed, int side, LeadInContour& out);

// The side of a closed contour its inside lies on, in its direction (1 right, -1 left), 0 for
// none (open, or no area).
int InsideSide(const LeadInContour& contour);
