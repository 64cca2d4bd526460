// std::fmod and std::remainder of an angle by a period, without the library call where the angle
// already lies within the result's range: both are exact, and give the angle itself back then
// (fmod for less than a period either way, remainder for at most half a period either way), so
// the answers are the library's to the bit. The angles met along a contour mostly lie so.
#pragma once
#include <cmath>

namespace passclear {

inline double FmodTurn(double x, double period) { return std::fabs(x) < period ? x : std::fmod(x, period); }

inline double RemainderTurn(double x, double period) {
  return std::fabs(x) <= period / 2 ? x : std::remainder(x, period);
}

}  // namespace passclear
