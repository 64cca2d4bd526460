// Geometry of one polyline segment with a bulge, as the track writers need it.
#pragma once
#include "platform/cad/cad.h"

struct TrackArc {
  AcGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;  // polar angle of the segment's start about the centre
  double sweep = 0.0;       // signed: positive counter-clockwise

  double Length() const;
  // The point at fraction f (0..1) of the sweep from the start.
  AcGePoint2d PointAt(double f) const;
};

// Bulges of magnitude up to this value are straight segments.
constexpr double kTrackBulgeEps = 1e-6;

// The arc from p to q with the given bulge; false for a straight segment (|bulge| <= 1e-6)
// or coincident ends.
bool TrackArcOf(const AcGePoint2d& p, const AcGePoint2d& q, double bulge, TrackArc& arc);

// Number of chords an arc of radius r and length len is cut into for the given chord
// tolerance: the chord angle 2 acos(1 - |tol / r|), its length at least 0.005, rounded.
int TrackArcChordCount(double r, double len, double tol);
