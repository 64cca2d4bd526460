// Constants of the legacy builder: its approximate pi is part of its numerical behaviour.
#pragma once

namespace legacy {
inline constexpr double kPi = 3.141592654;
inline constexpr double kTwoPi = 6.283185308;
inline constexpr double DegToRad(double deg) { return deg * kPi / 180.0; }
inline constexpr double RadToDeg(double rad) { return rad * 180.0 / kPi; }
}  // namespace legacy
