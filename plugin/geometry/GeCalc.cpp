/*
 * Cross products drive all three planar helpers, which hold no state and compare against fixed
 * tolerances.
 */
#include "plugin/geometry/GeCalc.h"

#include <cmath>

bool Intersection_LineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, double& x, double& y, double& t) {
  double ux = x2 - x1, uy = y2 - y1, vx = x4 - x3, vy = y4 - y3;
  double den = ux * vy - vx * uy;
  double num = (x3 - x1) * uy - ux * (y3 - y1);
  // Both limits apply to raw cross products, which grow with the lengths given. For (0,0)-(2,0)
  // and (1,-1)-(1,1), den is 4 and num 2, so t is 0.5 and the crossing (1,0).
  if (std::fabs(den) < 1e-6 || std::fabs(num) < 1e-6) return false;
  t = num / den;
  x = x3 + t * vx;
  y = y3 + t * vy;
  return true;
}

bool IsCrossPositive(double ax, double ay, double bx, double by) { return ax * by - bx * ay > 0.0; }

double DistSq_PtToLine(double x1, double y1, double x2, double y2, double px, double py, bool& onSegment) {
  onSegment = false;
  double dx = x2 - x1, dy = y2 - y1;
  double len2 = dx * dx + dy * dy;
  if (len2 < 0.001) return 0.0;
  double u = ((px - x1) * dx + (py - y1) * dy) / len2;
  onSegment = u >= 0.0 && u <= 1.0;
  double fx = x1 + u * dx - px, fy = y1 + u * dy - py;
  return fx * fx + fy * fy;
}
