/*
 * Treats the chamfer as a right triangle with legs d1 and d2, hypotenuse L and angle A opposite
 * d2. Each Leave method clamps the edited value first, then recomputes the others from it. It
 * tests only the flag of the other pair, which picks the value held fixed.
 */
#include "standalone/commands/edit/NcChamferValues.h"

#include <cmath>

#include "standalone/commands/draw/NcAngleFields.h"

// Lengths are formed so that finite values give finite results: the hypotenuse through hypot, a
// leg from the squares while they are finite, else from the ratio of the two.
namespace {
double Rad(double degrees) { return NcDegreesToRadians(degrees); }
double AngleOf(double d2, double d1) { return NcRadiansToDegrees(std::atan2(d2, d1)); }
double Leg(double hypotenuse, double other) {
  const double square = hypotenuse * hypotenuse - other * other;
  // Overflowing squares give infinity or, when both overflow, NaN; both fail this test.
  if (std::isfinite(square)) return std::sqrt(square);
  const double r = other / hypotenuse;
  return hypotenuse * std::sqrt((1.0 - r) * (1.0 + r));
}
}  // namespace

void NcChamferValues::Derive() {
  A = AngleOf(d2, d1);
  L = std::hypot(d1, d2);
}

void NcChamferValues::LeaveD1() {
  if (d1 < 0.1) d1 = 0.1;
  if (!secondByA) {
    if (d2 < 0.1) d2 = 0.1;
    A = AngleOf(d2, d1);
  } else {
    if (A < 10) A = 10;
    d2 = std::tan(Rad(A)) * d1;
  }
  L = std::hypot(d1, d2);
}

void NcChamferValues::LeaveD2() {
  if (d2 < 0.1) d2 = 0.1;
  if (!firstByL) {
    A = AngleOf(d2, d1);
    L = std::hypot(d1, d2);
  } else {
    // L yields to the edited d2, keeping the root in Leg real: d2 = 5 with L = 3 gives L = 5.1, d1
    // about 1.005.
    if (L - d2 <= 0.1) L = d2 + 0.1;
    d1 = Leg(L, d2);
    A = AngleOf(d2, d1);
  }
}

void NcChamferValues::LeaveA() {
  if (A < 5) A = 5;
  if (!firstByL) {
    d2 = std::tan(Rad(A)) * d1;
    L = std::hypot(d1, d2);
  } else {
    d1 = std::cos(Rad(A)) * L;
    d2 = L * std::sin(Rad(A));
  }
}

void NcChamferValues::LeaveL() {
  if (L < 0.2) L = 0.2;
  if (!secondByA) {
    // Here d2 yields instead; L is at least 0.2 by now, so d2 stays at 0.1 or more.
    if (L - d2 < 0.1) d2 = L - 0.1;
    d1 = Leg(L, d2);
    A = AngleOf(d2, d1);
  } else {
    if (A < 10) A = 10;
    d1 = std::cos(Rad(A)) * L;
    d2 = d1 * std::tan(Rad(A));
  }
}
