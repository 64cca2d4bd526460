// The passes of a taper path held to the contour drawn at its base level, as the 2-axis passes
// are before their tracks are made: where the wire would cut into the part the path is not made,
// and the features its wire goes across instead of into are named.
#pragma once
#include <limits>
#include <vector>

#include "common/path/BridgedFeatures.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/trackgen/LeadInContour.h"

class CAcDbPath4AxisNew;

// The passes' points at the level the contour is drawn on (the share of the way from the lower
// face, 0, to the upper one, 1), the leads from and back to the threading point (the way back
// with any stop on its straight line) left out, against
// the drawn contour (its side the wire's) at the compensation d: false, after the command line
// names the place, where the contour touches itself, a pass comes nearer it than d, the passes
// run on its other side (the part's), or the wire between the faces comes nearer the part than d
// at some height (the part's contour there moved from the drawn one by the lean the passes show);
// true
// otherwise, with the features the passes go across in bridged. True without a side or a
// compensation (d 0).
// With evenTaper set (a taper of one angle all round, whose contour at a height is the drawn one
// moved by the lean), the wire between the faces is held to the part as well. The features gone
// across are those the finishing cut, standing `finish` off the contour (no less than d), leaves.
// A caller that knows how far its taper leans over the height (taperLean, either way) has the
// wire judged where the passes' nodes lean by that much though not evenly enough to tell it; with
// the plate's height as well, a face may stand off by the compensation kept square to the leaning
// wire before what it leaves counts as material left.
// One track may stand farther off by design (apart, at apartD beyond d: a tab part cut once on
// its own at an allowance): it leaves material only beyond that distance.
// A caller that knows which way the part leans (partLean: how far its wall moves towards the
// wire's side from the lower face to the upper; NaN where it does not) has each face and the wire
// between them held to the drawn contour moved by that much, whatever lean the passes show.
bool Check_TaperPassClearance(const LeadInContour& drawn, const CTrack4AxisPtrList& tracks,
                              const AcGePoint2d& threading, double level, double d,
                              std::vector<passclear::BridgedFeature>& bridged, bool evenTaper, double finish = 0,
                              double taperLean = std::numeric_limits<double>::quiet_NaN(),
                              double height = std::numeric_limits<double>::quiet_NaN(),
                              const CAcDbTrack4Axis* apart = nullptr, double apartD = 0,
                              double partLean = std::numeric_limits<double>::quiet_NaN());

// How far a newer taper path's finishing cut stands off its contour: the compensation and that
// cut's own offset.
double TaperFinishingOffset(const CAcDbPath4AxisNew& path);

// Where a taper path's drawn contour lies between the lower face (0) and the upper one (1): its
// base level's share of the height (0 without a height).
double TaperBaseLevelShare(const CAcDbPath4AxisNew& path);

// The same check for a taper path of the newer kind, against the contour drawn at its base level:
// its passes, threading point and compensation (none when the path runs on the contour); the wire
// between the faces is held to the part for its kinds of one taper angle (not the variable one),
// which lean by the height times the tangent of the angle, each face's compensation kept square
// to the leaning wire. A closed contour of the positive or negative kind has its part known at
// each face (the positive kind wider at the lower face, the negative at the upper), and so has an
// open contour of those kinds or of the open kind (each face where the taper's sides put it from
// the drawn contour): each face and the wire between are held to the drawn contour moved so, not
// to the faces the path was built from.
// The tracks the user attached are the user's own wire path and are not judged.
bool Check_TaperPassClearance(const LeadInContour& drawn, const CAcDbPath4AxisNew& path,
                              std::vector<passclear::BridgedFeature>& bridged);

// The contour a taper path of one contour was built from (the chain it keeps), the wire on its
// scrap side: inside a closed contour for an inner hole, outside it otherwise; an open contour's
// side the path's compensation side. False for a path of two contours (kind 5) or without one.
bool TaperPathDrawnContour(const CAcDbPath4AxisNew& path, LeadInContour& out);

// The two contours a taper path of two contours (kind 5) was drawn with, each as the check takes
// it (the wire on the scrap side, as above): the lower face's and the upper face's, the latter
// where it is drawn, as its passes are. False for a path of one contour or without both.
bool TaperPathFaceContours(const CAcDbPath4AxisNew& path, LeadInContour& lower, LeadInContour& upper);

// How far each drawn element's wall of a variable taper path moves towards the wire's side (side:
// 1 right, -1 left of the elements' direction) from the lower face to the upper, as its faces
// are offset from the drawn contour by the element's record: one per element, in order. False
// (none) for another kind, without one record per element, or where a line's angle or side
// changes along it.
bool VariableTaperLeans(const CAcDbPath4AxisNew& path, int side, std::vector<double>& leans);

// What a taper path goes through before it is kept, once its passes are built: the check above
// against its drawn contour (a path of one contour: each face's passes also against the part's
// contour at that face, for a variable taper each element moved by its own angle; a path of two
// contours: each face's passes against that face's contour, the wire between them not judged;
// attached tracks not judged), for a variable taper then the wire between the faces against the
// part made of each element's wall moved by its own angle, the question on a lead-in through the
// part, and the features the passes go across named. False, after the command line says why, when the path is not to be
// kept. True for a path of two contours without compensation.
bool Accept_TaperPath(const CAcDbPath4AxisNew& path);
