/*
 * Converts lengths to whole microns, rounding halves away from zero: 2.5 gives 3, -2.5 gives -3.
 */
#include "plugin/taskio/MicroMeter.h"

#include <cmath>

INT RoundMicron(double um) {
  if (um > 0.0) return static_cast<INT>(std::trunc(um + 0.5));
  if (um < 0.0) return static_cast<INT>(std::trunc(um - 0.5));
  return 0;
}

INT MmToMicron(double mm) { return RoundMicron(mm * 1000.0); }
