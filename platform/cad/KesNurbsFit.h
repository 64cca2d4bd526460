// Internal to the stand-in: the curve through fit points as CAD programs read a spline of fit
// points (the clamped cubic with end tangents).
#pragma once
#include <vector>

#include "platform/cad/KesNurbs.h"

// The clamped cubic through the points with the given end directions (chord-length parameters,
// each inner point's parameter a knot, n + 3 control points). A zero direction is estimated from
// the points (KesEstimatedEndTangent); the derivative at each end is as long as the points' chord
// length. False where the points cannot be interpolated (fewer than two, repeated points).
bool KesInterpolateCubic(const std::vector<AcGePoint3d>& pts, const AcGeVector3d& startTangent,
                         const AcGeVector3d& endTangent, KesNurbs& out);
// The unit direction of travel at the first (or last) point estimated from the points: that of the
// parabola through the first (last) three at their chord-length parameters; of the chord when
// there are two points. Zero when it cannot be found.
AcGeVector3d KesEstimatedEndTangent(const std::vector<AcGePoint3d>& pts, bool atEnd);
