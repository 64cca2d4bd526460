/*
 * Converts a polyline segment given by its ends and bulge into centre, radius, start angle and
 * signed sweep, from which points along the arc, its length and its number of chords follow.
 */
#include "plugin/taskio/TrackArc.h"

#include <cmath>

double TrackArc::Length() const { return radius * std::fabs(sweep); }

AcGePoint2d TrackArc::PointAt(double f) const {
  const double a = startAngle + sweep * f;
  return AcGePoint2d(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
}

bool TrackArcOf(const AcGePoint2d& p, const AcGePoint2d& q, double bulge, TrackArc& arc) {
  if (std::fabs(bulge) <= kTrackBulgeEps) return false;
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double chord = std::hypot(dx, dy);
  if (chord <= 0.0) return false;
  // The centre lies on the chord's bisector, (chord / 2) cot(sweep / 2) to the left of p->q.
  const double d = 0.5 * chord * (1.0 - bulge * bulge) / (2.0 * bulge);
  const double ux = dx / chord, uy = dy / chord;
  arc.center = AcGePoint2d(0.5 * (p.x + q.x) - uy * d, 0.5 * (p.y + q.y) + ux * d);
  arc.radius = 0.25 * chord * (1.0 + bulge * bulge) / std::fabs(bulge);
  arc.startAngle = std::atan2(p.y - arc.center.y, p.x - arc.center.x);
  // The bulge is the tangent of a quarter of the sweep: a bulge of 1 gives a half circle, with d =
  // 0 and the radius half the chord.
  arc.sweep = 4.0 * std::atan(bulge);
  return true;
}

int TrackArcChordCount(double r, double len, double tol) {
  const double cosHalf = 1.0 - std::fabs(tol / r);
  // A tolerance beyond the diameter gives no sensible angle: one chord.
  if (cosHalf < -1.0) return 1;
  const double angle = 2.0 * std::acos(cosHalf);
  double step = angle * r;
  if (step < 0.005) step = 0.005;
  // Length 10 with step 3 gives 3 chords; an arc shorter than half a step gives 0.
  return static_cast<int>(std::trunc(len / step + 0.5));
}
