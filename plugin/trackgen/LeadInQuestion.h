// The question the path commands ask before they add a path whose lead-in crosses the drawn
// contour (its threading point lies in the part or the way runs through it): the place is named on
// the command line and a Yes/No box asks whether to make the path anyway, No the default.
#pragma once
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/trackgen/LeadInContour.h"

class CAcDbPath;

// True when the path may be added: its lead-in does not cross the contour, or the user answers Yes.
bool ConfirmLeadIn(CAcDbPath& path);

// The same for a lead-in from the threading point to the pass's first point against a contour kept
// from a path picked earlier.
bool ConfirmLeadIn(const LeadInContour& contour, const AcGePoint2d& threading, const AcGePoint2d& passStart);

// The same for a taper path's tracks: the lead-in at the level the contour is drawn on (the share
// of the way from the lower face, 0, to the upper one, 1) from the threading point to the first point
// of the first track the wire goes to. True without tracks.
bool ConfirmLeadIn(const LeadInContour& contour, const AcGePoint2d& threading, const CTrack4AxisPtrList& tracks,
                   double level = 0.0);

// Names the place where the lead-in crosses the contour and asks; true on Yes.
bool AskLeadInCrossing(double x, double y);
