/*
 * Both functions find the point midway between the two crossings, then step half the chord either
 * way, so a touch gives the same point twice.
 */
#include "common/path/CircleCrossings.h"

#include <cmath>

namespace passclear {

int LineCircleCrossings(double ax, double ay, double ux, double uy, double cx, double cy, double r, double touch,
                        CrossingPoint at[2]) {
  const double fx = ax - cx, fy = ay - cy, b = fx * ux + fy * uy;
  double disc = b * b - (fx * fx + fy * fy - r * r);
  if (disc < 0) {
    // The root is the line's distance from the centre, which holds only for a unit (ux, uy).
    if (!(touch > 0) || std::sqrt(fx * fx + fy * fy - b * b) - r > touch) return 0;
    disc = 0;
  }
  const double s = std::sqrt(disc);
  at[0] = {ax + (-b - s) * ux, ay + (-b - s) * uy};
  at[1] = {ax + (-b + s) * ux, ay + (-b + s) * uy};
  return 2;
}

int CircleCircleCrossings(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double touch,
                          CrossingPoint at[2]) {
  const double dx = c2x - c1x, dy = c2y - c1y, dd = std::hypot(dx, dy);
  // Circles about one centre give 0, even equal ones.
  if (!(dd > 0)) return 0;
  // Signed way to the chord: radii 5 and 5, centres 6 apart, give a = 3, h = 4.
  const double a = (r1 * r1 - r2 * r2 + dd * dd) / (2 * dd);
  double h2 = r1 * r1 - a * a;
  if (h2 < 0) {
    if (!(touch > 0) || (std::fabs(dd - r1 - r2) > touch && std::fabs(dd - std::fabs(r1 - r2)) > touch)) return 0;
    h2 = 0;
  }
  const double h = std::sqrt(h2), mx = c1x + a * dx / dd, my = c1y + a * dy / dd;
  at[0] = {mx - h * dy / dd, my + h * dx / dd};
  at[1] = {mx + h * dy / dd, my - h * dx / dd};
  return 2;
}

}  // namespace passclear
