#include "common/taskio/MicroMeter.h"

#include <cmath>

INT RoundMicron(double um) {
  // Beyond the 32-bit range (over two kilometres) the value is held at the range's end rather
  // than converted with an undefined result.
  constexpr double kMax = 2147483647.0, kMin = -2147483648.0;
  if (um > 0.0) {
    const double v = std::trunc(um + 0.5);
    return v >= kMax ? static_cast<INT>(kMax) : static_cast<INT>(v);
  }
  if (um < 0.0) {
    const double v = std::trunc(um - 0.5);
    return v <= kMin ? static_cast<INT>(kMin) : static_cast<INT>(v);
  }
  return 0;  // zero, and a value that is not a number
}

INT MmToMicron(double mm) { return RoundMicron(mm * 1000.0); }

bool MmFitsMicron(double mm) { return std::isfinite(mm) && std::fabs(mm) * 1000.0 < 2147483647.0; }
