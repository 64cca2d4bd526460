// Small numeric helpers shared by the planar elements.
#pragma once
#include <cmath>

namespace kesgeo {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// A value whose magnitude is at most tol becomes exactly 0.
inline double Snap(double v, double tol) { return std::fabs(v) <= tol ? 0.0 : v; }
// A value whose magnitude is strictly below tol becomes exactly 0.
inline double SnapBelow(double v, double tol) { return std::fabs(v) < tol ? 0.0 : v; }
// One value strictly positive and the other strictly negative.
inline bool IsOpposite(double a, double b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }
inline double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
}  // namespace kesgeo
