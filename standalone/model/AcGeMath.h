// Constants shared by the planar geometry.
#pragma once

constexpr double kAcGePi = 3.14159265358979323846;
constexpr double kAcGe2Pi = 2.0 * kAcGePi;
// On-curve allowance of IsOnCurve and of the intersection tests.
constexpr double kAcGeOnCurveTol = 0.002;
